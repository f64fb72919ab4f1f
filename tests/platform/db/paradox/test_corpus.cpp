// The regression corpus: damaged and foreign tables kept as files in
// tests/data/paradox, each described in the README there. Each one is opened
// from a copy as the program opens a log: it is refused with its exact
// message, recovery offers what it offers, and a foreign log that opens
// holds what pxlib reads from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>

#include "db/paradox/indexcheck.h"
#include "db/paradox/paradoxengine.h"
#include "db/paradox/tablereader.h"
#include "paradoxtestdata.h"
#include "pxliboracle.h"
#include "support/tempfolder.h"

namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = fs::path(BODELOG_TEST_DATA_DIR) / "paradox";

struct CorpusFile {
    const char* name;
    const char* refusal;  // the message after "<path>: "; empty when the log opens
    std::size_t entries;  // what it opens with; when refused, what recovery saves (0: no offer)
};

// clang-format off
const CorpusFile kFiles[] = {
    // Damaged weight logs: recovery offers what is left.
    {"cut-in-a-record.db", "damaged Paradox table (block 2 is cut short)", 250},
    {"cut-in-a-block-header.db", "damaged Paradox table (block 3 lies outside the file)", 340},
    {"zeroed-block.db", "damaged Paradox table (the header counts 341 records, the data blocks hold 171)", 171},
    {"next-block-not-in-file.db", "damaged Paradox table (block 77 is not a block of the file)", 341},
    {"chain-loops.db", "damaged Paradox table (the chain of data blocks loops at block 1)", 341},
    {"block-follows-itself.db", "damaged Paradox table (the chain of data blocks loops at block 2)", 341},
    {"record-count-too-small.db", "damaged Paradox table (the header counts 7 records, the data blocks hold more)", 341},
    {"record-count-huge.db", "damaged Paradox table (the header counts 4294967295 records, the data blocks hold 341)", 341},
    {"overfull-block.db", "damaged Paradox table (block 2 claims more records than it can hold)", 171},
    {"bad-record-offset.db", "damaged Paradox table (block 2 has a bad record offset)", 171},
    {"keys-out-of-order.db", "damaged Paradox table (records out of key order in block 2)", 341},
    {"blocks-out-of-key-order.db", "damaged Paradox table (records out of key order in block 1)", 341},
    {"date-twice.db", "damaged Paradox table (records out of key order in block 2)", 340},
    {"blank-date.db", "damaged Paradox table (blank DATE)", 2},

    // Damaged headers: nothing to recover.
    {"record-size-zero.db", "damaged Paradox table (record size 0 out of range)", 0},
    {"record-size-not-the-fields.db", "damaged Paradox table (record size does not match the fields)", 0},
    {"block-size-code-zero.db", "damaged Paradox table (block size code 0 out of range)", 0},
    {"header-too-short-for-its-version.db", "damaged Paradox table (header too short for its version)", 0},
    {"no-fields.db", "damaged Paradox table (no fields)", 0},
    {"field-count-beyond-the-header.db", "damaged Paradox table (field count 65535 does not fit the header)", 0},
    {"more-keys-than-fields.db", "damaged Paradox table (more key fields than fields)", 0},
    {"field-names-run-past-the-header.db", "damaged Paradox table (field names run past the header)", 0},
    {"bad-field-size.db", "damaged Paradox table (field 'WEIGHT' has a bad size)", 0},

    // Files that are no weight log.
    {"empty.db", "not a Paradox table (the file is empty)", 0},
    {"shorter-than-a-header.db", "not a Paradox table (too short for a header)", 0},
    {"csv-text.db", "not a Paradox table (header size out of range)", 0},
    {"random-bytes.db", "not a Paradox table (header size out of range)", 0},
    {"primary-index.db", "not a Paradox table (this is a primary index file)", 0},
    {"secondary-index.db", "not a Paradox table (file type 0x03)", 0},
    {"later-version.db", "unsupported Paradox version (file version 0x0D)", 0},
    {"password-protected.db", "table is password protected", 0},
    {"password-protected-level3.db", "table is password protected", 0},
    {"memo-weight.db", "not a weight log (unexpected fields)", 0},
    {"unknown-field-type.db", "unsupported field type 0x30 in field 'WEIGHT'", 0},
    {"money-weight.db", "not a weight log (unexpected fields)", 0},
    {"other-field-name.db", "not a weight log (unexpected fields)", 0},
    {"no-key.db", "table has no primary key", 0},

    // Weight logs as other programs may leave them: these open.
    {"written-by-pxlib.db", "", 3},
    {"level3.db", "", 3},
    {"level35.db", "", 3},
    {"level7.db", "", 3},
    {"lowercase-field-names.db", "", 3},
    {"kilobyte-blocks.db", "", 200},
    {"chain-not-in-file-order.db", "", 341},
    {"free-block.db", "", 171},
    {"stale-bytes-after-the-last-record.db", "", 3},
    {"day-beyond-the-calendar.db", "", 3},
    {"nan-weight.db", "", 3},
    {"infinite-weight.db", "", 3},
};
// clang-format on

