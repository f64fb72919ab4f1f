#pragma once

#include <filesystem>

namespace installpack {

// Brings an icon theme's cache up to date after icons were added or removed,
// where the theme has one: desktops that read the cache would not see them
// otherwise. A theme without a cache gets none, and a failure is ignored:
// the icons are in place either way.
void RefreshIconCache(const std::filesystem::path& theme);

}  // namespace installpack
