#pragma once

#include <vector>

#include "history/dailytrend.h"

namespace db {
class TTable;
}

// The entries of a log open in a dataset with the fields DATE and WEIGHT,
// oldest first, read without moving the cursor; none when it is closed.
std::vector<history::DayWeight> ReadDayWeights(db::TTable& log);
