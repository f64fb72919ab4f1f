/*
 * Ties the History page's widgets to a log dataset. The page observes the log: a change only marks
 * it outdated and, while the page is visible, queues one Refresh, and showing the page refreshes
 * too. Refresh reads the dataset into log_, hands it to the chart, sets the range from the checked
 * preset or keeps the chart's, then fills the read-outs and the years table. The chart's signals
 * feed back: a range of its own unchecks the presets and redoes the read-outs, and its cursor
 * updates the point label.
 */
#include "history/historypage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTimer>

#include "db/ttable.h"
#include "db/views/fieldtext.h"
#include "history/historychart.h"
#include "history/historyfigures.h"
#include "history/historylog.h"
#include "history/historypicture.h"
#include "history/historytext.h"
#include "history/periodrows.h"
#include "vcl/application.h"

namespace {

QString FromStd(const std::string& text) {
    return QString::fromStdString(text);
}

std::string ShortDate(std::chrono::sys_days day) {
    return db::views::ShortDateText(day, QLocale()).toStdString();
}

QString PeriodName(const history::PeriodRow& row) {
    // A month of 0 marks a whole-year row.
    if (row.month == 0) {
        return QString::number(row.year);
    }
    return QLocale().toString(QDate(row.year, static_cast<int>(row.month), 1),
                              QStringLiteral("MMM yyyy"));
}

}  // namespace

HistoryPage::HistoryPage(QWidget* History, HistoryWidgets widgets, HistoryContext context)
    : page_(History), w_(widgets), context_(std::move(context)) {
    History->installEventFilter(this);
    // Paired with DetachObserver in the destructor.
    context_.log->AttachObserver(*this);
    connect(w_.Ranges, &QButtonGroup::idClicked, this, [this](int id) {
        vcl::Application().Guard([&] { ChoosePreset(static_cast<history::RangePreset>(id)); });
    });
    connect(w_.Chart, &HistoryChart::RangeChanged, this, [this](history::DayRange range) {
        // A range of the user's own: no preset is checked.
        w_.Ranges->setExclusive(false);
        if (QAbstractButton* checked = w_.Ranges->checkedButton()) {
            checked->setChecked(false);
        }
        w_.Ranges->setExclusive(true);
        ShowReadouts(range);
    });
    connect(w_.Chart, &HistoryChart::CursorChanged, this,
            [this](std::optional<int> day) { ShowPoint(day); });
    connect(w_.Chart, &HistoryChart::SaveRequested, this,
            [this] { vcl::Application().Guard([this] { SavePicture(); }); });
    connect(w_.HistoryByMonth, &QCheckBox::toggled, this, [this] { ShowYears(); });
}

HistoryPage::~HistoryPage() {
    context_.log->DetachObserver(*this);
}

bool HistoryPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == page_ && event->type() == QEvent::Show) {
        vcl::Application().Guard([this] { Refresh(); });
    }
    // Returning the base result lets the Show event go on to the page.
    return QObject::eventFilter(watched, event);
}

void HistoryPage::Outdated() {
    LogChanged();
}

void HistoryPage::LogChanged() {
    outdated_ = true;
    // Told in the middle of a change: compute once it is done, and only
    // while the page is there to be seen.
    if (page_->isVisible() && !std::exchange(refreshQueued_, true)) {
        QTimer::singleShot(0, this, [this] {
            refreshQueued_ = false;
            vcl::Application().Guard([this] { Refresh(); });
        });
    }
}

void HistoryPage::Refresh() {
    // Showing the page when nothing changed does no work.
    if (!outdated_) {
        return;
    }
    outdated_ = false;
    ReadLog();
    // The log is read first because PresetRange needs its first day and its length.
    QAbstractButton* checked = w_.Ranges->checkedButton();
    if (checked != nullptr) {
        ChoosePreset(static_cast<history::RangePreset>(w_.Ranges->id(checked)));
    } else {
        ShowRange(w_.Chart->Scene().range);
    }
    ShowYears();
}

void HistoryPage::ReadLog() {
    log_.Update(ReadDayWeights(*context_.log));
    unit_ = context_.unit();
    const float goal = context_.goal();
    // A goal of 0 or less counts as none.
    goal_ = goal > 0.0F ? std::optional<double>(goal) : std::nullopt;
    w_.Chart->ShowLog(&log_, unit_, goal_);
}

void HistoryPage::ChoosePreset(history::RangePreset preset) {
    // A click has already checked the button; this checks it when the preset is chosen from code.
    if (QAbstractButton* button = w_.Ranges->button(static_cast<int>(preset))) {
        button->setChecked(true);
    }
    // An empty log gives {0, 0} for any preset.
    ShowRange(history::PresetRange(preset, log_.FirstDay(), log_.Days()));
}

void HistoryPage::ShowRange(history::DayRange range) {
    w_.Chart->SetRange(range);
    // Reads back the chart's clamped range so the read-outs describe the days drawn.
    ShowReadouts(w_.Chart->Scene().range);
}

