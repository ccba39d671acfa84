/*
 * Fetches a small text file from the update host, reads a build number out of it and compares that
 * with the running build. The free functions build the addresses and parse the numbers without any
 * state; the class sends the request, and its answer goes through `finished` to one of two
 * dialogs. Whatever goes wrong, from a refused host to an unreadable number, ends in the same
 * failure dialog. The caller's `done` runs after the dialog has been answered, on the early exits
 * too.
 */
#include "install/updates/UpdateCheck.h"

#include "install/ContactLinks.h"
#include "platform/Clock.h"
#include "platform/WebGet.h"
#include "platform/Workspace.h"
#include "shell/Alerts.h"
#include "shell/FontPoints.h"

#include <QStringDecoder>
#include <QUrlQuery>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace deze::install::updates {

namespace {

bool isLineEnd(QChar c)
{
    switch (c.unicode()) {
    case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x85: case 0x2028: case 0x2029:
        return true;
    default:
        return false;
    }
}

QUrl hostFile(const QUrl& host, const QString& name)
{
    // Only scheme, authority and path of the host survive. A path "/a" and the name "ver_14.txt"
    // give "/a/ver_14.txt", and so does "/a/"; a query or fragment on the host address is dropped.
    QUrl url = host;
    QString path = url.path();
    if (!path.endsWith(u'/'))
        path += u'/';
    url.setPath(path + name);
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

} // namespace

std::optional<qint64> parseBuildNumber(QStringView text)
{
    qsizetype i = 0;
    bool negative = false;
    if (!text.isEmpty() && (text[0] == u'+' || text[0] == u'-')) {
        negative = text[0] == u'-';
        i = 1;
    }
    // Empty text and a lone sign both end here, before they could pass as zero.
    if (i == text.size())
        return std::nullopt;
    // Accumulated as a negative number, whose range is one larger.
    qint64 value = 0;
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int digit = c - u'0';
        // Tests whether the next step would fall below the lowest value, without overflowing in
        // the test itself. The division truncates towards zero: with value -922337203685477580 a
        // digit 8 gives the limit -922337203685477580 and is accepted, while a 9 gives
        // -922337203685477579 and is refused.
        if (value < (lowest + digit) / 10)
            return std::nullopt;
        value = value * 10 - digit;
    }
    if (negative)
        return value;
    // 9223372036854775808 without a minus fits only as a negative number; negating it would
    // overflow.
    if (value == lowest)
        return std::nullopt;
    return -value;
}

std::optional<qint64> availableBuildFromVersionFile(const QByteArray& body)
{
    // Stateless decoding makes a sequence cut short at the end of the body an error too, instead
    // of a state kept for more data.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(body);
    if (decoder.hasError())
        return std::nullopt;
    QString first;
    qsizetype start = 0;
    // The index runs one past the text so that its end closes the last line. Empty pieces are
    // skipped: in "\r\n1200\n" both leading line ends only move the start, and "1200" is taken. A
    // line of blanks does count as the first line and then fails to parse.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isLineEnd(text[i]))
            continue;
        if (i > start) {
            first = text.mid(start, i - start);
            break;
        }
        start = i + 1;
    }
    return parseBuildNumber(first.trimmed());
}

bool isAllowedUpdateHost(const QUrl& host)
{
    return platform::isProtectedWebAddress(host);
}

QUrl versionFileUrl(const QUrl& host, int platformMajorVersion)
{
    return hostFile(host, u"ver_%1.txt"_s.arg(platformMajorVersion));
}

QUrl downloadUrl(const QUrl& host, int platformMajorVersion, qint64 build, double secondsSince1970)
{
    QUrl url = hostFile(host, u"Deze%1.zip"_s.arg(platformMajorVersion));
    QUrlQuery query;
    query.addQueryItem(u"build"_s, QString::number(build));
    // Whole seconds, so 1700000000.9 is sent as 1700000000; the changing value keeps caches from
    // matching an earlier download address.
    query.addQueryItem(u"nocache"_s, QString::number(qint64(std::trunc(secondsSince1970))));
    url.setQuery(query);
    return url;
}

UpdateCheck::UpdateCheck(Config config, shell::Alerts& alerts, platform::Workspace& workspace,
    const platform::Clock& clock, ContactLinks& links)
    : config_(std::move(config)),
      alerts_(alerts),
      workspace_(workspace),
      clock_(clock),
      links_(links)
{ }

UpdateCheck::~UpdateCheck() = default;

