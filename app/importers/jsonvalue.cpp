/*
 * Parses JSON text into a JsonValue tree with a recursive-descent Parser that walks a string_view
 * by index. It counts newlines as it goes, so every value records the line it starts on and every
 * error names the current line. Strings are unescaped into UTF-8, numbers are checked against
 * JSON's grammar but kept as their text, and true, false and null keep their word. ReadJsonText
 * gathers a whole stream in 64 KiB blocks, with progress and a size cap, before any parsing.
 * FirstJsonCharacter looks at the first character without parsing at all.
 */
#include "importers/jsonvalue.h"

#include <array>
#include <utility>

namespace importers {

namespace {

// Value fails past depth 64, the top value being depth 0; this bounds the recursion through Value,
// Members and Items, one level per bracket.
constexpr int kDeepest = 64;
// 256 MiB: 256 shifted left by 20 bits.
constexpr std::uint64_t kLargest = 256ull << 20;

// The UTF-8 byte order mark is the three bytes EF BB BF; dropping it lets the parser and
// FirstJsonCharacter see the first real character.
std::string_view WithoutByteOrderMark(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    return text;
}

// Encodes a code point as 1 to 4 UTF-8 bytes; 0xE9 gives 0xC0|3 = C3 and 0x80|0x29 = A9. Callers
// pass at most 0x10FFFF, the largest a surrogate pair can make.
void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    // The whole text must be one value: blanks may follow it, and anything else fails.
    JsonValue Document() {
        JsonValue value = Value(0);
        SkipBlanks();
        if (at_ < text_.size()) {
            Fail("more text after the JSON value");
        }
        return value;
    }

private:
    // Names line_, the line where reading stopped, which can be later than the line where the
    // broken value began.
    [[noreturn]] void Fail(const std::string& reason) const {
        throw csv::EImportError("The JSON breaks at line " + std::to_string(line_) + ": " + reason);
    }

    bool AtEnd() const { return at_ >= text_.size(); }

    // Skips blanks first, so each caller sees the next meaningful character; running out of text
    // fails here, which is how a truncated file is reported.
    char Peek() {
        SkipBlanks();
        if (AtEnd()) {
            Fail("the file ends too soon");
        }
        return text_[at_];
    }

    // JSON's four blanks: space, tab, CR and LF. Only LF advances the line, so CRLF files count
    // lines correctly.
    void SkipBlanks() {
        while (!AtEnd()) {
            const char c = text_[at_];
            if (c == '\n') {
                ++line_;
            } else if (c != ' ' && c != '\t' && c != '\r') {
                return;
            }
            ++at_;
        }
    }

    void Expect(char wanted) {
        if (Peek() != wanted) {
            Fail(std::string("'") + wanted + "' expected");
        }
        ++at_;
    }

    // line is set after Peek has skipped the blanks and before the value is read, so it is the
    // line where the value starts.
    JsonValue Value(int depth) {
        if (depth > kDeepest) {
            Fail("nested too deeply");
        }
        const char c = Peek();
        JsonValue value;
        value.line = line_;
        if (c == '{') {
            value.kind = JsonValue::Kind::Object;
            Members(value, depth);
        } else if (c == '[') {
            value.kind = JsonValue::Kind::Array;
            Items(value, depth);
        } else if (c == '"') {
            value.kind = JsonValue::Kind::String;
            value.text = String();
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            value.kind = JsonValue::Kind::Number;
            value.text = Number();
        } else {
            Word(value);
        }
        return value;
    }

    // Entered with at_ on '{'. Members keep their order, and duplicate names are all kept, so Find
    // returns the first of them.
    void Members(JsonValue& object, int depth) {
        ++at_;
        if (Peek() == '}') {
            ++at_;
            return;
        }
        for (;;) {
            // A trailing comma fails here, because a quoted name must follow every ',', so
            // {"a":1,} is refused.
            if (Peek() != '"') {
                Fail("a name in quotes expected");
            }
            std::string name = String();
            Expect(':');
            object.members.push_back({std::move(name), Value(depth + 1)});
            if (Peek() == '}') {
                ++at_;
                return;
            }
            Expect(',');
        }
    }

    // Entered on '['; [1,] fails because Value then meets ']', which Word refuses as not a JSON
    // value.
    void Items(JsonValue& array, int depth) {
        ++at_;
        if (Peek() == ']') {
            ++at_;
            return;
        }
        for (;;) {
            array.items.push_back(Value(depth + 1));
            if (Peek() == ']') {
                ++at_;
                return;
            }
            Expect(',');
        }
    }

    // Matches by prefix only, so "nullx" takes null and then fails at the x, either as extra text
    // at the top level or as a missing ',' inside a container.
    void Word(JsonValue& value) {
        for (const auto& [word, kind] :
             {std::pair{"true", JsonValue::Kind::Bool}, std::pair{"false", JsonValue::Kind::Bool},
              std::pair{"null", JsonValue::Kind::Null}}) {
            if (text_.substr(at_).starts_with(word)) {
                at_ += std::string_view(word).size();
                value.kind = kind;
                value.text = word;
                return;
            }
        }
        Fail("not a JSON value");
    }