void HistoryPage::ShowReadouts(history::DayRange range) {
    const std::array<QLabel*, 7> labels{
        w_.HistoryTrendLabel, w_.HistoryRateLabel, w_.HistoryChangeLabel, w_.HistoryLowLabel,
        w_.HistoryHighLabel,  w_.HistoryGoalLabel, w_.HistoryPointLabel};
    // Clearing all first leaves no stale text for an empty log or for a range with no weights.
    for (QLabel* label : labels) {
        label->clear();
    }
    if (log_.Empty()) {
        w_.Chart->setAccessibleDescription("The log has no entries.");
        return;
    }
    using namespace history;
    const auto trends = log_.Trends();
    w_.HistoryTrendLabel->setText(
        FromStd(TrendReadout(trends[static_cast<std::size_t>(range.last)], unit_)));
    w_.HistoryRateLabel->setText(FromStd(RateReadout(RatePerWeek(log_, range), unit_)));
    w_.HistoryChangeLabel->setText(
        FromStd(ChangeReadout(ChangeOver(log_, range), log_.Day(range.first), unit_, ShortDate)));
    if (const std::optional<Extremes> extremes = ExtremesOf(log_, range)) {
        w_.HistoryLowLabel->setText(FromStd(LowestReadout(
            extremes->lowest.pounds, log_.Day(extremes->lowest.day), unit_, ShortDate)));
        w_.HistoryHighLabel->setText(FromStd(HighestReadout(
            extremes->highest.pounds, log_.Day(extremes->highest.day), unit_, ShortDate)));
    }
    if (goal_) {
        // The goal outlook looks at the whole log and its newest day, whatever the range.
        w_.HistoryGoalLabel->setText(FromStd(GoalReadout(
            *goal_, GoalOutlookOf(log_, *goal_), log_.Day(log_.Days() - 1), unit_, ShortDate)));
    }
    ShowPoint(w_.Chart->Scene().cursor);
    DescribeChart(range);
}

void HistoryPage::ShowPoint(std::optional<int> day) {
    if (!day || log_.Empty()) {
        w_.HistoryPointLabel->clear();
        return;
    }
    const auto at = static_cast<std::size_t>(*day);
    const double weight = log_.Weights()[at];
    // A hole shows no weight, but its interpolated trend is still shown.
    w_.HistoryPointLabel->setText(FromStd(history::PointReadout(
        log_.Day(*day),
        history::DailyTrend::IsHole(weight) ? std::nullopt : std::optional<double>(weight),
        log_.Trends()[at], unit_, ShortDate)));
}

void HistoryPage::DescribeChart(history::DayRange range) {
    // What a screen reader says of the chart: the read-outs in one breath.
    QString text = QString("From %1 to %2. Newest weight %3, %4. %5.")
                       .arg(FromStd(ShortDate(log_.Day(range.first))),
                            FromStd(ShortDate(log_.Day(range.last))),
                            FromStd(history::WeightText(log_.Weights().back(), unit_)),
                            w_.HistoryTrendLabel->text(), w_.HistoryRateLabel->text());
    for (const QLabel* label : {w_.HistoryLowLabel, w_.HistoryHighLabel}) {
        // Low and high stay empty for a range of holes and are then left out.
        if (!label->text().isEmpty()) {
            text += QStringLiteral(" ") + label->text() + QStringLiteral(".");
        }
    }
    w_.Chart->setAccessibleDescription(text);
}

void HistoryPage::ShowYears() {
    const std::vector<history::PeriodRow> rows =
        history::SummarisePeriods(log_, w_.HistoryByMonth->isChecked());
    QTableWidget* table = w_.HistoryYears;
    table->setHorizontalHeaderItem(
        0, new QTableWidgetItem(w_.HistoryByMonth->isChecked() ? "Month" : "Year"));
    // The table takes ownership of each item, and setItem replaces any item left from the last
    // fill.
    table->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < table->rowCount(); ++r) {
        const history::PeriodRow& row = rows[static_cast<std::size_t>(r)];
        const std::array<QString, 5> cells{PeriodName(row),
                                           FromStd(history::WeightText(row.average, unit_)),
                                           FromStd(history::WeightText(row.lowest, unit_)),
                                           FromStd(history::WeightText(row.highest, unit_)),
                                           FromStd(history::WeightText(row.change, unit_))};
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem(cells[static_cast<std::size_t>(c)]);
            item->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                          : Qt::AlignRight | Qt::AlignVCenter);
            table->setItem(r, c, item);
        }
    }
}

void HistoryPage::SavePicture() {
    const QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    // The dialog starts in Documents with a PNG name; with no path chosen nothing is saved.
    const std::optional<QString> chosen = vcl::Application().RunSaveDialog(
        {"Save Weight History", "PNG or SVG picture|*.png *.svg", "png",
         documents.filePath(QStringLiteral("Weight history.png"))},
        page_);
    if (chosen) {
        // The picture is made from the chart's scene, size, palette and font.
        SaveHistoryPicture(*chosen, w_.Chart->Scene(), w_.Chart->size(), w_.Chart->palette(),
                           w_.Chart->font());
    }
}
