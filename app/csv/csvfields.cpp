/*
 * Splits one record into fields by driving a QuoteRule: RunEnd leaps over a run that leaves the
 * state alone, and only the character where the run stops goes through Take. Quoted fields are
 * kept as they are; unquoted ones lose their surrounding blanks.
 */
#include "csv/csvfields.h"

#include <utility>

#include "sysutils/textscan.h"

namespace csv {

namespace {

std::string Trimmed(std::string_view text) {
    return std::string(sysutils::TrimBlanks(text));
}

}  // namespace

std::vector<std::string> SplitFields(std::string_view record, char separator) {
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;
    QuoteRule rule(separator);
    for (std::size_t at = 0; at < record.size();) {
        bool kept = false;
        // kept is false for the text after a closing quote, so that tail never reaches the field.
        const std::size_t runEnd = rule.RunEnd(record, at, kept);
        if (kept) {
            field.append(record.substr(at, runEnd - at));
        }
        if (runEnd == record.size()) {
            break;
        }
        at = runEnd + 1;
        const char c = record[runEnd];
        switch (rule.Take(c)) {
            case QuoteRule::Step::Keep:
                field += c;
                break;
            case QuoteRule::Step::Drop:
                break;
            case QuoteRule::Step::OpenQuote:
                // Clearing drops any blanks kept before the opening quote.
                field.clear();
                quoted = true;
                break;
            case QuoteRule::Step::EndField:
                fields.push_back(quoted ? std::move(field) : Trimmed(field));
                field.clear();
                quoted = false;
                break;
        }
    }
    // The last field is pushed after the loop: an empty record gives one empty field, and "a,"
    // gives "a" and an empty field.
    fields.push_back(quoted ? std::move(field) : Trimmed(field));
    return fields;
}

}  // namespace csv
