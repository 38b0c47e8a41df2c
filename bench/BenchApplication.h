#pragma once
#include <QApplication>

// Windows and viewers need an application object: one for the whole run, without a display.
inline void ensureApplication() {
    if (QApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "erp_bench";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
}
