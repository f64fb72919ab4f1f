#pragma once

#include <map>
#include <optional>
#include <string>

#include "registry/registrylocations.h"
#include "vcl/colourscheme.h"

// What the activation sequence takes from the settings store.
struct ActivationSettings {
    bool autoEntry = true;
    bool pounds = true;
    float goal = 0.0f;
};

// The program's settings under the user's registry key: the weight log in
// use, automatic entry at start-up, the unit system, and one goal per person
// name. Unreadable values take their defaults, which are written back, and
// failed writes are dropped. Every call opens and closes the key anew.
//
// Only trouble with the settings file as a whole is said, once, at the
// start (CheckSettingsFile): a file that cannot be parsed is set aside; one
// that cannot be read at all is left alone for the run, and what the user
// chooses meanwhile is kept in memory, never written over it.
class SettingsStore {
public:
    // Off Windows, the registry files are taken from `locations`.
    explicit SettingsStore(
        registry::RegistryLocations locations = registry::RegistryLocations::FromEnvironment());

    // What the start is to say about the settings file before anything
    // else; empty when there is nothing to say.
    std::string CheckSettingsFile();
    // The settings file could not be read: the run goes on without it.
    bool Unreadable() const { return unreadable_; }

    // The reads of the activation sequence, in order: "Auto Entry" and
    // "Pounds", then "Current File" into `currentFile`, then the goal of its
    // person name. `currentFile` keeps its text when "Current File" exists
    // but cannot be read, or when the key cannot be opened.
    ActivationSettings ReadActivationSettings(std::string& currentFile) const;

    // Writes one setting: 1 "Current File" = text, 2 "Auto Entry" = flag,
    // 3 "Pounds" = flag, 4 the goal of person name `text` = number. Any other
    // selector writes nothing.
    void SetRegInfo(int selector, const std::string& text, bool flag, float number) const;

    // The colour scheme, kept apart from the values named after persons in
    // the subkey "Appearance" as the text "Colours". A value that is
    // missing, not text or no scheme's name counts as System and is left as
    // it is: only the user's choice writes it.
    vcl::ColourScheme ReadColours() const;
    void WriteColours(vcl::ColourScheme scheme) const;

private:
    // The settings of a run whose file cannot be read.
    struct InMemory {
        ActivationSettings flags;
        std::optional<std::string> currentFile;
        std::map<std::string, float> goals;
    };

    registry::RegistryLocations locations_;
    bool unreadable_ = false;
    // Not the store's state but a stand-in for the file it cannot use.
    mutable InMemory inMemory_;
};
