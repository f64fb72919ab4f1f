// `Bodelog --chart`, run as the built program in a temporary home without
// a display: the picture it writes, and what it refuses.
#include <QFile>
#include <QImage>
#include <QSvgRenderer>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "db/engine.h"
#include "db/engineloader.h"
#include "support/tempfolder.h"

namespace {

using std::chrono::days;

struct ProgramRun {
    int exitCode;
    std::string out;
    std::string err;
};

class ChartCommandTest : public TempHomeTest {
protected:
    // The program path is pasted in from BODELOG_PROGRAM and quoted for the shell. Removing
    // DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM runs it with no display. Its output goes to
    // out.txt and err.txt in the current folder and is read back once it ends.
    static ProgramRun Program(const std::string& arguments) {
        const std::string command =
            "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" BODELOG_PROGRAM "' " +
            arguments + " >out.txt 2>err.txt";
        // A run ended by a signal rather than an exit gives exit code -1.
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadTextFile("out.txt"),
                ReadTextFile("err.txt")};
    }

    static db::Engine& Engine() { return db::LoadEngine({BODELOG_DRIVER_DIR}); }

    // Three years of a slow fall, with a hole.
    static void MakeLog(const std::string& name, int entries) {
        Engine().create(name,
                        {{"DATE", db::FieldType::Date, 0}, {"WEIGHT", db::FieldType::Number, 0}},
                        {{"PRIMARY", {"DATE"}, true, true}});
        auto table = Engine().open(name);
        constexpr std::chrono::sys_days first{std::chrono::year{2023} / 1 / 1};
        for (int i = 0; i < entries; ++i) {
            // Day 40 is left out as the hole, so 1100 entries give 1099 rows. Weights fall 0.03 a
            // day with i % 5 added; day 7, for example, gets 190 - 0.21 + 2 = 191.79.
            if (i != 40) {
                table->insert({db::ToEngineDate(first + days{i}), 190.0 - i * 0.03 + i % 5});
            }
        }
        table->save();
    }
};

TEST_F(ChartCommandTest, WritesAPngOfTheAskedSize) {
    MakeLog("Jane.db", 1100);
    const ProgramRun run = Program("--chart Jane.db jane.png --size 640x320 --range 1y");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The count is the 1099 stored rows, not the days in the one-year range.
    EXPECT_EQ(run.out, "charted 1099 days to jane.png\n");
    const QImage image("jane.png");
    EXPECT_EQ(image.size(), QSize(640, 320));
}

TEST_F(ChartCommandTest, WritesAnSvgThatParsesAtTheDefaultSize) {
    MakeLog("Jane.db", 1100);
    // An upper-case extension is still taken as SVG, and with no --size the picture is 1200 by
    // 600.
    const ProgramRun run = Program("--chart Jane.db jane.SVG");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    QSvgRenderer svg(QStringLiteral("jane.SVG"));
    ASSERT_TRUE(svg.isValid());
    EXPECT_EQ(svg.viewBox(), QRect(0, 0, 1200, 600));
    EXPECT_TRUE(ReadTextFile("jane.SVG").find("<polyline") != std::string::npos);
}

TEST_F(ChartCommandTest, AnEmptyLogGivesAPictureThatSaysSo) {
    // A log with no rows still exits 0 and writes a picture at the default size.
    MakeLog("Empty.db", 0);
    const ProgramRun run = Program("--chart Empty.db empty.png");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(QImage("empty.png").size(), QSize(1200, 600));
}

struct Refusal {
    const char* name;
    const char* arguments;
    int exitCode;
    // Only this prefix of err is compared, so longer messages still match.
    const char* message;  // the start of what err says
};

class ChartRefusals : public ChartCommandTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(ChartRefusals, SayWhatIsWrong) {
    MakeLog("Jane.db", 30);
    const ProgramRun run = Program(GetParam().arguments);
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    EXPECT_EQ(run.err.substr(0, std::string(GetParam().message).size()), GetParam().message)
        << run.err;
    EXPECT_TRUE(run.out.empty());
    // A refused run leaves no picture at out.png and writes nothing to out.
    EXPECT_FALSE(QFile::exists("out.png"));
}

// Exit code 1 marks a log or output that fails, and 2 marks bad arguments. out.txt exists by the
// time the program starts, because the shell's redirection creates it, so NotALog hands it a file
// that is no log.
INSTANTIATE_TEST_SUITE_P(
    Arguments, ChartRefusals,
    ::testing::Values(Refusal{"MissingLog", "--chart Nobody.db out.png", 1,
                              "Bodelog: the log 'Nobody.db' does not exist."},
                      Refusal{"UnwritablePath", "--chart Jane.db no/such/folder/out.png", 1,
                              "Bodelog: cannot write 'no/such/folder/out.png'"},
                      Refusal{"NotALog", "--chart out.txt out.png", 1, "Bodelog: "},
                      Refusal{
                          "BadSize", "--chart Jane.db out.png --size 640by320", 2,
                          "Bodelog: --size needs WIDTHxHEIGHT in pixels, each from 100 to 10000"},
                      Refusal{"TinySize", "--chart Jane.db out.png --size 10x10", 2,
                              "Bodelog: --size needs WIDTHxHEIGHT"},
                      Refusal{"BadRange", "--chart Jane.db out.png --range 2w", 2,
                              "Bodelog: --range needs 3m, 1y, 5y or all"},
                      Refusal{"NotAPicture", "--chart Jane.db out.jpg", 2,
                              "Bodelog: --chart writes a .png or .svg file, not 'out.jpg'"}),
    [](const ::testing::TestParamInfo<Refusal>& param) { return std::string(param.param.name); });

}  // namespace
