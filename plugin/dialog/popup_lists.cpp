#include "dialog/popup_lists.h"

#include <array>

#include "dialog/record_access.h"

namespace stormlace {

namespace {

// Every text begins with a blank; some end with one. Both are part of the text.
constexpr std::array<const char*, 17> kPresets{
    " Reset", " Lines", " Hatch", " Color Tile", " Squares", " Thin", " Up-down", " Frame",
    " WavyFrame", " Wavy", " Abstract fill", " Abstract shape fill", " Bits", " Confetti",
    " Center", " Colorful center", " Random distance center",
};

constexpr std::array<const char*, 21> kLayouts{
    " Density - document", " Bottom left corner ", " Top right corner ", " Vertical line ",
    " Right side of region ", " Left side of region ", " Top of region ", " Bottom of region ",
    " Framed ", " Crossed ", " Framed - narrow", " Framed - wider", " Diagonal", " X Marks",
    " 5 Lines", " 5 x 5 Grid", " Random grid", " Corner spray", " Cascade", " Rain",
    " Starburst",
};

constexpr std::array<const char*, 4> kRotateCentres{
    " Rotate - path", " Rotate - document center", " Rotate - 0,0", " Rotate - user center",
};

constexpr std::array<const char*, 6> kPatterns{
    " No pattern / tile",
    " Pattern - center of document",
    " Pattern - start of document (0,0)",
    " Pattern - initial line",
    " Pattern - user rotation center",
    " Pattern - use view center",
};

constexpr std::array<const char*, 23> kStepModes{
    " Step distance entered", " Randomized distance", " Randomized horizontal",
    " Randomized vertical", " Jitter distance", " Jitter horizontal", " Jitter vertical",
    " Alternate2", " Alternateflip", " Alternate3", " Set1", " Set2", " Set3", " Set4", " Set5",
    " Set6", " Circle12", " Circle1", " Circle2", " Circle12+", " Circle12+Random", " Swap",
    " Alternate swap",
};

constexpr std::array<const char*, 28> kShapeKinds{
    " Circles", " Squares", " Rectangles 1", " Rectangles 2", " Ovals 1", " Ovals 2",
    " Polygons 1", " Polygons 2", " Polygons 3", " Polygons 4", " Polygons 5", " Stars 1",
    " Stars 2", " Stars 3", " Stars 4", " Stars 5", " Stars 6", " Random polygon",
    " Random star", " Random ovals 1", " Random ovals 2", " Random rectangles 1",
    " Random rectangles 2", " Alternate circle-square", " Alternate circle", " Alternate square",
    " Random circle-square-polygon-star", " Selected",
};

constexpr std::array<const char*, 16> kStrokeColorModes{
    " Use current stroke color", " To white", " To black", " Random colors", " Random swatches",
    " To white / midpoint", " To swatch", " To half color", " To inverted", " Alternate white",
    " Alternate black", " Alternate swatch", " Alternate inverted", " To half color inverted",
    " 10% reduction", " No stroke color",
};

constexpr std::array<const char*, 16> kFillColorModes{
    " Use current fill color", " To white", " To black", " Random colors", " Random swatches",
    " To white / midpoint", " To swatch", " To half color", " To inverted", " Alternate white",
    " Alternate black", " Alternate swatch", " Alternate inverted", " To half color inverted",
    " 10% reduction", " No fill color",
};

const std::array<PopupList, 9> kLists{{
    {83, SL_FIELD(presetIndex), false, kPresets},
    {42, SL_FIELD(layoutMode), true, kLayouts},
    {43, SL_FIELD(rotateMode), true, kRotateCentres},
    {47, SL_FIELD(patternMode), true, kPatterns},
    {46, SL_FIELD(stepMode), true, kStepModes},
    {44, SL_FIELD(shapeKind), true, kShapeKinds},
    {41, SL_FIELD(lineColorMode), false, kStrokeColorModes},
    {40, SL_FIELD(shapeStrokeColorMode), false, kStrokeColorModes},
    {45, SL_FIELD(shapeFillColorMode), false, kFillColorModes},
}};

}  // namespace

std::span<const PopupList> popupLists() { return kLists; }

const PopupList* findPopupList(int32_t item) {
    for (const PopupList& list : kLists) {
        if (list.item == item) return &list;
    }
    return nullptr;
}

}  // namespace stormlace
