#pragma once

// The weight log's room: the Entries page's grid and its daily entry
// buttons, with the log's own events (the kilogram column, deletion). It is
// given the log, today and the unit, and never reaches the main window.

#include <functional>
#include <chrono>
#include <utility>

#include "weightlog/logcontext.h"

class QAction;
class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace db::views {
class TDBGrid;
}

struct EntriesWidgets {
    db::views::TDBGrid* DBGrid1 = nullptr;
    QFrame* Panel2 = nullptr;
    QPushButton* AddTodayButton = nullptr;
    QPushButton* EditWeightButton = nullptr;
    QAction* DeleteEntry1 = nullptr;  // the grid's context menu item
    QLabel* BadEntryLabel = nullptr;
};

// The grid showing the log, made on the Entries page: read-only for
// typing, with "Delete Entry" in its context menu.
db::views::TDBGrid* CreateDBGrid1(QWidget* Entries, db::TTable& log, EntriesWidgets& widgets);
// The panel of the entry buttons under the grid.
QFrame* CreatePanel2(QWidget* Entries, EntriesWidgets& widgets);

class EntriesPage {
public:
    EntriesPage(EntriesWidgets widgets, EntryContext context)
        : w_(widgets), context_(std::move(context)) {}

    void Table1CalcFields();
    void Table1BeforeDelete();
    // Asks before deleting the selected entry, and backs the log up first;
    // true when the entry was deleted.
    bool DeleteEntry1Click(const std::function<void()>& backUp);
    // After the today check's pass: today's entry selected, where there is
    // one, even when it is not the newest.
    void SelectToday();
    // The today check; true when the recalculation pass is to show its end.
    bool AddTodayButtonClick();
    void EditWeightButtonClick();

    // AddTodayButton's Tag: 1 lets the next today check that finds an entry
    // for today pass without a message.
    int AddTodayTag() const;
    void SetAddTodayTag(int tag);

private:
    void ShowTodaysWeightDlg();
    // Fills the days after the newest entry up to yesterday; false when the
    // user stopped it, and nothing of it is kept.
    bool FillSkippedDays(std::chrono::sys_days newest, std::chrono::sys_days today);
    bool AskToFillLongGap(std::chrono::sys_days newest, std::chrono::sys_days today);

    EntriesWidgets w_;
    EntryContext context_;
};
