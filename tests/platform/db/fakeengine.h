#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "db/engine.h"

// An engine that keeps its tables in memory, for testing the dataset: each
// table's records are kept sorted by the first field of its primary index
// (the first field without one), a duplicate key is a key violation. A table
// changes its own copy of the records; save() copies them to the file, and
// saves are counted so that tests can check when changes were written.
class FakeEngine : public db::Engine {
public:
    struct File {
        std::vector<db::FieldDef> fields;
        std::vector<db::IndexDef> indexes;
        std::vector<db::Record> records;  // as saved
        int saves = 0;
        bool open = false;
        bool failSaves = false;  // every save fails, as on a full disk
        bool readOnly = false;
    };

    // Busy while the table is open, as a lock would be.
    std::unique_ptr<db::TableHold> hold(const std::string& path) override;
    std::unique_ptr<db::Table> open(const std::string& path) override;
    void create(const std::string& path, const std::vector<db::FieldDef>& fields,
                const std::vector<db::IndexDef>& indexes) override;
    // Its tables are never damaged: nothing to inspect or recover.
    std::optional<db::DamagedLog> inspectDamaged(const std::string&) override {
        return std::nullopt;
    }
    void recover(const std::string& path) override;

    bool exists(const std::string& path) const { return files_.count(path) != 0; }
    // The file of an existing table; fails the test's expectation by throwing otherwise.
    File& file(const std::string& path) { return files_.at(path); }

private:
    std::map<std::string, File> files_;
};
