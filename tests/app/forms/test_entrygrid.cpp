// The Entries page's grid: it selects what the user expects, takes no
// typing, and deletes an entry only when asked, after a backup copy.
#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>

#include <string>
#include <vector>

#include "backup/backupstore.h"
#include "db/views/fieldtext.h"
#include "db/views/tdbgrid.h"
#include "entrytest.h"
#include "shell/tmainform.h"

namespace {

using Keys = std::vector<std::pair<int, Qt::KeyboardModifiers>>;

// Helpers that drive the Entries grid directly. Each key is sent as a press and then a release,
// delivered synchronously, so effects can be checked straight after Key returns.
class EntriesGridTest : public EntryTest {
protected:
    static db::views::TDBGrid* Grid() { return Find<db::views::TDBGrid>("DBGrid1"); }
    static int Rows() { return Grid()->model()->rowCount(); }
    // The result is -1 unless exactly one row is selected. This lets a missing or multiple
    // selection fail the comparison.
    static int SelectedRow() {
        const QModelIndexList rows = Grid()->selectionModel()->selectedRows();
        return rows.size() == 1 ? rows.front().row() : -1;
    }
    static void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers);
        QApplication::sendEvent(Grid(), &press);
        QApplication::sendEvent(Grid(), &release);
    }
    static QString Newest() { return Find<QLineEdit>("MainEdit1")->text(); }
};

struct KeysCase {
    const char* name;
    Keys keys;
    int recNo;  // of five entries, after the pass left the newest selected
    friend void PrintTo(const KeysCase& c, std::ostream* out) { *out << c.name; }
};

class GridKeysTest : public EntriesGridTest, public ::testing::WithParamInterface<KeysCase> {};

// Each key is pressed and released; the release moves nothing.
TEST_P(GridKeysTest, SelectWhatTheKeySays) {
    // The log has five entries, from Day(0) to Day(4).
    OpenLog({150.0, 151.0, 152.0, 153.0, 154.0}, true, Day(5));
    for (const auto& [key, modifiers] : GetParam().keys) {
        Key(key, modifiers);
    }
    EXPECT_EQ(MainForm->Table1.RecNo(), GetParam().recNo);
    EXPECT_EQ(SelectedRow(), GetParam().recNo - 1);
    EXPECT_EQ(MainForm->Table1.State(), db::TDataSetState::dsBrowse);
    EXPECT_EQ(Rows(), 5);
    EXPECT_TRUE(messages.empty());
}

