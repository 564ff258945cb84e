// `stormlace-studio`: the Qt desktop front end of the Stormlace host.
//   stormlace-studio [PLUGIN-FILE] [DOCUMENT.json]
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <string>

#include "main_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("stormlace-studio");
    QApplication::setApplicationDisplayName("Stormlace Studio");
    const QStringList args = QApplication::arguments();

    sl::studio::MainWindow window(
        sl::studio::resolvePluginPath(args.size() > 1 ? args[1].toStdString() : std::string()));
    if (!window.ready())
        QMessageBox::critical(&window, "Stormlace Studio",
                              QString::fromStdString(window.loadError()));
    if (args.size() > 2) {
        if (const auto status = window.openDocument(args[2].toStdString()); !status)
            QMessageBox::warning(&window, "Open", QString::fromStdString(status.error()));
    }
    window.resize(900, 900);
    window.show();
    return QApplication::exec();
}
