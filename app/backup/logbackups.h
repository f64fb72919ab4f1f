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
    // Copies a log before an action replaces it whole (File > New over it,
    // a recovery, an import that replaces days). Throws, saying where and
    // why, when the copy cannot be made: the action must not go on.
    void BackUpBeforeReplacing(const std::string& path);
    // Lists the current file's backups and puts the chosen one in its
    // place. closeLog runs just before the restore, which needs the log
    // closed to take its lock; the window then shows the log as it is on
    // disk, whether the restore succeeded or not.
    void RestoreBackup1Click(const std::string& currentFile, QWidget* parent,
                             const std::function<void()>& closeLog);

private:
    std::set<std::filesystem::path> backedUpThisRun_;  // full paths of the logs
    bool backupFailureReported_ = false;
};
