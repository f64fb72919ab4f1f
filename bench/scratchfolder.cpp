/*
 * Makes a uniquely named folder under the temporary directory on construction and removes it with
 * all its contents on destruction.
 */
#include "scratchfolder.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>

namespace bench {

ScratchFolder::ScratchFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "bodelog-bench-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, so pattern then holds the folder's real name.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a scratch folder in " +
                                 std::filesystem::temp_directory_path().string());
    }
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace bench
