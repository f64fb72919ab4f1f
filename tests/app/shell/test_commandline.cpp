// The one command-line parser: each form it takes and each it refuses.
#include "shell/commandline.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One form the parser must accept: the arguments after the program name and the CommandLine it
// must produce, compared whole with ==.
struct Accepted {
    std::vector<std::string> arguments;
    CommandLine expected;
};

// Takes the log before the CSV path, while --import names the CSV first on the command line. All
// other fields keep their default values.
CommandLine Line(CommandKind kind, std::optional<std::string> log, std::string csv = {},
                 std::optional<CommandUnit> unit = {}, bool replace = false) {
    // Starts from a default CommandLine, so any field not set here must also equal the parser's
    // default for the equality check to hold.
    CommandLine line;
    line.kind = kind;
    line.logPath = std::move(log);
    line.csvPath = std::move(csv);
    line.unit = unit;
    line.replace = replace;
    return line;
}

// The chart case always uses the log "Jane.db". By default the range is All and the size is 1200
// by 600, so a chart line with no --range or --size must come out with exactly these.
CommandLine Chart(std::string picture, history::RangePreset range = history::RangePreset::All,
                  int width = 1200, int height = 600) {
    CommandLine line = Line(CommandKind::Chart, "Jane.db");
    line.picturePath = std::move(picture);
    line.range = range;
    line.width = width;
    line.height = height;
    return line;
}

// Parameterised over Accepted, so each case is its own test with its own failure.
class AcceptedTest : public ::testing::TestWithParam<Accepted> {};

TEST_P(AcceptedTest, Parses) {
    // Calls ParseCommandLine twice through GetParam, and the whole structure must be equal.
    EXPECT_EQ(ParseCommandLine(GetParam().arguments), GetParam().expected);
}

// No arguments means starting with no log, and one bare argument is the log. Options after the
// positional paths may come in any order. The extension check ignores case ("Out.SVG"), and a
// trailing Qt option such as -platform is left alone.
INSTANTIATE_TEST_SUITE_P(
    Forms, AcceptedTest,
    ::testing::Values(
        Accepted{{}, Line(CommandKind::Start, std::nullopt)},
        Accepted{{"Jane Doe.db"}, Line(CommandKind::Start, "Jane Doe.db")},
        Accepted{{"--help"}, Line(CommandKind::Help, std::nullopt)},
        Accepted{{"--export", "Jane.db", "out.csv"},
                 Line(CommandKind::Export, "Jane.db", "out.csv")},
        Accepted{{"--import", "in.csv", "Jane.db"}, Line(CommandKind::Import, "Jane.db", "in.csv")},
        Accepted{{"--import", "in.csv", "Jane.db", "--units", "kg", "--replace"},
                 Line(CommandKind::Import, "Jane.db", "in.csv", CommandUnit::Kilograms, true)},
        Accepted{{"--import", "in.csv", "Jane.db", "--replace", "--units", "lb"},
                 Line(CommandKind::Import, "Jane.db", "in.csv", CommandUnit::Pounds, true)},
        Accepted{{"--import", "in.zip", "Jane.db", "--units", "st", "--from", "libra", "--several",
                  "mean", "--fill-long-gaps"},
                 [] {
                     // Built in place by an immediately called lambda, because from, several and
                     // fillLongGaps have no parameter in Line.
                     CommandLine line =
                         Line(CommandKind::Import, "Jane.db", "in.zip", CommandUnit::Stones);
                     line.from = "libra";
                     line.several = CommandSeveral::Mean;
                     line.fillLongGaps = true;
                     return line;
                 }()},
        Accepted{{"--chart", "Jane.db", "out.png"}, Chart("out.png")},
        Accepted{{"--chart", "Jane.db", "Out.SVG", "--size", "800x100", "--range", "3m"},
                 Chart("Out.SVG", history::RangePreset::ThreeMonths, 800, 100)},
        Accepted{{"--chart", "Jane.db", "out.svg", "--range", "5y", "-platform", "xcb"},
                 Chart("out.svg", history::RangePreset::FiveYears)}));

// Qt's options, with one dash or two, a value after them or after '=', are
// left to QApplication wherever they stand, and a value is never read as a
// log; the forms that need no window ignore them.
INSTANTIATE_TEST_SUITE_P(
    QtOptions, AcceptedTest,
    ::testing::Values(
        Accepted{{"-style", "fusion"}, Line(CommandKind::Start, std::nullopt)},
        Accepted{{"-style=fusion", "Jane.db"}, Line(CommandKind::Start, "Jane.db")},
        Accepted{{"Jane.db", "--style", "fusion", "-reverse"}, Line(CommandKind::Start, "Jane.db")},
        Accepted{{"-qwindowtitle", "Other.db", "Jane.db"}, Line(CommandKind::Start, "Jane.db")},
        Accepted{
            {"-platform", "offscreen", "-platformpluginpath", "/p", "-platformtheme", "gtk3",
             "-plugin", "evdevmouse", "-qwindowgeometry", "640x480", "-qwindowicon", "b.png",
             "-session", "s1", "-stylesheet", "a.qss", "-qmljsdebugger", "port:1234", "Jane.db"},
            Line(CommandKind::Start, "Jane.db")},
        Accepted{{"-display", ":1", "-geometry", "640x480", "-title", "T", "-icon", "b.png",
                  "-name", "n", "-visual", "0x21", "Jane.db"},
                 Line(CommandKind::Start, "Jane.db")},
        Accepted{{"-widgetcount", "-testability", "-nograb", "-dograb", "-stylesheet=a.qss",
                  "--qmljsdebugger=port:1234", "Jane.db"},
                 Line(CommandKind::Start, "Jane.db")},
        Accepted{{"-style", "fusion", "--help"}, Line(CommandKind::Help, std::nullopt)},
        Accepted{{"-platform", "offscreen", "--export", "Jane.db", "-reverse", "out.csv"},
                 Line(CommandKind::Export, "Jane.db", "out.csv")},
        Accepted{{"--import", "in.csv", "Jane.db", "--units", "kg", "-style", "fusion"},
                 Line(CommandKind::Import, "Jane.db", "in.csv", CommandUnit::Kilograms)},
        Accepted{{"Jane.db", "-style"}, Line(CommandKind::Start, "Jane.db")}));

