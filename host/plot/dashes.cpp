#include "plot/dashes.h"

#include <algorithm>
#include <cmath>

namespace sl::host {

namespace {

// Where a dash ends closer than this to a point, it ends there: the path's points are whole
// micrometres, so a dash meant to end at a corner or at the path's end measures up to half a
// micrometre off it.
constexpr double kSlackUm = 0.5;

// The pattern's state along the path: entry `index` with `remain` of it left.
class DashWalk {
public:
    explicit DashWalk(const StrokePen& pen) : dashes_(pen.dashesUm), period_(pen.dashPeriodUm) {
        // As cairo starts a dash: the offset passes whole entries; an entry it lands on the
        // end of is passed too, unless the offset is used up.
        double offset = pen.dashOffsetUm;
        for (size_t steps = 0; offset > 0.0 && offset >= dashes_[index_] && steps < dashes_.size(); ++steps) {
            offset -= dashes_[index_];
            index_ = (index_ + 1) % dashes_.size();
        }
        remain_ = std::max(0.0, dashes_[index_] - offset);
    }

    bool on() const { return index_ % 2 == 0; }
    double remain() const { return remain_; }
    void use(double length) { remain_ -= length; }
    void next() {
        index_ = (index_ + 1) % dashes_.size();
        remain_ = dashes_[index_];
    }

    // Passes `length` of the path without laying it.
    void skip(double length) {
        if (!(length > 0.0)) return;
        if (length < remain_) {
            remain_ -= length;
            return;
        }
        length = std::fmod(length - remain_, period_);
        next();
        for (size_t steps = 0; length >= remain_ && steps <= dashes_.size(); ++steps) {
            length -= remain_;
            next();
        }
        remain_ = std::max(0.0, remain_ - length);
    }

private:
    const std::vector<double>& dashes_;
    double period_;
    size_t index_ = 0;
    double remain_ = 0.0;
};

PlotPoint pointAt(const PlotPoint& a, const PlotPoint& b, double fraction) {
    if (fraction <= 0.0) return a;
    if (fraction >= 1.0) return b;
    return PlotPoint{std::llround(static_cast<double>(a.x) + static_cast<double>(b.x - a.x) * fraction),
                     std::llround(static_cast<double>(a.y) + static_cast<double>(b.y - a.y) * fraction)};
}

void append(Polyline& line, const PlotPoint& p) {
    if (line.empty() || !(line.back() == p)) line.push_back(p);
}

// The part [t0, t1] of the segment a-b inside the box (Liang and Barsky); false when none.
bool within(const PlotPoint& a, const PlotPoint& b, const FlattenBox& box, double& t0, double& t1) {
    t0 = 0.0;
    t1 = 1.0;
    const double ax = static_cast<double>(a.x), ay = static_cast<double>(a.y);
    const double dx = static_cast<double>(b.x) - ax, dy = static_cast<double>(b.y) - ay;
    auto side = [&](double p, double q) {  // p t <= q
        if (p == 0.0) return q >= 0.0;
        const double t = q / p;
        if (p < 0.0) {
            if (t > t1) return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return false;
            t1 = std::min(t1, t);
        }
        return true;
    };
    return side(-dx, ax - box.left) && side(dx, box.right - ax) && side(-dy, ay - box.bottom) &&
           side(dy, box.top - ay) && t0 <= t1;
}

double penLength(const StrokePen& pen, const PlotPoint& a, const PlotPoint& b) {
    double dx = static_cast<double>(b.x - a.x), dy = static_cast<double>(b.y - a.y);
    if (pen.ownSpace) {
        const auto& m = pen.inverse;
        const double x = m[0] * dx + m[2] * dy, y = m[1] * dx + m[3] * dy;
        dx = x;
        dy = y;
    }
    return std::hypot(dx, dy);
}

}  // namespace

std::vector<StrokePiece> strokePieces(const Polyline& line, bool closed, const StrokePen& pen,
                                      const FlattenBox& keep) {
    if (line.empty()) return {};
    if (pen.dashesUm.empty()) return {StrokePiece{line, closed && line.size() > 2}};
    std::vector<StrokePiece> pieces;
    DashWalk walk(pen);
    Polyline current;
    bool startsPiece = false;  // the first piece starts at the path's start
    auto finish = [&] {
        if (!current.empty()) pieces.push_back(StrokePiece{std::move(current), false});
        current.clear();
    };
    bool laid = false;   // the walk is at a point it has laid (inside `keep`)
    bool first = true;   // at the path's first segment of some length
    for (size_t k = 1; k < line.size(); ++k) {
        const PlotPoint& a = line[k - 1];
        const PlotPoint& b = line[k];
        const double length = penLength(pen, a, b);
        if (!(length > 0.0)) continue;
        double t0 = 0.0, t1 = 0.0;
        const bool atStart = first;
        first = false;
        if (!within(a, b, keep, t0, t1)) {
            finish();
            walk.skip(length);
            laid = false;
            continue;
        }
        double along = t0 * length;
        const double end = t1 * length;
        if (t0 > 0.0 || !laid) {
            finish();
            walk.skip(along);
            const PlotPoint entry = pointAt(a, b, t0);
            if (walk.on()) {
                current = {entry};
                if (atStart && t0 == 0.0) startsPiece = true;
            }
        }
        for (;;) {
            const double step = std::min(walk.remain(), end - along);
            along += step;
            walk.use(step);
            const PlotPoint p = along >= end ? pointAt(a, b, t1) : pointAt(a, b, along / length);
            if (walk.on()) append(current, p);
            if (walk.remain() > kSlackUm) break;
            if (walk.on()) finish();
            walk.next();
            if (walk.on()) current = {p};
        }
        laid = t1 >= 1.0;
        if (!laid) {
            finish();
            walk.skip(length - end);
        }
    }
    if (closed && !current.empty() && startsPiece) {
        if (pieces.empty()) {
            // On all the way round: the whole loop, with no ends.
            pieces.push_back(StrokePiece{line, line.size() > 2});
            return pieces;
        }
        // The last dash runs on into the first across the path's start.
        Polyline joined = std::move(current);
        for (const PlotPoint& p : pieces.front().line) append(joined, p);
        pieces.front().line = std::move(joined);
        return pieces;
    }
    finish();
    return pieces;
}

}  // namespace sl::host
