#include "weightlog/logrecovery.h"

#include <QLocale>

#include <optional>

#include "db/engineloader.h"
#include "db/ttable.h"
#include "db/views/fieldtext.h"
#include "vcl/application.h"

namespace {

QString DayText(db::Date date) {
    return db::views::ShortDateText(db::FromEngineDate(date), QLocale::system());
}

QString RecoveryQuestion(const db::DamagedLog& damaged) {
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

bool UserWantsRecovery(const db::DamagedLog& damaged) {
    vcl::MessageRequest question;
    question.text = RecoveryQuestion(damaged);
    question.caption = QStringLiteral("Recover File");
    question.buttons = vcl::MessageButtons::YesNo;
    question.icon = vcl::MessageIcon::Warning;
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
        if (!damaged) {
            throw;
        }
        vcl::Application().ShowException(error);
        if (!UserWantsRecovery(*damaged)) {
            return LogOpening::NotOpened;
        }
        backUp(log.TableName());
        engine.recover(log.TableName());
        return LogOpening::Recovered;
    }
}
