#pragma once

#include <filesystem>
#include <vector>

#include "installpack/installlog.h"
#include "installpack/installplaces.h"
#include "installpack/packagedatabase.h"

namespace installpack {

// What an uninstallation left behind, for the message that says where.
struct UninstallReport {
    std::filesystem::path destination;
    std::vector<std::filesystem::path> kept;  // files changed since or not installed
};

// Removes what one installation made, as its log records it: its own files
// while unchanged, its shortcuts, its folders once empty and its records
// while they hold what it wrote. Shared files lose one count and go only
// when no product counts them any more. Nothing else is touched.
//
// The log is not trusted: a path in it is removed only when it lies, with no
// link on the way, in a place this uninstallation derives itself for the
// installation's scope (the installation's folder, the engine's folder, the
// menu, icon and desktop folders), and the records are those of that scope.
// A file the package manager has taken over since (a package installed
// later puts its own copy where this one was) stays.
class Uninstallation {
public:
    // Reads the log in the installation's folder; the scope is the one of
    // `scopes` whose records file the log names. Throws EInstallError when
    // there is no log or no such scope.
    Uninstallation(std::filesystem::path destination, const std::vector<InstallPlaces>& scopes);
    // The scopes of the environment: the user's, and the machine's.
    explicit Uninstallation(std::filesystem::path destination);

    const InstallLog& Log() const { return log_; }
    // Throws EInstallError when the machine records cannot be written; the
    // files are gone by then, the records unchanged.
    UninstallReport Run();

private:
    bool Removable(const std::filesystem::path& path) const;
    bool RemovableFolder(const std::filesystem::path& folder) const;
    void RemoveFile(const InstallLog::Entry& entry, UninstallReport& report) const;
    void ReleaseSharedFile(const InstallLog::Entry& entry, class MachineRecords& records) const;
    void RemoveRecord(const InstallLog::Entry& entry, MachineRecords& records) const;

    std::filesystem::path destination_;
    InstallLog log_;
    std::vector<std::filesystem::path> places_;  // where removing is allowed
    std::filesystem::path records_;
    std::filesystem::path icons_;
    PackageDatabase packages_;
};

}  // namespace installpack
