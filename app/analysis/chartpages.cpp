// The analysis pages' charts as the window first shows them: the rows of
// gauges of the level charts, the bars of the change charts, their axis
// labels, captions and read-outs, all empty until the recalculation pass
// fills them from a log.
#include "analysis/analysispages.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <array>
#include <span>
#include <string>

#include "vcl/designlayout.h"
#include "vcl/palettefollower.h"
#include "vcl/tchartarea.h"
#include "vcl/tgauge.h"
#include "vcl/tshape.h"

namespace {

// Lengths in design pixels, scaled to the screen where each widget is placed.
constexpr int kGaugeHeight = 201;
constexpr int kLabelHeight = 15;
constexpr int kLevelLabelWidth = 44;
constexpr int kChangeLabelX = 16;
constexpr int kChangeLabelWidth = 50;
constexpr int kBarWidth = 33;
constexpr int kBarStep = 48;
constexpr int kBarX = 96;
// Room below the zero line at y 144 for a bar; the change chart's area and its caption row are
// placed just past it.
constexpr int kTallestBar = 121;
constexpr int kReadoutX = 472;

// Where a level chart's gauges stand on its page.
struct LevelChartPlace {
    int x;
    int y;
    int gaugeWidth;
    int gaugeStep;
    std::array<int, 5> labelY;
};

// A chart's width is gaugeStep × (gauges − 1) + gaugeWidth; the entries chart's 30 gauges give 8 ×
// 29 + 7 = 239. labelY spaces the five axis labels about 50 pixels apart over the 201-pixel
// gauges.
constexpr LevelChartPlace kWideChart{79, 45, 5, 6, {40, 90, 140, 189, 239}};
constexpr LevelChartPlace kEntriesChart{56, 24, 7, 8, {16, 67, 119, 170, 221}};
constexpr std::array<int, 7> kChangeLabelY{16, 57, 97, 138, 178, 219, 259};
// Edit 1 stands lowest and edit 4 highest, so each page's read-outs run upward from its first
// caption.
constexpr std::array<int, 4> kReadoutY{232, 176, 120, 56};  // the edits numbered 1 to 4

// Geometry is given in design pixels and scaled here, so callers use the page's design
// coordinates.
QLabel* AddLabel(QWidget* page, const QString& text, QRect geometry,
                 Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* label = new QLabel(text, page);
    label->setGeometry(vcl::Scaled(geometry));
    label->setAlignment(alignment);
    return label;
}

void AddTitle(QWidget* page, const char* title, int centreX, int y) {
    // The title box is 400 pixels wide, centred on centreX; the 1.2 factor enlarges whatever point
    // size the label inherits.
    QLabel* label = AddLabel(page, title, {centreX - 200, y, 400, 20}, Qt::AlignCenter);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.2);
    label->setFont(font);
}

// The caption stands letter over letter beside the value axis. Each letter
// has its own line: in a wide font a narrow pair such as "h t" would share
// one if the lines were left to the label's width.
void AddVerticalCaption(QWidget* page, int y) {
    // Replacing each space by a newline turns the caption into six one-letter lines.
    QString caption = QStringLiteral("W e i g h t");
    AddLabel(page, caption.replace(QLatin1Char(' '), QLatin1Char('\n')), {6, y, 14, 110},
             Qt::AlignCenter);
}

vcl::TChartArea* AddChartArea(QWidget* page, const char* name, const char* accessibleName,
                              QRect geometry) {
    auto* area = new vcl::TChartArea(page);
    area->setObjectName(name);
    area->setAccessibleName(accessibleName);
    area->setGeometry(vcl::Scaled(geometry));
    return area;
}

// A part of a chart, placed by the page's design coordinates.
template <class Part>
Part* AddPart(vcl::TChartArea* area, const QString& name, QRect onPage) {
    auto* part = new Part(area);
    part->setObjectName(name);
    // Parts are children of the area, so the page rectangle is scaled and then shifted by the
    // area's on-screen position: an entries gauge at design x 56 sits 2 design pixels inside an
    // area starting at x 54.
    part->setGeometry(vcl::Scaled(onPage).translated(-area->pos()));
    return part;
}

