// The weight log's part of the Entries page: the grid beside the analysis
// room's chart, and the panel of the entry buttons under both.
#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

#include <algorithm>
#include <chrono>

#include "db/views/fieldtext.h"
#include "db/views/tdbgrid.h"
#include "vcl/designlayout.h"
#include "weightlog/entriespage.h"

db::views::TDBGrid* CreateDBGrid1(QWidget* Entries, db::TTable& log, EntriesWidgets& widgets) {
    auto* DBGrid1 = new db::views::TDBGrid(Entries);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setAccessibleName("Weight entries");
    // The date column grows when the regional short date is wider than the
    // usual eight characters, so no date is cut off.
    const QString widestDate = db::views::ShortDateText(
        std::chrono::sys_days{std::chrono::year{2028} / 12 / 28}, QLocale::system());
    const int designDateWidth = vcl::ScaleX(71);
    const int dateWidth =
        std::max(designDateWidth, DBGrid1->fontMetrics().horizontalAdvance(widestDate) + 10);
    DBGrid1->setFixedWidth(vcl::ScaleX(279) + dateWidth - designDateWidth);
    DBGrid1->SetColumns({{"DATE", "Date", Qt::AlignLeft, dateWidth, true},
                         {"WEIGHT", "Weight lbs", Qt::AlignHCenter, vcl::ScaleX(86), true},
                         {"WEIGHTKG", "Weight kg", Qt::AlignHCenter, vcl::ScaleX(86), true}});
    DBGrid1->SetDataSet(&log);
    // Entries change through the dialogs; the grid only asks to delete one.
    DBGrid1->SetReadOnly(true);
    widgets.DeleteEntry1 = new QAction("&Delete Entry", DBGrid1);
    widgets.DeleteEntry1->setObjectName("DeleteEntry1");
    DBGrid1->addAction(widgets.DeleteEntry1);
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    widgets.DBGrid1 = DBGrid1;
    return DBGrid1;
}

QFrame* CreatePanel2(QWidget* Entries, EntriesWidgets& widgets) {
    auto* Panel2 = new QFrame(Entries);
    Panel2->setObjectName("Panel2");
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel2->setFixedHeight(vcl::ScaleY(32));
    widgets.Panel2 = Panel2;
    widgets.AddTodayButton = new QPushButton("Add &Today's", Panel2);
    widgets.AddTodayButton->setObjectName("AddTodayButton");
    widgets.AddTodayButton->setGeometry(vcl::Scaled(QRect(5, 4, 75, 25)));
    widgets.AddTodayButton->setProperty("Tag", 1);
    widgets.EditWeightButton = new QPushButton("E&dit Weight", Panel2);
    widgets.EditWeightButton->setObjectName("EditWeightButton");
    widgets.EditWeightButton->setGeometry(vcl::Scaled(QRect(88, 4, 75, 25)));
    // Names an entry whose weight is none, beside the buttons that correct it.
    widgets.BadEntryLabel = new QLabel(Panel2);
    widgets.BadEntryLabel->setObjectName("BadEntryLabel");
    widgets.BadEntryLabel->setWordWrap(true);
    widgets.BadEntryLabel->setGeometry(vcl::Scaled(QRect(170, 1, 430, 30)));
    return Panel2;
}
