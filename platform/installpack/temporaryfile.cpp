/*
 * Writes new content beside a target through the file layer. The constructor creates a file under
 * a fresh random name, trying again when that name is taken, then sets its mode; the destructor
 * removes it unless Release was called. KeepAside gives an existing file a second random name, by
 * a hard link or else by a rename. Every failure becomes an EInstallError that names the target,
 * with a disk-full hint for the errors that point to it. The random part comes from a name source
 * that can be swapped.
 */
#include "installpack/temporaryfile.h"

#include <cerrno>
#include <cstring>
#include <random>
#include <system_error>
#include <utility>

#include "fileio/filebackend.h"
#include "installpack/einstallerror.h"

namespace installpack {

namespace fs = std::filesystem;

namespace {

// Enough tries that only a folder someone keeps filling can exhaust them.
constexpr int kAttempts = 100;

std::string RandomName() {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // Each thread seeds its own generator once, from the random device.
    thread_local std::mt19937_64 generator{std::random_device{}()};
    // sizeof counts the terminating NUL, so subtracting 2 leaves indexes 0 to 61 for the 62
    // letters.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof(kLetters) - 2);
    std::string name;
    for (int i = 0; i < 12; ++i) {
        name += kLetters[pick(generator)];
    }
    return name;
}

TemporaryFile::NameSource& Source() {
    // A function-local static, so the source exists before its first use; SetNameSource swaps it.
    static TemporaryFile::NameSource source = RandomName;
    return source;
}

fs::path NameBeside(const fs::path& file, const std::string& suffix) {
    // The target "/opt/a/lib.so" with the random part "Ab12" and ".partial" gives
    // "/opt/a/.lib.so.Ab12.partial".
    return file.parent_path() /
           ("." + file.filename().string() + "." + TemporaryFile::NextName() + suffix);
}

[[noreturn]] void CannotWrite(const fs::path& target, int error) {
    // These three errors all mean no more space, so they get the disk-full wording; any other
    // error gets the system's text for it.
    throw EInstallError("The file '" + target.string() + "' cannot be written" +
                        (error == ENOSPC || error == EFBIG || error == EDQUOT
                             ? std::string("; the disk may be full")
                             : ": " + std::string(std::strerror(error))));
}

}  // namespace

TemporaryFile::NameSource TemporaryFile::SetNameSource(NameSource source) {
    return std::exchange(Source(), std::move(source));
}

std::string TemporaryFile::NextName() {
    return Source()();
}

TemporaryFile::TemporaryFile(const fs::path& target, fs::perms mode) : target_(target) {
    // Only "file exists" leads to another name; any other error throws at once.
    for (int attempt = 0; attempt < kAttempts && !file_; ++attempt) {
        try {
            // Created with 0600, which gives only the owner access until the requested mode is
            // set.
            file_.emplace(NameBeside(target, ".partial"), 0600);
        } catch (const std::system_error& error) {
            if (error.code() != std::errc::file_exists) {
                CannotWrite(target, error.code().value());
            }
        }
    }
    if (!file_) {
        // All the names tried were taken, so the error reported is EEXIST.
        CannotWrite(target, EEXIST);
    }
    path_ = file_->Path();
    try {
        // The umask left out of it.
        file_->SetMode(static_cast<mode_t>(mode));
    } catch (const std::system_error& error) {
        // The file is closed before it is unlinked, so no error path leaves it behind.
        file_.reset();
        fileio::CurrentBackend().Unlink(path_);
        CannotWrite(target, error.code().value());
    }
}

TemporaryFile::~TemporaryFile() {
    // Closing first means the name is unlinked after the handle is gone.
    file_.reset();
    if (!released_) {
        fileio::CurrentBackend().Unlink(path_);
    }
}

void TemporaryFile::Write(std::span<const char> bytes) {
    try {
        file_->Write(std::as_bytes(bytes));
    } catch (const std::system_error& error) {
        CannotWrite(target_, error.code().value());
    }
}

void TemporaryFile::Close() {
    try {
        file_->Finish();
    } catch (const std::system_error& error) {
        CannotWrite(target_, error.code().value());
    }
}

fs::path KeepAside(const fs::path& file) {
    fileio::Backend& backend = fileio::CurrentBackend();
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const fs::path aside = NameBeside(file, ".backup");
        // A second name keeps the file in place; where links are refused,
        // it moves.
        if (backend.Link(file, aside) == 0 ||
            (errno != EEXIST && backend.RenameNoReplace(file, aside) == 0)) {
            return aside;
        }
        // Any other error from the last call tried stops the attempts, and the throw below
        // follows.
        if (errno != EEXIST) {
            break;
        }
    }
    throw EInstallError("The file '" + file.string() + "' cannot be replaced");
}

}  // namespace installpack
