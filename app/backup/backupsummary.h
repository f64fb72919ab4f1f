#pragma once

#include <chrono>
#include <cstddef>
#include <optional>

namespace db {
class Engine;
}

namespace backup {

struct Backup;

// What a copy holds, as the restore list shows it.
struct BackupSummary {
    std::size_t entries = 0;
    std::optional<std::chrono::sys_days> newest;  // none for an empty log
};

// Reads the copy through the engine, which opens a read-only table for
// reading only. Throws the engine's error for a copy it cannot read.
BackupSummary Summarize(db::Engine& engine, const Backup& backup);

}  // namespace backup
