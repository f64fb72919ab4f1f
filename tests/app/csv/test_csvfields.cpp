// The one quote rule: how a record parts into fields, and when a line
// break belongs to a quoted field instead of ending the record.
#include "csv/csvfields.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

// One record, the fields SplitFields must give for it, and whether a QuoteRule fed every character
// of it is still inside quotes at the end.
struct SplitCase {
    std::string_view record;
    std::vector<std::string> fields;
    bool endsInQuotes = false;
};

class SplitFieldsTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitFieldsTest, PartsTheRecordAndKnowsWhereQuotesStand) {
    const SplitCase& c = GetParam();
    EXPECT_EQ(csv::SplitFields(c.record, ','), c.fields) << c.record;
    csv::QuoteRule rule(',');
    for (const char ch : c.record) {
        rule.Take(ch);
    }
    EXPECT_EQ(rule.InQuotes(), c.endsInQuotes) << c.record;
}

// Blanks around a field are trimmed outside quotes and kept inside; text after a closing quote is
// dropped; a quote inside an unquoted field is a character; an unclosed quote still gives its
// field, and a doubled quote at the end leaves it open.
INSTANTIATE_TEST_SUITE_P(
    Records, SplitFieldsTest,
    ::testing::Values(SplitCase{"a, b ,c", {"a", "b", "c"}}, SplitCase{"\"a,b\",c", {"a,b", "c"}},
                      SplitCase{"\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}},
                      SplitCase{"\"two\nlines\",x", {"two\nlines", "x"}},
                      SplitCase{"  \" kept \"  ,x", {" kept ", "x"}},
                      SplitCase{"\"a\"dropped,x", {"a", "x"}}, SplitCase{"5'2\",x", {"5'2\"", "x"}},
                      SplitCase{"\"\",\"\"\"\"", {"", "\""}}, SplitCase{",", {"", ""}},
                      SplitCase{"x,\"open", {"x", "open"}, true},
                      SplitCase{"x,\"open\"\"", {"x", "open\""}, true},
                      SplitCase{"x,\"closed\"", {"x", "closed"}, false}));

}  // namespace