// One form the parser must refuse, with the exact message it must give.
struct Refused {
    std::vector<std::string> arguments;
    // Compared with EXPECT_STREQ, so wording and punctuation must match byte for byte.
    const char* message;
};

class RefusedTest : public ::testing::TestWithParam<Refused> {};

// Reaching FAIL means the form was accepted. Only ECommandLineError is caught, so any other
// exception type also fails the test.
TEST_P(RefusedTest, SaysWhatIsWrong) {
    try {
        ParseCommandLine(GetParam().arguments);
        FAIL() << "accepted";
    } catch (const ECommandLineError& error) {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
}

// An option given twice is refused as one the command "does not take". An argument starting with a
// dash is never taken as a path ("-out.csv"). ".png" has no name before its extension. Sizes must
// be digits only, from 100 to 10000 on each side, so "800x", "800x20000" and "+800x600" all fail.
INSTANTIATE_TEST_SUITE_P(
    Forms, RefusedTest,
    ::testing::Values(
        Refused{{"--export", "Jane.db"}, "--export needs the CSV file to write"},
        Refused{{"--export"}, "--export needs the log to export"},
        Refused{{"--export", "Jane.db", "out.csv", "more"}, "--export does not take 'more'"},
        Refused{{"--import", "in.csv", "--units", "kg"}, "--import needs the log to import into"},
        Refused{{"--import", "in.csv", "Jane.db", "--units"}, "--units needs lb, kg or st"},
        Refused{{"--import", "in.csv", "Jane.db", "--units", "oz"}, "--units needs lb, kg or st"},
        Refused{{"--import", "in.csv", "Jane.db", "--from", "fitness"},
                "--from needs one of apple-health, hackers-diet-xml, fitbit, google-fit, "
                "samsung-health, libra, trale, hackers-diet, garmin, openscale3, trendweight, "
                "renpho, withings, gnome-health, csv"},
        Refused{{"--import", "in.csv", "Jane.db", "--several", "last"},
                "--several needs latest, earliest or mean"},
        Refused{{"--import", "in.csv", "Jane.db", "--several", "mean", "--several", "mean"},
                "--import does not take '--several'"},
        Refused{{"--import", "in.csv", "Jane.db", "--units", "lb", "--units", "kg"},
                "--import does not take '--units'"},
        Refused{{"--import", "in.csv", "Jane.db", "--force"}, "--import does not take '--force'"},
        Refused{{"--help", "me"}, "--help does not take 'me'"},
        Refused{{"--version"}, "unknown option '--version'"},
        Refused{{"a.db", "b.db"}, "only one log can be opened"},
        Refused{{"-style", "fusion", "a.db", "b.db"}, "only one log can be opened"},
        Refused{{"-sync"}, "unknown option '-sync'"},
        Refused{{"-stylefusion"}, "unknown option '-stylefusion'"},
        Refused{{"--export", "Jane.db", "-out.csv"}, "--export needs the CSV file to write"},
        Refused{{"--chart", "Jane.db"}, "--chart needs the picture to write (.png or .svg)"},
        Refused{{"--chart", "Jane.db", "out.gif"},
                "--chart writes a .png or .svg file, not 'out.gif'"},
        Refused{{"--chart", "Jane.db", ".png"}, "--chart writes a .png or .svg file, not '.png'"},
        Refused{{"--chart", "Jane.db", "out.png", "--range", "1w"},
                "--range needs 3m, 1y, 5y or all"},
        Refused{{"--chart", "Jane.db", "out.png", "--size", "800x"},
                "--size needs WIDTHxHEIGHT in pixels, each from 100 to 10000, such as 1200x600"},
        Refused{{"--chart", "Jane.db", "out.png", "--size", "800x20000"},
                "--size needs WIDTHxHEIGHT in pixels, each from 100 to 10000, such as 1200x600"},
        Refused{{"--chart", "Jane.db", "out.png", "--size", "+800x600"},
                "--size needs WIDTHxHEIGHT in pixels, each from 100 to 10000, such as 1200x600"},
        Refused{{"--chart", "Jane.db", "out.png", "--range", "1y", "--range", "5y"},
                "--chart does not take '--range'"}));

// The help text must contain each fragment literally. Rewording the help means updating this list.
TEST(CommandLineHelp, NamesEveryForm) {
    const std::string help = CommandLineHelp();
    for (const char* form :
         {"--export LOG.db OUT.csv",
          "--import IN.csv LOG.db [--units lb|kg|st] [--replace] [--from NAME]",
          "[--several latest|earliest|mean] [--fill-long-gaps]", "Samsung Health", "--help",
          "--chart LOG.db OUT.png|OUT.svg [--range 3m|1y|5y|all] [--size WxH]", "Bodelog [LOG.db]",
          "every one was refused", "-style NAME",
          "1 when it failed, 2 when the command line is wrong"}) {
        // Streams the missing fragment into the failure message, so a failure shows which one is
        // absent.
        EXPECT_NE(help.find(form), std::string::npos) << form;
    }
}

}  // namespace