// The ground inside a sunken bevel that a row of gauges stands on: white,
// or dark in a dark scheme. It is the chart's area.
vcl::TChartArea* AddChartGround(QWidget* page, QRect gauges, const char* name,
                                const char* accessibleName) {
    auto* bevel = new QFrame(page);
    bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The bevel lies 4 pixels outside the gauges and the ground 2, so the ground fills the bevel's
    // inside and leaves its edge showing; made later, the ground stacks above the bevel.
    bevel->setGeometry(vcl::Scaled(gauges.adjusted(-4, -4, 4, 4)));
    vcl::TChartArea* ground =
        AddChartArea(page, name, accessibleName, gauges.adjusted(-2, -2, 2, 2));
    ground->setAutoFillBackground(true);
    // Auto-fill with the Base role paints the palette's text-field ground, which is what turns it
    // white or dark with the scheme.
    ground->setBackgroundRole(QPalette::Base);
    return ground;
}

// The chart's name and the accessible name of its area.
struct ChartNames {
    const char* area;
    const char* accessible;
    const char* part;  // followed by the part's number
};

template <std::size_t N>
vcl::TChartArea* AddLevelChart(QWidget* page, const ChartNames& names, const LevelChartPlace& place,
                               std::array<vcl::TGauge*, N>& gauges, std::array<QLabel*, 5>& labels,
                               const std::array<const char*, 5>& labelNames) {
    const int width = place.gaugeStep * static_cast<int>(N - 1) + place.gaugeWidth;
    vcl::TChartArea* area =
        AddChartGround(page, {place.x, place.y, width, kGaugeHeight}, names.area, names.accessible);
    for (std::size_t i = 0; i < N; ++i) {
        // Parts are numbered from 1, so element 0 of the entries chart becomes "EntryGauge1".
        auto* gauge = AddPart<vcl::TGauge>(area, QString("%1%2").arg(names.part).arg(i + 1),
                                           QRect(place.x + place.gaugeStep * static_cast<int>(i),
                                                 place.y, place.gaugeWidth, kGaugeHeight));
        gauges[i] = gauge;
    }
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // The axis labels form a right-aligned 44-pixel column ending 8 pixels left of the first
        // gauge.
        labels[i] = AddLabel(
            page, QString(),
            {place.x - 8 - kLevelLabelWidth, place.labelY[i], kLevelLabelWidth, kLabelHeight},
            Qt::AlignRight | Qt::AlignVCenter);
        labels[i]->setObjectName(labelNames[i]);
    }
    return area;
}

// Captions spread under a level chart: the first at its left end, the last
// at its right end, the others between.
void AddLevelCaptions(QWidget* page, const LevelChartPlace& place, int gauges,
                      std::span<const char* const> captions) {
    const int width = place.gaugeStep * (gauges - 1) + place.gaugeWidth;
    const int y = place.y + kGaugeHeight + 6;
    const int last = static_cast<int>(captions.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        // A single caption (last 0) is centred: for the entries chart, 56 + 239 / 2 = 175, so its
        // 80-pixel box starts at 135. Otherwise caption i stands i/last of the way across.
        const int centre = place.x + (last == 0 ? width / 2 : width * i / last);
        const Qt::Alignment alignment = i == 0 && last > 0      ? Qt::AlignLeft
                                        : i == last && last > 0 ? Qt::AlignRight
                                                                : Qt::AlignHCenter;
        // A left-aligned caption starts at its point, a right-aligned one ends there and a centred
        // one straddles it, each in an 80-pixel box.
        const int left = alignment == Qt::AlignLeft    ? centre
                         : alignment == Qt::AlignRight ? centre - 80
                                                       : centre - 40;
        AddLabel(page, captions[static_cast<std::size_t>(i)], {left, y, 80, kLabelHeight},
                 alignment | Qt::AlignVCenter);
    }
}

