/*
 * Collects what the model, the window cache, the accessibility interface and the window server
 * each say about the running regular applications, and writes it as text. reportLines builds a
 * header of global settings, then one block per application with its accessibility windows
 * followed by its window server entries, so that the views can be compared by process identifier.
 * writeMissingAppReport joins those lines and saves them. Values that could not be read print as a
 * placeholder such as ?, nil or none, and the report goes on.
 */
#include "tracking/utilities/MissingAppReport.h"

#include "tracking/accessibility/AlternateIdentifiers.h"
#include "tracking/accessibility/ApplicationObservers.h"
#include "tracking/spaces/CurrentWorkspace.h"

#include "BuildConfig.h"
#include "model/AppModel.h"
#include "platform/Accessibility.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/WindowServer.h"
#include "platform/Workspace.h"
#include "tracking/TrackingLog.h"
#include "tracking/accessibility/AccessibilityAccess.h"

#include <QDir>
#include <QSaveFile>
#include <QSet>
#include <QTimeZone>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace deze::tracking {

namespace {

QString flag(bool b)
{
    return b ? u"true"_s : u"false"_s;
}

// Sizes that are not finite or too large for an integer print as 0.
long long wholeNumber(double v)
{
    // Converting a double outside the integer's range is undefined behaviour, and the limit lies
    // just under the 64-bit maximum of about 9.22e18. Values inside it lose their fraction: 812.7
    // gives 812.
    if (!std::isfinite(v) || std::abs(v) >= 9.0e18)
        return 0;
    return static_cast<long long>(v);
}

QString optionalNumber(const auto& v)
{
    // Takes an optional of whatever number type, so that a missing value prints as ? and stays
    // distinct from a real 0.
    return v ? QString::number(*v) : u"?"_s;
}

} // namespace

// An empty list gives [], which the report relies on to tell "known but empty" from "none".
QString MissingAppReport::listText(const QStringList& values)
{
    QStringList quoted;
    for (const auto& v : values)
        quoted.append(u'"' + v + u'"');
    return u'[' + quoted.join(u", "_s) + u']';
}

