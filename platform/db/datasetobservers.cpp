/*
 * Keeps the observers of one table and forwards each notification to them. While suspended,
 * nothing is forwarded: a scroll only sets scrolled_ and any other notification sets changed_.
 * Suspend and Resume nest by a counter, and only the outermost pair clears and reports those
 * flags.
 */
#include "db/datasetobservers.h"

#include <algorithm>
#include <utility>

#include "db/datasetobserver.h"

namespace db {

// A second Attach of the same observer is ignored, so each observer is told once per event.
void DataSetObservers::Attach(DataSetObserver& observer) {
    if (std::find(observers_.begin(), observers_.end(), &observer) == observers_.end()) {
        observers_.push_back(&observer);
    }
}

void DataSetObservers::Detach(DataSetObserver& observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), &observer),
                     observers_.end());
}

bool DataSetObservers::Suspend() {
    // Post-increment: only the call that moves the count from 0 to 1 clears the flags.
    if (suspensions_++ > 0) {
        return false;
    }
    changed_ = false;
    scrolled_ = false;
    return true;
}

std::optional<DataSetObservers::HeldBack> DataSetObservers::Resume() {
    // A Resume with no Suspend leaves the count at zero instead of going negative.
    if (suspensions_ == 0 || --suspensions_ > 0) {
        return std::nullopt;
    }
    return HeldBack{std::exchange(changed_, false), std::exchange(scrolled_, false)};
}

void DataSetObservers::ActiveChanged() {
    Tell([](DataSetObserver& observer) { observer.ActiveChanged(); });
}

void DataSetObservers::DataSetChanged() {
    Tell([](DataSetObserver& observer) { observer.DataSetChanged(); });
}

void DataSetObservers::Scrolled() {
    if (Suspended()) {
        scrolled_ = true;
        return;
    }
    Tell([](DataSetObserver& observer) { observer.DataSetScrolled(); });
}

void DataSetObservers::RecordChanged(const TField& field) {
    Tell([&field](DataSetObserver& observer) { observer.RecordChanged(field); });
}

template <class Call>
void DataSetObservers::Tell(Call call) {
    if (Suspended()) {
        changed_ = true;
        return;
    }
    // An observer may detach itself or another one while being told.
    const std::vector<DataSetObserver*> observers = observers_;
    for (DataSetObserver* observer : observers) {
        // Skips any observer detached by an earlier call in this loop; one attached during the
        // loop is first told at the next event.
        if (std::find(observers_.begin(), observers_.end(), observer) != observers_.end()) {
            call(*observer);
        }
    }
}

}  // namespace db