void UpdateCheck::checkForUpdates(std::function<void()> done)
{
    if (!isAllowedUpdateHost(config_.host)) {
        showUpdateCheckFailed();
        if (done)
            done();
        return;
    }
    platform::WebGet* web = platform::webGet();
    if (!web) {
        showUpdateCheckFailed();
        if (done)
            done();
        return;
    }
    // The list slot exists before the request so that the callback can capture it. List iterators
    // stay valid while other checks add or remove their own slots.
    const auto request = requests_.emplace(requests_.end());
    *request = web->get(versionFileUrl(config_.host, config_.platformMajorVersion),
        { .transferTimeoutMs = config_.transferTimeoutMs, .uncached = true },
        [this, request, done = std::move(done)](const platform::WebAnswer& answer) {
            requests_.erase(request);
            finished(answer, done);
        });
}

void UpdateCheck::finished(const platform::WebAnswer& answer, const std::function<void()>& done)
{
    const auto running = parseBuildNumber(config_.runningBuild);
    // An answer without an HTTP status counts as 0, outside 200 to 299, and so as a failure.
    const int status = answer.httpStatus.value_or(0);
    std::optional<qint64> available;
    // A redirect may not lead the answer off to a host the check would not have asked.
    if (answer.error.isEmpty() && status >= 200 && status <= 299 && isAllowedUpdateHost(answer.url))
        available = availableBuildFromVersionFile(answer.body);
    // Both numbers are needed: a running build that is no number gives the failure dialog even
    // after a good answer, because there is nothing to compare with.
    if (available && running)
        showResult(*running, *available);
    else
        showUpdateCheckFailed();
    if (done)
        done();
}

void UpdateCheck::showResult(qint64 running, qint64 available)
{
    // An equal or older published build counts as no update, yet the download button is offered in
    // either case.
    const bool newer = available > running;
    const QString message = newer ? u"New version available"_s : u"No updates yet"_s;
    shell::Alert alert;
    alert.style = shell::AlertStyle::Informational;
    alert.messageText = message;
    alert.informativeText = u"Deze "_s + config_.versionText + u"  •  Build "_s + QString::number(running);
    shell::AlertAccessory accessory { .size = QSize(320, 120), .fields = {}, .buttons = {} };
    // A stack of five labels, 4 points from the top, 3 apart.
    const auto label = [&](const QString& text, int y, int height, double size, int weight,
                           shell::AlertAccessoryField::Tone tone) {
        shell::AlertAccessoryField field;
        field.kind = shell::AlertAccessoryField::Kind::Label;
        field.frame = QRect(0, y, 320, height);
        field.text = text;
        field.pointSize = shell::pointsAsPixels(size);
        field.weight = weight;
        field.tone = tone;
        accessory.fields.push_back(field);
    };
    using Tone = shell::AlertAccessoryField::Tone;
    // Each y is the previous y plus its height plus 3: 4 + 14 + 3 = 21, 21 + 27 + 3 = 51, and so
    // on to 98 + 18 = 116, within the accessory's 120.
    label(u"CURRENT BUILD"_s, 4, 14, 11, 700, Tone::secondary);
    label(QString::number(running), 21, 27, 22, 600, Tone::standard);
    label(u"AVAILABLE BUILD"_s, 51, 14, 11, 700, Tone::secondary);
    label(QString::number(available), 68, 27, 22, 600, Tone::standard);
    label(message, 98, 18, 14, 700, newer ? Tone::green : Tone::secondary);
    alert.accessory = accessory;
    alert.buttons = { u"Exit Updates"_s, u"Website"_s, u"Download "_s + QString::number(available) };
    // The responses follow the order of the buttons above, so moving a button means changing these
    // tests; the first button just closes.
    const int response = alerts_.presentTaskbarAlert(alert, 0.5).response;
    if (response == shell::alertThirdButton)
        (void)workspace_.openUrl(
            downloadUrl(config_.host, config_.platformMajorVersion, available, clock_.secondsSince1970()));
    else if (response == shell::alertSecondButton)
        chooseWebsite();
}

void UpdateCheck::showUpdateCheckFailed()
{
    shell::Alert alert;
    alert.style = shell::AlertStyle::Warning;
    alert.messageText = u"Update Check Failed"_s;
    // A build that is not a number is still shown as it stands; only an empty one becomes
    // "Unknown".
    const QString build = config_.runningBuild.isEmpty() ? u"Unknown"_s : config_.runningBuild;
    alert.informativeText = u"Deze "_s + config_.versionText + u"  •  Build "_s + build
        + u"\n\nUnknown error contacting update server. Visit Deze website to check manually"_s;
    alert.buttons = { u"Exit Updates"_s, u"Website"_s };
    if (alerts_.presentTaskbarAlert(alert, 0.5).response == shell::alertSecondButton)
        chooseWebsite();
}

void UpdateCheck::chooseWebsite()
{
    links_.showWebsiteChooser();
}

} // namespace deze::install::updates
