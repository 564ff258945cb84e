#include "formats/svg_path_builder.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sl::host {

namespace {

// Two points of one shape that the source meant to be the same (a closing arc computed back
// to its start, say) differ by rounding at most.
bool samePoint(double x1, double y1, double x2, double y2) {
    auto near = [](double p, double q) {
        return std::fabs(p - q) <= 1e-9 * (1.0 + std::fabs(p) + std::fabs(q));
    };
    return near(x1, x2) && near(y1, y2);
}

// Values up to half a unit in the last place beyond the largest float still round to it (a
// float written out and read back through a transform may land a hair beyond).
bool toFloat(double value, SLReal& out) {
    const double largest = static_cast<double>(std::numeric_limits<float>::max());
    if (!std::isfinite(value) || std::fabs(value) > largest * (1.0 + 0x1p-25)) return false;
    out = static_cast<SLReal>(std::clamp(value, -largest, largest));
    return true;
}

// A smooth anchor has both handles off the anchor, on one line through it, on opposite sides.
// Every other anchor is a corner.
bool isCorner(double x, double y, double inX, double inY, double outX, double outY) {
    const double ux = inX - x, uy = inY - y;
    const double vx = outX - x, vy = outY - y;
    const double lengths = std::hypot(ux, uy) * std::hypot(vx, vy);
    if (lengths == 0.0) return true;
    const double cross = ux * vy - uy * vx;
    const double dot = ux * vx + uy * vy;
    return !(dot < 0.0 && std::fabs(cross) <= 1e-6 * lengths);
}

}  // namespace

Affine Affine::operator*(const Affine& m) const {
    return {a * m.a + c * m.b, b * m.a + d * m.b,     a * m.c + c * m.d,
            b * m.c + d * m.d, a * m.e + c * m.f + e, b * m.e + d * m.f + f};
}

void Affine::apply(double x, double y, double& outX, double& outY) const {
    outX = a * x + c * y + e;
    outY = b * x + d * y + f;
}

double Affine::lengthScale() const { return std::sqrt(std::fabs(a * d - b * c)); }

SvgPathBuilder::Subpath& SvgPathBuilder::current() {
    if (!open_) {
        // Drawing on after a close starts a new subpath at the closed one's start.
        const double x = startX_, y = startY_;
        subpaths_.push_back(Subpath{{Anchor{x, y, x, y, x, y}}});
        open_ = true;
    }
    return subpaths_.back();
}

void SvgPathBuilder::moveTo(double x, double y) {
    subpaths_.push_back(Subpath{{Anchor{x, y, x, y, x, y}}});
    startX_ = x;
    startY_ = y;
    open_ = true;
}

void SvgPathBuilder::lineTo(double x, double y) {
    current().anchors.push_back(Anchor{x, y, x, y, x, y});
}

void SvgPathBuilder::curveTo(double x1, double y1, double x2, double y2, double x, double y) {
    Subpath& subpath = current();
    subpath.anchors.back().outX = x1;
    subpath.anchors.back().outY = y1;
    subpath.anchors.push_back(Anchor{x, y, x2, y2, x, y});
}

void SvgPathBuilder::close() {
    if (!open_) return;
    Subpath& subpath = subpaths_.back();
    subpath.closed = true;
    open_ = false;
    // A last anchor on the first is the same anchor: our closed paths join the last anchor
    // back to the first by themselves, so the closing curve's handle moves to the first.
    std::vector<Anchor>& anchors = subpath.anchors;
    if (anchors.size() > 1 &&
        samePoint(anchors.back().x, anchors.back().y, anchors.front().x, anchors.front().y)) {
        anchors.front().inX = anchors.back().inX;
        anchors.front().inY = anchors.back().inY;
        anchors.pop_back();
    }
}

bool SvgPathBuilder::build(const Affine& toArtwork, const SLPathStyle& style,
                           std::vector<ArtData>& out) const {
    std::vector<ArtData> paths;
    for (const Subpath& subpath : subpaths_) {
        if (subpath.anchors.size() < 2) continue;  // a lone move draws nothing
        ArtNode node;
        node.type = SL_ART_PATH;
        node.closed = subpath.closed;
        node.style = style;
        node.segments.reserve(subpath.anchors.size());
        for (const Anchor& anchor : subpath.anchors) {
            double p[6];
            toArtwork.apply(anchor.x, anchor.y, p[0], p[1]);
            toArtwork.apply(anchor.inX, anchor.inY, p[2], p[3]);
            toArtwork.apply(anchor.outX, anchor.outY, p[4], p[5]);
            SLPathSegment segment{};
            if (!toFloat(p[0], segment.p.h) || !toFloat(p[1], segment.p.v) ||
                !toFloat(p[2], segment.in.h) || !toFloat(p[3], segment.in.v) ||
                !toFloat(p[4], segment.out.h) || !toFloat(p[5], segment.out.v)) {
                return false;
            }
            segment.corner = isCorner(p[0], p[1], p[2], p[3], p[4], p[5]) ? 1 : 0;
            node.segments.push_back(segment);
        }
        paths.push_back(ArtData{std::move(node), {}});
    }
    if (paths.empty()) return true;
    if (paths.size() == 1) {
        out.push_back(std::move(paths.front()));
        return true;
    }
    ArtData compound;
    compound.node.type = SL_ART_COMPOUND_PATH;
    compound.node.style = style;
    compound.children = std::move(paths);
    out.push_back(std::move(compound));
    return true;
}

}  // namespace sl::host
