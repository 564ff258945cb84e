#include "output_file.h"

#include <filesystem>
#include <system_error>

#include "cli_error.h"
#include "io/export_file.h"
#include "io/native_file.h"

namespace sl::cli {

namespace fs = std::filesystem;

void checkOutputFormat(const std::string& path) {
    if (const auto format = host::io::exportFormatOf(path); !format)
        throw BadInput("-o " + path + ": " + format.error());
}

void checkWritable(const std::string& path, const std::string& option) {
    const fs::path target(path);
    std::error_code ec;
    if (fs::is_directory(target, ec)) throw BadInput(option + " " + path + ": is a folder");
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ec)) {
        if (fs::exists(folder, ec))
            throw BadInput(option + " " + path + ": " + folder.string() + " is not a folder");
        throw BadInput(option + " " + path + ": the folder " + folder.string() + " does not exist");
    }
    // A probe file beside the target proves the folder takes new files (as the atomic writer
    // needs); it removes itself at once. Its name is short and unique, whatever the target is
    // called.
    const auto probe = host::io::native::NewFile::create((folder / ".stormlace-probe-").string());
    if (!probe) throw BadInput(option + " " + path + ": cannot write in " + folder.string());
}

void writeOutput(const std::string& path, const host::Document& document,
                 const host::io::RunRecord& run) {
    if (const host::Status status = host::io::exportDocument(path, document, &run); !status)
        throw BadInput(status.error());
}

}  // namespace sl::cli
