#include "history/historyscene.h"

const std::vector<history::Column>& ColumnCache::For(const HistoryScene& scene, int width) {
    const int columns = history::ColumnCount(scene.range, width);
    const Key key{scene.range, columns};
    if (!columns_ || key != key_) {
        columns_ = history::SummariseColumns(scene.log->Weights(), scene.log->Trends(), scene.range,
                                             columns);
        key_ = key;
    }
    return *columns_;
}
