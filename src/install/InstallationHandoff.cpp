/*
 * Hands the program over from the copy that ran the installation to the copy in the applications
 * folder. The installing side verifies the target, opens it with the flag, its own process
 * identifier and its own bundle path, and quits whatever the outcome. The started side reads these
 * arguments back in the same order, checks that they name a live installer outside the
 * applications folder, and polls until that process is gone before the start-up goes on. Both
 * sides compare resolved paths and reach processes, time and alerts through the functions in
 * Environment.
 */
#include "install/InstallationHandoff.h"

#include <QDir>
#include <QFileInfo>

#include <limits>
#include <memory>

using namespace Qt::StringLiterals;

namespace deze::install::DezeInstallationHandoff {

std::optional<qint32> parseProcessId(const QString& text)
{
    qsizetype i = 0;
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        i = 1;
    }
    if (i == text.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        // The cap is one above the largest qint32, which keeps the sum far from overflowing
        // qint64: "2147483648" leaves the loop and fails the range check below, while
        // "21474836480" stops here at its last digit.
        if (value > std::numeric_limits<qint32>::max() + qint64(1))
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value < 1 || value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(value);
}

QString resolvedPath(const QString& path)
{
    if (path.isEmpty())
        return {};
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}

namespace {

bool isBundlePath(const QString& path)
{
    return QFileInfo(path).suffix().toLower() == u"app"_s;
}

QString parentOf(const QString& path)
{
    return QFileInfo(path).path();
}

bool liesDirectlyIn(const QString& path, const Environment& environment)
{
    return parentOf(path) == resolvedPath(environment.applicationsDirectory);
}

// The installing copy still runs: the same process, of our identifier, at its bundle.
bool installerStillRuns(const Environment& environment, qint32 pid, const QString& installerURL)
{
    // A process identifier can be reused after the installer exits, so the bundle and its
    // identifier must match too; another program under the same number counts as gone. The
    // separate test of bundleID keeps two missing identifiers from passing as equal.
    const auto running = environment.lookup(pid);
    return running && running->pid == pid && running->bundleID && running->bundleID == environment.bundleID
        && resolvedPath(running->url) == installerURL;
}

} // namespace

void launchInstalledCopy(const QString& target, const Environment& environment)
{
    const QString resolved = resolvedPath(target);
    // A target whose build cannot be read compares unequal to ours, so it is refused just like one
    // with a different build.
    if (!isBundlePath(resolved) || !liesDirectlyIn(resolved, environment)
        || resolved == environment.currentURL || environment.copiedBuild(resolved) != environment.build) {
        environment.fail(u"The copied application could not be verified at: "_s + target);
        environment.quit();
        return;
    }

    // Only the first of the two outcomes acts: the platform's answer or the time-out.
    auto settled = std::make_shared<bool>(false);
    environment.schedule(launchConfirmationSeconds, [settled, environment, target] {
        if (*settled)
            return;
        *settled = true;
        environment.fail(
            (environment.launchServices ? u"macOS did not confirm launching the installed copy at: "_s
                                        : u"The installed copy did not start within %1 seconds: "_s.arg(
                                            launchConfirmationSeconds))
            + target);
        environment.quit();
    });
    const QStringList arguments { handoffFlag, QString::number(environment.currentPID), environment.currentURL };
    environment.open(resolved, arguments,
        [settled, environment, target, resolved](std::optional<Application> started, std::optional<QString> error) {
            if (*settled)
                return;
            *settled = true;
            if (error) {
                environment.fail(*error);
                environment.quit();
                return;
            }
            // An answer without an error is still matched by bundle and identifier, and this
            // process's own pid is refused, so quitting as a success needs a second process
            // running from the target.
            if (started && started->pid >= 1 && started->pid != environment.currentPID
                && resolvedPath(started->url) == resolved && started->bundleID == environment.bundleID) {
                environment.quit();
                return;
            }
            environment.fail((environment.launchServices
                                     ? u"macOS did not launch the expected Applications copy at: "_s
                                     : u"Another program started in place of the installed copy at: "_s)
                + target);
            environment.quit();
        });
}

bool handleHandoff(const Environment& environment, std::function<void()> continuation)
{
    const QStringList& arguments = environment.arguments;
    const qsizetype flag = arguments.indexOf(handoffFlag);
    // Both values must follow the flag: with the flag at index 1, the list needs at least four
    // entries.
    if (flag < 0 || flag + 2 >= arguments.size())
        return false;
    const auto pid = parseProcessId(arguments.at(flag + 1));
    if (!pid)
        return false;
    if (!isBundlePath(environment.currentURL) || !liesDirectlyIn(environment.currentURL, environment)
        || !environment.bundleID)
        return false;
    const QString installerURL = resolvedPath(arguments.at(flag + 2));
    if (installerURL.isEmpty() || installerURL == environment.currentURL || !isBundlePath(installerURL)
        || liesDirectlyIn(installerURL, environment))
        return false;
    if (!installerStillRuns(environment, *pid, installerURL))
        return false;

    const double deadline = environment.uptime() + waitForInstallerSeconds;
    auto step = std::make_shared<std::function<void()>>();
    // The step holds itself only while a wait is scheduled.
    std::weak_ptr<std::function<void()>> weakStep = step;
    *step = [environment, pid = *pid, installerURL, deadline, continuation = std::move(continuation), weakStep] {
        if (!installerStillRuns(environment, pid, installerURL)) {
            continuation();
            return;
        }
        // The exit is tested before the deadline, so an installer that leaves during the last wait
        // still lets the start-up go on.
        if (environment.uptime() >= deadline) {
            environment.fail(u"The original copy did not exit. Close it, then open "_s + environment.currentURL);
            environment.quit();
            return;
        }
        // The scheduled block owns the step while it runs, so the lock succeeds here; a strong
        // reference captured by the step itself would form a cycle and never be freed.
        if (auto again = weakStep.lock())
            environment.schedule(waitStepSeconds, [again] { (*again)(); });
    };
    environment.schedule(0.0, [step] { (*step)(); });
    return true;
}

} // namespace deze::install::DezeInstallationHandoff
