#include "weightlog/teditweightdlg.h"

#include <QLabel>
#include <QLocale>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <optional>

#include "core/givenweight.h"
#include "db/ttable.h"
#include "db/views/fieldtext.h"
#include "db/views/tdbedit.h"
#include "vcl/designlayout.h"
#include "vcl/palettefollower.h"
#include "weightlog/postorcancel.h"
#include "weightlog/selectday.h"

TEditWeightDlg* EditWeightDlg = nullptr;

TEditWeightDlg::TEditWeightDlg(EntryContext context, QWidget* parent)
    : TTodaysWeightDlg(std::move(context), parent) {
    setObjectName("EditWeightDlg");
    setWindowTitle("Edit Weight");
    Label1->setText("&Enter your correct weight for:");
    // The label sizes itself to its caption, as the design's labels do.
    const QRect label = vcl::Scaled(QRect(35, 32, 136, 13));
    Label1->setGeometry(label.x(), label.y(), std::max(label.width(), Label1->sizeHint().width()),
                        Label1->sizeHint().height());

    // Reads like a label showing the date of the entry being corrected.
    DBEdit1 = new db::views::TDBEdit(this);
    DBEdit1->setObjectName("DBEdit1");
    DBEdit1->setFrame(false);
    QFont bold = DBEdit1->font();
    bold.setBold(true);
    DBEdit1->setFont(bold);
    PlaceDate();
    vcl::KeepRoles(DBEdit1, [](const QPalette& inherited) -> vcl::RoleColours {
        return {{QPalette::Base, inherited.color(QPalette::Button)}};
    });
    DBEdit1->setFocusPolicy(Qt::ClickFocus);
    DBEdit1->SetDataSet(context_.log);
    DBEdit1->SetDataField("DATE");
}

void TEditWeightDlg::PlaceDate() {
    // The design's box holds a date of two-digit years in its narrow font:
    // it widens for the widest short date of the user's region, and stands
    // clear of the label before it, keeping the design's gap.
    const QString widestDate = db::views::ShortDateText(
        std::chrono::sys_days{std::chrono::year{2028} / 12 / 28}, QLocale::system());
    // A line edit keeps 2 pixels each side of its text, and the cursor 2.
    constexpr int kTextMargins = 2 * 2 + 2;
    QRect date = vcl::Scaled(QRect(173, 32, 65, 13));
    const int gap = date.left() - vcl::Scaled(QRect(35, 32, 136, 13)).right();
    date.moveLeft(std::max(date.left(), Label1->geometry().right() + gap));
    date.setWidth(std::max(date.width(),
                           DBEdit1->fontMetrics().horizontalAdvance(widestDate) + kTextMargins));
    date.setHeight(std::max(date.height(), DBEdit1->fontMetrics().height()));
    DBEdit1->setGeometry(date);
}

bool TEditWeightDlg::OKBtnClick() {
    const std::optional<double> pounds = ChosenWeight();
    if (!pounds) {
        return false;
    }
    db::TTable& table = *context_.log;
    table.Edit();
    std::chrono::sys_days corrected{};
    PostOrCancel(table, [&table, &pounds, &corrected] {
        table.FieldByName("WEIGHT").SetAsFloat(*pounds);
        // A date typed into DBEdit1 is posted with the weight.
        corrected = table.FieldByName("DATE").AsDateTime();
        table.Post();
    });
    SelectDay(table, corrected);
    return true;
}

std::optional<double> TEditWeightDlg::FarFrom(double pounds) const {
    const db::TTable& table = *context_.log;
    const int current = table.RecNo();
    if (current < 1) {
        return std::nullopt;
    }
    const auto index = static_cast<std::size_t>(current - 1);
    const auto weightAt = [this, &table](std::size_t i) -> std::optional<double> {
        if (i >= table.RecordCount()) {
            return std::nullopt;
        }
        return WeightAt(i);
    };
    return weights::FarNeighbour(pounds, index > 0 ? weightAt(index - 1) : std::nullopt,
                                 weightAt(index + 1));
}

void TEditWeightDlg::reject() {
    context_.log->Cancel();
    // Binding the field again shows the stored date, dropping text typed
    // but not stored, which leaving the box would otherwise store.
    DBEdit1->SetDataField("DATE");
    TTodaysWeightDlg::reject();
}
