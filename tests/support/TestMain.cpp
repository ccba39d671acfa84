#include "model/ModelReadCheck.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

// One Qt application object for every test program; offscreen unless told otherwise, so widget
// tests never need a display.
int main(int argc, char* argv[])
{
    ::testing::InitGoogleMock(&argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The language of none and Qt's own sizes, whatever the machine's: dates, numbers, sorting
    // and measures read alike (a desktop may scale Qt's programs for its screen).
    qputenv("LC_ALL", "C.UTF-8");
    for (const char* name : { "LANGUAGE", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR",
             "QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_USE_PHYSICAL_DPI", "QT_FONT_DPI" })
        qunsetenv(name);
    QTemporaryDir runtime;
    if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR") && runtime.isValid()) {
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    }
    QApplication app(argc, argv);
    // A view that redraws for what it listens to, and reads something else, would show it stale.
    deze::readcheck::setUndeclaredReadHandler(
        [](const QString& report) { ADD_FAILURE() << report.toStdString(); });
    const int result = RUN_ALL_TESTS();
    deze::readcheck::setUndeclaredReadHandler({});
    return result;
}
