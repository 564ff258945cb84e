// The plug-ins the host knows: file, resources, code (while loaded) and the globals slot the
// host keeps for each between messages. Reached by the suites through services().plugins.
//
// An SLPluginRef is a handle of the registry's table (core/handle_table.h), never a pointer the
// plug-in could forge: a null, removed, foreign or wrong-kind reference finds nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/handle_map.h"
#include "resources/plugin_resources.h"
#include "sl_plugin.h"

namespace sl::host {

class Library;  // loader/platform.h: one loaded shared library

struct PluginRecord {
    SLPluginRef ref = nullptr;
    std::string path;      // as given to the loader
    std::string fileName;  // last path component; what "SP Access Suite" answers
    PluginResources resources;
    std::unique_ptr<Library> library;  // null while the code is unloaded
    SLPluginMainProc entry = nullptr;  // null while the code is unloaded
    void* globals = nullptr;           // the message's globals slot, kept across messages
    bool started = false;              // Startup answered 0 and no Shutdown since

    PluginRecord();
    ~PluginRecord();
    PluginRecord(const PluginRecord&) = delete;
    PluginRecord& operator=(const PluginRecord&) = delete;
    bool loaded() const { return entry != nullptr; }
};

class PluginRegistry {
public:
    PluginRegistry();
    ~PluginRegistry();
    PluginRegistry(const PluginRegistry&) = delete;
    PluginRegistry& operator=(const PluginRegistry&) = delete;

    // Takes a record filled by the loader and gives it a reference (set in the record).
    // Throws std::bad_alloc, taking nothing.
    PluginRecord& add(std::unique_ptr<PluginRecord> record);
    // Forgets the plug-in (its code is unloaded if still loaded); false for a foreign ref.
    bool remove(SLPluginRef ref);

    PluginRecord* find(SLPluginRef ref);  // null for a null, removed or foreign reference
    const PluginRecord* find(SLPluginRef ref) const;
    // The resources of `ref`, or null: what the dialog manager reads string lists and dialog
    // templates from.
    const PluginResources* resources(SLPluginRef ref) const;
    std::vector<PluginRecord*> all();  // in order of loading
    size_t size() const;

private:
    std::vector<std::unique_ptr<PluginRecord>> records_;  // in order of loading
    HandleMap<PluginRecord> handles_;
};

}  // namespace sl::host
