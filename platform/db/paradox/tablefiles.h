#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <vector>

// The driver's file operations: whole-file reads and durable atomic
// replacement (see fileio/filereplace.h), failing with the engine's error.
namespace db::paradox {

std::vector<std::byte> ReadWholeFile(const std::filesystem::path& path);

// On disk, rename included, once it returns: a power cut at any moment
// leaves either the old file or the new one.
void ReplaceFile(const std::filesystem::path& path, std::span<const std::byte> content);

}  // namespace db::paradox
