/*
 * Turns the program's arguments into a CommandLine. WithoutQtOptions first drops Qt's options and
 * their values; the first remaining argument then picks the form, and that form's parser takes its
 * paths in a fixed order and its options in any order, each option once, through the Arguments
 * cursor. Every wrong argument throws ECommandLineError with a message naming it. CommandLineHelp
 * describes the same forms, wrapping lists supplied by the importers with Wrapped.
 */
#include "shell/commandline.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <string_view>
#include <utility>
#include <vector>

#include "importers/importkinds.h"

namespace {

// The options QApplication and its platform plugin take out of the
// arguments themselves, with one dash or two. Those that take a value take
// the next argument, whatever it is; -style, -stylesheet and -qmljsdebugger
// also take it after '='.
constexpr std::array<std::string_view, 17> kQtOptionsWithValue{
    "-platform", "-platformpluginpath", "-platformtheme", "-plugin", "-qwindowgeometry",
    "-qwindowicon", "-qwindowtitle", "-session", "-style", "-stylesheet", "-qmljsdebugger",
    // X11's, which the xcb platform takes
    "-display", "-geometry", "-title", "-icon", "-name", "-visual"};
// Qt options that take no value, so only the argument itself is dropped.
constexpr std::array<std::string_view, 5> kQtFlags{"-reverse", "-widgetcount", "-testability",
                                                   "-nograb", "-dograb"};
// Prefixes that make one argument hold both an option and its value, as in '-style=fusion',
// dropped as a whole.
constexpr std::array<std::string_view, 3> kQtOptionsWithEquals{
    "-style=", "-stylesheet=", "-qmljsdebugger="};

// A linear search; names must match exactly, case included.
bool Holds(std::span<const std::string_view> names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The arguments without Qt's options and their values, which the window
// takes when the program starts one and the other forms never need.
std::vector<std::string> WithoutQtOptions(std::span<const std::string> arguments) {
    std::vector<std::string> own;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view name = arguments[i];
        // One dash of a '--' is removed only for the comparisons, so '--style' is tested as
        // '-style'; a kept argument is pushed as it was given.
        if (name.starts_with("--")) {
            name.remove_prefix(1);
        }
        const bool withEquals =
            std::any_of(kQtOptionsWithEquals.begin(), kQtOptionsWithEquals.end(),
                        [name](std::string_view prefix) { return name.starts_with(prefix); });
        // Skips the value too, whatever it is, even another option; after the last argument i just
        // passes the end. Example: {"-style", "fusion", "a.db"} leaves {"a.db"}.
        if (Holds(kQtOptionsWithValue, name)) {
            ++i;
        } else if (!Holds(kQtFlags, name) && !withEquals) {
            own.push_back(arguments[i]);
        }
    }
    return own;
}

// A lone '-' is not an option, so it can be taken as a path.
bool IsOption(const std::string& argument) {
    return argument.size() > 1 && argument.starts_with('-');
}

// The arguments of one form, taken in order.
class Arguments {
public:
    explicit Arguments(std::span<const std::string> arguments) : arguments_(arguments) {}

    bool AtEnd() const { return next_ == arguments_.size(); }
    // No bounds check: every caller tests AtEnd first.
    const std::string& Take() { return arguments_[next_++]; }

