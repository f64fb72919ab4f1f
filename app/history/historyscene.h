#pragma once

#include <QImage>

#include <optional>
#include <vector>

#include "core/units.h"
#include "history/columnsummary.h"
#include "history/dailytrend.h"
#include "history/dayrange.h"

// One frame of the History chart: what it shows, and the per-column summary
// it draws from, kept until the log, the range or the width changes.
struct HistoryScene {
    const history::DailyTrend* log = nullptr;
    history::DayRange range;
    units::UnitSystem unit = units::UnitSystem::Imperial;
    std::optional<double> goalPounds;
    // The day the pointer or the keyboard's cursor names.
    std::optional<int> cursor;
};

// Also keeps the canvas that a long range's bars are set in, so that a
// frame does not allocate (and touch anew) a picture of the plot's size.
class ColumnCache {
public:
    const std::vector<history::Column>& For(const HistoryScene& scene, int width);
    // The log changed: the next frame summarises it anew.
    void Forget() { columns_.reset(); }
    // Cleared to transparent, of the size given.
    QImage& Canvas(QSize size);

private:
    struct Key {
        history::DayRange range;
        int width = 0;
        bool operator==(const Key&) const = default;
    };
    Key key_;
    std::optional<std::vector<history::Column>> columns_;
    QImage canvas_;
};
