/*
 * Keeps, for one folder tree, both what was last flushed and what has been written since, and
 * builds from that difference the disk states a power cut could leave. Apply replays recorded
 * operations in order. Writes mark 512-byte sectors pending until their file is synced, and name
 * changes wait in a queue until a sync of their folder moves them into the durable names. A Choice
 * says which pending name changes and sectors survive and what size each file ends at. Decode,
 * Extreme and Draw make Choices; Materialise turns one into files by replaying the kept name
 * changes over the durable names, with ContentOf building each file's bytes.
 */
#include "powercut.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

// Replays one name change on a map from name to file identity. It is used on the durable names
// when a folder sync makes changes stick, and on a copy of them when a state keeps some pending
// changes; any other kind leaves the map unchanged.
void ApplyNameChange(std::map<std::string, int>& names, const FileOperation& change) {
    switch (change.kind) {
        case FileOperation::Kind::Create:
            names[change.name] = change.file;
            break;
        case FileOperation::Kind::Rename:
            // Undoing the making of a name undoes a later rename of it too.
            if (const auto from = names.find(change.name); from != names.end()) {
                const int file = from->second;
                names.erase(from);
                names[change.newName] = file;
            }
            break;
        case FileOperation::Kind::Link:
            // A link keeps the old name, so the file ends up under both names; if the old name is
            // absent in this state, the link adds nothing.
            if (const auto from = names.find(change.name); from != names.end()) {
                names[change.newName] = from->second;
            }
            break;
        case FileOperation::Kind::Unlink:
            // Unlinking a name that is absent, as when its making was not kept, changes nothing.
            names.erase(change.name);
            break;
        default:
            break;
    }
}

// The folder a change of names happens in, relative to the watched one.
std::string FolderOf(const FileOperation& change) {
    // A rename or link belongs to the folder of its new name, so flushing that folder is what
    // makes it durable. A name at the top of the watched folder has an empty parent, matching the
    // empty name that a sync of the watched folder carries.
    const bool renamed =
        change.kind == FileOperation::Kind::Rename || change.kind == FileOperation::Kind::Link;
    return std::filesystem::path(renamed ? change.newName : change.name).parent_path().string();
}

}  // namespace

void PowerCutDisk::Apply(const FileOperation& operation) {
    switch (operation.kind) {
        case FileOperation::Kind::Create:
            // A new file starts with no durable or written bytes; its name is then queued like any
            // other name change.
            files_[operation.file] = {};
            [[fallthrough]];
        case FileOperation::Kind::Rename:
        case FileOperation::Kind::Link:
        case FileOperation::Kind::Unlink:
            ApplyNameChange(names_, operation);
            // Queued in the order made, which Materialise relies on to replay kept changes in that
            // same order.
            pendingNameChanges_.push_back(operation);
            break;
        case FileOperation::Kind::Write: {
            File& file = files_.at(operation.file);
            // Grows the written copy to cover the write, zero-filling any gap, and marks every
            // sector the byte range touches: offset 500 with 20 bytes ends at 520 and marks
            // sectors 0 and 1.
            const std::size_t end = operation.offset + operation.bytes.size();
            if (file.written.size() < end) {
                file.written.resize(end);
            }
            std::copy(operation.bytes.begin(), operation.bytes.end(),
                      file.written.begin() + static_cast<std::ptrdiff_t>(operation.offset));
            for (std::size_t sector = operation.offset / kSector; sector * kSector < end;
                 ++sector) {
                file.pendingSectors.insert(sector);
            }
            break;
        }
        case FileOperation::Kind::SyncFile: {
            File& file = files_.at(operation.file);
            // A sync makes everything written durable at once and clears the file's pending
            // sectors, so the file drops out of later choices.
            file.durable = file.written;
            file.pendingSectors.clear();
            break;
        }
        case FileOperation::Kind::SyncFolder:
            // Only the names in that folder reach the disk; a folder's
            // names are its own, so the others keep their order.
            std::erase_if(pendingNameChanges_, [&](const FileOperation& change) {
                if (FolderOf(change) != operation.name) {
                    return false;
                }
                ApplyNameChange(durableNames_, change);
                return true;
            });
            break;
    }
}

