/*
 * Holds a dialog's items, values and popup lists and keeps them consistent; nothing here notifies
 * the plug-in or draws. The setters keep a spin field's value between its minimum and maximum, and
 * setText() on such a field goes through setValue(). A popup's value and text come from the
 * selected entry of its list. A dialog keeps the manager's accept button apart from its other
 * items, so lookups by id do not find it, and snapshot() gathers both for callers that check or
 * show the dialog.
 */
#include "adm/dialog_model.h"

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace sl::host {

const char* itemTypeName(ItemKind kind) {
    // With no default label, a compiler can warn when a new kind is left without a name.
    switch (kind) {
        case ItemKind::SpinEdit: return SL_ITEM_SPIN_EDIT;
        case ItemKind::TextCheckBox: return SL_ITEM_TEXT_CHECK_BOX;
        case ItemKind::PopupList: return SL_ITEM_POPUP_LIST;
        case ItemKind::TextStatic: return SL_ITEM_TEXT_STATIC;
        case ItemKind::PicturePushButton: return SL_ITEM_PICTURE_PUSH_BUTTON;
        case ItemKind::TextPushButton: return SL_ITEM_TEXT_PUSH_BUTTON;
        case ItemKind::Frame: return "ADM Frame Type";
        case ItemKind::PictureStatic: return "ADM Picture Static Type";
        case ItemKind::TextEdit: return "ADM Text Edit Type";
        case ItemKind::Other: break;
    }
    return "ADM User Type";
}

// Frames, static pictures and text edits have type names too but are left out of the table, so
// asking for them gives nullopt. The match is exact, including case.
std::optional<ItemKind> creatableKind(std::string_view typeName) {
    static constexpr ItemKind kCreatable[] = {
        ItemKind::SpinEdit,   ItemKind::TextCheckBox,      ItemKind::PopupList,
        ItemKind::TextStatic, ItemKind::PicturePushButton, ItemKind::TextPushButton,
    };
    for (ItemKind kind : kCreatable) {
        if (typeName == itemTypeName(kind)) return kind;
    }
    return std::nullopt;
}

bool isPushButton(ItemKind kind) {
    return kind == ItemKind::TextPushButton || kind == ItemKind::PicturePushButton;
}

// ---- ItemList ------------------------------------------------------------------------------

int32_t ItemList::indexOf(const Entry& entry) const {
    for (size_t i = 0; i < entries_.size(); ++i) {
        // Addresses are compared, so entries with equal texts stay distinct.
        if (entries_[i].get() == &entry) return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t ItemList::activeIndex() const {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i]->selected_) return static_cast<int32_t>(i);
    }
    return -1;
}

const Entry* ItemList::active() const {
    int32_t index = activeIndex();
    return index < 0 ? nullptr : entries_[static_cast<size_t>(index)].get();
}

// At most one entry is selected afterwards. An index that matches none, such as -1, clears the
// selection, and activeIndex() then answers -1.
void ItemList::select(int32_t index) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        entries_[i]->selected_ = static_cast<int32_t>(i) == index;
    }
}

// The index must not exceed the list's size, or the insert position is invalid. Selection belongs
// to the entry and not to the position, so putting an unselected entry before the active one
// raises activeIndex() by one.
Entry& ItemList::insert(size_t index, std::unique_ptr<Entry> entry) {
    return **entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(index),
                             std::move(entry));
}

// ---- Item ----------------------------------------------------------------------------------

Item::Item(Dialog& dialog, int32_t id, ItemKind kind, const SLRect& bounds, ItemOrigin origin,
           bool defaultButton)
    : id_(id),
      kind_(kind),
      dialog_(&dialog),
      origin_(origin),
      defaultButton_(defaultButton),
      bounds_(bounds),
      list_(kind == ItemKind::PopupList ? std::make_unique<ItemList>(*this) : nullptr) {}

// Rounds half away from zero, so 2.5 gives 3 and -2.5 gives -3. The limits are tested before the
// cast because converting a double outside the integer's range is undefined; infinities end at the
// limits too.
int32_t Item::toInt(double value) {
    if (std::isnan(value)) return 0;
    double rounded = std::round(value);
    if (rounded <= static_cast<double>(INT32_MIN)) return INT32_MIN;
    if (rounded >= static_cast<double>(INT32_MAX)) return INT32_MAX;
    return static_cast<int32_t>(rounded);
}

// Narrowing a double beyond the float range is undefined, so it is clamped first and an infinity
// becomes the largest finite value.
SLReal Item::toReal(double value) {
    if (std::isnan(value)) return 0.0f;
    constexpr double kMax = static_cast<double>(std::numeric_limits<SLReal>::max());
    return static_cast<SLReal>(std::clamp(value, -kMax, kMax));
}

