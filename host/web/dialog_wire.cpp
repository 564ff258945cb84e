/*
 * Turns a dialog into the JSON model the page draws, and the page's JSON actions back into the
 * dialog manager's user calls. dialogModel walks the dialog's items and lets itemJson write each
 * with its dressing. performAction goes the other way: it checks the text step by step and then
 * makes at most one manager call. An empty string from it means the action was taken; other text
 * is the reason for the refusal, which the front end puts into the next model as "refused".
 */
#include "dialog_wire.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "adm/dialog_dressing.h"
#include "core/document.h"
#include "core/host_services.h"
#include "core/param_fields.h"

namespace sl::web {

using host::Item;
using host::ItemKind;
using nlohmann::json;

namespace {

// The switch has no default, so a compiler with switch warnings on can point out a kind added
// later. A kind without its own word ends as "other".
const char* kindName(ItemKind kind) {
    switch (kind) {
        case ItemKind::SpinEdit: return "spin";
        case ItemKind::TextCheckBox: return "check";
        case ItemKind::PopupList: return "popup";
        case ItemKind::TextStatic: return "text";
        case ItemKind::PicturePushButton: return "picture";
        case ItemKind::TextPushButton: return "button";
        case ItemKind::Frame: return "frame";
        case ItemKind::PictureStatic: return "image";
        case ItemKind::TextEdit: return "edit";
        case ItemKind::Other: break;
    }
    return "other";
}

json rectJson(const SLRect& r) { return json::array({r.left, r.top, r.right, r.bottom}); }

// The sign is dropped before comparing, so one test serves both ends: a minimum of -kUnbounded and
// a maximum of kUnbounded both become null.
json bound(double value) {
    return std::fabs(value) >= Item::kUnbounded ? json(nullptr) : json(value);
}

// Searches the parameter table by item number and takes the first match; an item that no entry
// names gives null.
json fieldOf(int32_t item) {
    for (const host::ParamField& field : host::paramFields())
        if (field.item == item) return std::string(field.name);
    return nullptr;
}

json itemJson(const host::Dialog& dialog, const Item& item) {
    json out;
    out["n"] = item.id();
    out["kind"] = kindName(item.kind());
    out["rect"] = rectJson(item.bounds());
    out["text"] = item.text();
    out["value"] = item.value();
    out["min"] = bound(item.minimum());
    out["max"] = bound(item.maximum());
    out["decimals"] = item.precision();
    out["enabled"] = item.enabled();
    out["visible"] = item.visible();
    out["bold"] = item.font() == SL_FONT_DIALOG_BOLD;
    out["track"] = item.trackProc() != nullptr;
    out["field"] = fieldOf(item.id());
    out["tooltip"] = host::toolTipText(dialog, item);
    out["picture"] = host::pictureName(dialog, item);
    // An item without a list gets neither key, so a reader must test for "entries" rather than
    // expect an empty array.
    if (const host::ItemList* list = item.list()) {
        json entries = json::array();
        for (size_t i = 0; i < list->size(); ++i) entries.push_back(list->at(i).text());
        out["entries"] = std::move(entries);
        out["active"] = list->activeIndex();
    }
    return out;
}

std::string errorText(SLErr err) {
    switch (err) {
        case SL_ERR_BAD_STATE: return "the item is disabled or the dialog has ended";
        case SL_ERR_BAD_PARAMETER: return "the item does not take that action";
        case SL_ERR_OUT_OF_RANGE: return "the popup has no such entry";
        // Other codes keep their number in the text, so an unexpected refusal can still be told
        // apart.
        default: return "the dialog refused the action (" + std::to_string(err) + ")";
    }
}

std::string errorOrNothing(SLErr err) { return err == 0 ? std::string() : errorText(err); }

std::string mouse(host::DialogManager& manager, Item& item, const json& action,
                  host::MouseAction what) {
    // A missing "at" comes back as null, which the array test below refuses. value() itself needs
    // a JSON object, and performAction has checked that already.
    const json& at = action.value("at", json());
    if (!at.is_array() || at.size() != 2 || !at[0].is_number() || !at[1].is_number())
        return "a mouse action needs \"at\": [x, y]";
    const host::Document* document = host::services().document;
    // The point arrives in artwork coordinates and is converted through view 0, so a document with
    // at least one view must exist first.
    if (document == nullptr || document->views().empty()) return "there is no document view";
    const SLRealPoint point{at[0].get<SLReal>(), at[1].get<SLReal>()};
    host::MouseEvent event;
    event.action = what;
    event.point = document->artworkToView(0, point);
    // The button counts as held during a press and a move; on release it is already up, so that
    // event carries no modifiers.
    event.modifiers = what == host::MouseAction::Up ? 0u : SL_MODIFIER_BUTTON_DOWN;
    return errorOrNothing(manager.userMouse(item, event));
}

}  // namespace

std::string dialogModel(const host::Dialog& dialog, const std::string& refused,
                        const std::string& alert) {
    json out;
    out["title"] = dialog.title();
    out["resource"] = dialog.resourceId();
    out["width"] = dialog.width();
    out["height"] = dialog.height();
    json items = json::array();
    for (const auto& item : dialog.items()) items.push_back(itemJson(dialog, *item));
    out["items"] = std::move(items);
    out["page"] = host::currentPage(dialog);
    if (const Item* accept = dialog.acceptItem()) {
        out["accept"] = {{"text", accept->text()}, {"rect", rectJson(dialog.acceptSpot())}};
    } else {
        out["accept"] = nullptr;
    }
    out["ended"] = dialog.ended();
    out["result"] = dialog.result();
    out["refused"] = refused;
    out["alert"] = alert;
    return out.dump();
}

std::string performAction(host::DialogManager& manager, host::Dialog& dialog,
                          std::string_view text) {
    // With exceptions turned off, malformed text parses to a discarded value, which is not an
    // object, so the test below also catches bad JSON.
    const json action = json::parse(text, nullptr, false);
    if (!action.is_object() || !action.contains("do") || !action["do"].is_string())
        return "an action must be an object with \"do\"";
    const std::string what = action["do"].get<std::string>();
    // Accept and cancel act on the whole dialog and carry no item number, so they must be handled
    // before the item checks.
    if (what == "accept") return errorOrNothing(manager.userAccept(dialog));
    if (what == "cancel") return errorOrNothing(manager.userCancel(dialog));
    // An unknown action is noticed only at the end: {"do": "jump"} is told here that it needs an
    // item number, and gets "unknown action" only once it names an enabled item.
    if (!action.contains("item") || !action["item"].is_number_integer())
        return "the action \"" + what + "\" needs an item number";
    Item* item = dialog.item(action["item"].get<int32_t>());
    if (item == nullptr) return "the dialog has no item " + action["item"].dump();
    if (!item->enabled()) return "item " + std::to_string(item->id()) + " is disabled";
    if (what == "type") {
        if (!action.contains("value") || !action["value"].is_number())
            return "typing needs a number";
        return errorOrNothing(manager.userType(*item, action["value"].get<double>()));
    }
    if (what == "click") return errorOrNothing(manager.userClick(*item));
    if (what == "choose") {
        if (!action.contains("position") || !action["position"].is_number_integer())
            return "choosing needs an entry position";
        return errorOrNothing(manager.userChoose(*item, action["position"].get<int32_t>()));
    }
    if (what == "press") return mouse(manager, *item, action, host::MouseAction::Down);
    if (what == "move") return mouse(manager, *item, action, host::MouseAction::Drag);
    if (what == "release") return mouse(manager, *item, action, host::MouseAction::Up);
    return "unknown action \"" + what + "\"";
}

}  // namespace sl::web
