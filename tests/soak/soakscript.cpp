/*
 * Builds the soak's fixed list of actions once, and replays any prefix of it in memory. Script
 * walks day numbers forward as it adds posts, gap fills and the import, with one correction and
 * one delete in between. ExpectedAfter(n) applies the first n actions to a day-to-weight map,
 * giving the log the writer should have produced once n actions returned. The checker compares the
 * log on disk against this map. The two functions must agree action by action with the writer's
 * Take, since the checker judges the disk against this replay.
 */
#include "soakscript.h"

namespace soak {

const std::vector<Action>& Script() {
    // A function-local static, built on the first call; every later call returns the same vector.
    static const std::vector<Action> script = [] {
        std::vector<Action> actions{{ActionKind::CreateLog, 0, 0, 0}};
        int day = 0;
        const auto posts = [&](int count) {
            for (int i = 0; i < count; ++i, ++day) {
                // Weights cycle through 150.0 to 169.5 every 40 days; for example, day 41 gives
                // 150.5.
                actions.push_back({ActionKind::Post, day, 0, 150.0 + 0.5 * (day % 40)});
            }
        };
        const auto gapFill = [&](int days) {
            actions.push_back({ActionKind::GapFill, day, days, 160.5});
            day += days;
        };
        // Days 0–9 are posted, 10–374 gap-filled and 375–379 posted. Then day 3 is corrected, day
        // 7 deleted, 380–579 imported, 580–609 gap-filled and day 610 posted.
        posts(10);
        gapFill(365);
        posts(5);
        actions.push_back({ActionKind::Correction, 3, 0, 111.5});
        // Deleting day 7 leaves a hole inside the log, which the later import fills.
        actions.push_back({ActionKind::Delete, 7, 0, 0});
        actions.push_back({ActionKind::Import, day, 200, 165.5});
        day += 200;
        gapFill(30);
        posts(1);
        return actions;
    }();
    return script;
}

const char* NameOf(ActionKind kind) {
    switch (kind) {
        case ActionKind::CreateLog:
            return "create";
        case ActionKind::Post:
            return "post";
        case ActionKind::GapFill:
            return "gap-fill";
        case ActionKind::Correction:
            return "correction";
        case ActionKind::Delete:
            return "delete";
        case ActionKind::Import:
            return "import";
    }
    // Reached only for a value outside the enumeration.
    return "?";
}

Entries ExpectedAfter(std::size_t completed) {
    Entries entries;
    // A count past the script's end is clamped, so every action is applied.
    for (std::size_t i = 0; i < completed && i < Script().size(); ++i) {
        const Action& action = Script()[i];
        switch (action.kind) {
            case ActionKind::CreateLog:
                entries.clear();
                break;
            case ActionKind::Post:
            case ActionKind::Correction:
                // A correction overwrites an existing day exactly as a post does.
                entries[action.day] = action.weight;
                break;
            case ActionKind::GapFill:
                for (int day = action.day; day < action.day + action.days; ++day) {
                    entries[day] = action.weight;
                }
                break;
            case ActionKind::Delete:
                entries.erase(action.day);
                break;
            case ActionKind::Import:
                for (int day = action.day; day < action.day + action.days; ++day) {
                    entries[day] = action.weight;
                }
                // A day missing inside the log gets the weight of the day
                // before, carried in single precision.
                for (int day = entries.begin()->first; day < entries.rbegin()->first; ++day) {
                    if (!entries.contains(day + 1)) {
                        entries[day + 1] = static_cast<float>(entries[day]);
                    }
                }
                break;
        }
    }
    return entries;
}

}  // namespace soak
