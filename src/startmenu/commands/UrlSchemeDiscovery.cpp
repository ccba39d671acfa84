/*
 * Collects the choices offered for two kinds of command: URL schemes from the installed
 * applications, sorted here, and shortcut names from a command-line tool, left in the tool's
 * order.
 */
#include "startmenu/commands/UrlSchemeDiscovery.h"

#include "platform/InstalledApplications.h"
#include "platform/Processes.h"

#include <QCollator>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>

namespace deze::startmenu {

void sortStringsCaseInsensitively(QStringList& strings)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(strings.begin(), strings.end(),
        [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
}

QStringList installedURLSchemes(platform::InstalledApplications& applications)
{
    QSet<QString> distinct;
    // Trimming comes before the set, so " maps" and "maps" become one, while "Maps" and "maps"
    // both stay because the set respects case.
    for (const QString& declared : applications.declaredURLSchemes()) {
        const QString scheme = declared.trimmed();
        if (!scheme.isEmpty())
            distinct.insert(scheme);
    }
    QStringList schemes(distinct.cbegin(), distinct.cend());
    sortStringsCaseInsensitively(schemes);
    return schemes;
}

QStringList shortcutsAppShortcutNames(platform::Processes& processes, const QString& program)
{
    const platform::ProcessResult result = processes.run({ .program = program,
        .arguments = { QStringLiteral("list") },
        .timeout = shortcutsListLimit,
        .captureStandardError = false });
    // Only these two outcomes are turned away here; for any other status the output is used as it
    // was printed.
    if (result.status == platform::ProcessResult::Status::FailedToStart
        || result.status == platform::ProcessResult::Status::TimedOut)
        return {};
    QStringDecoder decoder(QStringDecoder::Utf8);
    // decode() converts when its result is assigned to a QString. With auto here, hasError() would
    // be asked before anything was decoded.
    const QString text = decoder.decode(result.standardOutput);
    if (decoder.hasError())
        return {};
    return text.split(u'\n', Qt::SkipEmptyParts);
}

} // namespace deze::startmenu
