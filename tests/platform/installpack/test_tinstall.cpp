/*
 * Tests the TInstall wizard through the TInstallTest fixture, where script gives each dialog, by
 * name, a list of actions used one per showing, shown lists the dialogs in the order they
 * appeared, texts holds each dialog's text and messages the message boxes. Run starts the
 * installer and returns when it ends. Each test checks the pages passed, the files on disk and the
 * exit code; cancelled or failed runs must end on BadInstallationDlg2 with a Snapshot equal to the
 * one taken before. Command line arguments set with SetArguments give the unattended runs, in
 * which no dialog is shown.
 */
#include "installpack/tinstall.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "installpack/tcopyfiledlg.h"
#include "installpack/tinstallfilegroupsdlg.h"
#include "tinstalltest.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using vcl::ModalResult;

// The pages of a run that goes straight through, in order.
const std::vector<QString> kAllPages = {"WelcomeDlg2",      "LicenseDlg2",
                                        "ReadmeDlg2",       "InstallFileGroupsDlg2",
                                        "SelectFolderDlg2", "GoodInstallationDlg2"};

// No script is given, so each page is passed with Next.
TEST_F(TInstallTest, ClickingThroughInstallsAndEndsWithCompletion) {
    Run();

    EXPECT_EQ(shown, kAllPages);
    // The wizard's window is maximized while it runs and hidden once it ends.
    EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(fs::exists(Destination() / "Product"));
    EXPECT_TRUE(fs::exists(EngineFile()));
    EXPECT_TRUE(fs::exists(dataHome() / "applications" / "com.maker.Product.desktop"));
    EXPECT_TRUE(fs::exists(dataHome() / "applications" / "Product V1.0" / "License.desktop"));
    EXPECT_EQ(texts["LicenseDlg2"], "the licence");
    EXPECT_EQ(texts["ReadmeDlg2"], "the readme");
    EXPECT_THAT(texts["WelcomeDlg2"].toStdString(), HasSubstr("Product V1.0"));
    EXPECT_EQ(install->ExitCode(), 0);
    EXPECT_FALSE(window->isVisible());
}

// Actions for a page are used in order. Trace: Welcome, License (Next), Readme (Back), License
// (its second action, Back), Welcome, then License and Readme with no actions left, so Next
// onwards.
TEST_F(TInstallTest, BackReturnsToThePreviousPage) {
    script["ReadmeDlg2"].push_back([](QDialog& d) { return Press(d, "BackButton"); });
    script["LicenseDlg2"].push_back([](QDialog& d) { return Press(d, "NextButton"); });
    script["LicenseDlg2"].push_back([](QDialog& d) { return Press(d, "BackButton"); });
    Run();

    EXPECT_EQ(shown, (std::vector<QString>{"WelcomeDlg2", "LicenseDlg2", "ReadmeDlg2",
                                           "LicenseDlg2", "WelcomeDlg2", "LicenseDlg2",
                                           "ReadmeDlg2", "InstallFileGroupsDlg2",
                                           "SelectFolderDlg2", "GoodInstallationDlg2"}));
}

