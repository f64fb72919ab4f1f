#pragma once

// Enables the menu items that need an open log whenever it opens or closes.

#include <vector>

#include "db/datasetobserver.h"

class QAction;

namespace db {
class TTable;
}

class LogItems : public db::DataSetObserver {
public:
    LogItems(db::TTable& table, std::vector<QAction*> items);
    ~LogItems() override;
    LogItems(const LogItems&) = delete;
    LogItems& operator=(const LogItems&) = delete;

    void ActiveChanged() override;

private:
    db::TTable& table_;
    std::vector<QAction*> items_;
};
