/*
 * Keeps the filters of the plug-ins and decides whether their menu items are enabled. addFilter
 * enters one object in the handle table twice, once as a filter and once as a menu item, so both
 * lookups reach the same record. The list owns the objects through unique_ptr, so they stay at one
 * address while it grows and the table's pointers hold. Table entries are therefore removed before
 * the object they lead to is destroyed.
 */
#include "core/filter_registry.h"

#include <algorithm>
#include <utility>

#include "core/document.h"
#include "core/memory.h"

namespace sl::host {

namespace {

// The first byte is the length and the characters follow, with no terminator needed: the bytes 3,
// 'A', 'b', 'c' give "Abc". A length of 0 gives an empty string.
std::string fromLengthPrefixed(const unsigned char* text) {
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

}  // namespace

FilterRegistry::FilterRegistry() : knownPlugin_([](SLPluginRef) { return true; }) {}
FilterRegistry::FilterRegistry(PluginCheck knownPlugin) : knownPlugin_(std::move(knownPlugin)) {}
FilterRegistry::~FilterRegistry() = default;

SLErr FilterRegistry::addFilter(SLPluginRef plugin, const char* name, const SLFilterMenuData* menu,
                                int32_t options, SLFilterHandle* filter) {
    if (!filter) return SL_ERR_BAD_PARAMETER;
    *filter = nullptr;
    // Null is sorted out first, so the plug-in check is not asked about it.
    if (plugin == nullptr || !knownPlugin_(plugin)) return SL_ERR_BAD_HANDLE;
    // An empty name is refused too, but a category or title of length 0 passes.
    if (!name || !*name || !menu || !menu->category || !menu->title) return SL_ERR_BAD_PARAMETER;
    // Names need to be unique within one plug-in only; two plug-ins may use the same one.
    if (findByName(plugin, name)) return SL_ERR_BAD_PARAMETER;
    auto f = std::make_unique<RegisteredFilter>();
    f->plugin = plugin;
    f->name = name;
    f->category = fromLengthPrefixed(menu->category);
    f->title = fromLengthPrefixed(menu->title);
    f->options = options;
    // Taken before the move below, which leaves `f` null.
    RegisteredFilter& added = *f;
    // The list takes the object before any handle exists, so a failure to grow it leaves no handle
    // to take back.
    filters_.push_back(std::move(f));
    try {
        added.handle = static_cast<SLFilterHandle>(handles_.add(HandleKind::Filter, &added));
        added.menuItem = static_cast<SLMenuItemHandle>(handles_.add(HandleKind::MenuItem, &added));
    } catch (...) {
        handles_.remove(added.handle);  // nothing for a handle not made
        // The failed filter is still the last entry, and its handle is already out of the table
        // when the object is destroyed.
        filters_.pop_back();
        throw;
    }
    *filter = added.handle;
    return SL_ERR_NONE;
}

RegisteredFilter* FilterRegistry::find(SLFilterHandle filter) {
    return handles_.find(filter, HandleKind::Filter);
}

const RegisteredFilter* FilterRegistry::find(SLFilterHandle filter) const {
    return handles_.find(filter, HandleKind::Filter);
}

RegisteredFilter* FilterRegistry::findMenuItem(SLMenuItemHandle item) {
    return handles_.find(item, HandleKind::MenuItem);
}

const RegisteredFilter* FilterRegistry::findMenuItem(SLMenuItemHandle item) const {
    return handles_.find(item, HandleKind::MenuItem);
}

// When several filters share a menu text, the one registered first is found.
RegisteredFilter* FilterRegistry::findByMenuText(const std::string& menuText) {
    for (auto& f : filters_)
        if (f->menuText() == menuText) return f.get();
    return nullptr;
}

RegisteredFilter* FilterRegistry::findByName(SLPluginRef plugin, const std::string& name) {
    for (auto& f : filters_)
        if (f->plugin == plugin && f->name == name) return f.get();
    return nullptr;
}

// The list is a copy but the filters are not: its pointers end when removeFilters takes their
// filters away.
std::vector<const RegisteredFilter*> FilterRegistry::filters() const {
    std::vector<const RegisteredFilter*> out;
    for (auto& f : filters_) out.push_back(f.get());
    return out;
}

size_t FilterRegistry::size() const { return filters_.size(); }

std::vector<std::string> FilterRegistry::menuListing() const {
    std::vector<std::string> out;
    for (auto& f : filters_) out.push_back(f->menuText());
    return out;
}

bool FilterRegistry::menuItemEnabled(SLMenuItemHandle item, const Document& document) const {
    const RegisteredFilter* f = findMenuItem(item);
    if (!f) return false;
    const MenuAutoUpdate& u = f->autoUpdate;
    // Only the enabling action is worked out here; with other actions the item counts as enabled.
    if (!u.set || u.action != SL_MENU_AUTO_ENABLE) return true;

    int32_t inArtwork = 0, selected = 0;  // masks of the art types present / selected
    document.forEachArt([&](SLArtHandle, const ArtNode& n, int) {
        // Types outside 0 to 30 have no usable bit in a signed 32-bit mask, so they are left out
        // of both masks.
        if (n.type < 0 || n.type >= 31) return;
        inArtwork |= 1 << n.type;
        if (n.userAttr & SL_ATTR_SELECTED) selected |= 1 << n.type;
    });
    // A mask of 0 sets no condition, and one matching type is enough for the others. With
    // ifSelected 10 (types 1 and 3) and only type 3 selected, 10 & 8 is 8 and the item passes;
    // ifNotSelected 10 would disable it.
    if (u.ifMenuInArtwork && !(inArtwork & u.ifMenuInArtwork)) return false;
    if (u.ifNotInArtwork && (inArtwork & u.ifNotInArtwork)) return false;
    if (u.ifSelected && !(selected & u.ifSelected)) return false;
    if (u.ifNotSelected && (selected & u.ifNotSelected)) return false;

    auto holds = [&](int32_t condition) {
        switch (condition) {
            case SL_MENU_IF_LAYER_EDITABLE: return document.layerEditable();
            case SL_MENU_IF_SELECTION: return selected != 0;
            default: return false;  // a condition the host does not know never holds
        }
    };
    // Unlike the type masks, every condition asked for must be met, so the bits are tested one by
    // one. An unknown condition thus disables the item in ifTrue and has no effect in ifFalse.
    for (int i = 0; i < 31; ++i) {
        const int32_t bit = int32_t{1} << i;
        if ((u.ifTrue & bit) && !holds(bit)) return false;
        if ((u.ifFalse & bit) && holds(bit)) return false;
    }
    return true;
}

SLErr FilterRegistry::setParameters(SLFilterHandle filter, SLMemHandle parameters, Memory* memory) {
    RegisteredFilter* f = find(filter);
    if (!f) return SL_ERR_BAD_HANDLE;
    if (parameters && memory && !memory->isHandle(parameters)) return SL_ERR_BAD_HANDLE;
    // Storing the same handle again must not dispose it, or the filter would keep a dead one. A
    // null `parameters` clears the record and disposes the old one. isHandle skips a handle that
    // is no longer live.
    if (f->parameters && f->parameters != parameters && memory && memory->isHandle(f->parameters))
        memory->disposeHandle(f->parameters);
    f->parameters = parameters;
    // Named for the checking host's reports of writes past it.
    if (parameters && memory)
        memory->setHandleName(parameters, "the parameter record of filter '" + f->name + "'");
    return SL_ERR_NONE;
}

void FilterRegistry::removeFilters(SLPluginRef plugin, Memory* memory) {
    // This predicate also cleans up. std::remove_if calls it exactly once for each filter, so no
    // handle is disposed twice.
    auto gone = [&](const std::unique_ptr<RegisteredFilter>& f) {
        if (plugin && f->plugin != plugin) return false;
        if (f->parameters && memory && memory->isHandle(f->parameters))
            memory->disposeHandle(f->parameters);
        handles_.remove(f->handle);  // the filter's handles die with it
        handles_.remove(f->menuItem);
        return true;
    };
    // The filters that stay keep their order of registration; the removed objects are destroyed
    // here at the latest.
    filters_.erase(std::remove_if(filters_.begin(), filters_.end(), gone), filters_.end());
}

}  // namespace sl::host
