// How much of a user's file each reader takes at most. A file (or a pipe, or a device) that
// holds more is refused as soon as the cap is passed, "FILE: larger than N bytes", so a
// mistaken /dev/zero or an endless pipe costs at most the cap in memory and no more time
// than reading it. Each cap fits its format with room to spare for what people make by hand
// or with tools; none is near what the host can hold.
#pragma once

#include <cstddef>

#include "stormlace_params.h"

namespace sl::host {

inline constexpr size_t kMiB = size_t{1} << 20;

// A stored parameter record is exactly this long; a longer file is no record.
inline constexpr size_t kMaxRecordBytes = FILTER_PARAMS_SIZE;
// Documents, as JSON (--input) and as SVG (--input FILE.svg): some tens of MB hold hundreds
// of thousands of paths.
inline constexpr size_t kMaxDocumentJsonBytes = 64 * kMiB;
inline constexpr size_t kMaxSvgBytes = 64 * kMiB;
// A parameter record in its readable form (formats/param_json.h, a .json file): some 1.5 KB as
// the tool writes it.
inline constexpr size_t kMaxParamsJsonBytes = 1 * kMiB;
// The user's own presets: a readable record each, thousands of them.
inline constexpr size_t kMaxPresetsBytes = 16 * kMiB;
// An exported SVG read back for its run record (--from) holds the art as well as the input
// document it records, so it may be several times the size of that input.
inline constexpr size_t kMaxRunRecordSvgBytes = 256 * kMiB;
// A GIMP palette: a line of some 20 bytes per colour.
inline constexpr size_t kMaxPaletteBytes = 1 * kMiB;
// Scripted random numbers: a million of them at about 16 bytes each.
inline constexpr size_t kMaxRandomValuesBytes = 16 * kMiB;
// A dialog script: tens of thousands of actions.
inline constexpr size_t kMaxDialogScriptBytes = 4 * kMiB;

// How deeply JSON lists and objects may nest (documents, their copy in a run record, dialog
// scripts). A document's groups take two levels each, so this holds art some 500 groups deep,
// beyond what an SVG file can bring (its XML reader stops at 256 elements).
inline constexpr size_t kMaxJsonDepth = 1024;

}  // namespace sl::host
