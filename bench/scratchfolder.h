#pragma once

#include <filesystem>

// A scratch folder beside the build, on the same disk, so that saves in a
// benchmark reach a real disk; removed with everything in it afterwards.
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
