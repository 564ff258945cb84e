// Where `stormlace generate` writes: a file in the format its extension (or --format) names,
// or standard output ("-"); all the files of one run land together or none does.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/document.h"
#include "platform/staged_files.h"
#include "render/export_file.h"

namespace sl::cli {

struct OutputTarget {
    host::ExportFormat format = host::ExportFormat::Svg;
    bool standardOutput = false;  // -o -, or a name of the process's standard output
};

// The target `path` names: "-" (and /dev/stdout) is standard output; a FIFO or a device
// (/dev/null) takes SVG unless its name has a known extension; `format` (--format), when
// given, wins over the extension. Throws BadInput for an unknown format or a file name
// without one.
OutputTarget outputTarget(const std::string& path, const std::string& format);
std::string formatName(host::ExportFormat format);  // "SVG", "JSON", "PNG", "PDF"

// The folder a file goes into ("." for a bare name).
std::string folderOf(const std::string& path);

// Throws BadInput when `path` cannot be written (a missing or read-only folder, a folder in its
// place), before anything is drawn. Leaves nothing behind.
void checkWritable(const std::string& path, const std::string& option);

// Throws BadInput, before anything is written, when two of the files a run writes are one
// file (`-o art.svg --save-params art.svg`, also through links or other spellings): the second
// would replace the first. Each entry is the option and its file.
void checkDistinctOutputs(const std::vector<std::pair<std::string, std::string>>& outputs);

// Everything one run writes: each file is staged (written under a temporary name) as the run
// makes it, and commit() puts them all in place once all were written. Destroyed without
// commit(), it leaves nothing behind.
class RunOutputs {
public:
    // Stages the bytes for `path`; throws BadInput when they cannot be written.
    void stage(const std::string& path, std::string bytes);
    void stageStandardOutput(std::string bytes);  // written at commit()
    void commit();  // throws BadInput when a file cannot be put in place

private:
    host::StagedFiles files_;
    std::optional<std::string> standardOutput_;
};

// Exports the document into `outputs`; SVG and PDF files also carry the run record. Throws
// BadInput when the document cannot be exported or the file not written.
void stageOutput(RunOutputs& outputs, const std::string& path, const OutputTarget& target,
                 const host::Document& document, const host::ExportOptions& options);

}  // namespace sl::cli
