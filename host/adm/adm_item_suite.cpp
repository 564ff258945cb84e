// The "ADM Item Suite": procs, visibility, font, text and values of a dialog item.
#include <cmath>
#include <cstdint>

#include "adm/adm_suites_internal.h"

namespace sl::host::adm_detail {

namespace {

// Font codes run from the default font (0) to the bold italic palette font (7); decimals
// beyond 10 show nothing a 32-bit real holds.
constexpr int32_t kLastFont = 7;
constexpr int32_t kMaxPrecision = 10;

// Resolves through the handle table at each call, so the pointer should not be kept past calls
// into plug-in code, which may change the dialog's items.
Item* itemOf(SLItemRef ref) {
    DialogManager* m = manager();
    return m ? m->item(ref) : nullptr;
}

// Runs `change` on a live item; BAD_HANDLE otherwise.
template <typename F>
SLErr withItem(SLItemRef ref, F&& change) {
    return slGuard([&]() -> SLErr {
        Item* item = itemOf(ref);
        // With no manager the item is null too, so `change` may use manager() without testing it.
        if (!item) return SL_ERR_BAD_HANDLE;
        return change(*item);
    });
}

// Reads from a live item. `neutral` is the answer for a dead reference and for an exception as
// well, so a caller cannot tell it from a real value that happens to be equal.
template <typename T, typename F>
T readItem(SLItemRef ref, T neutral, F&& read) {
    return slGuardValue(neutral, [&]() -> T {
        Item* item = itemOf(ref);
        return item ? read(*item) : neutral;
    });
}

// A popup's value is the position of its active entry; positions it has not are refused.
SLErr setItemValue(Item& item, double value) {
    // This has to come before the range test: a NaN is neither below 0 nor at or above the size,
    // so it would pass as a position.
    if (!std::isfinite(value)) return SL_ERR_BAD_PARAMETER;
    if (const ItemList* list = item.list()) {
        // A list of three entries takes 0 up to but not including 3, and an empty list refuses
        // every value. A fraction such as 2.5 passes and goes to setValue() unrounded.
        if (value < 0.0 || value >= static_cast<double>(list->size())) return SL_ERR_OUT_OF_RANGE;
    }
    // The item's minimum and maximum are not consulted here; the value goes on as given.
    item.setValue(value);
    return SL_ERR_NONE;
}

// ---- ADM Item Suite --------------------------------------------------------------------------

SLErr SLAPI itemSetTrackProc(SLItemRef ref, SLItemTrackProc proc) {
    return withItem(ref, [&](Item& item) {
        item.setTrackProc(proc);
        return SL_ERR_NONE;
    });
}

// The answer 1 means that the default tracking ran, 0 that the item or the given tracker is not
// live.
SLBool SLAPI itemDefaultTrack(SLItemRef ref, SLTrackerRef trackerRef) {
    return slGuardValue<SLBool>(0, [&]() -> SLBool {
        Item* item = itemOf(ref);
        if (!item) return 0;
        Tracker* tracker = nullptr;
        if (trackerRef) {
            tracker = manager()->tracker(trackerRef);
            // A given tracker that is not live ends the call instead of falling back to the
            // current one, which may belong to another event.
            if (!tracker) return 0;
        } else {
            // Null outside tracking; defaultTrack() accepts that and then has nothing to mark.
            tracker = manager()->currentTracker();
        }
        return manager()->defaultTrack(*item, tracker) ? 1 : 0;
    });
}

SLErr SLAPI itemSetNotifyProc(SLItemRef ref, SLItemNotifyProc proc) {
    return withItem(ref, [&](Item& item) {
        item.setNotifyProc(proc);
        return SL_ERR_NONE;
    });
}

// Meant to be called from a notify procedure too, since sendNotify() skips the default action for
// an item that has one.
SLErr SLAPI itemDefaultNotify(SLItemRef ref, SLNotifierRef notifierRef) {
    return withItem(ref, [&](Item& item) -> SLErr {
        const Notifier* notifier = nullptr;
        if (notifierRef) {
            notifier = manager()->notifier(notifierRef);
            if (!notifier) return SL_ERR_BAD_HANDLE;
        }
        // Without a notifier the default action runs as for a user change. On a push button with
        // the id SL_ITEM_OK, for example, that ends the dialog.
        manager()->defaultNotify(item, notifier);
        return SL_ERR_NONE;
    });
}

SLErr SLAPI itemSendNotify(SLItemRef ref, const char* notifierType) {
    return withItem(ref, [&](Item& item) -> SLErr {
        // sendNotify() takes a std::string, which must not be built from a null pointer.
        if (!notifierType) return SL_ERR_BAD_PARAMETER;
        // BAD_STATE comes back when notifications are already nested to the limit. Otherwise the
        // item's notify procedure, or the default action, has finished by the time this returns.
        return manager()->sendNotify(item, notifierType);
    });
}

SLDialogRef SLAPI itemGetDialog(SLItemRef ref) {
    return readItem<SLDialogRef>(ref, nullptr, [](Item& item) { return item.dialog().ref(); });
}

SLListRef SLAPI itemGetList(SLItemRef ref) {
    return readItem<SLListRef>(ref, nullptr, [](Item& item) -> SLListRef {
        // Items without a list answer null, the same as a dead reference.
        return item.list() ? item.list()->ref() : nullptr;
    });
}

int32_t SLAPI itemGetID(SLItemRef ref) {
    return readItem<int32_t>(ref, 0, [](Item& item) { return item.id(); });
}

SLErr SLAPI itemShow(SLItemRef ref, SLBool show) {
    return withItem(ref, [&](Item& item) {
        item.setVisible(show != 0);
        return SL_ERR_NONE;
    });
}

SLBool SLAPI itemIsVisible(SLItemRef ref) {
    return readItem<SLBool>(ref, 0, [](Item& item) -> SLBool { return item.visible() ? 1 : 0; });
}

SLErr SLAPI itemEnable(SLItemRef ref, SLBool enable) {
    return withItem(ref, [&](Item& item) {
        item.setEnabled(enable != 0);
        return SL_ERR_NONE;
    });
}

SLBool SLAPI itemIsEnabled(SLItemRef ref) {
    return readItem<SLBool>(ref, 0, [](Item& item) -> SLBool { return item.enabled() ? 1 : 0; });
}

SLErr SLAPI itemSetFont(SLItemRef ref, int32_t font) {
    return withItem(ref, [&](Item& item) -> SLErr {
        // Refused, not clamped: the item keeps its earlier font.
        if (font < 0 || font > kLastFont) return SL_ERR_BAD_PARAMETER;
        item.setFont(font);
        return SL_ERR_NONE;
    });
}

int32_t SLAPI itemGetFont(SLItemRef ref) {
    return readItem<int32_t>(ref, SL_FONT_DEFAULT, [](Item& item) { return item.font(); });
}

SLErr SLAPI itemSetText(SLItemRef ref, const char* text) {
    return withItem(ref, [&](Item& item) -> SLErr {
        if (!text) return SL_ERR_BAD_PARAMETER;
        // setText() can turn a text down, which is reported like a null one.
        return item.setText(text) ? SL_ERR_NONE : SL_ERR_BAD_PARAMETER;
    });
}

int32_t SLAPI itemGetText(SLItemRef ref, char* text, int32_t size) {
    return slGuardValue<int32_t>(0, [&]() -> int32_t {
        Item* item = itemOf(ref);
        if (!item) {
            // Leaves an empty string for callers that ignore the return value. The size is tested
            // first because a buffer of size 0 has no room even for the terminator.
            if (text && size > 0) text[0] = '\0';
            return 0;
        }
        // Returns the full length, not the length copied. A text of 12 bytes read into a buffer of
        // 8 answers 12 with at most 7 bytes copied, so a result of `size` or more means it was
        // cut. A null buffer only measures.
        return textInto(item->text(), text, size);
    });
}

SLErr SLAPI itemSetUnits(SLItemRef ref, int32_t units) {
    return withItem(ref, [&](Item& item) -> SLErr {
        if (units < 0) return SL_ERR_BAD_PARAMETER;
        item.setUnits(units);
        return SL_ERR_NONE;
    });
}

SLErr SLAPI itemSetPrecision(SLItemRef ref, int32_t decimals) {
    return withItem(ref, [&](Item& item) -> SLErr {
        // Both ends are allowed, so 0 and 10 are accepted and 11 leaves the old precision in
        // place.
        if (decimals < 0 || decimals > kMaxPrecision) return SL_ERR_BAD_PARAMETER;
        item.setPrecision(decimals);
        return SL_ERR_NONE;
    });
}

SLErr SLAPI itemSetBooleanValue(SLItemRef ref, SLBool value) {
    // Goes through the same check as the other setters, so on a popup true means position 1: with
    // a single entry it answers OUT_OF_RANGE, and with none even false does.
    return withItem(ref, [&](Item& item) { return setItemValue(item, value != 0 ? 1.0 : 0.0); });
}

SLBool SLAPI itemGetBooleanValue(SLItemRef ref) {
    return readItem<SLBool>(ref, 0,
                            [](Item& item) -> SLBool { return item.booleanValue() ? 1 : 0; });
}

SLErr SLAPI itemSetIntValue(SLItemRef ref, int32_t value) {
    // Each 32-bit integer is exact as a double, so nothing is lost on the way to setItemValue().
    return withItem(ref, [&](Item& item) { return setItemValue(item, value); });
}

int32_t SLAPI itemGetIntValue(SLItemRef ref) {
    return readItem<int32_t>(ref, 0, [](Item& item) { return item.intValue(); });
}

SLErr SLAPI itemSetFloatValue(SLItemRef ref, SLReal value) {
    return withItem(ref,
                    [&](Item& item) { return setItemValue(item, static_cast<double>(value)); });
}

SLReal SLAPI itemGetFloatValue(SLItemRef ref) {
    return readItem<SLReal>(ref, 0.0f, [](Item& item) { return item.floatValue(); });
}

// Shared by the four limit setters; the template argument picks which limit is stored. The minimum
// is not compared with the maximum here, so the two can be set in either order.
template <bool Minimum>
SLErr setLimit(SLItemRef ref, double value) {
    return withItem(ref, [&](Item& item) -> SLErr {
        // Only NaN is refused, as it would compare false with every value. An infinite limit
        // passes, although setItemValue() refuses an infinite value.
        if (std::isnan(value)) return SL_ERR_BAD_PARAMETER;
        if (Minimum) {
            item.setMinimum(value);
        } else {
            item.setMaximum(value);
        }
        return SL_ERR_NONE;
    });
}

SLErr SLAPI itemSetMinIntValue(SLItemRef ref, int32_t value) { return setLimit<true>(ref, value); }
SLErr SLAPI itemSetMaxIntValue(SLItemRef ref, int32_t value) { return setLimit<false>(ref, value); }
SLErr SLAPI itemSetMinFloatValue(SLItemRef ref, SLReal value) {
    return setLimit<true>(ref, static_cast<double>(value));
}
SLErr SLAPI itemSetMaxFloatValue(SLItemRef ref, SLReal value) {
    return setLimit<false>(ref, static_cast<double>(value));
}

// The int and float getters read the same stored limit and differ only in the conversion, so a
// limit set through the float function can be read here as an integer.
int32_t SLAPI itemGetMinIntValue(SLItemRef ref) {
    return readItem<int32_t>(ref, 0, [](Item& item) { return Item::toInt(item.minimum()); });
}
int32_t SLAPI itemGetMaxIntValue(SLItemRef ref) {
    return readItem<int32_t>(ref, 0, [](Item& item) { return Item::toInt(item.maximum()); });
}
SLReal SLAPI itemGetMinFloatValue(SLItemRef ref) {
    return readItem<SLReal>(ref, 0.0f, [](Item& item) { return Item::toReal(item.minimum()); });
}
SLReal SLAPI itemGetMaxFloatValue(SLItemRef ref) {
    return readItem<SLReal>(ref, 0.0f, [](Item& item) { return Item::toReal(item.maximum()); });
}

}  // namespace

// Filled by position in the order of SLADMItemSuiteV4. Several neighbours share a signature, such
// as itemShow and itemEnable, so swapping them would compile and answer the wrong calls.
const SLADMItemSuiteV4 kItemSuite = {
    itemSetTrackProc,   itemDefaultTrack,   itemSetNotifyProc,    itemDefaultNotify,
    itemSendNotify,     itemGetDialog,      itemGetList,          itemGetID,
    itemShow,           itemIsVisible,      itemEnable,           itemIsEnabled,
    itemSetFont,        itemGetFont,        itemSetText,          itemGetText,
    itemSetUnits,       itemSetPrecision,   itemSetBooleanValue,  itemGetBooleanValue,
    itemSetIntValue,    itemGetIntValue,    itemSetFloatValue,    itemGetFloatValue,
    itemSetMinIntValue, itemSetMaxIntValue, itemSetMinFloatValue, itemSetMaxFloatValue,
    itemGetMinIntValue, itemGetMaxIntValue, itemGetMinFloatValue, itemGetMaxFloatValue,
};

}  // namespace sl::host::adm_detail
