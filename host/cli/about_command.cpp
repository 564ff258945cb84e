// `stormlace about`: sends About and prints the about box the plug-in shows: its title, then
// each of its texts on a line.
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>

#include "adm/dialog_manager.h"
#include "cli_error.h"
#include "commands.h"
#include "session.h"

namespace sl::cli {

namespace {

void runAbout(const std::string& pluginOption) {
    Session session(resolvePluginPath(pluginOption));
    // Dialogs shown while the session started must not be taken for the about box.
    session.headless().clearTranscript();
    const SLErr err = session.host().about();
    const auto& transcript = session.headless().transcript();
    // What the plug-in showed goes to stderr first, since the exception carries only the error
    // code.
    if (err != 0) {
        session.printShown(std::cerr);
        throw HostFailure("the plug-in's About answered " + codeText(err));
    }
    const host::ShownEvent* box = nullptr;
    // There is no break: with several dialogs in the transcript the last one wins, and alerts are
    // passed over.
    for (const auto& event : transcript)
        if (event.kind == host::ShownEvent::Kind::Dialog) box = &event;
    if (box == nullptr) throw HostFailure("the plug-in showed no about box");
    std::cout << box->opened.title << '\n';
    for (const host::ItemSnapshot& item : box->opened.items)
        if (item.kind == host::ItemKind::TextStatic && item.visible && !item.text.empty())
            std::cout << item.text << '\n';
    session.shutdown();
}

}  // namespace

CLI::App* addAboutCommand(CLI::App& app) {
    // The callback runs at parsing, after this function has returned, so the string that the
    // option writes to is shared with it.
    auto plugin = std::make_shared<std::string>();
    CLI::App* cmd = app.add_subcommand("about", "Print the plug-in's about box");
    cmd->add_option("--plugin", *plugin, "The plug-in file (default: the one beside the tool)");
    cmd->callback([plugin]() { runAbout(*plugin); });
    return cmd;
}

}  // namespace sl::cli
