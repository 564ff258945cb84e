/*
 * Runs a plug-in session: it builds the objects behind the host, loads plug-ins and sends them
 * messages while counting what each message does to memory and art. A call is resolved to a
 * plug-in record and ends in Impl::deliver, which puts the ledger's opening and closing counts
 * around the plug-in's entry. The globals slot and the parameter handle go out in the message
 * record and are taken back from it after the answer. A successful getParameters leaves the
 * document's undo operation open, so go must follow to close it.
 */
#include "session/host.h"

#include "platform/fatal_signals.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "adm/dialog_manager.h"
#include "core/document.h"
#include "core/filter_registry.h"
#include "core/host_services.h"
#include "core/memory.h"
#include "core/random_source.h"
#include "core/suite_entry.h"
#include "loader/platform.h"
#include "loader/plugin_loader.h"
#include "loader/plugin_registry.h"
#include "loader/suite_broker.h"
#include "sl_guard.h"

namespace sl::host {

// Members are destroyed from the bottom up, so their order is a rule: the broker goes before the
// ledger it points to, and the filter registry and dialog manager go before the plug-in registry
// their lookups call.
class Host::Impl {
public:
    // Declared first so it is destroyed last: the plug-ins' code stays loaded until every
    // object that might hold one of their pointers is gone.
    PluginRegistry plugins;
    Document document;
    RandomSource random;
    Memory memory;
    // A filter belongs to a plug-in of the loader's registry; AddFilter refuses any other.
    FilterRegistry filters{[this](SLPluginRef plugin) { return plugins.find(plugin) != nullptr; }};
    // The dialog manager reads string lists, dialog templates and icons from the registered
    // plug-ins' resources; it knows nothing of the loader.
    DialogManager dialogs{[this](SLPluginRef plugin) { return plugins.resources(plugin); }};
    Ledger ledger;
    SuiteBroker broker;
    // A reference rather than a record pointer: it is looked up in the registry where the record
    // is needed. Null until a first load succeeds.
    SLPluginRef current = nullptr;

    // Reads running totals, which deliver takes before and after the entry runs. The difference is
    // what happened in between, nested messages included: 10 blocks allocated before and 13 after
    // means 3 during the message.
    ResourceCounts counts() const {
        ResourceCounts c;
        c.blocksAllocated = memory.blocksAllocated();
        c.blocksFreed = memory.blocksFreed();
        c.blocksOutstanding = memory.blocksOutstanding();
        c.handlesAllocated = memory.handlesAllocated();
        c.handlesFreed = memory.handlesDisposed();
        c.handlesOutstanding = memory.handlesOutstanding();
        // A filter can still name a handle that has since been disposed, so only handles the
        // memory knows are counted as held by the host.
        for (const RegisteredFilter* f : filters.filters()) {
            if (f->parameters != nullptr && memory.isHandle(f->parameters)) ++c.hostHandles;
        }
        c.badFrees = memory.badFrees();
        c.staleArtUses = document.staleHandleUses();
        c.badArtUses = document.badHandleUses();
        return c;
    }

    // Sends one message whose record starts with `d`; `after` runs once the plug-in has
    // answered and before the ledger takes its closing counts.
    template <typename After>
    SLErr deliver(PluginRecord& plugin, const std::string& caller, const std::string& selector,
                  SLMessageData& d, void* message, After after) {
        // Since d is the head of the record behind message, the plug-in sees these fields, and a
        // change it makes to globals can be read from d afterwards.
        d.checkWord = SL_CHECK_WORD;
        d.self = plugin.ref;
        d.globals = plugin.globals;
        d.basic = SuiteBroker::basicSuite();
        SLPluginMainProc entry = plugin.entry;
        ledger.beginMessage(caller, selector, counts());
        SLErr result;
        {
            // The inner scope ends when the entry returns, so the message is marked as in flight
            // only while plug-in code runs, not during the bookkeeping below.
            const MessageInFlight inFlight(caller.c_str(), selector.c_str());  // for a crash
            result = slGuard([&] { return entry(caller.c_str(), selector.c_str(), message); });
        }
        // Stored whatever the plug-in answered, so that its next message starts from the globals
        // it left here.
        plugin.globals = d.globals;
        // The order matters: a handle taken over by `after` must already show in the closing
        // counts, and damage must be noted while this message is still open in order to be charged
        // to it.
        after();
        for (std::string& damage : memory.takeDamage()) ledger.noteProblem(std::move(damage));
        ledger.endMessage(result, counts());
        return result;
    }

