// The resources a plug-in carries (property list, string tables, dialog templates, icon and
// cursor groups), read from its file before and while it is loaded. Plain data below both
// the loader, which fills it (loader/resource_file.h), and the dialog manager, which builds
// dialogs and reads strings from it through the lookup the host session gives it. Owned by
// the plug-in registry for as long as the plug-in is registered; references stay valid that
// long.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sl_types.h"

namespace sl::host {

// One control of a dialog template.
struct DialogItemTemplate {
    int32_t id = 0;
    std::string kind;  // "button", "defbutton", "static", "frame", "icon", "edit", "other"
    std::string text;  // caption (UTF-8)
    SLRect bounds{};   // dialog units: left, top, right, bottom
};

// A dialog template (Windows DIALOG / DIALOGEX).
struct DialogTemplate {
    int32_t id = 0;
    std::string title;  // caption (UTF-8)
    int32_t width = 0;  // dialog units
    int32_t height = 0;
    std::string font;  // face name, empty if none
    int32_t fontSize = 0;
    std::vector<DialogItemTemplate> items;  // in template order
};

class PluginResources {
public:
    // Entry `index` of string list `listId`: the string resource numbered listId + index.
    // Empty optional when the plug-in has no such string (or the index is negative).
    std::optional<std::string> string(int32_t listId, int32_t index) const;
    // The string resource numbered `stringId`, or null.
    const std::string* stringById(int64_t stringId) const;
    // Dialog template `id`, or null when there is none.
    const DialogTemplate* dialog(int32_t id) const;
    bool hasIconGroup(int32_t id) const;
    bool hasCursorGroup(int32_t id) const;
    // Raw bytes of the property list resource (type "PIPL", id 16000); empty if absent.
    const std::vector<uint8_t>& propertyList() const;

    // Filled by the loader's resource reader.
    std::vector<std::pair<int32_t, std::string>> strings;  // (string id, text)
    std::vector<DialogTemplate> dialogs;
    std::vector<int32_t> iconGroups;
    std::vector<int32_t> cursorGroups;
    std::vector<uint8_t> pipl;
    uint16_t propertyListLanguage = 0;  // language id of the property list found (0x0409 US)
};

}  // namespace sl::host
