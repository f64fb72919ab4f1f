/*
 * Computes FNV-1a hashes in 32 and 64 bits with one template, differing only in the width's start
 * value and prime.
 */
#include "sysutils/fnvhash.h"

namespace sysutils {

namespace {

template <typename Hash>
Hash Fnv1a(std::string_view bytes, Hash hash, Hash prime) {
    for (const char byte : bytes) {
        // The byte is read as unsigned so that a byte above 127 is mixed in as 128 to 255, not
        // sign-extended; the multiply then wraps modulo the width.
        hash ^= static_cast<unsigned char>(byte);
        hash *= prime;
    }
    return hash;
}

}  // namespace

std::uint32_t Fnv1a32(std::string_view bytes, std::uint32_t hash) {
    return Fnv1a<std::uint32_t>(bytes, hash, 16777619U);
}

std::uint64_t Fnv1a64(std::string_view bytes, std::uint64_t hash) {
    return Fnv1a<std::uint64_t>(bytes, hash, 1099511628211ULL);
}

}  // namespace sysutils
