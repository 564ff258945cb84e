#include "output_file.h"

#include <filesystem>
#include <iostream>
#include <system_error>

#include "cli_error.h"
#include "platform/atomic_file.h"
#include "render/export_file.h"
#include "platform/native_file.h"

namespace sl::cli {

namespace fs = std::filesystem;

OutputTarget outputTarget(const std::string& path, const std::string& format) {
    OutputTarget target;
    target.standardOutput = path == "-";
    if (!format.empty()) {
        const auto named = host::exportFormatNamed(format);
        if (!named) throw BadInput("--format: " + named.error());
        target.format = named.value();
    } else if (!target.standardOutput) {
        const auto byName = host::exportFormatOf(path);
        if (!byName) throw BadInput("-o " + path + ": " + byName.error());
        target.format = byName.value();
    }
    return target;
}

std::string formatName(host::ExportFormat format) {
    switch (format) {
        case host::ExportFormat::Svg: return "SVG";
        case host::ExportFormat::Json: return "JSON";
        case host::ExportFormat::Png: return "PNG";
        case host::ExportFormat::Pdf: return "PDF";
        case host::ExportFormat::Hpgl: return "HPGL";
        case host::ExportFormat::Gcode: return "G-code";
    }
    return "SVG";
}

std::string folderOf(const std::string& path) {
    const fs::path target(path);
    return target.has_parent_path() ? target.parent_path().string() : std::string(".");
}

void checkWritable(const std::string& path, const std::string& option) {
    const fs::path target(path);
    std::error_code ec;
    if (fs::is_directory(target, ec)) throw BadInput(option + " " + path + ": is a folder");
    const fs::path folder = folderOf(path);
    if (!fs::is_directory(folder, ec)) {
        if (fs::exists(folder, ec))
            throw BadInput(option + " " + path + ": " + folder.string() + " is not a folder");
        throw BadInput(option + " " + path + ": the folder " + folder.string() + " does not exist");
    }
    // A probe file beside the target proves the folder takes new files (as the atomic writer
    // needs); it removes itself at once. Its name is short and unique, whatever the target is
    // called.
    const auto probe = host::native::NewFile::create((folder / ".stormlace-probe-").string());
    if (!probe) throw BadInput(option + " " + path + ": cannot write in " + folder.string());
}

void writeOutput(const std::string& path, const OutputTarget& target,
                 const host::Document& document, const host::ExportOptions& options) {
    auto bytes = host::exportBytes(target.format, document, options);
    if (!bytes)
        throw BadInput((target.standardOutput ? "standard output" : path) + ": " + bytes.error());
    if (target.standardOutput) {
        std::cout.write(bytes.value().data(), static_cast<std::streamsize>(bytes.value().size()));
        std::cout.flush();
        if (!std::cout) throw BadInput("cannot write to standard output");
        return;
    }
    if (const host::Status status = host::writeFileAtomically(path, bytes.value()); !status)
        throw BadInput(status.error());
}

}  // namespace sl::cli
