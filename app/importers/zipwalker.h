#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Walks the files of a zip archive one by one and reads each as a stream,
// decompressed as it is asked for: nothing is unpacked to disk, and a file
// of gigabytes costs no more memory than a block. A damaged or truncated
// archive throws csv::EImportError naming the file and the byte where it
// broke, from Next() or from reading Content().
namespace importers {

bool LooksLikeZip(std::string_view firstBytes);

class ZipWalker {
public:
    // zip is read from where it stands and sought in when it can be, so
    // that the archive's own directory is used.
    explicit ZipWalker(std::istream& zip);
    ~ZipWalker();
    ZipWalker(const ZipWalker&) = delete;
    ZipWalker& operator=(const ZipWalker&) = delete;

    // The next file's path inside the archive, or nothing after the last.
    // Folders are passed over.
    std::optional<std::string> Next();
    // The current file's content; valid until the next call of Next().
    std::istream& Content();
    // How far into the archive the reading has come, in its own bytes.
    std::uint64_t BytesRead() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace importers
