// The command-line forms when the disk fails after their work is in place:
// the log's table renamed into place, or the export file, but the folder's
// flush failing. The work is done, so they succeed, with a warning. The
// driver's code is linked in, so that the test's file backend reaches it.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sstream>

#include "csv/csvcommands.h"
#include "csv/importsession.h"
#include "db/paradox/paradoxengine.h"
#include "fileio/filebackend.h"
#include "support/recordingbackend.h"
#include "support/tempfolder.h"

namespace {

namespace fs = std::filesystem;

class UnflushedFolders : public fileio::PosixBackend {
public:
    int SyncFolder(const fs::path& /*folder*/) override {
        errno = EIO;
        return -1;
    }
};

class CommandSaveTest : public ::testing::Test {
protected:
    CommandSaveTest() {
        engine_.create(Log(),
                       {{"DATE", db::FieldType::Date, 0}, {"WEIGHT", db::FieldType::Number, 0}},
                       {{"PRIMARY", {"DATE"}, true, true}});
        WriteTextFile(folder_.path() / "in.csv", "date,weight_lb,weight_kg\n2020-01-02,151,68.5\n");
    }

    std::string Log() const { return (folder_.path() / "Jane.db").string(); }
    std::string File(const char* name) const { return (folder_.path() / name).string(); }

    std::function<db::Engine&()> Engine() {
        return [this]() -> db::Engine& { return engine_; };
    }

    TempFolder folder_;
    db::paradox::ParadoxEngine engine_;
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(CommandSaveTest, ImportWhoseTableIsInPlaceExitsZeroWithAWarning) {
    csv::ReadSettings settings;
    settings.today = std::chrono::sys_days{std::chrono::year{2020} / 1 / 5};
    int code = -1;
    {
        UnflushedFolders disk;
        const fileio::ScopedBackend backend(disk);
        // The copy before the change is not what this test is about.
        code = csv::RunImportCommand(File("in.csv"), Log(), {settings.unit, false, false, ""},
                                     csv::FileReader(csv::CsvDayReader(settings)), Engine(),
                                     [](const std::string&) {}, {out_, err_});
    }
    EXPECT_EQ(code, 0) << err_.str();
    EXPECT_NE(out_.str().find("imported 1 new day"), std::string::npos) << out_.str();
    EXPECT_EQ(err_.str().rfind("Bodelog: warning: Your changes are saved in Jane.db, but ", 0), 0u)
        << err_.str();
    EXPECT_EQ(engine_.open(Log())->recordCount(), 1u);
    EXPECT_FALSE(fs::exists(Log() + ".lck"));
}

TEST_F(CommandSaveTest, ExportWhoseFileIsInPlaceExitsZeroWithAWarning) {
    int code = -1;
    {
        UnflushedFolders disk;
        const fileio::ScopedBackend backend(disk);
        code = csv::RunExportCommand(Log(), File("out.csv"), Engine(), {out_, err_});
    }
    EXPECT_EQ(code, 0) << err_.str();
    EXPECT_NE(out_.str().find("exported 0 days"), std::string::npos) << out_.str();
    EXPECT_NE(err_.str().find("warning: " + File("out.csv") + " is written, but the disk did not"),
              std::string::npos)
        << err_.str();
    EXPECT_EQ(ReadTextFile(File("out.csv")), "date,weight_lb,weight_kg\n");
}

// A log on a disk that refuses every write (a snapshot, a write-protected
// stick) is exported all the same, and left as it was.
TEST_F(CommandSaveTest, ExportOfALogOnAReadOnlyDiskSucceedsAndWritesNothingThere) {
    const fs::path disk = folder_.path() / "stick";
    fs::create_directory(disk);
    const std::string log = (disk / "Ann.db").string();
    engine_.create(log, {{"DATE", db::FieldType::Date, 0}, {"WEIGHT", db::FieldType::Number, 0}},
                   {{"PRIMARY", {"DATE"}, true, true}});
    {
        const auto table = engine_.open(log);
        table->insert({db::Date{737790}, 150.0});
        table->save();
    }
    WriteTextFile(disk / "Ann.PX", "stale");
    RecordingBackend stick;
    stick.MakeReadOnly(disk);
    int code = -1;
    {
        const fileio::ScopedBackend backend(stick);
        code = csv::RunExportCommand(log, File("out.csv"), Engine(), {out_, err_});
    }
    EXPECT_EQ(code, 0) << err_.str();
    EXPECT_NE(out_.str().find("exported 1 day"), std::string::npos) << out_.str();
    EXPECT_EQ(ReadTextFile(disk / "Ann.PX"), "stale");
    EXPECT_FALSE(fs::exists(log + ".lck"));
}

}  // namespace
