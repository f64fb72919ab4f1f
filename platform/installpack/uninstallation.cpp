#include "installpack/uninstallation.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "fileio/filebackend.h"
#include "installpack/einstallerror.h"
#include "installpack/filedigest.h"
#include "installpack/iconcache.h"
#include "installpack/machinerecords.h"

namespace installpack {

namespace fs = std::filesystem;

namespace {

bool HoldsFiles(const fs::path& folder) {
    std::error_code error;
    return fs::is_directory(folder, error) && !fs::is_empty(folder, error);
}

// The installation's scopes this environment can have: the user's own and
// the machine's.
std::vector<InstallPlaces> ScopesOfEnvironment() {
    PlaceSources sources = PlaceSources::FromEnvironment();
    sources.system = false;
    const InstallPlaces user = InstallPlaces::For(sources);
    sources.system = true;
    return {user, InstallPlaces::For(sources)};
}

// Whether `path` is `folder` or lies below it, judged by the names alone.
bool IsWithin(const fs::path& path, const fs::path& folder) {
    const fs::path relative = path.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

// Whether a name from `folder` down to `path` is a link.
bool LinkOnTheWay(const fs::path& folder, const fs::path& path) {
    fs::path level = folder;
    std::error_code error;
    for (const fs::path& name : path.lexically_relative(folder)) {
        if (name == ".") {
            continue;
        }
        level /= name;
        if (fs::is_symlink(fs::symlink_status(level, error))) {
            return true;
        }
    }
    return false;
}

// Removes the file and flushes its folder, so that the records, saved after,
// never outlive a power cut that brings the file back. False when the file
// cannot be removed.
bool RemoveDurably(const fs::path& file) {
    fileio::Backend& backend = fileio::CurrentBackend();
    if (backend.Unlink(file) != 0) {
        return false;
    }
    backend.SyncFolder(file.parent_path());
    return true;
}

}  // namespace

Uninstallation::Uninstallation(fs::path destination, const std::vector<InstallPlaces>& scopes)
    : destination_(std::move(destination)),
      log_(InstallLog::Load(destination_ / InstallLog::kFileName)) {
    const auto scope = std::ranges::find_if(scopes, [&](const InstallPlaces& places) {
        return places.records.FileToWrite(registry::RootKey::LocalMachine) == log_.machineRecords;
    });
    if (scope == scopes.end()) {
        throw EInstallError("The installation log names the machine records '" +
                            log_.machineRecords.string() +
                            "', which no installation keeps there; nothing was removed");
    }
    records_ = scope->records.FileToWrite(registry::RootKey::LocalMachine);
    icons_ = scope->icons;
    packages_ = PackageDatabase::Read(scope->packageDatabase);
    // The records file is never a file to remove, only its folder is.
    places_ = {
        destination_,       scope->engineFolder, scope->applications, scope->desktopDirectories,
        scope->menusMerged, scope->icons,        scope->desktop};
    std::erase_if(places_, [](const fs::path& place) { return place.empty(); });
}

Uninstallation::Uninstallation(fs::path destination)
    : Uninstallation(std::move(destination), ScopesOfEnvironment()) {}

bool Uninstallation::Removable(const fs::path& path) const {
    if (!path.is_absolute() || path.lexically_normal() != path) {
        return false;
    }
    return std::ranges::any_of(places_, [&](const fs::path& place) {
        return IsWithin(path, place) && !LinkOnTheWay(place, path);
    });
}

// The folders the installation made on the way to its places count too;
// they go only while empty.
bool Uninstallation::RemovableFolder(const fs::path& folder) const {
    if (Removable(folder)) {
        return true;
    }
    std::error_code error;
    return folder.is_absolute() && folder.lexically_normal() == folder &&
           !fs::is_symlink(fs::symlink_status(folder, error)) &&
           (IsWithin(records_, folder) || std::ranges::any_of(places_, [&](const fs::path& place) {
                return IsWithin(place, folder);
            }));
}

UninstallReport Uninstallation::Run() {
    UninstallReport report{destination_, {}};
    MachineRecords records(records_);
    for (const InstallLog::Entry& entry : log_.entries) {
        if (entry.kind == InstallLog::Kind::File) {
            RemoveFile(entry, report);
        } else if (entry.kind == InstallLog::Kind::SharedFile) {
            ReleaseSharedFile(entry, records);
        }
    }
    for (const InstallLog::Entry& entry : log_.entries) {
        if (entry.kind == InstallLog::Kind::Record) {
            RemoveRecord(entry, records);
        }
    }
    fileio::Backend& backend = fileio::CurrentBackend();
    RemoveDurably(destination_ / InstallLog::kFileName);
    std::error_code ignored;
    if (fs::is_directory(destination_, ignored)) {
        for (const fs::directory_entry& file : fs::directory_iterator(destination_, ignored)) {
            if (std::ranges::find(report.kept, file.path()) == report.kept.end()) {
                report.kept.push_back(file.path());
            }
        }
    }
    // Records left with nothing in them go, so the folders made for them can.
    if (records.Changed() && records.HoldsValues()) {
        records.Save();
    } else if (records.Changed()) {
        RemoveDurably(records.File());
    }
    for (auto it = log_.entries.rbegin(); it != log_.entries.rend(); ++it) {
        if (it->kind == InstallLog::Kind::Folder && RemovableFolder(it->path) &&
            backend.RemoveFolder(it->path) == 0) {  // only while empty
            backend.SyncFolder(it->path.parent_path());
        }
    }
    RefreshIconCache(icons_);
    std::ranges::sort(report.kept);
    return report;
}

void Uninstallation::RemoveFile(const InstallLog::Entry& entry, UninstallReport& report) const {
    std::error_code error;
    if (!fs::exists(fs::symlink_status(entry.path, error))) {
        return;
    }
    if (!Removable(entry.path) || !fs::is_regular_file(fs::symlink_status(entry.path, error)) ||
        !packages_.OwnerOf(entry.path).empty()) {
        report.kept.push_back(entry.path);
        return;
    }
    if (FileDigest(entry.path) != entry.digest || !RemoveDurably(entry.path)) {
        report.kept.push_back(entry.path);
        return;
    }
    // The database engine leaves an empty lock file beside a table it has
    // opened; it goes with the table.
    fs::path lock = entry.path;
    lock += ".lck";
    if (fs::is_regular_file(fs::symlink_status(lock, error)) && fs::file_size(lock, error) == 0) {
        RemoveDurably(lock);
    }
}

void Uninstallation::ReleaseSharedFile(const InstallLog::Entry& entry,
                                       MachineRecords& records) const {
    if (!Removable(entry.path)) {
        return;  // not a place this installation's shared files can be
    }
    const std::string name = entry.path.string();
    const std::optional<std::uint32_t> count = records.ReadDword(kSharedDllsKey, name);
    if (!count) {
        return;  // who else uses it is unknown, so it stays
    }
    if (*count > 1) {
        records.WriteDword(kSharedDllsKey, name, *count - 1);
        return;
    }
    records.Remove(kSharedDllsKey, name);
    records.Remove(kFileVersionsKey, name);
    // No product uses it any more; a copy that is not the one this product
    // ships came from elsewhere and stays.
    if (!entry.digest.empty() && FileDigest(entry.path) == entry.digest) {
        RemoveDurably(entry.path);
    }
}

void Uninstallation::RemoveRecord(const InstallLog::Entry& entry, MachineRecords& records) const {
    if (records.ReadString(entry.key, entry.name) != entry.value) {
        return;  // another installation has written it since
    }
    // The engine stays registered while another product's files keep it there.
    if (entry.key == kEngineKey && entry.name == kEngineFolderValue && HoldsFiles(entry.value)) {
        return;
    }
    records.Remove(entry.key, entry.name);
}

}  // namespace installpack
