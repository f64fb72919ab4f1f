/*
 * Carries out one installation and undoes it when it fails. Execute checks the choices, reads the
 * destination's earlier log and plans which user tables to keep, checks the space, then copies the
 * chosen groups and writes the shortcuts, the uninstall record and the new log. Files and folders
 * go through journal_, which Rollback undoes on cancel or error and Commit keeps; record changes
 * wait in records_ until its Save, the last step. log_ gathers what was made in order, and
 * installed_, filled while copying, tells the shortcuts and the uninstall record where each
 * component landed.
 */
#include "installpack/installrun.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <system_error>

#include "installpack/archivereader.h"
#include "installpack/desktopentry.h"
#include "installpack/einstallerror.h"
#include "installpack/filedigest.h"
#include "installpack/iconcache.h"
#include "installpack/sharedfile.h"
#include "installpack/temporaryfile.h"

namespace installpack {

namespace fs = std::filesystem;

namespace {

constexpr fs::perms kEntryPermissions =
    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;
constexpr fs::perms kLauncherPermissions =
    kEntryPermissions | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;

// Whatever the archive says: executable or not, never setuid or setgid,
// never writable by group or world.
fs::perms ClampedMode(fs::perms archived) {
    const fs::perms exec = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    // Any execute bit gives 0755 and none gives 0644: an archived 04777 becomes 0755, an archived
    // 0664 becomes 0644.
    return (archived & exec) != fs::perms::none ? kLauncherPermissions : kEntryPermissions;
}

// Pointers keep the definition untouched, and stable_sort keeps the dialog order among groups of
// equal order.
std::vector<const FileGroup*> GroupsInOrder(const InstallDefinition& definition) {
    std::vector<const FileGroup*> groups;
    for (const FileGroup& group : definition.groups) {
        groups.push_back(&group);
    }
    std::stable_sort(groups.begin(), groups.end(),
                     [](const FileGroup* a, const FileGroup* b) { return a->order < b->order; });
    return groups;
}

// Converted to the system clock so it can be compared with an archive entry's modified time.
std::chrono::system_clock::time_point ModifiedTime(const fs::path& file) {
    return std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        std::chrono::file_clock::to_sys(fs::last_write_time(file)));
}

// The old log of the destination, when a run installs over an earlier one.
// A damaged one counts nothing and knows of no file: shared files are
// counted anew and every existing table is taken as the user's.
InstallLog OldLogOf(const fs::path& destination) {
    // When no log is there, or its existence cannot be checked, the run is treated as a first
    // installation.
    const fs::path file = destination / InstallLog::kFileName;
    std::error_code error;
    if (!fs::exists(file, error)) {
        return {};
    }
    try {
        return InstallLog::Load(file);
    } catch (const EInstallError&) {
        return {};
    }
}

// "Example Data.db" -> "Example Data.new.db".
fs::path NewCopyOf(const fs::path& file) {
    return file.parent_path() / (file.stem().string() + ".new" + file.extension().string());
}

// "Manual.lnk" -> "Manual"; only the last dot counts, and a name without one is used whole.
std::string LinkStem(const std::string& linkName) {
    const std::size_t dot = linkName.rfind('.');
    return dot == std::string::npos ? linkName : linkName.substr(0, dot);
}

// "Bodelog V1.0" -> "bodelog-v1.0", for the menu's own file names.
std::string Slug(const std::string& text) {
    // Leading separators are dropped because a '-' is added only after some other character, and
    // runs of them collapse to one: "My Company  Tools" -> "my-company-tools".
    std::string slug;
    for (char c : text) {
        if (c >= 'A' && c <= 'Z') {
            slug += static_cast<char>(c - 'A' + 'a');
        } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.') {
            slug += c;
        } else if (!slug.empty() && slug.back() != '-') {
            slug += '-';
        }
    }
    return slug;
}

}  // namespace