std::string Item::text() const {
    if (kind_ == ItemKind::SpinEdit) {
        // Rounded half away from zero first, as the integer view rounds, so "12.5" with no
        // decimals shows 13 like GetIntValue (printf alone would round to even).
        // to_chars writes the digits printf's "%.*f" writes, without parsing a format.
        char buffer[400];
        // Ten decimals at most also bound the text: the largest double has 309 digits before the
        // point, which with sign, point and decimals fits the buffer.
        int decimals = std::clamp(precision_, 0, 10);
        double scale = std::pow(10.0, decimals);
        // With 2 decimals, 2.125 scales to 212.5, rounds to 213 and shows as 2.13.
        double shown = std::round(value_ * scale) / scale;
        // Scaling a huge value can overflow: 1e300 with 10 decimals becomes infinite. The
        // unrounded value is shown then.
        if (!std::isfinite(shown)) shown = value_;
#if defined(_LIBCPP_VERSION)
        // libc++ 13 (the WebAssembly build's) has no floating-point to_chars: printf's digits.
        const std::to_chars_result written{buffer, std::errc::not_supported};
#else
        const auto written =
            std::isfinite(shown) ? std::to_chars(buffer, buffer + sizeof buffer, shown,
                                                 std::chars_format::fixed, decimals)
                                 : std::to_chars_result{buffer, std::errc::invalid_argument};
#endif
        // Reached for values that are not finite and for libraries without the floating-point
        // to_chars.
        if (written.ec != std::errc()) {
            std::snprintf(buffer, sizeof buffer, "%.*f", decimals, shown);
            return buffer;
        }
        return std::string(buffer, written.ptr);
    }
    if (kind_ == ItemKind::PopupList && list_) {
        const Entry* active = list_->active();
        return active ? active->text() : std::string();
    }
    return text_;
}

// For a popup this is the position of the active entry, not its id, and -1 when none is selected.
double Item::value() const {
    if (kind_ == ItemKind::PopupList && list_) return list_->activeIndex();
    return value_;
}

int32_t Item::intValue() const { return toInt(value()); }

SLReal Item::floatValue() const { return toReal(value()); }

bool Item::setText(std::string text) {
    if (kind_ != ItemKind::SpinEdit) {
        text_ = std::move(text);
        return true;
    }
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    double parsed = std::strtod(begin, &end);
    while (end && (*end == ' ' || *end == '\t')) ++end;
    // The whole text has to be a number, apart from blanks around it: "12 mm" is refused and
    // leaves the value as it was. "1e999" overflows to infinity and is refused as well.
    if (end == begin || (end && *end != '\0') || !std::isfinite(parsed)) return false;
    setValue(parsed);
    return true;
}

// A popup takes the value as a position, rounded by toInt(). Of the other kinds only a spin field
// is held to its range.
void Item::setValue(double value) {
    if (kind_ == ItemKind::PopupList && list_) {
        list_->select(toInt(value));
        return;
    }
    value_ = kind_ == ItemKind::SpinEdit ? std::clamp(value, min_, max_) : value;
}

// The maximum is pushed up when needed, since std::clamp requires min_ <= max_. On a field of 0 to
// 10 holding 5, a minimum of 20 makes the range 20 to 20 and the value 20.
void Item::setMinimum(double value) {
    min_ = value;
    if (max_ < min_) max_ = min_;
    if (kind_ == ItemKind::SpinEdit) value_ = std::clamp(value_, min_, max_);
}

// Mirror of setMinimum(): a maximum below the minimum pulls the minimum down with it. As each call
// clamps at once, the value can depend on the order in which the two ends are set.
void Item::setMaximum(double value) {
    max_ = value;
    if (min_ > max_) min_ = max_;
    if (kind_ == ItemKind::SpinEdit) value_ = std::clamp(value_, min_, max_);
}

// Computes what a typed number becomes without storing it. Clamping comes after rounding because
// rounding can leave the range: with no decimals and a maximum of 2.5, a typed 2.5 rounds to 3 and
// is brought back to 2.5.
double Item::typedValue(double value) const {
    if (kind_ != ItemKind::SpinEdit) return value;
    int decimals = std::clamp(precision_, 0, 10);
    double scale = std::pow(10.0, decimals);
    double rounded = std::round(value * scale) / scale;
    if (!std::isfinite(rounded)) rounded = value;
    return std::clamp(rounded, min_, max_);
}

// ---- Dialog --------------------------------------------------------------------------------

Dialog::Dialog(DialogInfo info)
    : name_(std::move(info.name)),
      resourceId_(info.resourceId),
      title_(std::move(info.title)),
      font_(std::move(info.font)),
      fontSize_(info.fontSize),
      plugin_(info.plugin),
      style_(info.style),
      bounds_(info.bounds),
      userData_(info.userData) {}

// The dialog takes ownership. Items are held by pointer, so the reference stays good while further
// items are added.
Item& Dialog::addItem(std::unique_ptr<Item> item) {
    items_.push_back(std::move(item));
    return *items_.back();
}

