#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace deze::platform {

// What a web request brought back.
struct WebAnswer {
    // Absent when no answer came: no connection, refused, timed out.
    std::optional<int> httpStatus;
    // Why the transfer failed (an HTTP error status too); empty when it did not.
    QString error;
    // Where the answer came from, after the redirects followed.
    QUrl url;
    QByteArray body;
};

struct WebGetOptions {
    // 0: Qt's own default.
    int transferTimeoutMs = 0;
    // Asks the server every time and keeps nothing of the answer.
    bool uncached = false;
};

// One request under way. Destroying it abandons the request: its callback is not called.
class WebRequest {
public:
    virtual ~WebRequest() = default;
};

// HTTP GET through Qt's network library, which the program loads only at the first request: few
// runs ever check for updates or search the store, and the library and its Kerberos, proxy and
// resolver libraries would otherwise stay mapped in every run.
class WebGet {
public:
    virtual ~WebGet() = default;
    // `done` runs once, on the thread that asked (the main thread), unless the request is
    // destroyed first.
    virtual std::unique_ptr<WebRequest> get(
        const QUrl& url, const WebGetOptions& options, std::function<void(const WebAnswer&)> done)
        = 0;
};

// The process's one WebGet, the network module loaded at the first call. Null when the module
// cannot be loaded: `error` then says why.
WebGet* webGet(QString* error = nullptr);

// https, or plain http to the loopback address (127.0.0.1 or ::1, a local service): nothing the
// program asks for or follows comes over an unprotected outside connection.
bool isProtectedWebAddress(const QUrl& url);

} // namespace deze::platform

// The module's one entry point: its WebGet, made at the first call.
extern "C" deze::platform::WebGet* deze_web_get();
