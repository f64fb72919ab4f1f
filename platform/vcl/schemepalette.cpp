/*
 * Builds the application's palettes for each colour scheme and applies them with a matching style.
 * ColourSchemes records the platform's style and palette when it is made, so it has to be made
 * before any scheme is applied; Apply then uses Fusion for Light and Dark. Each palette passes
 * through ReadablePalette, which moves the highlight colour until it reads against its own text
 * and against the window, base and page behind it.
 */
#include "vcl/schemepalette.h"

#include <QApplication>
#include <QColor>
#include <QStyle>

#include <algorithm>
#include <array>
#include <utility>

namespace vcl {

namespace {

constexpr const char* kFusion = "Fusion";

void SetAllGroups(QPalette& palette, QPalette::ColorRole role, const QColor& colour) {
    // QPalette::All sets the Active, Inactive and Disabled groups at once.
    palette.setColor(QPalette::All, role, colour);
}

void UseStyle(const QString& name) {
    // The style is set only when its name differs, ignoring case, so applying the same scheme
    // again does not replace the style.
    if (QApplication::style()->name().compare(name, Qt::CaseInsensitive) != 0) {
        QApplication::setStyle(name);
    }
}

}  // namespace

Rgb RgbOf(const QColor& colour) {
    // toRgb converts a colour held as HSV or another spec before its channels are read.
    const QColor rgb = colour.toRgb();
    return {static_cast<std::uint8_t>(rgb.red()), static_cast<std::uint8_t>(rgb.green()),
            static_cast<std::uint8_t>(rgb.blue())};
}

QColor ColourOf(Rgb colour) {
    return {colour.red, colour.green, colour.blue};
}

bool IsDark(const QPalette& palette) {
    return IsDark(RgbOf(palette.color(QPalette::Active, QPalette::Window)));
}

QColor PageGround(const QPalette& palette) {
    // As Fusion lightens the button colour for its frames, a little more
    // where the button is dark, and once more for a page.
    QColor button = palette.color(QPalette::Active, QPalette::Button);
    const int grey = qGray(button.rgb());
    // Example: a button of grey 50 gives (180 - 50) / 6 = 21, so lighter(121); a grey of 175 or
    // more gives at least 1, so lighter(101).
    button = button.lighter(100 + std::max(1, (180 - grey) / 6));
    // The lightened colour keeps three quarters of its saturation.
    button.setHsv(button.hue(), button.saturation() * 3 / 4, button.value());
    return button.lighter(104);
}

QPalette ReadablePalette(QPalette palette) {
    // The Disabled group's highlight is left as it is.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const Rgb text = RgbOf(palette.color(group, QPalette::HighlightedText));
        Rgb highlight = RgbOf(palette.color(group, QPalette::Highlight));
        // The highlight is first made readable under the highlighted text, then checked against
        // each ground in turn.
        highlight = WithContrast(highlight, text, kTextContrast);
        for (const QColor& ground : {palette.color(group, QPalette::Window),
                                     palette.color(group, QPalette::Base), PageGround(palette)}) {
            const Rgb behind = RgbOf(ground);
            // Only a highlight below the line contrast against this ground is moved.
            if (ContrastRatio(highlight, behind) < kLineContrast) {
                highlight = WithContrast(highlight, behind, kLineContrast);
            }
        }
        palette.setColor(group, QPalette::Highlight, ColourOf(highlight));
    }
    return palette;
}

QPalette DarkPalette() {
    const QColor window(45, 45, 45);
    const QColor text(232, 232, 232);
    const QColor dimText(140, 140, 140);
    QPalette dark;
    const std::array<std::pair<QPalette::ColorRole, QColor>, 19> roles{{
        {QPalette::Window, window},
        {QPalette::WindowText, text},
        {QPalette::Base, QColor(30, 30, 30)},
        {QPalette::AlternateBase, QColor(52, 52, 52)},
        {QPalette::Text, text},
        {QPalette::Button, QColor(50, 50, 50)},
        {QPalette::ButtonText, text},
        {QPalette::BrightText, QColor(255, 110, 110)},
        {QPalette::Light, QColor(90, 90, 90)},
        {QPalette::Midlight, QColor(70, 70, 70)},
        {QPalette::Mid, QColor(38, 38, 38)},
        {QPalette::Dark, QColor(24, 24, 24)},
        {QPalette::Shadow, QColor(0, 0, 0)},
        {QPalette::Highlight, QColor(48, 140, 198)},
        {QPalette::HighlightedText, QColor(16, 16, 16)},
        {QPalette::Link, QColor(110, 180, 255)},
        {QPalette::LinkVisited, QColor(200, 150, 255)},
        {QPalette::ToolTipBase, QColor(60, 60, 60)},
        {QPalette::ToolTipText, text},
    }};
    for (const auto& [role, colour] : roles) {
        SetAllGroups(dark, role, colour);
    }
    // Set after the loop, so placeholder text is dim in every group.
    SetAllGroups(dark, QPalette::PlaceholderText, dimText);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        // These override only the Disabled group, after the loop set all groups.
        dark.setColor(QPalette::Disabled, role, dimText);
    }
    dark.setColor(QPalette::Disabled, QPalette::Highlight, QColor(80, 80, 80));
    // The dark palette's highlight goes through the same readability adjustment as the other
    // schemes.
    return ReadablePalette(dark);
}

// Captured before any Apply changes the style or palette, so System can return to them.
ColourSchemes::ColourSchemes()
    : platformStyle_(QApplication::style()->name()), platformPalette_(QApplication::palette()) {}

void ColourSchemes::Apply(ColourScheme scheme) const {
    switch (scheme) {
        case ColourScheme::System:
            UseStyle(platformStyle_);
            // Even the platform's own palette has its highlight adjusted.
            QApplication::setPalette(ReadablePalette(platformPalette_));
            return;
        case ColourScheme::Light:
            UseStyle(kFusion);
            // Fusion's standard palette is read after the switch to Fusion.
            QApplication::setPalette(ReadablePalette(QApplication::style()->standardPalette()));
            return;
        case ColourScheme::Dark:
            UseStyle(kFusion);
            QApplication::setPalette(DarkPalette());
            return;
    }
}

}  // namespace vcl
