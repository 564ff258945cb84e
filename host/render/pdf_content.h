// The page description of a PDF export: the art in paint order as PDF content-stream
// operators, in the page's own coordinates (artwork points, y up, as PDF user space is).
//
// Colours keep their kind: gray (an ink amount) as DeviceGray of 1 - ink, process as
// DeviceCMYK, rgb as DeviceRGB; spot, pattern and gradient records show as their sRGB
// appearance in DeviceRGB, as the raster output shows them. Opacity goes through named
// graphics states, one per distinct opacity value, shared by every object that has it. A path
// with both fill and stroke is painted by one fill-and-stroke operator, which PDF composites
// as one object (the stroke knocks out the fill beneath it), so its opacity needs no group of
// its own; only a translucent group becomes a transparency group (a form).
#pragma once

#include <string>
#include <vector>

#include "core/document.h"

namespace sl::host {

struct PdfContent {
    // The page's operators, cut between top-level objects into pieces of about `pieceBytes`
    // so each piece can be compressed on a thread of its own; in order they are the page's
    // content stream.
    std::vector<std::string> pieces;
    // The opacity of graphics state /GS<i> (its ca and CA), in ten-thousandths: each one once.
    std::vector<int> opacities;
    // The operators of transparency group /Fm<i>, one per translucent group.
    std::vector<std::string> groups;
};

inline constexpr int kPdfOpaque = 10000;  // opacity 1 in ten-thousandths
inline constexpr size_t kPdfPieceBytes = 256 * 1024;

PdfContent buildPdfContent(const Document& document, size_t pieceBytes = kPdfPieceBytes);

// Appends `value` in the fixed-point form PDF numbers take (no exponent), rounded to
// `decimals` (0..4) places with trailing zeros dropped: "12", "0.5", "-3.125".
void appendPdfNumber(std::string& out, double value, int decimals);

}  // namespace sl::host
