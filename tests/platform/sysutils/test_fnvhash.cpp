/*
 * Checks the 32- and 64-bit FNV-1a hashes against known values, on a byte above 0x7f, and when
 * continued over pieces.
 */
#include "sysutils/fnvhash.h"

#include <gtest/gtest.h>

namespace {

using sysutils::Fnv1a32;
using sysutils::Fnv1a64;

// The published FNV-1a test vectors.
TEST(FnvHashTest, GivesTheKnownValues) {
    EXPECT_EQ(Fnv1a32(""), 0x811c9dc5U);
    EXPECT_EQ(Fnv1a32("a"), 0xe40c292cU);
    EXPECT_EQ(Fnv1a32("foobar"), 0xbf9cf968U);
    EXPECT_EQ(Fnv1a64(""), 0xcbf29ce484222325ULL);
    EXPECT_EQ(Fnv1a64("a"), 0xaf63dc4c8601ec8cULL);
    EXPECT_EQ(Fnv1a64("foobar"), 0x85944171f73967e8ULL);
}

TEST(FnvHashTest, HashesBytesAboveSevenBitsAsUnsigned) {
    // One step from the 32-bit offset basis: XOR with 0xff as an unsigned byte, then multiply by
    // the 32-bit prime. A signed char would give a different result.
    EXPECT_EQ(Fnv1a32("\xff"), (0x811c9dc5U ^ 0xffU) * 16777619U);
}

TEST(FnvHashTest, ContinuesOverPieces) {
    // The second argument seeds the hash with an earlier result, so hashing "foo" then "bar"
    // equals hashing "foobar".
    EXPECT_EQ(Fnv1a32("bar", Fnv1a32("foo")), Fnv1a32("foobar"));
    EXPECT_EQ(Fnv1a64("bar", Fnv1a64("foo")), Fnv1a64("foobar"));
}

}  // namespace
