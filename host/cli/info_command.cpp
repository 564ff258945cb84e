// `stormlace info`: what the host learns of the plug-in: its property list, the filter and
// menu item it registers at start-up, and the suites that start-up acquired; with --ledger the
// host's ledger of every message of the session.
#include <CLI/CLI.hpp>

#include <cctype>
#include <iostream>
#include <memory>

#include "cli_error.h"
#include "commands.h"
#include "core/filter_registry.h"
#include "loader/property_list.h"
#include "session.h"

namespace sl::cli {

namespace {

// Picks one of three forms by content: four bytes are shown as a four-character code, printable
// bytes as quoted text up to the first zero, anything else as a size. The bytes of "main" followed
// by a zero give "main" in quotes; twelve bytes starting with 1 give "12 bytes"; empty data gives
// an empty pair of quotes.
std::string propertyValue(const std::vector<uint8_t>& data) {
    if (data.size() == 4) {
        // The first byte is the lowest: 01 02 03 04 becomes 0x04030201. Each byte is widened to
        // unsigned before its shift, because a top byte of 0x80 or more would not fit a signed
        // int.
        const int32_t word =
            static_cast<int32_t>(uint32_t(data[0]) | uint32_t(data[1]) << 8 |
                                 uint32_t(data[2]) << 16 | uint32_t(data[3]) << 24);
        return host::fourCharText(word);
    }
    std::string text;
    for (uint8_t byte : data) {
        // The zero must be tested before isprint, which rejects it; otherwise terminated text
        // would be reported as a byte count.
        if (byte == 0) break;
        if (!std::isprint(byte)) return std::to_string(data.size()) + " bytes";
        text += static_cast<char>(byte);
    }
    return "\"" + text + "\"";
}

// The bytes are read twice: a list that cannot be parsed ends the output with its error, while one
// that parses but fails the check is still printed in full, followed by the reason.
void printPropertyList(const std::vector<uint8_t>& bytes) {
    const auto list = host::parsePropertyList(bytes);
    if (!list) {
        std::cout << "property list: " << list.error() << '\n';
        return;
    }
    std::cout << "property list (" << list.value().properties.size() << " properties):\n";
    for (const host::Property& p : list.value().properties)
        std::cout << "  " << host::fourCharText(p.vendor) << ' ' << host::fourCharText(p.key)
                  << " id " << p.id << ": " << propertyValue(p.data) << '\n';
    if (const auto declaration = host::checkPropertyList(bytes))
        std::cout << "declares: kind " << host::fourCharText(declaration.value().kind)
                  << ", interface version " << declaration.value().interfaceVersion << ", entry "
                  << declaration.value().entryName << '\n';
    else
        std::cout << "declares: " << declaration.error() << '\n';
}

void runInfo(const std::string& pluginOption, bool ledger) {
    const std::string path = resolvePluginPath(pluginOption);
    Session session(path);
    host::Host& host = session.host();
    std::cout << "plug-in: " << path << '\n';
    // A plug-in without resources gives null here, and the property list part is left out.
    if (const host::PluginResources* resources = host.resources())
        printPropertyList(resources->propertyList());
    for (const host::RegisteredFilter* filter : host.filters().filters()) {
        std::cout << "filter: \"" << filter->name << "\", options " << filter->options << '\n';
        std::cout << "menu item: \"" << filter->category << "\" > \"" << filter->title << "\"\n";
        const host::MenuAutoUpdate& update = filter->autoUpdate;
        if (update.set)
            std::cout << "  updated by the host: action " << update.action << ", in artwork "
                      << update.ifMenuInArtwork << ", not in artwork " << update.ifNotInArtwork
                      << ", selected " << update.ifSelected << ", not selected "
                      << update.ifNotSelected << ", if true " << update.ifTrue << ", if false "
                      << update.ifFalse << '\n';
    }
    // The last message and its suites are read before the shutdown below, while the last message
    // is still one from start-up. The ledger may have no record, so last can be null.
    const host::MessageRecord* last = host.ledger().last();
    const auto suites = host.lastAcquiredSuites();
    std::cout << "suites acquired by the last message";
    if (last != nullptr) std::cout << " (" << last->caller << " / " << last->selector << ")";
    std::cout << ": " << suites.size() << '\n';
    for (const std::string& suite : suites) std::cout << "  " << suite << '\n';
    // Shut down explicitly rather than at the end of the scope, so that the ledger printed next
    // covers the shutdown too.
    session.shutdown();
    if (ledger) std::cout << "ledger:\n" << host.ledger().report();
}

}  // namespace

CLI::App* addInfoCommand(CLI::App& app) {
    // The options write into these while parsing, after this function has returned; the callback's
    // copies of the pointers keep them alive.
    auto plugin = std::make_shared<std::string>();
    auto ledger = std::make_shared<bool>(false);
    CLI::App* cmd = app.add_subcommand(
        "info", "Print the plug-in's property list, its filter and the suites it acquires");
    cmd->add_option("--plugin", *plugin, "The plug-in file (default: the one beside the tool)");
    cmd->add_flag("--ledger", *ledger, "Also print the host's ledger after Shutdown");
    cmd->callback([plugin, ledger]() { runInfo(*plugin, *ledger); });
    return cmd;
}

}  // namespace sl::cli
