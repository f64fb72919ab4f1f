#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace installpack {

// What the system's package manager has put on the machine, read from its
// database folder (dpkg's, /var/lib/dpkg): the packages whose files are
// there and which package owns each file. An installation that writes
// where packages live asks it first, so that it neither goes on beside its
// own package nor replaces a file the package manager would later remove or
// overwrite. A database folder that is empty or missing knows of nothing.
class PackageDatabase {
public:
    static PackageDatabase Read(const std::filesystem::path& folder);

    // True when the package's files are on the machine: installed, or
    // unpacked and not yet configured; not when it was removed, even with
    // its configuration files left.
    bool HasPackage(const std::string& package) const;
    // The package that owns the file; empty when none does.
    std::string OwnerOf(const std::filesystem::path& file) const;

private:
    std::set<std::string> present_;
    std::map<std::string, std::string> owners_;  // file -> package
};

}  // namespace installpack