TEST_F(TInstallTest, ChoicesMadeInTheDialogsAreInstalled) {
    const fs::path elsewhere = home() / "Elsewhere";
    // The groups dialog is checked and changed here, and what is chosen must then reach the disk.
    script["InstallFileGroupsDlg2"].push_back([&](QDialog& d) {
        auto& groups = dynamic_cast<installpack::TInstallFileGroupsDlg&>(d);
        EXPECT_FALSE(d.findChild<QCheckBox*>("GroupCheck1")->isEnabled())
            << "the main group is required";
        EXPECT_EQ(d.findChild<QLabel*>("GroupDescription2")->text(), "The engine.\nNeeded.");
        EXPECT_EQ(d.findChild<QLineEdit*>("DestinationEdit")->text().toStdString(),
                  Destination().string());
        const QString before = d.findChild<QLabel*>("SpaceRequiredLabel")->text();
        // Unchecking the engine group must change the space required that is shown.
        d.findChild<QCheckBox*>("GroupCheck2")->setChecked(false);
        EXPECT_NE(d.findChild<QLabel*>("SpaceRequiredLabel")->text(), before);
        // The folder picker is replaced, so Browse puts the chosen folder into the destination
        // without opening a dialog.
        groups.ChooseFolder = [&](QWidget*, const QString&) {
            return std::optional<QString>(QString::fromStdString(elsewhere.string()));
        };
        d.findChild<QAbstractButton*>("BrowseButton")->click();
        return Press(d, "NextButton");
    });
    script["SelectFolderDlg2"].push_back([](QDialog& d) {
        // The menu folder defaults to the product title, then is renamed.
        EXPECT_EQ(d.findChild<QLineEdit*>("FolderEdit")->text(), "Product V1.0");
        d.findChild<QLineEdit*>("FolderEdit")->setText("My Tools");
        return Press(d, "NextButton");
    });
    Run();

    EXPECT_TRUE(fs::exists(elsewhere / "Product"));
    // The engine group was left out, so no engine file is installed.
    EXPECT_FALSE(fs::exists(EngineFile()));
    EXPECT_TRUE(fs::exists(dataHome() / "applications" / "My Tools" / "License.desktop"));
    EXPECT_TRUE(fs::exists(dataHome() / "applications" / "com.maker.Product.desktop"))
        << "the program's entry keeps its name whatever the folder";
    EXPECT_EQ(shown.back(), "GoodInstallationDlg2");
}

TEST_F(TInstallTest, GroupsDialogKeepsAskingUntilTheFolderIsUsable) {
    // The first showing enters a relative folder, which must be refused.
    script["InstallFileGroupsDlg2"].push_back([](QDialog& d) {
        d.findChild<QLineEdit*>("DestinationEdit")->setText("relative/folder");
        return Press(d, "NextButton");
    });
    script["InstallFileGroupsDlg2"].push_back([&](QDialog& d) {
        d.findChild<QLineEdit*>("DestinationEdit")
            ->setText(QString::fromStdString(Destination().string()));
        return Press(d, "NextButton");
    });
    Run();

    // A single message box asks for a full path, the dialog is shown a second time, and the
    // second, absolute folder is used.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_THAT(messages[0].text.toStdString(), HasSubstr("full path"));
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "InstallFileGroupsDlg2"), 2);
    EXPECT_TRUE(fs::exists(Destination() / "Product"));
}

class TInstallCancelTest : public TInstallTest, public testing::WithParamInterface<const char*> {};

