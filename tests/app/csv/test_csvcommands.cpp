// The command-line export and import, run as the built program in a
// temporary home without a display: summaries, refusals, exit codes, and
// the round trip of a log through a CSV file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "db/engine.h"
#include "db/engineloader.h"
#include "support/tempfolder.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::days;
using std::chrono::sys_days;

// exitCode is the program's own status, or -1 when it did not exit normally, as when a signal
// ended it; out and err hold all that it wrote to each stream.
struct ProgramRun {
    int exitCode;
    std::string out;
    std::string err;
};

// Every run reads and writes files named without a folder, such as in.csv and out.txt, in the
// test's working folder. The helpers below make and read logs there through the engine loaded from
// BODELOG_DRIVER_DIR. Parametrised subclasses add their case type with WithParamInterface.
class CsvCommandTest : public TempHomeTest {
protected:
    // Runs the program with the arguments (shell words) in the working
    // folder, in a locale, with no display to reach. A run that hangs is
    // ended after `seconds`, with exit code 124.
    ProgramRun Program(const std::string& arguments, const std::string& locale = "en_US.UTF-8",
                       const std::string& environment = "", int seconds = 300) {
        // env -u removes the display variables so that nothing can reach a window, and LC_ALL
        // fixes the locale for number parsing and messages. The program path is single-quoted so
        // that it stays one word, while the arguments and the environment go in unquoted for the
        // shell to split. Each run overwrites out.txt and err.txt.
        const std::string command =
            "timeout " + std::to_string(seconds) +
            " env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL=" + locale + " " +
            environment + " '" BODELOG_PROGRAM "' " + arguments + " >out.txt 2>err.txt";
        // std::system gives a wait status; a run ended by timeout still exits normally, with 124.
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadTextFile("out.txt"),
                ReadTextFile("err.txt")};
    }

    // Each helper reaches the engine through this call, with the driver folder fixed when the
    // tests are built.
    static db::Engine& Engine() { return db::LoadEngine({BODELOG_DRIVER_DIR}); }

    // A log with the weights on consecutive days from 2020-01-01; a NaN
    // weight leaves its day out, as a deletion would.
    static void MakeLog(const std::string& name, const std::vector<double>& weights) {
        // The table has a DATE field and a WEIGHT field and is keyed on DATE; it is made under the
        // name as given, so a bare name lands in the working folder.
        Engine().create(name,
                        {{"DATE", db::FieldType::Date, 0}, {"WEIGHT", db::FieldType::Number, 0}},
                        {{"PRIMARY", {"DATE"}, true, true}});
        auto table = Engine().open(name);
        for (std::size_t i = 0; i < weights.size(); ++i) {
            if (!std::isnan(weights[i])) {
                // Day i is kFirst plus i days, so a NaN leaves a hole and the days after it keep
                // their dates.
                table->insert({db::ToEngineDate(kFirst + days{i}), weights[i]});
            }
        }
        table->save();
    }

    // Fields are taken by position, the date at 0 and the weight at 1, in the order the table
    // gives its records; std::get throws if either field holds another type.
    static std::vector<std::pair<sys_days, double>> Stored(const std::string& name) {
        auto table = Engine().open(name);
        std::vector<std::pair<sys_days, double>> entries;
        for (std::size_t i = 0; i < table->recordCount(); ++i) {
            const db::Record& record = table->record(i);
            entries.emplace_back(db::FromEngineDate(std::get<db::Date>(record[0])),
                                 std::get<double>(record[1]));
        }
        return entries;
    }

    // kFirst anchors both MakeLog's days and the expected dates the tests compare against.
    static constexpr sys_days kFirst{std::chrono::year{2020} / 1 / 1};
};

