/*
 * Wraps a libarchive read handle over a gzip-compressed tar file. The constructor opens the file
 * and checks its compression. Next moves to each entry header and accepts only regular files.
 * Extract, or Digest through it, streams the current entry's data. ListArchive reads the headers
 * only. Every failure becomes an EInstallError that names the archive and adds libarchive's
 * message where there is one.
 */
#include "installpack/archivereader.h"

#include <archive.h>
#include <archive_entry.h>

#include <array>

#include "installpack/einstallerror.h"
#include "installpack/filedigest.h"

namespace installpack {

ArchiveReader::ArchiveReader(const std::filesystem::path& archivePath)
    : path_(archivePath), handle_(archive_read_new()) {
    // Only gzip, and only through the library: some other filters start
    // external programs.
    const bool gzipBuiltIn = archive_read_support_filter_gzip(handle_) == ARCHIVE_OK;
    archive_read_support_format_tar(handle_);
    if (!gzipBuiltIn ||
        archive_read_open_filename(handle_, archivePath.c_str(), 65536) != ARCHIVE_OK) {
        // The message is copied before archive_read_free, which releases the handle that owns it.
        const std::string reason = archive_error_string(handle_) != nullptr
                                       ? archive_error_string(handle_)
                                       : "unknown error";
        archive_read_free(handle_);
        throw EInstallError("The archive '" + archivePath.string() +
                            "' cannot be opened: " + reason);
    }
    // Opening also succeeds on an uncompressed tar, so the filter that was actually found is
    // checked.
    if (archive_filter_code(handle_, 0) != ARCHIVE_FILTER_GZIP) {
        archive_read_free(handle_);
        throw EInstallError("The archive '" + archivePath.string() +
                            "' is not a gzip-compressed tar archive");
    }
}

ArchiveReader::~ArchiveReader() {
    archive_read_free(handle_);
}

void ArchiveReader::Fail(const std::string& what) const {
    const char* reason = archive_error_string(handle_);
    throw EInstallError("The archive '" + path_.string() + "' is damaged (" + what +
                        (reason != nullptr ? std::string(": ") + reason : std::string()) + ")");
}

std::optional<ArchiveEntryInfo> ArchiveReader::Next() {
    archive_entry* entry = nullptr;
    // Any status other than OK or EOF, ARCHIVE_WARN included, counts as damage.
    const int status = archive_read_next_header(handle_, &entry);
    if (status == ARCHIVE_EOF) {
        return std::nullopt;
    }
    if (status != ARCHIVE_OK) {
        Fail("reading an entry");
    }
    // The UTF-8 name is preferred, with the raw name as a fallback.
    const char* name = archive_entry_pathname_utf8(entry);
    if (name == nullptr) {
        name = archive_entry_pathname(entry);
    }
    // A directory, link or other entry type fails the whole archive rather than being skipped.
    if (name == nullptr || archive_entry_filetype(entry) != AE_IFREG) {
        Fail("an entry that is not a file");
    }
    ArchiveEntryInfo info;
    info.name = name;
    info.size = static_cast<std::uint64_t>(archive_entry_size(entry));
    info.modified = std::chrono::system_clock::from_time_t(archive_entry_mtime(entry));
    // Masking keeps only the bits up to 07777 and drops the file-type bits.
    info.permissions = static_cast<std::filesystem::perms>(archive_entry_perm(entry)) &
                       std::filesystem::perms::mask;
    return info;
}

bool ArchiveReader::Extract(const std::function<void(std::span<const char>)>& write,
                            const std::function<bool(std::uint64_t)>& progress) {
    std::array<char, 65536> buffer{};
    for (;;) {
        // A count of 0 ends the current entry.
        const la_ssize_t count = archive_read_data(handle_, buffer.data(), buffer.size());
        if (count < 0) {
            Fail("reading an entry");
        }
        if (count == 0) {
            return true;
        }
        // Each block is written before progress is asked, so the block is kept even when progress
        // then cancels.
        write(std::span(buffer.data(), static_cast<std::size_t>(count)));
        if (!progress(static_cast<std::uint64_t>(count))) {
            return false;
        }
    }
}

std::string ArchiveReader::Digest() {
    DigestBuilder digest;
    // Progress always answers true, so the whole entry is read.
    Extract([&digest](std::span<const char> data) { digest.Add(data); },
            [](std::uint64_t) { return true; });
    return digest.Text();
}

std::vector<ArchiveEntryInfo> ListArchive(const std::filesystem::path& archivePath) {
    // Only headers are read; each Next call passes over the data of the entry before it.
    ArchiveReader reader(archivePath);
    std::vector<ArchiveEntryInfo> entries;
    while (std::optional<ArchiveEntryInfo> entry = reader.Next()) {
        entries.push_back(*entry);
    }
    return entries;
}

}  // namespace installpack
