// Runs the built `stormlace` tool as a subprocess in a scratch folder of its own and collects
// what it printed and wrote.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "stormlace_params.h"

namespace stormlace::cli_test {

struct ToolResult {
    int status = -1;  // exit status; -1 when the tool did not exit normally
    std::string out;
    std::string err;
    std::vector<std::string> outLines() const;
    std::vector<std::string> errLines() const;
};

// A fresh, empty folder, removed with everything in it at the end.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }
    // The user's configuration folder for the tools run here (XDG_CONFIG_HOME), beside the
    // folder so that it is not one of its entries; removed with it.
    std::string configFolder() const;
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    void write(const std::string& name, const std::string& bytes) const;
    std::string read(const std::string& name) const;  // empty when missing
    bool exists(const std::string& name) const;
    std::vector<std::string> entries() const;  // names in the folder, sorted

private:
    std::string path_;
};

// Runs `stormlace args...` with the scratch folder as working directory and its own
// configuration folder; standard input is empty, or `input` with runToolWithInput.
ToolResult runTool(const ScratchFolder& folder, const std::vector<std::string>& args);
ToolResult runToolWithInput(const ScratchFolder& folder, const std::vector<std::string>& args,
                            const std::optional<std::string>& input);
// runTool, calling `whileRunning` with the tool's process id while it runs (and waiting for
// the tool only when it returns).
ToolResult runToolWatched(const ScratchFolder& folder, const std::vector<std::string>& args,
                          const std::function<void(long processId)>& whileRunning);

// Bad input as the tool must refuse it: exit status 1, nothing on standard output, exactly
// "stormlace: MESSAGE" on standard error and no file left in `folder`.
void expectRefused(const ToolResult& run, const ScratchFolder& folder, const std::string& message);

// The 228 bytes of a record, little-endian as in parameter files, and back.
std::string recordBytes(const FilterParams& record);
FilterParams recordFrom(const std::string& bytes);  // fails the test on a wrong size

// Every <path d="..."> of an SVG: its anchors in artwork order and whether it is closed.
struct SvgPath {
    std::vector<std::pair<double, double>> anchors;
    int curves = 0;  // cubic segments
    bool closed = false;
    std::string fill;    // the fill attribute
    std::string stroke;  // the stroke attribute
};
std::vector<SvgPath> svgPaths(const std::string& svg);
// The SVG without its <metadata> and <title> elements (which name the run): the art alone.
std::string svgArt(const std::string& svg);

}  // namespace stormlace::cli_test
