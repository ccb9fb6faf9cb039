// The main program OlVe: one main window, run until it is closed.

#include "resources/resources_init.h"
#include "window/appstyle.h"
#include "window/olve.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    initOlveResources();
    QApplication app(argc, argv);
    installStartupStyle();
    // The window lives until the process ends.
    auto* window = new OlVe;
    window->show();
    return app.exec();
}
