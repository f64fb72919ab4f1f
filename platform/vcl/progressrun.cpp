#include "vcl/progressrun.h"

#include <QProgressDialog>

#include <utility>

namespace vcl {

ProgressRun::ProgressRun(ProgressRequest request, QWidget* owner)
    : request_(std::move(request)), owner_(owner), started_(std::chrono::steady_clock::now()) {}

ProgressRun::~ProgressRun() = default;

bool ProgressRun::Step(int done) {
    if (cancelled_) {
        return false;
    }
    if (!shown_) {
        shown_ = std::chrono::steady_clock::now() - started_ >= Application().ProgressDelay();
        if (!shown_) {
            return true;
        }
    }
    cancelled_ = !Show(done);
    return !cancelled_;
}

bool ProgressRun::Show(int done) {
    if (ModalResponder* responder = Application().Responder()) {
        return responder->ShowProgress(request_, done);
    }
    if (!dialog_) {
        dialog_ = std::make_unique<QProgressDialog>(owner_);
        dialog_->setObjectName("ProgressDlg");
        dialog_->setWindowTitle(request_.caption);
        dialog_->setWindowModality(Qt::WindowModal);
        dialog_->setAutoClose(false);
        dialog_->setAutoReset(false);
        dialog_->setMinimumDuration(0);
        dialog_->setRange(0, request_.total);
    }
    dialog_->setLabelText(QString("%1\n%2 of %3 %4")
                              .arg(request_.text)
                              .arg(done)
                              .arg(request_.total)
                              .arg(request_.steps));
    // A modal progress dialog handles the events that came in, Cancel included.
    dialog_->setValue(done);
    return !dialog_->wasCanceled();
}

}  // namespace vcl
