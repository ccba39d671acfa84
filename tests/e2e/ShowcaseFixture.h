#pragma once

#include "e2e/X11Desktop.h"

#include <QPoint>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace deze::e2e {

// A test of one showcase program: it is started before each case and ended after it, and what it
// prints, a line per report, is read as it comes.
class ShowcaseFixture : public ::testing::Test {
protected:
    explicit ShowcaseFixture(QString program) : program_(std::move(program)) { }

    QProcess process;
    QString output;

    void SetUp() override
    {
        process.start(program_, {});
        ASSERT_TRUE(process.waitForStarted(10000));
    }
    void TearDown() override
    {
        process.terminate();
        if (!process.waitForFinished(5000))
            process.kill();
    }
    // Whether a line (or lines) matching `pattern` came within `limit`.
    bool waitFor(const QString& pattern, std::chrono::milliseconds limit)
    {
        const QRegularExpression expression(pattern, QRegularExpression::MultilineOption);
        return waitUntil(
            [&] {
                process.waitForReadyRead(20);
                output += QString::fromUtf8(process.readAllStandardOutput());
                return expression.match(output).hasMatch();
            },
            limit);
    }
    // The point of a "NAME X,Y" line.
    QPoint point(const QString& name) const
    {
        const auto m = QRegularExpression(QStringLiteral("^") + name + QStringLiteral(" (-?\\d+),(-?\\d+)$"),
            QRegularExpression::MultilineOption)
                           .match(output);
        return { m.captured(1).toInt(), m.captured(2).toInt() };
    }

private:
    QString program_;
};

} // namespace deze::e2e
