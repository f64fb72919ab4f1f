#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <vector>

// Making folders through the backend of fileio/filebackend.h,
// so that a made folder outlives a power cut like the files put in it.
// Failures throw std::filesystem::filesystem_error carrying errno and the
// folder that could not be made.
namespace fileio {

// Makes the folder and its missing parents, each with exactly `mode` when
// one is given (else the umask's) and each flushed into its parent. Appends
// each folder made to `made` as it goes, outermost first, so that a caller
// can undo them after a failure.
void MakeFolders(const std::filesystem::path& folder, std::optional<mode_t> mode,
                 std::vector<std::filesystem::path>& made);

}  // namespace fileio
