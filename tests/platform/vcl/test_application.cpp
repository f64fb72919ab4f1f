/*
 * Checks how vcl::TApplication turns exceptions into error boxes, allows one instance at a time,
 * and routes modal forms, message boxes, open dialogs and help commands, and how vcl::QtNameFilter
 * rewrites filter strings. Most tests use the ApplicationTest fixture: its responder records each
 * request it receives and returns the answers preset on it. Setting the responder to null sends
 * help commands to a help handler instead. A new TApplication with no responder opens a real
 * QFileDialog. Tests outside the fixture build their own TApplication, because a second one cannot
 * exist alongside the fixture's.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QTimer>
#include <QWidget>

#include <stdexcept>

#include "applicationtest.h"
#include "sysutils/exceptions.h"
#include "vcl/application.h"
#include "vcl/namefilter.h"

namespace {

using vcl::HELP_CONTEXT;
using vcl::HELP_FINDER;
using vcl::HELP_KEY;

TEST_F(ApplicationTest, ErrorBoxShowsTheMessageWithAFullStopUnderTheTitle) {
    // The message has no closing full stop, so the box adds one. The caption, stop icon, lone OK
    // button and OK default are what any error box gets.
    application.ShowException(sysutils::EConvertError("'abc' is not a valid floating point value"));

    ASSERT_EQ(responder.messages.size(), 1u);
    const vcl::MessageRequest& box = responder.messages.front();
    EXPECT_EQ(box.text, "'abc' is not a valid floating point value.");
    EXPECT_EQ(box.caption, "Bodelog");
    EXPECT_EQ(box.icon, vcl::MessageIcon::Stop);
    EXPECT_EQ(box.buttons, vcl::MessageButtons::OK);
    EXPECT_EQ(box.defaultButton, vcl::ModalResult::OK);

    // A text that already ends in a full stop is shown as it stands, with no second one added.
    // Plain std::runtime_error is reported too, not only sysutils exceptions.
    application.ShowException(std::runtime_error("Key violation."));
    EXPECT_EQ(responder.messages.back().text, "Key violation.");
}

TEST_F(ApplicationTest, GuardEndsTheHandlerAtTheErrorAndTheProgramGoesOn) {
    bool restOfHandlerRan = false;
    // The throw leaves the lambda at once. Guard catches it and shows it as a box rather than
    // passing it on, so the following Guard call still runs.
    application.Guard([&] {
        throw std::runtime_error("Field 'WEIGHT' must have a value");
        // Never reached; the flag staying false proves the handler stopped at the throw.
        restOfHandlerRan = true;
    });
    bool nextHandlerRan = false;
    application.Guard([&] { nextHandlerRan = true; });

    EXPECT_FALSE(restOfHandlerRan);
    EXPECT_TRUE(nextHandlerRan);
    // Exactly one box results, with its full stop added.
    EXPECT_EQ(MessageTexts(), std::vector<QString>{"Field 'WEIGHT' must have a value."});
}

TEST_F(ApplicationTest, ThereIsOneApplicationObject) {
    // Building a second TApplication while the fixture's exists throws std::logic_error, and the
    // accessor keeps returning the fixture's object.
    EXPECT_THROW(vcl::TApplication second, std::logic_error);
    EXPECT_EQ(&vcl::Application(), &application);
}

// Runs without the fixture, so no TApplication exists when it starts.
TEST(ApplicationObject, IsMissingBeforeItIsMadeAndAfterItIsGone) {
    EXPECT_THROW(vcl::Application(), std::logic_error);
    { vcl::TApplication application; }
    EXPECT_THROW(vcl::Application(), std::logic_error);
}

TEST_F(ApplicationTest, ModalRunsTakeTheRespondersAnswers) {
    QDialog form;
    form.setObjectName("AboutBox");
    // Preset answers: each modal call returns these instead of showing a window.
    responder.formResult = vcl::ModalResult::Cancel;
    responder.messageResult = vcl::ModalResult::No;
    responder.chosenFile = "/data/John Doe.DB";

    EXPECT_EQ(application.ShowModal(form), vcl::ModalResult::Cancel);
    EXPECT_EQ(application.MessageBox({"Overwrite?", "Existing File", vcl::MessageButtons::YesNo,
                                      vcl::MessageIcon::Warning, vcl::ModalResult::No}),
              vcl::ModalResult::No);
    EXPECT_EQ(
        application.RunOpenDialog({"Bodelog Open Data File", "Bodelog file|*.DB", "DB"}, nullptr),
        "/data/John Doe.DB");
    // Forms are recorded by objectName, which is why the dialog is named before it is shown.
    EXPECT_EQ(responder.forms, std::vector<QString>{"AboutBox"});
    ASSERT_EQ(responder.fileRequests.size(), 1u);
    // The extension in the dialog request reaches the responder as given.
    EXPECT_EQ(responder.fileRequests.front().defaultExtension, "DB");
}

TEST_F(ApplicationTest, HelpCommandsGoToTheResponderWithTheHelpFile) {
    // Each command reaches the responder together with the application's help file name.
    application.HelpCommand(HELP_FINDER, "0", nullptr);
    application.HelpCommand(HELP_KEY, "", nullptr);

    EXPECT_EQ(responder.helpCalls,
              (std::vector<RecordingResponder::HelpCall>{{"Bodeloghlp.hlp", HELP_FINDER, "0"},
                                                         {"Bodeloghlp.hlp", HELP_KEY, ""}}));
}

TEST_F(ApplicationTest, HelpCommandsGoToTheHelpHandlerWithTheirOwner) {
    // With no responder, help commands go to the handler installed next.
    application.SetResponder(nullptr);
    QWidget owner;
    QWidget* seenOwner = nullptr;
    RecordingResponder handled;
    application.SetHelpHandler(
        [&](const QString& helpFile, int command, const QString& data, QWidget* window) {
            handled.HelpCommand(helpFile, command, data);
            seenOwner = window;
        });

    // The owner widget is handed to the handler as its window argument.
    application.HelpCommand(HELP_CONTEXT, "19", &owner);

    EXPECT_EQ(handled.helpCalls,
              (std::vector<RecordingResponder::HelpCall>{{"Bodeloghlp.hlp", HELP_CONTEXT, "19"}}));
    EXPECT_EQ(seenOwner, &owner);
}

TEST_F(ApplicationTest, HelpCommandWithoutHandlerDoesNothing) {
    application.SetResponder(nullptr);
    // With neither a responder nor a handler, the call does nothing and raises nothing.
    EXPECT_NO_THROW(application.HelpCommand(HELP_CONTEXT, "19", nullptr));
}

// With no responder the real dialog runs, in its own event loop; it names
// the filter by its description alone. The test answers the dialog as soon
// as it shows, and closes every window after a deadline, so a dialog that
// does not show, or shows unlike a file dialog, fails the test instead of
// waiting for ever.
TEST(OpenDialog, ShowsTheFilterByItsDescription) {
    constexpr qint64 kDeadlineMs = 10000;
    vcl::TApplication application;
    QString shownFilter;
    bool answered = false;
    QElapsedTimer waited;
    waited.start();
    QTimer answer;
    // Polls every 10 ms. RunOpenDialog blocks in the dialog's own loop, and the timer fires inside
    // that loop.
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        // qobject_cast returns null for any modal window that is not a QFileDialog, so such a
        // window counts as not yet shown.
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            // When no combo box with this name exists, shownFilter stays empty and the final
            // expectation fails.
            if (auto* types = dialog->findChild<QComboBox*>("fileTypeCombo")) {
                shownFilter = types->currentText();
            }
            answered = true;
            answer.stop();
            // Rejecting the dialog makes RunOpenDialog return std::nullopt.
            dialog->reject();
        } else if (waited.hasExpired(kDeadlineMs)) {
            answer.stop();
            for (QWidget* window : QApplication::topLevelWidgets()) {
                window->close();
            }
        }
    });
    answer.start();
    EXPECT_EQ(
        application.RunOpenDialog({"Bodelog Open Data File", "Bodelog file|*.DB", "DB"}, nullptr),
        std::nullopt);
    EXPECT_TRUE(answered) << "no file dialog showed within " << kDeadlineMs << " ms";
    // Only the description before the '|' is expected, without the "(*.DB)" pattern part.
    EXPECT_EQ(shownFilter, "Bodelog file");
}

// An input in description|pattern pairs, with the text Qt's file dialog expects for it.
struct NameFilterCase {
    const char* filter;
    const char* qtFilter;
};

class NameFilterTest : public ::testing::TestWithParam<NameFilterCase> {};

TEST_P(NameFilterTest, BecomesQtsForm) {
    EXPECT_EQ(vcl::QtNameFilter(GetParam().filter), GetParam().qtFilter);
}

// A pair becomes "description (patterns)", ';' between patterns becomes a space, and pairs are
// joined by ";;". A description with no pattern, or an empty input, gives an empty filter.
INSTANTIATE_TEST_SUITE_P(
    Filters, NameFilterTest,
    ::testing::Values(NameFilterCase{"Bodelog file|*.DB", "Bodelog file (*.DB)"},
                      NameFilterCase{"Tables|*.db;*.px|All|*.*", "Tables (*.db *.px);;All (*.*)"},
                      NameFilterCase{"Dangling", ""}, NameFilterCase{"", ""}));

}  // namespace
