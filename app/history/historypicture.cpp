/*
 * Writes a chart frame to a file, as SVG or as a PNG image, by painting it with the same
 * PaintHistory used on screen, with a fresh ColumnCache each time. Each failure to open, encode or
 * flush becomes a sysutils::Exception naming the path.
 */
#include "history/historypicture.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include "history/historypainter.h"
#include "sysutils/exceptions.h"

namespace {

[[noreturn]] void CannotWrite(const QString& path, const QString& why) {
    throw sysutils::Exception("cannot write '" + path.toStdString() + "': " + why.toStdString());
}

// The painter is ended when it leaves scope, so the SVG output or the image is complete before the
// caller saves or flushes it.
void Paint(QPaintDevice& device, QSize size, const HistoryScene& scene, const QPalette& palette,
           const QFont& font) {
    QPainter painter(&device);
    painter.setFont(font);
    ColumnCache columns;
    PaintHistory(painter, QRect(QPoint(0, 0), size), scene, columns, palette);
}

}  // namespace

bool IsSvgPath(const QString& path) {
    return path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive);
}

void SaveHistoryPicture(const QString& path, const HistoryScene& scene, QSize size,
                        const QPalette& palette, const QFont& font) {
    QFile file(path);
    // The file is opened before anything is painted, so a bad path fails at once; Truncate drops
    // any old contents.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        CannotWrite(path, file.errorString());
    }
    if (IsSvgPath(path)) {
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle(QStringLiteral("Weight history"));
        Paint(svg, size, scene, palette, font);
    } else {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        Paint(image, size, scene, palette, font);
        if (!image.save(&file, "PNG")) {
            CannotWrite(path, file.errorString());
        }
    }
    // Write errors can show up only on flush, so they are checked here too.
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        CannotWrite(path, file.errorString());
    }
}
