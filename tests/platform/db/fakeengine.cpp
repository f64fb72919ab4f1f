/*
 * An in-memory table engine for dataset tests. Each opened FakeTable keeps a reference to its File
 * and edits a private copy of the records, kept sorted by the key column, which save() copies back
 * to the File and counts. The File's open flag acts as a lock: it is set while a FakeTable exists,
 * and open(), hold() and create() refuse a busy path. Read-only files and failing saves raise
 * engine errors, as a real engine would report them to the user.
 */
#include "fakeengine.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Finds the column of the first field of the first primary index that names one; with fields
// {DATE, WEIGHT} and a primary index on WEIGHT it returns 1. With no such index, or a name not
// among the fields, it falls back to column 0.
std::size_t KeyColumn(const FakeEngine::File& file) {
    for (const db::IndexDef& index : file.indexes) {
        if (!index.primary || index.fields.empty()) {
            continue;
        }
        for (std::size_t i = 0; i < file.fields.size(); ++i) {
            if (file.fields[i].name == index.fields.front()) {
                return i;
            }
        }
    }
    return 0;
}

// Puts record in key order into records; a duplicate key changes nothing.
std::size_t InsertSorted(std::vector<db::Record>& records, std::size_t key,
                         const db::Record& record) {
    // Only the key column is compared, so an equal key found at the insertion point is a
    // duplicate; it throws before inserting, leaving the vector as it was.
    const auto at = std::lower_bound(
        records.begin(), records.end(), record,
        [key](const db::Record& a, const db::Record& b) { return a.at(key) < b.at(key); });
    if (at != records.end() && at->at(key) == record.at(key)) {
        throw db::EDBEngineError("Key violation.");
    }
    const auto inserted = records.insert(at, record);
    // The position after sorting, which for an out-of-order key is not the end.
    return static_cast<std::size_t>(inserted - records.begin());
}

class FakeTable : public db::Table {
public:
    // Marks the file busy for as long as this table lives; the destructor clears the flag again.
    explicit FakeTable(FakeEngine::File& file) : file_(file), records_(file.records) {
        file_.open = true;
    }
    ~FakeTable() override { file_.open = false; }
    // Not copyable, so no second object can clear the busy flag while this one still uses the
    // file.
    FakeTable(const FakeTable&) = delete;
    FakeTable& operator=(const FakeTable&) = delete;

    const std::vector<db::FieldDef>& fields() const override { return file_.fields; }
    std::size_t recordCount() const override { return records_.size(); }
    db::Record record(std::size_t index) const override { return records_.at(index); }

    std::size_t insert(const db::Record& record) override {
        CheckChange(record);
        return InsertSorted(records_, KeyColumn(file_), record);
    }

    std::size_t update(std::size_t index, const db::Record& record) override {
        CheckChange(record);
        // Works on a copy: the old record is dropped first so keeping its own key is not a
        // violation, and a real violation throws before records_ changes. With keys {1,2,3},
        // updating index 1 to key 3 throws and keeps {1,2,3}; updating it to key 5 gives {1,3,5}
        // and returns 2.
        std::vector<db::Record> records = records_;
        records.erase(records.begin() + static_cast<std::ptrdiff_t>(index));
        const std::size_t position = InsertSorted(records, KeyColumn(file_), record);
        records_ = std::move(records);
        return position;
    }

    void remove(std::size_t index) override {
        CheckWritable();
        records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(index));
    }

    // A failing save throws before copying, so the file's records and its save count stay
    // unchanged.
    void save() override {
        CheckWritable();
        if (file_.failSaves) {
            throw db::EDBEngineError("Cannot write: No space left on device");
        }
        file_.records = records_;
        ++file_.saves;
    }

    // Drops every unsaved change, even on a read-only table.
    void revert() override { records_ = file_.records; }

    bool readOnly() const override { return file_.readOnly; }

private:
    void CheckWritable() const {
        if (file_.readOnly) {
            throw db::EDBEngineError("Cannot change a read-only table");
        }
    }

    // A record of the wrong width is a fault of the dataset, not of the user.
    void CheckChange(const db::Record& record) const {
        // Checked first, so a read-only table reports that even for a record of the wrong width.
        CheckWritable();
        if (record.size() != file_.fields.size()) {
            throw std::logic_error("record width does not match the table");
        }
    }

    FakeEngine::File& file_;
    std::vector<db::Record> records_;
};

}  // namespace

// A path that does not exist yet may be held; only an open table is refused.
std::unique_ptr<db::TableHold> FakeEngine::hold(const std::string& path) {
    if (exists(path) && files_.at(path).open) {
        throw db::EDBEngineError("Table is busy: " + path);
    }
    return std::make_unique<db::TableHold>();
}

std::unique_ptr<db::Table> FakeEngine::open(const std::string& path) {
    const auto found = files_.find(path);
    if (found == files_.end()) {
        throw db::EDBEngineError("Table does not exist: " + path);
    }
    if (found->second.open) {
        throw db::EDBEngineError("Table is busy: " + path);
    }
    return std::make_unique<FakeTable>(found->second);
}

void FakeEngine::create(const std::string& path, const std::vector<db::FieldDef>& fields,
                        const std::vector<db::IndexDef>& indexes) {
    if (exists(path) && files_.at(path).open) {
        throw db::EDBEngineError("Table is busy: " + path);
    }
    // Replaces any existing file of that path, its records and save count included.
    files_[path] = File{fields, indexes, {}, 0, false, false, false};
}

void FakeEngine::recover(const std::string& path) {
    throw db::EDBEngineError("Cannot recover '" + path + "': the table is not damaged.");
}
