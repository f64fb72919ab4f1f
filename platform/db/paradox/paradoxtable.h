#pragma once

#include <filesystem>
#include <optional>

#include "db/engine.h"
#include "db/paradox/tableimage.h"
#include "db/paradox/tablelock.h"

namespace db::paradox {

// An open weight log: the whole table in memory, in its compact form (the
// dataset's Records are made on request), written back whole (both
// files, each replaced atomically and flushed) on save, and locked against
// other writers while it is open. A log reached through a symbolic link is
// the link's target: its index, its lock and its saves are beside the target,
// and the link stays a link.
class ParadoxTable final : public Table {
public:
    // Opens the table at dbPath and locks it. A table file without any
    // write bit, or one beside which no lock file can be made (a read-only
    // or full disk), opens for viewing only: no lock, no changes. The index
    // is written by the first save, whatever it held.
    explicit ParadoxTable(const std::filesystem::path& dbPath);

    const std::vector<FieldDef>& fields() const override { return log_.fields; }
    std::size_t recordCount() const override { return log_.entries.size(); }
    Record record(std::size_t index) const override;

    std::size_t insert(const Record& record) override;
    std::size_t update(std::size_t index, const Record& record) override;
    void remove(std::size_t index) override;
    // One merge of the sorted batch with the stored records, however many.
    void insertAll(const std::vector<Record>& records) override;
    void save() override;
    void revert() override;
    bool readOnly() const override { return !lock_.has_value(); }

    // Writes a new, empty weight log at dbPath, replacing any table there.
    static void Create(const std::filesystem::path& dbPath);

private:
    WeightEntry EntryOf(const Record& record) const;
    std::size_t KeyPosition(Date key) const;
    void CheckWritable() const;
    // Throws EDBPartlySaved when the table is in place but not all the rest.
    void WriteFiles();

    std::filesystem::path dbPath_;
    std::filesystem::path pxPath_;
    bool fileWritable_;
    std::optional<TableLock> lock_;
    WeightLogImage log_;
};

}  // namespace db::paradox
