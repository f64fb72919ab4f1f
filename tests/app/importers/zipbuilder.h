#pragma once

#include <string>
#include <utility>
#include <vector>

// Zips made in the test, in memory, as the exporting programs lay them
// out: a file is (path, content), a path ending in '/' a folder.
namespace importers::testing {

using ZipFiles = std::vector<std::pair<std::string, std::string>>;

// Deflated, as libarchive writes a zip.
std::string ZipOf(const ZipFiles& files);

// A file's whole content as text; fails the test when it cannot be read.
std::string DataFile(const std::string& pathInTestData);

}  // namespace importers::testing
