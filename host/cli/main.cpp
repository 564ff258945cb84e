// The `stormlace` tool: draws Stormlace art from the command line through the real plug-in.
#include <string>
#include <vector>

#include "commands.h"
#include "platform/native_program.h"

int main(int argc, char** argv) {
    sl::host::native::useBinaryStandardStreams();
    std::vector<std::string> args = sl::host::native::utf8Arguments(argc, argv);
    std::vector<char*> pointers;
    for (std::string& arg : args) pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    return sl::cli::runTool(static_cast<int>(args.size()), pointers.data());
}
