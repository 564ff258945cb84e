// The `stormlace` tool: draws Stormlace art from the command line through the real plug-in.
#include "commands.h"

int main(int argc, char** argv) { return sl::cli::runTool(argc, argv); }
