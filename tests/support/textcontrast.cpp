/*
 * Measures, on one grab of the window's pixels, how well text and chart fills stand out from what
 * is around them. MeasureTexts walks the window's child controls and asks TextRect where each
 * one's text lies. It clips that rect to what the ancestors show with ShownInWindow, leaves out
 * the control's visible direct children, and passes the area to ContrastIn, which picks ground and
 * text colours from pixel counts. TextsThatDoNotRead and LowestTextContrast each run that walk
 * afresh, so each call takes its own grab. ChartLinesThatDoNotShow compares just two pixels for
 * each gauge or bar shape.
 */
#include "textcontrast.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTextEdit>

#include <algorithm>
#include <map>
#include <optional>
#include <sstream>

#include "vcl/colourcontrast.h"
#include "vcl/tgauge.h"
#include "vcl/tshape.h"

namespace {

// Alpha is dropped; only the red, green and blue channels reach the contrast measure.
vcl::Rgb RgbAt(const QImage& image, QPoint point) {
    const QRgb pixel = image.pixel(point);
    return {static_cast<std::uint8_t>(qRed(pixel)), static_cast<std::uint8_t>(qGreen(pixel)),
            static_cast<std::uint8_t>(qBlue(pixel))};
}

// The rect of the widget, in the window's coordinates, that its ancestors
// show.
QRect ShownInWindow(const QWidget* widget, const QRect& rect, const QWidget* window) {
    // The first pass of the loop clips to the widget itself. The window's own bounds are never
    // intersected, and the walk also stops if the parent chain ends before it reaches the window.
    QRect shown(widget->mapTo(window, rect.topLeft()), rect.size());
    for (const QWidget* w = widget; w != window && w != nullptr; w = w->parentWidget()) {
        shown &= QRect(w->mapTo(window, QPoint(0, 0)), w->size());
    }
    return shown;
}

// Where the control's text lies, in its own coordinates; nothing when it
// has no text to read. The viewport of a text browser or an item view (the
// grid, the help's contents and index) counts whole.
std::optional<QRect> TextRect(QWidget* widget) {
    // A widget counts as a viewport only when its parent is a scroll area that names it as its
    // viewport. A text edit is empty when its document is, and an item view when it has no model
    // or no rows. Any other scroll area's viewport always counts as empty.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget->parentWidget());
        area != nullptr && area->viewport() == widget) {
        const auto* text = qobject_cast<QTextEdit*>(area);
        const auto* view = qobject_cast<QAbstractItemView*>(area);
        const bool empty = text != nullptr ? text->document()->isEmpty()
                           : view != nullptr
                               ? view->model() == nullptr || view->model()->rowCount() == 0
                               : true;
        return empty ? std::nullopt : std::optional<QRect>(widget->rect());
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (label->text().isEmpty() || label->textFormat() == Qt::RichText) {
            return std::nullopt;
        }
        // The text is laid out in the contents rect with the label's alignment, with '&' taken as
        // a mnemonic marker, and with wrapping when the label wraps. The result may run past the
        // widget, and MeasureTexts trims that off.
        const int flags = static_cast<int>(label->alignment()) | Qt::TextShowMnemonic |
                          (label->wordWrap() ? Qt::TextWordWrap : 0);
        return label->fontMetrics().boundingRect(label->contentsRect(), flags, label->text());
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        if (button->text().isEmpty()) {
            return std::nullopt;
        }
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        QStyle::SubElement element = QStyle::SE_PushButtonContents;
        if (qobject_cast<QRadioButton*>(button) != nullptr) {
            element = QStyle::SE_RadioButtonContents;
        } else if (qobject_cast<QCheckBox*>(button) != nullptr) {
            element = QStyle::SE_CheckBoxContents;
        } else if (qobject_cast<QPushButton*>(button) == nullptr) {
            return std::nullopt;
        }
        return button->style()->subElementRect(element, &option, button);
    }
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        // Password and other non-Normal echo modes show something other than the text, so they are
        // skipped.
        if (edit->text().isEmpty() || edit->echoMode() != QLineEdit::Normal) {
            return std::nullopt;
        }
        const int frame =
            edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
        // The whole inside of the frame is measured, not only the part the text covers.
        return edit->rect().adjusted(frame, frame, -frame, -frame);
    }
    return std::nullopt;
}

// One control's result: the widget, its caption for the report, and the contrast that ContrastIn
// found.
struct Measured {
    QWidget* widget;
    QString text;
    double contrast;
};

