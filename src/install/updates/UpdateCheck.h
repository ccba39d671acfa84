#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <list>
#include <memory>
#include <optional>

namespace deze::platform {
class Clock;
class Workspace;
class WebRequest;
struct WebAnswer;
}
namespace deze::shell {
class Alerts;
}

namespace deze::install {
class ContactLinks;
}

namespace deze::install::updates {

// A build number: an optional sign and ASCII digits only, within signed 64 bits.
std::optional<qint64> parseBuildNumber(QStringView text);

// The newest build a version file names: its first non-empty line (split at every kind of line
// end), trimmed; none for a body that is not UTF-8 or a line that is not a whole build number.
std::optional<qint64> availableBuildFromVersionFile(const QByteArray& body);

// Only https, and plain http on the loopback addresses (a local test server): a version file or
// a download never comes over an unprotected outside connection.
bool isAllowedUpdateHost(const QUrl& host);

// "<host>/ver_<N>.txt" and "<host>/Deze<N>.zip?build=…&nocache=…", N the platform's major version.
QUrl versionFileUrl(const QUrl& host, int platformMajorVersion);
QUrl downloadUrl(const QUrl& host, int platformMajorVersion, qint64 build, double secondsSince1970);

// Asks the update host for the newest published build and tells the user, with a way to the
// download or the program's web pages. One request per check; nothing is kept between checks and
// nothing downloaded is ever run: the download opens in the browser. Main thread; the transfer
// runs in the network stack's own thread.
class UpdateCheck final : public QObject {
public:
    struct Config {
        QUrl host; // the update host's root page
        int platformMajorVersion = 0;
        QString runningBuild; // the build as the bundle gives it; may be no number at all
        QString versionText; // the displayed version
        int transferTimeoutMs = 10000;
    };

    UpdateCheck(Config config, shell::Alerts& alerts, platform::Workspace& workspace, const platform::Clock& clock,
        ContactLinks& links);
    ~UpdateCheck() override;

    // Starts the request and returns; the dialogs follow when it ends, then `done` runs.
    void checkForUpdates(std::function<void()> done = {});
    void showUpdateCheckFailed();
    void chooseWebsite();

    const Config& config() const { return config_; }

private:
    void finished(const platform::WebAnswer& answer, const std::function<void()>& done);
    void showResult(qint64 running, qint64 available);

    Config config_;
    shell::Alerts& alerts_;
    platform::Workspace& workspace_;
    const platform::Clock& clock_;
    ContactLinks& links_;
    // Those under way: a check asked while another runs gets its own answer too.
    std::list<std::unique_ptr<platform::WebRequest>> requests_;
};

} // namespace deze::install::updates
