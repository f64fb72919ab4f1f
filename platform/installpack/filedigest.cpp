/*
 * Builds a content fingerprint from the byte count and a running 64-bit FNV-1a hash. Each Add call
 * continues the hash from the one before, so data added in pieces hashes the same as data added
 * whole. FileDigest reads the file in 64 KiB blocks into a builder.
 */
#include "installpack/filedigest.h"

#include <array>
#include <fstream>
#include <iomanip>
#include <sstream>

#include "sysutils/fnvhash.h"

namespace installpack {

void DigestBuilder::Add(std::span<const char> bytes) {
    hash_ = sysutils::Fnv1a64({bytes.data(), bytes.size()}, hash_);
    size_ += bytes.size();
}

std::string DigestBuilder::Text() const {
    std::ostringstream text;
    // Three bytes hashing to 0xabc give "3:0000000000000abc".
    text << size_ << ':' << std::hex << std::setw(16) << std::setfill('0') << hash_;
    return text.str();
}

std::string FileDigest(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return {};
    }
    DigestBuilder digest;
    std::array<char, 65536> buffer{};
    // The last read sets failbit at end of file but its partial gcount is still added; bad() then
    // tells a read error apart from the end.
    while (in) {
        in.read(buffer.data(), buffer.size());
        digest.Add(std::span(buffer.data(), static_cast<std::size_t>(in.gcount())));
    }
    if (in.bad()) {
        return {};
    }
    return digest.Text();
}

}  // namespace installpack
