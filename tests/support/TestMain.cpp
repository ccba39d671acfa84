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
    // The language of none, whatever the machine's: dates, numbers and sorting read alike.
    qputenv("LC_ALL", "C.UTF-8");
    qunsetenv("LANGUAGE");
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
