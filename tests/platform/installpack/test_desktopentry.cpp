/*
 * Tests how desktop entries quote Exec arguments and render whole entries, both a bare one and a
 * program entry with its optional lines.
 */
#include "installpack/desktopentry.h"

#include <gtest/gtest.h>

namespace {

using installpack::DesktopEntry;
using installpack::QuoteExecArgument;

struct QuoteCase {
    std::string argument;
    std::string quoted;
};

class QuoteExecArgumentTest : public testing::TestWithParam<QuoteCase> {};

TEST_P(QuoteExecArgumentTest, QuotesWhatTheEntryFormatReserves) {
    EXPECT_EQ(QuoteExecArgument(GetParam().argument), GetParam().quoted);
}

// A plain word stays bare, and a space forces double quotes. Inside quotes, $, backquote and
// double quote get a backslash and a backslash is doubled. A percent sign is doubled without
// quoting. An empty argument becomes "".
INSTANTIATE_TEST_SUITE_P(
    Cases, QuoteExecArgumentTest,
    testing::Values(QuoteCase{"xdg-open", "xdg-open"},
                    QuoteCase{"/opt/Bodelog V1.0/Bodelog", "\"/opt/Bodelog V1.0/Bodelog\""},
                    QuoteCase{"/a/$HOME`x`\"q\"", "\"/a/\\$HOME\\`x\\`\\\"q\\\"\""},
                    QuoteCase{"/a/b\\c", "\"/a/b\\\\c\""}, QuoteCase{"/a/100%", "/a/100%%"},
                    QuoteCase{"", "\"\""}));

TEST(DesktopEntryTest, EscapesTheExecLineAsAStringValue) {
    const DesktopEntry entry{"Bodelog", "Bodelog V1.0", {"/a b/c\\d"}, "/a b", "", "", "", false,
                             ""};
    // The quoting doubles the backslash, the string value rules double it again.
    EXPECT_EQ(entry.ToText(),
              "[Desktop Entry]\nType=Application\nVersion=1.0\nName=Bodelog\n"
              "Comment=Bodelog V1.0\nExec=\"/a b/c\\\\\\\\d\"\nPath=/a b\nTerminal=false\n");
}

// Unlike the first entry, this one takes a file, so Exec ends in %f, and its non-empty icon,
// category, keyword and window-class values add the Icon, Categories, Keywords and StartupWMClass
// lines.
TEST(DesktopEntryTest, ProgramEntryNamesItsIconCategoryKeywordsWindowClassAndTakesAFile) {
    const DesktopEntry entry{"Bodelog", "Bodelog V1.0", {"/opt/B/Bodelog"},
                             "/opt/B",  "com.h.B",      "Utility;",
                             "com.h.B", true,           "weight;BMI;"};
    EXPECT_EQ(entry.ToText(),
              "[Desktop Entry]\nType=Application\nVersion=1.0\nName=Bodelog\n"
              "Comment=Bodelog V1.0\nIcon=com.h.B\nExec=/opt/B/Bodelog %f\nPath=/opt/B\n"
              "Terminal=false\nCategories=Utility;\nKeywords=weight;BMI;\n"
              "StartupWMClass=com.h.B\n");
}

}  // namespace
