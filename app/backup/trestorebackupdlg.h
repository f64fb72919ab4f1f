#pragma once

#include <QDialog>

#include <optional>
#include <vector>

#include "backup/backupstore.h"

class QPushButton;
class QTreeWidget;

// "Restore Backup": lists a log's backups, newest first, with when each was
// made, how many entries it holds and its newest entry, and lets one be
// chosen.
class TRestoreBackupDlg : public QDialog {
    Q_OBJECT
public:
    TRestoreBackupDlg(std::vector<backup::Backup> backups, QWidget* parent = nullptr);

    // When a backup was made, as the list shows it.
    static QString MadeText(const backup::BackupTime& made);

    // The selected backup; none when no row is selected.
    std::optional<backup::Backup> Chosen() const;

    QTreeWidget* BackupList;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

private:
    void AddRow(const backup::Backup& backup);

    std::vector<backup::Backup> backups_;
};