double PowerCutDisk::ChoiceBits() const {
    // Counts one bit per pending name change, and for each file with pending sectors one bit per
    // sector plus two for its four sizes. Three pending names and one file with two pending
    // sectors give 3 + 2 + 2 = 7 bits, that is 128 choices.
    double bits = static_cast<double>(pendingNameChanges_.size());
    for (const auto& [id, file] : files_) {
        if (!file.pendingSectors.empty()) {
            bits += static_cast<double>(file.pendingSectors.size()) + std::log2(kSizes);
        }
    }
    return bits;
}

PowerCutDisk::Choice PowerCutDisk::Decode(std::size_t number) const {
    Choice choice;
    // Reads number as mixed-radix digits, lowest first: one binary digit per pending name change,
    // then, for each file with pending sectors in the order ChoiceBits counts them, a base-4 digit
    // for the size and one binary digit per sector. Each number below 2 to the power of ChoiceBits
    // therefore gives a different Choice.
    for (std::size_t i = 0; i < pendingNameChanges_.size(); ++i, number /= 2) {
        choice.keptNameChanges.push_back(number % 2 == 1);
    }
    for (const auto& [id, file] : files_) {
        if (file.pendingSectors.empty()) {
            continue;
        }
        FileChoice& fileChoice = choice.files[id];
        fileChoice.size = static_cast<Size>(number % kSizes);
        number /= kSizes;
        for (std::size_t i = 0; i < file.pendingSectors.size(); ++i, number /= 2) {
            fileChoice.keptSectors.push_back(number % 2 == 1);
        }
    }
    return choice;
}

PowerCutDisk::Choice PowerCutDisk::Extreme(bool keepNames, bool keepData, Size size) const {
    Choice choice;
    choice.keptNameChanges.assign(pendingNameChanges_.size(), keepNames);
    for (const auto& [id, file] : files_) {
        if (!file.pendingSectors.empty()) {
            choice.files[id] = {std::vector<bool>(file.pendingSectors.size(), keepData), size};
        }
    }
    return choice;
}

PowerCutDisk::Choice PowerCutDisk::Draw(std::mt19937& random) const {
    std::bernoulli_distribution coin;
    Choice choice;
    // Half the draws keep the name changes in the order they were made, as
    // a journalling file system does; the others keep any of them.
    if (coin(random)) {
        // Keeps a prefix of the changes, from none up to all of them inclusive.
        const std::size_t kept =
            std::uniform_int_distribution<std::size_t>(0, pendingNameChanges_.size())(random);
        for (std::size_t i = 0; i < pendingNameChanges_.size(); ++i) {
            choice.keptNameChanges.push_back(i < kept);
        }
    } else {
        for (std::size_t i = 0; i < pendingNameChanges_.size(); ++i) {
            choice.keptNameChanges.push_back(coin(random));
        }
    }
    for (const auto& [id, file] : files_) {
        if (file.pendingSectors.empty()) {
            continue;
        }
        FileChoice& fileChoice = choice.files[id];
        // Any of the four sizes, ThroughKeptData included, which Extreme is never asked for.
        fileChoice.size =
            static_cast<Size>(std::uniform_int_distribution<int>(0, kSizes - 1)(random));
        for (std::size_t i = 0; i < file.pendingSectors.size(); ++i) {
            fileChoice.keptSectors.push_back(coin(random));
        }
    }
    return choice;
}

