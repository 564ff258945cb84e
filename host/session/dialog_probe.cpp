/*
 * Learns how a plug-in's parameter dialog behaves by opening it headless, working its controls as
 * a user would and reading what changed. withDialogOpen does the opening: the headless front end
 * gets a script that only cancels, and an observer runs the caller's probe as the dialog opens.
 * enablingRuleOf and dragTargets reach it through probeOpenDialog, which first switches Preview
 * off. Both collect results in locals that the probe captures by reference, and return them only
 * if the session succeeded.
 */
#include "session/dialog_probe.h"

#include <functional>

#include "adm/dialog_manager.h"
#include "core/document.h"
#include "core/param_fields.h"
#include "session/plugin_session.h"

namespace sl::host {

namespace {

using Probe = std::function<void(DialogManager&, Dialog&)>;

// The dialog item id of a parameter field, or kNoItem for an unknown name.
int32_t itemOfField(std::string_view name) {
    const ParamField* field = findParamField(name);
    return field != nullptr ? field->item : kNoItem;
}

std::string itemName(int32_t id) {
    for (const ParamField& field : paramFields())
        if (field.item == id) return std::string(field.name);
    return "item " + std::to_string(id);
}

// Opens the dialog, switches Preview off, runs `probe` on it and cancels.
SessionResult<> probeOpenDialog(Host& host, SLFilterHandle filter, const Probe& probe) {
    return withDialogOpen(host, filter, [&](DialogManager& manager, Dialog& dialog) {
        // A click toggles the box, so it is sent only when Preview is on; otherwise it would
        // switch Preview on.
        if (Item* preview = dialog.item(itemOfField("preview"));
            preview != nullptr && preview->kind() == ItemKind::TextCheckBox &&
            preview->booleanValue())
            manager.userClick(*preview);
        probe(manager, dialog);
    });
}

// The pointers come from the open dialog, so they are used only inside a probe; items the manager
// owns are left out.
std::vector<Item*> itemsOf(Dialog& dialog) {
    std::vector<Item*> items;
    for (const ItemSnapshot& shown : dialog.snapshot().items)
        if (!shown.managerOwned)
            if (Item* item = dialog.item(shown.id)) items.push_back(item);
    return items;
}

// The rule a check box sets for `target`: whether flipping it flips the target's enabling.
std::string checkBoxRule(DialogManager& manager, Item& box, const Item& target) {
    const bool enabledBefore = target.enabled();
    const bool stateBefore = box.booleanValue();
    manager.userClick(box);
    const bool enabledAfter = target.enabled();
    // The second click puts the box back before the next control is tried.
    manager.userClick(box);
    if (enabledBefore == enabledAfter) return {};
    // The box state that goes with an enabled target: if the box starts off, the target starts
    // disabled and a click enables it, !false gives "is on".
    const bool enablingState = enabledBefore ? stateBefore : !stateBefore;
    return itemName(box.id()) + (enablingState ? " is on" : " is off");
}

// The rule a popup sets for `target`: the entries under which it is enabled, unless all or
// none are.
std::string popupRule(DialogManager& manager, Item& popup, const Item& target) {
    ItemList* list = popup.list();
    if (list == nullptr || list->size() < 2) return {};
    const int32_t original = list->activeIndex();
    std::string enabling;
    size_t enabledCount = 0;
    for (size_t i = 0; i < list->size(); ++i) {
        if (manager.userChoose(popup, static_cast<int32_t>(i)) != 0) return {};
        if (!target.enabled()) continue;
        ++enabledCount;
        // For entries 1 'A', 2 'B' and 3 'C' with the target enabled under the last two, this
        // builds "2 'B' or 3 'C'".
        if (!enabling.empty()) enabling += " or ";
        enabling += std::to_string(list->at(i).id()) + " '" + list->at(i).text() + "'";
    }
    if (original >= 0) manager.userChoose(popup, original);
    if (enabledCount == 0 || enabledCount == list->size()) return {};
    return itemName(popup.id()) + " is " + enabling;
}

}  // namespace

SessionResult<> withDialogOpen(Host& host, SLFilterHandle filter, const Probe& probe) {
    DialogManager& manager = host.dialogs();
    HeadlessFrontEnd& frontEnd = manager.headless();
    bool opened = false;
    frontEnd.setObserver([&](const Dialog&, const ScriptAction* action, size_t) {
        if (action != nullptr || opened) return;  // once, as the dialog opens
        opened = true;
        if (Dialog* dialog = manager.currentDialog()) probe(manager, *dialog);
    });
    frontEnd.setScript(DialogScript{{ScriptAction::cancel()}});
    const SLErr err = host.getParameters(filter);
    // The observer captures this function's locals by reference, so it must be gone before they
    // are.
    frontEnd.setObserver(nullptr);
    frontEnd.clearScript();
    // Cancelled is the expected answer here, since the script cancels.
    if (err != 0 && err != SL_ERR_CANCELLED)
        return hostFailure("the plug-in's Get Parameters answered " + codeText(err));
    if (!opened) return hostFailure("the plug-in opened no parameter dialog");
    return {};
}

// Tries the enabled check boxes and popups in turn, and the first that affects the item gives the
// rule; the text is empty if none does or the dialog lacks the item.
SessionResult<std::string> enablingRuleOf(Host& host, SLFilterHandle filter, int32_t item) {
    std::string rule;
    const int32_t preview = itemOfField("preview");
    const int32_t presets = itemOfField("presetIndex");  // choosing one rewrites every item
    auto status = probeOpenDialog(host, filter, [&](DialogManager& manager, Dialog& dialog) {
        const Item* target = dialog.item(item);
        if (target == nullptr) return;
        for (Item* control : itemsOf(dialog)) {
            if (!rule.empty()) return;
            if (control == target || !control->enabled() || control->id() == preview ||
                control->id() == presets)
                continue;
            if (control->kind() == ItemKind::TextCheckBox)
                rule = checkBoxRule(manager, *control, *target);
            else if (control->kind() == ItemKind::PopupList)
                rule = popupRule(manager, *control, *target);
        }
    });
    SL_PROPAGATE(status);
    if (rule.empty()) return std::string();
    return "enabled only when " + rule;
}

// Pairs the id of each picture button that has a track procedure with the id of the first SpinEdit
// whose value its drag changed, or with 0 if the drag failed or changed none.
SessionResult<std::vector<std::pair<int32_t, int32_t>>> dragTargets(Host& host,
                                                                    SLFilterHandle filter) {
    std::vector<std::pair<int32_t, int32_t>> targets;
    const Document& document = host.document();
    if (document.views().empty()) return hostFailure("the document has no view to drag over");
    // A point at odd fractions of the page, so that every dragged value moves off its default.
    const PageSize page = document.page();
    // On a 1000 x 500 page this is about (370, 305) in artwork points, mapped through view 0.
    const SLPoint point =
        document.artworkToView(0, SLRealPoint{page.width * 0.37f, page.height * 0.61f});
    auto status = probeOpenDialog(host, filter, [&](DialogManager& manager, Dialog& dialog) {
        const std::vector<Item*> items = itemsOf(dialog);
        for (Item* button : items) {
            if (button->kind() != ItemKind::PicturePushButton || button->trackProc() == nullptr)
                continue;
            // Taken anew for each button, since values changed by earlier drags are not put back.
            std::vector<double> before;
            for (const Item* item : items) before.push_back(item->value());
            int32_t target = 0;
            if (manager.userDrag(*button, point, true) == 0)
                for (size_t i = 0; i < items.size() && target == 0; ++i)
                    if (items[i]->kind() == ItemKind::SpinEdit && items[i]->value() != before[i])
                        target = items[i]->id();
            targets.emplace_back(button->id(), target);
        }
    });
    SL_PROPAGATE(status);
    return targets;
}

}  // namespace sl::host