QStringList MissingAppReport::reportLines()
{
    const auto& model = in_.model;
    auto& platform = in_.platform;
    auto& ax = platform.accessibility;
    auto& access = in_.access;
    const auto ownPid = platform.workspace.ownPid();
    const auto& running = model.runningApps();

    QStringList lines;
    // The time is converted to UTC because the +0000 after it is fixed text; a local time here
    // would make the stamp wrong.
    const QDateTime now = platform.clock.wallNow().toUTC();
    lines.append(u"Deze Missing App Report  "_s + now.toString(u"yyyy-MM-dd HH:mm:ss"_s) + u" +0000"_s);
    const QString version = QString::fromLatin1(build::version);
    lines.append(u"Deze "_s + (version.isEmpty() ? u"?"_s : version));
    lines.append(u"Accessibility trusted: "_s + flag(model.accessibilityTrusted())
        + u"  AXIsProcessTrusted: "_s + flag(ax.isProcessTrusted()));
    lines.append(u"Alternate AX: on="_s + flag(model.useAlternateAXIdentifiers()) + u" allApps="_s
        + flag(model.alternateAXIdentifiersForAllApps()) + u" electron="_s
        + flag(model.alternateAXIdentifiersForEmbeddedWebApps()) + u" list="_s
        + listText(model.alternateAXIdentifierApps()));
    lines.append(u"Blacklist: "_s + listText(model.blacklist()));
    const auto current = currentManagedWorkspace(model);
    // Three outcomes: true or false for a current workspace, none when there is no current one.
    const QString currentDesktop = current ? flag(current->isDesktopSpace) : u"none"_s;
    lines.append(u"Workspace behavior: "_s + model.workspaceTaskbarBehavior() + u"  current WS desktop: "_s
        + currentDesktop);
    lines.append(QString());

    // Taken once before the loop, so every application is compared with the same window list. A
    // failed read becomes an empty list and the report merely has no CG lines.
    const auto windowList = platform.windowServer.copyWindowList(platform::WindowListAll)
                                .value_or(QList<platform::WindowInfo> {});
    const auto& cache = in_.windowCache;
    const auto& observed = in_.observers.observedAXWindowsByPID();

    for (const auto& app : platform.workspace.runningApplications()) {
        // Only regular applications that still run are listed, and this program's own process is
        // left out.
        if (app.activationPolicy != platform::ActivationPolicy::Regular || app.pid == ownPid
            || app.isTerminated)
            continue;
        const auto pid = app.pid;
        // An empty identifier becomes an absent one, so the alternate-identifier check below is
        // not handed an empty string as if it were a name.
        const std::optional<QString> bundle
            = app.bundleIdentifier.isEmpty() ? std::nullopt : std::optional<QString>(app.bundleIdentifier);
        lines.append(u"=== "_s + (app.localizedName.isEmpty() ? u"?"_s : app.localizedName) + u"  "_s
            + bundle.value_or(u"no bundle id"_s) + u"  pid "_s + QString::number(pid));

        // Tasks are matched by process identifier, not by name. The inTaskbar value follows from
        // this list: it is true as soon as one task belongs to the process.
        QStringList published;
        for (const auto& task : running)
            if (task.processIdentifier == pid)
                published.append(task.name);
        lines.append(u"published tabs: "_s + listText(published) + u"  inTaskbar="_s
            + flag(!published.isEmpty()) + u"  hidden="_s + flag(app.isHidden));

        const bool alternate = in_.alternate.usesAlternateAXIdentifiers(bundle);
        // "none" means the cache has no entry for the process, while [] means there is an entry
        // without items.
        QString cached = u"none"_s;
        if (auto it = cache.constFind(pid); it != cache.constEnd()) {
            QStringList titles;
            for (const auto& item : it->items)
                titles.append(item.name);
            cached = listText(titles);
        }
        lines.append(u"usesAlternateAX="_s + flag(alternate) + u"  suppressed="_s
            + flag(model.closeArtifactSuppressionPIDs().contains(pid)) + u"  dirty="_s
            + flag(in_.observers.dirtyPIDs().contains(pid)) + u"  cachedItems="_s + cached
            + u"  observed="_s + QString::number(observed.value(pid).size()));

        // The window list is read twice on purpose of comparison: here directly, keeping the error
        // code (0 for success), and below through the access layer's busy-limited snapshot. A
        // count on one side and nil on the other shows that the two ways of reading disagree.
        const auto read = ax.copyAttributeValue(ax.applicationElement(pid), platform::ax::Windows);
        const int code = read ? 0 : static_cast<int>(read.error());
        const auto* elements = platform::axAs<platform::AXElementList>(read);
        // After a failed read, or a value of another type, this is an empty list and the loop
        // below prints no AX lines.
        const platform::AXElementList windows = elements ? *elements : platform::AXElementList {};
        const auto snapshot = in_.access.copyAXWindowsWithinBusyLimit(pid);
        lines.append(u"AXWindows result="_s + QString::number(code) + u" count="_s
            + QString::number(windows.size()) + u"  multiValueSnapshot="_s
            + (snapshot.windows ? QString::number(snapshot.windows->size()) : u"nil"_s));

        for (qsizetype i = 0; i < windows.size(); ++i) {
            const auto& w = windows[i];
            const auto title = access.axStringAttribute(w, platform::ax::Title);
            const auto role = access.axStringAttribute(w, platform::ax::Role);
            const auto subrole = access.axStringAttribute(w, platform::ax::Subrole);
            // A size that cannot be read prints as 0x0, the same as a real empty size; minimized
            // keeps the difference and prints nil.
            const auto sizeRead = ax.copyAttributeValue(w, platform::ax::Size);
            const auto* size = platform::axAs<QSizeF>(sizeRead);
            const auto minimizedRead = ax.copyAttributeValue(w, platform::ax::Minimized);
            const auto* minimized = platform::axAs<bool>(minimizedRead);
            const auto number = ax.windowNumber(w);
            // Uses the same alternate flag as the application's line above, so the printed id is
            // the one that goes with that setting. Only the key of the returned pair is needed, as
            // the title was read separately.
            const auto identity = access.windowTitleAndIdentityKey(w, alternate).second;
            lines.append(u"  AX["_s + QString::number(i) + u"] title="_s
                + (title ? u'"' + *title + u'"' : u"nil"_s) + u" role="_s + role.value_or(u"nil"_s)
                + u" subrole="_s + subrole.value_or(u"nil"_s) + u" size="_s
                + QString::number(size ? wholeNumber(size->width()) : 0) + u'x'
                + QString::number(size ? wholeNumber(size->height()) : 0) + u" minimized="_s
                + (minimized ? flag(*minimized) : u"nil"_s) + u" cgwindow="_s
                + (number && *number != 0 ? QString::number(*number) : u"nil"_s) + u" id="_s + identity
                + u" legitUntitled="_s + flag(in_.access.isStandardSizedWindow(w))
                + u" confirmedUntitled="_s + flag(in_.access.isGenuineWindow(w, pid)));
        }

        // The list covers all applications, so entries of other owners are skipped and the rest
        // keep the window server's order.
        for (const auto& entry : windowList) {
            if (entry.ownerPid != pid)
                continue;
            const auto& b = entry.bounds;
            // The accessor is passed as a member pointer so that one lambda serves all four
            // values. The cast cuts toward zero, so 1439.6 prints as 1439, and unknown bounds
            // print ? for each value.
            auto coord = [&b](double (QRectF::*get)() const) {
                return b ? QString::number(static_cast<qint64>(((*b).*get)())) : u"?"_s;
            };
            // An onscreen state the window server did not give counts as 0, just like a window
            // that is off screen.
            lines.append(u"  CG #"_s + optionalNumber(entry.number) + u" layer="_s
                + optionalNumber(entry.layer) + u" onscreen="_s
                + QString::number(entry.onScreen.value_or(false) ? 1 : 0) + u' ' + coord(&QRectF::width)
                + u'x' + coord(&QRectF::height) + u" at "_s + coord(&QRectF::x) + u',' + coord(&QRectF::y)
                + u" name="_s + entry.name.value_or(u"-"_s));
        }
        lines.append(QString());
    }
    return lines;
}

std::optional<QString> MissingAppReport::writeMissingAppReport()
{
    const QString folder = in_.platform.paths.desktop();
    const QString path = folder + u"/Deze Missing App Report.txt"_s;
    // The text is complete before the file is opened, so gathering it never leaves a half-written
    // report.
    const QByteArray text = reportLines().join(u'\n').toUtf8();
    QDir().mkpath(folder);
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed
    // open, a short write or a failed commit leaves the previous report as it was. The folder
    // creation above is not checked itself; its failure shows up here when the file cannot be
    // opened.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        qCWarning(lcTracking, "Deze Missing App Report failed: %s", qUtf8Printable(file.errorString()));
        return std::nullopt;
    }
    return path;
}

} // namespace deze::tracking
