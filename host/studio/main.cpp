// `stormlace-studio`: the Qt desktop front end of the Stormlace host.
//   stormlace-studio [--plugin FILE] [DOCUMENT.json]
#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QMessageBox>
#include <string>

#include "main_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Stormlace");
    QApplication::setApplicationName("stormlace-studio");
    QApplication::setApplicationDisplayName("Stormlace Studio");
    QApplication::setWindowIcon(QIcon(":/app/stormlace-studio.png"));
    QApplication::setDesktopFileName("stormlace-studio");

    QCommandLineParser parser;
    parser.setApplicationDescription("Generative vector art with the Stormlace filter.");
    parser.addHelpOption();
    const QCommandLineOption plugin(
        "plugin", "The plug-in file to load (else $STORMLACE_PLUGIN, else the built one).", "FILE");
    parser.addOption(plugin);
    parser.addPositionalArgument("document", "A document (.json) to open.", "[DOCUMENT.json]");
    parser.process(app);

    sl::studio::MainWindow window(
        sl::studio::resolvePluginPath(parser.value(plugin).toUtf8().toStdString()));
    if (!window.ready())
        QMessageBox::critical(&window, "Stormlace Studio",
                              QString::fromStdString(window.loadError()));
    if (!parser.positionalArguments().isEmpty()) {
        const std::string path = parser.positionalArguments().front().toUtf8().toStdString();
        if (const auto status = window.openDocument(path); !status)
            QMessageBox::warning(&window, "Open", QString::fromStdString(status.error()));
    }
    window.show();
    return QApplication::exec();
}
