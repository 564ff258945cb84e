/*
 * Starts the command-line tool in a scratch folder, captures its output through files beside that
 * folder and reads them back into a result. The public run functions all end in one private
 * function, which takes an optional input text and an optional callback. The scratch folder
 * removes its files and the configuration folder next to it, so it must outlive the runs made in
 * it. The remaining functions check a refused run, convert parameter records and take SVG text
 * apart for comparison.
 */
#include "support/tool_process.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "formats/param_file.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace stormlace::cli_test {

namespace fs = std::filesystem;

namespace {

// An empty line in the middle counts, but a newline at the end adds none: "a\n\nb\n" gives "a", ""
// and "b". Empty text gives no lines.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A missing file and an empty one both give an empty string; a test that must tell them apart has
// to ask exists().
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace

std::vector<std::string> ToolResult::outLines() const { return splitLines(out); }
std::vector<std::string> ToolResult::errLines() const { return splitLines(err); }

ScratchFolder::ScratchFolder() : path_(stormlace::test::makeTempFolder("stormlace-cli-")) {
    if (path_.empty()) ADD_FAILURE() << "cannot make a folder in " << fs::temp_directory_path();
}

ScratchFolder::~ScratchFolder() {
    // The error_code overloads report a failure instead of throwing, which a destructor must not
    // do.
    std::error_code ec;
    fs::remove_all(path_, ec);
    fs::remove_all(configFolder(), ec);
}

std::string ScratchFolder::configFolder() const { return path_ + "-config"; }

void ScratchFolder::write(const std::string& name, const std::string& bytes) const {
    // A name may hold subfolders: for "a/b.txt" the folder "a" is made first, since ofstream
    // creates none.
    fs::create_directories(fs::path(file(name)).parent_path());
    std::ofstream out(file(name), std::ios::binary);
    out << bytes;
    ASSERT_TRUE(out.good()) << "cannot write " << file(name);
}

std::string ScratchFolder::read(const std::string& name) const { return readFile(file(name)); }

bool ScratchFolder::exists(const std::string& name) const { return fs::exists(file(name)); }

std::vector<std::string> ScratchFolder::entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path_))
        names.push_back(entry.path().filename().string());
    // directory_iterator promises no order; sorting lets a test compare with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

ToolResult runTool(const ScratchFolder& folder, const std::vector<std::string>& args) {
    return runToolWithInput(folder, args, {});
}

namespace {

ToolResult runToolWith(const ScratchFolder& folder, const std::vector<std::string>& args,
                       const std::optional<std::string>& input,
                       const std::function<void(long)>& whileRunning) {
    // The captured files lie beside the folder, NAME.out and NAME.err next to NAME, so that
    // entries() does not list them. Runs in the same folder share these names and so must follow
    // one another.
    const std::string outPath =
        folder.path() + "/../" + fs::path(folder.path()).filename().string() + ".out";
    const std::string errPath = outPath.substr(0, outPath.size() - 4) + ".err";
    std::vector<std::string> argv{STORMLACE_TOOL_PATH};
    argv.insert(argv.end(), args.begin(), args.end());

    ChildSetup setup;
    setup.environment = {{"XDG_CONFIG_HOME", folder.configFolder()}};
    setup.whileRunning = whileRunning;
    const std::string inPath = outPath.substr(0, outPath.size() - 4) + ".in";
    // An empty string still makes an input file, of zero bytes; without a value inPath stays
    // unset.
    if (input) {
        std::ofstream in(inPath, std::ios::binary);
        in << *input;
        setup.inPath = inPath;
    }
    ToolResult result;
    std::string error;
    result.status = runChild(argv, folder.path(), outPath, errPath, setup, error);
    std::error_code removed;
    if (input) fs::remove(inPath, removed);
    // This status comes with a message in `error`. It becomes a test failure and is handed on as
    // -1, the value for a tool that did not exit normally.
    if (result.status == -2) {
        ADD_FAILURE() << error;
        result.status = -1;
        return result;
    }
    result.out = readFile(outPath);
    result.err = readFile(errPath);
    std::error_code ec;
    fs::remove(outPath, ec);
    fs::remove(errPath, ec);
    return result;
}

}  // namespace