// The bars stand in an area from the page's top, so that their tops are
// the page's.
template <std::size_t N>
vcl::TChartArea* AddChangeChart(QWidget* page, const ChartNames& names,
                                std::array<vcl::TShape*, N>& shapes, std::array<QLabel*, 6>& labels,
                                const std::array<const char*, 6>& labelNames, const char* zeroName,
                                const std::array<const char*, N>& captions) {
    // For seven bars the right edge is 96 + 48 × 6 + 33 + 16 = 433; the zero line runs there from
    // x 74, 8 pixels past the label column.
    const int right = kBarX + kBarStep * static_cast<int>(N - 1) + kBarWidth + 16;
    auto* zeroLine = new QFrame(page);
    zeroLine->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    zeroLine->setGeometry(vcl::Scaled(QRect(kChangeLabelX + kChangeLabelWidth + 8, 143,
                                            right - kChangeLabelX - kChangeLabelWidth - 8, 2)));
    vcl::TChartArea* area = AddChartArea(page, names.area, names.accessible,
                                         {kBarX - 8, 0, right - kBarX, 144 + kTallestBar + 2});
    for (std::size_t i = 0; i < N; ++i) {
        const int x = kBarX + kBarStep * static_cast<int>(i);
        auto* shape = AddPart<vcl::TShape>(area, QString("%1%2").arg(names.part).arg(i + 1),
                                           QRect(x, 144, kBarWidth, 0));
        vcl::FollowPalette(shape, [shape](const QPalette& inherited) {
            // Brush and pen both take the active Highlight colour of the palette the bar inherits.
            const QColor caption = inherited.color(QPalette::Active, QPalette::Highlight);
            shape->SetBrushColor(caption);
            shape->SetPenColor(caption);
        });
        shapes[i] = shape;
        AddLabel(page, captions[i], {x - 8, 144 + kTallestBar + 4, kBarWidth + 16, kLabelHeight},
                 Qt::AlignCenter);
    }
    // Only the zero line's label has a text of its own; the pass writes the
    // others.
    std::size_t named = 0;
    // Seven rows, with row 3 (y 138, across the zero line at 143) holding the fixed "0"; the other
    // six fill labels in order, three above it and three below.
    for (std::size_t row = 0; row < kChangeLabelY.size(); ++row) {
        QLabel* label =
            AddLabel(page, row == 3 ? QStringLiteral("0") : QString(),
                     {kChangeLabelX, kChangeLabelY[row], kChangeLabelWidth, kLabelHeight},
                     Qt::AlignRight | Qt::AlignVCenter);
        if (row == 3) {
            label->setObjectName(zeroName);
            continue;
        }
        label->setObjectName(labelNames[named]);
        labels[named++] = label;
    }
    return area;
}

// A read-out is named by its caption, and Tab reaches it.
QLineEdit* AddReadout(QWidget* page, const char* name, const char* caption, int y) {
    // The caption's box ends one pixel above the edit.
    QLabel* label = AddLabel(page, caption, {kReadoutX, y - kLabelHeight - 1, 100, kLabelHeight});
    auto* edit = new QLineEdit(page);
    label->setBuddy(edit);
    edit->setObjectName(name);
    edit->setGeometry(vcl::Scaled(QRect(kReadoutX, y, 73, 21)));
    edit->setReadOnly(true);
    QFont bold = edit->font();
    bold.setBold(true);
    edit->setFont(bold);
    // The edit's Base takes the inherited Button colour, so the read-only box is filled with the
    // button colour instead of the text-field colour.
    vcl::KeepRoles(edit, [](const QPalette& inherited) -> vcl::RoleColours {
        return {{QPalette::Base, inherited.color(QPalette::Button)}};
    });
    return edit;
}

}  // namespace

void CreateMainPage(QWidget* Main, AnalysisWidgets& widgets) {
    // The title centres at x 259, 180 pixels right of the chart's left edge.
    AddTitle(Main, "Your Weight Trend", kWideChart.x + 180, 12);
    AddVerticalCaption(Main, 90);
    widgets.AvgChart = AddLevelChart(
        Main, {"AvgChart", "Weight trend chart", "AvgGauge"}, kWideChart, widgets.AvgGauge,
        widgets.AvgChartLabels,
        {"AvgChartHigh", "AvgChartMidH", "AvgChartMid", "AvgChartMidL", "AvgChartLow"});
    const std::array<const char*, 3> captions{"60 Days Ago", "30 Days Ago", "Today"};
    AddLevelCaptions(Main, kWideChart, static_cast<int>(widgets.AvgGauge.size()), captions);
    const std::array<const char*, 4> names{"MainEdit1", "MainEdit2", "MainEdit3", "MainEdit4"};
    const std::array<const char*, 4> readoutCaptions{"Today", "30 Days Ago", "60 Days Ago",
                                                     "Last Year"};
    for (std::size_t i = 0; i < widgets.MainEdit.size(); ++i) {
        // MainEdit1, captioned Today, gets the lowest place (y 232) and MainEdit4, Last Year, the
        // highest (y 56).
        widgets.MainEdit[i] = AddReadout(Main, names[i], readoutCaptions[i], kReadoutY[i]);
    }
}

