/*
 * Makes a uniquely named temporary folder, points every user-folder variable at it and makes it
 * the working folder, after noting the old one; the destructor goes back to the old folder and
 * ignores any error.
 */
#include "benchhome.h"

#include <QDir>

#include <cstdlib>
#include <stdexcept>

#include "sysutils/userfolders.h"

namespace bench {

BenchHome::BenchHome()
    : working_(std::filesystem::current_path()),
      folder_(QDir::tempPath() + "/bodelog-bench-home-XXXXXX") {
    if (!folder_.isValid()) {
        throw std::runtime_error("cannot make a temporary home: " +
                                 folder_.errorString().toStdString());
    }
    path_ = folder_.path().toStdString();
    for (const char* name : sysutils::kUserFolderVariables) {
        setenv(name, path_.c_str(), 1);
    }
    std::filesystem::current_path(path_);
}

BenchHome::~BenchHome() {
    std::error_code ignored;
    std::filesystem::current_path(working_, ignored);
}

}  // namespace bench
