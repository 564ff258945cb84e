// Which filter run drew the art of each undo step, so that an export always carries the record
// of the art it shows (and the status bar its seed): after an undo the earlier run's record
// is current again, after a redo the later one's.
//
// Entry i belongs to the document as it is with i user steps done; entry 0 is the document as
// it was opened. Steps that are no filter run (Place, a colour) keep the run before them when
// the run's art is still all there is, or none.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "formats/run_record.h"

namespace sl::studio {

class RunHistory {
public:
    RunHistory() : runs_(1) {}

    // A new document (New, Open): no step, and the run that drew it when it is known (a
    // Stormlace SVG carries its record).
    void reset(std::optional<host::RunRecord> opened = std::nullopt) {
        runs_.assign(1, std::nullopt);
        runs_[0] = std::move(opened);
    }
    // A new user step at `depth` (the undo depth after it): the steps that could be redone
    // are gone, and this one's art is `run`'s (none when empty).
    void stepDone(size_t depth, std::optional<host::RunRecord> run);
    // The run of the art at `depth`; null when no run drew it.
    const host::RunRecord* at(size_t depth) const;

private:
    std::vector<std::optional<host::RunRecord>> runs_;
};

}  // namespace sl::studio