void CreateFuturePage(QWidget* Future, AnalysisWidgets& widgets) {
    AddTitle(Future, "Your Future Weight Trend", kWideChart.x + 180, 12);
    AddVerticalCaption(Future, 90);
    widgets.FChart = AddLevelChart(Future, {"FChart", "Future weight trend chart", "FGauge"},
                                   kWideChart, widgets.FGauge, widgets.FChartLabels,
                                   {"FChartH", "FChartMidH", "FChartMid", "FChartMidL", "FChartL"});
    const std::array<const char*, 5> captions{"Today", "30 Days", "60 Days", "90 Days", "120 Days"};
    AddLevelCaptions(Future, kWideChart, static_cast<int>(widgets.FGauge.size()), captions);
    const std::array<const char*, 4> names{"FutureEdit1", "FutureEdit2", "FutureEdit3",
                                           "FutureEdit4"};
    const std::array<const char*, 4> readoutCaptions{"90 Days", "60 Days", "30 Days", "Today"};
    for (std::size_t i = 0; i < widgets.FutureEdit.size(); ++i) {
        // FutureEdit1 (90 Days) stands lowest and FutureEdit4 (Today) highest, the order
        // FutureDayLabels writes them in.
        widgets.FutureEdit[i] = AddReadout(Future, names[i], readoutCaptions[i], kReadoutY[i]);
    }
}

void CreateWeekPage(QWidget* Week, AnalysisWidgets& widgets) {
    // Change-chart pages centre their titles at x 280 on the page's top edge.
    AddTitle(Week, "Weight Loss By Week (Last 8 Weeks)", 280, 0);
    // The week chart's "0" has no name of its own.
    widgets.WeekChart = AddChangeChart(
        Week, {"WeekChart", "Weight loss by week chart", "WeekShape"}, widgets.WeekShape,
        widgets.WLabels, {"WLabelH", "WLabelM", "WLabelL", "WLabelLN", "WLabelMN", "WLabelHN"}, "",
        {"Eight", "Seven", "Six", "Five", "Four", "Three", "Two", "One"});
}

void CreateDayPage(QWidget* Day, AnalysisWidgets& widgets) {
    AddTitle(Day, "Weight Loss By Day (Last 8 Weeks)", 280, 0);
    widgets.DayChart = AddChangeChart(
        Day, {"DayChart", "Weight loss by day chart", "DayShape"}, widgets.DayShape,
        widgets.DayLabels,
        {"DayLabelH", "DayLabelM", "DayLabelL", "DayLabelLN", "DayLabelMN", "DayLabelHN"},
        "DayLabel", {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"});
}

QWidget* CreateEntriesChart(QWidget* Entries, AnalysisWidgets& widgets) {
    // One widget holds the whole chart, so the caller gets it back as a single piece.
    auto* chart = new QWidget(Entries);
    chart->setObjectName("EntriesChart");
    widgets.EntryChart = AddLevelChart(
        chart, {"EntryChart", "Last 30 days chart", "EntryGauge"}, kEntriesChart,
        widgets.EntryGauge, widgets.EntryChartLabels,
        {"EntryChartHigh", "EntryChartMidH", "EntryChartMid", "EntryChartMidL", "EntryChartLow"});
    const std::array<const char*, 1> captions{"Last 30 days"};
    AddLevelCaptions(chart, kEntriesChart, static_cast<int>(widgets.EntryGauge.size()), captions);
    // The minimum size keeps the chart whole: 56 + 8 × 30 + 8 = 304 by 24 + 201 + 30 = 255 design
    // pixels.
    chart->setMinimumSize(
        vcl::Scaled(QSize(kEntriesChart.x + 8 * 30 + 8, kEntriesChart.y + kGaugeHeight + 30)));
    return chart;
}
