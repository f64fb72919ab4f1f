/*
 * Applies the stored settings to the main window's menu, labels and pages, then points the log
 * table at the current file and opens it, recovering it when needed. The Activated result tells
 * the caller at which stage it stopped.
 */
#include "shell/activation.h"

#include <QAction>
#include <QLabel>

#include <filesystem>
#include <string_view>
#include <system_error>

#include "analysis/analysispages.h"
#include "calculators/calculatorpages.h"
#include "core/getname.h"
#include "core/units.h"
#include "db/ttable.h"
#include "shell/mainformlayout.h"
#include "shell/mainmenu.h"
#include "shell/settingsstore.h"
#include "weightlog/logrecovery.h"

namespace {

QString FromStd(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

Activated Activate(const ActivationSettings& settings, const std::string& currentFile,
                   const ActivationView& view) {
    CheckUnit(view.menu, settings.pounds);
    const auto unit = settings.pounds ? units::UnitSystem::Imperial : units::UnitSystem::Metric;
    view.statusPanel->setText(FromStd(units::MeasurementText(unit)));
    view.calculators.ShowWeightClasses(unit);
    view.menu.AutoEntryatStartup1->setChecked(settings.autoEntry);

    // The unit and automatic-entry marks are already shown by now, even when no file is open.
    if (currentFile.empty()) {
        return Activated::NoCurrentFile;
    }

    // A bare name is found in the working folder; opened by its full path,
    // any message names where it was looked for.
    std::error_code noWorkingFolder;
    // With the error_code overload, a working folder that cannot be found sets the code instead of
    // throwing, and the name is kept as given.
    const std::filesystem::path fullPath = std::filesystem::absolute(currentFile, noWorkingFolder);
    view.log.SetTableName(noWorkingFolder ? currentFile : fullPath.string());
    // Only a plain open goes on to show the person's name and goal; a recovered or unopened log
    // returns before them.
    switch (OpenOrRecover(view.log, view.backUpBeforeReplacing)) {
        case LogOpening::Opened:
            break;
        case LogOpening::Recovered:
            return Activated::LogRecovered;
        case LogOpening::NotOpened:
            return Activated::LogNotOpened;
    }

    view.Panel1->setText(kDataFor + FromStd(GetName(currentFile)));
    view.analysis.ShowGoal(settings.goal, unit);
    return Activated::LogOpened;
}
