/*
 * Extracts a log's person name from its path: the text between the last platform folder separator
 * and the last dot.
 */
#include "core/getname.h"

namespace {

#ifdef _WIN32
constexpr char kFolderSeparator = '\\';
#else
constexpr char kFolderSeparator = '/';
#endif

}  // namespace

std::string GetName(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos) {
        return {};
    }
    const std::size_t separator = path.rfind(kFolderSeparator);
    const std::size_t start = separator == std::string::npos ? 0 : separator + 1;
    // Equal positions mean the dot directly follows the separator, as in "logs/.csv"; a dot before
    // the separator, as in "a.b/c", also gives empty.
    if (dot <= start) {
        return {};
    }
    return path.substr(start, dot - start);
}
