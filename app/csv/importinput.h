#pragma once

#include <string>

// What an import may read. A FIFO or a device would never end, or never
// start; a folder is only for a reader that takes one.
namespace csv {

enum class ImportInput { File, FileOrFolder };

// Throws EUnreadableFile, at once and without opening it, when path names
// something the import may not read: a FIFO, a device, a socket, or a
// folder unless `accepted` takes one. A missing path passes: opening it
// says why it cannot be read.
void RefuseWhatIsNotAFile(const std::string& path, ImportInput accepted);

}  // namespace csv
