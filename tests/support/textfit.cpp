/*
 * Checks, from widget geometry and font metrics rather than pixels, whether each control's text
 * has room to show in full. TextsThatDoNotFit walks the window and its descendants. RoomsOf gives,
 * for each control, the rects its texts are drawn in and the size each text needs, and ShownPart
 * cuts every rect to what the widget's ancestors show. A text wider or taller than its cut rect is
 * reported, and UseFitTestFont sets the font that all of this measures with.
 */
#include "textfit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>

#include <cstdlib>
#include <sstream>

namespace {

// Line edits keep this much room beside their text inside the frame.
constexpr int kLineEditMargin = 2;

// Gives a line such as: QLabel 'title' text "Name" needs 40x16, has 32x16
std::string Describe(const QWidget* widget, const QString& text, QSize needed, QSize room) {
    std::ostringstream out;
    out << widget->metaObject()->className() << " '" << widget->objectName().toStdString()
        << "' text \"" << text.toStdString() << "\" needs " << needed.width() << "x"
        << needed.height() << ", has " << room.width() << "x" << room.height();
    return out.str();
}

QSize TextSize(const QWidget* widget, const QString& text) {
    // With TextShowMnemonic, an '&' that marks a mnemonic takes no room, and the text is sized on
    // one line unless it holds line breaks.
    return widget->fontMetrics().size(Qt::TextShowMnemonic, text);
}

// The part of rect (in widget's coordinates) that its ancestors show.
QRect ShownPart(const QWidget* widget, QRect rect) {
    // offset is the widget's position inside the ancestor being visited, so each ancestor's bounds
    // become QRect(-offset, size) in the widget's coordinates. For a widget at (10, 5) in a 50x20
    // parent, the parent clips to (-10, -5, 50, 20). The first pass clips to the widget itself,
    // and the window's bounds are the last ones applied.
    QPoint offset;
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        rect &= QRect(-offset, w->size());
        if (w->isWindow()) {
            break;
        }
        offset += w->pos();
    }
    return rect;
}

struct Room {
    QRect rect;  // in the widget's coordinates
    QSize needed;
    QString text;
};

// Returns one Room per text that the control draws, or none when it has no text to check. Tab bars
// and headers give one Room per tab or section.
std::vector<Room> RoomsOf(QWidget* widget) {
    QStyle* style = widget->style();
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (label->text().isEmpty() || label->textFormat() == Qt::RichText) {
            return {};
        }
        const int margin = label->margin();
        // The label's margin is taken off every side of its contents rect.
        const QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
        QSize needed = TextSize(label, label->text());
        // A wrapping label needs the size of its text wrapped to the room's width, so the text
        // exceeds the room only through a word longer than a line or through too many lines.
        if (label->wordWrap()) {
            needed =
                label->fontMetrics()
                    .boundingRect(room, static_cast<int>(Qt::TextWordWrap | label->alignment()),
                                  label->text())
                    .size();
        }
        return {{room, needed, label->text()}};
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        if (button->text().isEmpty()) {
            return {};
        }
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        QStyle::SubElement element = QStyle::SE_PushButtonContents;
        // Only the text is measured; for check and radio buttons, the style's contents rect
        // already leaves out the indicator.
        QSize needed = TextSize(button, button->text());
        if (qobject_cast<QRadioButton*>(button) != nullptr) {
            element = QStyle::SE_RadioButtonContents;
        } else if (qobject_cast<QCheckBox*>(button) != nullptr) {
            element = QStyle::SE_CheckBoxContents;
        } else if (qobject_cast<QPushButton*>(button) == nullptr) {
            return {};
        }
        return {{style->subElementRect(element, &option, button), needed, button->text()}};
    }
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        if (edit->text().isEmpty() || edit->echoMode() != QLineEdit::Normal) {
            return {};
        }
        const int frame = edit->hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
        // The room lies inside the frame, less the edit's text margins, and less kLineEditMargin
        // on the left and right only.
        const QRect room = edit->rect()
                               .adjusted(frame, frame, -frame, -frame)
                               .marginsRemoved(edit->textMargins())
                               .adjusted(kLineEditMargin, 0, -kLineEditMargin, 0);
        // The width is the text's advance on one line; the height is the font's line height,
        // whatever the text.
        const QSize needed(edit->fontMetrics().horizontalAdvance(edit->text()),
                           edit->fontMetrics().height());
        return {{room, needed, edit->text()}};
    }
    if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
        std::vector<Room> rooms;
        // Half the tab's horizontal spacing comes off each side of every tab rect.
        const int space = style->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, tabs) / 2;
        for (int i = 0; i < tabs->count(); ++i) {
            const QRect tab = tabs->tabRect(i).adjusted(space, 0, -space, 0);
            rooms.push_back({tab, TextSize(tabs, tabs->tabText(i)), tabs->tabText(i)});
        }
        return rooms;
    }
    if (auto* box = qobject_cast<QGroupBox*>(widget)) {
        if (box->title().isEmpty()) {
            return {};
        }
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        // The option is filled in with a frame and a label so that the style can place the title;
        // the label rect is then cut to the box.
        option.lineWidth = 1;
        option.textAlignment = box->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect label =
            style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
        return {{label & box->rect(), TextSize(box, box->title()), box->title()}};
    }
    if (auto* header = qobject_cast<QHeaderView*>(widget)) {
        std::vector<Room> rooms;
        // Vertical headers and headers without a model give no rooms.
        if (header->model() == nullptr || header->orientation() != Qt::Horizontal) {
            return rooms;
        }
        const int margin = style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int i = 0; i < header->count(); ++i) {
            const QString text =
                header->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
            // Sections are placed by their viewport position, so a scrolled header shifts them;
            // PM_HeaderMargin comes off both sides.
            const QRect section(header->sectionViewportPosition(i), 0, header->sectionSize(i),
                                header->height());
            rooms.push_back(
                {section.adjusted(margin, 0, -margin, 0), TextSize(header, text), text});
        }
        return rooms;
    }
    return {};
}

}  // namespace

std::vector<std::string> TextsThatDoNotFit(QWidget* window) {
    std::vector<std::string> cut;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    // The window itself is checked too, for instance when it is a label or a group box.
    widgets.prepend(window);
    for (QWidget* widget : widgets) {
        // Widgets in another top-level window, such as a child dialog, are skipped.
        if (!widget->isVisible() || widget->window() != window) {
            continue;
        }
        for (const Room& room : RoomsOf(widget)) {
            const QRect shown = ShownPart(widget, room.rect);
            if (room.needed.width() > shown.width() || room.needed.height() > shown.height()) {
                cut.push_back(Describe(widget, room.text, room.needed, shown.size()));
            }
        }
    }
    return cut;
}

void UseFitTestFont() {
    const char* scaleText = std::getenv("BODELOG_FONT_SCALE");
    // An unset variable gives 1. atof gives 0 for text it cannot read, and any scale not above 0
    // falls back to 1 below.
    const double scale = scaleText == nullptr ? 1.0 : std::atof(scaleText);
    // The platform's size, read before the first call changes it.
    static const double defaultSize = QApplication::font().pointSizeF();
    QFont font(QStringLiteral("DejaVu Sans"));
    // With a default of 10 points and BODELOG_FONT_SCALE set to 1.5, the font is 15 points.
    // Because defaultSize is kept from the first call, later calls do not compound the scale.
    font.setPointSizeF(defaultSize * (scale > 0 ? scale : 1.0));
    QApplication::setFont(font);
}
