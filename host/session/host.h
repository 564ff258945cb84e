// The host facade: one host session that owns the document, the random source, memory, the
// filter registry, the dialog manager, the plug-in registry and the ledger, loads plug-ins and
// sends them messages. It is the one place that composes the rooms below it (core, adm,
// loader): the dialog manager learns the plug-ins' resources through the lookup the host
// gives it, so neither the dialog manager nor the loader includes the other.
//
// Construction fills services() (host/core/host_services.h) and destruction clears it, so one
// Host exists per process at a time. Every message goes through send(): it builds the message
// record (check word, plug-in reference, the globals slot kept for the plug-in, the basic
// suite), lets the ledger count what the message acquires and allocates, and stores the
// globals slot back afterwards. Messages may nest (a plug-in re-entered from inside a host
// call); the ledger keeps a record per message.
//
// Filter operations are undo operations of the document: runFilter() and getParameters()
// open one before Get Parameters; Go closes it. A Go without a dialog is an operation of its
// own.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/result.h"
#include "loader/ledger.h"
#include "resources/plugin_resources.h"
#include "sl_sdk.h"

namespace sl::host {

class Document;
class RandomSource;
class Memory;
class FilterRegistry;
class DialogManager;
class DialogFrontEnd;
class PluginRegistry;
struct PluginRecord;

struct FilterRunResult {
    SLErr getParameters = 0;  // result of Get Parameters (0 when no dialog was asked for)
    SLErr go = 0;             // result of Go (0 when it was not sent)
    bool wentOn = false;      // Go was sent
    // The operation's outcome: 'STOP' for a cancelled dialog, else the first error, else 0.
    SLErr result() const { return getParameters != 0 ? getParameters : go; }
};

class Host {
public:
    // The checking host: the memory it gives plug-ins carries guard bytes, and an overwrite of
    // them is a problem of the message in which it is found (core/memory.h), whose name the
    // ledger adds. Off by default, which costs nothing; on where the environment holds
    // STORMLACE_CHECK=1 (every test) or after setCheckingDefault(true) (stormlace --check).
    // A Host takes the setting when it is made; memory().setChecking() changes it after.
    static void setCheckingDefault(bool checking);
    static bool checkingDefault();

    Host();
    ~Host();  // clears services(), then unloads every plug-in's code (no messages are sent)
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    Document& document();
    RandomSource& random();
    Memory& memory();
    FilterRegistry& filters();
    DialogManager& dialogs();
    // The front end that runs the plug-ins' dialogs and shows their alerts (not owned; it must
    // outlive its use). Null selects the dialog manager's built-in headless front end.
    void setFrontEnd(DialogFrontEnd* frontEnd);
    PluginRegistry& plugins();
    Ledger& ledger();
    const Ledger& ledger() const;

    // ---- plug-ins ------------------------------------------------------------------------
    // Reads the file's resources and checks its property list (kind 'SPEA', interface version
    // 2, entry "PluginMain") BEFORE loading the code; then loads it and resolves the entry
    // (loader/plugin_loader.h). On failure the error says why (e.g. "x.so: no property list
    // ...", "x.so: plug-in kind is 'XXXX', not 'SPEA'") and nothing is registered. The loaded
    // plug-in becomes the current one.
    Status loadPlugin(const std::string& path);
    // Loads every file of `folder` (not recursive, in name order) with a valid property list;
    // files without one are skipped, and their reasons appended to `skipped` when given.
    // Returns the number loaded.
    size_t loadFolder(const std::string& folder, std::vector<std::string>* skipped = nullptr);
    SLPluginRef plugin() const;  // the current plug-in; null when none
    void setCurrentPlugin(SLPluginRef plugin);
    PluginRecord* pluginRecord(SLPluginRef plugin = nullptr);  // null = the current one
    const PluginResources* resources(SLPluginRef plugin = nullptr) const;

    // ---- messages to the current plug-in ------------------------------------------------
    SLErr startup();     // "SP Interface" / "Startup"
    SLErr about();       // "SP Interface" / "About"
    SLErr shutdown();    // "SP Interface" / "Shutdown"
    SLErr unload();      // "SP Access" / "Unload", then the code is unloaded (globals kept)
    SLErr reload();      // the code is loaded again, then "SP Access" / "Reload"
    SLErr menuGo();      // "AI Menu" / "AI Go" (menu item: the current plug-in's first filter's)
    SLErr menuUpdate();  // "AI Menu" / "AI Update"
    // Any caller and selector; the record is an SLFilterMessage for "AI Filter" (first filter
    // of the plug-in), an SLMenuMessage for "AI Menu", else the common record alone.
    // SL_ERR_BAD_STATE when there is no plug-in or its code is not loaded.
    SLErr send(const std::string& caller, const std::string& selector);

    // ---- filters ---------------------------------------------------------------------------
    // The `index`th filter the current plug-in registered; null when none.
    SLFilterHandle filter(size_t index = 0) const;
    // One undo operation: Get Parameters when showDialog, then Go unless it answered 'STOP'
    // or an error. Without a dialog only Go is sent, with the stored parameters.
    FilterRunResult runFilter(SLFilterHandle filter, bool showDialog);
    // Opens the operation (if none is open) and sends Get Parameters; a failure or 'STOP'
    // closes it again.
    SLErr getParameters(SLFilterHandle filter);
    // Sends Go (opening an operation when none is open) and closes the operation.
    SLErr go(SLFilterHandle filter);
    // The filter's stored parameter record as bytes; empty optional when it has none (or the
    // filter is foreign).
    std::optional<std::vector<uint8_t>> parameters(SLFilterHandle filter) const;
    // Replaces the record's bytes, creating the handle (host-owned, as the plug-in would
    // find it in a later Get Parameters) when there is none. BAD_HANDLE for a foreign filter.
    SLErr setParameters(SLFilterHandle filter, std::span<const uint8_t> bytes);

    // ---- test hooks ------------------------------------------------------------------------
    // AcquireSuite answers 'S!Fd' for this name and version until restoreSuites().
    void withholdSuite(const std::string& name, int32_t version);
    void restoreSuites();
    // The last suite the host answered 'S!Fd' for: "the host withheld suite \"NAME\" version
    // N" (or "has no suite ..." for one it does not publish); empty when none was refused.
    std::string lastRefusedSuite() const;
    // The versions of the suite `name` that the host publishes (none: no such suite).
    std::vector<int32_t> suiteVersions(const std::string& name) const;
    // The next allocation (block or handle) after `okBefore` successful ones fails with
    // '!MEM'; -1 cancels.
    void injectAllocationFailure(int64_t okBefore = 0);
    // Called after every AcquireSuite of any message (granted or not), e.g. to re-enter the
    // plug-in from inside a message. Null removes it.
    void setAcquireHook(std::function<void(const char* name, int32_t version)> hook);
    // "name version" of every suite the last top-level message acquired, in order.
    std::vector<std::string> lastAcquiredSuites() const;
    // Suite acquisitions not yet released, over all messages (0 between balanced messages).
    int32_t suitesOutstanding() const;
    // The basic suite the host passes in its messages.
    static SLBasicSuite* basicSuite();

    class Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace sl::host
