#include "weightlog/logstateview.h"

#include <QAction>
#include <QLabel>
#include <QLocale>

#include <chrono>
#include <optional>

#include "db/tfield.h"
#include "db/ttable.h"
#include "db/views/fieldtext.h"
#include "sysutils/numberformat.h"
#include "weightlog/badentry.h"

namespace {

struct BadEntries {
    std::chrono::sys_days first;
    double weight = 0.0;
    std::size_t count = 0;
};

// The oldest entry whose weight is none, and how many there are. A blank
// weight is left to the field's own rule.
std::optional<BadEntries> FindBadEntries(db::TTable& log) {
    std::optional<BadEntries> found;
    const db::TField& date = log.FieldByName("DATE");
    const db::TField& weight = log.FieldByName("WEIGHT");
    for (std::size_t i = 0; i < log.RecordCount(); ++i) {
        log.ReadRecord(i, [&] {
            if (weight.IsNull() || IsWeight(weight.AsFloat())) {
                return;
            }
            if (!found) {
                found = BadEntries{date.AsDateTime(), weight.AsFloat(), 0};
            }
            ++found->count;
        });
    }
    return found;
}

QString BadEntryText(const BadEntries& bad) {
    QString text = db::views::ShortDateText(bad.first, QLocale::system()) + " holds " +
                   QString::fromStdString(sysutils::FloatToStr(bad.weight)) +
                   ", which is not a weight: correct or delete it";
    if (bad.count > 1) {
        text += QString(" (and %1 more like it)").arg(bad.count - 1);
    }
    return text;
}

}  // namespace

LogStateView::LogStateView(db::TTable& log, LogStateWidgets widgets)
    : log_(log), w_(std::move(widgets)) {
    log_.AttachObserver(*this);
    ActiveChanged();
}

LogStateView::~LogStateView() {
    log_.DetachObserver(*this);
}

void LogStateView::ActiveChanged() {
    // With no log open, the controls stay as they are: they say why they
    // cannot work.
    const bool viewingOnly = log_.ReadOnly();
    w_.ReadOnlyPanel->setText(viewingOnly ? "Read-only" : "");
    for (QWidget* control : w_.writingControls) {
        control->setEnabled(!viewingOnly);
    }
    for (QAction* item : w_.writingItems) {
        item->setEnabled(log_.Active() && !viewingOnly);
    }
    ShowBadEntries();
}

// The whole log is read: only once a change is done, not while a record is
// being inserted or edited.
void LogStateView::DataSetChanged() {
    if (log_.State() == db::TDataSetState::dsBrowse) {
        ShowBadEntries();
    }
}

void LogStateView::ShowBadEntries() {
    const std::optional<BadEntries> bad =
        log_.Active() ? FindBadEntries(log_) : std::optional<BadEntries>{};
    w_.BadEntryLabel->setText(bad ? BadEntryText(*bad) : QString());
}
