#include "csv/csvfields.h"

#include "sysutils/textscan.h"

namespace csv {

namespace {

using sysutils::IsBlank;

constexpr char kQuote = '"';

std::string Trimmed(std::string_view text) {
    return std::string(sysutils::TrimBlanks(text));
}

}  // namespace

QuoteRule::Step QuoteRule::Take(char c) {
    if (c == separator_ && state_ != State::Quoted) {
        state_ = State::FieldStart;
        return Step::EndField;
    }
    switch (state_) {
        case State::FieldStart:
            if (c == kQuote) {
                state_ = State::Quoted;
                return Step::OpenQuote;
            }
            if (!IsBlank(c)) {
                state_ = State::Plain;
            }
            return Step::Keep;
        case State::Plain:
            return Step::Keep;
        case State::Quoted:
            if (c == kQuote) {
                state_ = State::QuoteInQuoted;
                return Step::Drop;
            }
            return Step::Keep;
        case State::QuoteInQuoted:
            // A doubled quote stands for one; any other character closes.
            state_ = c == kQuote ? State::Quoted : State::AfterQuoted;
            return c == kQuote ? Step::Keep : Step::Drop;
        case State::AfterQuoted:
            break;
    }
    return Step::Drop;
}

std::vector<std::string> SplitFields(std::string_view record, char separator) {
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;
    QuoteRule rule(separator);
    for (const char c : record) {
        switch (rule.Take(c)) {
            case QuoteRule::Step::Keep:
                field += c;
                break;
            case QuoteRule::Step::Drop:
                break;
            case QuoteRule::Step::OpenQuote:
                field.clear();
                quoted = true;
                break;
            case QuoteRule::Step::EndField:
                fields.push_back(quoted ? field : Trimmed(field));
                field.clear();
                quoted = false;
                break;
        }
    }
    fields.push_back(quoted ? field : Trimmed(field));
    return fields;
}

}  // namespace csv
