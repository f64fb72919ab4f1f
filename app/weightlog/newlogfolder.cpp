/*
 * Picks the folder a new log is made in. It takes the working folder when the user can make files
 * there and it is not the installation folder; otherwise the documents folder when writable, and
 * otherwise the home folder. Writability compares stat's owner, group and mode bits with a user's
 * uid and groups, which Current gathers from the running process.
 */
#include "weightlog/newlogfolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

FolderUser FolderUser::Current() {
    FolderUser user{::getuid(), {::getgid()}};
    // A size of 0 only counts the groups. The second call may read fewer, so the list is cut to
    // what was read, and to none when it fails with -1.
    const int count = ::getgroups(0, nullptr);
    if (count > 0) {
        std::vector<gid_t> others(static_cast<std::size_t>(count));
        const int read = ::getgroups(count, others.data());
        others.resize(static_cast<std::size_t>(std::max(read, 0)));
        user.groups.insert(user.groups.end(), others.begin(), others.end());
    }
    return user;
}

bool FolderWritable(const fs::path& folder, const FolderUser& user) {
    struct stat status {};
    if (folder.empty() || ::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        return false;
    }
    // Making a file needs both the write and the search bit of the class
    // the user falls in: owner, else group, else others.
    mode_t needed = S_IWOTH | S_IXOTH;
    if (status.st_uid == user.uid) {
        needed = S_IWUSR | S_IXUSR;
    } else if (std::find(user.groups.begin(), user.groups.end(), status.st_gid) !=
               user.groups.end()) {
        needed = S_IWGRP | S_IXGRP;
    }
    return (status.st_mode & needed) == needed;
}

namespace {

bool SameFolder(const fs::path& a, const fs::path& b) {
    std::error_code error;
    // A failed comparison, such as a path that does not exist, sets error and counts as a
    // different folder.
    return !a.empty() && !b.empty() && fs::equivalent(a, b, error);
}

}  // namespace

NewLogFolder ChooseNewLogFolder(const NewLogPlaces& places, const FolderUser& user) {
    if (FolderWritable(places.workingFolder, user) &&
        !SameFolder(places.workingFolder, places.installationFolder)) {
        return {places.workingFolder};
    }
    if (FolderWritable(places.documentsFolder, user)) {
        return {places.documentsFolder};
    }
    return {places.homeFolder};
}
