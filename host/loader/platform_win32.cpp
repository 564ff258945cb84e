// The loader's platform module for Windows: resources through the resource functions of a
// module mapped as data (no code runs), code through LoadLibrary/GetProcAddress.
#if defined(_WIN32)

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "loader/platform.h"

namespace sl::host {

namespace {

std::wstring widen(const std::string& utf8) {
    if (utf8.empty()) return {};
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
    return wide;
}

std::string narrow(const wchar_t* wide) {
    int n = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1) return {};
    std::string utf8(static_cast<size_t>(n - 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8.data(), n, nullptr, nullptr);
    return utf8;
}

std::string systemMessage(DWORD code) {
    wchar_t* text = nullptr;
    DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                 FORMAT_MESSAGE_IGNORE_INSERTS,
                             nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string message = n != 0 && text != nullptr ? narrow(text) : "error " + std::to_string(code);
    if (text != nullptr) LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r'))
        message.pop_back();
    return message;
}

ResourceName nameOf(LPCWSTR name) {
    ResourceName n;
    if (IS_INTRESOURCE(name)) n.id = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(name));
    else n.text = narrow(name);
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
    if (module == nullptr) return fail(systemMessage(GetLastError()));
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
        return fail("not a shared object (" + systemMessage(GetLastError()) + ")");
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
