#include "scratchfolder.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>

namespace bench {

ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::current_path() / "bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a scratch folder in the working folder");
    }
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace bench
