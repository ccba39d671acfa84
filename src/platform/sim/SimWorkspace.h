#pragma once

#include "platform/Workspace.h"

#include <QSet>

#include <map>

namespace deze::sim {

class SimDesktop;

// Running applications of the simulated desktop; actions are recorded and carried out on it.
class SimWorkspace final : public platform::Workspace {
    Q_OBJECT
public:
    explicit SimWorkspace(SimDesktop& desktop) : desktop_(desktop) { }

    QList<platform::RunningApplication> runningApplications() override;
    std::optional<platform::RunningApplication> runningApplication(std::int32_t pid) override;
    using platform::Workspace::runningApplications;
    // Tests change the applications in place, so this is drawn from what they hold now.
    std::optional<std::uint64_t> applicationsRevision() const override;
    std::int32_t ownPid() const override { return ownPid_; }
    void setOwnPid(std::int32_t pid) { ownPid_ = pid; }

    bool activate(std::int32_t pid, platform::ActivationOption options) override;
    bool hide(std::int32_t pid) override;
    bool unhide(std::int32_t pid) override;
    bool terminate(std::int32_t pid) override;
    bool forceTerminate(std::int32_t pid) override;

    // From the frameworks and folders of the application's bundle, laid out as the other
    // platform's bundles are (Contents/Frameworks, Contents/PlugIns, Contents/jbr).
    std::optional<platform::ApplicationRuntimes> applicationRuntimes(
        const platform::RunningApplication& application) override;
    std::optional<QString> urlForApplication(const QString& bundleIdentifier) override;
    std::optional<QString> roleApplication(const QString& bundleIdentifier) override;
    bool knowsApplication(const QString& bundleIdentifier) override
    {
        return !unknownApplications.contains(bundleIdentifier);
    }
    std::optional<QString> bundleIdentifierAt(const QString& bundlePath) override;
    QString applicationNameAt(const QString& bundlePath) override;
    std::optional<platform::OpenFailure> openFailureAt(const QString& bundlePath) override;
    void openApplication(const QString& bundlePath, const platform::OpenConfiguration& configuration,
        OpenCompletion done) override;
    bool openUrl(const QUrl& url) override;
    bool openFiles(const QStringList& paths, const QString& withApplication) override;

    bool openUrlSucceeds = true;
    // Bundle paths whose open fails, and why: the open is recorded and told as failed.
    std::map<QString, platform::OpenError> failingOpens;
    // Bundle paths whose application a look finds unable to start (its program is not there).
    std::map<QString, platform::OpenError> unstartable;
    // Identifiers whose application is not known yet, as while a desktop's applications are read
    // at start; a test empties it and tells roleApplicationsKnown.
    QSet<QString> unknownApplications;
    int runningApplicationsReads = 0; // calls of runningApplications(), for tests of idle work

private:
    SimDesktop& desktop_;
    std::int32_t ownPid_ = 1;
};

} // namespace deze::sim