// Cancel is pressed on the page given as parameter.
TEST_P(TInstallCancelTest, CancelOnAnyPageEndsIncompleteAndInstallsNothing) {
    const auto before = Snapshot();
    script[GetParam()].push_back([](QDialog& d) { return Press(d, "CancelButton"); });
    Run();

    EXPECT_EQ(shown.back(), "BadInstallationDlg2");
    // The failure page comes directly after the cancelled page.
    EXPECT_EQ(shown[shown.size() - 2], GetParam());
    EXPECT_THAT(texts["BadInstallationDlg2"].toStdString(), HasSubstr("cancelled"));
    EXPECT_EQ(Snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(Pages, TInstallCancelTest,
                         testing::Values("WelcomeDlg2", "LicenseDlg2", "ReadmeDlg2",
                                         "InstallFileGroupsDlg2", "SelectFolderDlg2"));

TEST_F(TInstallTest, CancelWhileCopyingRemovesWhatWasCopied) {
    const auto before = Snapshot();
    // The copy dialog exists only while copying, so the handler is attached once CopyingStarted
    // hands it over.
    QObject::connect(
        install, &installpack::TInstall::CopyingStarted, [](installpack::TCopyFileDlg* copy) {
            // The copy dialog is given as context, so the connection ends with it; Cancel is
            // clicked as License.txt is shown.
            QObject::connect(copy, &installpack::TCopyFileDlg::FileShown, copy,
                             [copy](const QString& file) {
                                 if (file == "License.txt") {
                                     copy->findChild<QAbstractButton*>("CancelButton")->click();
                                 }
                             });
        });
    Run();

    EXPECT_EQ(shown.back(), "BadInstallationDlg2");
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(TInstallTest, BrokenArchiveEndsIncompleteWithTheReason) {
    // The engine archive is cut to 20 bytes; the failure page must name it.
    fs::resize_file(Archives() / "engine.tar.gz", 20);
    const auto before = Snapshot();
    Run();

    EXPECT_EQ(shown.back(), "BadInstallationDlg2");
    EXPECT_THAT(texts["BadInstallationDlg2"].toStdString(), HasSubstr("engine.tar.gz"));
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(TInstallTest, ReinstallOverAChangedTableSaysWhereTheNewCopiesWent) {
    // An earlier installation comes first, then the user changes the table's index file.
    ASSERT_EQ(Install(Destination()), installpack::InstallOutcome::Completed);
    WriteTextFile(Destination() / "Example.PX", "the user's index");
    Run();

    EXPECT_EQ(shown.back(), "GoodInstallationDlg2");
    const std::string text = texts["GoodInstallationDlg2"].toStdString();
    // Changing only the index also sends Example.db to a new copy, so the table's files are kept
    // together.
    EXPECT_THAT(text, HasSubstr("Example.db: new copy Example.new.db"));
    EXPECT_THAT(text, HasSubstr("Example.PX: new copy Example.new.PX"));
    // The user's own index keeps its content.
    EXPECT_EQ(ReadTextFile(Destination() / "Example.PX"), "the user's index");
}

TEST_F(TInstallTest, InstallationWithoutADesktopSaysSoOnTheLastPage) {
    // Places with no desktop folder, as for root.
    installpack::InstallPlaces places = Places();
    places.desktop.clear();
    install->SetPlaces(places);
    Run();

    EXPECT_EQ(shown.back(), "GoodInstallationDlg2");
    EXPECT_THAT(texts["GoodInstallationDlg2"].toStdString(),
                HasSubstr("no shortcut was put on a desktop"));
    // The desktop folder is never created.
    EXPECT_FALSE(fs::exists(Desktop()));
    EXPECT_TRUE(fs::exists(Destination() / "Product"));
}

TEST_F(TInstallTest, DamagedRecordsEndIncompleteNamingTheFileAndLine) {
    WriteTextFile(RecordsFile(),
                  "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\A]\nx\n");
    const auto before = Snapshot();
    Run();

    EXPECT_EQ(shown.back(), "BadInstallationDlg2");
    EXPECT_THAT(texts["BadInstallationDlg2"].toStdString(),
                HasSubstr("'" + RecordsFile().string() + "', line 4"));
    EXPECT_EQ(Snapshot(), before);
}

// Told at once, not after the wizard has been gone through.
TEST_F(TInstallTest, ProductsOwnPackageStopsItBeforeTheWizard) {
    WritePackageDatabase("Package: product\nStatus: install ok installed\n", {});
    install->SetPlaces(Places());
    const auto before = Snapshot();
    Run();

    // Only the failure page is shown: the package is found before the first page of the wizard.
    EXPECT_EQ(shown, std::vector<QString>{"BadInstallationDlg2"});
    EXPECT_THAT(texts["BadInstallationDlg2"].toStdString(),
                HasSubstr("installed for every user by the system's package manager, as the "
                          "package 'product'"));
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(TInstallTest, UnattendedInstallShowsNoDialog) {
    const fs::path folder = home() / "Admin Choice";
    // An unattended run with a chosen destination; no dialog appears and the program goes there.
    install->SetArguments(
        {"--unattended", "--destination", QString::fromStdString(folder.string())});
    Run();

    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(fs::exists(folder / "Product"));
    EXPECT_EQ(install->ExitCode(), 0);
}

TEST_F(TInstallTest, FailedUnattendedInstallEndsWithExitCodeOne) {
    fs::remove(Archives() / "main.tar.gz");
    // The main archive is missing, so the unattended installation fails with exit code 1 and shows
    // no dialog.
    install->SetArguments({"--unattended"});
    Run();

    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(install->ExitCode(), 1);
}

TEST_F(TInstallTest, UnknownPackOptionIsShownInTheErrorBox) {
    // An option the installer does not know is reported in one message box with the stop icon,
    // naming the option, and no page is shown.
    install->SetArguments({"--bogus"});
    Run();

    EXPECT_TRUE(shown.empty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, vcl::MessageIcon::Stop);
    EXPECT_THAT(messages[0].text.toStdString(), HasSubstr("--bogus"));
}

}  // namespace