    // For messages that bring nothing back except the globals.
    SLErr deliver(PluginRecord& plugin, const std::string& caller, const std::string& selector,
                  SLMessageData& d, void* message) {
        return deliver(plugin, caller, selector, d, message, [] {});
    }

    // The list yields const records, so the match is looked up again by handle to give callers one
    // they can change.
    RegisteredFilter* firstFilterOf(SLPluginRef plugin) {
        for (const RegisteredFilter* f : filters.filters()) {
            if (f->plugin == plugin) return filters.find(f->handle);
        }
        return nullptr;
    }

    SLErr sendFilter(RegisteredFilter& filter, PluginRecord& plugin, const char* selector) {
        SLFilterMessage message{};
        message.filter = filter.handle;
        SLMemHandle given = filter.parameters;
        message.parameters = given;
        // Kept apart from the record because the plug-in may change the registry during the call;
        // the record is found again by this handle instead of through `filter`.
        SLFilterHandle handle = filter.handle;
        return deliver(plugin, SL_CALLER_FILTER, selector, message.d, &message, [&] {
            // The handle the plug-in left in the message is the host's from now on.
            SLMemHandle stored = message.parameters;
            // If A was given and the message still holds A, nothing is stored, so a handle set by
            // a nested message meanwhile survives. If it holds B, B becomes the filter's record,
            // and a null left in place of A is passed on too.
            RegisteredFilter* f = filters.find(handle);
            if (f == nullptr || stored == given || stored == f->parameters) return;
            if (stored != nullptr && !memory.isHandle(stored)) return;  // not a handle of ours
            filters.setParameters(handle, stored, &memory);
        });
    }

    // A plug-in without a filter still gets the message, with a null menu item.
    SLErr sendMenu(PluginRecord& plugin, const char* selector) {
        SLMenuMessage message{};
        RegisteredFilter* f = firstFilterOf(plugin.ref);
        message.menuItem = f != nullptr ? f->menuItem : nullptr;
        return deliver(plugin, SL_CALLER_MENU, selector, message.d, &message);
    }

    // Here the common record is the whole message, so d serves as both head and body.
    SLErr sendPlain(PluginRecord& plugin, const std::string& caller, const std::string& selector) {
        SLMessageData d{};
        return deliver(plugin, caller, selector, d, &d);
    }

    // The plug-in a filter belongs to (falling back to the current one).
    PluginRecord* ownerOf(const RegisteredFilter& f) {
        PluginRecord* p = plugins.find(f.plugin);
        return p != nullptr ? p : plugins.find(current);
    }

