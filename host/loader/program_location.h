// Where a front end finds its plug-in: beside its own executable, so that an installed program
// and a program in the build folder each load their own plug-in, wherever they were built or
// put. The tool and the studio both ask here.
#pragma once

#include <string>

namespace sl::host {

// The folder of the running executable; empty when the system cannot say.
std::string programFolder();

// The plug-in folder for a program in `programFolder`: the installed layout's plug-in folder
// relative to the executables' (STORMLACE_PLUGIN_DIR_FROM_BIN, e.g. ../lib/stormlace) when the
// module is there, else the build folder's layout (../plugins from host/).
std::string pluginFolderFor(const std::string& programFolder);

// pluginFolderFor(programFolder()): the folder a front end's default plug-in is in.
std::string pluginFolderBesideProgram();

}  // namespace sl::host
