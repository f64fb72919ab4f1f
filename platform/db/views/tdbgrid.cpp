/*
 * Ties a QTableView to a TTable's cursor through DBGridModel. The model reports the current row
 * with CurrentRowMoved, and ShowCurrentRow selects that row and scrolls to it. Keys, clicks and
 * header presses move the table's cursor rather than the view's selection. While the table is
 * active, HandleKey turns keys into moves, inserts, deletes and cancels, inside the application's
 * Guard. A blank record that was never modified is cancelled when the cursor leaves it or the
 * focus leaves the grid, and readOnly_ turns off editing, blank rows and direct deletes.
 */
#include "db/views/tdbgrid.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QScopedValueRollback>

#include <algorithm>

#include "db/ttable.h"
#include "db/views/dbgridmodel.h"
#include "vcl/application.h"

namespace db::views {

namespace {

// Insert and edit are the only states in which Escape has a change to cancel.
bool Editing(const TTable& table) {
    return table.State() == TDataSetState::dsInsert || table.State() == TDataSetState::dsEdit;
}

}  // namespace

TDBGrid::TDBGrid(QWidget* parent) : QTableView(parent), model_(new DBGridModel(this)) {
    setModel(model_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Editing starts from the platform's edit key or from any typed key; a double click is left to
    // RowDoubleClicked.
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // Tab leaves the grid rather than walking its cells.
    setTabKeyNavigation(false);
    setWordWrap(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows as tight as the text, as a grid of entries is read row by row.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setHighlightSections(false);

    connect(model_, &DBGridModel::CurrentRowMoved, this, &TDBGrid::ShowCurrentRow);
    // Whatever moves the view's own selection (the header, a drag), the
    // selection goes back to the current record; only the cursor moves it.
    const auto keepCurrentRow = [this] {
        // The flag is set while ShowCurrentRow itself changes the selection, whose own signals
        // would otherwise call it again.
        if (!showingCurrentRow_) {
            ShowCurrentRow();
        }
    };
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, keepCurrentRow);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, keepCurrentRow);
    // Pressing a row's header moves the cursor to that record, just as a click on the row does.
    connect(verticalHeader(), &QHeaderView::sectionPressed, this, &TDBGrid::MoveToRow);
}

TDBGrid::~TDBGrid() = default;

void TDBGrid::SetDataSet(TTable* table) {
    model_->SetDataSet(table);
}

void TDBGrid::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    setEditTriggers(readOnly
                        ? QAbstractItemView::NoEditTriggers
                        : QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
}

void TDBGrid::SetColumns(std::vector<TColumn> columns) {
    // The widths are collected first because the columns are moved into the model below.
    std::vector<int> widths;
    for (const TColumn& column : columns) {
        widths.push_back(column.width);
    }
    model_->SetColumns(std::move(columns));
    for (std::size_t i = 0; i < widths.size(); ++i) {
        setColumnWidth(static_cast<int>(i), widths[i]);
    }
}

void TDBGrid::keyPressEvent(QKeyEvent* event) {
    const TTable* table = model_->DataSet();
    bool handled = false;
    // With no table, or an inactive one, every key goes to QTableView.
    if (table != nullptr && table->Active()) {
        // A key whose move failed was still the grid's own.
        handled = true;
        vcl::Application().Guard([&] { handled = HandleKey(event->key(), event->modifiers()); });
    }
    // Keys that HandleKey declines, such as typed text or Left and Right, fall through to
    // QTableView.
    if (!handled) {
        QTableView::keyPressEvent(event);
    }
}

void TDBGrid::keyReleaseEvent(QKeyEvent* event) {
    QTableView::keyReleaseEvent(event);
    // A held key repeats its press, but it is released once.
    if (!event->isAutoRepeat()) {
        emit KeyReleased(event->key(), event->modifiers());
    }
}

void TDBGrid::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    // Another window or a menu taking the keyboard is no exit from the
    // grid, and neither is the grid's own cell editor.
    const Qt::FocusReason reason = event->reason();
    const bool leftGrid = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                          !isAncestorOf(QApplication::focusWidget());
    if (leftGrid) {
        vcl::Application().Guard([this] { CancelBlankRow(); });
    }
}

void TDBGrid::mousePressEvent(QMouseEvent* event) {
    // The base class's press handler is never called, so a click does not change the view's
    // selection itself; the selection follows only through ShowCurrentRow.
    setFocus(Qt::MouseFocusReason);
    // rowAt gives -1 below the last row, and a click there moves nothing.
    const int row = rowAt(event->position().toPoint().y());
    // A right click picks the row its context menu acts on.
    const bool picks = event->button() == Qt::LeftButton || event->button() == Qt::RightButton;
    if (picks && row >= 0) {
        MoveToRow(row);
    }
}

void TDBGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    const int row = rowAt(event->position().toPoint().y());
    if (event->button() != Qt::LeftButton || row < 0) {
        return;
    }
    MoveToRow(row);
    emit RowDoubleClicked();
}

