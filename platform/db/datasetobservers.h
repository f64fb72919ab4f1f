#pragma once

#include <optional>
#include <vector>

namespace db {

class DataSetObserver;
class TField;

// The data-aware controls that follow one table, and the suspension of
// telling them: while suspended, what happens is only noted, and the end
// of the last suspension says what was held back (see datasetobserver.h).
class DataSetObservers {
public:
    void Attach(DataSetObserver& observer);
    void Detach(DataSetObserver& observer);

    // Nestable; true when this begins the first suspension.
    bool Suspend();
    // What happened while suspended; nothing unless this ends the last
    // suspension.
    struct HeldBack {
        bool changed = false;
        bool scrolled = false;
    };
    std::optional<HeldBack> Resume();
    bool Suspended() const { return suspensions_ > 0; }

    void ActiveChanged();
    void DataSetChanged();
    void Scrolled();
    void RecordChanged(const TField& field);

private:
    template <class Call>
    void Tell(Call call);

    std::vector<DataSetObserver*> observers_;
    int suspensions_ = 0;
    bool changed_ = false;
    bool scrolled_ = false;
};

}  // namespace db
