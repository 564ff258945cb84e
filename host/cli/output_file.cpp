#include "output_file.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "cli_error.h"
#include "io/cairo_render.h"
#include "io/json_document.h"
#include "io/svg_writer.h"

namespace sl::cli {

namespace fs = std::filesystem;

OutputFormat outputFormatOf(const std::string& path) {
    std::string ext = fs::path(path).extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".svg") return OutputFormat::Svg;
    if (ext == ".json") return OutputFormat::Json;
    if (ext == ".png") return OutputFormat::Png;
    if (ext == ".pdf") return OutputFormat::Pdf;
    throw BadInput("-o " + path + ": unknown output format '" + ext +
                   "' (use .svg, .json, .png or .pdf)");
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
    // needs); it is removed at once.
    // The probe's name is short and unique, whatever the target is called.
    std::string probe = (folder / ".stormlace-probe-XXXXXX").string();
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) throw BadInput(option + " " + path + ": cannot write in " + folder.string());
    ::close(fd);
    ::unlink(probe.c_str());
}

void writeOutput(const std::string& path, const host::Document& document,
                 const host::io::RunRecord& run) {
    host::Status status;
    switch (outputFormatOf(path)) {
        case OutputFormat::Svg:
            status = host::io::writeSvgFile(path, document, &run);
            break;
        case OutputFormat::Json:
            status = host::io::writeDocumentFile(path, document);
            break;
        case OutputFormat::Png:
            status = host::io::writePngFile(path, document);
            break;
        case OutputFormat::Pdf:
            status = host::io::writePdfFile(path, document);
            break;
    }
    if (!status) throw BadInput(status.error());
}

}  // namespace sl::cli
