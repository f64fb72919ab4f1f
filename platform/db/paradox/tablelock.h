#pragma once

#include <filesystem>
#include <optional>

// Keeps a second program from opening the same table for writing: an
// exclusive advisory lock on a lock file beside the table, held while the
// table is open, that names the process holding it. The table files
// themselves cannot carry the lock, since every save replaces them by a
// rename. A lock left by a process that no longer runs is taken over,
// whichever account made it, and the lock file goes when the lock does.
namespace db::paradox {

class TableLock {
public:
    // Nothing when no file can be made beside the table (a read-only file
    // system, a folder the user may not write, a full disk): the table can
    // then be read but not changed. Throws EDBEngineError when a running
    // program holds the table, or the lock cannot be taken for another reason.
    static std::optional<TableLock> Take(const std::filesystem::path& tablePath);

    // As Take, but a place that cannot be written is an error too.
    explicit TableLock(const std::filesystem::path& tablePath);
    ~TableLock();
    TableLock(TableLock&& other) noexcept;
    TableLock& operator=(TableLock&&) = delete;
    TableLock(const TableLock&) = delete;
    TableLock& operator=(const TableLock&) = delete;

    // The lock file that guards a table.
    static std::filesystem::path LockFileFor(const std::filesystem::path& tablePath);

private:
    TableLock(std::filesystem::path lockPath, int fd);

    std::filesystem::path lockPath_;
    int fd_;
};

}  // namespace db::paradox
