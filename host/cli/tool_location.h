// Where the tool finds its plug-in: beside its own executable, so that an installed tool and
// a tool in the build folder each load their own plug-in, wherever they were built or put.
#pragma once

#include <string>

namespace sl::cli {

// The folder of the running executable; empty when the system cannot say.
std::string toolFolder();

// The plug-in folder for the tool in `toolFolder`: the installed layout's plug-in folder
// relative to the executables' (STORMLACE_PLUGIN_DIR_FROM_BIN, e.g. ../lib/stormlace) when the
// module is there, else the build folder's layout (../plugins from host/).
std::string pluginFolderFor(const std::string& toolFolder);

}  // namespace sl::cli
