// `stormlace-studio`: the Qt desktop front end of the Stormlace host.
//   stormlace-studio [--plugin FILE] [--seed N] [--run] [--export FILE] [DOCUMENT]
// --run and --export make a run without a person: the document is opened, the plug-in's
// filter run with its dialog accepted at once (as the tool runs it), the result exported and
// the app quits without showing its window; what fails is said on stderr (exit status 1).
// The host's random source starts from --seed, else from the clock, so every launch draws anew.
#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QMessageBox>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "command_line.h"
#include "core/random_source.h"
#include "main_window.h"

namespace {

// A failure: a line on stderr in a run without a person, else a message box.
int failed(sl::studio::MainWindow& window, bool unattended, const QString& what,
           const std::string& why) {
    if (unattended) {
        std::fprintf(stderr, "stormlace-studio: %s\n", why.c_str());
        return 1;
    }
    QMessageBox::warning(&window, what, QString::fromStdString(why));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Our options with a value are joined with it first, so Qt's own take none of them.
    std::vector<std::string> arguments =
        sl::studio::joinOptionValues(std::vector<std::string>(argv, argv + argc));
    std::vector<char*> qtArgv;
    for (std::string& argument : arguments) qtArgv.push_back(argument.data());
    qtArgv.push_back(nullptr);
    int qtArgc = static_cast<int>(arguments.size());
    QApplication app(qtArgc, qtArgv.data());
    QApplication::setOrganizationName("Stormlace");
    QApplication::setApplicationName("stormlace-studio");
    QApplication::setApplicationDisplayName("Stormlace Studio");
    QApplication::setWindowIcon(QIcon(":/app/stormlace-studio.png"));
    QApplication::setDesktopFileName("stormlace-studio");

    QCommandLineParser parser;
    parser.setApplicationDescription("Generative vector art with the Stormlace filter.");
    parser.addHelpOption();
    const QCommandLineOption plugin(
        "plugin", "The plug-in file to load (else $STORMLACE_PLUGIN, else the installed one).",
        "FILE");
    const QCommandLineOption run(
        "run", "Run the plug-in's filter on the document, its dialog accepted at once.");
    const QCommandLineOption exportTo(
        "export", "Export the document to FILE (.svg, .png, .pdf or .json) and quit.", "FILE");
    const QCommandLineOption seed(
        "seed", "Start the random numbers from N (0 .. 4294967295) instead of the clock.", "N");
    parser.addOptions({plugin, seed, run, exportTo});
    parser.addPositionalArgument("document", "A document (.json, or an .svg) to open.",
                                 "[DOCUMENT]");
    parser.process(app);
    const bool unattended = parser.isSet(exportTo);
    std::optional<uint32_t> startSeed = sl::studio::seedFromClock();
    if (parser.isSet(seed)) {
        startSeed = sl::studio::parseSeedText(parser.value(seed).toStdString());
        if (!startSeed) {
            std::fprintf(stderr,
                         "stormlace-studio: --seed: expected a whole number 0 .. 4294967295, "
                         "got '%s'\n",
                         parser.value(seed).toUtf8().constData());
            return 1;
        }
    }

    sl::studio::MainWindow window(
        sl::studio::resolvePluginPath(parser.value(plugin).toUtf8().toStdString()));
    if (unattended) window.askUnsaved = [] { return sl::studio::UnsavedAnswer::Discard; };
    window.host().random().seed(*startSeed);
    if (!window.ready()) {
        if (unattended) return failed(window, true, "Stormlace Studio", window.loadError());
        QMessageBox::critical(&window, "Stormlace Studio",
                              QString::fromStdString(window.loadError()));
    }
    if (!parser.positionalArguments().isEmpty()) {
        const std::string path = parser.positionalArguments().front().toUtf8().toStdString();
        if (const auto status = window.openDocument(path); !status)
            if (failed(window, unattended, "Open", status.error()) != 0) return 1;
    }
    if (parser.isSet(run) && window.ready()) {
        const SLErr outcome = window.runFilterUnattended(window.host().filter()).result();
        if (outcome != 0 && failed(window, unattended, "Run",
                                   "the filter failed with " + sl::host::codeText(outcome)) != 0)
            return 1;
    }
    if (unattended) {
        const std::string path = parser.value(exportTo).toUtf8().toStdString();
        if (const auto status = window.exportDocument(path); !status)
            return failed(window, true, "Export", status.error());
        return 0;
    }
    window.show();
    return QApplication::exec();
}
