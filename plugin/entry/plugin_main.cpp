#include "entry/plugin_main.h"

#include "filter/filter_invocation.h"
#include "filter/filter_registration.h"
#include "shell/about_box.h"
#include "shell/error_box.h"
#include "shell/host_suites.h"
#include "shell/plugin_globals.h"
#include "shell/suite_table.h"
#include "sl_guard.h"

namespace stormlace {

namespace {

// "SP Access": the host unloads the code between messages and loads it again; the globals
// pointer waits in the message meanwhile. No suites are touched.
SLErr handleAccess(SLBasicSuite& basic, const char* selector, SLMessageData& message) {
    if (basic.IsEqual(selector, SL_SELECTOR_UNLOAD)) {
        message.globals = gGlobals;
    } else if (basic.IsEqual(selector, SL_SELECTOR_RELOAD)) {
        suiteNesting = 0;
        gGlobals = static_cast<PluginGlobals*>(message.globals);
    }
    return 0;
}

SLErr startup(SLMessageData& message) {
    void* block = nullptr;
    const SLErr error = gBlocks->AllocateBlock(sizeof(PluginGlobals), "globals", &block);
    gGlobals = static_cast<PluginGlobals*>(block);
    if (error != 0) {
        gGlobals = nullptr;
        return error;
    }
    if (gGlobals == nullptr) return SL_ERR_NO_MEMORY;
    *gGlobals = PluginGlobals{};
    gGlobals->basicSuite = message.basic;
    return registerFilter(message);
}

SLErr shutdown(SLMessageData& message) {
    const void* suite = nullptr;
    const SLErr error = message.basic->AcquireSuite(SL_BLOCKS_SUITE, 2, &suite);
    if (error == 0) {
        const auto* blocks = static_cast<const SLBlocksSuiteV2*>(suite);
        if (blocks != nullptr) blocks->FreeBlock(gGlobals);
        gGlobals = nullptr;
        message.basic->ReleaseSuite(SL_BLOCKS_SUITE, 2);
    }
    message.globals = nullptr;
    return error;
}

SLErr handleInterface(SLBasicSuite& basic, const char* selector, SLMessageData& message) {
    if (basic.IsEqual(selector, SL_SELECTOR_STARTUP)) return startup(message);
    if (basic.IsEqual(selector, SL_SELECTOR_ABOUT)) {
        showAboutBox(message);
        return 0;
    }
    if (basic.IsEqual(selector, SL_SELECTOR_SHUTDOWN)) return shutdown(message);
    return 0;
}

SLErr dispatch(SLBasicSuite& basic, const char* caller, const char* selector,
               SLMessageData& message) {
    if (basic.IsEqual(caller, SL_CALLER_INTERFACE))
        return handleInterface(basic, selector, message);
    if (basic.IsEqual(caller, SL_CALLER_MENU)) {
        // The plug-in adds no menu item of its own, so a menu's Go has nothing to act on.
        if (basic.IsEqual(selector, SL_SELECTOR_GO)) return SL_ERR_BAD_SELECTION;
        return 0;
    }
    if (basic.IsEqual(caller, SL_CALLER_FILTER)) {
        auto& filterMessage = reinterpret_cast<SLFilterMessage&>(message);
        if (basic.IsEqual(selector, SL_SELECTOR_GET_PARAMETERS))
            return getParameters(filterMessage);
        if (basic.IsEqual(selector, SL_SELECTOR_GO)) return goFilter(filterMessage);
    }
    return 0;
}

}  // namespace

SLErr pluginMain(const char* caller, const char* selector, void* message) noexcept {
    auto* data = static_cast<SLMessageData*>(message);
    if (data == nullptr || data->basic == nullptr || data->basic->IsEqual == nullptr)
        return SL_ERR_BAD_PARAMETER;
    SLBasicSuite& basic = *data->basic;

    // Each step is guarded on its own, so the suites are released even after a step that threw;
    // an exception of our own code answers SL_ERR_BAD_STATE, an allocation failure '!MEM'.
    if (basic.IsEqual(caller, SL_CALLER_ACCESS))
        return slGuard([&] { return handleAccess(basic, selector, *data); });

    SLErr result = slGuard([&] { return acquireSuites(&basic); });
    if (result == 0) result = slGuard([&] { return dispatch(basic, caller, selector, *data); });
    if (result != 0 && result != SL_ERR_SUITE_NOT_FOUND)
        (void)slGuard([&] { reportError(*data, result); });
    (void)slGuard([&] { return releaseSuites(&basic); });
    return result;
}

}  // namespace stormlace