    // A file name the form needs next.
    std::string TakePath(const std::string& form, const char* what) {
        // An option where a path belongs is refused, so '--import --units kg' says the file to
        // read is needed.
        if (AtEnd() || IsOption(arguments_[next_])) {
            throw ECommandLineError(form + " needs " + what);
        }
        return Take();
    }

private:
    std::span<const std::string> arguments_;
    std::size_t next_ = 0;
};

// A missing value and an unknown one give the same message; the value must match exactly, in lower
// case.
CommandUnit ParseUnit(Arguments& arguments) {
    if (!arguments.AtEnd()) {
        const std::string& unit = arguments.Take();
        if (unit == "lb") {
            return CommandUnit::Pounds;
        }
        if (unit == "kg") {
            return CommandUnit::Kilograms;
        }
        if (unit == "st") {
            return CommandUnit::Stones;
        }
    }
    throw ECommandLineError("--units needs lb, kg or st");
}

CommandSeveral ParseSeveral(Arguments& arguments) {
    if (!arguments.AtEnd()) {
        const std::string& several = arguments.Take();
        if (several == "latest") {
            return CommandSeveral::Latest;
        }
        if (several == "earliest") {
            return CommandSeveral::Earliest;
        }
        if (several == "mean") {
            return CommandSeveral::Mean;
        }
    }
    throw ECommandLineError("--several needs latest, earliest or mean");
}

std::string ParseFrom(Arguments& arguments) {
    if (!arguments.AtEnd()) {
        std::string name = arguments.Take();
        // A known name gives a non-null kind; the name is kept as text and looked up again when
        // the import runs.
        if (importers::ImportKindNamed(name) != nullptr) {
            return name;
        }
    }
    throw ECommandLineError("--from needs one of " + importers::ImportKindNames());
}

CommandLine ParseImport(Arguments& arguments) {
    CommandLine line;
    line.kind = CommandKind::Import;
    line.csvPath = arguments.TakePath("--import", "the file to read");
    // The two paths come first, in this order; options may follow in any order.
    line.logPath = arguments.TakePath("--import", "the log to import into");
    bool severalGiven = false;
    while (!arguments.AtEnd()) {
        const std::string& option = arguments.Take();
        // Each option is accepted once: a repeat fails its test and falls to the error branch, so
        // '--replace --replace' throws that --import does not take '--replace'. --several needs
        // its own flag because its default, Latest, cannot tell a given value from none.
        if (option == "--units" && !line.unit) {
            line.unit = ParseUnit(arguments);
        } else if (option == "--replace" && !line.replace) {
            line.replace = true;
        } else if (option == "--from" && !line.from) {
            line.from = ParseFrom(arguments);
        } else if (option == "--several" && !std::exchange(severalGiven, true)) {
            line.several = ParseSeveral(arguments);
        } else if (option == "--fill-long-gaps" && !line.fillLongGaps) {
            line.fillLongGaps = true;
        } else {
            throw ECommandLineError("--import does not take '" + option + "'");
        }
    }
    return line;
}

CommandLine ParseExport(Arguments& arguments) {
    CommandLine line;
    line.kind = CommandKind::Export;
    line.logPath = arguments.TakePath("--export", "the log to export");
    line.csvPath = arguments.TakePath("--export", "the CSV file to write");
    // Exactly two paths; anything after them is refused.
    if (!arguments.AtEnd()) {
        throw ECommandLineError("--export does not take '" + arguments.Take() + "'");
    }
    return line;
}

// Text as the help's indented lines, broken between words.
std::string Wrapped(const std::string& text) {
    // The width counts the six-space indent, leaving at most 72 characters of words on a line.
    constexpr std::size_t kWidth = 78;
    const std::string indent = "      ";
    std::string wrapped;
    std::string line = indent;
    std::size_t at = 0;
    // Words are split at single spaces. A word starts a new line only when the line already holds
    // a word and adding it would pass 78, so a word longer than a line stays whole. Example: a
    // 74-character line and a 4-letter word make 79, so the line is ended first.
    while (at < text.size()) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::string word = text.substr(at, end - at);
        if (line.size() > indent.size() && line.size() + 1 + word.size() > kWidth) {
            wrapped += line + '\n';
            line = indent;
        }
        line += (line.size() > indent.size() ? " " : "") + word;
        at = end + 1;
    }
    // The last line is always added, so empty text gives one line of bare indent.
    return wrapped + line + '\n';
}

// The smallest and largest side of a chart's picture, in pixels.
constexpr int kSmallestSide = 100;
constexpr int kLargestSide = 10000;

history::RangePreset ParseRange(Arguments& arguments) {
    constexpr std::array<std::pair<std::string_view, history::RangePreset>, 4> kRanges{{
        {"3m", history::RangePreset::ThreeMonths},
        {"1y", history::RangePreset::OneYear},
        {"5y", history::RangePreset::FiveYears},
        {"all", history::RangePreset::All},
    }};
    if (!arguments.AtEnd()) {
        const std::string& range = arguments.Take();
        for (const auto& [name, preset] : kRanges) {
            if (range == name) {
                return preset;
            }
        }
    }
    throw ECommandLineError("--range needs 3m, 1y, 5y or all");
}

// One side of WIDTHxHEIGHT; the whole text must be the number.
bool ReadSide(std::string_view text, int& side) {
    // from_chars refuses a leading '+' or space and values outside int; the end check refuses
    // trailing text such as '600px', and the range check refuses sides below 100 or above 10000.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), side);
    return error == std::errc() && end == text.data() + text.size() && side >= kSmallestSide &&
           side <= kLargestSide;
}

void ParseSize(Arguments& arguments, CommandLine& line) {
    if (!arguments.AtEnd()) {
        const std::string_view size = arguments.Take();
        // Split at the first lowercase 'x'. Example: '1200x600' gives 1200 and 600, while
        // '1200X600' has no 'x' and '12x00x600' tries '12', so both are refused.
        const std::size_t x = size.find('x');
        if (x != std::string_view::npos && ReadSide(size.substr(0, x), line.width) &&
            ReadSide(size.substr(x + 1), line.height)) {
            return;
        }
    }
    throw ECommandLineError("--size needs WIDTHxHEIGHT in pixels, each from " +
                            std::to_string(kSmallestSide) + " to " + std::to_string(kLargestSide) +
                            ", such as 1200x600");
}

