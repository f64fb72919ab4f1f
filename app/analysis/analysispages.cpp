// The recalculation pass: after every change of the weight log it rebuilds
// the series from the newest entries and redraws every analysis page, the
// traffic light and the goal forecast from them.
#include "analysis/analysispages.h"

#include <QLabel>
#include <QLineEdit>

#include <array>
#include <chrono>
#include <optional>

#include "analysis/axislabels.h"
#include "analysis/chartdescriptions.h"
#include "analysis/chartscale.h"
#include "analysis/goalforecast.h"
#include "analysis/readouts.h"
#include "analysis/trafficlight.h"
#include "core/givenweight.h"
#include "db/tfield.h"
#include "db/ttable.h"
#include "sysutils/numberformat.h"
#include "vcl/designlayout.h"
#include "vcl/tchartarea.h"
#include "vcl/tedit.h"
#include "vcl/tgauge.h"
#include "vcl/tshape.h"

namespace {

QString FromStd(const std::string& text) {
    return QString::fromStdString(text);
}

QColor ColourOf(Rgb colour) {
    return {colour.red, colour.green, colour.blue};
}

// Sunday is 1, Saturday 7.
int DayOfWeek(std::chrono::sys_days date) {
    // c_encoding counts Sunday as 0 and Saturday as 6, so adding 1 gives the 1-to-7 numbering; a
    // Wednesday gives 3 + 1 = 4.
    return static_cast<int>(std::chrono::weekday{date}.c_encoding()) + 1;
}

template <std::size_t N>
void ShowLevels(const std::array<vcl::TGauge*, N>& gauges, auto valueOfGauge) {
    // valueOfGauge maps a gauge's index to its value, so each caller sets the order: the average
    // and entry charts read backwards, the future chart forwards.
    for (std::size_t i = 0; i < N; ++i) {
        gauges[i]->SetProgress(GaugeProgress(valueOfGauge(i)));
    }
}

// yRatio is the layout's, asked once per chart: measuring the font is
// costly next to moving a bar.
void ShowBar(vcl::TShape* shape, float scaled, double yRatio) {
    const BarGeometry bar = BarOf(scaled);
    // Computed in design pixels, drawn at the screen's scale. Height first,
    // then top, so the bar never spans both sides of the line.
    shape->resize(shape->width(), vcl::ScaleLength(bar.Top, bar.Height, yRatio));
    shape->move(shape->x(), vcl::ScaleCoordinate(bar.Top, yRatio));
}

// A read-out shows the beginning of a text longer than its box, where the
// number's whole part is.
void ShowReadout(QLineEdit* readout, const std::string& text) {
    readout->setText(FromStd(text));
    readout->setCursorPosition(0);
}

template <std::size_t N>
void ShowTexts(const std::array<QLabel*, N>& labels, const std::array<std::string, N>& texts) {
    // Called with texts {}, every element is an empty string, so each label is cleared; ShowNoLog
    // uses this.
    for (std::size_t i = 0; i < N; ++i) {
        labels[i]->setText(FromStd(texts[i]));
    }
}

// Reads the current record's weight, then moves back up to distance
// records; the move stops at the oldest.
double WeightThenBack(db::TTable& table, const db::TField& weight, int distance) {
    // The weight is read before the move, so chained calls read the value at each stop and leave
    // the cursor distance records further back for the next call.
    const double value = weight.AsFloat();
    table.MoveBy(-distance);
    return value;
}

void ShowDescriptions(const AnalysisWidgets& w, const ChartDescriptions& d) {
    w.AvgChart->setAccessibleDescription(FromStd(d.Avg));
    w.EntryChart->setAccessibleDescription(FromStd(d.Entry));
    w.FChart->setAccessibleDescription(FromStd(d.Future));
    w.WeekChart->setAccessibleDescription(FromStd(d.Week));
    w.DayChart->setAccessibleDescription(FromStd(d.Day));
}

}  // namespace

// w_ is a copy of the widget pointers, so the page builders must have filled each one that
// ShowNoLog uses before this runs.
AnalysisPages::AnalysisPages(AnalysisWidgets widgets) : w_(widgets) {
    ShowNoLog();
}

