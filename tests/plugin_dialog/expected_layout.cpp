/*
 * Holds the dialog the tests expect as fixed tables, written out by hand rather than read from the
 * dialog, so that a change in the dialog shows up as a difference. One table has a row per item
 * with its page, kind, rectangle, text, bounds and procedure; the other has the entries of each
 * popup. Items and lists are joined by item id: the nine Popup rows have one list each, so adding
 * or removing a popup means editing both tables. The functions at the end hand out views of the
 * tables or work out ids from a page number.
 */
#include "expected_layout.h"

#include <array>

namespace stormlace::dialogtest {

namespace {

// Fills a bound that a row does not state: both bounds of kinds without a numeric range, and the
// upper bound of the SwatchInt rows, whose lower bound is 0. Its value equals a real bound of 0,
// as in item 7's range of 0 to 100, so a reader of the table must go by the item's kind, not by
// the number. The item table below has a fixed size: a row too many does not compile, but a row
// removed without lowering the size leaves a default entry at the end.
constexpr double kNo = 0.0;

// clang-format off
const std::array<ExpectedItem, 81> kItems{{
    {61, 1, Kind::Check, {10, 92, 179, 112}, "[L] Step distance (xy)", kNo, kNo, Proc::General},
    {9, 1, Kind::Real, {180, 92, 240, 112}, nullptr, -1000, 1000, Proc::General},
    {162, 1, Kind::Drag, {250, 92, 270, 112}, nullptr, kNo, kNo, Proc::Drag},
    {10, 1, Kind::Real, {280, 92, 340, 112}, nullptr, -1000, 1000, Proc::General},
    {163, 1, Kind::Drag, {350, 92, 370, 112}, nullptr, kNo, kNo, Proc::Drag},
    {62, 1, Kind::Check, {10, 114, 179, 134}, "[L] Width (min/max)", kNo, kNo, Proc::General},
    {7, 1, Kind::Real, {180, 114, 240, 134}, nullptr, 0, 100, Proc::General},
    {164, 1, Kind::Drag, {250, 114, 270, 134}, nullptr, kNo, kNo, Proc::Drag},
    {8, 1, Kind::Real, {280, 114, 340, 134}, nullptr, 0, 100, Proc::General},
    {165, 1, Kind::Drag, {350, 114, 370, 134}, nullptr, kNo, kNo, Proc::Drag},
    {104, 1, Kind::Static, {10, 146, 179, 166}, "Line sets", kNo, kNo, Proc::None},
    {5, 1, Kind::Int, {180, 146, 240, 166}, nullptr, 1, 700, Proc::General},
    {160, 1, Kind::Drag, {250, 146, 270, 166}, nullptr, kNo, kNo, Proc::Drag},
    {60, 1, Kind::Check, {10, 180, 179, 200}, "[R] Angle", kNo, kNo, Proc::General},
    {6, 1, Kind::Real, {180, 180, 240, 200}, nullptr, 0, 360, Proc::General},
    {166, 1, Kind::Drag, {250, 180, 270, 200}, nullptr, kNo, kNo, Proc::Drag},
    {107, 1, Kind::Static, {10, 202, 179, 222}, "Distance factor (xy%)", kNo, kNo, Proc::None},
    {11, 1, Kind::Real, {180, 202, 240, 222}, nullptr, 0, 300, Proc::General},
    {167, 1, Kind::Drag, {250, 202, 270, 222}, nullptr, kNo, kNo, Proc::Drag},
    {12, 1, Kind::Real, {280, 202, 340, 222}, nullptr, 0, 300, Proc::General},
    {168, 1, Kind::Drag, {350, 202, 370, 222}, nullptr, kNo, kNo, Proc::Drag},
    {108, 1, Kind::Static, {10, 224, 179, 244}, "Curvature", kNo, kNo, Proc::None},
    {13, 1, Kind::Real, {180, 224, 240, 244}, nullptr, -350, 350, Proc::General},
    {14, 1, Kind::Real, {280, 224, 340, 244}, nullptr, -350, 350, Proc::General},
    {46, 1, Kind::Popup, {10, 280, 179, 300}, nullptr, kNo, kNo, Proc::General},
    {4, 0, Kind::Real, {450, 295, 510, 315}, nullptr, 1, 500, Proc::Zoom},
    {41, 2, Kind::Popup, {10, 100, 170, 120}, nullptr, kNo, kNo, Proc::General},
    {15, 2, Kind::SwatchInt, {180, 100, 240, 120}, nullptr, 0, kNo, Proc::General},
    {16, 2, Kind::Int, {280, 100, 340, 120}, nullptr, 0, 1000, Proc::General},
    {47, 2, Kind::Popup, {10, 130, 170, 150}, nullptr, kNo, kNo, Proc::General},
    {42, 2, Kind::Popup, {10, 160, 170, 180}, nullptr, kNo, kNo, Proc::General},
    {43, 2, Kind::Popup, {10, 190, 170, 210}, nullptr, kNo, kNo, Proc::General},
    {30, 2, Kind::Real, {180, 190, 240, 210}, nullptr, -500, 2000, Proc::General},
    {175, 2, Kind::Drag, {250, 190, 270, 210}, nullptr, kNo, kNo, Proc::Drag},
    {31, 2, Kind::Real, {280, 190, 340, 210}, nullptr, -500, 2000, Proc::General},
    {176, 2, Kind::Drag, {350, 190, 370, 210}, nullptr, kNo, kNo, Proc::Drag},
    {64, 3, Kind::Check, {10, 70, 179, 90}, "[L] Shape (minmax)", kNo, kNo, Proc::General},
    {17, 3, Kind::Real, {180, 70, 240, 90}, nullptr, 0, 1000, Proc::General},
    {169, 3, Kind::Drag, {250, 70, 270, 90}, nullptr, kNo, kNo, Proc::Drag},
    {18, 3, Kind::Real, {280, 70, 340, 90}, nullptr, 0, 1000, Proc::General},
    {170, 3, Kind::Drag, {350, 70, 370, 90}, nullptr, kNo, kNo, Proc::Drag},
    {21, 3, Kind::SwatchInt, {180, 100, 240, 120}, nullptr, 0, kNo, Proc::General},
    {22, 3, Kind::Int, {280, 100, 340, 120}, nullptr, 0, 1000, Proc::General},
    {45, 3, Kind::Popup, {10, 100, 170, 120}, nullptr, kNo, kNo, Proc::General},
    {19, 3, Kind::SwatchInt, {180, 130, 240, 150}, nullptr, 0, kNo, Proc::General},
    {20, 3, Kind::Int, {280, 130, 340, 150}, nullptr, 0, 1000, Proc::General},
    {40, 3, Kind::Popup, {10, 130, 170, 150}, nullptr, kNo, kNo, Proc::General},
    {63, 3, Kind::Check, {10, 160, 179, 180}, "[L] Stroke (minmax)", kNo, kNo, Proc::General},
    {23, 3, Kind::Real, {180, 160, 240, 180}, nullptr, 0, 100, Proc::General},
    {171, 3, Kind::Drag, {250, 160, 270, 180}, nullptr, kNo, kNo, Proc::Drag},
    {24, 3, Kind::Real, {280, 160, 340, 180}, nullptr, 0, 100, Proc::General},
    {172, 3, Kind::Drag, {350, 160, 370, 180}, nullptr, kNo, kNo, Proc::Drag},
    {111, 3, Kind::Static, {10, 182, 179, 202}, "Shape position jitter (xy)", kNo, kNo,
     Proc::None},
    {25, 3, Kind::Real, {180, 182, 240, 202}, nullptr, -100, 100, Proc::General},
    {26, 3, Kind::Real, {280, 182, 340, 202}, nullptr, -100, 100, Proc::General},
    {112, 3, Kind::Static, {10, 204, 179, 224}, "Radius factor (%)", kNo, kNo, Proc::None},
    {27, 3, Kind::Real, {180, 204, 240, 224}, nullptr, -1000, 1000, Proc::General},
    {173, 3, Kind::Drag, {250, 204, 270, 224}, nullptr, kNo, kNo, Proc::Drag},
    {65, 3, Kind::Check, {10, 226, 179, 246}, "[R] Angle (o)", kNo, kNo, Proc::General},
    {28, 3, Kind::Real, {180, 226, 240, 246}, nullptr, 0, 360, Proc::General},
    {174, 3, Kind::Drag, {250, 226, 270, 246}, nullptr, kNo, kNo, Proc::Drag},
    {114, 3, Kind::Static, {10, 248, 179, 268}, "Scale (%)", kNo, kNo, Proc::None},
    {29, 3, Kind::Real, {180, 248, 240, 268}, nullptr, 1, 700, Proc::General},
    {44, 3, Kind::Popup, {10, 300, 170, 320}, nullptr, kNo, kNo, Proc::General},
    {69, 4, Kind::Check, {10, 87, 300, 101}, "Opacity [R]", kNo, kNo, Proc::General},
    {66, 4, Kind::Check, {10, 104, 300, 118}, "Start [R] otherwise view center", kNo, kNo,
     Proc::General},
    {67, 4, Kind::Check, {10, 121, 300, 135}, "Lines fill visible", kNo, kNo, Proc::General},
    {68, 4, Kind::Check, {10, 138, 300, 152}, "Delete (continuous) line", kNo, kNo,
     Proc::General},
    {83, 0, Kind::Popup, {440, 242, 520, 262}, nullptr, kNo, kNo, Proc::Presets},
    {2, 0, Kind::Push, {440, 40, 520, 60}, "Cancel", kNo, kNo, Proc::None},
    {80, 0, Kind::Push, {440, 70, 520, 90}, "Shuffle", kNo, kNo, Proc::General},
    {81, 0, Kind::Push, {440, 100, 520, 120}, "Tumble", kNo, kNo, Proc::Tumble},
    {3, 0, Kind::Check, {440, 130, 520, 144}, "Preview", kNo, kNo, Proc::General},
    {90, 0, Kind::PageButton, {10, 5, 60, 35}, nullptr, kNo, kNo, Proc::Page},
    {91, 0, Kind::PageButton, {80, 5, 130, 35}, nullptr, kNo, kNo, Proc::Page},
    {92, 0, Kind::PageButton, {150, 5, 200, 35}, nullptr, kNo, kNo, Proc::Page},
    {93, 0, Kind::PageButton, {220, 5, 270, 35}, nullptr, kNo, kNo, Proc::Page},
    {95, 0, Kind::Static, {16, 40, 79, 55}, "Lines", kNo, kNo, Proc::None},
    {96, 0, Kind::Static, {83, 40, 149, 55}, "Apply", kNo, kNo, Proc::None},
    {97, 0, Kind::Static, {153, 40, 220, 55}, "Shapes", kNo, kNo, Proc::None},
    {98, 0, Kind::Static, {223, 40, 279, 55}, "Settings", kNo, kNo, Proc::None},
}};

// Shared by popups 41 and 40, so an edit here changes what is expected of both. The position
// counts: from 0, " To swatch" is entry 6 and " Alternate swatch" entry 11, the two modes for
// which the enabling tests expect a swatch field to be enabled. The leading space is part of each
// label.
const std::vector<std::string> kStrokeModes{
    " Use current stroke color", " To white", " To black", " Random colors", " Random swatches",
    " To white / midpoint", " To swatch", " To half color", " To inverted", " Alternate white",
    " Alternate black", " Alternate swatch", " Alternate inverted", " To half color inverted",
    " 10% reduction", " No stroke color"};

// Differs from the stroke list only in its first and last entries; a change to one of the fourteen
// labels between them has to be made in both lists.
const std::vector<std::string> kFillModes{
    " Use current fill color", " To white", " To black", " Random colors", " Random swatches",
    " To white / midpoint", " To swatch", " To half color", " To inverted", " Alternate white",
    " Alternate black", " Alternate swatch", " Alternate inverted", " To half color inverted",
    " 10% reduction", " No fill color"};

// Each row pairs a popup's item id with its entries in order. Some labels also end in a space,
// such as " Framed ", and that space is part of the string. The two mode lists must stay defined
// above this table, which is initialised from them. As with the item table, the size has to change
// together with the rows.
const std::array<ExpectedList, 9> kLists{{
    {83,
     {" Reset", " Lines", " Hatch", " Color Tile", " Squares", " Thin", " Up-down", " Frame",
      " WavyFrame", " Wavy", " Abstract fill", " Abstract shape fill", " Bits", " Confetti",
      " Center", " Colorful center", " Random distance center"}},
    {42,
     {" Density - document", " Bottom left corner ", " Top right corner ", " Vertical line ",
      " Right side of region ", " Left side of region ", " Top of region ",
      " Bottom of region ", " Framed ", " Crossed ", " Framed - narrow", " Framed - wider",
      " Diagonal", " X Marks", " 5 Lines", " 5 x 5 Grid", " Random grid", " Corner spray",
      " Cascade", " Rain", " Starburst"}},
    {43, {" Rotate - path", " Rotate - document center", " Rotate - 0,0", " Rotate - user center"}},
    {47,
     {" No pattern / tile", " Pattern - center of document",
      " Pattern - start of document (0,0)", " Pattern - initial line",
      " Pattern - user rotation center", " Pattern - use view center"}},
    {46,
     {" Step distance entered", " Randomized distance", " Randomized horizontal",
      " Randomized vertical", " Jitter distance", " Jitter horizontal", " Jitter vertical",
      " Alternate2", " Alternateflip", " Alternate3", " Set1", " Set2", " Set3", " Set4",
      " Set5", " Set6", " Circle12", " Circle1", " Circle2", " Circle12+", " Circle12+Random",
      " Swap", " Alternate swap"}},
    {44,
     {" Circles", " Squares", " Rectangles 1", " Rectangles 2", " Ovals 1", " Ovals 2",
      " Polygons 1", " Polygons 2", " Polygons 3", " Polygons 4", " Polygons 5", " Stars 1",
      " Stars 2", " Stars 3", " Stars 4", " Stars 5", " Stars 6", " Random polygon",
      " Random star", " Random ovals 1", " Random ovals 2", " Random rectangles 1",
      " Random rectangles 2", " Alternate circle-square", " Alternate circle",
      " Alternate square", " Random circle-square-polygon-star", " Selected"}},
    {41, kStrokeModes},
    {40, kStrokeModes},
    {45, kFillModes},
}};
// clang-format on

}  // namespace

// A view of the table, not a copy; it stays valid for the rest of the program because the table
// has static storage.
std::span<const ExpectedItem> expectedItems() { return kItems; }

// The lists are built from strings during static initialisation, whose order between source files
// is not fixed, so this should not be called from the initialiser of a global in another file.
std::span<const ExpectedList> expectedLists() { return kLists; }

// Returns the ids in table order, not sorted: page 2 begins 41, 15, 16, 47. Captions and drag
// buttons are included. Page 0 gives the items that belong to no numbered page, such as Cancel (2)
// and the page buttons 90 to 93, and a page without rows gives an empty vector.
std::vector<int32_t> pageItems(int32_t page) {
    std::vector<int32_t> ids;
    for (const ExpectedItem& item : kItems) {
        if (item.page == page) ids.push_back(item.id);
    }
    return ids;
}

// Pages count from 1, so page 1 gives 95, "Lines", and page 4 gives 98, "Settings". The argument
// is not checked: page 0 would give 94, which has no row in the table.
int32_t pageCaption(int32_t page) { return 94 + page; }
// Page 1 gives 90 and page 4 gives 93. This works only while the button ids stay consecutive and
// in page order, and the same holds for the captions.
int32_t pageButton(int32_t page) { return 89 + page; }

}  // namespace stormlace::dialogtest
