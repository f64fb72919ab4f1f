// What can go wrong around an installation, one case a row: whatever the
// case, the machine records, another product's files and the user's own
// files stay as they were.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "db/engineloader.h"
#include "installfixture.h"
#include "installpack/einstallerror.h"
#include "installpack/filedigest.h"
#include "installpack/installlog.h"
#include "installpack/machinerecords.h"
#include "installpack/temporaryfile.h"
#include "installpack/uninstallation.h"
#include "registry/regfile.h"

namespace {

namespace fs = std::filesystem;
using namespace installpack;
using testing::HasSubstr;

// Declared ahead because FailureCase's functions take the fixture, which is defined after it.
class FailureCaseTest;

struct FailureCase {
    const char* name;
    // Sets the case up once the other product and the user's files exist.
    std::function<void(FailureCaseTest&)> arrange;
    // What is done, with its own expectations.
    std::function<void(FailureCaseTest&)> act;
    // False where the action rightly changes this product's own records.
    bool recordsUnchanged = true;
};

// Rows print by name only in test output.
void PrintTo(const FailureCase& failure, std::ostream* out) {
    *out << failure.name;
}

// Another product with its folder, its records and a file in the engine's
// folder, and the user's own files, in the fixture's home.
class FailureCaseTest : public InstallFixture, public testing::WithParamInterface<FailureCase> {
public:
    using InstallFixture::Archives;
    using InstallFixture::Destination;
    using InstallFixture::EngineFile;
    using InstallFixture::Install;
    using InstallFixture::PackArchives;
    using InstallFixture::Places;
    using InstallFixture::RecordsFile;
    using InstallFixture::sources;
    using TempHomeTest::home;

    // Sets up another product's file, its driver in the engine folder, three of its records (help,
    // uninstall location and a shared count of 1) and a user document. The records file is guarded
    // too, so any change to it fails a row unless that row sets recordsUnchanged to false.
    FailureCaseTest() {
        WriteTextFile(OtherFolder() / "other.txt", "the other product");
        WriteTextFile(Places().engineFolder / "libother.so", "the other product's driver");
        MachineRecords records(RecordsFile());
        records.WriteString(kHelpKey, "Other.hlp", OtherFolder().string());
        records.WriteString(std::string(kUninstallKey) + "\\Other V2", "InstallLocation",
                            OtherFolder().string());
        records.WriteDword(kSharedDllsKey, (Places().engineFolder / "libother.so").string(), 1);
        records.Save();
        WriteTextFile(home() / "Documents" / "Mine.db", "my weights");
        guarded = {RecordsFile(), OtherFolder() / "other.txt",
                   Places().engineFolder / "libother.so", home() / "Documents" / "Mine.db"};
    }

    fs::path OtherFolder() const { return home() / ".local" / "opt" / "Other V2"; }

    // Appends a line that is not a value to the records.
    void DamageRecords() const {
        // The added line makes the records unreadable; rows then expect the reason to quote the
        // file's path and mention a line.
        WriteTextFile(RecordsFile(), ReadTextFile(RecordsFile()) + "not a value line\n");
    }

    // The content of every guarded file, nothing for a missing one.
    std::map<fs::path, std::optional<std::string>> Guarded() const {
        // symlink_status makes a planted link count as present without following it.
        std::map<fs::path, std::optional<std::string>> contents;
        for (const fs::path& file : guarded) {
            contents[file] = fs::exists(fs::symlink_status(file))
                                 ? std::optional<std::string>(ReadTextFile(file))
                                 : std::nullopt;
        }
        return contents;
    }

    // The other product's records as they are now.
    std::vector<std::optional<std::string>> OtherRecords() const {
        // A missing count reads as "0". The three values are compared as one vector.
        const MachineRecords records(RecordsFile());
        return {
            records.ReadString(kHelpKey, "Other.hlp"),
            records.ReadString(std::string(kUninstallKey) + "\\Other V2", "InstallLocation"),
            std::to_string(
                records.ReadDword(kSharedDllsKey, (Places().engineFolder / "libother.so").string())
                    .value_or(0))};
    }

    // Runs the action and says why it failed; empty when it did not.
    static std::string FailureOf(const std::function<void()>& action) {
        // Only EInstallError becomes a reason; any other exception escapes and fails the row.
        try {
            action();
        } catch (const EInstallError& error) {
            return error.what();
        }
        return {};
    }

