#include "session.h"

#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "adm/dialog_manager.h"
#include "cli_error.h"
#include "core/memory.h"
#include "loader/program_location.h"

namespace sl::cli {

std::string resolvePluginPath(const std::string& option) {
    return host::resolvePluginPath(option, host::pluginFolderBesideProgram());
}

namespace {

void applyPaint(const host::PaintSpec& spec, SLBool& painted, SLColour& colour) {
    painted = spec.painted ? 1 : 0;
    colour = spec.colour;
}

// A shown dialog in one line for the failure message: its title and its texts (an error box:
// the message and the code).
std::string dialogLine(const host::ShownEvent& event) {
    std::string line = "\"" + event.opened.title + "\"";
    const char* separator = ": ";
    for (const host::ItemSnapshot& item : event.opened.items) {
        if (!item.visible || item.text.empty() || item.kind != host::ItemKind::TextStatic) continue;
        line += separator;
        line += item.text;
        separator = "; ";
    }
    return line;
}

}  // namespace

void DocumentSetup::applyTo(host::Document& document) const {
    if (input) {
        if (const auto status = host::loadDocument(*input, document); !status)
            throw BadInput(status.error());
    }
    if (page) {
        if (document.setPage(page->width, page->height) != 0)
            throw BadInput("--page: the page size must be positive");
    }
    if (palette) host::applyPalette(document, *palette);
    if (colourModel || fill || stroke || strokeWidth) {
        SLPathStyle style = document.currentStyle();
        if (colourModel) style = host::styleInModel(style, *colourModel);
        if (fill) applyPaint(*fill, style.fillPaint, style.fill.colour);
        if (stroke) applyPaint(*stroke, style.strokePaint, style.stroke.colour);
        if (strokeWidth) style.stroke.width = *strokeWidth;
        document.setCurrentStyle(style);
    }
}

Session::Session(const std::string& pluginPath) {
    headless().setKeepTranscript(true);  // what the plug-in shows goes to stderr
    if (const host::Status opened = plugin_.open(pluginPath); !opened) {
        printShown(std::cerr);  // the error box of a failed Startup
        throw HostFailure(opened.error());
    }
    if (plugin_.filter() == nullptr)
        throw HostFailure("the plug-in " + pluginPath + " registered no filter");
}

Session::~Session() = default;

host::Document& Session::document() { return host().document(); }

host::HeadlessFrontEnd& Session::headless() { return host().dialogs().headless(); }

SLFilterHandle Session::filter() const { return plugin_.filter(); }

void Session::shutdown() {
    if (const host::Status closed = plugin_.shutdown(); !closed) {
        printShown(std::cerr);
        throw HostFailure(closed.error());
    }
    // The checking host fails loudly: whatever the plug-in did wrong ends the command, before
    // it writes anything.
    if (!host().memory().checking()) return;
    const std::vector<std::string> problems = host().ledger().closingProblems();
    if (problems.empty()) return;
    for (const std::string& problem : problems)
        std::cerr << "stormlace: ledger: " << problem << '\n';
    throw HostFailure("checking host: " + std::to_string(problems.size()) +
                      " problems in the plug-in's use of the host; the first: " + problems.front());
}

host::LiveDialog Session::readDialog() {
    printShown(std::cerr);  // what Startup showed comes first, as it came
    auto dialog = host::LiveDialog::read(host(), filter());
    if (!dialog) {
        printShown(std::cerr);
        raise(dialog.error());
    }
    headless().clearTranscript();  // the dialog opened to be read is the tool's own
    return std::move(dialog).value();
}

void Session::printShown(std::ostream& out) {
    for (const host::ShownEvent& event : headless().transcript()) {
        if (event.kind == host::ShownEvent::Kind::Dialog && event.scripted) continue;
        const std::string text = host::describe(event);
        lastShown_ = event.kind == host::ShownEvent::Kind::Alert ? event.text : dialogLine(event);
        out << text;
        if (!text.empty() && text.back() != '\n') out << '\n';
    }
    headless().clearTranscript();  // printed once; a long session keeps no more than a run's
}

}  // namespace sl::cli