TEST_F(CsvCommandTest, RoundTripGivesTheSameFileByteForByte) {
    std::vector<double> weights;
    // i / 3.0 gives weights such as 150.333..., whose text form must come back to the same double
    // for the second export to match byte for byte; the last weight is set to 0.0 so that a zero
    // weight makes the trip as well.
    for (int i = 0; i < 400; ++i) {
        weights.push_back(150.0 + i / 3.0);
    }
    weights.back() = 0.0;
    MakeLog("Jane.db", weights);
    const ProgramRun exported = Program("--export Jane.db first.csv");
    EXPECT_EQ(exported.exitCode, 0) << exported.err;
    // Every stored day is exported, including the one weighing 0.0.
    EXPECT_EQ(exported.out, "exported 400 days to first.csv\n");

    // An empty log is made first because an import never creates one.
    MakeLog("Copy.db", {});
    const ProgramRun imported = Program("--import first.csv Copy.db");
    EXPECT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_EQ(imported.out, "imported 400 new days, 0 equal, 0 differing kept, 0 bad lines\n");
    EXPECT_EQ(Program("--export Copy.db second.csv").exitCode, 0);
    // EXPECT_TRUE with == keeps the whole files and entry lists out of a failure message.
    EXPECT_TRUE(ReadTextFile("second.csv") == ReadTextFile("first.csv"));
    EXPECT_TRUE(Stored("Copy.db") == Stored("Jane.db"));
}

TEST_F(CsvCommandTest, AHoleADeletionLeftIsFilledAndSaid) {
    // The NaN leaves the second day out of Jane.db; the import fills that day with the weight
    // before it, 150.0, and counts it as filled.
    MakeLog("Jane.db", {150.0, std::nan(""), 152.0});
    ASSERT_EQ(Program("--export Jane.db jane.csv").exitCode, 0);
    MakeLog("Copy.db", {});
    const ProgramRun imported = Program("--import jane.csv Copy.db");
    EXPECT_EQ(imported.out,
              "imported 2 new days, 0 equal, 0 differing kept, 1 day filled, 0 bad lines\n");
    EXPECT_EQ(Stored("Copy.db"),
              (std::vector<std::pair<sys_days, double>>{
                  {kFirst, 150.0}, {kFirst + days{1}, 150.0}, {kFirst + days{2}, 152.0}}));
}

TEST_F(CsvCommandTest, DifferingDaysAreKeptUnlessReplaced) {
    MakeLog("Jane.db", {150.0, 151.0});
    // The file has no header and semicolons between fields. Day one equals the stored 150, day two
    // differs (155 against 151), and x cannot be read. The file names no unit, so --units lb is
    // required.
    WriteTextFile("in.csv", "2020-01-01;150\n2020-01-02;155\n2020-01-03;x\n");
    const ProgramRun kept = Program("--import in.csv Jane.db --units lb");
    EXPECT_EQ(kept.exitCode, 0);
    EXPECT_EQ(
        kept.out,
        "imported 0 new days, 1 equal, 1 differing kept, 1 bad line (line 3: not a number)\n");
    // Without --replace, the differing day keeps its stored 151.
    EXPECT_EQ(Stored("Jane.db")[1].second, 151.0);
    const ProgramRun replaced = Program("--import in.csv Jane.db --units lb --replace");
    EXPECT_EQ(replaced.out,
              "imported 0 new days, 1 equal, 1 differing replaced, 1 bad line (line 3: not a "
              "number)\n");
    EXPECT_EQ(Stored("Jane.db")[1].second, 155.0);
}

struct LocaleCase {
    const char* locale;
    const char* line;
};

class CsvLocaleTest : public CsvCommandTest, public ::testing::WithParamInterface<LocaleCase> {};

// 72.5 kg x 2.205 = 159.8625, stored as 159.9 as the metric entry stores it.
TEST_P(CsvLocaleTest, KilogramsWithTheLocalesDecimalSeparator) {
    MakeLog("Jane.db", {});
    WriteTextFile("in.csv", GetParam().line);
    const ProgramRun run = Program("--import in.csv Jane.db --units kg", GetParam().locale);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Each locale's separators and short date form must give kFirst and the same 159.9, whichever
    // of the two lines is read.
    EXPECT_EQ(Stored("Jane.db"), (std::vector<std::pair<sys_days, double>>{{kFirst, 159.9}}));
}

INSTANTIATE_TEST_SUITE_P(Locales, CsvLocaleTest,
                         ::testing::Values(LocaleCase{"de_DE.UTF-8", "2020-01-01;72,5\n"},
                                           LocaleCase{"de_DE.UTF-8", "01.01.20\t72,5\n"},
                                           LocaleCase{"en_US.UTF-8", "2020-01-01,72.5\n"},
                                           LocaleCase{"en_US.UTF-8", "1/1/20,72.5\n"}));

