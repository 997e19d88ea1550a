// Records of a run (the events the gauges sent) kept by their place in the whole run: a reader
// remembers how far it has read by that place, and the records no reader can still ask for are
// let go, so that a long run holds only those it may still show.
#pragma once

#include <cstddef>
#include <vector>

namespace sim {

template <typename T>
class RecordLog {
public:
    // How many records the run has made, those let go included: one past the last place.
    size_t size() const { return first_ + kept_.size() - head_; }
    bool empty() const { return size() == 0; }
    // The place of the oldest record still kept.
    size_t first() const { return first_; }
    // The record at a place of the run, first() up to size().
    const T& operator[](size_t place) const { return kept_[head_ + (place - first_)]; }
    const T& back() const { return kept_.back(); }
    // The records kept, oldest first.
    typename std::vector<T>::const_iterator begin() const {
        return kept_.begin() + static_cast<std::ptrdiff_t>(head_);
    }
    typename std::vector<T>::const_iterator end() const { return kept_.end(); }

    void push_back(const T& record) { kept_.push_back(record); }

    // Lets the records before `place` go (all of them for a place at or past the end). The
    // storage is given back once the records let go outnumber those kept, so a record is
    // moved at most once on average.
    void forget_before(size_t place) {
        if (place <= first_) return;
        const size_t kept = size() - first_;
        const size_t drop = place - first_ < kept ? place - first_ : kept;
        head_ += drop;
        first_ += drop;
        if (head_ > kept_.size() - head_) {
            kept_.erase(kept_.begin(), kept_.begin() + static_cast<std::ptrdiff_t>(head_));
            head_ = 0;
            if (kept_.capacity() > 2 * kept_.size() + 64) kept_.shrink_to_fit();
        }
    }

private:
    std::vector<T> kept_;
    size_t head_ = 0;   // kept_[head_] is the record at place first_
    size_t first_ = 0;
};

}  // namespace sim