InstallRun::InstallRun(const Installation& installation, const InstallDefinition& definition,
                       const fs::path& archiveFolder, const InstallChoices& choices,
                       CopyProgress& progress)
    : installation_(installation),
      definition_(definition),
      archiveFolder_(archiveFolder),
      choices_(choices),
      progress_(progress),
      records_(installation.Places().records.FileToWrite(registry::RootKey::LocalMachine)),
      packages_(PackageDatabase::Read(installation.Places().packageDatabase)) {
    // The records file is fixed for the run, so the log can name it before anything is copied.
    log_.title = definition.Title();
    log_.machineRecords = records_.File();
}

bool InstallRun::Execute() {
    // These checks throw before anything is written, so refused input needs no rollback.
    if (choices_.destination.empty() || !choices_.destination.is_absolute()) {
        throw EInstallError("The destination folder must be a full path");
    }
    if (choices_.menuFolder.empty() || choices_.menuFolder.find('/') != std::string::npos) {
        throw EInstallError("The Start-menu folder name '" + choices_.menuFolder +
                            "' cannot be used");
    }
    // The first group is the main group and must be chosen; front() needs the definition to have
    // at least one group.
    if (!choices_.groups.contains(definition_.groups.front().groupName)) {
        throw EInstallError("The group '" + definition_.groups.front().groupName + "' is required");
    }
    installation_.CheckPackageManager();
    // ReadOldLog must come before PlanKeptTables, which judges tables by the digests it collects.
    ReadOldLog();
    PlanKeptTables();
    // totalSize_ is also the total that progress reports count towards.
    totalSize_ = installation_.SpaceRequired(choices_.groups);
    if (totalSize_ > Installation::SpaceAvailable(choices_.destination)) {
        throw EInstallError("There is not enough free space on the disk for '" +
                            choices_.destination.string() + "'");
    }
    // From here on every change goes through journal_ or records_, so each way out below either
    // rolls back or commits.
    try {
        for (const FileGroup* group : GroupsInOrder(definition_)) {
            if (choices_.groups.contains(group->groupName)) {
                CopyGroup(*group);
            }
        }
        progress_.Status("Creating shortcuts...");
        MakeShortcuts();
        WriteUninstallRecord();
        // Logged like every folder the installation makes, for the uninstaller.
        journal_.MakeFolders(records_.File().parent_path());
        WriteLog();
        progress_.Status("Updating the machine records...");
        // Save is the last step, so a failure at any earlier point leaves the machine records as
        // they were.
        Claim(records_.File());
        records_.Save();
    } catch (const Cancelled&) {
        journal_.Rollback();
        return false;
    } catch (const EInstallError&) {
        journal_.Rollback();
        throw;
    } catch (const std::exception& error) {
        journal_.Rollback();
        throw EInstallError(error.what());
    }
    journal_.Commit();
    // The icon cache is refreshed only after the commit, and only when some icon was copied.
    if (iconInstalled_) {
        RefreshIconCache(installation_.Places().icons);
    }
    return true;
}

void InstallRun::ReadOldLog() {
    // Shared files of the old log are already counted for this product; plain files keep their
    // digest so that changed tables can be told apart. Folders and records are not needed here.
    for (const InstallLog::Entry& entry : OldLogOf(choices_.destination).entries) {
        if (entry.kind == InstallLog::Kind::SharedFile) {
            countedBefore_.insert(entry.path);
        } else if (entry.kind == InstallLog::Kind::File) {
            installedBefore_[entry.path] = entry.digest;
        }
    }
}

bool InstallRun::ChangedSinceInstalled(const fs::path& file) const {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(file, error);
    // A table that is not there has nothing to keep.
    if (!fs::exists(status)) {
        return false;
    }
    const auto installed = installedBefore_.find(file);
    // A link or folder in its place, a file the old log never listed, or a differing digest all
    // count as changed: a Data.db logged with digest X that now hashes to Y is kept.
    return !fs::is_regular_file(status) || installed == installedBefore_.end() ||
           FileDigest(file) != installed->second;
}