ToolResult runToolWithInput(const ScratchFolder& folder, const std::vector<std::string>& args,
                            const std::optional<std::string>& input) {
    return runToolWith(folder, args, input, {});
}

ToolResult runToolWatched(const ScratchFolder& folder, const std::vector<std::string>& args,
                          const std::function<void(long)>& whileRunning) {
    return runToolWith(folder, args, {}, whileRunning);
}

void expectRefused(const ToolResult& run, const ScratchFolder& folder, const std::string& message) {
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "stormlace: " + message + "\n");
    // Files the test itself wrote count too, so the folder must have been empty before the run.
    EXPECT_TRUE(folder.entries().empty()) << "the tool left files behind";
}

std::string recordBytes(const FilterParams& record) { return sl::host::encodeParams(record); }

FilterParams recordFrom(const std::string& bytes) {
    auto decoded = sl::host::decodeParams(bytes, "saved record");
    EXPECT_TRUE(decoded.ok()) << decoded.error();
    return decoded.ok() ? decoded.value() : FilterParams{};
}

std::vector<SvgPath> svgPaths(const std::string& svg) {
    std::vector<SvgPath> paths;
    static const std::regex element("<path ([^>]*)/>");
    static const std::regex attribute("([a-z-]+)=\"([^\"]*)\"");
    static const std::regex token("[MLCZ]|-?[0-9.]+(?:e-?[0-9]+)?");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), element);
         it != std::sregex_iterator(); ++it) {
        SvgPath path;
        const std::string attributes = (*it)[1];
        std::string d;
        for (auto a = std::sregex_iterator(attributes.begin(), attributes.end(), attribute);
             a != std::sregex_iterator(); ++a) {
            if ((*a)[1] == "d") d = (*a)[2];
            if ((*a)[1] == "fill") path.fill = (*a)[2];
            if ((*a)[1] == "stroke") path.stroke = (*a)[2];
        }
        char command = 0;
        std::vector<double> numbers;
        // Turns the numbers gathered since the last command into anchors. A C takes six at a time
        // and keeps the last two, the end point: "M0 0C1 1 2 2 3 3Z" gives the anchors (0,0) and
        // (3,3), one curve and a closed path. An incomplete group at the end is dropped.
        auto flush = [&]() {
            if (command == 'C') {
                for (size_t i = 0; i + 5 < numbers.size(); i += 6) {
                    path.anchors.emplace_back(numbers[i + 4], numbers[i + 5]);
                    ++path.curves;
                }
            } else {
                for (size_t i = 0; i + 1 < numbers.size(); i += 2)
                    path.anchors.emplace_back(numbers[i], numbers[i + 1]);
            }
            numbers.clear();
        };
        for (auto t = std::sregex_iterator(d.begin(), d.end(), token); t != std::sregex_iterator();
             ++t) {
            const std::string text = (*t)[0];
            if (text == "M" || text == "L" || text == "C" || text == "Z") {
                flush();
                command = text[0];
                if (command == 'Z') path.closed = true;
            } else {
                numbers.push_back(std::strtod(text.c_str(), nullptr));
            }
        }
        // An open path has no Z to flush its last coordinates.
        flush();
        paths.push_back(std::move(path));
    }
    return paths;
}

namespace {

// Cuts from the start of `open` to the end of `close`: "a<title>T</title>b" becomes "ab". Text
// lacking either mark comes back unchanged.
std::string without(const std::string& text, const std::string& open, const std::string& close) {
    const size_t begin = text.find(open);
    const size_t end = text.find(close);
    if (begin == std::string::npos || end == std::string::npos) return text;
    return text.substr(0, begin) + text.substr(end + close.size());
}

}  // namespace

std::string svgArt(const std::string& svg) {
    return without(without(svg, "<metadata", "</metadata>"), "<title>", "</title>");
}

}  // namespace stormlace::cli_test