// In UpThenDown the selection moves from 5 to 4 to 3 and back to 4. Down on the newest row stays
// there. Insert adds no row and typing leaves the table in browse state, so each case also checks
// there are still five rows.
INSTANTIATE_TEST_SUITE_P(
    EntriesPage, GridKeysTest,
    ::testing::Values(
        KeysCase{"AfterThePass", {}, 5},
        KeysCase{"AnyKeyAfterThePassMovesNothing", {{Qt::Key_Shift, Qt::NoModifier}}, 5},
        KeysCase{"CtrlEndSelectsTheNewest",
                 {{Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_End, Qt::ControlModifier}},
                 5},
        KeysCase{"CtrlHomeSelectsTheOldest", {{Qt::Key_Home, Qt::ControlModifier}}, 1},
        KeysCase{"DownOnTheNewestStaysThere", {{Qt::Key_Down, {}}, {Qt::Key_Down, {}}}, 5},
        KeysCase{"UpThenDown", {{Qt::Key_Up, {}}, {Qt::Key_Up, {}}, {Qt::Key_Down, {}}}, 4},
        KeysCase{"InsertOpensNoBlankRow", {{Qt::Key_Insert, {}}}, 5},
        KeysCase{"TypingChangesNothing", {{Qt::Key_1, {}}, {Qt::Key_Return, {}}}, 5}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

enum class WayIn { CtrlDelete, Delete, ContextMenu };

struct DeleteCase {
    const char* name;
    WayIn way;
    vcl::ModalResult answer;
    friend void PrintTo(const DeleteCase& c, std::ostream* out) { *out << c.name; }
};

// Ask maps each way in to one route: Ctrl+Delete, a plain Delete, or the grid's DeleteEntry1
// action. All three must raise the same question.
class DeleteEntryTest : public EntriesGridTest, public ::testing::WithParamInterface<DeleteCase> {
protected:
    static void Ask(WayIn way) {
        switch (way) {
            case WayIn::CtrlDelete:
                Key(Qt::Key_Delete, Qt::ControlModifier);
                break;
            case WayIn::Delete:
                Key(Qt::Key_Delete);
                break;
            case WayIn::ContextMenu:
                Find<QAction>("DeleteEntry1")->trigger();
                break;
        }
    }
};

// The newest entry is deleted: Yes copies the log first, deletes it and
// brings the pages up to date; No changes nothing.
TEST_P(DeleteEntryTest, AsksThenBacksUpDeletesAndRecalculates) {
    const DeleteCase& c = GetParam();
    // The newest entry is 152.5 on Day(2), and it is the current record after opening.
    OpenLog({150.0, 151.0, 152.5}, true, Day(3));
    ASSERT_EQ(Newest(), "152.5");
    messageAnswers = {c.answer};
    Ask(c.way);
    ASSERT_EQ(messages.size(), 1u);
    // The question shows the system short date, the weight with one decimal and the unit in use.
    EXPECT_EQ(messages[0].text, "Delete the entry of " +
                                    db::views::ShortDateText(Day(2), QLocale::system()) +
                                    ", 152.5 lb?");
    EXPECT_EQ(messages[0].caption, "Delete Entry");
    EXPECT_EQ(messages[0].buttons, vcl::MessageButtons::YesNo);
    EXPECT_EQ(messages[0].icon, vcl::MessageIcon::Warning);
    // No is the default button, so pressing Enter at the question deletes nothing.
    EXPECT_EQ(messages[0].defaultButton, vcl::ModalResult::No);

    // The backups are listed after the answer. A No must leave no copy, and a Yes exactly one.
    const auto backups = backup::BackupStore::FromEnvironment().List("Jane.db");
    if (c.answer != vcl::ModalResult::Yes) {
        EXPECT_EQ(Entries().size(), 3u);
        EXPECT_EQ(Newest(), "152.5");
        EXPECT_TRUE(backups.empty());
        return;
    }
    EXPECT_EQ(Entries(), (std::vector<Entry>{{Day(0), 150.0}, {Day(1), 151.0}}));
    // The newest box now shows Day(1)'s 151, and the record after deletion is the new last one, 2.
    EXPECT_EQ(Newest(), "151");
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(MainForm->Table1.RecNo(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    EntriesPage, DeleteEntryTest,
    ::testing::Values(DeleteCase{"CtrlDeleteYes", WayIn::CtrlDelete, vcl::ModalResult::Yes},
                      DeleteCase{"CtrlDeleteNo", WayIn::CtrlDelete, vcl::ModalResult::No},
                      DeleteCase{"DeleteYes", WayIn::Delete, vcl::ModalResult::Yes},
                      DeleteCase{"DeleteNo", WayIn::Delete, vcl::ModalResult::No},
                      DeleteCase{"ContextMenuYes", WayIn::ContextMenu, vcl::ModalResult::Yes},
                      DeleteCase{"ContextMenuNo", WayIn::ContextMenu, vcl::ModalResult::No}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A right-click first moves the current record to the clicked row, so the menu's delete acts on
// Day(0). That entry is shown in kilograms: 150 lb gives 68.0 kg.
TEST_F(EntriesGridTest, TheContextMenuActsOnTheRowRightClicked) {
    OpenLog({150.0, 151.0, 152.0}, false, Day(3));
    db::views::TDBGrid* grid = Grid();
    EXPECT_EQ(grid->contextMenuPolicy(), Qt::ActionsContextMenu);
    EXPECT_TRUE(grid->actions().contains(Find<QAction>("DeleteEntry1")));
    // The click goes to the centre of row 0, column 1, the weight cell.
    const QRect first = grid->visualRect(grid->model()->index(0, 1));
    QMouseEvent click(QEvent::MouseButtonPress, first.center(),
                      grid->viewport()->mapToGlobal(first.center()), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &click);
    EXPECT_EQ(MainForm->Table1.RecNo(), 1);

    messageAnswers = {vcl::ModalResult::Yes};
    Find<QAction>("DeleteEntry1")->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Delete the entry of " +
                                    db::views::ShortDateText(Day(0), QLocale::system()) +
                                    ", 68.0 kg?");
    EXPECT_EQ(Entries(), (std::vector<Entry>{{Day(1), 151.0}, {Day(2), 152.0}}));
}

// With no entries, neither Ctrl+Delete nor the menu action asks anything.
TEST_F(EntriesGridTest, AnEmptyLogHasNothingToDelete) {
    OpenLog({}, true, Day(3));
    Key(Qt::Key_Delete, Qt::ControlModifier);
    Find<QAction>("DeleteEntry1")->trigger();
    EXPECT_TRUE(messages.empty());
}

// After a correction the corrected entry stays selected, and after today's
// entry today is; so the next Edit Weight opens the day the user expects.
TEST_F(EntriesGridTest, TheEntryJustStoredStaysSelected) {
    // SetRecNo(2) selects Day(1). The correction to 151.5 leaves record 2 current, which is grid
    // row 1.
    OpenLog({150.0, 151.0, 152.0}, true, Day(3));
    MainForm->Table1.SetRecNo(2);
    TypeAndPressOK("151.5");
    PressEditWeight();
    EXPECT_EQ(MainForm->Table1.RecNo(), 2);
    EXPECT_EQ(SelectedRow(), 1);

    TypeAndPressOK("153");
    PressAddToday();
    // Today's entry on Day(3) becomes record 4. The following correction therefore changes that
    // day, the last entry, to 152.5.
    EXPECT_EQ(MainForm->Table1.RecNo(), 4);
    TypeAndPressOK("152.5");
    PressEditWeight();
    EXPECT_EQ(Entries().back(), (Entry{Day(3), 152.5}));
}

}  // namespace