TEST_F(CsvCommandTest, HeaderOnlyFileImportsNothingAndSaysSo) {
    MakeLog("Jane.db", {150.0});
    // The log's bytes are kept so that the test requires an unchanged file, not merely equal
    // records.
    const std::string before = ReadTextFile("Jane.db");
    WriteTextFile("in.csv", "date,weight_lb,weight_kg\n");
    const ProgramRun run = Program("--import in.csv Jane.db");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "nothing imported: the file holds no entries\n");
    EXPECT_EQ(ReadTextFile("Jane.db"), before);
}

// out and err are compared whole, and name becomes the test's name through the lambda that closes
// the instantiation.
struct ImportOutcome {
    const char* name;
    const char* text;
    int exitCode;
    const char* out;  // the whole of it
    std::string err;  // the whole of it
};

// What a file whose every line was refused adds: the programs it might be from.
const std::string kNotAKnownExport =
    ". If the file is another program's export, it is not one Bodelog knows: it reads Bodelog's "
    "own CSV, plain lists and the exports of openScale 2.x, Apple Health, Hacker's Diet Online, "
    "Fitbit, Google Fit, Samsung Health, Libra, trale, Garmin Connect, openScale 3.x, "
    "TrendWeight, Renpho, Withings, GNOME Health\n";

class CsvImportOutcomeTest : public CsvCommandTest,
                             public ::testing::WithParamInterface<ImportOutcome> {};

// An import fails when the file held lines to import and every one was
// refused, and succeeds, counting the refusals, when some were taken.
TEST_P(CsvImportOutcomeTest, ExitsAsTheRefusedLinesSay) {
    MakeLog("Jane.db", {150.0});
    const std::string before = ReadTextFile("Jane.db");
    WriteTextFile("in.csv", GetParam().text);
    const ProgramRun run = Program("--import in.csv Jane.db --units lb");
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    EXPECT_EQ(run.out, GetParam().out);
    EXPECT_EQ(run.err, GetParam().err);
    // Only a failed import must leave the log's bytes as they were.
    if (GetParam().exitCode != 0) {
        EXPECT_EQ(ReadTextFile("Jane.db"), before);
    }
}

// In the first case the empty line is not counted: three of the four lines are bad, and only the
// first refusal is named, followed by "...".
INSTANTIATE_TEST_SUITE_P(
    Outcomes, CsvImportOutcomeTest,
    ::testing::Values(
        ImportOutcome{"EveryLineRefused",
                      "date;weight\n2020-01-02;x\nyesterday;150\n\n2020-01-03;-1\n", 1, "",
                      "Bodelog: nothing imported: the file holds no entries, 3 bad lines (line 2: "
                      "not a number, ...)" +
                          kNotAKnownExport},
        ImportOutcome{"AQuoteLeftOpenSwallowsEveryLine", "2020-01-02;\"150\n2020-01-03;151\n", 1,
                      "",
                      "Bodelog: nothing imported: the file holds no entries, 1 bad line (line 1: "
                      "quote not closed by the end of the file)" +
                          kNotAKnownExport},
        // The day between the log and the file is outside the file's span:
        // it stays missing.
        ImportOutcome{"SomeLinesRefused", "2020-01-02;x\n2020-01-03;151\n", 0,
                      "imported 1 new day, 0 equal, 0 differing kept, 1 bad line "
                      "(line 1: not a number)\n",
                      ""},
        ImportOutcome{"NoLinesToImport", "date;weight\n\n", 0,
                      "nothing imported: the file holds no entries\n", ""}),
    [](const auto& test) { return std::string(test.param.name); });

// Qt's own options are left to the window, which these forms never open:
// they run as before without a display.
TEST_F(CsvCommandTest, QtOptionsNeedNoDisplay) {
    MakeLog("Jane.db", {150.0});
    // Qt's single-dash options stand on both sides of the command words and must neither change
    // how those words are parsed nor need a display.
    const ProgramRun exported =
        Program("-style fusion -platform xcb --export Jane.db out.csv -reverse");
    EXPECT_EQ(exported.exitCode, 0) << exported.err;
    EXPECT_EQ(exported.out, "exported 1 day to out.csv\n");
    // --style=fusion is the joined form of such an option, given ahead of --help.
    const ProgramRun help = Program("--style=fusion --help");
    EXPECT_EQ(help.exitCode, 0) << help.err;
    EXPECT_NE(help.out.find("Exit status"), std::string::npos);
}

struct Refusal {
    const char* name;
    const char* arguments;
    const char* message;
};