void AnalysisPages::Table1AfterPost(db::TTable& log, units::UnitSystem unit) {
    // An inactive log is handled like a log with no usable weight: both leave newest.weights empty
    // and end in ShowNoLog, so no step below sees an empty series.
    const NewestEntries newest = log.Active() ? ReadNewestEntries(log) : NewestEntries{};
    if (newest.weights.empty()) {
        ShowNoLog();
        return;
    }
    // The Fill steps fill EntryArray from the newest weights and compute the week, weekday,
    // average and future series from it, so EntryArray goes first; each also writes its series'
    // bounds into s.
    Series s;
    // The readouts count raw records back from the newest, out-of-range ones included, not the
    // filtered weights.
    MainAgoLabels(log, unit);
    ::FillEntryArray(newest.weights, s.EntryArray, s.EntryMax, s.EntryMin);
    ::FillWeekArray(s.EntryArray, s.WeekArray, s.WeekMax);
    ::FillWeekDayArray(s.EntryArray, s.WeekDayArray, s.WeekDayMax);
    ::FillAvgArray(s.EntryArray, s.AvgArray, s.AvgMax, s.AvgMin);
    ::FillFutureArray(s.EntryArray, s.FutureArray, s.FutureMax, s.FutureMin);
    // FutureDayLabels, DescribeCharts, LightUpdate and GoalUpdate read EntryArray as filled;
    // ChartEntryArray rescales it in place, so they must stay ahead of it.
    FutureDayLabels(s.EntryArray, unit);
    // Described before the charts rescale the series to their heights.
    DescribeCharts(log, s, unit);
    LightUpdate(s.EntryArray);
    GoalUpdate(s.EntryArray, unit);
    ChartWeekArray(s.WeekArray, s.WeekMax);
    // The day bars are ordered by the date of the newest in-range entry, which ReadNewestEntries
    // recorded.
    ChartWeekDayArray(newest.newestDate, s.WeekDayArray, s.WeekDayMax);
    ChartAvgArray(s.AvgArray, s.AvgMax, s.AvgMin);
    ChartEntryArray(s.EntryArray, s.EntryMax, s.EntryMin);
    ChartFutureArray(s.FutureArray, s.FutureMax, s.FutureMin);
    // The chart steps took the bounds by value, so the fields passed here are the ones the Fill
    // steps wrote, untouched by the rescaling.
    LabelUpdate(unit, s.EntryMax, s.EntryMin, s.AvgMax, s.AvgMin, s.WeekDayMax, s.WeekMax,
                s.FutureMax, s.FutureMin);
    // The goal in force replaces whatever was typed but not set.
    w_.Edit2->setText(w_.GoalLabel->text());
}

void AnalysisPages::ShowNoLog() {
    for (QLineEdit* readout : w_.MainEdit) {
        readout->clear();
    }
    for (QLineEdit* readout : w_.FutureEdit) {
        readout->clear();
    }
    // Every gauge of the three level charts is set to GaugeProgress(0).
    const auto empty = [](std::size_t) { return 0.0F; };
    ShowLevels(w_.AvgGauge, empty);
    ShowLevels(w_.EntryGauge, empty);
    ShowLevels(w_.FGauge, empty);
    const double yRatio = vcl::CurrentDesignRatio().y;
    for (vcl::TShape* bar : w_.WeekShape) {
        ShowBar(bar, 0.0F, yRatio);
    }
    for (vcl::TShape* bar : w_.DayShape) {
        ShowBar(bar, 0.0F, yRatio);
    }
    // The three level charts' label arrays share one type (five labels each), so they fit one list
    // of pointers; the six-label change-chart arrays need the loop below.
    for (const auto* labels : {&w_.AvgChartLabels, &w_.EntryChartLabels, &w_.FChartLabels}) {
        ShowTexts(*labels, {});
    }
    for (const auto* labels : {&w_.WLabels, &w_.DayLabels}) {
        ShowTexts(*labels, {});
    }
    const LightColours dark = DarkLights();
    w_.RedLight->SetBrushColor(ColourOf(dark.RedLight));
    w_.YellowLight->SetBrushColor(ColourOf(dark.YellowLight));
    w_.GreenLight->SetBrushColor(ColourOf(dark.GreenLight));
    w_.ReachedLabel->clear();
    w_.Edit2->setText(w_.GoalLabel->text());
    ShowDescriptions(w_, NoChartData());
    // nullopt makes DescribeLight give its "off" text, matching the dark lights set above.
    w_.TrafficLight->setAccessibleDescription(FromStd(DescribeLight(std::nullopt)));
}

