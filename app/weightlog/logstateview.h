#pragma once

// Keeps the window in line with what the open log allows: the entries whose
// weight is none are named in BadEntryLabel on the Entries page, and while
// the log is open for viewing only, the status bar says so and every control
// that would write to it is disabled. It reads the log; it changes nothing.

#include <vector>

#include "db/datasetobserver.h"

class QAction;
class QLabel;
class QWidget;

namespace db {
class TTable;
}

struct LogStateWidgets {
    QLabel* BadEntryLabel = nullptr;
    QLabel* ReadOnlyPanel = nullptr;
    std::vector<QWidget*> writingControls;
    std::vector<QAction*> writingItems;
};

class LogStateView : public db::DataSetObserver {
public:
    LogStateView(db::TTable& log, LogStateWidgets widgets);
    ~LogStateView() override;
    LogStateView(const LogStateView&) = delete;
    LogStateView& operator=(const LogStateView&) = delete;

    void ActiveChanged() override;
    void DataSetChanged() override;

private:
    void ShowBadEntries();

    db::TTable& log_;
    LogStateWidgets w_;
};
