/*
 * Looks up decoded resources by id with linear searches. The first match wins where ids repeat,
 * and the pointers returned refer into the object's own vectors, so changing those can invalidate
 * them.
 */
#include "resources/plugin_resources.h"

#include <algorithm>

namespace sl::host {

std::optional<std::string> PluginResources::string(int32_t listId, int32_t index) const {
    if (index < 0) return std::nullopt;
    // Adding in 64 bits keeps a large list id plus index from overflowing and wrapping round to
    // the id of another string.
    const std::string* text = stringById(int64_t{listId} + index);
    if (text == nullptr) return std::nullopt;
    return *text;
}

const std::string* PluginResources::stringById(int64_t stringId) const {
    for (const auto& [id, text] : strings) {
        if (id == stringId) return &text;
    }
    return nullptr;
}

const DialogTemplate* PluginResources::dialog(int32_t id) const {
    for (const DialogTemplate& d : dialogs) {
        if (d.id == id) return &d;
    }
    return nullptr;
}

bool PluginResources::hasIconGroup(int32_t id) const {
    return std::find(iconGroups.begin(), iconGroups.end(), id) != iconGroups.end();
}

bool PluginResources::hasCursorGroup(int32_t id) const {
    return std::find(cursorGroups.begin(), cursorGroups.end(), id) != cursorGroups.end();
}

const std::vector<uint8_t>& PluginResources::propertyList() const { return pipl; }

}  // namespace sl::host
