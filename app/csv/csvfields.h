#pragma once

#include <string>
#include <string_view>
#include <vector>

// The one rule for CSV quotes, followed both where a record ends and where
// its fields part. A field whose first character after blanks is a quote
// runs to the matching quote and may hold separators, line breaks and
// doubled quotes standing for one; what follows the closing quote up to
// the separator is dropped. A quote anywhere else is an ordinary
// character. Blanks around an unquoted field are dropped.
namespace csv {

class QuoteRule {
public:
    enum class Step { Keep, Drop, OpenQuote, EndField };

    explicit QuoteRule(char separator) : separator_(separator) {}

    // What the next character does to the field it is in.
    Step Take(char c);
    // A line break here belongs to a quoted field, not to the record's end.
    bool InQuotes() const { return state_ == State::Quoted; }

private:
    enum class State { FieldStart, Plain, Quoted, QuoteInQuoted, AfterQuoted };

    char separator_;
    State state_ = State::FieldStart;
};

std::vector<std::string> SplitFields(std::string_view record, char separator);

}  // namespace csv
