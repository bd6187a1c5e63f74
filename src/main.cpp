// avola: the desktop program, or one of its headless commands when arguments are given.
#include "app/shell/CommandLine.h"
#include "app/shell/DesktopStart.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    const bool headless = argc > 1;
    if (headless && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Avola"));
    QApplication::setApplicationVersion(QStringLiteral("4.0"));
    if (avola::IsCommandLineRun(QApplication::arguments())) return avola::RunCommandLine(QApplication::arguments());
    return avola::RunDesktop();
}
