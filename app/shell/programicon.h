#pragma once

#include <QIcon>
#include <QPixmap>

// The program's icon, drawn rather than shipped: a bathroom scale. A pixmap
// of size × size logical pixels, drawn at the screen's pixel ratio so it
// stays sharp on HiDPI screens.
QPixmap ProgramIcon(int size = 32, qreal devicePixelRatio = 1.0);

// The icon as windows and docks use it: drawn at each common size from 16
// to 256 pixels, so no size is a scaled bitmap.
QIcon ProgramWindowIcon();
