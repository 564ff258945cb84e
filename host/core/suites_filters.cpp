// The suites a filter plug-in registers and runs through: filter, menu and matching art.
#include <cstring>
#include <vector>

#include "core/document.h"
#include "core/filter_registry.h"
#include "core/memory.h"
#include "core/suites_impl.h"

namespace sl::host::core_suites {

namespace {

// ---- AI Filter Suite --------------------------------------------------------------------------

SLErr SLAPI AddFilter(SLPluginRef plugin, const char* name, const SLFilterMenuData* menu,
                      int32_t options, SLFilterHandle* filter) {
    return slGuard([&] {
        if (filter) *filter = nullptr;
        SL_NEED(r, filters);
        // The name, menu data and options are not examined here; the registry accepts or refuses
        // them.
        return r->addFilter(plugin, name, menu, options, filter);
    });
}

SLErr SLAPI GetFilterMenuItem(SLFilterHandle filter, SLMenuItemHandle* item) {
    return slGuard([&] {
        if (!item) return SL_ERR_BAD_PARAMETER;
        *item = nullptr;
        SL_NEED(r, filters);
        const RegisteredFilter* f = r->find(filter);
        // The item was set to null above, so an unknown filter leaves null behind together with
        // the error.
        if (!f) return SL_ERR_BAD_HANDLE;
        *item = f->menuItem;
        return SL_ERR_NONE;
    });
}

SLErr SLAPI GetFilterParameters(SLFilterHandle filter, SLMemHandle* parameters) {
    return slGuard([&] {
        if (!parameters) return SL_ERR_BAD_PARAMETER;
        *parameters = nullptr;
        SL_NEED(r, filters);
        const RegisteredFilter* f = r->find(filter);
        if (!f) return SL_ERR_BAD_HANDLE;
        *parameters = f->parameters;
        return SL_ERR_NONE;
    });
}

SLErr SLAPI SetFilterParameters(SLFilterHandle filter, SLMemHandle parameters) {
    return slGuard([&] {
        SL_NEED(r, filters);
        // Memory is handed over without SL_NEED, so setParameters can receive a null service and
        // has to deal with that itself.
        return r->setParameters(filter, parameters, services().memory);
    });
}

// ---- AI Menu Suite ----------------------------------------------------------------------------

SLErr SLAPI UpdateMenuItemAutomatically(SLMenuItemHandle item, int32_t action,
                                        int32_t ifMenuInArtwork, int32_t ifNotInArtwork,
                                        int32_t ifSelected, int32_t ifNotSelected, int32_t ifTrue,
                                        int32_t ifFalse) {
    return slGuard([&] {
        SL_NEED(r, filters);
        // The pointer is not const because the rule is stored in the registered filter itself.
        RegisteredFilter* f = r->findMenuItem(item);
        if (!f) return SL_ERR_BAD_HANDLE;
        if (action != SL_MENU_AUTO_ENABLE) return SL_ERR_BAD_PARAMETER;
        // The whole record is replaced, so a second call for the same item overrides the first and
        // does not add to it. The values are positional and share one type; a swapped pair would
        // compile.
        f->autoUpdate = MenuAutoUpdate{true,       action,        ifMenuInArtwork, ifNotInArtwork,
                                       ifSelected, ifNotSelected, ifTrue,          ifFalse};
        return SL_ERR_NONE;
    });
}

SLErr SLAPI GetMenuItemText(SLMenuItemHandle item, char* text, int32_t size) {
    return slGuard([&] {
        SL_NEED(r, filters);
        const RegisteredFilter* f = r->findMenuItem(item);
        if (!f) return SL_ERR_BAD_HANDLE;
        if (!text || size <= 0) return SL_ERR_BAD_PARAMETER;
        copyText(f->title, text, size);
        return SL_ERR_NONE;
    });
}

// ---- AI Matching Art Suite --------------------------------------------------------------------

bool validMatchType(int32_t type) { return type == SL_ART_ANY || validArtType(type); }

SLErr SLAPI GetMatchingArt(const SLMatchingArtSpec* specs, int32_t count, SLMemHandle* matches,
                           int32_t* numMatches) {
    return slGuard([&] {
        if (!matches || !numMatches) return SL_ERR_BAD_PARAMETER;
        *matches = nullptr;
        *numMatches = 0;
        // A null specs pointer is allowed only with a count of 0. No spec can match then, and the
        // call succeeds with an empty result.
        if (count < 0 || (count > 0 && !specs)) return SL_ERR_BAD_PARAMETER;
        // Every spec is checked before the walk, so one bad type fails the whole call, even if
        // earlier specs would have matched.
        for (int32_t i = 0; i < count; ++i)
            if (!validMatchType(specs[i].type)) return SL_ERR_BAD_PARAMETER;
        SL_NEED(d, document);
        SL_NEED(m, memory);
        std::vector<SLArtHandle> found;
        d->forEachArt([&](SLArtHandle h, const ArtNode& n, int) {
            for (int32_t i = 0; i < count; ++i) {
                const SLMatchingArtSpec& s = specs[i];
                // A spec matches on type and on the attribute bits its mask selects. With
                // whichAttr 6 and attr 2, a userAttr of 3 matches, since both sides give 2, while
                // 4 does not. A mask of 0 compares nothing and accepts any attributes.
                if ((s.type == SL_ART_ANY || s.type == n.type) &&
                    (n.userAttr & s.whichAttr) == (s.attr & s.whichAttr)) {
                    found.push_back(h);
                    return;  // each object once, whichever specs it matches
                }
            }
        });
        // No match is a success with a null handle and a count of 0, so callers must look at the
        // count before they dereference the handle.
        if (found.empty()) return SL_ERR_NONE;
        SLMemHandle h = nullptr;
        // The walk is finished before this allocation because the handle's size depends on the
        // number found. The outputs are set only after the copy, and the handle then belongs to
        // the caller, who releases it through the memory suite.
        SL_TRY(m->newHandle(found.size() * sizeof(SLArtHandle), &h));
        // A handle points to the pointer to its block, so the copy goes to *h and not to h.
        std::memcpy(*h, found.data(), found.size() * sizeof(SLArtHandle));
        *matches = h;
        *numMatches = static_cast<int32_t>(found.size());
        return SL_ERR_NONE;
    });
}

}  // namespace

const SLFilterSuiteV2 kFilter = {AddFilter, GetFilterMenuItem, GetFilterParameters,
                                 SetFilterParameters};
const SLMenuSuiteV7 kMenu = {UpdateMenuItemAutomatically, GetMenuItemText};
const SLMatchingArtSuiteV4 kMatchingArt = {GetMatchingArt};

}  // namespace sl::host::core_suites
