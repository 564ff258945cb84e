/*
 * Decides from a snapshot alone whether a script action can be carried out, answering nothing when
 * it can and the reason as text when it cannot. Actions that need no item pass first, then the
 * accept press and the fills, which have rules of their own. For the rest the item is looked up
 * once and its kind compared with what the action needs.
 */
#include "adm/action_check.h"

#include "adm/popup_entry.h"

namespace sl::host {

// DialogSnapshot::item() skips items the manager owns, so a lookup of id 1 there would miss this
// button.
bool hasManagerAccept(const DialogSnapshot& dialog) {
    for (const ItemSnapshot& item : dialog.items)
        if (item.managerOwned && item.id == SL_ITEM_OK) return true;
    return false;
}

std::optional<std::string> actionRefusal(const ScriptAction& action, const DialogSnapshot& dialog) {
    using Kind = ScriptAction::Kind;
    if (action.kind == Kind::Zoom || action.kind == Kind::Accept || action.kind == Kind::Cancel)
        return std::nullopt;
    auto noItem = [](int32_t id) { return "the dialog has no item " + std::to_string(id); };
    // Item 1 is the accept action whether the plug-in or the dialog manager supplies it.
    if (action.kind == Kind::Press && action.item == SL_ITEM_OK && hasManagerAccept(dialog))
        return std::nullopt;
    // A fill names its items in its pairs; the dialog checks their kinds and values at once,
    // so that a refused fill changes nothing.
    if (action.kind == Kind::Fill) {
        // The first missing item is the one reported.
        for (const ItemValue& value : action.fills)
            if (dialog.item(value.item) == nullptr) return noItem(value.item);
        return std::nullopt;
    }
    const ItemSnapshot* item = dialog.item(action.item);
    if (item == nullptr) return noItem(action.item);
    // The text is built only on refusal; toggling item 5 when it is a spin field ends in "item 5
    // is not a check box".
    auto require = [&](bool ok, const char* kind) -> std::optional<std::string> {
        if (ok) return std::nullopt;
        return "cannot " + describe(action) + ": item " + std::to_string(action.item) +
               " is not " + kind;
    };
    switch (action.kind) {
        case Kind::Set: return require(item->kind == ItemKind::SpinEdit, "a value field");
        case Kind::Toggle: return require(item->kind == ItemKind::TextCheckBox, "a check box");
        case Kind::Press: return require(isPushButton(item->kind), "a button");
        case Kind::Drag:
            return require(item->kind == ItemKind::PicturePushButton && item->trackProc != nullptr,
                           "a drag-adjust button");
        case Kind::Choose:
            // The kind is tested before the entries, as only a popup has a list to choose from.
            if (auto refused = require(item->kind == ItemKind::PopupList, "a popup menu"))
                return refused;
            if (chosenEntry(item->entries, action) < 0) return noSuchEntry(action, item->entries);
            return std::nullopt;
        default: return std::nullopt;
    }
}

}  // namespace sl::host
