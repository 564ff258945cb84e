// Filters that plug-ins register ("AI Filter Suite") and their menu items ("AI Menu Suite").
//
// Each filter keeps the plug-in that added it, its name, menu category and title (converted
// from the length-prefixed strings the plug-in passes), its options, the parameter handle the
// host keeps for it between runs, and one menu item with the item's auto-update settings.
// Filters and menu items are named by handles of one table (core/handle_table.h): a null,
// foreign, removed or wrong-kind filter or menu item answers BAD_HANDLE.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/handle_map.h"
#include "sl_sdk.h"

namespace sl::host {

class Document;
class Memory;

struct MenuAutoUpdate {
    bool set = false;  // UpdateMenuItemAutomatically was called
    int32_t action = 0;
    int32_t ifMenuInArtwork = 0;  // masks of art types: bit (1 << SL_ART_*)
    int32_t ifNotInArtwork = 0;
    int32_t ifSelected = 0;
    int32_t ifNotSelected = 0;
    int32_t ifTrue = 0;   // SL_MENU_IF_* conditions that must hold
    int32_t ifFalse = 0;  // SL_MENU_IF_* conditions that must not hold
};

struct RegisteredFilter {
    SLPluginRef plugin = nullptr;
    std::string name;
    std::string category;  // menu category, e.g. "Nimbo <Create>"
    std::string title;     // menu text, e.g. "Stormlace..."
    int32_t options = 0;
    SLMemHandle parameters = nullptr;  // owned by the host once set
    MenuAutoUpdate autoUpdate;
    SLFilterHandle handle = nullptr;
    SLMenuItemHandle menuItem = nullptr;
    std::string menuText() const { return category + " > " + title; }
};

class FilterRegistry {
public:
    // Whether a plug-in reference names a plug-in of the host: the loader's registry knows, the
    // host session that composes both answers for it.
    using PluginCheck = std::function<bool(SLPluginRef)>;

    FilterRegistry();  // takes every plug-in reference but null (for tests of the registry)
    explicit FilterRegistry(PluginCheck knownPlugin);
    ~FilterRegistry();
    FilterRegistry(const FilterRegistry&) = delete;
    FilterRegistry& operator=(const FilterRegistry&) = delete;

    // `category` and `title` are length-prefixed. BAD_HANDLE for a null or unknown plug-in
    // reference; BAD_PARAMETER for a null name or menu data, or a name the plug-in has
    // registered already; throws std::bad_alloc, adding nothing.
    SLErr addFilter(SLPluginRef plugin, const char* name, const SLFilterMenuData* menu,
                    int32_t options, SLFilterHandle* filter);

    RegisteredFilter* find(SLFilterHandle filter);  // null for anything but a live filter
    const RegisteredFilter* find(SLFilterHandle filter) const;
    RegisteredFilter* findMenuItem(SLMenuItemHandle item);
    const RegisteredFilter* findMenuItem(SLMenuItemHandle item) const;
    // By menu listing "category > title"; null when none.
    RegisteredFilter* findByMenuText(const std::string& menuText);
    RegisteredFilter* findByName(SLPluginRef plugin, const std::string& name);

    // Registered filters in order of registration.
    std::vector<const RegisteredFilter*> filters() const;
    std::vector<std::string> menuListing() const;  // "category > title" of each filter
    size_t size() const;                           // filters registered and not removed

    // Whether the host enables the item by itself now: true when no auto-update was set up,
    // or when its art and condition masks hold for `document`.
    bool menuItemEnabled(SLMenuItemHandle item, const Document& document) const;

    // Stores `parameters` with the filter; a different handle stored before is disposed
    // through `memory` when given, which also names the new one "the parameter record of
    // filter 'NAME'" for its messages. BAD_HANDLE for a foreign filter.
    SLErr setParameters(SLFilterHandle filter, SLMemHandle parameters, Memory* memory);

    // Removes every filter of `plugin` (or all with null), disposing their parameter handles
    // through `memory` when given.
    void removeFilters(SLPluginRef plugin, Memory* memory);

private:
    PluginCheck knownPlugin_;
    std::vector<std::unique_ptr<RegisteredFilter>> filters_;  // in order of registration
    HandleMap<RegisteredFilter> handles_;                     // filters and their menu items
};

}  // namespace sl::host
