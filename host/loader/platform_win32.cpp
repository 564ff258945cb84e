// The loader's platform module for Windows: resources through the resource functions of a
// module mapped as data (no code runs), code through LoadLibrary/GetProcAddress.
#if defined(_WIN32)

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/win32_text.h"
#include "loader/platform.h"

namespace sl::host {

namespace {

using win32::narrow;
using win32::widen;

// The system's message for `code`; an insert names the file (Wine's "Bad EXE format for %1.").
std::string systemMessage(DWORD code, const std::string& path) {
    return win32::systemMessage(code, platform::fileName(path));
}

// Whether the image of a module mapped as data is a DLL, not a program. A program's image
// maps too, and LoadLibrary takes it, but runs none of its start-up code.
bool isDll(HMODULE dataModule) {
    // The handle of a module mapped as data carries flags in its low bits.
    const auto* base =
        reinterpret_cast<const uint8_t*>(reinterpret_cast<uintptr_t>(dataModule) & ~uintptr_t{3});
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    return (nt->FileHeader.Characteristics & IMAGE_FILE_DLL) != 0;
}

ResourceName nameOf(LPCWSTR name) {
    ResourceName n;
    if (IS_INTRESOURCE(name))
        n.id = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(name));
    else
        n.text = narrow(name);
    return n;
}

struct Walk {
    HMODULE module;
    std::vector<RawResource>* out;
    LPCWSTR type = nullptr;
    LPCWSTR name = nullptr;
};

BOOL CALLBACK onLanguage(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language,
                         LONG_PTR param) {
    auto* walk = reinterpret_cast<Walk*>(param);
    HRSRC found = FindResourceExW(module, type, name, language);
    if (found == nullptr) return TRUE;
    HGLOBAL loaded = LoadResource(module, found);
    const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
    DWORD size = SizeofResource(module, found);
    RawResource res;
    res.type = nameOf(type);
    res.name = nameOf(name);
    res.language = language;
    if (data != nullptr) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        res.data.assign(bytes, bytes + size);
    }
    walk->out->push_back(std::move(res));
    return TRUE;
}

BOOL CALLBACK onName(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR param) {
    EnumResourceLanguagesW(module, type, name, onLanguage, param);
    return TRUE;
}

BOOL CALLBACK onType(HMODULE module, LPWSTR type, LONG_PTR param) {
    EnumResourceNamesW(module, type, onName, param);
    return TRUE;
}

}  // namespace

Result<std::unique_ptr<Library>> Library::open(const std::string& path) {
    HMODULE module = LoadLibraryW(widen(path).c_str());
    if (module == nullptr) return fail(systemMessage(GetLastError(), path));
    return std::unique_ptr<Library>(new Library(module));
}

Library::~Library() {
    if (native_ != nullptr) FreeLibrary(static_cast<HMODULE>(native_));
}

void* Library::symbol(const char* name) const {
    if (native_ == nullptr || name == nullptr) return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(native_), name));
}

namespace platform {

std::string_view moduleSuffix() { return ".dll"; }

Result<std::vector<RawResource>> readModuleResources(const std::string& path) {
    SL_PROPAGATE(readFile(path));
    HMODULE module = LoadLibraryExW(widen(path).c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (module == nullptr)
        return fail("not a shared object (" + systemMessage(GetLastError(), path) + ")");
    if (!isDll(module)) {
        FreeLibrary(module);
        return fail("not a shared object (a program, not a DLL)");
    }
    std::vector<RawResource> resources;
    Walk walk{module, &resources};
    EnumResourceTypesW(module, onType, reinterpret_cast<LONG_PTR>(&walk));
    FreeLibrary(module);
    if (resources.empty()) return fail("no resources");
    return resources;
}

}  // namespace platform
}  // namespace sl::host

#endif
