/*
 * Holds an installation definition together with its target places and archive folder. Before a
 * run it answers where the files go by default, how much space the chosen groups need according to
 * their archive sizes, how much space is free, and whether a system package already holds the
 * product. Run hands the copying to InstallRun and keeps its list only when the run completes.
 */
#include "installpack/installation.h"

#include <system_error>

#include "installpack/archivereader.h"
#include "installpack/einstallerror.h"
#include "installpack/installrun.h"
#include "installpack/packagedatabase.h"

namespace installpack {

namespace fs = std::filesystem;

// Strips leading and trailing slashes and backslashes so that destDir joins as a relative part:
// "\MyApp\" becomes "MyApp". Inner separators stay. A leading "/" left in place would make
// operator/ discard programFiles.
std::string FolderName(const std::string& destDir) {
    std::string name = destDir;
    while (!name.empty() && (name.front() == '\\' || name.front() == '/')) {
        name.erase(name.begin());
    }
    while (!name.empty() && (name.back() == '\\' || name.back() == '/')) {
        name.pop_back();
    }
    return name;
}

Installation::Installation(const InstallDefinition& definition, InstallPlaces places,
                           fs::path archiveFolder)
    : definition_(definition),
      places_(std::move(places)),
      archiveFolder_(std::move(archiveFolder)) {}

fs::path Installation::DefaultDestination() const {
    // The first group is taken as the main one, so groups must not be empty.
    const FileGroup& main = definition_.groups.front();
    return GroupFolder(main, places_.programFiles / FolderName(main.destDir));
}

fs::path Installation::GroupFolder(const FileGroup& group, const fs::path& destination) const {
    // An engine group goes to the engine folder whatever destination is passed.
    switch (group.destDirType) {
        case DestDirType::BDEDLLDir:
            return places_.engineFolder;
        case DestDirType::ProgramFilesDir:
        case DestDirType::ContainerDestDir:
            break;
    }
    return destination;
}

std::uint64_t Installation::SpaceRequired(const std::set<std::string>& groups) const {
    std::uint64_t bytes = 0;
    for (const FileGroup& group : definition_.groups) {
        if (groups.contains(group.groupName)) {
            // Every header of each chosen group's archive is read and the sizes are summed. A name
            // in `groups` that matches no group adds nothing.
            for (const ArchiveEntryInfo& entry : ListArchive(archiveFolder_ / group.archiveName)) {
                bytes += entry.size;
            }
        }
    }
    return bytes;
}

std::uint64_t Installation::SpaceAvailable(const fs::path& destination) {
    fs::path existing = destination;
    std::error_code error;
    // space() needs an existing path, so the walk climbs to the nearest existing ancestor:
    // /opt/new/app with only /opt present gives /opt.
    while (!existing.empty() && !fs::exists(existing, error)) {
        existing = existing.parent_path();
    }
    // A path that empties out falls back to "/"; an error reports 0 bytes free.
    const fs::space_info space = fs::space(existing.empty() ? fs::path("/") : existing, error);
    return error ? 0 : space.available;
}

void Installation::CheckPackageManager() const {
    const std::string& package = definition_.packageName;
    // Skipped when no package name or no database path is known.
    if (package.empty() || places_.packageDatabase.empty()) {
        return;
    }
    if (PackageDatabase::Read(places_.packageDatabase).HasPackage(package)) {
        throw EInstallError(definition_.productName +
                            " is already installed for every user by the system's package "
                            "manager, as the package '" +
                            package + "'. Remove that package first (sudo apt remove " + package +
                            "), or install for yourself alone with --per-user");
    }
}

InstallOutcome Installation::Run(const InstallChoices& choices, CopyProgress& progress) {
    // Cleared first, so a cancelled run leaves nothing kept.
    kept_.clear();
    InstallRun run(*this, definition_, archiveFolder_, choices, progress);
    if (!run.Execute()) {
        return InstallOutcome::Cancelled;
    }
    kept_ = run.Kept();
    return InstallOutcome::Completed;
}

}  // namespace installpack
