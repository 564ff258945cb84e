// Building a dialog from its resource: the template's title, font and size and its controls
// as items, converted from dialog units to pixels with the units of an 8-point dialog font
// (x * 3 / 2, y * 13 / 8), the dialog's top-left corner at `origin`. And the dialog manager's
// own accept button for a dialog without item 1. The objects come without references: the
// dialog manager registers them.
#pragma once

#include <memory>

#include "adm/dialog_model.h"
#include "resources/plugin_resources.h"

namespace sl::host {

// `info` gives the run's arguments; its title, font and bounds come from the template.
std::unique_ptr<Dialog> buildDialog(const DialogTemplate& resource, DialogInfo info,
                                    SLPoint origin);

// The manager's "OK" button (item 1) for `dialog`; placeAcceptItem() puts it in a free spot.
std::unique_ptr<Item> makeAcceptItem(Dialog& dialog);

}  // namespace sl::host
