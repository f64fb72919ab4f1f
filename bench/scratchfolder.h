#pragma once

#include <filesystem>

// A scratch folder in the system's temporary folder (TMPDIR, when set, puts
// it on another disk); removed with everything in it afterwards.
namespace bench {

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace bench
