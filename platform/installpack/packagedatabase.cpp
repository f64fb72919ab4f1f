/*
 * Reads the package manager's database folder into two lookups: the set of packages whose files
 * are on the machine, taken from the status file, and a map from each file to its package, taken
 * from the info folder's ".list" files. Read builds both at once, and the two queries only look
 * them up afterwards.
 */
#include "installpack/packagedatabase.h"

#include <fstream>
#include <system_error>

namespace installpack {

namespace fs = std::filesystem;

namespace {

// The states of a package whose files are gone.
bool FilesGone(const std::string& status) {
    // The state is the last word of the Status line, so "install ok not-installed" is caught here.
    return status.ends_with(" not-installed") || status.ends_with(" config-files");
}

// "bodelog:amd64.list" -> "bodelog".
std::string PackageOfList(const fs::path& list) {
    const std::string stem = list.stem().string();
    // When the stem has no colon, find gives npos and the whole stem is kept.
    return stem.substr(0, stem.find(':'));
}

// The stanzas of the status file: a "Package:" line starts one, its
// "Status:" line says whether its files are there.
std::set<std::string> PresentPackages(const fs::path& statusFile) {
    std::set<std::string> present;
    std::ifstream in(statusFile);
    std::string line;
    std::string package;
    while (std::getline(in, line)) {
        // The nine characters of "Package: " are dropped to leave the name.
        if (line.starts_with("Package: ")) {
            package = line.substr(9);
        } else if (line.starts_with("Status: ") && !package.empty() && !FilesGone(line)) {
            // A Status line counts for the last Package line above it, so its stanza must start
            // with Package.
            present.insert(package);
        }
    }
    return present;
}

}  // namespace

PackageDatabase PackageDatabase::Read(const fs::path& folder) {
    PackageDatabase database;
    // An empty folder gives a database that has no packages and no owners.
    if (folder.empty()) {
        return database;
    }
    database.present_ = PresentPackages(folder / "status");
    std::error_code error;
    // The error_code overload makes a missing info folder yield no entries instead of throwing; a
    // missing status file also just gives an empty set.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder / "info", error)) {
        if (entry.path().extension() != ".list") {
            continue;
        }
        const std::string package = PackageOfList(entry.path());
        std::ifstream in(entry.path());
        std::string file;
        while (std::getline(in, file)) {
            // emplace keeps an existing entry, so when two lists name the same file, the first
            // list read owns it, and the directory order is not specified.
            database.owners_.emplace(file, package);
        }
    }
    return database;
}

bool PackageDatabase::HasPackage(const std::string& package) const {
    return present_.contains(package);
}

std::string PackageDatabase::OwnerOf(const fs::path& file) const {
    // Normalising makes "/usr//lib/./x" match the entry "/usr/lib/x"; the list lines are stored as
    // they were read.
    const auto owner = owners_.find(file.lexically_normal().string());
    return owner == owners_.end() ? std::string() : owner->second;
}

}  // namespace installpack
