#pragma once

#include <string>
#include <string_view>
#include <variant>

// The person's name a new log is made under. It becomes a file name that the
// log keeps when it is copied to other systems, so a name that is empty,
// only spaces, starts with a dot, or holds a character those systems refuse
// in a file name is refused, with a message that says which. Spaces around
// a name are dropped.
struct NewLogNameRefusal {
    std::string message;
};

// The trimmed name, or why it cannot name a log.
std::variant<std::string, NewLogNameRefusal> CheckNewLogName(std::string_view typed);
