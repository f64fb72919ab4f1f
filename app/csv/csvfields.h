#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "sysutils/textscan.h"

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

    // What the next character does to the field it is in. Inline: it runs
    // once per character of every quoted record.
    Step Take(char c);
    // Where the run of characters from text[at] that leave the state as it
    // is ends (the inside of a quoted field, the rest of a plain one), and
    // whether the field keeps them; at itself where no such run begins.
    std::size_t RunEnd(std::string_view text, std::size_t at, bool& kept) const;
    // Takes a whole text, leaping over those runs.
    void TakeAll(std::string_view text);
    // A line break here belongs to a quoted field, not to the record's end.
    bool InQuotes() const { return state_ == State::Quoted; }

private:
    enum class State { FieldStart, Plain, Quoted, QuoteInQuoted, AfterQuoted };

    char separator_;
    State state_ = State::FieldStart;
};

inline QuoteRule::Step QuoteRule::Take(char c) {
    if (c == separator_ && state_ != State::Quoted) {
        state_ = State::FieldStart;
        return Step::EndField;
    }
    switch (state_) {
        case State::FieldStart:
            if (c == '"') {
                state_ = State::Quoted;
                return Step::OpenQuote;
            }
            if (!sysutils::IsBlank(c)) {
                state_ = State::Plain;
            }
            return Step::Keep;
        case State::Plain:
            return Step::Keep;
        case State::Quoted:
            if (c == '"') {
                state_ = State::QuoteInQuoted;
                return Step::Drop;
            }
            return Step::Keep;
        case State::QuoteInQuoted:
            // A doubled quote stands for one; any other character closes.
            state_ = c == '"' ? State::Quoted : State::AfterQuoted;
            return c == '"' ? Step::Keep : Step::Drop;
        case State::AfterQuoted:
            break;
    }
    return Step::Drop;
}

inline std::size_t QuoteRule::RunEnd(std::string_view text, std::size_t at, bool& kept) const {
    if (state_ != State::Quoted && state_ != State::Plain && state_ != State::AfterQuoted) {
        kept = false;
        return at;
    }
    kept = state_ != State::AfterQuoted;
    return std::min(text.find(state_ == State::Quoted ? '"' : separator_, at), text.size());
}

inline void QuoteRule::TakeAll(std::string_view text) {
    bool kept = false;
    for (std::size_t at = RunEnd(text, 0, kept); at < text.size(); at = RunEnd(text, at, kept)) {
        Take(text[at++]);
    }
}

std::vector<std::string> SplitFields(std::string_view record, char separator);

}  // namespace csv