// A table's files are judged together: one changed file keeps them all.
void InstallRun::PlanKeptTables() {
    for (const FileGroup& group : definition_.groups) {
        if (!choices_.groups.contains(group.groupName)) {
            continue;
        }
        const fs::path folder = installation_.GroupFolder(group, choices_.destination);
        // Keyed by stem, so "Example Data.db" and "Example Data.PX" fall into the one table
        // "Example Data".
        std::map<std::string, std::vector<fs::path>> tables;
        for (const InstallFile& file : group.files) {
            if (file.userData) {
                tables[fs::path(file.fileName).stem().string()].push_back(folder / file.fileName);
            }
        }
        for (const auto& table : tables) {
            const std::vector<fs::path>& files = table.second;
            // When any file of a table changed, all of them are redirected: Data.db and Data.PX go
            // in as Data.new.db and Data.new.PX, leaving the user's pair together.
            if (std::ranges::any_of(files,
                                    [&](const fs::path& f) { return ChangedSinceInstalled(f); })) {
                for (const fs::path& file : files) {
                    besides_[file] = NewCopyOf(file);
                }
            }
        }
    }
}

void InstallRun::CopyGroup(const FileGroup& group) {
    progress_.Status("Installing " + group.groupName + "...");
    const fs::path folder = installation_.GroupFolder(group, choices_.destination);
    // Made through the journal, so Rollback removes the folders this run created.
    journal_.MakeFolders(folder);
    ArchiveReader reader(archiveFolder_ / group.archiveName);
    std::set<std::string> found;
    // Every archive entry is copied in archive order; CopyEntry refuses names the definition does
    // not know.
    while (std::optional<ArchiveEntryInfo> entry = reader.Next()) {
        CopyEntry(reader, *entry, group, folder);
        found.insert(entry->name);
    }
    // Checked after the whole archive, so a missing file stops the run only once the others are
    // copied, and rollback then removes them.
    for (const InstallFile& file : group.files) {
        if (!found.contains(file.fileName)) {
            throw EInstallError("The archive '" + group.archiveName + "' lacks '" + file.fileName +
                                "'");
        }
    }
    // An engine group's folder is recorded as the engine's folder; WriteRecord also logs the
    // record for the uninstaller.
    if (group.destDirType == DestDirType::BDEDLLDir) {
        WriteRecord(kEngineKey, kEngineFolderValue, folder.string());
    }
}

// "<id>-<size>.png" goes to the icon theme as "<size>x<size>/apps/<id>.png",
// "<id>.svg" as "scalable/apps/<id>.svg".
std::optional<fs::path> InstallRun::IconTarget(const std::string& name) const {
    const ApplicationIdentity& application = definition_.application;
    const fs::path& theme = installation_.Places().icons;
    // With no application id or no icon folder, no entry is an icon.
    if (application.id.empty() || theme.empty()) {
        return std::nullopt;
    }
    if (application.scalableIcon && name == application.ScalableIconFileName()) {
        return theme / "scalable" / "apps" / name;
    }
    // Example: id "org.example.App" with size 48 maps "org.example.App-48.png" to
    // "48x48/apps/org.example.App.png", the theme's name for it.
    for (const int size : application.iconSizes) {
        if (name == application.IconFileName(size)) {
            const std::string folder = std::to_string(size) + "x" + std::to_string(size);
            return theme / folder / "apps" / (application.id + ".png");
        }
    }
    return std::nullopt;
}

const InstallFile* InstallRun::FindFile(const FileGroup& group, const std::string& name) const {
    // The first match by file name; null means the entry is not one of the group's defined files.
    for (const InstallFile& file : group.files) {
        if (file.fileName == name) {
            return &file;
        }
    }
    return nullptr;
}

