#pragma once

#include <sys/types.h>

#include <filesystem>
#include <vector>

// Where the new-file dialog makes a new log. The working folder, as ever,
// when the user can write there; but a program started from its menu entry
// runs in its installation folder, which a user cannot write to or should
// not fill, so then the log goes to the user's documents folder, or the
// home folder when there is none.
struct NewLogPlaces {
    std::filesystem::path workingFolder;
    std::filesystem::path installationFolder;
    std::filesystem::path documentsFolder;  // empty when the desktop names none
    std::filesystem::path homeFolder;
};

// The user a folder's writability is judged for.
struct FolderUser {
    uid_t uid;
    std::vector<gid_t> groups;  // the primary group and the others

    // The user running the program.
    static FolderUser Current();
};

// Whether the user may make files in the folder, judged from its mode bits
// and owner alone: the superuser is judged as any other user, so a folder
// nobody may write to is never filled, and a test of it holds as root.
bool FolderWritable(const std::filesystem::path& folder, const FolderUser& user);

// The folder for a new log.
struct NewLogFolder {
    std::filesystem::path folder;
};
NewLogFolder ChooseNewLogFolder(const NewLogPlaces& places, const FolderUser& user);