    // Checks JSON's number grammar: an optional minus, a single 0 or a run of digits, then an
    // optional fraction and exponent that each need digits. So "-", "1." and "1e" fail, while "01"
    // reads as 0 and then fails at the 1. The first text_[at_] is safe because Peek has already
    // found a character.
    std::string Number() {
        const std::size_t start = at_;
        auto digits = [this] {
            const std::size_t from = at_;
            while (!AtEnd() && text_[at_] >= '0' && text_[at_] <= '9') {
                ++at_;
            }
            return at_ > from;
        };
        if (text_[at_] == '-') {
            ++at_;
        }
        // A number has no leading zeros.
        bool good = !AtEnd() && text_[at_] == '0' ? (++at_, true) : digits();
        if (good && !AtEnd() && text_[at_] == '.') {
            ++at_;
            good = digits();
        }
        if (good && !AtEnd() && (text_[at_] == 'e' || text_[at_] == 'E')) {
            ++at_;
            if (!AtEnd() && (text_[at_] == '+' || text_[at_] == '-')) {
                ++at_;
            }
            good = digits();
        }
        if (!good) {
            Fail("not a number");
        }
        return std::string(text_.substr(start, at_ - start));
    }

    unsigned HexQuad() {
        if (text_.size() - at_ < 4) {
            Fail("the file ends too soon");
        }
        unsigned code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[at_++];
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0) {
                Fail("a bad \\u escape");
            }
            code = code * 16 + static_cast<unsigned>(digit);
        }
        return code;
    }

    void Escape(std::string& out) {
        if (AtEnd()) {
            Fail("the file ends too soon");
        }
        const char c = text_[at_++];
        switch (c) {
            case '"':
            case '\\':
            case '/':
                out += c;
                return;
            case 'b':
                out += '\b';
                return;
            case 'f':
                out += '\f';
                return;
            case 'n':
                out += '\n';
                return;
            case 'r':
                out += '\r';
                return;
            case 't':
                out += '\t';
                return;
            case 'u':
                break;
            default:
                Fail("a bad escape in a string");
        }
        unsigned code = HexQuad();
        if (code >= 0xD800 && code < 0xDC00 && text_.substr(at_).starts_with("\\u")) {
            at_ += 2;
            const unsigned low = HexQuad();
            code = low >= 0xDC00 && low < 0xE000
                       ? 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00)
                       : 0xFFFD;
        } else if (code >= 0xD800 && code < 0xE000) {
            code = 0xFFFD;
        }
        AppendUtf8(out, code);
    }

    // Entered on the opening quote. Bytes at or above 0x20 are copied unchanged, so UTF-8 passes
    // through, while raw control characters fail. A newline can therefore never sit inside a
    // string, and line_ needs no counting here.
    std::string String() {
        ++at_;
        std::string out;
        for (;;) {
            if (AtEnd()) {
                Fail("the file ends inside a string");
            }
            const char c = text_[at_++];
            if (c == '"') {
                return out;
            }
            if (c == '\\') {
                Escape(out);
            } else if (static_cast<unsigned char>(c) < 0x20) {
                Fail("a control character in a string");
            } else {
                out += c;
            }
        }
    }

    // text_ views the caller's text, which must outlive the Parser; ParseJson's argument lives for
    // the whole parse.
    std::string_view text_;
    std::size_t at_ = 0;
    std::size_t line_ = 1;
};

}  // namespace

// Linear search in document order; arrays and scalars have no members, so they give nullptr.
const JsonValue* JsonValue::Find(std::string_view name) const {
    for (const JsonMember& member : members) {
        if (member.name == name) {
            return &member.value;
        }
    }
    return nullptr;
}

JsonValue ParseJson(std::string_view text) {
    return Parser(WithoutByteOrderMark(text)).Document();
}

// Appends 64 KiB blocks and reports the total so far after each one. A read error (badbit) throws,
// and a read of 0 bytes ends it, an empty stream giving an empty string. The cap is checked after
// appending, so a file fails once it passes 256 MiB.
std::optional<std::string> ReadJsonText(std::istream& in, const csv::ReadProgress& progress) {
    std::string text;
    std::array<char, 64 * 1024> block{};
    for (;;) {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        if (in.bad()) {
            throw csv::EImportError("The file cannot be read to its end");
        }
        const auto count = static_cast<std::size_t>(in.gcount());
        if (count == 0) {
            return text;
        }
        text.append(block.data(), count);
        if (text.size() > kLargest) {
            throw csv::EImportError("The file is too large for a JSON weight file");
        }
        if (progress && !progress(text.size())) {
            return std::nullopt;
        }
    }
}

// Gives '\0' for empty or all-blank text, which no JSON value starts with.
char FirstJsonCharacter(std::string_view text) {
    text = WithoutByteOrderMark(text);
    const auto first = text.find_first_not_of(" \t\r\n");
    return first == std::string_view::npos ? '\0' : text[first];
}

}  // namespace importers
