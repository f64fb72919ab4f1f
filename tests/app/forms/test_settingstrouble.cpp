// A start whose settings file is damaged or cannot be read says so before
// any dialog, so that it is not taken for a first start whose new log could
// replace one of the user's.
#include <QAction>

#include <cerrno>
#include <fstream>

#include "mainformtest.h"
#include "shell/tmainform.h"
#include "support/recordingbackend.h"

namespace {

namespace fs = std::filesystem;

class SettingsTroubleTest : public MainFormTest {
protected:
    // Notes how many messages were shown when each form opened.
    vcl::ModalResult RunForm(QDialog& dialog) override {
        messagesBeforeForm.push_back(messages.size());
        return MainFormTest::RunForm(dialog);
    }

    std::vector<std::size_t> messagesBeforeForm;
};

TEST_F(SettingsTroubleTest, DamagedSettingsAreReportedBeforeTheNewFileDialog) {
    fs::create_directories(SettingsFile().parent_path());
    std::ofstream(SettingsFile()) << "not a settings file\n";
    Start();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0].text,
              "Your settings could not be read and were reset; the old file is Bodelog.reg.bak.");
    EXPECT_EQ(messages[0].icon, vcl::MessageIcon::Warning);
    EXPECT_EQ(formsShown, std::vector<QString>{"NewFileDlg"});
    EXPECT_EQ(messagesBeforeForm, std::vector<std::size_t>{1});
    EXPECT_EQ(ReadTextFile(SettingsFile().string() + ".bak"), "not a settings file\n");
}

TEST_F(SettingsTroubleTest, UnreadableSettingsAreNamedAndTheRunGoesOnWithoutALogOrAWrite) {
    WriteLog("Jane.db", {150.0});
    StoreSettings("Jane.db", true, 0.0f, "Jane");
    const std::string before = SettingsText();
    RecordingBackend backend;
    backend.Fail("read", EIO, SettingsFile());
    const fileio::ScopedBackend installed(backend);
    Start();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains(QString::fromStdString(SettingsFile().string())))
        << messages[0].text.toStdString();
    EXPECT_TRUE(messages[0].text.contains("Input/output error")) << messages[0].text.toStdString();
    EXPECT_TRUE(formsShown.empty()) << "a new-file dialog, as at a first start";
    EXPECT_FALSE(MainForm->Table1.Active());

    // A log opened in this run stays open through a unit switch, and no
    // choice reaches the file.
    fileChoices.push_back(QString::fromStdString((fs::current_path() / "Jane.db").string()));
    Find<QAction>("Open1")->trigger();
    Find<QAction>("Metric1")->trigger();
    EXPECT_TRUE(MainForm->Table1.Active());
    EXPECT_TRUE(Find<QAction>("Metric1")->isChecked());
    EXPECT_EQ(SettingsText(), before);
}

}  // namespace
