/*
 * Paints the program icon into a transparent pixmap of any size, and gathers several sizes into
 * one QIcon for windows.
 */
#include "shell/programicon.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

QPixmap ProgramIcon(int size, qreal devicePixelRatio) {
    const int pixels = static_cast<int>(std::lround(size * devicePixelRatio));
    QPixmap icon(pixels, pixels);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    // The drawing is laid out on a 32-unit grid, and unit maps one grid unit to device pixels; for
    // example, 24 pixels give 0.75.
    const qreal unit = pixels / 32.0;
    painter.scale(unit, unit);
    // At small sizes the outline keeps at least one whole pixel, so it
    // stays a line rather than a blur.
    const qreal onePixel = 1.0 / unit;
    // At 16 pixels, unit is 0.5 and onePixel is 2 units, so the pen is 2 units wide, one whole
    // device pixel instead of 0.75.
    painter.setPen(QPen(Qt::black, std::max(1.5, onePixel)));
    painter.setBrush(QColor(0, 128, 128));
    painter.drawRoundedRect(QRectF(3, 5, 26, 24), 5, 5);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(8, 8, 16, 12));
    painter.setPen(QPen(QColor(128, 0, 0), std::max(2.0, onePixel)));
    painter.drawLine(QPointF(16, 18), QPointF(20, 11));
    painter.end();
    icon.setDevicePixelRatio(devicePixelRatio);
    return icon;
}

QIcon ProgramWindowIcon() {
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        icon.addPixmap(ProgramIcon(size));
    }
    return icon;
}