AnalysisPages::NewestEntries AnalysisPages::ReadNewestEntries(db::TTable& log) {
    NewestEntries newest;
    // An empty table gives no weights and leaves cursor and controls as they were.
    if (log.IsEmpty()) {
        return newest;
    }
    // The grid must not follow the walk back through the entries.
    log.Last();
    log.DisableControls();
    const db::TField& weightField = log.FieldByName("WEIGHT");
    const db::TField& dateField = log.FieldByName("DATE");
    // Out-of-range records are skipped without counting, so more than kEntryArrayLength records
    // may be walked; the loop ends at kEntryArrayLength weights or when Bof reports the table's
    // start.
    while (newest.weights.size() < kEntryArrayLength) {
        // A weight out of range (another program wrote it) is no weight.
        const double weight = weightField.AsFloat();
        if (weights::InRange(weight)) {
            // The walk runs newest to oldest, so the first weight kept is the newest and its date
            // is the one recorded.
            if (newest.weights.empty()) {
                newest.newestDate = dateField.AsDateTime();
            }
            newest.weights.push_back(weight);
        }
        log.MoveBy(-1);
        if (log.Bof()) {
            break;
        }
    }
    // The cursor returns to the newest record before controls are enabled, so the grid never sees
    // the walk.
    log.Last();
    log.EnableControls();
    return newest;
}

void AnalysisPages::MainAgoLabels(db::TTable& log, units::UnitSystem unit) {
    log.Last();
    log.DisableControls();
    const db::TField& weightField = log.FieldByName("WEIGHT");
    // Today, then 30, 60 and 365 entries back.
    const std::array<int, 4> moves{30, 30, 305, 0};
    for (std::size_t i = 0; i < w_.MainEdit.size(); ++i) {
        const double weight = WeightThenBack(log, weightField, moves[i]);
        // A weight out of range leaves its readout empty.
        ShowReadout(w_.MainEdit[i],
                    weights::InRange(weight) ? StoredWeightText(weight, unit) : std::string());
    }
    log.Last();
    log.EnableControls();
}

void AnalysisPages::FutureDayLabels(std::span<const float, kEntryArrayLength> EntryArray,
                                    units::UnitSystem unit) {
    const FutureDayValues trend = ComputeFutureDayValues(EntryArray);
    // FutureEdit runs from 90 days at index 0 to today at index 3, as CreateFuturePage captions
    // them, so the values are written in reverse.
    ShowReadout(w_.FutureEdit[3], TrendText(trend.Today, unit));
    ShowReadout(w_.FutureEdit[2], TrendText(trend.In30Days, unit));
    ShowReadout(w_.FutureEdit[1], TrendText(trend.In60Days, unit));
    ShowReadout(w_.FutureEdit[0], TrendText(trend.In90Days, unit));
}

void AnalysisPages::LightUpdate(std::span<const float, kEntryArrayLength> series) {
    // The description and the lamp colours come from the same lit value, so speech and display
    // agree.
    const TrafficLight lit = LitLight(series);
    w_.TrafficLight->setAccessibleDescription(FromStd(DescribeLight(lit)));
    const LightColours colours = ColoursOf(lit);
    w_.RedLight->SetBrushColor(ColourOf(colours.RedLight));
    w_.YellowLight->SetBrushColor(ColourOf(colours.YellowLight));
    w_.GreenLight->SetBrushColor(ColourOf(colours.GreenLight));
}

void AnalysisPages::DescribeCharts(db::TTable& log, const Series& s, units::UnitSystem unit) {
    // The newest record's DATE is used whatever its weight; dow numbers Sunday as 1.
    log.Last();
    const int dow = DayOfWeek(log.FieldByName("DATE").AsDateTime());
    ShowDescriptions(w_, ::DescribeCharts(s, dow, unit));
}

