#include "run_history.h"

namespace sl::studio {

void RunHistory::stepDone(size_t depth, std::optional<host::RunRecord> run) {
    if (depth == 0) return;  // no step was made
    runs_.resize(depth);     // what could be redone is gone; keeps entries 0..depth-1
    runs_.push_back(std::move(run));
}

const host::RunRecord* RunHistory::at(size_t depth) const {
    if (depth >= runs_.size() || !runs_[depth]) return nullptr;
    return &*runs_[depth];
}

}  // namespace sl::studio
