/*
 * Runs two end-to-end tests, one against a real xterm and one against real files. The first blanks
 * the title of "gamma", adds its application from the scanned candidates, then retitles the window
 * twice and compares the task ids. Since a window without a title cannot be found by name, its id
 * is read first and carries every later retitle. The second fills a throwaway cache directory,
 * points the cleaner at it and at /tmp, and checks what goes and what stays.
 */
#include "e2e/TrackingOnX11.h"
#include "e2e/X11Desktop.h"
#include "model/AppModel.h"
#include "platform/SystemInfo.h"
#include "settings/AlternateAXCandidates.h"
#include "settings/SettingsMaintenanceCleaner.h"
#include "tracking/Tracking.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <gtest/gtest.h>

using namespace deze;
using namespace Qt::StringLiterals;

namespace {

class ExpertSettingsOnX11 : public e2e::TrackingOnX11Fixture {
protected:
    // The window of the title, by its id, so that it can be found again once untitled.
    static QString windowId(const QString& title)
    {
        // The anchors keep "gamma" from matching "gamma-one". The title goes in unescaped as a
        // pattern, and of several matches the first id is taken.
        return e2e::tool(u"xdotool"_s, { u"search"_s, u"--name"_s, u'^' + title + u'$' }).split(u'\n').value(0).trimmed();
    }
    static void retitle(const QString& window, const QString& to)
    {
        e2e::tool(u"xdotool"_s, { u"set_window"_s, u"--name"_s, to, window });
    }
    // The window's task id, once the task with that title shows.
    std::optional<QString> taskIdOf(const QString& title)
    {
        if (!wait([&] {
                refresh();
                return findTask(title).has_value();
            }))
            return std::nullopt;
        return findTask(title)->id;
    }
};

TEST_F(ExpertSettingsOnX11, AnUntitledXtermIsOfferedAndOnceAddedKeepsItsTabThroughRetitles)
{
    ASSERT_TRUE(taskIdOf(u"gamma"_s));
    const auto gamma = *findTask(u"gamma"_s);
    ASSERT_TRUE(gamma.bundleIdentifier);
    // Starting from an empty list ties the later contains check to add().
    model->set(setting::alternateAXIdentifierApps, QStringList {});
    const QString window = windowId(u"gamma"_s);
    ASSERT_FALSE(window.isEmpty());
    retitle(window, QString());
    ASSERT_TRUE(wait([] { return !e2e::windowTitled(u"gamma"_s); }));

    settings::AlternateAXCandidates section(*model, *tracking, bundle->scripting);
    std::optional<settings::AlternateAXCandidates::Candidate> offered;
    ASSERT_TRUE(wait([&] {
        section.scan();
        // The match is copied out, so it outlives the list that the next scan or add() may change.
        for (const auto& c : *section.candidates())
            if (c.id == *gamma.bundleIdentifier && c.reason.contains(u"Untitled window"_s))
                offered = c;
        return offered.has_value();
    }));

    section.add(offered->id);
    EXPECT_TRUE(model->alternateAXIdentifierApps().contains(offered->id));
    for (const auto& c : *section.candidates())
        EXPECT_NE(c.id, offered->id);

    retitle(window, u"gamma-one"_s);
    const auto first = taskIdOf(u"gamma-one"_s);
    ASSERT_TRUE(first);
    retitle(window, u"gamma-two"_s);
    const auto second = taskIdOf(u"gamma-two"_s);
    ASSERT_TRUE(second);
    // One id under both titles means the task was kept, not replaced; the old title must also be
    // gone.
    EXPECT_EQ(*first, *second);
    EXPECT_FALSE(findTask(u"gamma-one"_s));
    retitle(window, u"gamma"_s);
}

TEST_F(ExpertSettingsOnX11, ClearingTemporaryFilesEmptiesTheCachesAndLeavesTheSharedTmpAlone)
{
    QTemporaryDir cache;
    ASSERT_TRUE(cache.isValid());
    for (const char* name : { "thumbnails/a.png", "thumbnails/b.png", "fontconfig/c", "loose" }) {
        const QString path = cache.filePath(QString::fromLatin1(name));
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QTemporaryFile shared(u"/tmp/deze-e2e-keep-XXXXXX"_s);
    ASSERT_TRUE(shared.open());

    // The root and home paths are never created here, so only the temporary and cache locations
    // lead to real directories.
    settings::SettingsMaintenanceCleaner::Locations where;
    where.root = cache.filePath(u"no-root"_s);
    where.home = cache.filePath(u"no-home"_s);
    where.temporary = u"/tmp"_s;
    where.caches = cache.path();
    where.userId = bundle->systemInfo.userId();
    const auto result = settings::SettingsMaintenanceCleaner::cleanTemporaryFiles(where);
    // Four files were written, but top-level entries are counted: thumbnails, fontconfig and loose
    // make 3.
    EXPECT_EQ(result.removedItems, 3);
    EXPECT_EQ(result.failures, 0);
    EXPECT_TRUE(QDir(cache.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    EXPECT_TRUE(QFile::exists(shared.fileName()));
    EXPECT_TRUE(QFile::exists(u"/tmp/.X11-unix"_s) || !QDir(u"/tmp"_s).exists());
}

} // namespace
