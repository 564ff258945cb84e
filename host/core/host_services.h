// The services that the host's suites act on.
//
// Suite operations are plain C function pointers without a context argument, so they reach
// the host's state through this one process-wide record. The host facade (host/session/host.h)
// owns every object named here, fills the record when it starts and clears it when it stops;
// nothing else writes it. One host session exists per process at a time.
#pragma once

namespace sl::host {

class Document;        // host/core/document.h: page, art, styles, swatches, views, undo
class RandomSource;    // host/core/random_source.h: seeded or scripted numbers in [0, 1)
class Memory;          // host/core/memory.h: SP blocks and MdMemory handles, with counts
class FilterRegistry;  // host/core/filter_registry.h: registered filters, menu items, params
class DialogManager;   // host/adm/dialog_manager.h: dialogs, items, lists, alerts, tracking
class PluginRegistry;  // host/loader/plugin_registry.h: loaded plug-ins and their resources

struct HostServices {
    Document* document = nullptr;
    RandomSource* random = nullptr;
    Memory* memory = nullptr;
    FilterRegistry* filters = nullptr;
    DialogManager* dialogs = nullptr;
    PluginRegistry* plugins = nullptr;
};

// The current services; every pointer is null outside a host session.
HostServices& services();

}  // namespace sl::host
