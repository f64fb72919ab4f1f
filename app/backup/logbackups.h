#pragma once

// The backup room: the copy of a log before its first change in a run, and
// File > Restore Backup. It is given the paths and the window to own its
// dialog, and never reaches the main window.

#include <filesystem>
#include <functional>
#include <set>
#include <string>

class QWidget;

class LogBackups {
public:
    // Copies a log's files to its backups. A copy that cannot be made is
    // reported once per run and never stops the work at hand.
    void BackUpLog(const std::string& path);
    // Backs up the log at path before its first change in this run.
    void Table1BeforeSave(const std::string& path);
    // Lists the current file's backups and puts the chosen one in its
    // place; true when it did, so that the log is opened anew. closeLog
    // lets go of the open log just before the restore, which takes the
    // log's lock as every writer does.
    bool RestoreBackup1Click(const std::string& currentFile, QWidget* parent,
                             const std::function<void()>& closeLog);

private:
    std::set<std::filesystem::path> backedUpThisRun_;  // full paths of the logs
    bool backupFailureReported_ = false;
};
