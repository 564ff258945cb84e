// Turns the drawing commands of one SVG shape (absolute user coordinates, lines and cubic
// Beziers only: the SVG reader has arcs and quadratic curves converted before they get here)
// into our path segments, mapped into artwork coordinates by the element's transform.
#pragma once

#include <vector>

#include "core/document_data.h"

namespace sl::host {

// An affine map as SVG writes it, matrix(a b c d e f): x' = a x + c y + e, y' = b x + d y + f.
struct Affine {
    double a = 1.0, b = 0.0, c = 0.0, d = 1.0, e = 0.0, f = 0.0;

    // This map after `inner`: (this * inner)(p) = this(inner(p)). A child element's map is its
    // parent's map times its own transform.
    Affine operator*(const Affine& inner) const;
    void apply(double x, double y, double& outX, double& outY) const;
    // How much the map scales lengths on average (the square root of |determinant|): stroke
    // widths and dashes scale by it.
    double lengthScale() const;
};

class SvgPathBuilder {
public:
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double x1, double y1, double x2, double y2, double x, double y);
    void close();

    // Appends the drawing to `out` as art: nothing when no subpath draws (a lone move), one
    // path for one subpath, else a compound path of them, every path with `style`. Anchors go
    // through `toArtwork` and become 32-bit floats; false (and nothing appended) when one of
    // them does not fit.
    bool build(const Affine& toArtwork, const SLPathStyle& style, std::vector<ArtData>& out) const;

private:
    struct Anchor {
        double x, y;
        double inX, inY;    // the curve arriving here
        double outX, outY;  // the curve leaving here
    };
    struct Subpath {
        std::vector<Anchor> anchors;
        bool closed = false;
    };

    Subpath& current();  // the subpath being drawn; a new one starts where the last closed

    std::vector<Subpath> subpaths_;
    double startX_ = 0.0, startY_ = 0.0;  // where the current subpath began
    bool open_ = false;                   // a subpath is being drawn (not closed)
};

}  // namespace sl::host
