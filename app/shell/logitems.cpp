/*
 * Observes the table for its whole lifetime. At construction and on each change of the table's
 * active state, it enables every held action exactly when the table is active.
 */
#include "shell/logitems.h"

#include <QAction>

#include "db/ttable.h"

LogItems::LogItems(db::TTable& table, std::vector<QAction*> items)
    : table_(table), items_(std::move(items)) {
    table_.AttachObserver(*this);
    ActiveChanged();
}

LogItems::~LogItems() {
    table_.DetachObserver(*this);
}

void LogItems::ActiveChanged() {
    for (QAction* item : items_) {
        item->setEnabled(table_.Active());
    }
}
