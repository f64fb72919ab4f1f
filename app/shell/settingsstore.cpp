/*
 * Keeps the program's settings under the user's registry key through TRegistry, opening and
 * closing the key on each call. Once CheckSettingsFile finds the file unreadable, the activation
 * read and SetRegInfo use a map in memory instead. Goals are stored per person name as eight
 * little-endian bytes. Failed reads become defaults, some of which are written back, and
 * WriteQuietly swallows failed writes.
 */
#include "shell/settingsstore.h"

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <utility>

#include "core/getname.h"
#include "registry/registry.h"
#include "registry/userfilecheck.h"

namespace {

using registry::ERegistryException;
using registry::RootKey;
using registry::TRegistry;

constexpr const char* kKeyPath = "\\Software\\Halvane\\Bodelog\\";
constexpr const char* kAppearancePath = "\\Software\\Halvane\\Bodelog\\Appearance";
constexpr const char* kColours = "Colours";
constexpr const char* kCurrentFile = "Current File";
constexpr const char* kAutoEntry = "Auto Entry";
constexpr const char* kPounds = "Pounds";

// Eight bytes are the size of a double, the width at which a goal is stored.
constexpr int kGoalSize = 8;
using GoalBytes = std::array<std::uint8_t, kGoalSize>;

// The goal as stored: the single-precision number widened to a double, in
// little-endian byte order whatever the machine's.
GoalBytes EncodeGoal(float goal) {
    // Example: 1.0f widens to the double 1.0, whose bits 0x3FF0000000000000 are stored lowest byte
    // first, as 00 00 00 00 00 00 F0 3F.
    const auto bits = std::bit_cast<std::uint64_t>(static_cast<double>(goal));
    GoalBytes bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
    return bytes;
}

float DecodeGoal(const GoalBytes& bytes) {
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bits |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    }
    // Every float is exactly representable as a double, so a goal written by EncodeGoal comes back
    // unchanged.
    return static_cast<float>(std::bit_cast<double>(bits));
}

// A write whose failure loses only this one value.
template <typename Write>
void WriteQuietly(Write&& write) {
    // Only ERegistryException is caught, and any other exception still reaches the caller.
    try {
        std::forward<Write>(write)();
    } catch (const ERegistryException&) {
        // Dropped on purpose: the store never reports a failure.
    }
}

void WriteGoal(TRegistry& reg, const std::string& personName, float goal) {
    const GoalBytes bytes = EncodeGoal(goal);
    WriteQuietly([&] { reg.WriteBinaryData(personName, bytes.data(), kGoalSize); });
}

// Both booleans, or when either cannot be read, both rewritten as true.
void ReadBooleans(TRegistry& reg, ActivationSettings& settings) {
    try {
        // If "Auto Entry" reads but "Pounds" fails, the handler still overwrites the autoEntry
        // already read with true.
        settings.autoEntry = reg.ReadInteger(kAutoEntry) != 0;
        settings.pounds = reg.ReadInteger(kPounds) != 0;
    } catch (const ERegistryException&) {
        WriteQuietly([&] { reg.WriteInteger(kAutoEntry, 1); });
        WriteQuietly([&] { reg.WriteInteger(kPounds, 1); });
        settings.autoEntry = true;
        settings.pounds = true;
    }
}

// False when "Current File" exists but cannot be read; a missing value is
// empty text.
bool ReadCurrentFile(const TRegistry& reg, std::string& currentFile) {
    // A missing value is not an error: the text is cleared and the goal is read next.
    if (!reg.ValueExists(kCurrentFile)) {
        currentFile.clear();
        return true;
    }
    try {
        currentFile = reg.ReadString(kCurrentFile);
        return true;
    } catch (const ERegistryException&) {
        return false;
    }
}

// Only a binary value of exactly eight bytes holds a goal.
std::optional<float> ReadGoal(const TRegistry& reg, const std::string& personName) {
    GoalBytes bytes{};
    try {
        // A value of any other length, such as four bytes, counts as no goal, and the caller then
        // resets it.
        if (reg.ReadBinaryData(personName, bytes.data(), kGoalSize) != kGoalSize) {
            return std::nullopt;
        }
    } catch (const ERegistryException&) {
        return std::nullopt;
    }
    return DecodeGoal(bytes);
}

}  // namespace

SettingsStore::SettingsStore(registry::RegistryLocations locations)
    : locations_(std::move(locations)) {}

