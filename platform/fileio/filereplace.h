#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <system_error>
#include <vector>

// Reading a file whole and replacing it whole, so that a reader of the file
// ever sees either the old content or the new one, never a mix, and so that
// a power cut at any moment leaves one of the two on disk. All the system
// calls go through the backend of fileio/filebackend.h. Failures throw
// std::system_error carrying errno, its text naming the file.
namespace fileio {

// A replacement that is in place under the file's name, although the flush
// of its folder failed: readers see the new content, but a power cut could
// still bring back the old.
class ReplacedNotFlushed : public std::system_error {
public:
    using std::system_error::system_error;
};

// Refuses at once, without waiting, what is not a regular file: a FIFO, a
// device, a folder.
std::vector<std::byte> ReadWholeFile(const std::filesystem::path& path);

// Writes the new content to a temporary file beside the file and flushes it
// to disk, renames it over the file, then flushes the folder, so the rename
// is on disk too before the call returns. A failure of that last flush
// throws ReplacedNotFlushed. A symbolic link is saved through:
// the file it finally names is replaced and the link stays. The replacement
// keeps the permissions of the file it replaces; a new file gets the usual
// ones for the user's umask.
void ReplaceFile(const std::filesystem::path& path, std::span<const std::byte> content);

// Flushes the names made in a folder (a link, a rename) to disk.
void SyncFolder(const std::filesystem::path& folder);

}  // namespace fileio
