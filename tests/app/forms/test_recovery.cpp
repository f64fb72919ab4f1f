// The main window offers to recover a damaged log after the error box of
// its failed open, and does nothing more for any other failure.
#include <QLabel>
#include <QLocale>

#include <fstream>
#include <iterator>

#include "db/tdatefield.h"
#include "db/views/fieldtext.h"
#include "mainformtest.h"
#include "shell/tmainform.h"

namespace {

namespace fs = std::filesystem;

// Reads the whole file in binary mode into one string, so a test can compare a file's exact bytes
// before and after a run.
std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncates the file in place; resize_file throws filesystem_error if it cannot.
void CutTo(const fs::path& file, std::size_t size) {
    fs::resize_file(file, size);
}

// Where the 201st record of a log of 12-byte records in 2 KiB blocks
// begins: the first block holds 170, the second from 0x1000 + 6.
constexpr std::size_t kRecord200 = 0x1000 + 6 + 30 * 12;

class RecoveryTest : public MainFormTest {
protected:
    // A log of 230 daily entries, cut inside its 201st record.
    void WriteDamagedLog() {
        // Weights run 150 to 159 and repeat, so neighbouring entries differ.
        std::vector<double> weights;
        for (int i = 0; i < 230; ++i) {
            weights.push_back(150.0 + i % 10);
        }
        WriteLog("Jane.db", weights);
        // The cut leaves 5 bytes of the 201st record, so 200 whole entries survive, the count the
        // question and the reopened table must show.
        CutTo("Jane.db", kRecord200 + 5);
        StoreSettings("Jane.db", true, 0.0f, "Jane");
    }

    // Lists files in the working folder whose names contain ".damaged-"; the tests expect two
    // after a Yes and none otherwise.
    std::vector<fs::path> Kept() const {
        std::vector<fs::path> kept;
        for (const auto& entry : fs::directory_iterator(fs::current_path())) {
            if (entry.path().filename().string().find(".damaged-") != std::string::npos) {
                kept.push_back(entry.path());
            }
        }
        return kept;
    }

    static QString Short(int day) { return db::views::ShortDateText(Day(day), QLocale::system()); }
};

TEST_F(RecoveryTest, ShowsTheErrorThenAsksWhatCanBeSaved) {
    WriteDamagedLog();
    // One answer per box in the order they appear: OK closes the error box, No declines recovery.
    messageAnswers = {vcl::ModalResult::OK, vcl::ModalResult::No};
    Start();

    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].caption, "Bodelog");
    EXPECT_EQ(messages[0].icon, vcl::MessageIcon::Stop);
    // In plain words: which file, in which folder, and what the user can do.
    EXPECT_TRUE(messages[0].text.startsWith(QString::fromStdString(
        "Jane.db in " + home().string() + " is damaged: Bodelog cannot read all of it.")))
        << messages[0].text.toStdString();
    EXPECT_NE(messages[0].text.indexOf("File > Restore Backup"), -1)
        << messages[0].text.toStdString();

    const vcl::MessageRequest& question = messages[1];
    EXPECT_EQ(question.caption, "Recover File");
    EXPECT_EQ(question.buttons, vcl::MessageButtons::YesNo);
    EXPECT_EQ(question.icon, vcl::MessageIcon::Warning);
    EXPECT_EQ(question.defaultButton, vcl::ModalResult::No);
    EXPECT_NE(question.text.indexOf("200 entries"), -1) << question.text.toStdString();
    // The range covers the 200 whole entries before the cut, Day(0) to Day(199).
    EXPECT_NE(question.text.indexOf(Short(0) + " to " + Short(199)), -1)
        << question.text.toStdString();
}

TEST_F(RecoveryTest, YesKeepsTheDamagedFilesAsideAndOpensWhatWasSaved) {
    WriteDamagedLog();
    // Taken before Start, since a Yes replaces the log and the set-aside copies must match these
    // bytes.
    const std::string damaged = Bytes("Jane.db");
    const std::string damagedIndex = Bytes("Jane.PX");
    messageAnswers = {vcl::ModalResult::OK, vcl::ModalResult::Yes};
    Start();

    ASSERT_EQ(messages.size(), 2u);
    ASSERT_TRUE(MainForm->Table1.Active());
    EXPECT_EQ(MainForm->Table1.RecordCount(), 200u);
    // The last record's date, Day(199), shows the reopened table ends just before the cut record.
    MainForm->Table1.Last();
    EXPECT_EQ(MainForm->Table1.FieldByName("DATE").AsDateTime(), Day(199));
    EXPECT_EQ(Find<QLabel>("Panel1")->text(), " Data for:  Jane");

    const auto kept = Kept();
    ASSERT_EQ(kept.size(), 2u);
    for (const fs::path& file : kept) {
        // rfind at position 0 matches only at the start, so this tests a prefix; any other kept
        // file is compared with the index bytes.
        const bool isDb = file.filename().string().rfind("Jane.db.damaged-", 0) == 0;
        EXPECT_EQ(Bytes(file), isDb ? damaged : damagedIndex) << file;
    }
}

