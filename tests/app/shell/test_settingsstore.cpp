/*
 * Tests SettingsStore, which keeps its settings in a text file in registry export format under
 * configHome(), as values of the key kKey and of its Appearance subkey. Each test writes that file
 * by hand or through the store, calls ReadActivationSettings, SetRegInfo, ReadColours,
 * WriteColours or CheckSettingsFile, then parses the file back with registry::ParseRegFile and
 * compares typed RegValues. Several tests install a RecordingBackend through fileio::ScopedBackend
 * to make the folder read-only or to fail reads. These tests check that failed writes are dropped
 * without throwing, and that the file is left as it was.
 */
#include "shell/settingsstore.h"

#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <fstream>
#include <optional>
#include <sstream>

#include "fileio/filebackend.h"
#include "registry/regfile.h"
#include "support/recordingbackend.h"
#include "support/tempfolder.h"

namespace {

namespace fs = std::filesystem;
using registry::kRegBinary;
using registry::kRegDword;
using registry::kRegSz;
using registry::RegValue;
using Bytes = std::vector<std::uint8_t>;

// The key that all of the program's values live under. The colour scheme sits in its Appearance
// subkey.
constexpr const char* kKey = "HKEY_CURRENT_USER\\Software\\Halvane\\Bodelog";

// The double's eight bytes, least significant first: bit_cast gives the raw bits, and byte i is
// bits >> 8*i. This matches how a goal is stored.
Bytes DoubleBytes(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    Bytes bytes;
    for (int i = 0; i < 8; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
    return bytes;
}

// Holds only the low byte, so it covers values 0 to 255, which is all these tests use.
// "dword:00000007" parses equal to Dword(name, 7).
RegValue Dword(const std::string& name, std::uint8_t value) {
    return {name, kRegDword, {value, 0, 0, 0}};
}

// A goal as the store writes it: REG_BINARY holding the double's eight bytes.
RegValue Goal(const std::string& name, double value) {
    return {name, kRegBinary, DoubleBytes(value)};
}

// Each test starts from a store file written by hand, goes through the store,
// and reads the file back as the registry format has it.
class SettingsStoreTest : public TempHomeTest {
protected:
    // The path the store is expected to use. Tests write and read this file directly.
    fs::path StoreFile() const { return configHome() / "Halvane" / "Bodelog.reg"; }

    // Writes the file header, a blank line, the key's header and then the given value lines.
    // Binary mode keeps every "\n" as written.
    void WriteStore(const std::string& valueLines) const {
        fs::create_directories(StoreFile().parent_path());
        std::ofstream(StoreFile(), std::ios::binary)
            << "Windows Registry Editor Version 5.00\n\n[" << kKey << "]\n"
            << valueLines;
    }

    // An empty list when the key is absent, so comparisons with an expected list still work.
    std::vector<RegValue> StoredValues() const {
        const registry::RegTree tree = registry::ParseRegFile(ReadTextFile(StoreFile()));
        const registry::RegKey* key = tree.Find(kKey);
        return key == nullptr ? std::vector<RegValue>{} : key->values;
    }

    // The first value with the name, or nullopt. Comparing against a RegValue therefore fails when
    // the value is missing.
    std::optional<RegValue> Stored(const std::string& name) const {
        for (const RegValue& value : StoredValues()) {
            if (value.name == name) {
                return value;
            }
        }
        return std::nullopt;
    }

    // A new SettingsStore for each call, so what comes back is read from the file, not from an
    // earlier store object.
    ActivationSettings Activate(std::string& currentFile) const {
        return SettingsStore().ReadActivationSettings(currentFile);
    }
};

// The goal is compared as an exact float.
void ExpectSettings(const ActivationSettings& settings, bool autoEntry, bool pounds, float goal) {
    EXPECT_EQ(settings.autoEntry, autoEntry);
    EXPECT_EQ(settings.pounds, pounds);
    EXPECT_EQ(settings.goal, goal);
}

// With no file, activation gives auto entry on, pounds on and goal 0, leaves the current file
// empty, and writes just the two dwords: no Current File value and no goal.
TEST_F(SettingsStoreTest, FirstStartCreatesTheKeyWithBothBooleansAndNoGoal) {
    std::string currentFile;
    ExpectSettings(Activate(currentFile), true, true, 0.0f);
    EXPECT_EQ(currentFile, "");
    EXPECT_EQ(StoredValues(), (std::vector<RegValue>{Dword("Auto Entry", 1), Dword("Pounds", 1)}));
}

// After the current file is set to "Anna.db", the next activation finds no "Anna" value. It reads
// the goal as 0 and writes a zero double under the file's name without ".db".
TEST_F(SettingsStoreTest, NewFileGetsAZeroGoalAtTheNextActivation) {
    std::string currentFile;
    Activate(currentFile);
    SettingsStore().SetRegInfo(1, "Anna.db", false, 0.0f);
    ExpectSettings(Activate(currentFile), true, true, 0.0f);
    EXPECT_EQ(currentFile, "Anna.db");
    EXPECT_EQ(Stored("Anna"), Goal("Anna", 0.0));
}

// storedAutoEntry and storedPounds are the dwords expected in the file after activation.
struct BooleansCase {
    const char* name;
    const char* lines;
    bool autoEntry;
    bool pounds;
    std::uint8_t storedAutoEntry;
    std::uint8_t storedPounds;
};

class SettingsBooleansTest : public SettingsStoreTest,
                             public ::testing::WithParamInterface<BooleansCase> {};

// If either boolean is missing or is anything but a four-byte dword, both are reset to 1 and both
// read as true. For example, in PoundsMissing the Auto Entry value 0 is still overwritten with 1.
// Readable values are left alone: 7 reads as true and stays 7.
TEST_P(SettingsBooleansTest, UnreadableEitherRewritesBoth) {
    const BooleansCase& c = GetParam();
    WriteStore(c.lines);
    std::string currentFile;
    const ActivationSettings settings = Activate(currentFile);
    EXPECT_EQ(settings.autoEntry, c.autoEntry);
    EXPECT_EQ(settings.pounds, c.pounds);
    EXPECT_EQ(Stored("Auto Entry"), Dword("Auto Entry", c.storedAutoEntry));
    EXPECT_EQ(Stored("Pounds"), Dword("Pounds", c.storedPounds));
}

// The last argument names each instance after its case, so failures show e.g.
// Values/SettingsBooleansTest.UnreadableEitherRewritesBoth/PoundsMissing.
INSTANTIATE_TEST_SUITE_P(
    Values, SettingsBooleansTest,
    ::testing::Values(
        BooleansCase{"BothZero", "\"Auto Entry\"=dword:00000000\n\"Pounds\"=dword:00000000\n",
                     false, false, 0, 0},
        BooleansCase{"AnyNonZeroIsTrue",
                     "\"Auto Entry\"=dword:00000007\n\"Pounds\"=dword:00000000\n", true, false, 7,
                     0},
        BooleansCase{"PoundsMissing", "\"Auto Entry\"=dword:00000000\n", true, true, 1, 1},
        BooleansCase{"PoundsAsText", "\"Auto Entry\"=dword:00000000\n\"Pounds\"=\"0\"\n", true,
                     true, 1, 1},
        BooleansCase{"AutoEntryAsBinary",
                     "\"Auto Entry\"=hex:00,00,00,00\n\"Pounds\"=dword:00000000\n", true, true, 1,
                     1},
        BooleansCase{"AutoEntryShortDword",
                     "\"Auto Entry\"=hex(4):00,00\n\"Pounds\"=dword:00000000\n", true, true, 1, 1}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// One form of the goal value for the current file's person.
struct GoalCase {
    const char* name;
    const char* line;  // the value "Anna"; "" for none
    float goal;
    bool rewritten;  // the value is replaced by the double 0.0
};

class SettingsGoalTest : public SettingsStoreTest,
                         public ::testing::WithParamInterface<GoalCase> {};

// Only a REG_BINARY of exactly eight bytes is read as a goal. Anything else, or nothing, gives 0
// and is replaced by the double 0.0. A readable goal must stay exactly as it was before.
TEST_P(SettingsGoalTest, ReadsOnlyAnEightByteBinary) {
    const GoalCase& c = GetParam();
    // The Current File value makes "Anna" the person whose goal is read.
    WriteStore(std::string("\"Current File\"=\"/logs/Anna.db\"\n") + c.line + "\n");
    const std::optional<RegValue> before = Stored("Anna");
    std::string currentFile;
    EXPECT_EQ(Activate(currentFile).goal, c.goal);
    EXPECT_EQ(Stored("Anna"), c.rewritten ? Goal("Anna", 0.0) : before);
}

// Double holds the eight bytes the test expects to read as 150.5. FourBytes and TenBytes show the
// length must be exactly eight, and EightBytesOfAnotherType shows the same eight bytes are refused
// under any type but REG_BINARY.
INSTANTIATE_TEST_SUITE_P(
    Values, SettingsGoalTest,
    ::testing::Values(
        GoalCase{"Double", "\"Anna\"=hex:00,00,00,00,00,d0,62,40", 150.5f, false},
        GoalCase{"Missing", "", 0.0f, true},
        GoalCase{"Dword", "\"Anna\"=dword:00000096", 0.0f, true},
        GoalCase{"FourBytes", "\"Anna\"=hex:00,80,16,43", 0.0f, true},
        GoalCase{"TenBytes", "\"Anna\"=hex:00,00,00,00,00,d0,62,40,00,00", 0.0f, true},
        GoalCase{"Text", "\"Anna\"=\"150.5\"", 0.0f, true},
        GoalCase{"EightBytesOfAnotherType", "\"Anna\"=hex(0):00,00,00,00,00,d0,62,40", 0.0f, true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// One form of the Current File value, and the path activation must leave in currentFile.
struct CurrentFileCase {
    const char* name;
    const char* line;  // the value "Current File"; "" for none
    const char* currentFile;
};

class SettingsCurrentFileTest : public SettingsStoreTest,
                                public ::testing::WithParamInterface<CurrentFileCase> {};

// currentFile starts as "/old/Bob.db", so each case shows whether activation replaces the caller's
// path or keeps it.
TEST_P(SettingsCurrentFileTest, ReadsTextUpToTheFirstZero) {
    WriteStore(std::string(GetParam().line) + "\n");
    std::string currentFile = "/old/Bob.db";
    Activate(currentFile);
    EXPECT_EQ(currentFile, GetParam().currentFile);
}

// Plain text is taken as it is. hex(1) and hex(2) hold two-byte characters and are read up to the
// first zero character, so the one after the zero is dropped. A missing value clears the path,
// while a dword or plain binary leaves the caller's path unchanged.
INSTANTIATE_TEST_SUITE_P(
    Values, SettingsCurrentFileTest,
    ::testing::Values(
        CurrentFileCase{"Text", "\"Current File\"=\"/logs/Anna.db\"", "/logs/Anna.db"},
        CurrentFileCase{"TextWithZeroAndMore",
                        "\"Current File\"=hex(1):2f,00,41,00,2e,00,64,00,62,00,00,00,78,00",
                        "/A.db"},
        CurrentFileCase{"ExpandText", "\"Current File\"=hex(2):2f,00,41,00,2e,00,64,00,62,00,00,00",
                        "/A.db"},
        CurrentFileCase{"Missing", "", ""},
        CurrentFileCase{"Dword", "\"Current File\"=dword:00000001", "/old/Bob.db"},
        CurrentFileCase{"Binary", "\"Current File\"=hex:2f,41,2e,64,62", "/old/Bob.db"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// An unreadable "Current File" counts as an unreadable goal: the goal of the
// file kept from before is reset, even when it could be read.
TEST_F(SettingsStoreTest, UnreadableCurrentFileResetsTheGoalOfTheFileKept) {
    // Bob's value would read as a goal, but because Current File is a dword the kept file's goal
    // is reported as 0 and rewritten as the double 0.0.
    WriteStore("\"Current File\"=dword:00000001\n\"Bob\"=hex:00,00,00,00,00,d0,62,40\n");
    std::string currentFile = "/old/Bob.db";
    EXPECT_EQ(Activate(currentFile).goal, 0.0f);
    EXPECT_EQ(Stored("Bob"), Goal("Bob", 0.0));
}

// The three values are the two booleans and the untouched dword. With no current file there is no
// person, so no goal value is added.
TEST_F(SettingsStoreTest, UnreadableCurrentFileAtStartWritesNoGoal) {
    WriteStore("\"Current File\"=dword:00000001\n");
    std::string currentFile;
    ExpectSettings(Activate(currentFile), true, true, 0.0f);
    EXPECT_EQ(currentFile, "");
    EXPECT_EQ(StoredValues().size(), 3u);
    // Setting the current file replaces the dword with REG_SZ text, stored without a terminating
    // zero.
    SettingsStore().SetRegInfo(1, "/logs/Anna.db", false, 0.0f);
    EXPECT_EQ(Stored("Current File"),
              (RegValue{"Current File", kRegSz,
                        Bytes{'/', 'l', 'o', 'g', 's', '/', 'A', 'n', 'n', 'a', '.', 'd', 'b'}}));
}

// Goals are keyed by the file name without folder or ".db". Switching to the same name in another
// folder finds the goal set earlier.
TEST_F(SettingsStoreTest, SameFileNameInTwoFoldersSharesTheGoal) {
    const SettingsStore store;
    store.SetRegInfo(1, "/home/a/Anna.db", false, 0.0f);
    store.SetRegInfo(4, "Anna", false, 150.5f);
    store.SetRegInfo(1, "/media/b/Anna.db", false, 0.0f);
    std::string currentFile;
    EXPECT_EQ(store.ReadActivationSettings(currentFile).goal, 150.5f);
    EXPECT_EQ(currentFile, "/media/b/Anna.db");
}

// The float goal is widened to double before storing. The check with EXPECT_NE proves the widened
// 150.3f differs from the double 150.3, so this really tests that path, and reading it back gives
// exactly 150.3f.
TEST_F(SettingsStoreTest, GoalIsStoredAsTheDoubleOfItsSinglePrecisionValue) {
    const SettingsStore store;
    store.SetRegInfo(1, "/logs/Anna.db", false, 0.0f);
    store.SetRegInfo(4, "Anna", false, 150.3f);
    EXPECT_EQ(Stored("Anna"), Goal("Anna", static_cast<double>(150.3f)));
    EXPECT_NE(DoubleBytes(static_cast<double>(150.3f)), DoubleBytes(150.3));
    std::string currentFile;
    EXPECT_EQ(store.ReadActivationSettings(currentFile).goal, 150.3f);
}

// An empty person name writes the key's unnamed value, shown as "@" in the format. Setting the
// current file to "/logs/.db" must map to that same empty name, because the 99.5 goal is read
// back.
TEST_F(SettingsStoreTest, EmptyPersonNameAddressesTheUnnamedValue) {
    const SettingsStore store;
    store.SetRegInfo(4, "", false, 99.5f);
    EXPECT_NE(ReadTextFile(StoreFile()).find("\n@=hex:00,00,00,00,00,e0,58,40\n"),
              std::string::npos);
    store.SetRegInfo(1, "/logs/.db", false, 0.0f);
    std::string currentFile;
    EXPECT_EQ(store.ReadActivationSettings(currentFile).goal, 99.5f);
}

// stored is the key's whole value list afterwards, in order.
struct SelectorCase {
    const char* name;
    int selector;
    const char* text;
    bool flag;
    float number;
    std::vector<RegValue> stored;  // the key's values afterwards
};

class SetRegInfoTest : public SettingsStoreTest,
                       public ::testing::WithParamInterface<SelectorCase> {};

// Starting from both booleans on, selector 1 writes its text as Current File, 2 and 3 write the
// flag into Auto Entry and Pounds, and 4 writes the number as the goal of the person named by the
// text. Any other selector writes nothing.
TEST_P(SetRegInfoTest, WritesTheOneSettingNamed) {
    const SelectorCase& c = GetParam();
    WriteStore("\"Auto Entry\"=dword:00000001\n\"Pounds\"=dword:00000001\n");
    SettingsStore().SetRegInfo(c.selector, c.text, c.flag, c.number);
    EXPECT_EQ(StoredValues(), c.stored);
}

// Shared by the expected lists below, for the values that a selector must leave untouched.
const RegValue kAutoEntryOn = Dword("Auto Entry", 1);
const RegValue kPoundsOn = Dword("Pounds", 1);

INSTANTIATE_TEST_SUITE_P(
    Selectors, SetRegInfoTest,
    ::testing::Values(
        SelectorCase{
            "CurrentFileWithoutZero",
            1,
            "/logs/Anna.db",
            true,
            5.0f,
            {kAutoEntryOn, kPoundsOn,
             RegValue{"Current File", kRegSz,
                      Bytes{'/', 'l', 'o', 'g', 's', '/', 'A', 'n', 'n', 'a', '.', 'd', 'b'}}}},
        SelectorCase{"AutoEntryOff", 2, "", false, 5.0f, {Dword("Auto Entry", 0), kPoundsOn}},
        SelectorCase{"PoundsOff", 3, "", false, 5.0f, {kAutoEntryOn, Dword("Pounds", 0)}},
        SelectorCase{"PoundsOn", 3, "", true, 5.0f, {kAutoEntryOn, kPoundsOn}},
        SelectorCase{
            "Goal", 4, "Anna", false, 150.5f, {kAutoEntryOn, kPoundsOn, Goal("Anna", 150.5)}},
        SelectorCase{"SelectorZero", 0, "Anna", false, 150.5f, {kAutoEntryOn, kPoundsOn}},
        SelectorCase{"SelectorFive", 5, "Anna", false, 150.5f, {kAutoEntryOn, kPoundsOn}},
        SelectorCase{"NegativeSelector", -1, "Anna", false, 150.5f, {kAutoEntryOn, kPoundsOn}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The flag is written as given each time, so the second call sets 1 rather than toggling.
TEST_F(SettingsStoreTest, AutoEntryChosenTwiceWritesZeroThenOne) {
    const SettingsStore store;
    store.SetRegInfo(2, "", false, 0.0f);
    EXPECT_EQ(Stored("Auto Entry"), Dword("Auto Entry", 0));
    store.SetRegInfo(2, "", true, 0.0f);
    EXPECT_EQ(Stored("Auto Entry"), Dword("Auto Entry", 1));
}

// A file where the folder belongs stops root too.
TEST_F(SettingsStoreTest, StoreThatCannotBeCreatedTakesDefaultsSilently) {
    // A plain file named like the store's folder blocks creating the folder.
    fs::create_directories(configHome());
    std::ofstream(configHome() / "Halvane") << "in the way";
    const SettingsStore store;
    std::string currentFile = "/logs/Kept.db";
    // Defaults come back and the caller's current file is kept, since nothing could be read.
    ExpectSettings(store.ReadActivationSettings(currentFile), true, true, 0.0f);
    EXPECT_EQ(currentFile, "/logs/Kept.db");
    // Every selector must swallow the failed write, and the blocking file must keep its text.
    for (int selector = 1; selector <= 4; ++selector) {
        EXPECT_NO_THROW(store.SetRegInfo(selector, "Anna", false, 1.0f));
    }
    EXPECT_EQ(ReadTextFile(configHome() / "Halvane"), "in the way");
}

TEST_F(SettingsStoreTest, ReadOnlyFolderDropsWritesAndKeepsReading) {
    // Pounds as text would make activation rewrite both booleans. With the folder read-only that
    // write is dropped, yet the read still gives defaults and the current file, and the file is
    // unchanged.
    WriteStore(
        "\"Auto Entry\"=dword:00000000\n\"Pounds\"=\"text\"\n\"Current File\"=\"/logs/Anna.db\"\n");
    const std::string before = ReadTextFile(StoreFile());
    RecordingBackend backend;
    backend.MakeReadOnly(StoreFile().parent_path());
    const fileio::ScopedBackend installed(backend);
    const SettingsStore store;
    std::string currentFile;
    ExpectSettings(store.ReadActivationSettings(currentFile), true, true, 0.0f);
    EXPECT_EQ(currentFile, "/logs/Anna.db");
    EXPECT_NO_THROW(store.SetRegInfo(3, "", false, 0.0f));
    EXPECT_EQ(ReadTextFile(StoreFile()), before);
}

TEST_F(SettingsStoreTest, CorruptFileIsKeptAsBackupAndDefaultsAreWritten) {
    fs::create_directories(StoreFile().parent_path());
    // Written without the header line, so the file cannot be parsed.
    std::ofstream(StoreFile()) << "\"Pounds\"=dword:00000000\n";
    std::string currentFile;
    ExpectSettings(Activate(currentFile), true, true, 0.0f);
    // The unparseable text is kept unchanged in the .bak file, and a fresh file with the default
    // booleans takes its place.
    EXPECT_EQ(ReadTextFile(StoreFile().string() + ".bak"), "\"Pounds\"=dword:00000000\n");
    EXPECT_EQ(StoredValues(), (std::vector<RegValue>{Dword("Auto Entry", 1), Dword("Pounds", 1)}));
}

// One content of the Appearance subkey and the scheme it must read as.
struct ColoursCase {
    const char* name;
    const char* section;  // the store file's text after the program's key
    vcl::ColourScheme scheme;
};

class SettingsColoursTest : public SettingsStoreTest,
                            public ::testing::WithParamInterface<ColoursCase> {};

// Whatever the store holds, reading it writes nothing back.
TEST_P(SettingsColoursTest, ReadsTheSchemeFromItsSubkeyAndWritesNothing) {
    const ColoursCase& c = GetParam();
    WriteStore(std::string("\"Pounds\"=dword:00000000\n\n") + c.section);
    const std::string before = ReadTextFile(StoreFile());
    // The file's text must stay byte for byte the same after reading, even when the value is
    // unusable.
    EXPECT_EQ(SettingsStore().ReadColours(), c.scheme);
    EXPECT_EQ(ReadTextFile(StoreFile()), before);
}

// Only the exact lowercase text "dark" or "light" in the Appearance subkey picks a scheme. A
// trailing space, a dword, a missing subkey or value, or a Colours value in the program's own key
// all read as System.
INSTANTIATE_TEST_SUITE_P(
    Values, SettingsColoursTest,
    ::testing::Values(
        ColoursCase{"Dark",
                    "[HKEY_CURRENT_USER\\Software\\Halvane\\Bodelog\\Appearance]\n"
                    "\"Colours\"=\"dark\"\n",
                    vcl::ColourScheme::Dark},
        ColoursCase{"Light",
                    "[HKEY_CURRENT_USER\\Software\\Halvane\\Bodelog\\Appearance]\n"
                    "\"Colours\"=\"light\"\n",
                    vcl::ColourScheme::Light},
        ColoursCase{"NoSubkey", "", vcl::ColourScheme::System},
        ColoursCase{"NoValue", "[HKEY_CURRENT_USER\\Software\\Halvane\\Bodelog\\Appearance]\n",
                    vcl::ColourScheme::System},
        ColoursCase{"UnknownName",
                    "[HKEY_CURRENT_USER\\Software\\Halvane\\Bodelog\\Appearance]\n"
                    "\"Colours\"=\"Dark \"\n",
                    vcl::ColourScheme::System},
        ColoursCase{"Dword",
                    "[HKEY_CURRENT_USER\\Software\\Halvane\\Bodelog\\Appearance]\n"
                    "\"Colours\"=dword:00000002\n",
                    vcl::ColourScheme::System},
        ColoursCase{"InTheProgramsKey", "\"Colours\"=\"dark\"\n", vcl::ColourScheme::System}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A store file without a header cannot be read at all.
TEST_F(SettingsStoreTest, UnreadableStoreCountsAsSystemColours) {
    fs::create_directories(StoreFile().parent_path());
    // The Appearance section says dark, but the file lacks its header, so the whole file is
    // rejected.
    std::ofstream(StoreFile()) << "[HKEY_CURRENT_USER\\Software\\Halvane\\Bodelog\\Appearance]\n"
                                  "\"Colours\"=\"dark\"\n";
    EXPECT_EQ(SettingsStore().ReadColours(), vcl::ColourScheme::System);
}

// A person named "Colours" has a goal in the program's key; the scheme of
// the same name lives in its own subkey, and neither changes the other.
TEST_F(SettingsStoreTest, ColoursAndAPersonNamedColoursStaySeparate) {
    // A goal for the person "Colours" and the colour scheme are written, read and then changed
    // twice. Each must keep its own value: the goal under the main key and the scheme as text in
    // its subkey.
    const SettingsStore store;
    store.SetRegInfo(1, "/logs/Colours.db", false, 0.0f);
    store.SetRegInfo(4, "Colours", false, 150.5f);
    store.WriteColours(vcl::ColourScheme::Dark);
    std::string currentFile;
    EXPECT_EQ(store.ReadActivationSettings(currentFile).goal, 150.5f);
    EXPECT_EQ(store.ReadColours(), vcl::ColourScheme::Dark);
    EXPECT_EQ(Stored("Colours"), Goal("Colours", 150.5));
    const std::string text = ReadTextFile(StoreFile());
    EXPECT_NE(text.find("\n[HKEY_CURRENT_USER\\Software\\Halvane\\Bodelog\\Appearance]\n"
                        "\"Colours\"=\"dark\"\n"),
              std::string::npos)
        << text;
    store.SetRegInfo(4, "Colours", false, 140.0f);
    store.WriteColours(vcl::ColourScheme::Light);
    EXPECT_EQ(store.ReadActivationSettings(currentFile).goal, 140.0f);
    EXPECT_EQ(store.ReadColours(), vcl::ColourScheme::Light);
}

// The dropped write leaves the file as it was, and a later read finds no scheme, so it reads
// System.
TEST_F(SettingsStoreTest, ColoursWriteThatFailsIsDropped) {
    WriteStore("\"Pounds\"=dword:00000000\n");
    const std::string before = ReadTextFile(StoreFile());
    RecordingBackend backend;
    backend.MakeReadOnly(StoreFile().parent_path());
    const fileio::ScopedBackend installed(backend);
    EXPECT_NO_THROW(SettingsStore().WriteColours(vcl::ColourScheme::Dark));
    EXPECT_EQ(ReadTextFile(StoreFile()), before);
    EXPECT_EQ(SettingsStore().ReadColours(), vcl::ColourScheme::System);
}

// Trouble with the file as a whole is said once, at the start.
TEST_F(SettingsStoreTest, CheckOfASoundOrMissingFileSaysNothing) {
    // A missing file, and one that parses, both produce an empty message, and the store is not
    // marked unreadable.
    EXPECT_EQ(SettingsStore().CheckSettingsFile(), "");
    WriteStore("\"Pounds\"=dword:00000000\n");
    SettingsStore store;
    EXPECT_EQ(store.CheckSettingsFile(), "");
    EXPECT_FALSE(store.Unreadable());
}

// A ".bak" already exists, so the damaged file is moved to ".bak.1" rather than overwriting it.
// The message names that file, no store file remains, and damage does not mark the store
// unreadable.
TEST_F(SettingsStoreTest, CheckOfADamagedFileSetsItAsideAndSaysWhere) {
    WriteStore("\"Pounds\"=dword:00000000\n");
    std::ofstream(StoreFile().string() + ".bak") << "an older one";
    const std::string damaged = "\"Pounds\"=dword:00000000\n";
    std::ofstream(StoreFile()) << damaged;
    SettingsStore store;
    EXPECT_EQ(store.CheckSettingsFile(),
              "Your settings could not be read and were reset; the old file is "
              "Bodelog.reg.bak.1.");
    EXPECT_EQ(ReadTextFile(StoreFile().string() + ".bak.1"), damaged);
    EXPECT_FALSE(fs::exists(StoreFile()));
    EXPECT_FALSE(store.Unreadable());
}

// An I/O error is no damage: the file is left as it is, nothing is written
// over it for the whole run, and what the user chooses lasts the run.
TEST_F(SettingsStoreTest, FileThatCannotBeReadIsNamedAndNeverWritten) {
    // Auto Entry 0 and the current file are what a working read would return. The checks below
    // show neither is used when reading fails.
    WriteStore("\"Auto Entry\"=dword:00000000\n\"Current File\"=\"/logs/Anna.db\"\n");
    const std::string before = ReadTextFile(StoreFile());
    RecordingBackend backend;
    // Every read of the store file fails with EIO, while the file itself stays sound.
    backend.Fail("read", EIO, StoreFile());
    const fileio::ScopedBackend installed(backend);
    SettingsStore store;
    // The message names the file, the system's text for the error, and what the program does next.
    // The store is then marked unreadable for the rest of its life.
    const std::string said = store.CheckSettingsFile();
    EXPECT_NE(said.find(StoreFile().string()), std::string::npos) << said;
    EXPECT_NE(said.find("Input/output error"), std::string::npos) << said;
    EXPECT_NE(said.find("goes on without opening a log"), std::string::npos) << said;
    EXPECT_TRUE(store.Unreadable());

    std::string currentFile;
    // Nothing from the file is used: defaults come back and the current file stays empty.
    ExpectSettings(store.ReadActivationSettings(currentFile), true, true, 0.0f);
    EXPECT_EQ(currentFile, "");
    // These choices are kept for the run: the next activation reports pounds off, Bert's goal of
    // 160.5 and Bert's file, with nothing written to disk.
    store.SetRegInfo(1, "/logs/Bert.db", false, 0.0f);
    store.SetRegInfo(3, "", false, 0.0f);
    store.SetRegInfo(4, "Bert", false, 160.5f);
    ExpectSettings(store.ReadActivationSettings(currentFile), true, false, 160.5f);
    EXPECT_EQ(currentFile, "/logs/Bert.db");

    // Only open, read and close ever reached the backend, so the store never tried to write, and
    // the file keeps its text.
    for (const std::string& call : backend.calls()) {
        EXPECT_TRUE(call == "open" || call == "read" || call == "close") << call;
    }
    EXPECT_EQ(ReadTextFile(StoreFile()), before);
}

}  // namespace