    // The filter and the loaded plug-in it belongs to, or why no filter message can go.
    SLErr runnable(SLFilterHandle handle, RegisteredFilter*& filter, PluginRecord*& plugin) {
        // Both outputs may be used only after SL_ERR_NONE: with SL_ERR_BAD_STATE the filter is
        // already set, while the plug-in may be null or have no code loaded.
        filter = filters.find(handle);
        if (filter == nullptr) return SL_ERR_BAD_HANDLE;
        plugin = ownerOf(*filter);
        if (plugin == nullptr || !plugin->loaded()) return SL_ERR_BAD_STATE;
        return SL_ERR_NONE;
    }
};

namespace {

// Three states are needed: an explicit false must win over an environment that asks for checking,
// which a plain bool could not tell from "not set".
std::optional<bool> gCheckingDefault;  // unset: as the environment says

}  // namespace

void Host::setCheckingDefault(bool checking) { gCheckingDefault = checking; }

bool Host::checkingDefault() {
    // An explicit setting comes first. Otherwise only the exact text "1" turns checking on; "0",
    // "true" or no variable leaves it off.
    if (gCheckingDefault) return *gCheckingDefault;
    const char* wanted = std::getenv("STORMLACE_CHECK");
    return wanted != nullptr && std::strcmp(wanted, "1") == 0;
}

Host::Host() : impl_(std::make_unique<Impl>()) {
    // Chosen before services() exposes the memory, so allocations made through it fall under the
    // setting from the start.
    impl_->memory.setChecking(checkingDefault());
    HostServices& s = services();
    s.document = &impl_->document;
    s.random = &impl_->random;
    s.memory = &impl_->memory;
    s.filters = &impl_->filters;
    s.dialogs = &impl_->dialogs;
    s.plugins = &impl_->plugins;
    impl_->broker.setLedger(&impl_->ledger);
    for (auto table : {coreSuites(), admSuites(), loaderSuites()}) impl_->broker.publish(table);
}

Host::~Host() {
    // Has to run while the memory is alive, because the filters' parameter records are handles in
    // it.
    impl_->filters.removeFilters(nullptr, &impl_->memory);
    // impl_ is destroyed only after this body, so clearing the pointers here keeps code run by the
    // members' destructors from reaching objects already gone.
    services() = HostServices{};
    // The members go in reverse order of declaration; the plug-ins' code last.
}

Document& Host::document() { return impl_->document; }
RandomSource& Host::random() { return impl_->random; }
Memory& Host::memory() { return impl_->memory; }
FilterRegistry& Host::filters() { return impl_->filters; }
DialogManager& Host::dialogs() { return impl_->dialogs; }
void Host::setFrontEnd(DialogFrontEnd* frontEnd) { impl_->dialogs.setFrontEnd(frontEnd); }
PluginRegistry& Host::plugins() { return impl_->plugins; }
Ledger& Host::ledger() { return impl_->ledger; }
const Ledger& Host::ledger() const { return impl_->ledger; }

// ---- plug-ins ------------------------------------------------------------------------------

Status Host::loadPlugin(const std::string& path) {
    auto record = PluginLoader::load(path);
    SL_PROPAGATE(record);
    // A failed load has returned above, leaving the current plug-in as it was.
    impl_->current = impl_->plugins.add(std::move(record).value()).ref;
    return {};
}

// One bad file does not stop the others. With three files of which the second fails, the result is
// 2, `skipped` gains one reason and the third file's plug-in is the current one.
size_t Host::loadFolder(const std::string& folder, std::vector<std::string>* skipped) {
    size_t loaded = 0;
    for (const std::string& path : platform::listFiles(folder)) {
        const Status status = loadPlugin(path);
        if (status)
            ++loaded;
        else if (skipped != nullptr)
            skipped->push_back(status.error());
    }
    return loaded;
}

SLPluginRef Host::plugin() const { return impl_->current; }

// An unknown reference is ignored and the current plug-in stays.
void Host::setCurrentPlugin(SLPluginRef plugin) {
    if (impl_->plugins.find(plugin) != nullptr) impl_->current = plugin;
}

PluginRecord* Host::pluginRecord(SLPluginRef plugin) {
    return impl_->plugins.find(plugin != nullptr ? plugin : impl_->current);
}

const PluginResources* Host::resources(SLPluginRef plugin) const {
    return impl_->plugins.resources(plugin != nullptr ? plugin : impl_->current);
}

// ---- messages ------------------------------------------------------------------------------

SLErr Host::send(const std::string& caller, const std::string& selector) {
    // The record type depends on the caller, so the filter and menu callers branch off first; what
    // remains gets the common record.
    PluginRecord* p = impl_->plugins.find(impl_->current);
    if (p == nullptr || !p->loaded()) return SL_ERR_BAD_STATE;
    if (caller == SL_CALLER_FILTER) {
        RegisteredFilter* f = impl_->firstFilterOf(p->ref);
        if (f != nullptr) return impl_->sendFilter(*f, *p, selector.c_str());
        // With no filter registered, the plug-in still gets a record of the type it expects, with
        // a null filter and null parameters.
        SLFilterMessage message{};
        return impl_->deliver(*p, caller, selector, message.d, &message);
    }
    if (caller == SL_CALLER_MENU) return impl_->sendMenu(*p, selector.c_str());
    SLErr result = impl_->sendPlain(*p, caller, selector);
    // Only a successful Startup marks the plug-in started, while Shutdown clears the mark whatever
    // the answer.
    if (caller == SL_CALLER_INTERFACE && selector == SL_SELECTOR_STARTUP && result == 0)
        p->started = true;
    if (caller == SL_CALLER_INTERFACE && selector == SL_SELECTOR_SHUTDOWN) p->started = false;
    return result;
}

SLErr Host::startup() { return send(SL_CALLER_INTERFACE, SL_SELECTOR_STARTUP); }
SLErr Host::about() { return send(SL_CALLER_INTERFACE, SL_SELECTOR_ABOUT); }
SLErr Host::shutdown() { return send(SL_CALLER_INTERFACE, SL_SELECTOR_SHUTDOWN); }
SLErr Host::menuGo() { return send(SL_CALLER_MENU, SL_SELECTOR_GO); }
SLErr Host::menuUpdate() { return send(SL_CALLER_MENU, SL_SELECTOR_UPDATE); }

SLErr Host::unload() {
    PluginRecord* p = impl_->plugins.find(impl_->current);
    if (p == nullptr || !p->loaded()) return SL_ERR_BAD_STATE;
    // Must go out while the code is still loaded. An error answer is returned but does not keep
    // the code loaded.
    SLErr result = send(SL_CALLER_ACCESS, SL_SELECTOR_UNLOAD);
    if (impl_->ledger.inMessage()) return result;  // never unload code that is running
    // The entry points into the library, so it is cleared before the library goes. The record
    // itself stays registered, which lets reload bring the code back.
    p->entry = nullptr;
    p->library.reset();
    return result;
}

SLErr Host::reload() {
    PluginRecord* p = impl_->plugins.find(impl_->current);
    if (p == nullptr) return SL_ERR_BAD_STATE;
    // If the code cannot be loaded again, no Reload message is sent.
    if (!PluginLoader::reload(*p)) return SL_ERR_NOT_FOUND;
    return send(SL_CALLER_ACCESS, SL_SELECTOR_RELOAD);
}

// ---- filters -------------------------------------------------------------------------------

SLFilterHandle Host::filter(size_t index) const {
    size_t seen = 0;
    for (const RegisteredFilter* f : impl_->filters.filters()) {
        if (f->plugin != impl_->current) continue;
        // `seen` counts only the current plug-in's filters. With A current and the registry
        // holding A1, B1, A2, index 1 skips B1 and gives A2.
        if (seen++ == index) return f->handle;
    }
    return nullptr;
}

SLErr Host::getParameters(SLFilterHandle filter) {
    RegisteredFilter* f = nullptr;
    PluginRecord* p = nullptr;
    SL_TRY(impl_->runnable(filter, f, p));
    Document& doc = impl_->document;
    // Remembers who opened the operation: on failure this call closes only one it opened itself,
    // and on success it stays open for go.
    bool opened = !doc.inOperation();
    if (opened) doc.beginOperation();
    SLErr result = impl_->sendFilter(*f, *p, SL_SELECTOR_GET_PARAMETERS);
    if (result != 0 && opened) doc.endOperation();
    return result;
}

SLErr Host::go(SLFilterHandle filter) {
    RegisteredFilter* f = nullptr;
    PluginRecord* p = nullptr;
    SL_TRY(impl_->runnable(filter, f, p));
    Document& doc = impl_->document;
    if (!doc.inOperation()) doc.beginOperation();
    SLErr result = impl_->sendFilter(*f, *p, SL_SELECTOR_GO);
    // Closes the operation whatever Go answered, including one opened by an earlier getParameters.
    doc.endOperation();
    return result;
}

FilterRunResult Host::runFilter(SLFilterHandle filter, bool showDialog) {
    FilterRunResult run;
    RegisteredFilter* f = nullptr;
    PluginRecord* p = nullptr;
    // Checked before anything is sent. The error is reported in `go` with wentOn still false,
    // which tells it from an error the plug-in answered to Go.
    if (const SLErr err = impl_->runnable(filter, f, p)) {
        run.go = err;
        return run;
    }
    if (showDialog) {
        run.getParameters = getParameters(filter);
        if (run.getParameters != 0) return run;
    }
    run.go = go(filter);
    run.wentOn = true;
    return run;
}

std::optional<std::vector<uint8_t>> Host::parameters(SLFilterHandle filter) const {
    const RegisteredFilter* f = impl_->filters.find(filter);
    if (f == nullptr || f->parameters == nullptr || !impl_->memory.isHandle(f->parameters))
        return std::nullopt;
    size_t size = 0;
    if (impl_->memory.handleSize(f->parameters, &size) != 0) return std::nullopt;
    const auto* bytes = static_cast<const uint8_t*>(*f->parameters);
    // A handle of size zero is a record without bytes, so it gives an empty vector, unlike the
    // empty optional for no record.
    if (size == 0 || bytes == nullptr) return std::vector<uint8_t>{};
    return std::vector<uint8_t>(bytes, bytes + size);
}

SLErr Host::setParameters(SLFilterHandle filter, std::span<const uint8_t> bytes) {
    return slGuard([&]() -> SLErr {
        RegisteredFilter* f = impl_->filters.find(filter);
        if (f == nullptr) return SL_ERR_BAD_HANDLE;
        Memory& memory = impl_->memory;
        SLMemHandle h = f->parameters;
        // A handle the memory no longer knows is treated like none, and a new one is made.
        if (h == nullptr || !memory.isHandle(h)) {
            SL_TRY(memory.newHandle(bytes.size(), &h));
            if (const SLErr err = impl_->filters.setParameters(filter, h, &memory)) {
                // The registry did not take the handle, so it is still ours to dispose of;
                // otherwise it would leak.
                memory.disposeHandle(h);
                return err;
            }
        } else {
            // The handle stays the same and only its block is resized, so a plug-in's copy of the
            // handle remains valid.
            SL_TRY(memory.setHandleSize(h, bytes.size()));
        }
        // *h is read only after the resize, which may move the block. Empty input is skipped
        // because its data pointer may be null, which memcpy does not allow.
        if (!bytes.empty()) std::memcpy(*h, bytes.data(), bytes.size());
        return SL_ERR_NONE;
    });
}

// ---- test hooks ----------------------------------------------------------------------------

void Host::withholdSuite(const std::string& name, int32_t version) {
    impl_->broker.withhold(name, version);
}
void Host::restoreSuites() { impl_->broker.restore(); }
std::string Host::lastRefusedSuite() const {
    const auto& refusal = impl_->broker.lastRefusal();
    if (refusal.name.empty()) return {};
    return std::string(refusal.withheld ? "the host withheld" : "the host has no") + " suite \"" +
           refusal.name + "\" version " + std::to_string(refusal.version);
}
std::vector<int32_t> Host::suiteVersions(const std::string& name) const {
    return impl_->broker.versionsOf(name);
}
void Host::injectAllocationFailure(int64_t okBefore) {
    impl_->broker.injectAllocationFailure(okBefore);
}
void Host::setAcquireHook(std::function<void(const char*, int32_t)> hook) {
    impl_->broker.setAcquireHook(std::move(hook));
}

std::vector<std::string> Host::lastAcquiredSuites() const {
    // When the ledger has no last record, the list is empty.
    const MessageRecord* m = impl_->ledger.last();
    return m != nullptr ? m->acquiredNames() : std::vector<std::string>{};
}

int32_t Host::suitesOutstanding() const { return impl_->broker.outstanding(); }

SLBasicSuite* Host::basicSuite() { return SuiteBroker::basicSuite(); }

}  // namespace sl::host
