#include "core/filter_registry.h"

#include <atomic>

#include "core/document.h"
#include "core/memory.h"

namespace sl::host {

namespace {

std::atomic<uint32_t> gRegistrySerial{0x1C3};

// Tokens: [serial: 12 bits][kind: 4 bits][index + 1: 16 bits].
constexpr uintptr_t kFilterKind = 0x5;
constexpr uintptr_t kMenuKind = 0x6;

uintptr_t token(uint32_t serial, uintptr_t kind, size_t index) {
    return (static_cast<uintptr_t>(serial & 0xFFF) << 20) | (kind << 16) |
           static_cast<uintptr_t>(index + 1);
}

long indexOf(uint32_t serial, uintptr_t kind, uintptr_t t, size_t size) {
    if (t == 0 || (t >> 20) != (serial & 0xFFF) || ((t >> 16) & 0xF) != kind) return -1;
    const long idx = static_cast<long>(t & 0xFFFF) - 1;
    if (idx < 0 || static_cast<size_t>(idx) >= size) return -1;
    return idx;
}

std::string fromLengthPrefixed(const unsigned char* text) {
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

}  // namespace

FilterRegistry::FilterRegistry() : serial_(gRegistrySerial.fetch_add(1)) {}
FilterRegistry::~FilterRegistry() = default;

SLErr FilterRegistry::addFilter(SLPluginRef plugin, const char* name, const SLFilterMenuData* menu,
                                int32_t options, SLFilterHandle* filter) {
    if (!filter) return SL_ERR_BAD_PARAMETER;
    *filter = nullptr;
    if (!name || !*name || !menu || !menu->category || !menu->title) return SL_ERR_BAD_PARAMETER;
    if (findByName(plugin, name)) return SL_ERR_BAD_PARAMETER;
    if (filters_.size() >= 0xFFFF) return SL_ERR_OUT_OF_RANGE;
    auto f = std::make_unique<RegisteredFilter>();
    f->plugin = plugin;
    f->name = name;
    f->category = fromLengthPrefixed(menu->category);
    f->title = fromLengthPrefixed(menu->title);
    f->options = options;
    const size_t index = filters_.size();
    f->handle = reinterpret_cast<SLFilterHandle>(token(serial_, kFilterKind, index));
    f->menuItem = reinterpret_cast<SLMenuItemHandle>(token(serial_, kMenuKind, index));
    *filter = f->handle;
    filters_.push_back(std::move(f));
    return SL_ERR_NONE;
}

RegisteredFilter* FilterRegistry::find(SLFilterHandle filter) {
    const long i = indexOf(serial_, kFilterKind, reinterpret_cast<uintptr_t>(filter), filters_.size());
    return i < 0 || !filters_[static_cast<size_t>(i)] ? nullptr : filters_[static_cast<size_t>(i)].get();
}

const RegisteredFilter* FilterRegistry::find(SLFilterHandle filter) const {
    return const_cast<FilterRegistry*>(this)->find(filter);
}

RegisteredFilter* FilterRegistry::findMenuItem(SLMenuItemHandle item) {
    const long i = indexOf(serial_, kMenuKind, reinterpret_cast<uintptr_t>(item), filters_.size());
    return i < 0 || !filters_[static_cast<size_t>(i)] ? nullptr : filters_[static_cast<size_t>(i)].get();
}

const RegisteredFilter* FilterRegistry::findMenuItem(SLMenuItemHandle item) const {
    return const_cast<FilterRegistry*>(this)->findMenuItem(item);
}

RegisteredFilter* FilterRegistry::findByMenuText(const std::string& menuText) {
    for (auto& f : filters_)
        if (f && f->menuText() == menuText) return f.get();
    return nullptr;
}

RegisteredFilter* FilterRegistry::findByName(SLPluginRef plugin, const std::string& name) {
    for (auto& f : filters_)
        if (f && f->plugin == plugin && f->name == name) return f.get();
    return nullptr;
}

std::vector<const RegisteredFilter*> FilterRegistry::filters() const {
    std::vector<const RegisteredFilter*> out;
    for (auto& f : filters_)
        if (f) out.push_back(f.get());
    return out;
}

size_t FilterRegistry::size() const {
    size_t n = 0;
    for (auto& f : filters_)
        if (f) ++n;
    return n;
}

std::vector<std::string> FilterRegistry::menuListing() const {
    std::vector<std::string> out;
    for (auto& f : filters_)
        if (f) out.push_back(f->menuText());
    return out;
}

bool FilterRegistry::menuItemEnabled(SLMenuItemHandle item, const Document& document) const {
    const RegisteredFilter* f = findMenuItem(item);
    if (!f) return false;
    const MenuAutoUpdate& u = f->autoUpdate;
    if (!u.set || u.action != SL_MENU_AUTO_ENABLE) return true;

    int32_t inArtwork = 0, selected = 0;  // masks of the art types present / selected
    document.forEachArt([&](SLArtHandle, const ArtNode& n, int) {
        if (n.type < 0 || n.type >= 31) return;
        inArtwork |= 1 << n.type;
        if (n.userAttr & SL_ATTR_SELECTED) selected |= 1 << n.type;
    });
    if (u.ifMenuInArtwork && !(inArtwork & u.ifMenuInArtwork)) return false;
    if (u.ifNotInArtwork && (inArtwork & u.ifNotInArtwork)) return false;
    if (u.ifSelected && !(selected & u.ifSelected)) return false;
    if (u.ifNotSelected && (selected & u.ifNotSelected)) return false;

    auto holds = [&](int32_t condition) {
        switch (condition) {
        case SL_MENU_IF_LAYER_EDITABLE:
            return document.layerEditable();
        case SL_MENU_IF_SELECTION:
            return selected != 0;
        default:
            return false;  // a condition the host does not know never holds
        }
    };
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
    if (f->parameters && f->parameters != parameters && memory && memory->isHandle(f->parameters))
        memory->disposeHandle(f->parameters);
    f->parameters = parameters;
    return SL_ERR_NONE;
}

void FilterRegistry::removeFilters(SLPluginRef plugin, Memory* memory) {
    for (auto& f : filters_) {
        if (!f || (plugin && f->plugin != plugin)) continue;
        if (f->parameters && memory && memory->isHandle(f->parameters))
            memory->disposeHandle(f->parameters);
        f.reset();  // the slot stays, so the handles of other filters keep their meaning
    }
}

}  // namespace sl::host
