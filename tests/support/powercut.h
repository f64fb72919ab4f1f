#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "recordingbackend.h"

// The disk states that a power cut may leave in one folder and the folders
// below it, after the file operations made there so far, as POSIX promises
// durability:
// - data written to a file but not flushed (fsync) may be lost, or written
//   in part, in whole 512-byte sectors; the file's size may or may not have
//   grown with it, and where it grew the sectors not written may hold
//   garbage rather than zeros;
// - a name made, renamed or removed since its folder was last flushed may
//   be undone, each on its own.
// The folder starts empty; the folders below it are taken as there for
// good. Modelled on SQLite's crash-test file layer.
class PowerCutDisk {
public:
    using Files = std::map<std::string, std::vector<std::byte>>;

    static constexpr std::size_t kSector = 512;
    // What an unwritten sector of a grown file holds in a garbage state.
    static constexpr std::byte kGarbage{0xA5};

    void Apply(const FileOperation& operation);

    // log2 of the count of choices a power cut has now (some may give the
    // same files).
    double ChoiceBits() const;

    // Calls visit with every state when there are at most `limit` choices.
    // Otherwise with `limit` of them: the extreme ones (every pending change
    // kept, none kept, data lost but sizes grown over zeros or garbage) and
    // then random ones drawn from random. Only the names that `wanted`
    // accepts are filled in; names below the folder are relative paths
    // ("backups/b.db").
    void ForEachState(std::size_t limit, std::mt19937& random,
                      const std::function<bool(const std::string&)>& wanted,
                      const std::function<void(const Files&)>& visit) const;

private:
    struct File {
        std::vector<std::byte> durable;  // as of the last fsync
        std::vector<std::byte> written;  // as the system shows it now
        std::set<std::size_t> pendingSectors;
    };
    // The file's size, and what lies past its flushed end where no written
    // sector was kept: zeros, or garbage.
    enum class Size { Durable, Written, WrittenOverGarbage, ThroughKeptData };
    static constexpr int kSizes = 4;
    struct FileChoice {
        std::vector<bool> keptSectors;
        Size size = Size::Written;
    };
    struct Choice {
        std::vector<bool> keptNameChanges;
        std::map<int, FileChoice> files;  // only the files with pending data
    };

    Choice Decode(std::size_t number) const;
    Choice Extreme(bool keepNames, bool keepData, Size size) const;
    Choice Draw(std::mt19937& random) const;
    Files Materialise(const Choice& choice,
                      const std::function<bool(const std::string&)>& wanted) const;
    std::vector<std::byte> ContentOf(int file, const Choice& choice) const;

    std::map<int, File> files_;
    std::map<std::string, int> durableNames_;
    std::map<std::string, int> names_;
    std::vector<FileOperation> pendingNameChanges_;
};