class CsvRefusalTest : public CsvCommandTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(CsvRefusalTest, FailsWithAClearMessageAndChangesNothing) {
    MakeLog("Jane.db", {150.0});
    WriteTextFile("plain.csv", "2020-01-05,150\n");
    const std::string before = ReadTextFile("Jane.db");
    // Each case's message is searched for as a part of standard error; standard output must stay
    // empty, Jane.db must keep its bytes, and Nobody.db must never appear.
    const ProgramRun run = Program(GetParam().arguments);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(ReadTextFile("Jane.db"), before);
    EXPECT_FALSE(fs::exists("Nobody.db"));
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, CsvRefusalTest,
    ::testing::Values(Refusal{"PlainFileWithoutUnits", "--import plain.csv Jane.db",
                              "give its unit with --units lb, --units kg or --units st"},
                      Refusal{
                          "MissingLog", "--import plain.csv Nobody.db --units lb",
                          "does not exist, and an import never creates one. Create it first: start "
                          "Bodelog and choose File > New"},
                      Refusal{"UnreadableFile", "--import missing.csv Jane.db --units lb",
                              "cannot read 'missing.csv'"},
                      Refusal{"ExportOfAMissingLog", "--export Nobody.db out.csv", "Nobody.db"},
                      Refusal{"UnknownUnit", "--import plain.csv Jane.db --units oz",
                              "--units needs lb, kg or st"},
                      Refusal{"UnknownReader", "--import plain.csv Jane.db --from fitness",
                              "--from needs one of apple-health, hackers-diet-xml, fitbit"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(CsvCommandTest, ALogOpenInAnotherProgramIsRefused) {
    MakeLog("Jane.db", {150.0});
    WriteTextFile("plain.csv", "2020-01-05,150\n");
    // held keeps Jane.db open in this test's process for the whole loop, so each refusal must name
    // the test's own process id as the holder.
    const auto held = Engine().open("Jane.db");
    for (const char* arguments :
         {"--import plain.csv Jane.db --units lb", "--export Jane.db out.csv"}) {
        const ProgramRun run = Program(arguments);
        EXPECT_NE(run.exitCode, 0) << arguments;
        EXPECT_NE(run.err.find("Jane.db is open in Bodelog (process " + std::to_string(::getpid()) +
                               "). Close it there"),
                  std::string::npos)
            << run.err;
    }
    // The held table still reports its one record after both refused runs.
    EXPECT_EQ(held->recordCount(), 1u);
}

// The copies of Jane's log, each as the entries it holds.
std::vector<std::vector<std::pair<sys_days, double>>> CopiesOfJane(const fs::path& dataHome,
                                                                   const auto& stored) {
    // Each .db file in every folder below the backups folder of the data home counts as one copy,
    // read through stored; the order follows directory_iterator, which is unspecified.
    std::vector<std::vector<std::pair<sys_days, double>>> copies;
    // With an error code, a missing backups folder gives no copies instead of throwing; the inner
    // iterator has no error code and throws on a folder it cannot read.
    std::error_code none;
    for (const auto& folder :
         fs::directory_iterator(dataHome / "Halvane" / "Bodelog" / "backups", none)) {
        for (const auto& file : fs::directory_iterator(folder.path())) {
            if (file.path().extension() == ".db") {
                copies.push_back(stored(file.path().string()));
            }
        }
    }
    return copies;
}

// An import changes the log only after a copy of it is made, and not at all
// when the copy cannot be made.
TEST_F(CsvCommandTest, AnImportBacksUpTheLogFirstAndNeverChangesItWithoutACopy) {
    MakeLog("Jane.db", {150.0, 151.0});
    const auto before = Stored("Jane.db");
    WriteTextFile("same.csv", "2020-01-01;150\n");
    // The file's one line equals the stored first day, so nothing changes and no copy may be made.
    ASSERT_EQ(Program("--import same.csv Jane.db --units lb").exitCode, 0);
    EXPECT_TRUE(CopiesOfJane(dataHome(), Stored).empty());  // nothing changed, nothing copied

    WriteTextFile("in.csv", "2020-01-01;140\n2020-01-02;141\n");
    const ProgramRun replaced = Program("--import in.csv Jane.db --units lb --replace");
    EXPECT_EQ(replaced.exitCode, 0) << replaced.err;
    // Both days change, so exactly one copy must exist, holding the log as it was before the
    // import.
    EXPECT_EQ(CopiesOfJane(dataHome(), Stored),
              (std::vector<std::remove_const_t<decltype(before)>>{before}));

    // The data folder lies below a regular file: no copy, even as root.
    const auto changed = Stored("Jane.db");
    // XDG_DATA_HOME goes in through Program's environment argument and points at this regular
    // file, so no folder below it can be made and the backup has to fail.
    WriteTextFile(home() / "plain", "a file");
    WriteTextFile("plain.csv", "2020-01-05,150\n");
    const std::string blocked = (home() / "plain").string();
    const ProgramRun refused =
        Program("--import plain.csv Jane.db --units lb", "en_US.UTF-8", "XDG_DATA_HOME=" + blocked);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.out, "");
    // The error must give the cause, the blocked path, the system's reason and the fact that the
    // log was kept; "Not a directory" is the English text that the en_US locale gives.
    for (const std::string& said : std::vector<std::string>{
             "Cannot back up", blocked, "Not a directory", "The log was left as it is"}) {
        EXPECT_NE(refused.err.find(said), std::string::npos) << refused.err;
    }
    EXPECT_EQ(Stored("Jane.db"), changed);
}

// out is compared whole and err is searched as a part, so an empty err matches any output, since
// find returns 0 for it.
struct OtherProgramCase {
    const char* name;
    const char* text;
    const char* arguments;  // after "--import in.txt Jane.db"
    int exitCode;
    const char* out;             // the whole of it
    const char* err;             // a part of it
    std::vector<double> stored;  // from 2020-01-01 on
};

class OtherProgramImportTest : public CsvCommandTest,
                               public ::testing::WithParamInterface<OtherProgramCase> {};

TEST_P(OtherProgramImportTest, SaysWhoseExportItReadAndKeepsTheExitCodes) {
    const OtherProgramCase& c = GetParam();
    MakeLog("Jane.db", {});
    WriteTextFile("in.txt", c.text);
    const ProgramRun run = Program(std::string("--import in.txt Jane.db ") + c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_EQ(run.out, c.out);
    EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    std::vector<double> stored;
    // Only the pounds are compared, in stored order, so stored lists one weight per day from
    // kFirst.
    for (const auto& [day, pounds] : Stored("Jane.db")) {
        stored.push_back(pounds);
    }
    EXPECT_EQ(stored, c.stored);
}

// 72.5 kg are 159.9 lb, 70.2 kg 154.8, 71.2 kg 157.0.
const char* const kTrale =
    "# This file was created with trale.\n#Date weight[kg]\n"
    "2020-01-02T21:00:00.000 70.2000000000\n2020-01-02T07:00:00.000 71.2000000000\n"
    "2020-01-01T07:00:00.000 72.5000000000\n";
// kTrendWeight names no unit; read as stones, 11.5 × 14 gives 161.0 lb.
const char* const kTrendWeight = "Date,Time,Weight,Body Fat %\n2020-01-01,07:00:00,11.5,\n";
// The reader guessed for this file refuses every line with --units lb, until --from names another.
const char* const kTimesWithoutOffsets = "date,weight\n2020-01-01T07:12:31,80.2\n";
// The two entries lie 401 days apart, which leaves 400 days between them to fill: more than a
// year, which needs --fill-long-gaps.
const char* const kAYearApart =
    "# This file was created with trale.\n2021-02-05T07:00:00.000 70.2\n"
    "2020-01-01T07:00:00.000 72.5\n";

// The first day, 400 days filled with its weight exactly, and the last day.
std::vector<double> YearApartFilled() {
    // There are 402 entries: the first day, the 400 filled days at its 159.9, and the last day,
    // set to 154.8.
    std::vector<double> stored(402, 159.9);
    stored.back() = 154.8;
    return stored;
}

// The same day holds 70.2 kg at 21:00 and 71.2 kg at 07:00. Latest gives 154.8 though that entry
// is listed first, earliest gives 157.0, and the mean of 70.7 kg gives 155.9.
INSTANTIATE_TEST_SUITE_P(
    Imports, OtherProgramImportTest,
    ::testing::Values(
        OtherProgramCase{"TheLatestOfTheDayByItsTime",
                         kTrale,
                         "",
                         0,
                         "trale export (kg): imported 2 new days, 0 equal, 0 differing kept, 1 "
                         "repeated date, 0 bad lines\n",
                         "",
                         {159.9, 154.8}},
        OtherProgramCase{"TheEarliestOfTheDay",
                         kTrale,
                         "--several earliest",
                         0,
                         "trale export (kg): imported 2 new days, 0 equal, 0 differing kept, 1 "
                         "repeated date, 0 bad lines\n",
                         "",
                         {159.9, 157.0}},
        OtherProgramCase{"TheMeanOfTheDay",
                         kTrale,
                         "--several mean",
                         0,
                         "trale export (kg): imported 2 new days, 0 equal, 0 differing kept, 1 "
                         "repeated date, 0 bad lines\n",
                         "",
                         {159.9, 155.9}},
        OtherProgramCase{"AUnitThatContradictsTheFile",
                         kTrale,
                         "--units lb",
                         1,
                         "",
                         "says its weights are in kg: --units lb contradicts it",
                         {}},
        OtherProgramCase{"AFileWithoutItsUnit",
                         kTrendWeight,
                         "",
                         1,
                         "",
                         "give its unit with --units lb, --units kg or --units st",
                         {}},
        OtherProgramCase{"StonesAreFourteenPounds",
                         kTrendWeight,
                         "--units st",
                         0,
                         "TrendWeight export (st): imported 1 new day, 0 equal, 0 differing "
                         "kept, 0 bad lines\n",
                         "",
                         {161.0}},
        OtherProgramCase{"AWrongGuessRefusesEveryLine",
                         kTimesWithoutOffsets,
                         "--units lb",
                         1,
                         "",
                         "it reads Bodelog's own CSV, plain lists and the exports of openScale 2.x",
                         {}},
        OtherProgramCase{"AWrongGuessOverridden",
                         kTimesWithoutOffsets,
                         "--units lb --from gnome-health",
                         0,
                         "GNOME Health export (lb): imported 1 new day, 0 equal, 0 differing "
                         "kept, 0 bad lines\n",
                         "",
                         {80.2}},
        OtherProgramCase{"MoreThanAYearFilledIsRefused",
                         kAYearApart,
                         "",
                         1,
                         "",
                         "would fill 400 days in a row from 2020-01-02 with one weight. Give "
                         "--fill-long-gaps",
                         {}},
        OtherProgramCase{"MoreThanAYearFilledWhenAsked", kAYearApart, "--fill-long-gaps", 0,
                         "trale export (kg): imported 2 new days, 0 equal, 0 differing kept, 400 "
                         "days filled, 0 bad lines\n",
                         "", YearApartFilled()}),
    [](const auto& test) { return std::string(test.param.name); });

// A FIFO would wait for a writer and a device never ends: each is refused
// at once, before the log is touched, and the lock file goes with the run.
TEST_F(CsvCommandTest, InputThatIsNotAFileIsRefusedAtOnce) {
    MakeLog("Jane.db", {150.0});
    // Mode 0600 makes a pipe that only this user can open; ASSERT ends the test if the pipe cannot
    // be made.
    ASSERT_EQ(::mkfifo("pipe.csv", 0600), 0);
    fs::create_directory("folder.csv");
    const std::string before = ReadTextFile("Jane.db");
    for (const auto& [input, says] : std::vector<std::pair<std::string, std::string>>{
             {"pipe.csv", "it is a pipe (FIFO), not a file"},
             {"/dev/zero", "it is a device, not a file"},
             {"folder.csv", "it is a folder, not a file, and holds no Fitbit weight files"}}) {
        // A 20-second limit ends a run that blocks on the pipe or reads /dev/zero without end;
        // such a run would show exit 124, not 1. The full error text is compared.
        const ProgramRun run = Program("--import " + input + " Jane.db --units lb", "C.UTF-8", "", 20);
        EXPECT_EQ(run.exitCode, 1) << input;
        EXPECT_EQ(run.err, "Bodelog: cannot read '" + input + "': " + says + "\n");
    }
    // The log's bytes are checked once, after all three refusals.
    EXPECT_EQ(ReadTextFile("Jane.db"), before);
    EXPECT_FALSE(fs::exists("Jane.db.lck"));
}

TEST_F(CsvCommandTest, HelpListsTheOptions) {
    const ProgramRun run = Program("--help");
    // --help writes to standard output and exits 0; the import synopsis is matched as one string.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("--import IN.csv LOG.db [--units lb|kg|st] [--replace] [--from NAME]"),
              std::string::npos);
}

}  // namespace
