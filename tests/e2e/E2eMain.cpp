#include <QCoreApplication>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <memory>

int main(int argc, char* argv[])
{
    ::testing::InitGoogleTest(&argc, argv);
    // A GUI application on the test's display, so backends can use Qt's X connection.
    std::unique_ptr<QCoreApplication> app = qEnvironmentVariableIsSet("DISPLAY")
        ? std::make_unique<QGuiApplication>(argc, argv)
        : std::make_unique<QCoreApplication>(argc, argv);
    return RUN_ALL_TESTS();
}
