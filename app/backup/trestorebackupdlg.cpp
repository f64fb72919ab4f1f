/*
 * Shows a modal list with one row per Backup, in the order given, each row summarised by opening
 * the copy through the database engine. Chosen maps the selected row's index back to the same
 * position in backups_. Rows and vector therefore stay parallel: AddRow runs once per element in
 * order, and rows are never sorted or removed. MadeText also supplies the date text of the
 * confirmation question, so list and question show the same words.
 */
#include "backup/trestorebackupdlg.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTime>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "backup/backupsummary.h"
#include "db/engineloader.h"
#include "db/views/fieldtext.h"
#include "vcl/application.h"

QString TRestoreBackupDlg::MadeText(const backup::BackupTime& made) {
    const QLocale locale = QLocale::system();
    // The count is taken as seconds after midnight and formatted in the system locale's short
    // form. For example, 49500 becomes 13:45 in a 24-hour locale.
    const auto seconds = static_cast<int>(made.timeOfDay.count());
    const QTime time = QTime(0, 0).addSecs(seconds);
    return db::views::ShortDateText(made.day, locale) + "  " +
           locale.toString(time, QLocale::ShortFormat);
}

TRestoreBackupDlg::TRestoreBackupDlg(std::vector<backup::Backup> backups, QWidget* parent)
    : QDialog(parent), backups_(std::move(backups)) {
    setObjectName("RestoreBackupDlg");
    setWindowTitle("Restore Backup");
    vcl::SetHelpContext(this, 26);

    auto* label = new QLabel("&Choose the backup to put in place of the current entries.", this);
    label->setObjectName("Label1");

    BackupList = new QTreeWidget(this);
    BackupList->setObjectName("BackupList");
    BackupList->setHeaderLabels({"Made", "Entries", "Newest entry"});
    BackupList->setRootIsDecorated(false);
    BackupList->setSelectionMode(QAbstractItemView::SingleSelection);
    // The buddy lets the label's &C accelerator focus the list.
    label->setBuddy(BackupList);
    for (const backup::Backup& backup : backups_) {
        AddRow(backup);
    }
    BackupList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Row 0 is the first Backup given, which is the highest number when the list comes from
    // BackupStore::List, so the newest copy is preselected.
    BackupList->setCurrentItem(BackupList->topLevelItem(0));

    OKBtn = new QPushButton("&OK", this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton("&Cancel", this);
    CancelBtn->setObjectName("CancelBtn");
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // A double-click accepts the dialog just as OK does, with the clicked row already current.
    connect(BackupList, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(BackupList);
    layout->addLayout(buttons);
    resize(420, 300);
}

void TRestoreBackupDlg::AddRow(const backup::Backup& backup) {
    const QLocale locale = QLocale::system();
    QString entries;
    QString newest;
    // A copy whose summary fails still gets its row; skipping it would shift every later row
    // against backups_.
    try {
        const backup::BackupSummary summary = backup::Summarize(db::DatabaseEngine(), backup);
        entries = locale.toString(static_cast<qulonglong>(summary.entries));
        if (summary.newest) {
            newest = db::views::ShortDateText(*summary.newest, locale);
        }
    } catch (const std::exception&) {
        // Still listed: the user may know that this copy is the one to try.
        entries = "unreadable";
    }
    auto* row = new QTreeWidgetItem(BackupList, {MadeText(backup.made), entries, newest});
    row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
}

std::optional<backup::Backup> TRestoreBackupDlg::Chosen() const {
    const int row = BackupList->indexOfTopLevelItem(BackupList->currentItem());
    // With no current item, indexOfTopLevelItem returns -1, and the short-circuit keeps the null
    // item from being dereferenced. A current row the user has deselected also counts as no
    // choice.
    if (row < 0 || !BackupList->currentItem()->isSelected()) {
        return std::nullopt;
    }
    return backups_.at(static_cast<std::size_t>(row));
}
