#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <vector>

#include "db/engine.h"

// The driver's file operations: whole-file reads and atomic replacement
// (see fileio/filereplace.h), failing with the engine's error.
namespace db::paradox {

// What ReplaceFile throws when the file is in place but its folder could
// not be flushed.
class ENotFlushed : public EDBEngineError {
public:
    using EDBEngineError::EDBEngineError;
};

std::vector<std::byte> ReadWholeFile(const std::filesystem::path& path);

// Survives the process being killed and a power cut once it returns.
void ReplaceFile(const std::filesystem::path& path, std::span<const std::byte> content);

void SyncFolder(const std::filesystem::path& folder);

// Removes the temporary files that a save of the table or its index left
// when the program was killed during it. Only under the table's lock,
// which keeps every other save away.
void RemoveInterruptedSaves(const std::filesystem::path& dbPath,
                            const std::filesystem::path& pxPath);

}  // namespace db::paradox