// Destroys the item, so no reference or pointer to it may be used afterwards.
void Dialog::removeLastItem() {
    if (!items_.empty()) items_.pop_back();
}

Item* Dialog::item(int32_t id) const {
    for (const auto& item : items_) {
        if (item->id() == id) return item.get();
    }
    return nullptr;
}

namespace {

// Rectangles must be at least `gap` apart to count as free: with a gap of 2 and b ending at 50, a
// may start at 52 but not at 51.
bool overlaps(const SLRect& a, const SLRect& b, int32_t gap) {
    return a.left < b.right + gap && b.left < a.right + gap && a.top < b.bottom + gap &&
           b.top < a.bottom + gap;
}

}  // namespace

void Dialog::placeAcceptItem() {
    if (acceptItem_) acceptItem_->setBounds(acceptSpot());
}

// Scans rows from the top down and each row from right to left, so the free spot nearest the top,
// then the right, wins. Hidden items block a spot too, while the accept button is not in items_
// and so cannot block itself.
SLRect Dialog::acceptSpot() const {
    constexpr int32_t kMargin = 10;
    constexpr int32_t kGap = 2;
    constexpr int32_t kStep = 5;
    // The button takes the size of the cancel button, so the two look alike.
    int32_t w = kAcceptWidth;
    int32_t h = kAcceptHeight;
    if (const Item* cancel = item(SL_ITEM_CANCEL)) {
        // At least one pixel each way, so a cancel button with empty bounds still gives a spot
        // with some area.
        w = std::max(cancel->bounds().right - cancel->bounds().left, 1);
        h = std::max(cancel->bounds().bottom - cancel->bounds().top, 1);
    }
    const int32_t width = this->width();
    const int32_t height = this->height();
    for (int32_t top = kMargin; top + h <= height - kMargin; top += kStep) {
        // In a dialog 300 wide with a button 80 wide, the right edge runs from 290 down to 90,
        // which keeps the margin of 10 on both sides.
        for (int32_t right = width - kMargin; right - w >= kMargin; right -= kStep) {
            SLRect spot{right - w, top, right, top + h};
            bool free = std::none_of(items_.begin(), items_.end(), [&](const auto& other) {
                return overlaps(spot, other->bounds(), kGap);
            });
            if (free) return spot;
        }
    }
    // A dialog without room keeps the button in its bottom right corner.
    return SLRect{std::max(width - kMargin - w, 0), std::max(height - kMargin - h, 0),
                  std::max(width - kMargin, w), std::max(height - kMargin, h)};
}

namespace {

ItemSnapshot snapshotOf(const Item& item) {
    ItemSnapshot s;
    s.id = item.id();
    s.kind = item.kind();
    s.typeName = itemTypeName(item.kind());
    s.managerOwned = item.managerOwned();
    s.bounds = item.bounds();
    s.text = item.text();
    s.font = item.font();
    s.visible = item.visible();
    s.enabled = item.enabled();
    s.value = item.value();
    s.intValue = item.intValue();
    s.floatValue = item.floatValue();
    s.minimum = item.minimum();
    s.maximum = item.maximum();
    s.precision = item.precision();
    s.units = item.units();
    s.notifyProc = item.notifyProc();
    s.trackProc = item.trackProc();
    // Only popups are built with a list; for other kinds the entries stay as the snapshot was
    // created.
    if (const ItemList* list = item.list()) {
        s.entries = entriesOf(*list);
        s.activeEntry = list->activeIndex();
    }
    return s;
}

}  // namespace

std::vector<EntrySnapshot> entriesOf(const ItemList& list) {
    std::vector<EntrySnapshot> entries;
    entries.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        const Entry& e = list.at(i);
        entries.push_back(EntrySnapshot{e.id(), e.text(), e.selected()});
    }
    return entries;
}

DialogSnapshot Dialog::snapshot() const {
    DialogSnapshot s;
    s.name = name_;
    s.resourceId = resourceId_;
    s.title = title_;
    s.bounds = bounds_;
    s.result = result_;
    s.items.reserve(items_.size() + 1);
    for (const auto& item : items_) s.items.push_back(snapshotOf(*item));
    // The accept button goes last, with its spot worked out afresh: its stored bounds change only
    // when placeAcceptItem() runs and may lag behind items added or moved since.
    if (acceptItem_) {
        s.items.push_back(snapshotOf(*acceptItem_));
        s.items.back().bounds = acceptSpot();
    }
    return s;
}

// Leaves out the manager's accept button, so id 1 finds only an item of the plug-in's own;
// hasManagerAccept() answers for the other.
const ItemSnapshot* DialogSnapshot::item(int32_t id) const {
    for (const auto& item : items) {
        if (item.id == id && !item.managerOwned) return &item;
    }
    return nullptr;
}

}  // namespace sl::host
