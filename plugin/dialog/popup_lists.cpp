/*
 * Holds the popup texts as compile-time tables and hands them out as read-only spans. Each text
 * array takes its length from the count constant of its mode list, and the assertions below stop
 * the build when the two drift apart. The `list` helper then joins an item number, the record
 * offset looked up for it and a text array into one descriptor, so no offset is repeated here.
 */
#include "dialog/popup_lists.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "colour/color_mode.h"
#include "dialog/item_fields.h"
#include "generator/mode_lists.h"
#include "presets/presets.h"

namespace stormlace {

namespace {

// Every text begins with a blank; some end with one. Both are part of the text.
// clang-format off
constexpr std::array<const char*, kPresetCount> kPresets{
    " Reset", " Lines", " Hatch", " Color Tile", " Squares", " Thin", " Up-down", " Frame",
    " WavyFrame", " Wavy", " Abstract fill", " Abstract shape fill", " Bits", " Confetti",
    " Center", " Colorful center", " Random distance center",
};

// Position carries the meaning: a stored 12 selects " Diagonal". Inserting or reordering entries
// would make existing records show another layout, even though the length check still passes.
constexpr std::array<const char*, kLayoutCount> kLayouts{
    " Density - document", " Bottom left corner ", " Top right corner ", " Vertical line ",
    " Right side of region ", " Left side of region ", " Top of region ", " Bottom of region ",
    " Framed ", " Crossed ", " Framed - narrow", " Framed - wider", " Diagonal", " X Marks",
    " 5 Lines", " 5 x 5 Grid", " Random grid", " Corner spray", " Cascade", " Rain",
    " Starburst",
};

constexpr std::array<const char*, kRotateModeCount> kRotateCentres{
    " Rotate - path", " Rotate - document center", " Rotate - 0,0", " Rotate - user center",
};

constexpr std::array<const char*, kPatternModeCount> kPatterns{
    " No pattern / tile",
    " Pattern - center of document",
    " Pattern - start of document (0,0)",
    " Pattern - initial line",
    " Pattern - user rotation center",
    " Pattern - use view center",
};

constexpr std::array<const char*, kStepModeCount> kStepModes{
    " Step distance entered", " Randomized distance", " Randomized horizontal",
    " Randomized vertical", " Jitter distance", " Jitter horizontal", " Jitter vertical",
    " Alternate2", " Alternateflip", " Alternate3", " Set1", " Set2", " Set3", " Set4", " Set5",
    " Set6", " Circle12", " Circle1", " Circle2", " Circle12+", " Circle12+Random", " Swap",
    " Alternate swap",
};

constexpr std::array<const char*, kShapeKindCount> kShapeKinds{
    " Circles", " Squares", " Rectangles 1", " Rectangles 2", " Ovals 1", " Ovals 2",
    " Polygons 1", " Polygons 2", " Polygons 3", " Polygons 4", " Polygons 5", " Stars 1",
    " Stars 2", " Stars 3", " Stars 4", " Stars 5", " Stars 6", " Random polygon",
    " Random star", " Random ovals 1", " Random ovals 2", " Random rectangles 1",
    " Random rectangles 2", " Alternate circle-square", " Alternate circle", " Alternate square",
    " Random circle-square-polygon-star", " Selected",
};

constexpr std::array<const char*, kColourModeCount> kStrokeColourModes{
    " Use current stroke color", " To white", " To black", " Random colors", " Random swatches",
    " To white / midpoint", " To swatch", " To half color", " To inverted", " Alternate white",
    " Alternate black", " Alternate swatch", " Alternate inverted", " To half color inverted",
    " 10% reduction", " No stroke color",
};

// Differs from the stroke list only at positions 0 and 15. Both arrays share one count, so a new
// colour mode needs an entry at the same position in each.
constexpr std::array<const char*, kColourModeCount> kFillColourModes{
    " Use current fill color", " To white", " To black", " Random colors", " Random swatches",
    " To white / midpoint", " To swatch", " To half color", " To inverted", " Alternate white",
    " Alternate black", " Alternate swatch", " Alternate inverted", " To half color inverted",
    " 10% reduction", " No fill color",
};
// clang-format on

// A list shorter than its mode list would leave null entries at the end.
template <size_t N>
constexpr bool everyEntryWritten(const std::array<const char*, N>& entries) {
    for (const char* text : entries) {
        if (text == nullptr) return false;
    }
    return true;
}
// Catches only missing texts; too many entries already fail to compile as excess initialisers, and
// swapped ones pass unnoticed.
static_assert(everyEntryWritten(kPresets) && everyEntryWritten(kLayouts) &&
              everyEntryWritten(kRotateCentres) && everyEntryWritten(kPatterns) &&
              everyEntryWritten(kStepModes) && everyEntryWritten(kShapeKinds) &&
              everyEntryWritten(kStrokeColourModes) && everyEntryWritten(kFillColourModes));
// Ties two named modes to their texts, at positions 26 and 27. The `string_view` makes this
// compare characters; comparing the bare pointers would compare addresses.
static_assert(std::string_view(kShapeKinds[kShapeRandomPick]) ==
                  " Random circle-square-polygon-star" &&
              std::string_view(kShapeKinds[kShapeSelected]) == " Selected");

// The popup's record word comes from the item table (evaluated at compile time only).
constexpr PopupList list(int32_t item, bool notifyWhenFilled,
                         std::span<const char* const> entries) {
    const ItemField field = itemField(item);
    // Reaching a throw during constant evaluation is a compile error, so an item of another kind
    // in `kLists` breaks the build.
    if (field.kind != ValueKind::Popup) throw "a popup list belongs to a popup";
    return {item, field.offset, notifyWhenFilled, entries};
}

// Items 41 and 40 share one array, while 45 has its own. Keep the size in step with the rows: with
// fewer than nine, the rest would be zeroed descriptors with item 0 and an empty span, which no
// assertion here checks.
constexpr std::array<PopupList, 9> kLists{{
    list(83, false, kPresets),
    list(42, true, kLayouts),
    list(43, true, kRotateCentres),
    list(47, true, kPatterns),
    list(46, true, kStepModes),
    list(44, true, kShapeKinds),
    list(41, false, kStrokeColourModes),
    list(40, false, kStrokeColourModes),
    list(45, false, kFillColourModes),
}};

}  // namespace

// Returns a view of static storage, so nothing is copied and the caller has nothing to free; it
// holds while the module stays loaded.
std::span<const PopupList> popupLists() { return kLists; }

}  // namespace stormlace
