// For tests that use fonts in a program without its own application object.
#pragma once

#include <QGuiApplication>

namespace quorvel::test {

/// Starts an offscreen QGuiApplication unless one runs; it lives until the program ends.
inline void EnsureGuiApplication() {
    if (QGuiApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int Argc = 1;
    static char Name[] = "quorvel_tests";
    static char* Argv[] = {Name, nullptr};
    new QGuiApplication(Argc, Argv);
}

}  // namespace quorvel::test
