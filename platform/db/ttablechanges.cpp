/*
 * Handles the record changes of a TTable. Insert, Append and Edit put the buffer into an editing
 * state. Post builds a Record from it and stores it through table_, while Delete removes the
 * current record and PostRecords stores many records at once. Each change ends in ReturnToBrowse,
 * which reloads the buffer and notifies observers, followed by SaveOrDefer. SaveOrDefer marks
 * dirty_ and saves at once unless controls are suspended. A save that fails is answered by
 * RevertChanges, which puts the table back to what its files hold.
 */
#include "db/ttable.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "db/edatabaseerror.h"

// The changes a table's records go through: the insert and edit states,
// posting and deleting, and the saving of what changed; see ttable.cpp for
// the cursor and the record buffer.
namespace db {

namespace {

constexpr const char* kEmptyDataSet = "Cannot perform this operation on an empty dataset";

}  // namespace

void TTable::Insert() {
    BeginInsert(false);
}

void TTable::Append() {
    BeginInsert(true);
}

void TTable::Edit() {
    CheckActive();
    // Already editing or inserting: nothing changes and modified_ is kept.
    if (state_ == TDataSetState::dsInsert || state_ == TDataSetState::dsEdit) {
        return;
    }
    if (IsEmpty()) {
        Insert();
        return;
    }
    state_ = TDataSetState::dsEdit;
    modified_ = false;
    observers_.DataSetChanged();
}

void TTable::Post() {
    CheckActive();
    CheckEditing();
    // Required fields are checked before the record is built, so a failure stores nothing and the
    // edit stays open.
    binding_.CheckRequired(buffer_);
    const Record record = MakeRecord();
    const std::size_t position = state_ == TDataSetState::dsInsert
                                     ? table_->insert(record)
                                     : table_->update(position_, record);
    // The cursor follows the record to the position the engine reports, for example where an
    // insert placed it in key order.
    ReturnToBrowse(Cursor{position, false, false});
    SaveOrDefer();
    if (AfterPost) {
        AfterPost(*this);
    }
}

void TTable::Cancel() {
    if (state_ == TDataSetState::dsInsert) {
        // This restores the cursor saved by BeginInsert, undoing Append's Eof. Cancel does nothing
        // outside the insert and edit states.
        ReturnToBrowse(beforeInsert_);
    } else if (state_ == TDataSetState::dsEdit) {
        ReturnToBrowse(Cursor{position_, bof_, eof_});
    }
}

void TTable::Delete() {
    CheckActive();
    const bool inserting = state_ == TDataSetState::dsInsert;
    if (!inserting && IsEmpty()) {
        throw EDatabaseError(kEmptyDataSet);
    }
    if (BeforeDelete) {
        BeforeDelete(*this);
    }
    // A new record was never stored: deleting it only drops it.
    if (inserting) {
        Cancel();
        return;
    }
    // Checked again because BeforeDelete runs program code that may have closed or emptied the
    // table.
    CheckActive();
    if (IsEmpty()) {
        throw EDatabaseError(kEmptyDataSet);
    }
    table_->remove(position_);
    const std::size_t count = RecordCount();
    const bool empty = count == 0;
    // For example, deleting position 2 of 3 records leaves 2, so the cursor moves to 1. An emptied
    // table gets position 0 with Bof and Eof set.
    ReturnToBrowse(Cursor{empty ? 0 : std::min(position_, count - 1), empty, empty});
    SaveOrDefer();
}

void TTable::PostRecords(const std::vector<std::pair<std::size_t, Record>>& replaced,
                         const std::vector<Record>& added) {
    // Any pending edit is posted or dropped first, so the values read below are the stored ones.
    CheckBrowseMode();
    // All checks run before anything changes, so one bad value leaves the table untouched.
    for (const auto& [position, values] : replaced) {
        binding_.CheckValues(values);
        if (position >= RecordCount()) {
            throw EDatabaseError("Record " + std::to_string(position + 1) + " does not exist");
        }
    }
    std::vector<Record> records;
    records.reserve(added.size());
    for (const Record& values : added) {
        binding_.CheckValues(values);
        // Each added record starts from a blank record sized to the table's own fields.
        records.push_back(binding_.Write(values, Record(table_->fields().size())));
    }
    std::vector<std::pair<std::size_t, Record>> before;
    try {
        for (const auto& [position, values] : replaced) {
            const Record& stored = table_->record(position);
            // A copy of the stored record is kept before the update. A failure in any update or in
            // insertAll then restores the replaced records in reverse order.
            before.emplace_back(position, stored);
            table_->update(position, binding_.Write(values, stored));
        }
        table_->insertAll(records);
    } catch (...) {
        for (auto at = before.rbegin(); at != before.rend(); ++at) {
            table_->update(at->first, at->second);
        }
        throw;
    }
    const std::size_t count = RecordCount();
    // The cursor rests on the last record with Eof set; on an empty table Bof is set too.
    ReturnToBrowse(Cursor{count == 0 ? 0 : count - 1, count == 0, true});
    SaveOrDefer();
    if (AfterPost) {
        AfterPost(*this);
    }
}

void TTable::RevertChanges() {
    if (!Active()) {
        return;
    }
    if (state_ == TDataSetState::dsInsert || state_ == TDataSetState::dsEdit) {
        Cancel();
    }
    // dirty_ is cleared here, and the cursor is clamped to the reverted record count.
    table_->revert();
    dirty_ = false;
    const std::size_t count = RecordCount();
    const bool empty = count == 0;
    ReturnToBrowse(Cursor{empty ? 0 : std::min(position_, count - 1), empty, empty});
    if (AfterRevert) {
        AfterRevert(*this);
    }
}

void TTable::CheckBrowseMode() {
    CheckActive();
    if (state_ == TDataSetState::dsInsert || state_ == TDataSetState::dsEdit) {
        // Posting rather than dropping only when a field changed is what every move relies on.
        if (modified_) {
            Post();
        } else {
            Cancel();
        }
    }
}

Record TTable::MakeRecord() const {
    // An edit lays the buffer over the stored record, so table fields without a bound field keep
    // their stored values.
    return binding_.Write(buffer_, state_ == TDataSetState::dsEdit
                                       ? table_->record(position_)
                                       : Record(table_->fields().size()));
}

void TTable::ReturnToBrowse(Cursor cursor) {
    state_ = TDataSetState::dsBrowse;
    modified_ = false;
    position_ = cursor.position;
    bof_ = cursor.bof;
    eof_ = cursor.eof;
    LoadCurrent();
    // DataSetChanged is sent on every return to browse, even when the cursor did not move.
    observers_.DataSetChanged();
}

void TTable::BeginInsert(bool append) {
    CheckBrowseMode();
    // The cursor is saved after CheckBrowseMode, so Cancel returns to where the cursor stood once
    // any pending edit was posted.
    beforeInsert_ = Cursor{position_, bof_, eof_};
    ClearBuffer();
    state_ = TDataSetState::dsInsert;
    modified_ = false;
    if (append) {
        bof_ = false;
        eof_ = true;
    }
    observers_.DataSetChanged();
}

void TTable::SaveOrDefer() {
    dirty_ = true;
    // While observers are suspended the save waits for EnableControls.
    if (!observers_.Suspended()) {
        SavePending();
    }
}

void TTable::SavePending() {
    if (!dirty_ || !Active()) {
        return;
    }
    if (BeforeSave) {
        BeforeSave(*this);
    }
    try {
        table_->save();
    } catch (const sysutils::Exception&) {
        // RevertChanges drops the unsaved changes, clears dirty_ and runs AfterRevert before the
        // error goes on to the caller.
        RevertChanges();
        throw;
    }
    dirty_ = false;
}

}  // namespace db
