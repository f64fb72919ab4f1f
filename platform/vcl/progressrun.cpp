/*
 * Holds back the progress dialog until the work has run for the application's progress delay, then
 * on every step reports to the test responder or to a QProgressDialog made at the first showing. A
 * cancel is latched, so every later step returns false.
 */
#include "vcl/progressrun.h"

#include <QProgressDialog>

#include <utility>

namespace vcl {

std::unique_ptr<QProgressDialog> NewProgressDialog(const ProgressRequest& request, QWidget* owner) {
    auto dialog = std::make_unique<QProgressDialog>(owner);
    dialog->setObjectName("ProgressDlg");
    dialog->setWindowTitle(request.caption);
    dialog->setWindowModality(Qt::WindowModal);
    // Without auto close and auto reset the dialog stays open at the total and keeps its cancelled
    // state.
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    // Zero, since ProgressRun applies the delay itself before the dialog is made.
    dialog->setMinimumDuration(0);
    dialog->setRange(0, request.total);
    return dialog;
}

QString ProgressText(const ProgressRequest& request, int done) {
    // Example: text "Filling", done 3, total 10, steps "days filled" gives "Filling", a line
    // break, then "3 of 10 days filled".
    return QString("%1\n%2 of %3 %4")
        .arg(request.text)
        .arg(done)
        .arg(request.total)
        .arg(request.steps);
}

ProgressRun::ProgressRun(ProgressRequest request, QWidget* owner)
    : request_(std::move(request)), owner_(owner), started_(std::chrono::steady_clock::now()) {}

ProgressRun::~ProgressRun() = default;

bool ProgressRun::Step(int done) {
    // Once cancelled, nothing is shown again and every step answers false.
    if (cancelled_) {
        return false;
    }
    if (!shown_) {
        // After the delay has passed, shown_ stays true and later steps skip the clock.
        shown_ = std::chrono::steady_clock::now() - started_ >= Application().ProgressDelay();
        if (!shown_) {
            return true;
        }
    }
    cancelled_ = !Show(done);
    return !cancelled_;
}

bool ProgressRun::Show(int done) {
    // The responder is checked at each step; while one is installed no dialog is made.
    if (ModalResponder* responder = Application().Responder()) {
        return responder->ShowProgress(request_, done);
    }
    if (!dialog_) {
        dialog_ = NewProgressDialog(request_, owner_);
    }
    dialog_->setLabelText(ProgressText(request_, done));
    // A modal progress dialog handles the events that came in, Cancel included.
    dialog_->setValue(done);
    return !dialog_->wasCanceled();
}

}  // namespace vcl