void AnalysisPages::GoalUpdate(std::span<const float, kEntryArrayLength> series,
                               units::UnitSystem unit) {
    // The goal label shows the goal in the display unit, so its number is passed to GoalPounds
    // with the metric flag before ForecastGoal gets it with the series.
    const double shown = sysutils::StrToFloat(w_.GoalLabel->text().toStdString());
    const float goal = GoalPounds(shown, unit == units::UnitSystem::Metric);
    w_.ReachedLabel->setText(FromStd(ReachedText(ForecastGoal(series, goal))));
}

void AnalysisPages::ChartWeekArray(std::span<float, kWeekArrayLength> WeekArray, float WeekMax) {
    ScaleChangeSeries(WeekArray, WeekMax);
    // The newest week stands on the right.
    const double yRatio = vcl::CurrentDesignRatio().y;
    // With n = kWeekArrayLength, bar K-1 shows element n-K: the first bar shows element n-1 and
    // the last bar element 0.
    for (std::size_t K = 1; K <= w_.WeekShape.size(); ++K) {
        ShowBar(w_.WeekShape[K - 1], WeekArray[kWeekArrayLength - K], yRatio);
    }
}

void AnalysisPages::ChartWeekDayArray(std::chrono::sys_days newest,
                                      std::span<float, kWeekDayArrayLength> WeekDayArray,
                                      float WeekDayMax) {
    ScaleChangeSeries(WeekDayArray, WeekDayMax);
    const int dow = DayOfWeek(newest);
    const double yRatio = vcl::CurrentDesignRatio().y;
    // Bar K is the day numbered K, Sunday 1, as CreateDayPage captions them; WeekDayElement picks
    // that day's element from the newest entry's day.
    for (int K = 1; K <= static_cast<int>(w_.DayShape.size()); ++K) {
        ShowBar(w_.DayShape[static_cast<std::size_t>(K - 1)],
                WeekDayArray[static_cast<std::size_t>(WeekDayElement(dow, K))], yRatio);
    }
}

void AnalysisPages::ChartAvgArray(std::span<float, kAvgArrayLength> AvgArray, float AvgMax,
                                  float AvgMin) {
    // With L = kAvgArrayLength, gauge i shows element L-1-i once the series is rescaled, so gauge
    // 0 shows the last element.
    ScaleLevelSeries(AvgArray, AvgMax, AvgMin);
    // The oldest average on the left, today's on the right.
    ShowLevels(w_.AvgGauge, [&](std::size_t i) { return AvgArray[kAvgArrayLength - 1 - i]; });
}

void AnalysisPages::ChartEntryArray(std::span<float, kEntryArrayLength> EntryArray, float EntryMax,
                                    float EntryMin) {
    // Only the first EntryGauge.size() elements, 30, are rescaled and shown; the rest stay as
    // filled. Gauge 0 shows shown[29] and gauge 29 shows shown[0].
    const std::span<float> shown = EntryArray.first(w_.EntryGauge.size());
    ScaleLevelSeries(shown, EntryMax, EntryMin);
    ShowLevels(w_.EntryGauge, [&](std::size_t i) { return shown[shown.size() - 1 - i]; });
}

void AnalysisPages::ChartFutureArray(std::span<float, kFutureArrayLength> FutureArray,
                                     float FutureMax, float FutureMin) {
    // Unlike the other level charts, gauge i shows element i, with no reversal.
    ScaleLevelSeries(FutureArray, FutureMax, FutureMin);
    // Today's trend value on the left.
    ShowLevels(w_.FGauge, [&](std::size_t i) { return FutureArray[i]; });
}

void AnalysisPages::LabelUpdate(units::UnitSystem unit, float EntryMax, float EntryMin,
                                float AvgMax, float AvgMin, float WeekDayMax, float WeekMax,
                                float FutureMax, float FutureMin) {
    // Level charts get five labels from their max and min; change charts get six from their max
    // alone, mirrored around the fixed "0" label.
    ShowTexts(w_.EntryChartLabels, LevelAxisLabels(EntryMax, EntryMin, unit));
    ShowTexts(w_.AvgChartLabels, LevelAxisLabels(AvgMax, AvgMin, unit));
    ShowTexts(w_.FChartLabels, LevelAxisLabels(FutureMax, FutureMin, unit));
    ShowTexts(w_.WLabels, ChangeAxisLabels(WeekMax, unit));
    ShowTexts(w_.DayLabels, ChangeAxisLabels(WeekDayMax, unit));
}