// The ground is the commonest colour, the text the one farthest from it.
double ContrastIn(const QImage& shot, const QRect& area, const std::vector<QRect>& covered) {
    // Exact colours are counted, so each anti-aliased shade is its own entry. Pixels inside any
    // covered rect are not counted.
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QPoint point(x, y);
            if (std::none_of(covered.begin(), covered.end(),
                             [&](const QRect& r) { return r.contains(point); })) {
                ++counts[shot.pixel(point)];
            }
        }
    }
    if (counts.empty()) {
        return 21.0;  // nothing of it shows: the fit test's business
    }
    // On a tie, max_element keeps the first maximum, which in the ordered map is the smallest QRgb
    // value.
    const QRgb ground =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })->first;
    const vcl::Rgb groundRgb{static_cast<std::uint8_t>(qRed(ground)),
                             static_cast<std::uint8_t>(qGreen(ground)),
                             static_cast<std::uint8_t>(qBlue(ground))};
    // Starts at 1, a colour's ratio with itself, and keeps the greatest ratio over every colour
    // counted, however few pixels have it, so one stray pixel can set the result.
    double best = 1.0;
    for (const auto& [pixel, count] : counts) {
        const vcl::Rgb rgb{static_cast<std::uint8_t>(qRed(pixel)),
                           static_cast<std::uint8_t>(qGreen(pixel)),
                           static_cast<std::uint8_t>(qBlue(pixel))};
        best = std::max(best, vcl::ContrastRatio(rgb, groundRgb));
    }
    return best;
}

std::vector<Measured> MeasureTexts(QWidget* window) {
    // One grab serves every control, so the areas passed to ContrastIn are in the window's
    // coordinates.
    const QImage shot = window->grab().toImage();
    std::vector<Measured> measured;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // Controls that belong to a separate top-level window, such as a dialog parented to this
        // one, are skipped. The window itself is not among findChildren, so it is not measured.
        if (!widget->isVisible() || !widget->isEnabled() || widget->window() != window) {
            continue;
        }
        const std::optional<QRect> text = TextRect(widget);
        if (!text) {
            continue;
        }
        std::vector<QRect> covered;
        // Only direct children are left out, each clipped to what its own ancestors show.
        for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isVisible()) {
                covered.push_back(ShownInWindow(child, child->rect(), window));
            }
        }
        // The text rect is cut to the widget's own bounds before it is mapped and clipped by the
        // ancestors.
        const QRect area = ShownInWindow(widget, *text & widget->rect(), window);
        // Widgets without a text property, such as viewports, give an empty caption.
        const QString caption = widget->property("text").toString();
        measured.push_back({widget, caption, ContrastIn(shot, area, covered)});
    }
    return measured;
}

std::string Describe(const QWidget* widget, const QString& text, double contrast) {
    std::ostringstream out;
    out << widget->metaObject()->className() << " '" << widget->objectName().toStdString() << "' \""
        << text.toStdString() << "\" contrast " << contrast;
    return out.str();
}

}  // namespace

std::vector<std::string> TextsThatDoNotRead(QWidget* window, double minimum) {
    std::vector<std::string> faint;
    for (const Measured& m : MeasureTexts(window)) {
        // A contrast exactly equal to minimum passes.
        if (m.contrast < minimum) {
            faint.push_back(Describe(m.widget, m.text, m.contrast));
        }
    }
    return faint;
}

double LowestTextContrast(QWidget* window) {
    // 21 is returned when no control is measured.
    double lowest = 21.0;
    for (const Measured& m : MeasureTexts(window)) {
        lowest = std::min(lowest, m.contrast);
    }
    return lowest;
}

std::vector<std::string> ChartLinesThatDoNotShow(QWidget* window, double minimum) {
    const QImage shot = window->grab().toImage();
    std::vector<std::string> faint;
    for (QWidget* part : window->findChildren<QWidget*>()) {
        // Only gauges, and TShape parts whose object name starts with WeekShape or DayShape, are
        // checked; parts under three pixels tall are skipped.
        const bool gauge = qobject_cast<vcl::TGauge*>(part) != nullptr;
        const bool bar = qobject_cast<vcl::TShape*>(part) != nullptr &&
                         (part->objectName().startsWith(QStringLiteral("WeekShape")) ||
                          part->objectName().startsWith(QStringLiteral("DayShape")));
        if (!part->isVisible() || (!gauge && !bar) || part->height() < 3) {
            continue;
        }
        // The filled part's middle against the ground just left of the part.
        const auto* asGauge = qobject_cast<vcl::TGauge*>(part);
        // For a gauge, the fill is taken as the bottom Progress percent. With height 100 and
        // Progress 30, fillTop is 70 and the sample row is (70+100)/2 = 85. Bars count as filled
        // from the top, so they are sampled at half height.
        const int fillTop = gauge ? part->height() * (100 - asGauge->Progress()) / 100 : 0;
        // Skips fills of under two rows: height 10 and Progress 5 give fillTop 10*95/100 = 9, so
        // nothing is sampled.
        if (fillTop >= part->height() - 1) {
            continue;
        }
        const QPoint middle =
            part->mapTo(window, QPoint(part->width() / 2, (fillTop + part->height()) / 2));
        // The comparison pixel is one column left of the part's left edge, at the same height.
        const QPoint beside = middle - QPoint(part->width() / 2 + 1, 0);
        const double contrast = vcl::ContrastRatio(RgbAt(shot, middle), RgbAt(shot, beside));
        if (contrast < minimum) {
            faint.push_back(Describe(part, {}, contrast));
        }
    }
    return faint;
}
