// One published suite: what the basic suite's AcquireSuite looks up by name and version.
#pragma once

#include <cstdint>
#include <span>

namespace sl::host {

struct SuiteEntry {
    const char* name;   // the host's lookup string, e.g. "AI Art Suite"
    int32_t version;    // each published version has its own entry and struct
    const void* suite;  // static table of function pointers; lives for the whole process
};

// Suites of the art host (host/core) and of the dialog manager (host/adm).
std::span<const SuiteEntry> coreSuites();
std::span<const SuiteEntry> admSuites();
// "SP Access Suite", which answers for loaded plug-ins (host/loader).
std::span<const SuiteEntry> loaderSuites();

}  // namespace sl::host
