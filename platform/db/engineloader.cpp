/*
 * Finds and loads the database driver library. The search tries the absolute folder recorded in
 * the machine registry, then the running program's own folder. It loads the driver file from the
 * first folder that holds it and calls the library's exported entry point to get the engine. Every
 * failure becomes an EDBEngineError.
 */
#include "db/engineloader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <string>
#include <system_error>

#include "db/engine.h"
#include "registry/registry.h"

namespace db {

namespace {

constexpr const char* kEngineKey = "\\SOFTWARE\\Database Engine\\";
constexpr const char* kDriverFolderValue = "DLLPATH";
constexpr const char* kEntryPoint = "BodelogDatabaseEngine";

// Gives an empty path when the key or value is missing, unreadable or relative; EngineFolders then
// drops it.
std::filesystem::path RecordedEngineFolder() {
    try {
        registry::TRegistry machine(registry::RootKey::LocalMachine);
        if (!machine.OpenKey(kEngineKey, false) || !machine.ValueExists(kDriverFolderValue)) {
            return {};
        }
        // A relative folder would depend on where the program was started.
        const std::filesystem::path folder = machine.ReadString(kDriverFolderValue);
        return folder.is_absolute() ? folder : std::filesystem::path();
    } catch (const sysutils::Exception&) {
        return {};  // an unreadable record is as good as none: try beside the program
    }
}

std::filesystem::path ProgramFolder() {
    std::error_code error;
    // On Linux, /proc/self/exe links to the running executable. If it cannot be read, the path is
    // empty and only the recorded folder is searched.
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : program.parent_path();
}

using EntryPoint = Engine* (*)();

}  // namespace

std::filesystem::path DriverFileName() {
    return "libbodelog_paradox.so";
}

std::vector<std::filesystem::path> EngineFolders() {
    std::vector<std::filesystem::path> folders;
    // This order gives the registry's folder priority over the program's folder.
    for (auto folder : {RecordedEngineFolder(), ProgramFolder()}) {
        if (!folder.empty()) {
            folders.push_back(std::move(folder));
        }
    }
    return folders;
}

Engine& LoadEngine(const std::vector<std::filesystem::path>& folders) {
    // Collects every folder tried. With folders "/a" and "/b" and no driver in either, the message
    // ends "in '/a' '/b'".
    std::string reason = "no driver " + DriverFileName().string() + " in";
    for (const auto& folder : folders) {
        const auto library = folder / DriverFileName();
        reason += " '" + folder.string() + "'";
        // Only a missing file moves on to the next folder; a file that exists but fails to load or
        // lacks the entry point throws at once.
        if (!std::filesystem::exists(library)) {
            continue;
        }
        // Loaded once for the whole run: the engine's objects live in it.
        void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            throw EDBEngineError(std::string("The database engine could not be loaded: ") +
                                 ::dlerror());
        }
        auto entry = reinterpret_cast<EntryPoint>(::dlsym(handle, kEntryPoint));
        Engine* engine = entry != nullptr ? entry() : nullptr;
        if (engine == nullptr) {
            throw EDBEngineError("The database engine could not be loaded: '" + library.string() +
                                 "' is not a database driver");
        }
        return *engine;
    }
    // Also reached with an empty folder list, where the message names no folder.
    throw EDBEngineError("The database engine could not be loaded: " + reason);
}

// Each call repeats the search and the load; nothing here keeps the result.
Engine& DatabaseEngine() {
    return LoadEngine(EngineFolders());
}

}  // namespace db
