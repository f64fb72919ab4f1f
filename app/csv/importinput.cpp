#include "csv/importinput.h"

#include <sys/stat.h>

#include "csv/importsession.h"

namespace csv {

namespace {

// What a path names, as the refusal says it; empty for what may be read.
std::string Refused(mode_t mode, ImportInput accepted) {
    if (S_ISREG(mode)) {
        return {};
    }
    if (S_ISDIR(mode)) {
        return accepted == ImportInput::FileOrFolder ? std::string{} : "it is a folder, not a file";
    }
    if (S_ISFIFO(mode)) {
        return "it is a pipe (FIFO), not a file";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "it is a device, not a file";
    }
    return "it is not a file";
}

}  // namespace

void RefuseWhatIsNotAFile(const std::string& path, ImportInput accepted) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return;
    }
    const std::string reason = Refused(info.st_mode, accepted);
    if (!reason.empty()) {
        throw EUnreadableFile(path, reason);
    }
}

}  // namespace csv
