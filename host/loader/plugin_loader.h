// Turning a plug-in file into a registered plug-in's record, and its code back into memory
// after an unload. One sequence serves both: read the resources, check the property list,
// open the library, resolve the entry the property list names. No code of the file runs
// before its declaration is checked.
#pragma once

#include <memory>
#include <string>

#include "platform/result.h"
#include "loader/plugin_registry.h"

namespace sl::host {

class PluginLoader {
public:
    // A record with the file's resources, its code loaded and its entry resolved, ready for
    // the registry. Fails with "<file name>: <why>", e.g. "x.so: no property list (the file
    // carries no resources)" or "x.so: plug-in kind is 'XXXX', not 'SPEA'".
    static Result<std::unique_ptr<PluginRecord>> load(const std::string& path);

    // Loads the code of a registered plug-in whose code was unloaded, from its file, against
    // the resources read at load time. The record is unchanged on failure.
    static Status reload(PluginRecord& record);
};

}  // namespace sl::host
