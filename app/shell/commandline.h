#pragma once

#include <optional>
#include <span>
#include <string>

#include "history/dayrange.h"
#include "sysutils/exceptions.h"

// The program's one command-line parser. Without arguments the program
// starts as usual; one argument that is not an option names a log to open.
// The export, import and chart forms run without a display. Qt's own options
// (-style fusion, -platform offscreen and the like) are set aside first:
// QApplication takes them from the same arguments when a window starts.
enum class CommandKind { Start, Help, Export, Import, Chart };
enum class CommandUnit { Pounds, Kilograms, Stones };
enum class CommandSeveral { Latest, Earliest, Mean };

struct CommandLine {
    CommandKind kind = CommandKind::Start;
    // Start: the log to open, if one is named. Export, Import, Chart: the log.
    std::optional<std::string> logPath;
    std::string csvPath;              // Export: the file written; Import: the file read
    std::optional<CommandUnit> unit;  // Import: --units
    bool replace = false;             // Import: --replace
    std::optional<std::string> from;  // Import: --from, a reader's name
    CommandSeveral several = CommandSeveral::Latest;         // Import: --several
    bool fillLongGaps = false;                               // Import: --fill-long-gaps
    std::string picturePath;                                 // Chart: the PNG or SVG file written
    history::RangePreset range = history::RangePreset::All;  // Chart: --range
    int width = 1200;                                        // Chart: --size
    int height = 600;
    friend bool operator==(const CommandLine&, const CommandLine&) = default;
};

// Arguments the parser cannot take; the message says what is wrong.
class ECommandLineError : public sysutils::Exception {
public:
    using Exception::Exception;
};

// Parses the arguments after the program's name.
CommandLine ParseCommandLine(std::span<const std::string> arguments);

// What --help prints.
std::string CommandLineHelp();