void TDBGrid::keyboardSearch(const QString& /*search*/) {}

bool TDBGrid::HandleKey(int key, Qt::KeyboardModifiers modifiers) {
    TTable& table = *model_->DataSet();
    // Shift and the keypad flag are ignored, so Ctrl+Shift+Home still goes to the first record and
    // the keypad arrows act like the plain ones.
    const Qt::KeyboardModifiers held = modifiers & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (held == Qt::ControlModifier) {
        switch (key) {
            case Qt::Key_Home:
                table.First();
                return true;
            case Qt::Key_End:
                table.Last();
                return true;
            case Qt::Key_Delete:
                DeleteRow();
                return true;
            default:
                return false;
        }
    }
    if (held != Qt::NoModifier) {
        return false;
    }
    // A read-only grid takes a plain Delete as a request. An editable grid deletes rows only with
    // Ctrl+Delete and passes a plain Delete to QTableView.
    if (readOnly_ && key == Qt::Key_Delete) {
        DeleteRow();
        return true;
    }
    switch (key) {
        case Qt::Key_Up:
            PriorRow();
            return true;
        case Qt::Key_Down:
            NextRow();
            return true;
        case Qt::Key_PageUp:
            // Example: a 200-pixel viewport with 20-pixel rows moves 10 records.
            table.MoveBy(-VisibleRowCount());
            return true;
        case Qt::Key_PageDown:
            table.MoveBy(VisibleRowCount());
            return true;
        case Qt::Key_Insert:
            InsertRow();
            return true;
        case Qt::Key_Escape:
            // Outside insert or edit, Escape goes on to QTableView.
            if (!Editing(table)) {
                return false;
            }
            table.Cancel();
            return true;
        default:
            return false;
    }
}

void TDBGrid::NextRow() {
    TTable& table = *model_->DataSet();
    // On an untouched blank record, Down does not move the cursor: the blank row stays if it is at
    // the end, and otherwise it is cancelled.
    if (table.State() == TDataSetState::dsInsert && !table.Modified()) {
        if (table.Eof()) {
            return;
        }
        table.Cancel();
    } else {
        table.MoveBy(1);
    }
    // Past the last record the grid offers a new one, unless read-only.
    if (table.Eof() && !readOnly_) {
        table.Append();
    }
}

void TDBGrid::PriorRow() {
    TTable& table = *model_->DataSet();
    // Up from an untouched blank record at the end cancels it instead of moving.
    if (table.State() == TDataSetState::dsInsert && !table.Modified() && table.Eof()) {
        table.Cancel();
    } else {
        table.MoveBy(-1);
    }
}

void TDBGrid::InsertRow() {
    if (readOnly_) {
        return;
    }
    model_->SetInsertAboveCurrent(true);
    // The model sees the flag only while Insert runs; the guard clears it even if Insert throws.
    const auto done = qScopeGuard([this] { model_->SetInsertAboveCurrent(false); });
    model_->DataSet()->Insert();
}

void TDBGrid::DeleteRow() {
    TTable& table = *model_->DataSet();
    if (readOnly_) {
        if (!table.IsEmpty()) {
            emit DeleteRequested();
        }
        return;
    }
    // A pending inserted record can be deleted even in an empty table; otherwise an empty table
    // has nothing to delete.
    if (table.State() == TDataSetState::dsInsert || !table.IsEmpty()) {
        table.Delete();
    }
}

void TDBGrid::CancelBlankRow() {
    TTable* table = model_->DataSet();
    // Only an untouched insert is dropped, and a record with typed data is left as it is.
    if (table != nullptr && table->State() == TDataSetState::dsInsert && !table->Modified()) {
        table->Cancel();
    }
}

void TDBGrid::MoveToRow(int row) {
    // A row that the model maps to no record is ignored.
    const std::optional<std::size_t> record = model_->RecordAt(row);
    if (!record) {
        return;
    }
    // SetRecNo counts from 1 while the model's record index counts from 0, so record 0 sets RecNo
    // 1.
    vcl::Application().Guard([&] { model_->DataSet()->SetRecNo(static_cast<int>(*record) + 1); });
}

int TDBGrid::VisibleRowCount() const {
    // The first max keeps a zero row size from dividing, and the second makes a viewport shorter
    // than one row still page by 1.
    const int rowHeight = std::max(verticalHeader()->defaultSectionSize(), 1);
    return std::max(viewport()->height() / rowHeight, 1);
}

void TDBGrid::ShowCurrentRow() {
    // The rollback restores the flag on return, so the selection signals raised below do not call
    // back in here.
    const QScopedValueRollback<bool> showing(showingCurrentRow_, true);
    const int row = model_->CurrentRow();
    if (row < 0) {
        // A negative row means there is no current record, so nothing stays selected.
        selectionModel()->clear();
        return;
    }
    // The cell cursor keeps its column as the row changes, and uses column 0 when there is no
    // current column.
    const QModelIndex index = model_->index(row, std::max(currentIndex().column(), 0));
    selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

}  // namespace db::views
