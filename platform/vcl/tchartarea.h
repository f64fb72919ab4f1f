#pragma once

#include <QWidget>

class QPaintEvent;

namespace vcl {

// The part of a page where the program draws a chart of its own, from
// gauges, bars or lamps: it holds them and speaks for them. Assistive
// technology sees one chart with the area's accessible name and
// description, not its parts, so a chart is described once, not once per
// bar. Tab stops on it, and a focus frame shows that it has the focus. It
// draws nothing else and takes no input.
class TChartArea : public QWidget {
    Q_OBJECT
public:
    explicit TChartArea(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace vcl