// A recovery replaces the log: without a backup copy of the damaged one it
// does nothing, and says why and where.
TEST_F(RecoveryTest, YesWithoutABackupCopyLeavesTheFilesAsTheyWere) {
    WriteDamagedLog();
    // XDG_DATA_HOME points below a plain file, so nothing can be created there; the error must
    // name that path and "Not a directory".
    WriteTextFile(home() / "plain", "a file");
    ::setenv("XDG_DATA_HOME", (home() / "plain" / "data").c_str(), 1);
    const std::string damaged = Bytes("Jane.db");
    messageAnswers = {vcl::ModalResult::OK, vcl::ModalResult::Yes};
    Start();

    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[2].icon, vcl::MessageIcon::Stop);
    const std::string text = messages[2].text.toStdString();
    EXPECT_NE(text.find((home() / "plain" / "data").string()), std::string::npos) << text;
    EXPECT_NE(text.find("Not a directory"), std::string::npos) << text;
    EXPECT_FALSE(MainForm->Table1.Active());
    EXPECT_EQ(Bytes("Jane.db"), damaged);
    EXPECT_TRUE(Kept().empty());
}

TEST_F(RecoveryTest, NoLeavesTheFilesAsTheyWere) {
    WriteDamagedLog();
    const std::string damaged = Bytes("Jane.db");
    const std::string damagedIndex = Bytes("Jane.PX");
    messageAnswers = {vcl::ModalResult::OK, vcl::ModalResult::No};
    Start();

    EXPECT_FALSE(MainForm->Table1.Active());
    EXPECT_EQ(Bytes("Jane.db"), damaged);
    EXPECT_EQ(Bytes("Jane.PX"), damagedIndex);
    EXPECT_TRUE(Kept().empty());
}

TEST_F(RecoveryTest, OpeningADamagedLogFromTheMenuOffersItToo) {
    WriteLog("Sam.db", {150.0, 151.0});
    StoreSettings("Sam.db", true, 0.0f, "Sam");
    Start();
    WriteDamagedLog();
    // WriteDamagedLog stored Jane.db as current; storing Sam again means only File > Open reaches
    // Jane's log.
    StoreSettings("Sam.db", true, 0.0f, "Sam");
    fileChoices = {QString::fromStdString((fs::current_path() / "Jane.db").string())};
    messageAnswers = {vcl::ModalResult::OK, vcl::ModalResult::Yes};
    Find<QAction>("Open1")->trigger();

    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].caption, "Recover File");
    ASSERT_TRUE(MainForm->Table1.Active());
    EXPECT_EQ(MainForm->Table1.RecordCount(), 200u);
}

// Declared ahead so NoQuestionCase's function pointer can name it.
class NoQuestion;

struct NoQuestionCase {
    const char* name;
    void (*prepare)(NoQuestion& test);
};

// Write gives the case lambdas, which are not members, a way to call WriteLog.
class NoQuestion : public RecoveryTest, public ::testing::WithParamInterface<NoQuestionCase> {
public:
    void Write(const std::string& file, const std::vector<double>& weights) {
        WriteLog(file, weights);
    }
};

TEST_P(NoQuestion, OnlyTheErrorIsShown) {
    // prepare runs before StoreSettings, so every case names Jane.db as current whatever it wrote.
    GetParam().prepare(*this);
    StoreSettings("Jane.db", true, 0.0f, "Jane");
    Start();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Bodelog");
    EXPECT_TRUE(Kept().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, NoQuestion,
    ::testing::Values(NoQuestionCase{"MissingFile", [](NoQuestion&) {}},
                      NoQuestionCase{"AnotherTable",
                                     [](NoQuestion& test) {
                                         test.Write("Jane.db", {150.0, 151.0});
                                         // in | out opens the file without truncating it, so put
                                         // overwrites one byte in place.
                                         std::fstream file("Jane.db", std::ios::binary |
                                                                          std::ios::in |
                                                                          std::ios::out);
                                         file.seekp(0x7A);
                                         file.put('\x05');  // WEIGHT becomes a Money field
                                         file.close();
                                         CutTo("Jane.db", 0x800 + 10);
                                     }},
                      NoQuestionCase{
                          "NotATableAtAll",
                          [](NoQuestion&) { std::ofstream("Jane.db") << "DATE;WEIGHT\n"; }}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
