/*
 * Lets a test stand in for a remote JSON service over real sockets. The test queues answers,
 * points the code under test at the service's address, and afterwards checks which URLs were asked
 * for. Accepting, reading and answering all run from Qt signals, so a request makes progress while
 * an event loop is running.
 */
#pragma once

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <deque>
#include <vector>

namespace deze::packages::test {

using namespace Qt::StringLiterals;

// A one-route HTTP service on the loopback address: each request gets the answer queued for it,
// or waits, unanswered, until the test releases it.
class StoreService : public QObject {
public:
    struct Answer {
        int status = 200;
        QByteArray body;
        bool held = false;
    };

    StoreService()
    {
        // Port 0 lets the system pick a free port; address() reads the chosen one back.
        server.listen(QHostAddress::LocalHost, 0);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        });
    }
    QUrl address() const { return QUrl(u"http://127.0.0.1:"_s + QString::number(server.serverPort())); }
    void answer(Answer a) { answers.push_back(std::move(a)); }
    void release()
    {
        for (auto& [socket, a] : held)
            if (socket)
                send(socket, a);
        held.clear();
    }

    QList<QUrl> requests;

private:
    void read(QTcpSocket* socket)
    {
        buffers[socket] += socket->readAll();
        // A request can arrive in pieces, so nothing is answered until the blank line that ends
        // the headers is in the buffer.
        if (!buffers[socket].contains("\r\n\r\n"))
            return;
        // For "GET /a?b=1 HTTP/1.1" the second word, "/a?b=1", is recorded: a relative URL without
        // a host.
        const QByteArray line = buffers[socket].left(buffers[socket].indexOf("\r\n"));
        requests.append(QUrl(QString::fromLatin1(line.split(' ').value(1))));
        // With nothing queued the request gets an immediate, empty 404.
        Answer a = answers.empty() ? Answer { 404, {}, false } : answers.front();
        if (!answers.empty())
            answers.pop_front();
        if (a.held)
            held.push_back({ QPointer<QTcpSocket>(socket), a });
        else
            send(socket, a);
    }
    static void send(QTcpSocket* socket, const Answer& a)
    {
        socket->write("HTTP/1.1 " + QByteArray::number(a.status) + " X\r\nContent-Type: application/json\r\n"
            "Content-Length: " + QByteArray::number(a.body.size()) + "\r\nConnection: close\r\n\r\n" + a.body);
        socket->flush();
        socket->disconnectFromHost();
    }

    QTcpServer server;
    std::deque<Answer> answers;
    // A QPointer turns null when its socket is deleted, which lets release() skip clients that
    // went away while waiting.
    std::vector<std::pair<QPointer<QTcpSocket>, Answer>> held;
    QHash<QTcpSocket*, QByteArray> buffers;
};

inline QByteArray results(const QJsonArray& items)
{
    return QJsonDocument(QJsonObject { { u"results"_s, items } }).toJson();
}

} // namespace deze::packages::test