void InstallRun::CopyEntry(ArchiveReader& reader, const ArchiveEntryInfo& entry,
                           const FileGroup& group, const fs::path& folder) {
    const InstallFile* file = FindFile(group, entry.name);
    const bool packFile =
        std::ranges::find(definition_.packFiles, entry.name) != definition_.packFiles.end();
    const std::optional<fs::path> icon = IconTarget(entry.name);
    // Only plain names are accepted, whatever kind the entry is, so every target lies directly in
    // its folder.
    if ((file == nullptr && !packFile && !icon) || entry.name.find('/') != std::string::npos) {
        throw EInstallError("The archive '" + group.archiveName + "' holds the unknown file '" +
                            entry.name + "'");
    }
    // Icons go to the icon theme, not the group folder, and are neither redirected beside user
    // tables nor listed in installed_.
    if (icon) {
        progress_.FileStarted(entry.name, *icon);
        journal_.MakeFolders(icon->parent_path());
        CopyOwnFile(reader, entry, *icon);
        iconInstalled_ = true;
        return;
    }
    fs::path target = folder / entry.name;
    // A table planned to be kept is written to its new copy instead, and the pair is recorded in
    // kept_.
    if (const auto beside = besides_.find(target); beside != besides_.end()) {
        kept_.push_back({target, beside->second});
        target = beside->second;
    }
    progress_.FileStarted(entry.name, target);
    if (file != nullptr && file->shared) {
        CopySharedFile(reader, entry, *file, target);
    } else {
        CopyOwnFile(reader, entry, target);
    }
    // Pack files have no component, so they are listed under their file name; EntryFor finds the
    // help viewer this way, as "helpviewer".
    installed_[file != nullptr ? file->component : entry.name] = target;
    // The help record's name is the file and its value the folder it lies in.
    if (file != nullptr && file->registerAsHelp) {
        WriteRecord(kHelpKey, entry.name, folder.string());
    }
}

void InstallRun::CopyOwnFile(ArchiveReader& reader, const ArchiveEntryInfo& entry,
                             const fs::path& target) {
    Extract(reader, entry, target);
    // The digest is taken from the file as written, so the uninstaller can tell whether it was
    // changed since.
    log_.entries.push_back({InstallLog::Kind::File, target, FileDigest(target), {}, {}, {}});
}

void InstallRun::CopySharedFile(ArchiveReader& reader, const ArchiveEntryInfo& entry,
                                const InstallFile& file, const fs::path& target) {
    const bool existed = fs::exists(target);
    // The file's full path names both its version record and its count.
    const std::string versionValue = target.string();
    bool replace = !existed;
    if (existed) {
        // An empty version means none; IsNewer weighs the version and date of each copy to decide
        // whether this one replaces the present file.
        const FileStamp incoming{
            file.version.empty() ? std::nullopt : std::optional<std::string>(file.version),
            entry.modified};
        const FileStamp present{records_.ReadString(kFileVersionsKey, versionValue),
                                ModifiedTime(target)};
        replace = IsNewer(incoming, present);
    }
    std::string digest;
    if (replace) {
        Extract(reader, entry, target);
        digest = FileDigest(target);
        if (!file.version.empty()) {
            records_.WriteString(kFileVersionsKey, versionValue, file.version);
        }
    } else {
        // Not replaced: the logged digest comes from the reader, and Skip still counts the entry's
        // bytes.
        digest = reader.Digest();
        Skip(entry);
    }
    // Counted whether replaced or not, since this product now uses the file either way.
    RaiseCount(target, existed);
    // The uninstaller removes the file only while it is this product's copy.
    log_.entries.push_back({InstallLog::Kind::SharedFile, target, digest, {}, {}, {}});
}

void InstallRun::RaiseCount(const fs::path& target, bool existedBefore) {
    if (countedBefore_.contains(target)) {
        return;  // installed over the same folder: this product already counts once
    }
    const std::optional<std::uint32_t> count = records_.ReadDword(kSharedDllsKey, target.string());
    // A file found without a count belongs to someone who never counted it:
    // count them too, so that uninstalling this product keeps it.
    const std::uint32_t before = count ? *count : (existedBefore ? 1U : 0U);
    records_.WriteDword(kSharedDllsKey, target.string(), before + 1);
}

void InstallRun::Claim(const fs::path& target) const {
    // An empty owner means no package lists the path.
    const std::string owner = packages_.OwnerOf(target);
    if (!owner.empty()) {
        throw EInstallError("'" + target.string() + "' belongs to the package '" + owner +
                            "' of the system's package manager; the installation stops "
                            "without changing it");
    }
}

