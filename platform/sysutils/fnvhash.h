#pragma once

#include <cstdint>
#include <string_view>

// FNV-1a hashes: short and the same across runs, builds and machines, so
// that the names and fingerprints made from them never change. Not a
// security check.
namespace sysutils {

inline constexpr std::uint32_t kFnv32Start = 2166136261U;
inline constexpr std::uint64_t kFnv64Start = 14695981039346656037ULL;

// The hash continued over bytes from `hash`: the pieces of one content fed
// in order give the hash of the whole.
std::uint32_t Fnv1a32(std::string_view bytes, std::uint32_t hash = kFnv32Start);
std::uint64_t Fnv1a64(std::string_view bytes, std::uint64_t hash = kFnv64Start);

}  // namespace sysutils
