/*
 * Keeps three things in agreement about the program's own copies: the records in the defaults, the
 * desktop registration and the login item. Paths are derived from the running executable by
 * walking up to its bundle, and the bundle's Info.plist supplies the build, identifier and
 * executable name. Recording a copy comes before registering it, because registration checks the
 * records first. The login item operations confirm the result by asking for its state again,
 * either at once or by polling, and the registered path is stored only after the item is seen
 * enabled.
 */
#include "install/InstalledCopies.h"

#include "BuildConfig.h"
#include "install/InstallRecord.h"
#include "platform/Defaults.h"
#include "platform/FileTypes.h"
#include "platform/LoginItems.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/PollingWait.h"
#include "platform/Processes.h"
#include "platform/PropertyList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <set>

using namespace Qt::StringLiterals;

namespace deze::install {

namespace {

const QString unknownBuild = u"Unknown"_s;
const QString unregisterOption = u"-u"_s;
const QString registerOption = u"-f"_s;
constexpr platform::Duration terminateGrace = platform::seconds(0.25);

QString resolved(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}


} // namespace

// Walks up by name alone, without touching the disk: /opt/Deze.app/Contents/MacOS/deze gives the
// folder MacOS, then /opt/Deze.app/Contents, then /opt/Deze.app. The size test refuses a folder
// called just ".app", which has four characters and no name before the suffix.
std::optional<QString> bundleOfExecutable(const QString& executable)
{
    const QFileInfo info(executable);
    const QDir macOS = info.dir();
    const QString contents = QFileInfo(macOS.path()).path();
    const QString bundle = QFileInfo(contents).path();
    if (macOS.dirName() != u"MacOS"_s || QFileInfo(contents).fileName() != u"Contents"_s
        || !bundle.endsWith(u".app"_s, Qt::CaseInsensitive) || QFileInfo(bundle).fileName().size() <= 4)
        return std::nullopt;
    return bundle;
}

QString executableOfCopy(const QString& path)
{
    if (!path.endsWith(u".app"_s, Qt::CaseInsensitive))
        return path;
    QString name = u"deze"_s;
    if (const auto info = bundleInfoDictionary(path)) {
        // A name with a slash could lead out of Contents/MacOS, so it is ignored like an empty one
        // and the default name stays.
        const QString named = info->value(u"CFBundleExecutable"_s).toString();
        if (!named.isEmpty() && !named.contains(u'/'))
            name = named;
    }
    return path + u"/Contents/MacOS/"_s + name;
}

std::optional<QString> bundleIdentifierOfCopy(const QString& bundle)
{
    const auto info = bundleInfoDictionary(bundle);
    if (!info)
        return std::nullopt;
    const QVariant identifier = info->value(u"CFBundleIdentifier"_s);
    // The type is tested because toString would also turn a number into text; only a real,
    // non-empty string counts as an identifier.
    if (identifier.typeId() != QMetaType::QString || identifier.toString().isEmpty())
        return std::nullopt;
    return identifier.toString();
}

InstalledCopies::InstalledCopies(
    platform::Platform& platform, platform::DefaultsDomain& defaults, QString executable)
    : platform_(platform), defaults_(defaults), executable_(std::move(executable))
{ }

QString buildOfExecutable(const QString& executable)
{
    const auto bundle = bundleOfExecutable(executable);
    if (!bundle)
        return QString::fromLatin1(build::buildNumber);
    const auto info = bundleInfoDictionary(*bundle);
    if (!info)
        return unknownBuild;
    const QVariant version = info->value(u"CFBundleVersion"_s);
    return version.typeId() == QMetaType::QString ? version.toString() : unknownBuild;
}

QString InstalledCopies::currentBuild() const
{
    return buildOfExecutable(executable_);
}

std::optional<QString> InstalledCopies::runningCopyPath() const
{
    const auto bundle = bundleOfExecutable(executable_);
    if (!bundle)
        return std::nullopt;
    return resolved(*bundle);
}

std::optional<QString> InstalledCopies::stored(const QString& key) const
{
    // A value of another type is treated as no record, so callers never compare against converted
    // text.
    const auto value = defaults_.value(key);
    if (!value || value->typeId() != QMetaType::QString)
        return std::nullopt;
    return value->toString();
}

// An empty optional removes the key, whereas an empty string would be stored as a value. Each
// change is synchronized at once, and failures to write are not reported, so a caller that needs
// certainty must read the key back.
void InstalledCopies::store(const QString& key, const std::optional<QString>& value)
{
    if (value)
        (void)defaults_.setValue(key, *value);
    else
        defaults_.remove(key);
    (void)defaults_.synchronize();
}

QStringList InstalledCopies::legacyPaths() const
{
    const QString folder = platform_.paths.applications();
    return { folder + u"/Deze.app"_s, folder + u"/deze.app"_s };
}

void InstalledCopies::recordInstalledCopy()
{
    (void)defaults_.setValue(installedBuildKey, currentBuild());
    if (const auto path = runningCopyPath())
        (void)defaults_.setValue(installedBundlePathKey, *path);
    (void)defaults_.synchronize();
    // Has to come after both writes: the registration compares the stored build and path with the
    // running copy and does nothing when either differs.
    registerInstalledCopyWithLaunchServices();
}

std::optional<QVariantMap> bundleInfoDictionary(const QString& bundle)
{
    QFile file(bundle + u"/Contents/Info.plist"_s);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // At most 1 MiB is read, so a longer file is cut there and parsed as far as that text allows.
    const auto parsed = platform::PropertyList::parse(file.read(1024 * 1024));
    if (!parsed || parsed->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return parsed->toMap();
}

void InstalledCopies::registerInstalledCopyWithLaunchServices()
{
    const auto path = runningCopyPath();
    // The parent must equal the applications folder itself, so a bundle in a subfolder is not
    // registered. The running path has its links resolved while the folder is only cleaned, so a
    // folder reached through a link does not match.
    if (!path || !path->endsWith(u".app"_s, Qt::CaseInsensitive)
        || QFileInfo(*path).path() != QDir::cleanPath(platform_.paths.applications()))
        return;
    if (stored(installedBuildKey) != currentBuild())
        return;
    if (stored(installedBundlePathKey) != *path)
        return;
    (void)platform_.fileTypes.registerApplication(executableOfCopy(*path));
}

bool InstalledCopies::hasInstalledCopy() const
{
    QStringList recorded;
    // Both records count as hints of an earlier copy, and either may be missing. The running
    // bundle is passed on as written, or as empty text outside a bundle.
    for (const QString& key : { installedBundlePathKey, registeredBundlePathKey })
        if (const auto path = stored(key))
            recorded.append(*path);
    const QString running = bundleOfExecutable(executable_).value_or(QString());
    const bool buildRecorded = !stored(installedBuildKey).value_or(QString()).isEmpty();
    return installedCopyExists({ platform_.paths.applications() }, recorded, running, buildRecorded);
}

// Works at once, without polling, and does nothing to the login item when it is already in the
// wanted state. The state is read again after each change, and the path record is touched only
// once that reading agrees, so a failure leaves the record as it was.
std::expected<void, QString> InstalledCopies::changeOpenAtLogin(bool enabled)
{
    auto& login = platform_.loginItems;
    const auto failed = [&login](const QString& why) {
        const QString where = login.entryLocation();
        return std::unexpected(where.isEmpty() ? why : why + u" ("_s + where + u')');
    };
    if (!enabled) {
        if (login.isRegistered())
            if (const auto removed = login.unregisterProgram(); !removed)
                return failed(platform::message(removed.error()));
        if (login.isRegistered())
            return failed(u"The login entry is still there."_s);
        store(registeredBundlePathKey, std::nullopt);
        return {};
    }
    if (!login.isRegistered())
        if (const auto registered = login.registerProgram(); !registered)
            return failed(platform::message(registered.error()));
    // Writing the entry can succeed without the entry counting as registered, so success of the
    // call alone is not enough.
    if (!login.isRegistered())
        return failed(u"The login entry was written but does not start this copy."_s);
    store(registeredBundlePathKey, runningCopyPath().value_or(resolved(executable_)));
    return {};
}

// Goes through two waits: the old login item must be seen off before the registrations are
// renewed, and the new one must be seen on before the path is stored. When the first wait runs
// out, nothing is registered and the path record keeps its old value. An unbundled program uses
// its resolved executable path in place of a bundle.
void InstalledCopies::refreshOpenAtLoginRegistration(std::function<void(bool)> done)
{
    const QString running = runningCopyPath().value_or(resolved(executable_));
    const auto registered = stored(registeredBundlePathKey);
    auto& login = platform_.loginItems;
    (void)login.unregisterProgram();
    const std::weak_ptr<int> alive = alive_;
    auto wait = platform::pollUntil(
        platform_.clock, platform_.scheduler, [&login] { return !login.isRegistered(); }, loginItemWait,
        loginItemStep,
        [this, running, registered, done = std::move(done)](bool off) mutable {
            if (!off) {
                done(false);
                return;
            }
            if (registered && !registered->isEmpty())
                runLSRegister(*registered, unregisterOption);
            for (const QString& legacy : legacyPaths()) {
                const QString path = resolved(legacy);
                // The running copy is skipped here, since it may itself carry a legacy name; it is
                // renewed separately below.
                if (path != running && QFileInfo::exists(path))
                    runLSRegister(path, unregisterOption);
            }
            // Removed first and then added, so the running copy ends up registered; the reverse
            // order would leave it without a registration.
            runLSRegister(running, unregisterOption);
            runLSRegister(running, registerOption);
            auto& items = platform_.loginItems;
            if (!items.registerProgram()) {
                done(false);
                return;
            }
            const std::weak_ptr<int> stillHere = alive_;
            auto second = platform::pollUntil(
                platform_.clock, platform_.scheduler, [&items] { return items.isRegistered(); },
                loginItemWait, loginItemStep,
                [this, running, done = std::move(done)](bool on) {
                    if (!on) {
                        done(false);
                        return;
                    }
                    store(registeredBundlePathKey, running);
                    // Reads the record back, because store drops write errors; the caller hears
                    // true only when the path is really there.
                    done(stored(registeredBundlePathKey) == running);
                });
            // When the first wait answers inside its own call, wait_ is assigned only after this
            // block returns. A second timer kept in wait_ would then be replaced, and its wait
            // lost.
            if (!stillHere.expired())
                secondWait_ = std::move(second);
        });
    if (!alive.expired())
        wait_ = std::move(wait);
}

void InstalledCopies::unregisterDezeCopies(
    const std::optional<QString>& previousRegisteredPath, std::function<void()> done)
{
    auto& login = platform_.loginItems;
    (void)login.unregisterProgram();
    const QString running = runningCopyPath().value_or(resolved(executable_));
    const std::weak_ptr<int> alive = alive_;
    auto wait = platform::pollUntil(
        platform_.clock, platform_.scheduler, [&login] { return !login.isRegistered(); }, loginItemWait,
        loginItemStep,
        [this, previousRegisteredPath, running, done = std::move(done)](bool) {
            // The set holds resolved paths, so a copy that is both running and known under a
            // legacy name is unregistered once.
            std::set<QString> paths;
            if (previousRegisteredPath && !previousRegisteredPath->isEmpty())
                paths.insert(resolved(*previousRegisteredPath));
            paths.insert(running);
            for (const QString& legacy : legacyPaths())
                if (QFileInfo::exists(legacy))
                    paths.insert(resolved(legacy));
            for (const QString& path : paths)
                runLSRegister(path, unregisterOption);
            store(registeredBundlePathKey, std::nullopt);
            done();
        });
    if (!alive.expired())
        wait_ = std::move(wait);
}

// An empty path or an option other than the two known ones does nothing. Results are dropped, so
// callers cannot learn here whether the registration changed.
void InstalledCopies::runLSRegister(const QString& bundlePath, const QString& option)
{
    if (bundlePath.isEmpty())
        return;
    // The desktop's registration is the copy's desktop entry: its writer runs the database
    // command within its own limit.
    if (option == unregisterOption)
        platform_.fileTypes.unregisterApplication(executableOfCopy(bundlePath));
    else if (option == registerOption)
        (void)platform_.fileTypes.registerApplication(executableOfCopy(bundlePath));
}

std::expected<bool, QString> InstalledCopies::runProcessWithTimeout(
    const QString& executable, const QStringList& arguments, double timeoutSeconds)
{
    platform::ProcessRequest request;
    request.program = executable;
    request.arguments = arguments;
    // A shorter limit is raised to the grace period: 0.1 s becomes 0.25 s, and so does zero or a
    // negative value, while 5 s stays 5 s.
    request.timeout = std::max(platform::seconds(timeoutSeconds), terminateGrace);
    request.terminateGrace = terminateGrace;
    const auto result = platform_.processes.run(request);
    // Only a failed start is an error; a time-out or a non-zero exit status comes back as false.
    if (result.status == platform::ProcessResult::Status::FailedToStart)
        return std::unexpected(executable + u" could not be started."_s);
    return result.succeeded();
}

} // namespace deze::install
