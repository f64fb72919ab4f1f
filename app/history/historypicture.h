#pragma once

#include <QSize>
#include <QString>

#include "history/historyscene.h"

class QFont;
class QPalette;

// Saves a frame of the History chart as a picture: SVG when the path ends in
// .svg, PNG otherwise. The chart, the window's context menu and the command
// line share it. Throws sysutils::Exception naming the file when it cannot
// be written.
void SaveHistoryPicture(const QString& path, const HistoryScene& scene, QSize size,
                        const QPalette& palette, const QFont& font);

// Whether a path names an SVG picture (by its ending, in any case).
bool IsSvgPath(const QString& path);
