/*
 * Owns the plug-in records and maps references to them. Each record sits in records_, which owns
 * it and keeps loading order, and in handles_, which resolves its reference; add and remove must
 * change both together. Lookups go through handles_ alone.
 */
#include "loader/plugin_registry.h"

#include "loader/platform.h"

namespace sl::host {

// Defined here because the header only declares Library, and destroying the unique_ptr to it needs
// the full type from platform.h.
PluginRecord::PluginRecord() = default;
PluginRecord::~PluginRecord() = default;

PluginRegistry::PluginRegistry() = default;
PluginRegistry::~PluginRegistry() = default;

PluginRecord& PluginRegistry::add(std::unique_ptr<PluginRecord> record) {
    PluginRecord& added = *record;
    records_.push_back(std::move(record));
    try {
        added.ref = static_cast<SLPluginRef>(handles_.add(HandleKind::Plugin, &added));
    } catch (...) {
        // Without a reference the record could never be found or removed, so it leaves the list
        // before the exception goes on.
        records_.pop_back();
        throw;
    }
    return added;
}

bool PluginRegistry::remove(SLPluginRef ref) {
    PluginRecord* record = find(ref);
    if (record == nullptr) return false;
    handles_.remove(ref);  // its reference dies for good
    // Destroys the record and with it its library, so `record` dangles afterwards.
    std::erase_if(records_,
                  [&](const std::unique_ptr<PluginRecord>& r) { return r.get() == record; });
    return true;
}

PluginRecord* PluginRegistry::find(SLPluginRef ref) {
    return handles_.find(ref, HandleKind::Plugin);
}

const PluginRecord* PluginRegistry::find(SLPluginRef ref) const {
    return handles_.find(ref, HandleKind::Plugin);
}

const PluginResources* PluginRegistry::resources(SLPluginRef ref) const {
    const PluginRecord* record = find(ref);
    return record != nullptr ? &record->resources : nullptr;
}

std::vector<PluginRecord*> PluginRegistry::all() {
    std::vector<PluginRecord*> records;
    for (auto& record : records_) records.push_back(record.get());
    return records;
}

size_t PluginRegistry::size() const { return records_.size(); }

}  // namespace sl::host
