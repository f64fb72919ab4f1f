#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "history/dayrange.h"

namespace db {
class Engine;
}

// The History chart drawn from the command line without a display:
// `Bodelog --chart LOG.db OUT.png|OUT.svg`. It prints a one-line summary to
// out, or a clear message to err, and returns the program's exit code.
struct ChartRequest {
    std::string logPath;
    std::string picturePath;
    history::RangePreset range = history::RangePreset::All;
    int width = 1200;
    int height = 600;
};

int RunChartCommand(const ChartRequest& request, const std::function<db::Engine&()>& engine,
                    std::ostream& out, std::ostream& err);