std::string SettingsStore::CheckSettingsFile() {
    const registry::UserFileCheck check = registry::CheckUserFile(locations_);
    switch (check.result) {
        // A sound file gives an empty message, which tells the caller there is nothing to say.
        case registry::UserFileCheck::Result::Sound:
            break;
        case registry::UserFileCheck::Result::SetAside:
            return "Your settings could not be read and were reset; the old file is " +
                   check.keptAs.filename().string() + ".";
        case registry::UserFileCheck::Result::Unreadable:
            // From here on, the activation read and SetRegInfo use inMemory_ instead of the
            // registry file.
            unreadable_ = true;
            return "Your settings cannot be read (" + check.error +
                   "). Bodelog goes on without opening a log and changes no setting until it is "
                   "started again.";
    }
    return {};
}

ActivationSettings SettingsStore::ReadActivationSettings(std::string& currentFile) const {
    if (unreadable_) {
        // currentFile keeps the caller's text unless a file was set during this run. The goal is
        // looked up under GetName of that text and defaults to 0.
        if (inMemory_.currentFile) {
            currentFile = *inMemory_.currentFile;
        }
        ActivationSettings settings = inMemory_.flags;
        const auto goal = inMemory_.goals.find(GetName(currentFile));
        settings.goal = goal == inMemory_.goals.end() ? 0.0f : goal->second;
        return settings;
    }
    ActivationSettings settings;
    TRegistry reg(RootKey::CurrentUser, locations_);
    // If the key cannot be opened, the defaults (true, true, 0) are returned and currentFile is
    // left as given.
    if (!reg.OpenKey(kKeyPath, true)) {
        return settings;
    }
    ReadBooleans(reg, settings);
    // A "Current File" that cannot be read also counts as a goal that cannot
    // be read: the goal of the file kept from before is reset.
    const std::optional<float> goal =
        ReadCurrentFile(reg, currentFile) ? ReadGoal(reg, GetName(currentFile)) : std::nullopt;
    // There are three outcomes. A goal that is read is used. With no goal but a named file, 0 is
    // written and returned. With no goal and no file, goal stays 0 and nothing is written.
    if (goal) {
        settings.goal = *goal;
    } else if (!currentFile.empty()) {
        WriteGoal(reg, GetName(currentFile), 0.0f);
        settings.goal = 0.0f;
    }
    reg.CloseKey();
    return settings;
}

void SettingsStore::SetRegInfo(int selector, const std::string& text, bool flag,
                               float number) const {
    if (unreadable_) {
        // In this mode nothing is written to disk, and because inMemory_ is mutable, this const
        // method can record the choice.
        switch (selector) {
            case 1:
                inMemory_.currentFile = text;
                break;
            case 2:
                inMemory_.flags.autoEntry = flag;
                break;
            case 3:
                inMemory_.flags.pounds = flag;
                break;
            case 4:
                // Goals are keyed by text exactly as passed, while the activation read looks them
                // up by GetName of the current file.
                inMemory_.goals[text] = number;
                break;
            default:
                break;
        }
        return;
    }
    TRegistry reg(RootKey::CurrentUser, locations_);
    // A key that cannot be opened drops the write silently, just as a failed write is dropped.
    if (!reg.OpenKey(kKeyPath, true)) {
        return;
    }
    switch (selector) {
        case 1:
            WriteQuietly([&] { reg.WriteString(kCurrentFile, text); });
            break;
        case 2:
            WriteQuietly([&] { reg.WriteInteger(kAutoEntry, flag ? 1 : 0); });
            break;
        case 3:
            WriteQuietly([&] { reg.WriteInteger(kPounds, flag ? 1 : 0); });
            break;
        case 4:
            WriteGoal(reg, text, number);
            break;
        default:
            break;
    }
    reg.CloseKey();
}

vcl::ColourScheme SettingsStore::ReadColours() const {
    TRegistry reg(RootKey::CurrentUser, locations_);
    if (!reg.OpenKey(kAppearancePath, false)) {
        return vcl::ColourScheme::System;
    }
    std::optional<vcl::ColourScheme> scheme;
    try {
        // A name that ColourSchemeNamed does not match leaves scheme empty, which also yields
        // System.
        scheme = vcl::ColourSchemeNamed(reg.ReadString(kColours));
    } catch (const ERegistryException&) {
        // Missing or not text: the platform's colours.
    }
    reg.CloseKey();
    return scheme.value_or(vcl::ColourScheme::System);
}

void SettingsStore::WriteColours(vcl::ColourScheme scheme) const {
    TRegistry reg(RootKey::CurrentUser, locations_);
    if (!reg.OpenKey(kAppearancePath, true)) {
        return;
    }
    // The scheme is stored as its name, the same text that ReadColours hands to ColourSchemeNamed.
    WriteQuietly([&] { reg.WriteString(kColours, std::string(vcl::ColourSchemeName(scheme))); });
    reg.CloseKey();
}
