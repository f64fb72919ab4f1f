// Every text of the installer's window and of each page of its wizard fits
// at the running font: run once per font scale (see bodelog_fit_test).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>

#include <cstdlib>
#include <string>
#include <vector>

#include "installpack/installplaces.h"
#include "installpack/tinstall.h"
#include "support/tempfolder.h"
#include "support/textfit.h"
#include "tform1.h"
#include "vcl/application.h"

namespace {

using namespace installpack;

// As the first base it is constructed first, so the fit-test font is in place before TempHomeTest,
// the application and the form are built.
struct FitFont {
    FitFont() { UseFitTestFont(); }
};

// The installation in a temporary home; each page is shown, checked, and
// answered Next.
class InstallerFitTest : private FitFont, public TempHomeTest, public vcl::ModalResponder {
protected:
    InstallerFitTest() {
        ::setenv("XDG_DESKTOP_DIR", (home() / "Desktop").c_str(), 1);
        // With the fixture as responder, modal wizard pages and messages reach the overrides below
        // instead of waiting for a user.
        application.SetResponder(this);
        form.Install1->SetArguments({});
        form.Install1->SetArchiveFolder(BODELOG_PAYLOAD_DIR);
        // Every place the installation would write to lies inside the temporary home.
        form.Install1->SetPlaces(
            InstallPlaces::For({home(), dataHome(), configHome(), home() / "Desktop", false}));
    }
    ~InstallerFitTest() override { ::unsetenv("XDG_DESKTOP_DIR"); }

    // Events are processed after showing so the layout has settled before texts are measured. Each
    // cut is prefixed with the page's object name so the report says which page it is on.
    vcl::ModalResult RunForm(QDialog& dialog) override {
        pages.push_back(dialog.objectName().toStdString());
        dialog.show();
        QApplication::processEvents();
        for (const std::string& cut : TextsThatDoNotFit(&dialog)) {
            cuts.push_back(pages.back() + ": " + cut);
        }
        dialog.hide();
        return vcl::ModalResult::OK;
    }
    // Messages are answered OK, a file choice returns nothing and help requests are ignored, so no
    // window can wait for input.
    vcl::ModalResult ShowMessage(const vcl::MessageRequest&) override {
        return vcl::ModalResult::OK;
    }
    std::optional<QString> ChooseFile(const vcl::OpenDialogRequest&) override {
        return std::nullopt;
    }
    void HelpCommand(const QString&, int, const QString&) override {}

    vcl::TApplication application;
    TForm1 form;
    std::vector<std::string> pages;
    std::vector<std::string> cuts;
};

// The pages are recorded through RunForm while the form is shown, so an empty list means no page
// was checked at all.
TEST_F(InstallerFitTest, EveryTextOfTheWindowAndItsPagesFits) {
    form.show();
    QApplication::processEvents();
    EXPECT_FALSE(pages.empty());
    for (const std::string& cut : TextsThatDoNotFit(&form)) {
        cuts.push_back("Form1: " + cut);
    }
    // Comparing with an empty list prints every cut at once, along with the font family and point
    // size of this run.
    EXPECT_EQ(cuts, std::vector<std::string>{})
        << "font " << QApplication::font().family().toStdString() << " "
        << QApplication::font().pointSizeF();
}

}  // namespace