bool IsPicturePath(std::string_view path) {
    // Compares from the end, lowering only the path's characters, so 'Chart.PNG' matches; the path
    // must be longer than the ending, so '.png' alone is refused.
    const auto endsWith = [path](std::string_view ending) {
        return path.size() > ending.size() &&
               std::equal(ending.rbegin(), ending.rend(), path.rbegin(), [](char a, char b) {
                   return a == std::tolower(static_cast<unsigned char>(b));
               });
    };
    return endsWith(".png") || endsWith(".svg");
}

CommandLine ParseChart(Arguments& arguments) {
    CommandLine line;
    line.kind = CommandKind::Chart;
    line.logPath = arguments.TakePath("--chart", "the log to draw");
    line.picturePath = arguments.TakePath("--chart", "the picture to write (.png or .svg)");
    if (!IsPicturePath(line.picturePath)) {
        throw ECommandLineError("--chart writes a .png or .svg file, not '" + line.picturePath +
                                "'");
    }
    bool ranged = false;
    bool sized = false;
    while (!arguments.AtEnd()) {
        const std::string& option = arguments.Take();
        // std::exchange sets the flag and returns its old value, so a second --range is refused.
        if (option == "--range" && !std::exchange(ranged, true)) {
            line.range = ParseRange(arguments);
        } else if (option == "--size" && !std::exchange(sized, true)) {
            ParseSize(arguments, line);
        } else {
            throw ECommandLineError("--chart does not take '" + option + "'");
        }
    }
    return line;
}

}  // namespace

CommandLine ParseCommandLine(std::span<const std::string> arguments) {
    const std::vector<std::string> own = WithoutQtOptions(arguments);
    Arguments args(own);
    // Nothing left after Qt's options means a plain start with no log.
    if (args.AtEnd()) {
        return {};
    }
    const std::string& first = args.Take();
    if (first == "--export") {
        return ParseExport(args);
    }
    if (first == "--import") {
        return ParseImport(args);
    }
    if (first == "--chart") {
        return ParseChart(args);
    }
    CommandLine line;
    if (first == "--help") {
        if (!args.AtEnd()) {
            throw ECommandLineError("--help does not take '" + args.Take() + "'");
        }
        line.kind = CommandKind::Help;
        return line;
    }
    // One bare argument names the log to open. The forms must come first: 'a.db --export' reaches
    // the next test and throws that only one log can be opened.
    if (!IsOption(first) && args.AtEnd()) {
        line.logPath = first;
        return line;
    }
    if (!IsOption(first)) {
        throw ECommandLineError("only one log can be opened");
    }
    throw ECommandLineError("unknown option '" + first + "'");
}

// The import part wraps lists supplied by the importers, so the help follows the kinds they know.
std::string CommandLineHelp() {
    return "Usage:\n"
           "  Bodelog [LOG.db]\n"
           "      Start Bodelog, opening LOG.db if it is given.\n"
           "  Bodelog --export LOG.db OUT.csv\n"
           "      Write the log as CSV: date,weight_lb,weight_kg, one line per day.\n"
           "  Bodelog --import IN.csv LOG.db [--units lb|kg|st] [--replace] [--from NAME]\n"
           "                 [--several latest|earliest|mean] [--fill-long-gaps]\n"
           "      Read a file into an existing log: Bodelog's own CSV export, a plain file\n"
           "      of a date and a weight per line, or another program's export (its file,\n"
           "      the zip the program gives, or a folder of Fitbit's weight files):\n" +
           Wrapped(importers::KnownPrograms() + ".") +
           "      The kind is told from the file's content; --from NAME reads it as one\n"
           "      kind, NAME one of:\n" +
           Wrapped(importers::ImportKindNames() + ".") +
           "      A file that does not say its unit needs --units (a stone is 14 lb); one\n"
           "      that says it refuses a --units that contradicts it. Of several weighings\n"
           "      a day the latest by its time counts, or as --several says. Days the log\n"
           "      has already keep their weight unless --replace is given. Days missing\n"
           "      inside the file's span are filled, but more than 366 in a row only with\n"
           "      --fill-long-gaps.\n"
           "      Exits with 1, changing nothing, when the file held lines to import and\n"
           "      every one was refused; a file whose lines were partly refused is imported\n"
           "      and exits with 0, the refused lines counted in its summary.\n"
           "  Bodelog --chart LOG.db OUT.png|OUT.svg [--range 3m|1y|5y|all] [--size WxH]\n"
           "      Draw the log's whole history (or its newest 3 months, year or 5 years)\n"
           "      with its trend, as a PNG or SVG picture of W by H pixels (1200x600 unless\n"
           "      given). Needs no display.\n"
           "  Bodelog --help\n"
           "      Show this help.\n"
           "Qt's own options, such as -style NAME or -platform NAME, may be given with\n"
           "any form: the window takes them, and the forms without one ignore them.\n"
           "Exit status: 0 when done, 1 when it failed, 2 when the command line is wrong.\n";
}
