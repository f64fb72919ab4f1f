#pragma once

#include <chrono>
#include <memory>

#include "vcl/application.h"

class QProgressDialog;
class QWidget;

// The progress of one long piece of work. Nothing is shown while the work
// is quick: the dialog (or the test's responder) appears once the work has
// run for the application's progress delay, and from then on every step
// updates it and may find it cancelled.
namespace vcl {

// The progress dialog a ProgressRun shows, before its first step.
std::unique_ptr<QProgressDialog> NewProgressDialog(const ProgressRequest& request, QWidget* owner);
// Its text at a step.
QString ProgressText(const ProgressRequest& request, int done);

class ProgressRun {
public:
    ProgressRun(ProgressRequest request, QWidget* owner);
    ~ProgressRun();
    ProgressRun(const ProgressRun&) = delete;
    ProgressRun& operator=(const ProgressRun&) = delete;

    // Reports done steps of the total; false once the user has cancelled.
    bool Step(int done);

private:
    bool Show(int done);

    ProgressRequest request_;
    QWidget* owner_;
    std::chrono::steady_clock::time_point started_;
    std::unique_ptr<QProgressDialog> dialog_;
    bool shown_ = false;
    bool cancelled_ = false;
};

}  // namespace vcl
