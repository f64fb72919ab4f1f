/*
 * Opens a weight log, and when the engine refuses it and can inspect it as damaged, turns the
 * refusal into a plain error box and asks whether to recover, then backs the log up and has the
 * engine write a new log. OpenOrRecover drives this, and the helpers in the unnamed namespace
 * build the texts and the Yes/No question. An error the inspection does not find to be damage is
 * rethrown unchanged.
 */
#include "weightlog/logrecovery.h"

#include <QLocale>

#include <filesystem>
#include <optional>
#include <string>

#include "db/engine.h"
#include "db/engineloader.h"
#include "db/ttable.h"
#include "db/views/fieldtext.h"
#include "vcl/application.h"

namespace {

QString DayText(db::Date date) {
    return db::views::ShortDateText(db::FromEngineDate(date), QLocale::system());
}

QString RecoveryQuestion(const db::DamagedLog& damaged) {
    // One entry gets the singular sentence with a single date; any other count, zero included,
    // names the first and last dates.
    const QString saved =
        damaged.entries == 1
            ? QStringLiteral("Bodelog can save 1 entry of this file, dated %1.")
                  .arg(DayText(damaged.first))
            : QStringLiteral("Bodelog can save %1 entries of this file, dated %2 to %3.")
                  .arg(damaged.entries)
                  .arg(DayText(damaged.first), DayText(damaged.last));
    return saved +
           QStringLiteral("\n\nRecover the file? The damaged files are kept beside the new one.");
}

// The engine's refusal in plain words: which file, what is wrong with it,
// and what the user can do; the engine's own words follow for a helper.
db::EDBDamagedTable DamagedError(const std::string& path, const std::exception& error) {
    const std::filesystem::path file(path);
    const std::string folder =
        file.has_parent_path() ? file.parent_path().string() : "the working folder";
    return db::EDBDamagedTable(
        file.filename().string() + " in " + folder +
        " is damaged: Bodelog cannot read all of it. It can save the entries it can still "
        "read, or File > Restore Backup can put back an earlier copy.\n\nDetails: " +
        error.what());
}

bool UserWantsRecovery(const db::DamagedLog& damaged) {
    vcl::MessageRequest question;
    question.text = RecoveryQuestion(damaged);
    question.caption = QStringLiteral("Recover File");
    question.buttons = vcl::MessageButtons::YesNo;
    question.icon = vcl::MessageIcon::Warning;
    // No is the default, so pressing Enter leaves the damaged log untouched.
    question.defaultButton = vcl::ModalResult::No;
    return vcl::Application().MessageBox(question) == vcl::ModalResult::Yes;
}

}  // namespace

LogOpening OpenOrRecover(db::TTable& log,
                         const std::function<void(const std::string& path)>& backUp) {
    try {
        log.Open();
        return LogOpening::Opened;
    } catch (const db::EDBEngineError& error) {
        db::Engine& engine = db::DatabaseEngine();
        const std::optional<db::DamagedLog> damaged = engine.inspectDamaged(log.TableName());
        // A bare throw rethrows the caught engine error itself, unchanged.
        if (!damaged) {
            throw;
        }
        vcl::Application().ShowException(DamagedError(log.TableName(), error));
        if (!UserWantsRecovery(*damaged)) {
            return LogOpening::NotOpened;
        }
        // The backup runs first: if it throws, recover is never reached and the damaged files stay
        // as they are.
        backUp(log.TableName());
        engine.recover(log.TableName());
        return LogOpening::Recovered;
    }
}
