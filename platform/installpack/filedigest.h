#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "sysutils/fnvhash.h"

namespace installpack {

// A fingerprint of a file's content (size and 64-bit FNV-1a hash, as text),
// so that the uninstaller can tell a file it installed from one changed
// since. Not a security check. Empty when the file cannot be read; a link
// is read through.
std::string FileDigest(const std::filesystem::path& file);

// The same fingerprint of content that arrives in pieces.
class DigestBuilder {
public:
    void Add(std::span<const char> bytes);
    std::string Text() const;

private:
    std::uint64_t hash_ = sysutils::kFnv64Start;
    std::uint64_t size_ = 0;
};

}  // namespace installpack
