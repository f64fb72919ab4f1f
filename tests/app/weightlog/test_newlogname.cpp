/*
 * Checks CheckNewLogName against a table of typed names. Each result is either an accepted name,
 * compared whole, or a refusal whose message must begin with the expected text. The cases show
 * that spaces around the name are trimmed, that accented letters and inner dots pass, and that a
 * leading dot, slashes, colons, wildcards, double quotes, angle brackets, the pipe and control
 * characters are each refused with a message naming what was wrong.
 */
#include "weightlog/newlogname.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace {

struct NameCase {
    const char* typed;
    const char* result;  // the name, or the start of the refusal
    bool refused;
};

class NewLogNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(NewLogNameTest, TrimsOrSaysWhyTheNameIsRefused) {
    const NameCase& c = GetParam();
    const auto checked = CheckNewLogName(c.typed);
    if (c.refused) {
        ASSERT_TRUE(std::holds_alternative<NewLogNameRefusal>(checked)) << c.typed;
        // rfind from position 0 can only match at the very start, so this passes exactly when the
        // message begins with the expected text; whatever follows it is not checked.
        EXPECT_EQ(std::get<NewLogNameRefusal>(checked).message.rfind(c.result, 0), 0u)
            << std::get<NewLogNameRefusal>(checked).message;
    } else {
        // The streamed text is evaluated only when the assertion fails, and then the variant holds
        // the refusal, so this std::get does not throw.
        ASSERT_TRUE(std::holds_alternative<std::string>(checked))
            << std::get<NewLogNameRefusal>(checked).message;
        EXPECT_EQ(std::get<std::string>(checked), c.result);
    }
}

// Trimming comes before the other rules: " .db" is refused for its dot, and "   " gets its own
// message apart from "". Both the tab and the 0x7f character count as control characters.
INSTANTIATE_TEST_SUITE_P(
    Names, NewLogNameTest,
    ::testing::Values(NameCase{"John Doe", "John Doe", false}, NameCase{"  Ann  ", "Ann", false},
                      NameCase{"Zoë", "Zoë", false}, NameCase{"J.R. Doe", "J.R. Doe", false},
                      NameCase{"", "The name is empty.", true},
                      NameCase{"   ", "The name holds only spaces.", true},
                      NameCase{".hidden", "The name cannot start with a dot", true},
                      NameCase{" .db", "The name cannot start with a dot", true},
                      NameCase{"a/b", "The name cannot hold \"/\"", true},
                      NameCase{"a\\b", "The name cannot hold \"\\\"", true},
                      NameCase{"C:Ann", "The name cannot hold \":\"", true},
                      NameCase{"Ann*", "The name cannot hold \"*\"", true},
                      NameCase{"Ann?", "The name cannot hold \"?\"", true},
                      NameCase{"\"Ann\"", "The name cannot hold \"\"\"", true},
                      NameCase{"<Ann>", "The name cannot hold \"<\"", true},
                      NameCase{"Ann|Bo", "The name cannot hold \"|\"", true},
                      NameCase{"Ann\tBo", "The name cannot hold a control character", true},
                      NameCase{"Ann\x7f", "The name cannot hold a control character", true}));

}  // namespace
