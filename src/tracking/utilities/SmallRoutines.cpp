/*
 * Four independent routines: the question before quitting, the repair of a preferences file that
 * cannot be written, a sort predicate and a two-layer image. They share no state; what they work
 * on, including the callbacks for quitting and for recording an issue, comes in as parameters.
 * Both callbacks may be empty and are then skipped.
 */
#include "tracking/utilities/SmallRoutines.h"

#include "shell/Alerts.h"
#include "platform/Defaults.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

namespace deze::tracking {

void confirmQuit(shell::Alerts& alerts, const std::function<void()>& terminate)
{
    shell::Alert alert;
    alert.style = shell::AlertStyle::Warning;
    alert.messageText = QStringLiteral("Exit Deze™️?");
    alert.informativeText = QStringLiteral("Are you sure you want to quit Deze?");
    alert.buttons = { QStringLiteral("Quit"), QStringLiteral("Cancel") };
    // Any response other than the first button leaves the program running.
    if (alerts.presentTaskbarAlert(alert, 0.25).response == shell::alertFirstButton && terminate)
        terminate();
}

bool repairUnwritablePreferences(const QString& preferencesFolder, const QString& bundleIdentifier,
    platform::DefaultsDomain& domain,
    const std::function<void(const QString& title, const QString& message)>& recordIssue)
{
    // Without an identifier the path would end in a bare ".plist", so nothing is looked at.
    if (bundleIdentifier.isEmpty())
        return false;
    const QString path = preferencesFolder + u'/' + bundleIdentifier + QStringLiteral(".plist");
    const QFileInfo file(path);
    if (!file.exists())
        return false;
    const QFileInfo folder(file.absolutePath());
    constexpr auto writeBits = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    // True for mode 0444, false for 0644. It makes a file without write bits count as unwritable
    // even where access(2) grants the write, as it does for root.
    const bool noWriteBits = (file.permissions() & writeBits) == 0;
    // isWritable asks access(2), which also refuses a file with the immutable flag.
    const bool fileWritable = file.isWritable() && !noWriteBits;
    // A folder without any write bit counts as not writable even for a user whom access(2) lets in.
    const bool folderWritable = folder.isWritable() && (folder.permissions() & writeBits) != 0;
    if (fileWritable && folderWritable)
        return false;
    auto report = [&](const QString& message) {
        if (recordIssue)
            recordIssue(QStringLiteral("Preferences could not be saved"), message);
    };
    // Handled before the backup, which would have to be created in this same folder.
    if (!folderWritable) {
        report(
            QStringLiteral("The folder %1 is not writable, so Deze cannot save its settings. Your settings "
                           "were left as they are; make the folder writable and restart Deze.")
                .arg(QDir::toNativeSeparators(folder.absoluteFilePath())));
        return false;
    }
    // QFile::copy does not overwrite. The UTC stamp keeps backups from different seconds apart; a
    // second attempt within one second fails to copy and stops before any setting is removed.
    const QString backup = path + QStringLiteral(".unwritable-")
        + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    if (!QFile::copy(path, backup)) {
        report(QStringLiteral("The preferences file %1 is not writable and could not be backed up. Your "
                              "settings were left as they are; make the file writable and restart Deze.")
                   .arg(QDir::toNativeSeparators(path)));
        return false;
    }
    // The copy is ours: writable even when the original was not.
    QFile::setPermissions(backup, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Runs only once the copy exists. If the removal fails, the backup stays beside the original
    // and the result is false.
    if (!domain.removePersistentDomain()) {
        report(QStringLiteral("The preferences file %1 is not writable and could not be replaced. A copy is "
                              "at %2. Your settings were left as they are.")
                   .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(backup)));
        return false;
    }
    report(QStringLiteral("The preferences file %1 was not writable, so Deze started with fresh settings. "
                          "The old file was copied to %2.")
               .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(backup)));
    return true;
}

bool tabTimeOrderPrecedes(const DateMap& times, const std::pair<int, RunningAppItem>& a,
    const std::pair<int, RunningAppItem>& b, bool ascending)
{
    // An id that is not in the map gives an invalid date, which the key below turns into the
    // smallest value.
    const auto timeA = times.value(a.second.id);
    const auto timeB = times.value(b.second.id);
    // A null date is the distant past: before every recorded time.
    auto key = [](const QDateTime& t) {
        return t.isValid() ? t.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
    };
    const auto ka = key(timeA);
    const auto kb = key(timeB);
    // Equal times, two missing ones included, fall back to the lower index in both directions. An
    // entry compared with itself gives false, as a strict ordering needs.
    if (ka == kb)
        return a.first < b.first;
    // Times 100 and 200 come out in that order when ascending and reversed when descending; a task
    // without a time is first in the one and last in the other.
    return ascending ? ka < kb : ka > kb;
}

bool drawStackedImage(QPainter& painter, const QImage& image, const QRectF& target)
{
    const double w = target.width();
    const double h = target.height();
    // The side of both squares comes from the width alone. For a 100 by 100 target it is 80: the
    // back copy covers 0 to 80 and the front one 20 to 100 on both axes. The front copy stays
    // inside the target only while the height is at least 0.8 of the width.
    const double s = 0.8 * w;
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The faded copy sits at the upper left, the full one at the lower right.
    painter.setOpacity(0.55);
    painter.drawImage(QRectF(target.left(), target.top(), s, s), image);
    painter.setOpacity(1.0);
    painter.drawImage(QRectF(target.left() + w - s, target.top() + h - s, s, s), image);
    painter.restore();
    return true;
}

} // namespace deze::tracking
