#pragma once

#include <filesystem>

#include "registry/regtree.h"

// Reading and replacing registry files on disk.
namespace registry {

// The tree in the file; a missing file is an empty tree. The file is never
// changed. Throws RegFileError, naming the file and the line, when it cannot
// be parsed, and std::system_error when it exists but cannot be read.
RegTree ReadRegFile(const std::filesystem::path& file);

// The user's own settings file: as ReadRegFile, but a file that cannot be
// parsed is renamed to a backup beside it ("<file>.bak", or "<file>.bak.N"
// when older backups exist) and counts as empty, so that defaults can be
// written without losing what it held; `keptAs`, when given, is set to the
// backup made. Never for records other programs share: their file stays as
// it is whatever is in it.
RegTree LoadRegFileKeepingBackup(const std::filesystem::path& file,
                                 std::filesystem::path* keptAs = nullptr);

// Modes that a file and the folders made for it get whatever the umask.
struct RegFileModes {
    std::filesystem::perms file;
    std::filesystem::perms folder;
};

// Machine records are read by every user and written by their owner alone.
inline constexpr RegFileModes kMachineRecordModes{
    std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
        std::filesystem::perms::group_read | std::filesystem::perms::others_read,
    std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
        std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
        std::filesystem::perms::others_exec};

// Replaces the file with the tree, atomically and durably: the text goes to
// a temporary file in the same folder, is flushed to disk and renamed over
// the file, and the rename is flushed too, so a reader sees the old file or
// the new one, never a torn one. Creates the folder when it is missing.
// Without `modes` the file keeps its permissions (a new one gets the umask's).
// Throws std::system_error when the folder cannot be created or written, and
// RegFileError when the tree cannot be written.
void SaveRegFile(const std::filesystem::path& file, const RegTree& tree);
void SaveRegFile(const std::filesystem::path& file, const RegTree& tree, RegFileModes modes);

}  // namespace registry
