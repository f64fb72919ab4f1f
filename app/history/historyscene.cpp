/*
 * Holds the per-column summary between frames and recomputes it only when there is none or when
 * the range or the column count has changed. Also keeps one reusable canvas image.
 */
#include "history/historyscene.h"

const std::vector<history::Column>& ColumnCache::For(const HistoryScene& scene, int width) {
    const int columns = history::ColumnCount(scene.range, width);
    const Key key{scene.range, columns};
    // Keyed on the column count, not the raw width, so widths giving the same count reuse the
    // summary; Forget clears columns_ to force a new one.
    if (!columns_ || key != key_) {
        columns_ = history::SummariseColumns(scene.log->Weights(), scene.log->Trends(), scene.range,
                                             columns);
        key_ = key;
    }
    return *columns_;
}

QImage& ColumnCache::Canvas(QSize size) {
    // Reallocates only when the size changes, but clears on every call so earlier bars do not show
    // through.
    if (canvas_.size() != size) {
        canvas_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
    }
    canvas_.fill(Qt::transparent);
    return canvas_;
}
