// The network module: Qt's network library behind the program's WebGet, in a library of its own
// that the program opens at the first request.
#include "platform/WebGet.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

namespace deze::platform {

namespace {

class QtWebRequest final : public WebRequest {
public:
    QtWebRequest(QNetworkReply* reply, std::function<void(const WebAnswer&)> done)
        : reply_(reply), done_(std::move(done))
    {
        QObject::connect(reply, &QNetworkReply::finished, reply, [this] { finished(); });
    }
    ~QtWebRequest() override
    {
        if (QNetworkReply* reply = reply_.data()) {
            reply->disconnect();
            reply->abort();
            reply->deleteLater();
        }
    }

private:
    void finished()
    {
        QNetworkReply* reply = reply_.data();
        WebAnswer answer;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (status.isValid())
            answer.httpStatus = status.toInt();
        if (reply->error() != QNetworkReply::NoError)
            answer.error = reply->errorString();
        answer.url = reply->url();
        answer.body = reply->readAll();
        // Let go of the reply before the callback, which may destroy this request.
        reply->disconnect();
        reply->deleteLater();
        reply_.clear();
        const auto done = std::move(done_);
        done(answer);
    }

    QPointer<QNetworkReply> reply_;
    std::function<void(const WebAnswer&)> done_;
};

class QtWebGet final : public WebGet {
public:
    std::unique_ptr<WebRequest> get(
        const QUrl& url, const WebGetOptions& options, std::function<void(const WebAnswer&)> done) override
    {
        QNetworkRequest request(url);
        if (options.uncached) {
            request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
            request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
        }
        if (options.transferTimeoutMs > 0)
            request.setTransferTimeout(options.transferTimeoutMs);
        // Owned by the application, so that it goes before Qt does at the end of the run.
        if (!network_)
            network_ = new QNetworkAccessManager(QCoreApplication::instance());
        return std::make_unique<QtWebRequest>(network_->get(request), std::move(done));
    }

private:
    QPointer<QNetworkAccessManager> network_;
};

} // namespace

} // namespace deze::platform

extern "C" __attribute__((visibility("default"))) deze::platform::WebGet* deze_web_get()
{
    static deze::platform::QtWebGet web;
    return &web;
}
