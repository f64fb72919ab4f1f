/*
 * Checks a typed person's name for a new log. It trims spaces, then refuses the name, in this
 * order, for being empty, holding only spaces, starting with a dot, holding a character of
 * kRefusedCharacters, or holding a control character. It returns the first refusal's message, or
 * else the trimmed name.
 */
#include "weightlog/newlogname.h"

#include <algorithm>

namespace {

constexpr std::string_view kBlanks = " ";
constexpr std::string_view kRefusedCharacters = "/\\:*?\"<>|";

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    // Example: for "  Ann " first is 2 and the last non-blank is at 4, so substr(2, 3) gives
    // "Ann".
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool IsControl(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code < 0x20 || code == 0x7f;
}

}  // namespace

std::variant<std::string, NewLogNameRefusal> CheckNewLogName(std::string_view typed) {
    const std::string_view name = Trimmed(typed);
    // The untrimmed text is tested first, so an empty field and a field of spaces get different
    // messages.
    if (typed.empty()) {
        return NewLogNameRefusal{"The name is empty. Type the person's name for the new file."};
    }
    if (name.empty()) {
        return NewLogNameRefusal{
            "The name holds only spaces. Type the person's name for the new file."};
    }
    if (name.front() == '.') {
        return NewLogNameRefusal{
            "The name cannot start with a dot: the log would be a hidden file."};
    }
    const auto refused = std::find_if(name.begin(), name.end(), [](char c) {
        return kRefusedCharacters.find(c) != std::string_view::npos;
    });
    if (refused != name.end()) {
        return NewLogNameRefusal{"The name cannot hold \"" + std::string(1, *refused) +
                                 "\": other systems refuse / \\ : * ? \" < > | in file names."};
    }
    if (std::any_of(name.begin(), name.end(), IsControl)) {
        return NewLogNameRefusal{"The name cannot hold a control character, such as a tab."};
    }
    return std::string(name);
}