std::vector<std::byte> PowerCutDisk::ContentOf(int id, const Choice& choice) const {
    const File& file = files_.at(id);
    // A file with no pending data is as last synced in every state.
    const auto fileChoice = choice.files.find(id);
    if (fileChoice == choice.files.end()) {
        return file.durable;
    }
    // Starts from the durable bytes, widened with zeros to the written size, then lays each kept
    // sector's written bytes over them, clipping the last sector at the written end. keptEnd ends
    // at the furthest byte a kept sector reaches, or at the durable size when none reaches past
    // it.
    std::vector<std::byte> content = file.durable;
    content.resize(std::max(file.durable.size(), file.written.size()));
    std::size_t keptEnd = file.durable.size();
    std::size_t i = 0;
    for (const std::size_t sector : file.pendingSectors) {
        const bool kept = fileChoice->second.keptSectors[i++];
        const std::size_t begin = sector * kSector;
        const std::size_t end = std::min(begin + kSector, file.written.size());
        if (kept && begin < end) {
            std::copy(file.written.begin() + static_cast<std::ptrdiff_t>(begin),
                      file.written.begin() + static_cast<std::ptrdiff_t>(end),
                      content.begin() + static_cast<std::ptrdiff_t>(begin));
            keptEnd = std::max(keptEnd, end);
        }
    }
    switch (fileChoice->second.size) {
        case Size::Durable:
            content.resize(file.durable.size());
            break;
        case Size::Written:
            content.resize(file.written.size());
            break;
        case Size::WrittenOverGarbage:
            content.resize(file.written.size());
            i = 0;
            for (const std::size_t sector : file.pendingSectors) {
                // Garbage goes only past the durable end. With 100 durable bytes, 700 written and
                // sector 1 not kept, bytes 512 to 699 become garbage; if sector 0 is not kept,
                // bytes 100 to 511 do.
                const std::size_t begin = std::max(sector * kSector, file.durable.size());
                const std::size_t end = std::min((sector + 1) * kSector, content.size());
                if (!fileChoice->second.keptSectors[i++] && begin < end) {
                    std::fill(content.begin() + static_cast<std::ptrdiff_t>(begin),
                              content.begin() + static_cast<std::ptrdiff_t>(end), kGarbage);
                }
            }
            break;
        case Size::ThroughKeptData:
            // The size ends with the last kept sector: 700 bytes written with only sector 0 kept
            // gives 512.
            content.resize(keptEnd);
            break;
    }
    return content;
}

PowerCutDisk::Files PowerCutDisk::Materialise(
    const Choice& choice, const std::function<bool(const std::string&)>& wanted) const {
    // Kept pending changes replay in order over the durable names, so a rename whose create was
    // dropped finds no old name and does nothing.
    std::map<std::string, int> names = durableNames_;
    for (std::size_t i = 0; i < pendingNameChanges_.size(); ++i) {
        if (choice.keptNameChanges[i]) {
            ApplyNameChange(names, pendingNameChanges_[i]);
        }
    }
    Files files;
    // Names that wanted rejects are never built; two linked names each get their own copy of the
    // file's bytes.
    for (const auto& [name, id] : names) {
        if (wanted(name)) {
            files[name] = ContentOf(id, choice);
        }
    }
    return files;
}

void PowerCutDisk::ForEachState(std::size_t limit, std::mt19937& random,
                                const std::function<bool(const std::string&)>& wanted,
                                const std::function<void(const Files&)>& visit) const {
    // Enumerates every choice when there are at most limit of them. With limit 48 the threshold is
    // log2 48, about 5.58 bits: 5 bits give all 32 states, while 6 bits go to sampling.
    if (ChoiceBits() <= std::log2(static_cast<double>(limit))) {
        const auto count = static_cast<std::size_t>(std::llround(std::exp2(ChoiceBits())));
        for (std::size_t number = 0; number < count; ++number) {
            visit(Materialise(Decode(number), wanted));
        }
        return;
    }
    std::size_t made = 0;
    // Makes twelve extremes (two name choices by three sizes by two data choices), each only while
    // under limit. With no pending data, the size and data loops repeat the same state.
    for (const bool keepNames : {true, false}) {
        for (const Size size : {Size::Durable, Size::Written, Size::WrittenOverGarbage}) {
            for (const bool keepData : {true, false}) {
                if (made < limit) {
                    visit(Materialise(Extreme(keepNames, keepData, size), wanted));
                    ++made;
                }
            }
        }
    }
    // The rest of limit is drawn at random, so repeats are possible.
    for (; made < limit; ++made) {
        visit(Materialise(Draw(random), wanted));
    }
}
