/*
 * Keeps one machine-records file as a parsed registry tree in memory. The constructor reads the
 * whole file, every read and write goes to that tree, and only Save puts the tree back on disk,
 * whole. Callers name keys below the local-machine root, and each call adds the root in front
 * before the tree is searched. Strings are stored as their bytes with no terminator, and dwords as
 * four little-endian bytes. Writes and removals set the flag that Changed reports.
 */
#include "installpack/machinerecords.h"

#include <algorithm>

#include <exception>

#include "installpack/einstallerror.h"
#include "registry/regfile.h"
#include "registry/regfileio.h"
#include "registry/rootkey.h"

namespace installpack {

namespace {

// The tree holds full paths, so a key such as "SOFTWARE\\X" is looked up and written under the
// local-machine root's name, a backslash and the key.
std::string FullPath(const std::string& key) {
    return std::string(registry::RootKeyName(registry::RootKey::LocalMachine)) + "\\" + key;
}

// Lowercases ASCII letters only and leaves every other byte as it is, so that the subkey test
// below ignores case.
std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

bool HasSubkeys(const registry::RegTree& tree, const std::string& path) {
    // The trailing backslash keeps sibling keys out: for "A\\B", the key "a\\b\\c" counts as a
    // subkey but "A\\BC" does not.
    const std::string prefix = Lower(path) + "\\";
    for (const registry::RegKey& key : tree.keys) {
        if (Lower(key.path).starts_with(prefix)) {
            return true;
        }
    }
    return false;
}

}  // namespace

MachineRecords::MachineRecords(std::filesystem::path file) : file_(std::move(file)) {
    try {
        tree_ = registry::ReadRegFile(file_);
    } catch (const registry::RegFileError& error) {
        // The parser's message is put into the sentence as it stands, and no write has happened
        // yet, so the file on disk is untouched.
        throw EInstallError("The machine records " + std::string(error.what()) +
                            ". They were left as they are; nothing was changed. Repair the file "
                            "or restore it from a backup, then try again.");
    } catch (const std::exception& error) {
        throw EInstallError("The machine records '" + file_.string() +
                            "' cannot be read: " + error.what());
    }
}

const registry::RegValue* MachineRecords::Find(const std::string& key,
                                               const std::string& name) const {
    // Null when the key is missing; otherwise the key's own lookup decides whether the value is
    // there.
    const registry::RegKey* found = tree_.Find(FullPath(key));
    return found == nullptr ? nullptr : found->Find(name);
}

std::optional<std::string> MachineRecords::ReadString(const std::string& key,
                                                      const std::string& name) const {
    const registry::RegValue* value = Find(key, name);
    // A value of another type reads as absent and is not converted.
    if (value == nullptr || value->type != registry::kRegSz) {
        return std::nullopt;
    }
    std::string text(value->data.begin(), value->data.end());
    // Cuts the text at the first NUL, so a stored terminator and anything after it are dropped:
    // the bytes "abc\0xy" give "abc".
    text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
    return text;
}

std::optional<std::uint32_t> MachineRecords::ReadDword(const std::string& key,
                                                       const std::string& name) const {
    const registry::RegValue* value = Find(key, name);
    // Only exactly four bytes make a dword; any other length reads as absent.
    if (value == nullptr || value->type != registry::kRegDword || value->data.size() != 4) {
        return std::nullopt;
    }
    std::uint32_t number = 0;
    // The bytes are read from the last one down, so they count as little-endian: {0x01, 0x00,
    // 0x00, 0x00} gives 1.
    for (int i = 3; i >= 0; --i) {
        number = (number << 8) | value->data[static_cast<std::size_t>(i)];
    }
    return number;
}

void MachineRecords::WriteString(const std::string& key, const std::string& name,
                                 const std::string& value) {
    // The string's bytes are stored without a terminator, which ReadString accepts.
    tree_.Create(FullPath(key))
        .Set({name, registry::kRegSz, std::vector<std::uint8_t>(value.begin(), value.end())});
    changed_ = true;
}

void MachineRecords::WriteDword(const std::string& key, const std::string& name,
                                std::uint32_t value) {
    // The reverse of ReadDword: 0x01020304 is stored as {0x04, 0x03, 0x02, 0x01}.
    std::vector<std::uint8_t> data(4);
    for (std::size_t i = 0; i < 4; ++i) {
        data[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    tree_.Create(FullPath(key)).Set({name, registry::kRegDword, std::move(data)});
    changed_ = true;
}

void MachineRecords::Remove(const std::string& key, const std::string& name) {
    const std::string path = FullPath(key);
    const registry::RegKey* found = tree_.Find(path);
    // Removing something that is not there changes nothing and leaves the changed flag as it was.
    if (found == nullptr || found->Find(name) == nullptr) {
        return;
    }
    // Create is used here because Find gives only a const key.
    tree_.Create(path).Remove(name);
    changed_ = true;
    // Only this key is pruned, and only when it holds no values and no subkeys; parent keys left
    // empty stay.
    if (tree_.Find(path)->values.empty() && !HasSubkeys(tree_, path)) {
        tree_.Remove(path);
    }
}

// Keys that exist but hold no values do not count.
bool MachineRecords::HoldsValues() const {
    return std::ranges::any_of(tree_.keys,
                               [](const registry::RegKey& key) { return !key.values.empty(); });
}

void MachineRecords::Save() const {
    try {
        // Save leaves the changed flag as it is.
        registry::SaveRegFile(file_, tree_, registry::kMachineRecordModes);
    } catch (const std::exception& error) {
        throw EInstallError("The machine records '" + file_.string() +
                            "' cannot be written: " + error.what());
    }
}

}  // namespace installpack
