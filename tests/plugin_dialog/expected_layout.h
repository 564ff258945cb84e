// The parameter dialog as it must be built: every item with its page, kind, place, caption,
// range and procedure, and every popup list with its texts. Written out here as the test's
// own data, independent of the plug-in's tables.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "sl_sdk.h"

namespace stormlace::dialogtest {

enum class Kind { Check, Real, Int, SwatchInt, Drag, PageButton, Static, Popup, Push };

// Which procedure an item carries; items of one class share one procedure.
enum class Proc { None, General, Zoom, Page, Drag, Presets, Tumble };

struct ExpectedItem {
    int32_t id;
    int32_t page;  // 0 = all pages
    Kind kind;
    SLRect bounds;
    const char* caption;  // null: none
    double minimum;
    double maximum;
    Proc proc;
};

std::span<const ExpectedItem> expectedItems();  // creation order

struct ExpectedList {
    int32_t item;
    std::vector<std::string> texts;  // by position; ids equal positions
};

std::span<const ExpectedList> expectedLists();

// Items shown only on page 1..4, and the caption of each page.
std::vector<int32_t> pageItems(int32_t page);
int32_t pageCaption(int32_t page);  // 95..98
int32_t pageButton(int32_t page);   // 90..93

}  // namespace stormlace::dialogtest
