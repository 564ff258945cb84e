#include "presets/presets.h"

#include <array>
#include <span>

#include "colour/color_mode.h"
#include "generator/mode_lists.h"
#include "record/record_defaults.h"

namespace stormlace {

namespace {

namespace f = fields;

constexpr double kRandomColors = static_cast<int32_t>(ColorMode::RandomColors);
constexpr double kAlternateFlip = 8;               // " Alternateflip"
constexpr double kRandomizedDistance = 1;          // " Randomized distance"
constexpr double kFramed = 8;                      // " Framed "
constexpr double kPatternCentre = 1;               // " Pattern - center of document"
constexpr double kSquares = 1;                     // " Squares"
constexpr double kMixedShapes = kShapeRandomPick;  // " Random circle-square-polygon-star"

// clang-format off
const std::array<FieldValue, 3> kLines{{
    {f::lineSets, 200}, {f::shapeSizeMin, 0}, {f::shapeSizeMax, 0},
}};
const std::array<FieldValue, 4> kHatch{{
    {f::lineSets, 200}, {f::shapeSizeMin, 0}, {f::shapeSizeMax, 0}, {f::stepMode, kAlternateFlip},
}};
const std::array<FieldValue, 3> kColourTile{{
    {f::lineSets, 70}, {f::shapeFillColorMode, kRandomColors}, {f::patternMode, kPatternCentre},
}};
const std::array<FieldValue, 2> kSquaresChanges{{
    {f::lineSets, 46}, {f::shapeKind, kSquares},
}};
const std::array<FieldValue, 4> kThin{{
    {f::widthMin, 2}, {f::widthMax, 2}, {f::strokeMin, 2}, {f::strokeMax, 2},
}};
const std::array<FieldValue, 3> kUpDown{{
    {f::lineSets, 60}, {f::stepX, 0}, {f::stepY, 100},
}};
const std::array<FieldValue, 2> kFrame{{
    {f::layoutMode, kFramed}, {f::lineSets, 100},
}};
const std::array<FieldValue, 4> kWavyFrame{{
    {f::layoutMode, kFramed}, {f::lineSets, 100}, {f::curvatureX, -120}, {f::curvatureY, 120},
}};
const std::array<FieldValue, 7> kWavy{{
    {f::lineSets, 70}, {f::stepX, 200}, {f::stepY, 200}, {f::lineAngle, 360},
    {f::randomLineAngle, 1}, {f::curvatureX, -120}, {f::curvatureY, 120},
}};
const std::array<FieldValue, 1> kAbstractFill{{
    {f::shapeFillColorMode, kRandomColors},
}};
const std::array<FieldValue, 1> kAbstractShapeFill{{
    {f::shapeKind, kMixedShapes},
}};
const std::array<FieldValue, 7> kBits{{
    {f::shapeSizeMin, 0}, {f::shapeSizeMax, 0}, {f::stepX, 12}, {f::stepY, 12},
    {f::stepMode, kRandomizedDistance}, {f::widthMax, 40}, {f::lineSets, 400},
}};
const std::array<FieldValue, 1> kConfetti{{
    {f::lineColorMode, kRandomColors},
}};
const std::array<FieldValue, 5> kCenter{{
    {f::lineAngle, 360}, {f::stepX, 200}, {f::stepY, 200}, {f::startAtRandom, 0},
    {f::randomLineAngle, 1},
}};
const std::array<FieldValue, 7> kColourfulCenter{{
    {f::lineAngle, 360}, {f::stepX, 300}, {f::stepY, 300}, {f::startAtRandom, 0},
    {f::randomLineAngle, 1}, {f::shapeFillColorMode, kRandomColors}, {f::lineSets, 70},
}};
const std::array<FieldValue, 2> kRandomDistanceCenter{{
    {f::shapeSizeMax, 70}, {f::stepMode, kRandomizedDistance},
}};

// One preset: the changes it makes over the defaults, after those of the preset it extends.
// Indexed by the preset's number, the position of its entry in the presets popup.
struct Preset {
    int32_t extends; // number of the preset whose changes come first, or -1
    std::span<const FieldValue> changes;
};

const std::array<Preset, kPresetCount> kPresets{{
    {-1, {}},                        //  0 " Reset"
    {-1, kLines},                    //  1 " Lines"
    {-1, kHatch},                    //  2 " Hatch"
    {-1, kColourTile},                //  3 " Color Tile"
    {-1, kSquaresChanges},           //  4 " Squares"
    {-1, kThin},                     //  5 " Thin"
    {-1, kUpDown},                   //  6 " Up-down"
    {-1, kFrame},                    //  7 " Frame"
    {-1, kWavyFrame},                //  8 " WavyFrame"
    {-1, kWavy},                     //  9 " Wavy"
    {9, kAbstractFill},              // 10 " Abstract fill"
    {10, kAbstractShapeFill},        // 11 " Abstract shape fill"
    {-1, kBits},                     // 12 " Bits"
    {12, kConfetti},                 // 13 " Confetti"
    {-1, kCenter},                   // 14 " Center"
    {-1, kColourfulCenter},           // 15 " Colorful center"
    {15, kRandomDistanceCenter},     // 16 " Random distance center"
}};
// clang-format on

// The changes of a preset: those of the preset it extends first, then its own.
void applyChanges(FilterParams& record, int32_t id) {
    if (id < 0 || id >= kPresetCount) return;
    const Preset& preset = kPresets[static_cast<size_t>(id)];
    if (preset.extends >= 0 && preset.extends < id) applyChanges(record, preset.extends);
    applyValues(record, preset.changes);
}

}  // namespace

void applyPreset(FilterParams& record, int32_t id) {
    record.presetIndex = id;
    applyValues(record, settingDefaults());
    applyChanges(record, id);
}

}  // namespace stormlace
