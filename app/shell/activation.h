#pragma once

// The steps of the activation sequence: show what the settings store says
// (the unit's marks and texts, automatic entry), then open the current file
// in the log and show its person and goal. What follows (a new file, the
// today check, a second activation after a recovery) is FormActivate's.

#include <functional>
#include <string>

class AnalysisPages;
class CalculatorPages;
class QLabel;
struct ActivationSettings;
struct MainMenu;

namespace db {
class TTable;
}

struct ActivationView {
    const MainMenu& menu;
    QLabel* statusPanel;
    QLabel* Panel1;
    CalculatorPages& calculators;
    AnalysisPages& analysis;
    db::TTable& log;
    // Copies a log before a recovery replaces it; throws when it cannot.
    std::function<void(const std::string& path)> backUpBeforeReplacing;
};

enum class Activated { NoCurrentFile, LogOpened, LogRecovered, LogNotOpened };

Activated Activate(const ActivationSettings& settings, const std::string& currentFile,
                   const ActivationView& view);