void InstallRun::Extract(ArchiveReader& reader, const ArchiveEntryInfo& entry,
                         const fs::path& target) {
    // Checked before the temporary file is made, so a package's file is never touched.
    Claim(target);
    // The bytes go to a temporary file first; the target is replaced only once the whole entry is
    // written.
    TemporaryFile temporary(target, ClampedMode(entry.permissions));
    std::uint64_t fileDone = 0;
    const bool complete =
        reader.Extract([&](std::span<const char> bytes) { temporary.Write(bytes); },
                       [&](std::uint64_t bytes) {
                           fileDone += bytes;
                           totalDone_ += bytes;
                           // Returning false stops reader.Extract, which then reports the copy as
                           // incomplete.
                           return progress_.Copied(fileDone, entry.size, totalDone_, totalSize_);
                       });
    if (!complete) {
        throw Cancelled{};
    }
    // Dated before the flush, so that the date reaches the disk with the file.
    std::error_code error;
    // A date that cannot be set is ignored; the file is still installed.
    fs::last_write_time(temporary.Path(), std::chrono::file_clock::from_sys(entry.modified), error);
    temporary.Close();
    // The journal puts the file in place and undoes that on Rollback.
    journal_.Place(temporary, target);
}

void InstallRun::Skip(const ArchiveEntryInfo& entry) {
    // Skipped bytes still count, so the total reaches totalSize_ and the user can cancel here too.
    totalDone_ += entry.size;
    if (!progress_.Copied(entry.size, entry.size, totalDone_, totalSize_)) {
        throw Cancelled{};
    }
}

void InstallRun::WriteRecord(const std::string& key, const std::string& name,
                             const std::string& value) {
    records_.WriteString(key, name, value);
    // Logged with its value, so the uninstaller removes the record only while it still holds this.
    log_.entries.push_back({InstallLog::Kind::Record, {}, {}, key, name, value});
}

bool InstallRun::IsHelpFile(const std::string& component) const {
    // Searches every group, since a link's component may lie in any of them.
    for (const FileGroup& group : definition_.groups) {
        for (const InstallFile& file : group.files) {
            if (file.component == component && file.registerAsHelp) {
                return true;
            }
        }
    }
    return false;
}

// A program starts itself, a help file opens in the pack's help viewer and
// any other file in the desktop's program for it.
std::optional<DesktopEntry> InstallRun::EntryFor(const InstallLink& link) const {
    const auto target = installed_.find(link.objectLink);
    if (target == installed_.end()) {
        return std::nullopt;  // its group was not chosen
    }
    DesktopEntry entry;
    entry.name = LinkStem(link.linkName);
    entry.comment = definition_.Title();
    entry.workingFolder = choices_.destination.string();
    const ApplicationIdentity& application = definition_.application;
    // The icon is named by the id, which the theme resolves; it is set only when an icon was
    // copied, which CopyGroup did before shortcuts are made.
    if (iconInstalled_) {
        entry.icon = application.id;
    }
    // Only the program's own entry gets categories, keywords, the window class and a file
    // argument.
    if (!application.id.empty() && link.objectLink == application.component) {
        entry.categories = application.categories;
        entry.keywords = application.keywords;
        entry.startupWMClass = application.id;
        entry.takesFile = true;
    }
    const fs::path& file = target->second;
    const auto helpViewer = installed_.find("helpviewer");
    // A help file opens in the help viewer only when that pack file was installed; otherwise it
    // falls to the checks below.
    if (IsHelpFile(link.objectLink) && helpViewer != installed_.end()) {
        entry.command = {helpViewer->second.string(), file.string()};
    } else if ((fs::status(file).permissions() & fs::perms::owner_exec) != fs::perms::none) {
        entry.command = {file.string()};
    } else {
        entry.command = {"xdg-open", file.string()};
    }
    return entry;
}

