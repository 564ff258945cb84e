/*
 * Settles where a run's output goes and in which format, tests the destination before drawing, and
 * holds finished bytes back until commit. Names pass through placeOf, which follows links, so a
 * folder, a special file, a numbered descriptor and an ordinary file can be treated differently.
 * outputTarget, checkWritable and checkDistinctOutputs are checks that stage nothing. stageOutput
 * then exports a document into RunOutputs, and RunOutputs::commit releases what was staged.
 * Refusals from the host layer are turned into BadInput here.
 */
#include "output_file.h"

#include <filesystem>
#include <iostream>
#include <map>
#include <system_error>

#include "cli_error.h"
#include "platform/native_file.h"
#include "render/export_file.h"

namespace sl::cli {

namespace fs = std::filesystem;

namespace {

using Place = host::native::OutputPlace;

// Where the name leads, or nothing when its links cannot be followed (writing then says why).
std::optional<Place> placeOf(const std::string& path) {
    auto place = host::native::placeOf(path);
    if (!place) return std::nullopt;
    return std::move(place).value();
}

// An unresolved place counts as not direct, so such a name still goes through the extension and
// folder checks.
bool writtenDirectly(const std::optional<Place>& place) {
    return place && (place->kind == Place::Kind::Special || place->kind == Place::Kind::Descriptor);
}

}  // namespace

// An explicit format is looked up first and the file name is then not consulted. With "-" and no
// format, the SVG default of OutputTarget stands.
OutputTarget outputTarget(const std::string& path, const std::string& format) {
    OutputTarget target;
    const std::optional<Place> place = path == "-" ? std::nullopt : placeOf(path);
    // Descriptor 1 is the process's standard output, so a name leading there sets the flag just as
    // "-" does. Another descriptor leaves it false.
    target.standardOutput =
        path == "-" || (place && place->kind == Place::Kind::Descriptor && place->descriptor == 1);
    if (!format.empty()) {
        const auto named = host::exportFormatNamed(format);
        if (!named) throw BadInput("--format: " + named.error());
        target.format = named.value();
    } else if (path != "-") {
        // The name is tried before the kind of place, so a FIFO called out.png gives PNG, while
        // /dev/null, which has no extension, keeps SVG.
        const auto byName = host::exportFormatOf(path);
        if (byName)
            target.format = byName.value();
        else if (writtenDirectly(place))  // a pipe or a device has no name to go by
            ;
        else if (std::filesystem::path(path).extension().empty())
            throw BadInput("-o " + path +
                           ": the name says no format: end it in .svg, .png, .pdf, .json, "
                           ".hpgl or .gcode (-o " + path + ".svg), or give --format");
        else
            throw BadInput("-o " + path + ": " + byName.error());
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
    // Reached only by a value outside the enumerators. The switch has no default, which lets a
    // compiler warn when a new format lacks a case.
    return "SVG";
}

// "out/art.svg" gives "out". "art.svg" has no parent path, and an empty folder name would fail the
// directory test in checkWritable, hence ".".
std::string folderOf(const std::string& path) {
    const fs::path target(path);
    return target.has_parent_path() ? target.parent_path().string() : std::string(".");
}

void checkWritable(const std::string& path, const std::string& option) {
    const std::optional<Place> place = placeOf(path);
    if (place && place->kind == Place::Kind::Folder)
        throw BadInput(option + " " + path + ": is a folder");
    // The folder probe below would be wrong here: writing to /dev/null needs no right to create
    // files in /dev.
    if (writtenDirectly(place)) return;  // opened as it is when the run's files are written
    // A link's target is what gets replaced: its folder must take the new file.
    const std::string end = place ? place->path : path;
    const fs::path folder = folderOf(end);
    std::error_code ec;
    // The error_code overloads keep a failed lookup from throwing filesystem_error, so the user
    // gets a BadInput that names the option.
    if (!fs::is_directory(folder, ec)) {
        if (fs::exists(folder, ec))
            throw BadInput(option + " " + path + ": " + folder.string() + " is not a folder");
        throw BadInput(option + " " + path + ": the folder " + folder.string() + " does not exist");
    }
    // A probe file beside the target proves the folder takes new files (as the atomic writer
    // needs); it removes itself at once. Its name is short and unique, whatever the target is
    // called.
    const auto probe = host::native::NewFile::create((folder / ".stormlace-probe-").string());
    if (!probe)
        throw BadInput(option + " " + path + ": cannot write in " + folder.string() + ": " +
                       probe.error());
}

// The map keeps the first output seen under each file key. emplace does not replace an existing
// entry, so on a clash the iterator leads to the earlier output and the message can name both
// options. The stored pointers refer into `outputs`, which outlives the map.
void checkDistinctOutputs(const std::vector<std::pair<std::string, std::string>>& outputs) {
    std::map<std::string, const std::pair<std::string, std::string>*> seen;
    for (const auto& output : outputs) {
        // An empty name and "-" name no file, so they take no part in the comparison.
        if (output.second.empty() || output.second == "-") continue;
        const auto [it, fresh] = seen.emplace(host::fileKey(output.second), &output);
        if (fresh) continue;
        const auto& first = *it->second;
        throw BadInput(output.first + " " + output.second + ": " + first.first + " " +
                       first.second + " is the same file; each output needs a file of its own");
    }
}

void RunOutputs::stage(const std::string& path, std::string bytes) {
    if (const host::Status staged = files_.stage(path, std::move(bytes)); !staged)
        throw BadInput(staged.error());
}

// The bytes wait in memory, and a second call replaces those of the first.
void RunOutputs::stageStandardOutput(std::string bytes) { standardOutput_ = std::move(bytes); }

void RunOutputs::commit() {
    // Standard output goes first: if it fails, the throw comes before any staged file is put in
    // place. The optional tells "nothing staged" from staged bytes that happen to be empty.
    if (standardOutput_) {
        std::cout.write(standardOutput_->data(),
                        static_cast<std::streamsize>(standardOutput_->size()));
        // Without the flush, a failed write could still sit in the buffer and the check below
        // would miss it.
        std::cout.flush();
        if (!std::cout) throw BadInput("cannot write to standard output");
    }
    if (const host::Status committed = files_.commit(); !committed)
        throw BadInput(committed.error());
}

void stageOutput(RunOutputs& outputs, const std::string& path, const OutputTarget& target,
                 const host::Document& document, const host::ExportOptions& options) {
    // The whole export is made in memory first, so a document that cannot be exported stages
    // nothing.
    auto bytes = host::exportBytes(target.format, document, options);
    if (!bytes)
        throw BadInput((target.standardOutput ? "standard output" : path) + ": " + bytes.error());
    // The choice goes by the path, not by target.standardOutput: /dev/stdout is staged under its
    // name like a file, and the flag affects just the wording of the error above.
    if (path == "-")
        outputs.stageStandardOutput(std::move(bytes).value());
    else
        outputs.stage(path, std::move(bytes).value());
}

}  // namespace sl::cli
