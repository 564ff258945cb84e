/*
 * Wraps the native reader and the staged-file writer for single files: reading puts the path into
 * its error messages, and writing commits only after staging has succeeded.
 */
#include "platform/atomic_file.h"

#include "platform/native_file.h"
#include "platform/staged_files.h"

namespace sl::host {

Result<std::string> readWholeFile(const std::string& path, size_t maxBytes) {
    auto bytes = native::readFile(path, maxBytes);
    if (bytes) return std::move(bytes).value();
    if (bytes.error().tooLarge)
        return fail(path + ": larger than " + std::to_string(maxBytes) + " bytes");
    return fail("cannot read " + path + ": " + bytes.error().reason);
}

Status writeFileAtomically(const std::string& path, std::string_view bytes) {
    StagedFiles files;
    SL_PROPAGATE(files.stage(path, std::string(bytes)));
    return files.commit();
}

}  // namespace sl::host
