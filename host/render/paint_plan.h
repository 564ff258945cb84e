// How the export divides the painting of a page image among threads. The image is painted in
// bands of rows, each band a surface over its own rows. A band costs more than its rows: every
// path that crosses it is stroked again (about 0.7 us per object and band here), so a document
// of thousands of objects would pay that a dozen times over; such a document, on an image of
// not too many rows, is also divided by its objects: consecutive groups of them are painted into
// transparent layers of the band, which are then composited over the paper in their order. The
// "over" operator is associative, so this is the picture one painter makes, up to the rounding of
// 8-bit pixels (a level here and there). Small documents keep one group: their pixels are exactly
// one painter's.
//
// The plan depends only on the image and the document, never on the threads, so an image has
// the same pixels (and its PNG the same bytes) on every machine and under every CPU affinity.
#pragma once

#include <cstddef>

namespace sl::host {

struct PaintPlan {
    int bands = 1;
    int rowsPerBand = 1;
    int groups = 1;  // of the draw list's items; 1: painted straight into the band

    int tasks() const { return bands * groups; }
    // The plan for a `width` x `height` image of a draw list of `items` items holding
    // `objects` objects.
    static PaintPlan forImage(int width, int height, size_t objects, size_t items);
};

// One thread paints bands of at least kMinBandRows rows, at most kMaxBands of them.
inline constexpr int kMaxBands = 16;
inline constexpr int kMinBandRows = 64;

// Measured on the heavy record (8,300 objects, 15 CPUs), whole runs of the tool (min): at
// 612 x 792, 12 bands of one group 73 ms, 5 groups x 3 bands 55; at 1224 x 1584, 16 bands 95,
// 5 x 8 bands 83; at 2550 x 3300 (300 dpi) the layers would need 33 bands against 16, and
// there the grouped plan gained nothing on 15 CPUs and lost on two (843 ms against 757), so
// groups are only used where they at least halve the bands. In-process
// (bench/png_threads_bench.cpp) at 612 x 792: 12 bands 60 ms, 3 groups x 3 bands 62, 5 x 3 45.
// A group is worth it from about 1,500 objects; a band's layer is kept under kLayerBytes, about
// what one processor's cache holds (4 MB layers: 97 ms at 1224 x 1584 in-process, 1 MB: 67,
// 512 KB: 70), which also bounds the memory the layers of the bands being painted take.
inline constexpr size_t kObjectsPerGroup = 1500;
inline constexpr int kMaxGroups = 5;
inline constexpr int kGroupedBands = 3;
inline constexpr size_t kLayerBytes = size_t{1} << 20;

}  // namespace sl::host
