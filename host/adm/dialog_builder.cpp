/*
 * Turns a dialog template into a dialog with its items, working out pixel positions and item kinds
 * on the way. The dialog is created first because each item refers to it, and it then takes
 * ownership of the items. Nothing is registered or shown here; the caller does that with the
 * finished object.
 */
#include "adm/dialog_builder.h"

#include <string>

namespace sl::host {

namespace {

// Dialog units of an 8-point dialog font: a quarter of the average character width across,
// an eighth of the character height down.
int32_t unitsToPixelsX(int32_t units) { return units * 3 / 2; }
// Multiplying before dividing keeps the fraction until the end: 14 units give 182 / 8 = 22 pixels,
// where 14 / 8 * 13 would give 13.
int32_t unitsToPixelsY(int32_t units) { return units * 13 / 8; }

// Converts edges, not sizes, so controls that share an edge still meet. Widths can differ by a
// pixel: 0 to 1 becomes 0 to 1, but 1 to 2 becomes 1 to 3.
SLRect unitsToPixels(const SLRect& r) {
    return SLRect{unitsToPixelsX(r.left), unitsToPixelsY(r.top), unitsToPixelsX(r.right),
                  unitsToPixelsY(r.bottom)};
}

ItemKind resourceKind(const std::string& kind) {
    if (kind == "button" || kind == "defbutton") return ItemKind::TextPushButton;
    if (kind == "static") return ItemKind::TextStatic;
    if (kind == "frame") return ItemKind::Frame;
    if (kind == "icon") return ItemKind::PictureStatic;
    if (kind == "edit") return ItemKind::TextEdit;
    // An unknown kind still becomes an item, so its id can be found.
    return ItemKind::Other;
}

}  // namespace

std::unique_ptr<Dialog> buildDialog(const DialogTemplate& resource, DialogInfo info,
                                    SLPoint origin) {
    info.resourceId = resource.id;
    info.title = resource.title;
    info.font = resource.font;
    info.fontSize = resource.fontSize;
    info.bounds = SLRect{origin.h, origin.v, origin.h + unitsToPixelsX(resource.width),
                         origin.v + unitsToPixelsY(resource.height)};
    auto dialog = std::make_unique<Dialog>(std::move(info));
    for (const DialogItemTemplate& control : resource.items) {
        // resourceKind() maps both button kinds to one, so the default button is passed on as a
        // separate flag.
        auto item = std::make_unique<Item>(*dialog, control.id, resourceKind(control.kind),
                                           unitsToPixels(control.bounds), ItemOrigin::Resource,
                                           control.kind == "defbutton");
        item->setText(control.text);
        dialog->addItem(std::move(item));
    }
    return dialog;
}

// The bounds stay empty until placeAcceptItem() runs.
std::unique_ptr<Item> makeAcceptItem(Dialog& dialog) {
    auto accept = std::make_unique<Item>(dialog, SL_ITEM_OK, ItemKind::TextPushButton, SLRect{},
                                         ItemOrigin::Manager);
    accept->setText("OK");
    return accept;
}

}  // namespace sl::host
