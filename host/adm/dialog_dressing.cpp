/*
 * Works out pictures, tooltips and the current page from the items' ids, kinds and positions, and
 * keeps no state between calls. The fixed tables and the record fields apply only to the dialog
 * numbered kStormlaceDialog; the rest comes from geometry, with leftInRow() finding a row's label
 * or value field and captionUnder() a page button's caption. Each call reads the live items again,
 * so the answers follow changes of text, visibility and bounds.
 */
#include "dialog_dressing.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

#include <fmt/format.h>

#include "core/param_fields.h"

namespace sl::host {

namespace {

// The pictures of the Stormlace dialog's page buttons and drag-adjust rows.
struct Picture {
    int32_t item;
    const char* name;
};
// Rows that adjust the same kind of value share a picture, as 162 and 163 do. A picture button
// whose id is not listed gets an empty name from pictureName().
constexpr Picture kPictures[] = {
    {90, "page-lines"},       {91, "page-apply"},       {92, "page-shapes"},
    {93, "page-settings"},    {160, "drag-line-sets"},  {162, "drag-step"},
    {163, "drag-step"},       {164, "drag-width"},      {165, "drag-width"},
    {166, "drag-line-angle"}, {167, "drag-distance"},   {168, "drag-distance"},
    {169, "drag-shape-size"}, {170, "drag-shape-size"}, {171, "drag-stroke"},
    {172, "drag-stroke"},     {173, "drag-radius"},     {174, "drag-shape-angle"},
    {175, "drag-centre"},     {176, "drag-centre"},
};

// What the Stormlace dialog's buttons do, where their captions do not say it.
struct Hint {
    int32_t item;
    const char* text;
};
// These are looked up before the item's kind, so a hint here replaces the tooltip that would be
// made from the dialog.
constexpr Hint kHints[] = {
    {2, "Close the dialog and leave the document as it was (Esc)"},
    {3, "Draw the art in the document while the dialog is open"},
    {80, "Draw the preview again with new random numbers"},
    {81, "Pick random settings to start from"},
    {83, "Presets: named starting points (\"Reset\" restores the defaults)"},
};

// The range from tab to carriage return also takes in line feed, vertical tab and form feed.
// Unlike std::isspace, the test does not depend on the locale and is defined for negative char
// values.
bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// An item's text without the blanks resource texts pad themselves with.
std::string trimmed(const std::string& text) {
    // For a text of blanks alone, first runs up to last and the result is empty.
    size_t first = 0;
    size_t last = text.size();
    while (first < last && isSpace(text[first])) ++first;
    while (last > first && isSpace(text[last - 1])) --last;
    return text.substr(first, last - first);
}

// Only the letters A to Z are folded. The size test comes first, since std::equal with three
// iterators would read past the end of a shorter b.
bool equalIgnoringCase(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

// The test is not symmetric: the vertical middle of a has to lie inside b. With a from 20 to 40
// the middle is 30, so b from 30 to 50 matches and b from 10 to 30 does not, its bottom being
// exclusive.
bool overlapsRow(const SLRect& a, const SLRect& b) {
    const int32_t middle = (a.top + a.bottom) / 2;
    return b.top <= middle && middle < b.bottom;
}

// The visible item of one of `kinds` nearest to the left of `of` in its row.
const Item* leftInRow(const Dialog& dialog, const Item& of, std::initializer_list<ItemKind> kinds) {
    const Item* best = nullptr;
    for (const auto& candidate : dialog.items()) {
        const Item& c = *candidate;
        if (&c == &of || !c.visible()) continue;
        if (std::find(kinds.begin(), kinds.end(), c.kind()) == kinds.end()) continue;
        // An overlap of up to 2 pixels is allowed: for an item starting at 100, a neighbour ending
        // at 102 still counts as left of it and one ending at 103 does not.
        if (c.bounds().right > of.bounds().left + 2 || !overlapsRow(of.bounds(), c.bounds()))
            continue;
        // The largest right edge is the nearest; on a tie the earlier item stays.
        if (!best || c.bounds().right > best->bounds().right) best = &c;
    }
    return best;
}

// The static text right under a button (its caption), or null.
const Item* captionUnder(const Dialog& dialog, const Item& button) {
    const Item* best = nullptr;
    const SLRect& b = button.bounds();
    const int32_t middle = (b.left + b.right) / 2;
    for (const auto& candidate : dialog.items()) {
        const Item& c = *candidate;
        if (c.kind() != ItemKind::TextStatic || !c.visible()) continue;
        const SLRect& r = c.bounds();
        // The caption's top may lie from 2 pixels above the button's bottom to 20 below it, so a
        // button ending at 40 takes tops from 38 to 60. The text must also span the button's
        // horizontal middle, which keeps a neighbour's caption out.
        if (r.top < b.bottom - 2 || r.top > b.bottom + 20 || middle < r.left || middle >= r.right)
            continue;
        if (!best || r.top < best->bounds().top) best = &c;
    }
    return best;
}

// Item ids have meaning only within one dialog, so the same id in another dialog names no field.
std::optional<std::string_view> fieldOf(const Dialog& dialog, const Item& item) {
    if (dialog.resourceId() != kStormlaceDialog) return std::nullopt;
    for (const auto& field : paramFields())
        if (field.item == item.id()) return field.name;
    return std::nullopt;
}

// Fixed decimals whatever the process's locale (the studio's Qt sets it from the user's).
std::string number(double value, int decimals) { return fmt::format("{:.{}f}", value, decimals); }

// "Line sets" for item 5: the row's label and the record field, as far as they are known.
std::string titleOf(const Dialog& dialog, const Item& item) {
    std::string label;
    if (const Item* left = leftInRow(dialog, item, {ItemKind::TextCheckBox, ItemKind::TextStatic}))
        label = trimmed(left->rawText());
    const auto field = fieldOf(dialog, item);
    if (!field) return label;
    std::string words = fieldWords(*field);
    // A label that already says the field's words is not repeated. The label "Width" with the
    // field "lineWidth" gives "Width: Line width", while "Line width" gives just "Line width".
    if (label.empty() || equalIgnoringCase(label, words)) return words;
    return label + ": " + words;
}

}  // namespace

std::string fieldWords(std::string_view field) {
    std::string out;
    for (char c : field) {
        if (c >= 'A' && c <= 'Z') {
            // Each capital starts a new word, so a run of them is split into single letters:
            // "maxRGB" becomes "Max r g b".
            out += ' ';
            out += static_cast<char>(c - 'A' + 'a');
        } else {
            out += c;
        }
    }
    if (!out.empty() && out[0] >= 'a' && out[0] <= 'z')
        out[0] = static_cast<char>(out[0] - 'a' + 'A');
    return out;
}

std::string pictureName(const Dialog& dialog, const Item& item) {
    if (dialog.resourceId() != kStormlaceDialog || item.kind() != ItemKind::PicturePushButton)
        return {};
    for (const Picture& p : kPictures)
        if (p.item == item.id()) return p.name;
    return {};
}

std::string toolTipText(const Dialog& dialog, const Item& item) {
    if (dialog.resourceId() == kStormlaceDialog)
        for (const Hint& h : kHints)
            if (h.item == item.id()) return h.text;
    switch (item.kind()) {
        case ItemKind::SpinEdit: {
            const int decimals = std::clamp(item.precision(), 0, 10);
            std::string title = titleOf(dialog, item);
            if (title.empty()) title = "Value";
            // One open end is enough to leave the range out, as there would be no meaningful
            // number to print for it.
            if (item.minimum() <= -Item::kUnbounded || item.maximum() >= Item::kUnbounded)
                return title;
            return title + "\nRange " + number(item.minimum(), decimals) + " to " +
                   number(item.maximum(), decimals) + "; what is typed beyond it is clamped";
        }
        case ItemKind::PopupList: {
            if (const auto field = fieldOf(dialog, item)) return fieldWords(*field);
            return {};
        }
        case ItemKind::TextCheckBox: {
            const auto field = fieldOf(dialog, item);
            return field ? trimmed(item.rawText()) + " (" + fieldWords(*field) + ")"
                         : std::string();
        }
        case ItemKind::PicturePushButton: {
            // A track procedure is what tells a drag button from a page button; currentPage()
            // relies on the same distinction. Only a spin field is accepted as the neighbour, so a
            // label in between is passed over.
            if (item.trackProc()) {
                const Item* field = leftInRow(dialog, item, {ItemKind::SpinEdit});
                const std::string what = field ? titleOf(dialog, *field) : "the field beside it";
                return "Drag to set " + what +
                       ": hold the mouse button down here and move the pointer over the page";
            }
            if (const Item* caption = captionUnder(dialog, item))
                return "Show the " + trimmed(caption->rawText()) + " page";
            return {};
        }
        default: return {};
    }
}

int currentPage(const Dialog& dialog) {
    int page = 0;
    for (const auto& candidate : dialog.items()) {
        const Item& button = *candidate;
        if (button.kind() != ItemKind::PicturePushButton || button.trackProc()) continue;
        // The number goes up before the caption is looked at, so a page button without a caption
        // still takes its place in the count. Drag buttons were skipped above and take none.
        ++page;
        const Item* caption = captionUnder(dialog, button);
        if (caption && caption->font() == SL_FONT_DIALOG_BOLD) return page;
    }
    return 0;
}

}  // namespace sl::host
