// A FIFO, a device or a link to one, named as a log, is refused at once:
// opening must neither wait for a writer nor read without end. Named as its
// index, it is not even read. An alarm ends the test binary if an open hangs.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "db/paradox/paradoxengine.h"
#include "db/paradox/paradoxtable.h"
#include "support/tempfolder.h"

namespace {

namespace fs = std::filesystem;

// Says which of the two names, the log's or its index's, the special file takes.
enum class Named { Log, Index };

struct SpecialFile {
    const char* name;
    Named named;
    void (*make)(const fs::path& where);
    const char* says;  // part of the refusal
};

void MakeFifo(const fs::path& where) {
    // ASSERT_EQ in a void helper only returns from the helper; the fixture goes on even if mkfifo
    // failed.
    ASSERT_EQ(::mkfifo(where.c_str(), 0600), 0);
}

void LinkToDevZero(const fs::path& where) {
    fs::create_symlink("/dev/zero", where);
}

void LinkToDevNull(const fs::path& where) {
    fs::create_symlink("/dev/null", where);
}

class SpecialFileTest : public ::testing::TestWithParam<SpecialFile> {
protected:
    // A real empty log is created first, then the chosen name is removed and replaced. In the
    // index cases the log stays a regular, empty table.
    SpecialFileTest() {
        db::paradox::ParadoxTable::Create(log());
        const fs::path target = GetParam().named == Named::Log ? log() : index();
        fs::remove(target);
        GetParam().make(target);
    }

    fs::path log() const { return folder_.path() / "John Doe.db"; }
    fs::path index() const { return folder_.path() / "John Doe.PX"; }

private:
    TempFolder folder_;
};

TEST_P(SpecialFileTest, IsRefusedAtOnceAndLeftAsItWas) {
    db::paradox::ParadoxEngine engine;
    ::alarm(20);
    try {
        engine.open(log().string());
        ::alarm(0);
        FAIL() << "opened";
    } catch (const db::EDBEngineError& e) {
        ::alarm(0);
        const std::string message = e.what();
        EXPECT_NE(message.find(GetParam().says), std::string::npos) << message;
        // The refusal must not be EDBDamagedTable, so that no recovery is offered; inspectDamaged
        // below must agree.
        EXPECT_EQ(dynamic_cast<const db::EDBDamagedTable*>(&e), nullptr) << message;
    }
    const fs::path target = GetParam().named == Named::Log ? log() : index();
    // Neither the refused open nor inspectDamaged may replace the special file with a regular one.
    EXPECT_FALSE(fs::is_regular_file(target)) << "replaced by a regular file";
    EXPECT_EQ(engine.inspectDamaged(log().string()), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpecialFileTest,
                         ::testing::Values(SpecialFile{"FifoAsLog", Named::Log, MakeFifo,
                                                       "it is not a regular file"},
                                           SpecialFile{"DevZeroAsLog", Named::Log, LinkToDevZero,
                                                       "it is not a regular file"},
                                           SpecialFile{"DevNullAsLog", Named::Log, LinkToDevNull,
                                                       "it is not a regular file"}),
                         [](const auto& test) { return std::string(test.param.name); });

using SpecialIndexTest = SpecialFileTest;

TEST_P(SpecialIndexTest, IsNotReadAtOpen) {
    db::paradox::ParadoxEngine engine;
    ::alarm(20);
    // The log is the empty table that Create made, so 0 records shows the open succeeded without
    // reading the special index.
    EXPECT_EQ(engine.open(log().string())->recordCount(), 0u);
    ::alarm(0);
    EXPECT_FALSE(fs::is_regular_file(index())) << "replaced by a regular file";
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpecialIndexTest,
                         ::testing::Values(SpecialFile{"FifoAsIndex", Named::Index, MakeFifo, ""},
                                           SpecialFile{"DevZeroAsIndex", Named::Index,
                                                       LinkToDevZero, ""}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
