#include "e2e/X11Desktop.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace deze::e2e;
using namespace std::chrono_literals;

namespace {

// The last list of entries the taskbar said it shows: the titles in its bar row.
struct ShownEntries {
    int shown = -1;
    int inBarRow = -1;
    QStringList titles;
};

std::optional<ShownEntries> lastShownEntries(const QByteArray& output)
{
    static const QRegularExpression line(
        QStringLiteral(R"(taskbar entries: (\d+) shown, (\d+) in the bar row: ?([^\n]*))"));
    std::optional<ShownEntries> last;
    auto it = line.globalMatch(QString::fromUtf8(output));
    while (it.hasNext()) {
        const auto match = it.next();
        ShownEntries entries;
        entries.shown = match.captured(1).toInt();
        entries.inBarRow = match.captured(2).toInt();
        const QString titles = match.captured(3).trimmed();
        if (!titles.isEmpty())
            entries.titles = titles.split(QStringLiteral(", "));
        last = entries;
    }
    return last;
}

int titlesNaming(const ShownEntries& entries, const QString& name)
{
    int count = 0;
    for (const QString& title : entries.titles)
        count += title.contains(name) ? 1 : 0;
    return count;
}

TEST(TaskbarEntries, TheTaskAreaShowsOneEntryPerXtermWindow)
{
    ASSERT_TRUE(windowTitled(QStringLiteral("alpha"))) << "the virtual desktop has its xterm windows";
    ASSERT_TRUE(windowTitled(QStringLiteral("beta")));

    keepTaskbarShown();
    // The bar names what it shows in a debug log only.
    DezeProcess deze({}, { QStringLiteral("QT_LOGGING_RULES=deze.taskbar.debug=true") });
    ASSERT_TRUE(deze.waitForOutput("running on xcb", 15s)) << deze.output().toStdString();
    // The window scan publishes the tasks a moment after start; the bar follows each publication.
    const bool both = waitUntil(
        [&] {
            const auto entries = lastShownEntries(deze.output());
            return entries && titlesNaming(*entries, QStringLiteral("alpha")) == 1
                && titlesNaming(*entries, QStringLiteral("beta")) == 1;
        },
        30s);
    ASSERT_TRUE(both) << deze.output().toStdString();
    const auto entries = lastShownEntries(deze.output());
    ASSERT_TRUE(entries);
    EXPECT_GE(entries->inBarRow, 2) << "both fit in the bar row of a wide screen";
    EXPECT_EQ(entries->shown, entries->titles.size());
    screenshot(QStringLiteral("taskbar-entries"));

    const auto status = deze.terminate(10s);
    ASSERT_TRUE(status.has_value()) << deze.output().toStdString();
    EXPECT_EQ(*status, 0);
}

} // namespace
