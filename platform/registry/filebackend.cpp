#include <exception>
#include <filesystem>
#include <optional>
#include <vector>

#include "registry/regfileio.h"
#include "registry/registrybackend.h"

namespace registry {

namespace {

namespace fs = std::filesystem;

// A root kept in registry files: every call loads the file anew, and every
// write replaces it, so no state but the open key's path outlives a call.
// The user's settings file is set aside when it cannot be parsed; a machine
// records file never is: other products keep their records in it, so it
// counts as holding nothing for reads and refuses every write.
class FileBackend final : public RegistryBackend {
public:
    FileBackend(RootKey root, const RegistryLocations& locations)
        : rootName_(RootKeyName(root)),
          machine_(root == RootKey::LocalMachine),
          filesToRead_(locations.FilesToRead(root)),
          fileToWrite_(locations.FileToWrite(root)) {}

    bool OpenKey(const std::string& path, bool canCreate) override {
        const std::string full = FullPath(path);
        try {
            if (path.empty() || ExistsInAnyFile(full)) {
                key_ = full;
                return true;
            }
            if (!canCreate || fileToWrite_.empty()) {
                return false;
            }
            RegTree tree = Load(fileToWrite_);
            tree.Create(full);
            Save(tree);
        } catch (const std::exception&) {
            return false;
        }
        key_ = full;
        return true;
    }

    void CloseKey() override { key_.clear(); }

    std::optional<RegValue> QueryValue(const std::string& name) override {
        for (const fs::path& file : filesToRead_) {
            const std::optional<RegTree> tree = LoadForReading(file);
            const RegKey* key = tree ? tree->Find(key_) : nullptr;
            const RegValue* value = key == nullptr ? nullptr : key->Find(name);
            if (value != nullptr) {
                return *value;
            }
        }
        return std::nullopt;
    }

    bool SetValue(const RegValue& value) override {
        if (fileToWrite_.empty()) {
            return false;
        }
        try {
            RegTree tree = Load(fileToWrite_);
            tree.Create(key_).Set(value);
            Save(tree);
        } catch (const std::exception&) {
            return false;
        }
        return true;
    }

private:
    std::string FullPath(const std::string& path) const {
        return path.empty() ? rootName_ : rootName_ + "\\" + path;
    }

    RegTree Load(const fs::path& file) const {
        return machine_ ? ReadRegFile(file) : LoadRegFileKeepingBackup(file);
    }

    // A file that cannot be read holds no value that can be read.
    std::optional<RegTree> LoadForReading(const fs::path& file) const {
        try {
            return Load(file);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }

    void Save(const RegTree& tree) const {
        if (machine_) {
            SaveRegFile(fileToWrite_, tree, kMachineRecordModes);
        } else {
            SaveRegFile(fileToWrite_, tree);
        }
    }

    bool ExistsInAnyFile(const std::string& full) const {
        for (const fs::path& file : filesToRead_) {
            const std::optional<RegTree> tree = LoadForReading(file);
            if (tree && tree->Exists(full)) {
                return true;
            }
        }
        return false;
    }

    std::string rootName_;
    bool machine_;
    std::vector<fs::path> filesToRead_;
    fs::path fileToWrite_;
    std::string key_;
};

}  // namespace

std::unique_ptr<RegistryBackend> MakeRegistryBackend(RootKey root,
                                                     const RegistryLocations& locations) {
    return std::make_unique<FileBackend>(root, locations);
}

}  // namespace registry