void PrintTo(const CorpusFile& file, std::ostream* out) {
    *out << file.name;
}

class Corpus : public ::testing::TestWithParam<CorpusFile> {
protected:
    static std::vector<db::Record> Records(const db::Table& table) {
        std::vector<db::Record> records;
        for (std::size_t i = 0; i < table.recordCount(); ++i) {
            records.push_back(table.record(i));
        }
        return records;
    }

    TempFolder folder_;
    db::paradox::ParadoxEngine engine_;
};

TEST_P(Corpus, OpensOrIsRefusedWithItsMessage) {
    const CorpusFile& file = GetParam();
    const fs::path source = kCorpus / file.name;
    ASSERT_TRUE(fs::is_regular_file(source)) << source << " is missing";
    const fs::path log = folder_.path() / file.name;
    fs::copy_file(source, log);

    std::string refusal;
    std::vector<db::Record> opened;
    try {
        opened = Records(*engine_.open(log.string()));
    } catch (const db::EDBEngineError& e) {
        refusal = e.what();
    }
    const std::optional<db::DamagedLog> offer = engine_.inspectDamaged(log.string());

    if (std::string(file.refusal).empty()) {
        EXPECT_EQ(refusal, "");
        EXPECT_EQ(opened.size(), file.entries);
        EXPECT_EQ(offer, std::nullopt);
        std::string difference;
        EXPECT_TRUE(paradoxtest::SameRecords(opened, pxlib::Read(source).records, &difference))
            << difference;
    } else {
        EXPECT_EQ(refusal, log.string() + ": " + file.refusal);
        EXPECT_EQ(offer ? offer->entries : 0, file.entries);
    }
}

// What the fuzzer asks of any input: read as a table or refused naming the
// file, and checked as an index without a throw.
TEST_P(Corpus, IsReadOrRefusedCleanlyAsAnyTable) {
    const fs::path source = kCorpus / GetParam().name;
    ASSERT_TRUE(fs::is_regular_file(source)) << source << " is missing";
    const std::vector<std::byte> bytes = paradoxtest::LoadFile(source);
    try {
        db::paradox::ReadTable(bytes, "regression");
    } catch (const db::EDBEngineError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("regression: ", 0), 0u) << e.what();
    }
    EXPECT_NO_THROW(db::paradox::IndexMatches(bytes, bytes));
}

INSTANTIATE_TEST_SUITE_P(Files, Corpus, ::testing::ValuesIn(kFiles), [](const auto& test) {
    std::string name = test.param.name;
    std::replace_if(
        name.begin(), name.end(),
        [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
});

// A file dropped into the corpus without its case here, or without its
// line in the README, is a finding nobody checks.
TEST(CorpusFolder, HoldsTheListedFilesEachDescribed) {
    ASSERT_TRUE(fs::is_directory(kCorpus)) << kCorpus << " is missing";
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(kCorpus)) {
        found.insert(entry.path().filename().string());
    }
    std::set<std::string> listed = {"README.md"};
    const std::string readme = ReadTextFile(kCorpus / "README.md");
    for (const CorpusFile& file : kFiles) {
        listed.insert(file.name);
        EXPECT_NE(readme.find(std::string("`") + file.name + "`"), std::string::npos)
            << file.name << " is not in the README";
    }
    EXPECT_EQ(found, listed);
}

}  // namespace
