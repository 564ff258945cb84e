// What a command-line program takes from the system before it starts work: its arguments as
// UTF-8 (every path in the host is UTF-8) and standard streams that pass bytes unchanged.
#pragma once

#include <string>
#include <vector>

namespace sl::host::native {

// The program's arguments in UTF-8. POSIX: argv as given. Windows: the wide command line,
// since argv is in the ANSI code page there and cannot name every file.
std::vector<std::string> utf8Arguments(int argc, char** argv);

// Standard input, output and error in binary mode, so what the program prints is the same
// bytes on every platform (Windows would turn each "\n" into "\r\n"). POSIX: nothing to do.
void useBinaryStandardStreams();

}  // namespace sl::host::native
