/*
 * Manages a TTable's life, from persistent fields added while closed to Open binding them to an
 * engine Table through FieldBinding. It also moves the cursor (position_, bof_, eof_) over the
 * stored records. Every load fills buffer_, one value per field in field order, and then runs
 * OnCalcFields. Field objects write through SetFieldData, which accepts writes only while
 * inserting or editing, or for calculated fields during a calculation. Observers hear of opening,
 * closing and scrolling. While they are suspended, snapshots of Active and the cursor let
 * EnableControls skip notices for changes that cancelled out.
 */
#include "db/ttable.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "db/edatabaseerror.h"
#include "db/tdatefield.h"
#include "db/tfloatfield.h"

// A table's life, its fields, the cursor and the record buffer; the
// changes to its records are in ttablechanges.cpp.
namespace db {

namespace {

constexpr const char* kClosedDataSet = "Cannot perform this operation on a closed dataset";
constexpr const char* kOpenDataSet = "Cannot perform this operation on an open dataset";
constexpr const char* kNotEditing = "Dataset not in edit or insert mode";
constexpr const char* kMissingTableName = "Missing table name";

// Runs an action when the scope ends, however it ends.
template <class Action>
class ScopeExit {
public:
    // The action runs from the destructor, so it also runs when the scope is left by an exception.
    explicit ScopeExit(Action action) : action_(std::move(action)) {}
    ~ScopeExit() { action_(); }
    // Copying is deleted so that only one object can run the action.
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    Action action_;
};

}  // namespace

TTable::TTable(std::function<Engine&()> engine) : engine_(std::move(engine)) {}

// SavePending can throw, and an exception must not leave a destructor.
TTable::~TTable() {
    try {
        SavePending();
    } catch (const sysutils::Exception&) {
        // Only reached when a suspension outlives the table; the files keep
        // the table as it was before that action.
    }
}

void TTable::SetTableName(std::string name) {
    CheckInactive();
    tableName_ = std::move(name);
}

void TTable::SetTableType(TTableType type) {
    CheckInactive();
    tableType_ = type;
}

void TTable::CreateTable() {
    CheckInactive();
    if (tableName_.empty()) {
        throw EDatabaseError(kMissingTableName);
    }
    engine_().create(tableName_, fieldDefs_.Items(), indexDefs_.Items());
}

void TTable::SetActive(bool active) {
    if (active) {
        Open();
    } else {
        Close();
    }
}

void TTable::Open() {
    if (Active()) {
        return;
    }
    if (tableName_.empty()) {
        throw EDatabaseError(kMissingTableName);
    }
    // The binding is built before table_ is set, so a binding that throws leaves the table closed.
    // The local unique_ptr then releases the engine table.
    std::unique_ptr<Table> table = engine_().open(tableName_);
    binding_ = FieldBinding(fields_, *table, tableName_);
    table_ = std::move(table);
    state_ = TDataSetState::dsBrowse;
    modified_ = false;
    dirty_ = false;
    position_ = 0;
    bof_ = true;
    // This follows the move into table_, because RecordCount reports 0 while the table is closed.
    eof_ = IsEmpty();
    // LoadCurrent runs the binding's Read and OnCalcFields, and either of them may throw.
    try {
        LoadCurrent();
    } catch (...) {
        // A table that failed to open is not open: nothing may write to it.
        table_.reset();
        state_ = TDataSetState::dsInactive;
        eof_ = true;
        binding_ = FieldBinding();
        ClearBuffer();
        throw;
    }
    observers_.ActiveChanged();
}

void TTable::Close() {
    if (!Active()) {
        return;
    }
    // The save must come before table_ is moved out, because SavePending does nothing once the
    // table is inactive. If the save throws, the table stays open.
    SavePending();
    // An insert or edit under way is dropped, not posted: the state simply becomes inactive. The
    // engine table is released when this function returns, after observers are told.
    const std::unique_ptr<Table> table = std::move(table_);
    state_ = TDataSetState::dsInactive;
    modified_ = false;
    position_ = 0;
    bof_ = true;
    eof_ = true;
    binding_ = FieldBinding();
    ClearBuffer();
    observers_.ActiveChanged();
}

bool TTable::ReadOnly() const {
    return Active() && table_->readOnly();
}

TFloatField* TTable::AddFloatField(std::string fieldName, TFieldKind fieldKind) {
    return AddField<TFloatField>(std::move(fieldName), fieldKind);
}

TDateField* TTable::AddDateField(std::string fieldName, TFieldKind fieldKind) {
    return AddField<TDateField>(std::move(fieldName), fieldKind);
}

template <class Field>
Field* TTable::AddField(std::string fieldName, TFieldKind fieldKind) {
    CheckInactive();
    if (FindField(fieldName) != nullptr) {
        throw EDatabaseError("Duplicate field name '" + fieldName + "'");
    }
    // The new field's index is the current count, which is also the slot that buffer_ gains next.
    // fields_ and buffer_ therefore always have the same length.
    auto* field = new Field(*this, fields_.size(), std::move(fieldName), fieldKind);
    fields_.emplace_back(field);
    buffer_.emplace_back();
    return field;
}

TField* TTable::FindField(const std::string& fieldName) const {
    const auto found = std::find_if(fields_.begin(), fields_.end(), [&](const auto& field) {
        return SameFieldName(field->FieldName(), fieldName);
    });
    return found != fields_.end() ? found->get() : nullptr;
}

TField& TTable::FieldByName(const std::string& fieldName) const {
    TField* field = FindField(fieldName);
    if (field == nullptr) {
        throw EDatabaseError("Field '" + fieldName + "' not found");
    }
    return *field;
}

Variant TTable::FieldValues(const std::string& fieldName) const {
    return FieldByName(fieldName).Value();
}

void TTable::SetFieldValues(const std::string& fieldName, const Variant& value) {
    FieldByName(fieldName).SetValue(value);
}

bool TTable::IsEmpty() const {
    return RecordCount() == 0;
}

std::size_t TTable::RecordCount() const {
    return Active() ? table_->recordCount() : 0;
}

int TTable::RecNo() const {
    // A closed table counts as empty here, so it also gives -1.
    if (IsEmpty() || state_ == TDataSetState::dsInsert) {
        return -1;
    }
    return static_cast<int>(position_) + 1;
}

void TTable::SetRecNo(int recNo) {
    CheckBrowseMode();
    if (IsEmpty()) {
        return;
    }
    const int last = static_cast<int>(RecordCount());
    // For example, with 4 records, RecNo 2 and recNo 10, the target clamps to 4 and the cursor
    // moves by 2. CheckBrowseMode has already posted or dropped any insert, so RecNo is a stored
    // position.
    MoveBy(std::clamp(recNo, 1, last) - RecNo());
}

void TTable::First() {
    CheckBrowseMode();
    position_ = 0;
    bof_ = true;
    // Eof is set only on an empty table.
    eof_ = IsEmpty();
    LoadCurrent();
    observers_.Scrolled();
}

void TTable::Last() {
    CheckBrowseMode();
    // The cursor before the move is kept so that staying on the same record sends no Scrolled.
    const Cursor before = CurrentCursor();
    const std::size_t count = RecordCount();
    position_ = count == 0 ? 0 : count - 1;
    // On the last record Eof is always set, while Bof is set only when there is no record at all.
    bof_ = count == 0;
    eof_ = true;
    LoadCurrent();
    // Already there: the controls show this record and need not be told.
    if (CurrentCursor() != before) {
        observers_.Scrolled();
    }
}

void TTable::Next() {
    MoveBy(1);
}

void TTable::Prior() {
    MoveBy(-1);
}

int TTable::MoveBy(int distance) {
    CheckBrowseMode();
    // Moving towards an end that is already reached returns 0 and notifies no observer.
    if ((distance > 0 && eof_) || (distance < 0 && bof_) || distance == 0) {
        return 0;
    }
    // Bof and Eof are set, and clear, together only on an empty table,
    // which the test above has already turned away.
    const auto last = static_cast<std::ptrdiff_t>(RecordCount()) - 1;
    const auto from = static_cast<std::ptrdiff_t>(position_);
    std::ptrdiff_t to = from + distance;
    bof_ = false;
    eof_ = false;
    if (to > last) {
        to = last;
        eof_ = true;
    } else if (to < 0) {
        to = 0;
        bof_ = true;
    }
    // A clamp that leaves the cursor in place skips the reload, but Scrolled is still sent because
    // Bof or Eof changed.
    if (to != from) {
        position_ = static_cast<std::size_t>(to);
        LoadCurrent();
    }
    observers_.Scrolled();
    return static_cast<int>(to - from);
}

void TTable::DisableControls() {
    // The snapshot is taken only when Suspend returns true, and EnableControls compares against it
    // later.
    if (observers_.Suspend()) {
        activeWhenDisabled_ = Active();
        cursorWhenDisabled_ = CurrentCursor();
    }
}

void TTable::EnableControls() {
    const std::optional<DataSetObservers::HeldBack> held = observers_.Resume();
    // Without held-back notifications this returns before SavePending, so changes deferred by
    // SaveOrDefer keep waiting.
    if (!held) {
        return;
    }
    // Opening and then closing while suspended matches the snapshot and sends nothing.
    if (Active() != activeWhenDisabled_) {
        observers_.ActiveChanged();
    }
    // A walk through the records that ends where it began changed nothing
    // a control shows; redrawing a grid for it would be wasted.
    if (held->changed && Active()) {
        observers_.DataSetChanged();
    } else if (held->scrolled && Active() && CurrentCursor() != cursorWhenDisabled_) {
        observers_.Scrolled();
    }
    // The save runs after the observers are told; a failure reverts the table and throws to the
    // caller.
    SavePending();
}

void TTable::AttachObserver(DataSetObserver& observer) {
    observers_.Attach(observer);
}

void TTable::DetachObserver(DataSetObserver& observer) {
    observers_.Detach(observer);
}

void TTable::ReadRecord(std::size_t index, const std::function<void()>& reader) {
    CheckActive();
    if (index >= RecordCount()) {
        throw EDatabaseError("Record " + std::to_string(index + 1) + " does not exist");
    }
    // The lambda captures copies of the buffer and state at this point and moves them back when
    // the scope ends, even if reader throws.
    const ScopeExit restore{[this, buffer = buffer_, state = state_]() mutable {
        buffer_ = std::move(buffer);
        state_ = state;
    }};
    // Browse state makes every field write fail: the record is only shown.
    state_ = TDataSetState::dsBrowse;
    // This overwrites buffer_ and reruns OnCalcFields for the record at index.
    LoadRecord(index);
    reader();
}

const FieldValue& TTable::FieldData(std::size_t index) const {
    return buffer_.at(index);
}

void TTable::SetFieldData(const TField& field, std::size_t index, FieldValue value) {
    // A calculated field may be written only during OnCalcFields. Such writes neither set
    // modified_ nor notify observers.
    const bool calculating = state_ == TDataSetState::dsCalcFields && field.Calculated();
    if (!calculating && state_ != TDataSetState::dsInsert && state_ != TDataSetState::dsEdit) {
        throw EDatabaseError(kNotEditing);
    }
    buffer_.at(index) = std::move(value);
    if (calculating) {
        return;
    }
    modified_ = true;
    observers_.RecordChanged(field);
    // Changing a data field recomputes the calculated fields. A calculated field written while
    // editing triggers no recompute.
    if (autoCalcFields_ && !field.Calculated()) {
        CalculateFields();
    }
}

void TTable::CheckActive() const {
    if (!Active()) {
        throw EDatabaseError(kClosedDataSet);
    }
}

void TTable::CheckInactive() const {
    if (Active()) {
        throw EDatabaseError(kOpenDataSet);
    }
}

void TTable::CheckEditing() const {
    if (state_ != TDataSetState::dsInsert && state_ != TDataSetState::dsEdit) {
        throw EDatabaseError(kNotEditing);
    }
}

void TTable::LoadCurrent() {
    if (IsEmpty()) {
        ClearBuffer();
    } else {
        LoadRecord(position_);
    }
}

void TTable::LoadRecord(std::size_t index) {
    binding_.Read(table_->record(index), buffer_);
    CalculateFields();
}

void TTable::ClearBuffer() {
    std::fill(buffer_.begin(), buffer_.end(), FieldValue{});
}

void TTable::CalculateFields() {
    if (!OnCalcFields) {
        return;
    }
    // The state is restored even if OnCalcFields throws. The dsCalcFields state is what lets
    // calculated fields accept writes.
    const ScopeExit restore{[this, state = state_] { state_ = state; }};
    state_ = TDataSetState::dsCalcFields;
    OnCalcFields(*this);
}

}  // namespace db
