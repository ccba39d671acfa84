/*
 * Installs a copy that was started outside the applications folder into that folder.
 * installToApplications decides whether the start-up goes on, whether a copy of the same build
 * already there takes over, or whether the install is offered. performInstallToApplications then
 * has the other running copies closed and starts the copy tool, whose end leads to copyFinished,
 * where the new bundle is checked, swapped in by renames and launched. Failures end in failWith.
 * The later steps are callbacks holding a weak reference to alive_, so destroying this object
 * early drops the rest of the install.
 */
#include "install/InstallToApplications.h"

#include "install/InstallLog.h"
#include "install/InstalledCopies.h"
#include "install/InstallerPrompts.h"
#include "platform/Defaults.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/Processes.h"
#include "platform/PropertyList.h"
#include "platform/SystemInfo.h"
#include "shell/Alerts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace deze::install {

namespace {

// QFileInfo::exists looks through a link, so a link whose target is gone would count as absent.
// The second test still reports it, because such a link occupies the name that copyFinished has to
// rename to.
bool exists(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// Deletes outright; a link goes as a link.
void removeItem(const QString& path)
{
    const QFileInfo info(path);
    // The link test comes first because isFile and isDir look through links; a link to a folder
    // would otherwise have its target's contents deleted.
    if (info.isSymLink() || info.isFile())
        QFile::remove(path);
    else if (info.isDir())
        QDir(path).removeRecursively();
}

// Stays in the folder of `path`, so a later rename between the two names needs no move to another
// folder. For "/Applications/Deze.app" and the tag "old" the result is
// "/Applications/Deze.app.old-" followed by a fresh UUID, which keeps leftovers of an earlier run
// from colliding.
QString uniqueSibling(const QString& path, const QString& tag)
{
    return path + u'.' + tag + u'-' + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace

std::optional<QString> readBundleBuild(const QString& bundle)
{
    const auto info = bundleInfoDictionary(bundle);
    if (!info)
        return std::nullopt;
    const QVariant version = info->value(u"CFBundleVersion"_s);
    if (version.typeId() == QMetaType::QString)
        return version.toString();
    // A number is turned into text so that it can be compared with currentBuild: an integer 42
    // gives "42". A missing key or another type, such as a boolean, falls through to nothing.
    if (version.typeId() == QMetaType::Int || version.typeId() == QMetaType::LongLong
        || version.typeId() == QMetaType::Double || version.typeId() == QMetaType::UInt
        || version.typeId() == QMetaType::ULongLong)
        return version.toString();
    return std::nullopt;
}

std::optional<QVariantMap> readInstalledInfoDictionary(const QString& bundle)
{
    if (!QFileInfo(bundle + u"/Contents/MacOS"_s).isDir())
        return std::nullopt;
    return bundleInfoDictionary(bundle);
}

bool isCompleteCopy(const QString& bundle)
{
    const auto info = bundleInfoDictionary(bundle);
    if (!info || !info->contains(u"CFBundleVersion"_s))
        return false;
    const QString executable = info->value(u"CFBundleExecutable"_s).toString();
    // The name must be a plain file name, or the path built below could lead out of
    // Contents/MacOS. A name of "." passes here but fails the isFile test, as it names the folder
    // itself.
    if (executable.isEmpty() || executable.contains(u'/') || executable == u".."_s)
        return false;
    const QFileInfo file(bundle + u"/Contents/MacOS/"_s + executable);
    return file.isFile() && file.isExecutable();
}

shell::AlertAccessory makeInstallLocationBlock(const QString& runningCopy, const QString& destination)
{
    using Field = shell::AlertAccessoryField;
    // The rows are placed by hand and have to fit the height of 78: 2+17 ends at 19, 21+16 at 37,
    // 39+14 at 53 and 55+23 at exactly 78. A taller row means moving those below it and raising
    // the block's height.
    shell::AlertAccessory block { .size = QSize(400, 78), .fields = {}, .buttons = {} };
    const auto label = [&](const QString& text, int y, int height, double points, int weight, Field::Tone tone) {
        Field field;
        field.kind = Field::Kind::Label;
        field.frame = QRect(0, y, 400, height);
        field.text = text;
        field.pointSize = points;
        field.weight = weight;
        field.tone = tone;
        return field;
    };
    block.fields.push_back(label(u"Install Location"_s, 2, 17, 13, 700, Field::Tone::standard));
    block.fields.push_back(
        label(u"Deze installs to "_s + destination, 21, 16, 12, 500, Field::Tone::standard));
    block.fields.push_back(label(u"Current location"_s, 39, 14, 11, 400, Field::Tone::secondary));
    Field path = label(runningCopy, 55, 23, 10.5, 400, Field::Tone::secondary);
    path.fontFamily = u"monospace"_s;
    path.maximumLines = 2;
    block.fields.push_back(path);
    return block;
}

InstallToApplications::InstallToApplications(Services services) : services_(std::move(services))
{ }

// The path is cleaned but links in it are not resolved, unlike the folder that
// installToApplications compares with. performInstallToApplications and copyFinished both ask
// here, so they work on the same target.
QString InstallToApplications::destination() const
{
    return QDir::cleanPath(services_.platform.paths.applications()) + u'/' + bundleName;
}

bool InstallToApplications::installToApplications()
{
    // An unbundled developer build runs where it was built.
    const auto running = services_.copies.runningCopyPath();
    if (!running)
        return true;
    const QString applications = DezeInstallationHandoff::resolvedPath(services_.platform.paths.applications());
    // Only the direct parent folder counts: a copy in a subfolder of the applications folder is
    // still offered the install.
    if (QFileInfo(*running).path() == applications)
        return true;

    if (const auto installed = installedCopyOfThisBuild(*running)) {
        qCInfo(lcInstall).noquote() << "this build is installed already, starting" << *installed;
        DezeInstallationHandoff::launchInstalledCopy(*installed, services_.environment());
        return false;
    }

    // Declining the quit question shows the offer again, so the loop ends only with an install
    // begun or a confirmed quit.
    for (;;) {
        shell::Alert offer;
        offer.style = shell::AlertStyle::Informational;
        offer.showsApplicationIcon = true;
        offer.messageText
            = u"Deze "_s + services_.versionText + u"  •  Build "_s + services_.copies.currentBuild();
        offer.buttons = { u"Install to Applications"_s, u"Quit"_s };
        const auto& paths = services_.platform.paths;
        offer.accessory = makeInstallLocationBlock(*running,
            services_.platform.systemInfo.hasFeature(platform::DesktopFeature::MacOSServices)
                ? u"/Applications"_s
                : platform::homeAbbreviated(QDir::cleanPath(paths.applications()), paths.home()));
        offer.placedAsModalWindow = true;
        // The window's close button answers as "Quit" does.
        if (services_.alerts.presentTaskbarAlert(offer, 0.5).response == shell::alertFirstButton) {
            // This returns before the copy has ended. The false below therefore only stops the
            // start-up; it does not say that the install succeeded.
            performInstallToApplications();
            return false;
        }
        if (services_.prompts.confirmQuitInstaller())
            return false;
    }
}

// Finds an installed copy that can take over without asking. The recorded build and path are only
// hints, since the bundle may have been replaced or deleted since, so its Info dictionary has to
// confirm the identifier and the build.
std::optional<QString> InstallToApplications::installedCopyOfThisBuild(const QString& running) const
{
    const QString build = services_.copies.currentBuild();
    if (services_.copies.recordedInstalledBuild() != build)
        return std::nullopt;
    const auto identifier = bundleIdentifierOfCopy(running);
    if (!identifier)
        return std::nullopt;
    const auto recorded = services_.defaults.value(installedBundlePathKey);
    if (!recorded || recorded->typeId() != QMetaType::QString || recorded->toString().isEmpty())
        return std::nullopt;
    const QString path = DezeInstallationHandoff::resolvedPath(recorded->toString());
    // With "/Applications" as the folder, a record of "/Applications/Tools/Deze.app" is refused
    // because its parent differs. Refusing the running path keeps this copy from handing over to
    // itself.
    if (path == running || QFileInfo(path).suffix().toLower() != u"app"_s
        || QFileInfo(path).path() != DezeInstallationHandoff::resolvedPath(services_.platform.paths.applications()))
        return std::nullopt;
    const auto info = readInstalledInfoDictionary(path);
    if (!info)
        return std::nullopt;
    const QVariant otherIdentifier = info->value(u"CFBundleIdentifier"_s);
    const QVariant otherBuild = info->value(u"CFBundleVersion"_s);
    // Stricter than readBundleBuild: a build stored as a number is no match here, and the user
    // gets the offer instead.
    if (otherIdentifier.typeId() != QMetaType::QString || otherIdentifier.toString() != *identifier
        || otherBuild.typeId() != QMetaType::QString || otherBuild.toString() != build)
        return std::nullopt;
    return path;
}

void InstallToApplications::performInstallToApplications()
{
    const QString target = destination();
    bool sameBuild = false;
    // An unreadable build gives an empty optional, which equals no string, so a damaged or
    // different installed copy is replaced without this question.
    if (exists(target) && readBundleBuild(target) == services_.copies.currentBuild()) {
        shell::Alert question;
        question.style = shell::AlertStyle::Warning;
        question.showsApplicationIcon = true;
        question.messageText = u"You already have this version of Deze installed. Remove and re-install it?"_s;
        question.informativeText = u"The installed application will be replaced with this copy, then the normal "
                                   "Deze Installation options will open."_s;
        question.buttons = { u"Remove & Re-install"_s, u"Cancel"_s };
        question.placedAsModalWindow = true;
        if (services_.alerts.presentTaskbarAlert(question, 0.5).response != shell::alertFirstButton) {
            services_.terminate();
            return;
        }
        sameBuild = true;
    }

    // The other copies have to be gone before the bundle is replaced under them. `target` and
    // `sameBuild` are captured by value, as this function has returned by the time the later
    // callbacks run.
    services_.quitOtherRunningCopies([this, alive = std::weak_ptr<bool>(alive_), target, sameBuild] {
        if (alive.expired())
            return;
        const QString folder = QFileInfo(target).path();
        if (!QDir().mkpath(folder)) {
            failWith(u"The folder "_s + folder + u" could not be made."_s);
            return;
        }
        // The copy goes beside the installed one, which stays until the new one is complete.
        const QString partial = uniqueSibling(target, u"partial"_s);
        const auto running = services_.copies.runningCopyPath().value_or(QString());
        platform::ProcessRequest request;
        request.program = copyTool;
        // "-a" copies the bundle recursively and keeps links and attributes, and "--" stops a path
        // that begins with a dash from being read as an option. `partial` does not exist yet, so
        // cp creates it under that name rather than placing the bundle inside it.
        request.arguments = { u"-a"_s, u"--"_s, running, partial };
        request.captureStandardError = true;
        qCInfo(lcInstall).noquote() << "copying" << running << "to" << partial;
        services_.platform.processes.start(
            std::move(request), [this, alive, partial, sameBuild](const platform::ProcessResult& result) {
                if (alive.expired())
                    return;
                // An end other than a normal exit becomes -1, which copyFinished treats like a
                // non-zero exit code.
                copyFinished(partial, sameBuild,
                    result.status == platform::ProcessResult::Status::Exited ? result.exitCode : -1,
                    result.status != platform::ProcessResult::Status::FailedToStart);
            });
    });
}

void InstallToApplications::copyFinished(const QString& partial, bool sameBuild, int status, bool started)
{
    // Has to be tested before the status, because a tool that never started also arrives with -1
    // and would get the wrong message.
    if (!started) {
        removeItem(partial);
        failWith(u"The copy tool \"cp\" could not be started."_s);
        return;
    }
    if (status != 0) {
        removeItem(partial);
        failWith(copyFailedText);
        return;
    }
    // An exit code of 0 only says that cp met no error; the bundle itself is checked while the
    // installed copy is still untouched.
    if (!isCompleteCopy(partial)) {
        removeItem(partial);
        failWith(invalidCopyText);
        return;
    }

    const QString target = destination();
    QString previous;
    // QFile::rename refuses to overwrite, so the installed copy has to step aside under a sibling
    // name first. `previous` stays empty when nothing was installed, which the steps below use as
    // their sign that there is nothing to put back or delete.
    if (exists(target)) {
        previous = uniqueSibling(target, u"old"_s);
        if (!QFile::rename(target, previous)) {
            removeItem(partial);
            failWith(u"The installed copy at "_s + target + u" could not be replaced."_s);
            return;
        }
    }
    if (!QFile::rename(partial, target)) {
        if (!previous.isEmpty())
            (void)QFile::rename(previous, target);
        removeItem(partial);
        failWith(u"The new copy could not be moved to "_s + target + u"."_s);
        return;
    }
    // The old copy is deleted only now, since until the second rename succeeded it was what a
    // failure would restore.
    if (!previous.isEmpty())
        removeItem(previous);

    // A different build needs no such reset, as checkInstallationState opens the options whenever
    // the recorded build differs from the running one. The change is synchronized before the
    // launch so that the new process can read it.
    if (sameBuild) {
        // The new copy's start-up then opens the installation options.
        services_.defaults.remove(installedBuildKey);
        (void)services_.defaults.synchronize();
    }
    qCInfo(lcInstall).noquote() << "installed" << target;
    DezeInstallationHandoff::launchInstalledCopy(target, services_.environment());
}

// Callers delete their partial copy before coming here; when the folder could not be made, there
// is none yet.
void InstallToApplications::failWith(const QString& detail)
{
    qCWarning(lcInstall).noquote() << "installation failed:" << detail;
    services_.prompts.showInstallFailure(detail);
}

} // namespace deze::install