    std::vector<fs::path> guarded;  // files no case may change
    // Filled by the planted-link row and installed only around its action.
    TemporaryFile::NameSource names;
};

// Guarded files are read after arrange, so rows may add to the list there. When records may
// change, the records file's new content is swapped back to the old before comparing, and the
// other product's three values are checked instead. No row may leave a .bak beside the records.
TEST_P(FailureCaseTest, LeavesRecordsOtherProductsAndUsersFilesAsTheyWere) {
    GetParam().arrange(*this);
    const auto guardedBefore = Guarded();
    const auto otherBefore =
        GetParam().recordsUnchanged ? decltype(OtherRecords()){} : OtherRecords();

    GetParam().act(*this);

    auto guardedAfter = Guarded();
    if (!GetParam().recordsUnchanged) {
        guardedAfter[RecordsFile()] = guardedBefore.at(RecordsFile());
        EXPECT_EQ(OtherRecords(), otherBefore);
    }
    EXPECT_EQ(guardedAfter, guardedBefore);
    EXPECT_FALSE(fs::exists(RecordsFile().string() + ".bak")) << "the records were set aside";
}

const FailureCase kCases[] = {
    {"DamagedRecordsAtInstall", [](FailureCaseTest& t) { t.DamageRecords(); },
     [](FailureCaseTest& t) {
         // Damaged records must stop the install before the destination folder or the engine file
         // is created.
         const std::string reason = t.FailureOf([&] { t.Install(t.Destination()); });
         EXPECT_THAT(reason, HasSubstr("'" + t.RecordsFile().string() + "'"));
         EXPECT_THAT(reason, HasSubstr("line "));
         EXPECT_FALSE(fs::exists(t.Destination()));
         EXPECT_FALSE(fs::exists(t.EngineFile()));
     }},
    {"DamagedRecordsAtUninstall",
     [](FailureCaseTest& t) {
         // Uninstalling with damaged records must fail before removing the engine, the program or
         // the log.
         ASSERT_EQ(t.Install(t.Destination()), InstallOutcome::Completed);
         t.DamageRecords();
         t.guarded.push_back(t.EngineFile());
         t.guarded.push_back(t.Destination() / "Product");
         t.guarded.push_back(t.Destination() / InstallLog::kFileName);
     },
     [](FailureCaseTest& t) {
         const std::string reason = t.FailureOf([&] { Uninstallation(t.Destination()).Run(); });
         EXPECT_THAT(reason, HasSubstr("'" + t.RecordsFile().string() + "'"));
         EXPECT_THAT(reason, HasSubstr("line "));
     }},
    {"MissingRecordsAtUninstall",
     [](FailureCaseTest& t) {
         // Without records, uninstall still removes the program.
         ASSERT_EQ(t.Install(t.Destination()), InstallOutcome::Completed);
         fs::remove(t.RecordsFile());
         t.guarded.push_back(t.EngineFile());  // nobody knows who else uses it
     },
     [](FailureCaseTest& t) {
         Uninstallation(t.Destination()).Run();
         EXPECT_FALSE(fs::exists(t.Destination() / "Product"));
     }},
    {"SharedFileCountedByAnotherProduct",
     [](FailureCaseTest& t) {
         // Another product already counts the engine with version 2.0.0.0. Install raises the
         // count to 2, uninstall lowers it back to 1, and the guard checks that the file itself
         // never changes.
         WriteTextFile(t.EngineFile(), "the other product's engine");
         MachineRecords records(t.RecordsFile());
         records.WriteDword(kSharedDllsKey, t.EngineFile().string(), 1);
         records.WriteString(kFileVersionsKey, t.EngineFile().string(), "2.0.0.0");
         records.Save();
         t.guarded.push_back(t.EngineFile());
     },
     [](FailureCaseTest& t) {
         ASSERT_EQ(t.Install(t.Destination()), InstallOutcome::Completed);
         EXPECT_EQ(
             MachineRecords(t.RecordsFile()).ReadDword(kSharedDllsKey, t.EngineFile().string()),
             2U);
         Uninstallation(t.Destination()).Run();
         EXPECT_FALSE(fs::exists(t.Destination()));
         EXPECT_EQ(
             MachineRecords(t.RecordsFile()).ReadDword(kSharedDllsKey, t.EngineFile().string()),
             1U);
     },
     false},
    {"SharedFileChangedSinceItWasInstalled",
     [](FailureCaseTest& t) {
         ASSERT_EQ(t.Install(t.Destination()), InstallOutcome::Completed);
         // The copy changed after install must survive uninstall.
         WriteTextFile(t.EngineFile(), "a copy someone put there since");
         t.guarded.push_back(t.EngineFile());
     },
     [](FailureCaseTest& t) { Uninstallation(t.Destination()).Run(); }, false},
    {"ChangedExampleTableAtReinstall",
     [](FailureCaseTest& t) {
         ASSERT_EQ(t.Install(t.Destination()), InstallOutcome::Completed);
         // Opening a log changes its table and leaves its index as it was.
         WriteTextFile(t.Destination() / "Example.db", "the user's entries");
         t.guarded.push_back(t.Destination() / "Example.db");
         t.guarded.push_back(t.Destination() / "Example.PX");
     },
     [](FailureCaseTest& t) {
         // Reinstall leaves the user's table and index alone and writes the new example as
         // Example.new.db and Example.new.PX. Uninstall then reports the two user files as kept,
         // in path order, and removes the .new ones.
         ASSERT_EQ(t.Install(t.Destination()), InstallOutcome::Completed);
         EXPECT_EQ(ReadTextFile(t.Destination() / "Example.new.db"), "example table");
         EXPECT_EQ(ReadTextFile(t.Destination() / "Example.new.PX"), "example index");
         const UninstallReport report = Uninstallation(t.Destination()).Run();
         EXPECT_EQ(report.kept, (std::vector<fs::path>{t.Destination() / "Example.PX",
                                                       t.Destination() / "Example.db"}));
         EXPECT_FALSE(fs::exists(t.Destination() / "Example.new.db"));
     },
     false},
    {"SetuidAndWorldWritableArchiveEntries",
     [](FailureCaseTest& t) {
         // 06777 sets setuid, setgid and read-write-execute for all; 0666 makes the licence
         // world-writable.
         fs::permissions(t.sources / "Product", static_cast<fs::perms>(06777));
         fs::permissions(t.sources / "License.txt", static_cast<fs::perms>(0666));
         t.PackArchives();
     },
     [](FailureCaseTest& t) {
         // With umask 0, only the modes the installer picks show: 0755 for the program and
         // folders, 0644 for data and the log.
         const mode_t saved = ::umask(0);
         const InstallOutcome outcome = t.Install(t.Destination());
         ::umask(saved);
         ASSERT_EQ(outcome, InstallOutcome::Completed);
         const auto mode = [](const fs::path& path) {
             return static_cast<int>(fs::symlink_status(path).permissions());
         };
         EXPECT_EQ(mode(t.Destination() / "Product"), 0755);
         EXPECT_EQ(mode(t.Destination() / "License.txt"), 0644);
         EXPECT_EQ(mode(t.Destination()), 0755);
         EXPECT_EQ(mode(t.Places().applications / "Product V1.0"), 0755);
         EXPECT_EQ(mode(t.Destination() / InstallLog::kFileName), 0644);
     },
     false},
    {"LinkPlantedAtTheNameOfATemporaryFile",
     [](FailureCaseTest& t) {
         ASSERT_EQ(t.Install(t.Destination()), InstallOutcome::Completed);
         // Every file's first try at a temporary name meets a planted link.
         for (const char* name : {"uninstall", "helpviewer", "Product.hlp", "Example.PX",
                                  "License.txt", "Product", "Example.db", "install.log"}) {
             fs::create_symlink(t.home() / "Documents" / "Mine.db",
                                t.Destination() / ("." + std::string(name) + ".planted.partial"));
         }
         // Calls alternate: the 1st, 3rd, ... return "planted", and the 2nd returns "2", the 4th
         // "4", and so on, because turn is incremented before to_string. Each file's first name
         // thus hits a planted link and its retry gets a fresh one.
         t.names = [turn = 0]() mutable {
             return turn++ % 2 == 0 ? std::string("planted") : std::to_string(turn);
         };
     },
     [](FailureCaseTest& t) {
         const auto saved = TemporaryFile::SetNameSource(t.names);
         const std::string reason = t.FailureOf([&] { t.Install(t.Destination()); });
         TemporaryFile::SetNameSource(saved);
         EXPECT_EQ(reason, "");
         EXPECT_EQ(ReadTextFile(t.Destination() / "License.txt"), "licence text");
         // The planted link stays in place and the guarded Mine.db is unchanged.
         EXPECT_TRUE(fs::is_symlink(t.Destination() / ".Product.planted.partial"));
     },
     false},
    {"RelativeEngineFolderRecorded",
     [](FailureCaseTest& t) {
         // A relative engine folder is recorded, with the working directory set to home, where a
         // library named like the engine's has been planted. EngineFolders must return one
         // absolute folder that is not that "Engine".
         MachineRecords records(t.RecordsFile());
         records.WriteString(kEngineKey, kEngineFolderValue, "Engine");
         records.Save();
         WriteTextFile(t.home() / "Engine" / "libbodelog_paradox.so", "planted");
         fs::current_path(t.home());
     },
     [](FailureCaseTest&) {
         const std::vector<fs::path> folders = db::EngineFolders();
         ASSERT_EQ(folders.size(), 1u) << "only the program's own folder";
         EXPECT_TRUE(folders[0].is_absolute());
         EXPECT_NE(folders[0].filename(), "Engine");
     }},
    {"ArchiveNotCompressedWithGzip",
     [](FailureCaseTest& t) {
         // Rewrites the main archive as a plain tar under the same name; the install must reject
         // it and create nothing.
         const fs::path archive = t.Archives() / "main.tar.gz";
         const std::string plain = "gzip -dc '" + archive.string() + "' > '" + archive.string() +
                                   ".tar' && mv '" + archive.string() + ".tar' '" +
                                   archive.string() + "'";
         ASSERT_EQ(std::system(plain.c_str()), 0);
     },
     [](FailureCaseTest& t) {
         EXPECT_THAT(t.FailureOf([&] { t.Install(t.Destination()); }),
                     HasSubstr("not a gzip-compressed tar archive"));
         EXPECT_FALSE(fs::exists(t.Destination()));
     }},
    {"ArchiveCompressedWithBzip2",
     [](FailureCaseTest& t) {
         // Recompresses the main archive with bzip2 under the same name; the install must fail and
         // create nothing.
         const fs::path archive = t.Archives() / "main.tar.gz";
         const std::string bzip2 = "gzip -dc '" + archive.string() + "' | bzip2 > '" +
                                   archive.string() + ".bz2' && mv '" + archive.string() +
                                   ".bz2' '" + archive.string() + "'";
         ASSERT_EQ(std::system(bzip2.c_str()), 0);
     },
     [](FailureCaseTest& t) {
         EXPECT_THAT(t.FailureOf([&] { t.Install(t.Destination()); }),
                     HasSubstr("cannot be opened"));
         EXPECT_FALSE(fs::exists(t.Destination()));
     }},
    {"LogNamingFilesElsewhereAndThroughLinks",
     [](FailureCaseTest& t) {
         // The log gains entries for files outside the installation and reached through links,
         // each with its true digest. Uninstall must still remove Product but leave the user's
         // folder and documents, and report the records file as kept.
         ASSERT_EQ(t.Install(t.Destination()), InstallOutcome::Completed);
         const fs::path mine = t.home() / "Documents" / "Mine.db";
         fs::create_symlink(t.home() / "Documents", t.Destination() / "Linked");
         fs::create_symlink(mine, t.Destination() / "Mine link.db");
         // Each named with its true digest, as the files it installed are.
         std::string lines;
         for (const fs::path& file :
              {mine, t.Destination() / "Linked" / "Mine.db", t.Destination() / "Mine link.db",
               t.Destination() / ".." / "Other V2" / "other.txt", t.RecordsFile()}) {
             lines += "file\t" + file.string() + "\t" + FileDigest(file) + "\n";
         }
         lines += "folder\t" + (t.home() / "Documents").string() + "\n";
         const fs::path log = t.Destination() / InstallLog::kFileName;
         WriteTextFile(log, ReadTextFile(log) + lines);
     },
     [](FailureCaseTest& t) {
         const UninstallReport report = Uninstallation(t.Destination()).Run();
         EXPECT_FALSE(fs::exists(t.Destination() / "Product"));
         EXPECT_TRUE(fs::is_directory(t.home() / "Documents"));
         EXPECT_THAT(report.kept, testing::Contains(t.RecordsFile()));
     },
     false},
    {"LogNamingAnotherRecordsFile",
     [](FailureCaseTest& t) {
         // The log's records path is pointed at the other product's file; uninstall must fail
         // naming that path and leave Product in place.
         ASSERT_EQ(t.Install(t.Destination()), InstallOutcome::Completed);
         const fs::path log = t.Destination() / InstallLog::kFileName;
         InstallLog changed = InstallLog::Load(log);
         changed.machineRecords = t.OtherFolder() / "other.txt";
         WriteTextFile(log, changed.ToText());
         t.guarded.push_back(t.Destination() / "Product");
     },
     [](FailureCaseTest& t) {
         EXPECT_THAT(t.FailureOf([&] { Uninstallation(t.Destination()).Run(); }),
                     HasSubstr("'" + (t.OtherFolder() / "other.txt").string() + "'"));
     }},
};

// Each row is named after its case.
INSTANTIATE_TEST_SUITE_P(Cases, FailureCaseTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FailureCase>& row) {
                             return std::string(row.param.name);
                         });

}  // namespace
