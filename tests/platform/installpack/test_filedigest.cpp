#include "installpack/filedigest.h"

#include <gtest/gtest.h>

#include <string_view>

#include "support/tempfolder.h"

namespace {

using installpack::DigestBuilder;
using installpack::FileDigest;

// The uninstaller compares these with the digests that the records of
// earlier installations hold: the text never changes.
TEST(FileDigestTest, IsTheSizeAndTheHashOfTheContent) {
    const TempFolder folder;
    WriteTextFile(folder.path() / "six", "foobar");
    WriteTextFile(folder.path() / "empty", "");
    EXPECT_EQ(FileDigest(folder.path() / "six"), "6:85944171f73967e8");
    EXPECT_EQ(FileDigest(folder.path() / "empty"), "0:cbf29ce484222325");
    EXPECT_EQ(FileDigest(folder.path() / "missing"), "");
}

TEST(FileDigestTest, ContentInPiecesHasTheDigestOfTheWhole) {
    DigestBuilder digest;
    for (const std::string_view piece : {"fo", "", "obar"}) {
        digest.Add(piece);
    }
    EXPECT_EQ(digest.Text(), "6:85944171f73967e8");
}

}  // namespace