void InstallRun::WriteEntry(const fs::path& file, const std::string& text, fs::perms permissions) {
    // Checked, made through the journal and logged with its digest like any copied file, so
    // rollback and the uninstaller both treat it alike.
    Claim(file);
    journal_.MakeFolders(file.parent_path());
    journal_.WriteFile(file, text, permissions);
    log_.entries.push_back({InstallLog::Kind::File, file, FileDigest(file), {}, {}, {}});
}

void InstallRun::MakeShortcuts() {
    const InstallPlaces& places = installation_.Places();
    std::vector<std::string> ids;
    for (const InstallLink& link : definition_.mainFolder.links) {
        std::optional<DesktopEntry> entry = EntryFor(link);
        if (!entry) {
            continue;
        }
        // Only the program's own entry has a window class, so this picks it out.
        if (!entry->startupWMClass.empty()) {
            // The program's entry is named by its id wherever the menu shows
            // it, so desktops match it to the running program.
            const std::string fileName = definition_.application.id + ".desktop";
            WriteEntry(places.applications / fileName, entry->ToText(), kEntryPermissions);
            ids.push_back(fileName);
        } else {
            const std::string fileName = LinkStem(link.linkName) + ".desktop";
            WriteEntry(places.applications / choices_.menuFolder / fileName, entry->ToText(),
                       kEntryPermissions);
            // The menu file names entries by desktop-file id, in which the subfolder becomes a '-'
            // prefix: "Tools/Help.desktop" is "Tools-Help.desktop".
            ids.push_back(choices_.menuFolder + "-" + fileName);
        }
    }
    // No menu folder entry or merge file is written when none of the links' components were
    // installed.
    if (!ids.empty()) {
        // The slug joins the company name and the folder name, so two products with the same
        // folder name write different menu files.
        const std::string slug = Slug(definition_.companyName + " " + choices_.menuFolder);
        const std::string directory = slug + ".directory";
        WriteEntry(places.desktopDirectories / directory, DirectoryEntryText(choices_.menuFolder),
                   kEntryPermissions);
        WriteEntry(places.menusMerged / (slug + ".menu"),
                   MenuMergeText(choices_.menuFolder, directory, ids), kEntryPermissions);
    }
    // A system-wide installation has no desktop of its own.
    for (const InstallLink& link :
         places.desktop.empty() ? std::vector<InstallLink>{} : definition_.desktopLinks) {
        if (std::optional<DesktopEntry> entry = EntryFor(link)) {
            // Desktops start only entries marked executable.
            WriteEntry(places.desktop / (LinkStem(link.linkName) + ".desktop"), entry->ToText(),
                       kLauncherPermissions);
        }
    }
}

void InstallRun::WriteUninstallRecord() {
    const auto uninstaller = std::ranges::find_if(
        definition_.groups.front().files, [](const InstallFile& f) { return f.uninstaller; });
    // No record when the main group has no uninstaller or it was not installed.
    if (uninstaller == definition_.groups.front().files.end() ||
        !installed_.contains(uninstaller->component)) {
        return;
    }
    // One key per product title, so each version gets its own record.
    const std::string key = std::string(kUninstallKey) + "\\" + definition_.Title();
    WriteRecord(key, "DisplayName", definition_.Title());
    // Quoted as one command-line argument, so a path with spaces stays whole.
    WriteRecord(key, "UninstallString",
                QuoteExecArgument(installed_[uninstaller->component].string()));
    WriteRecord(key, "InstallLocation", choices_.destination.string());
}

void InstallRun::WriteLog() {
    Claim(choices_.destination / InstallLog::kFileName);
    // Folder entries come last, after every file inside them, and include the records file's
    // folder made just before.
    for (const fs::path& folder : journal_.CreatedFolders()) {
        log_.entries.push_back({InstallLog::Kind::Folder, folder, {}, {}, {}, {}});
    }
    // The log does not list itself; writing it through the journal lets rollback remove it.
    journal_.WriteFile(choices_.destination / InstallLog::kFileName, log_.ToText(),
                       kEntryPermissions);
}

}  // namespace installpack
