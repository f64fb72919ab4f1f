#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

// The user's actions that the soak's writer takes on a new log, one after
// the other, and the log each leaves; the checker replays them in memory.
namespace soak {

enum class ActionKind { CreateLog, Post, GapFill, Correction, Delete, Import };

struct Action {
    ActionKind kind;
    int day;        // the entry posted, corrected or deleted; the first day a fill or import adds
    int days;       // gap fills and imports: how many days
    double weight;  // posts, corrections, gap fills and imports
};

const std::vector<Action>& Script();

const char* NameOf(ActionKind kind);

// The log's entries by day number (day 0 is the log's first day).
using Entries = std::map<int, double>;

// The log once the first `completed` actions of the script have returned.
Entries ExpectedAfter(std::size_t completed);

}  // namespace soak
