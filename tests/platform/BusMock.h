#pragma once

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <functional>

namespace deze::test {

using namespace Qt::StringLiterals;

// Runs the event loop until `condition` holds, for at most `ms`.
inline bool eventually(const std::function<bool()>& condition, int ms = 5000)
{
    QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

// Runs the event loop for `ms`, as answers that do not come would take.
inline void spin(int ms)
{
    eventually([] { return false; }, ms);
}

// A daemon that does not answer for the scope: its process is stopped, then goes on.
class Stopped {
public:
    explicit Stopped(qint64 pid) : pid_(pid_t(pid)) { ::kill(pid_, SIGSTOP); }
    ~Stopped() { ::kill(pid_, SIGCONT); }
    Stopped(const Stopped&) = delete;
    Stopped& operator=(const Stopped&) = delete;

private:
    pid_t pid_;
};

// The system's Python, where the Debian package puts dbusmock.
inline QString debianPython()
{
    return QFile::exists(u"/usr/bin/python3"_s) ? u"/usr/bin/python3"_s : u"python3"_s;
}

// One python3-dbusmock service on the test's private bus, standing for a system service; the
// calls it took are read back from it. Nothing real is ever asked: the test's bus is its own.
class BusMock {
public:
    BusMock(QDBusConnection bus, QString service, QString path)
        : bus_(std::move(bus)), service_(std::move(service)), path_(std::move(path))
    { }
    ~BusMock()
    {
        if (process_.state() != QProcess::NotRunning) {
            ::kill(pid_t(process_.processId()), SIGCONT);
            process_.terminate();
            process_.waitForFinished(5000);
        }
    }
    // The mock's own environment (its bus address), when it is not the test's.
    void setEnvironment(const QProcessEnvironment& environment)
    {
        process_.setProcessEnvironment(environment);
    }
    qint64 processId() const { return process_.processId(); }
    // False when dbusmock is not there.
    bool start(const QStringList& arguments)
    {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(debianPython(), QStringList { u"-m"_s, u"dbusmock"_s, u"--session"_s } + arguments);
        if (!process_.waitForStarted(5000))
            return false;
        for (int i = 0; i < 400; ++i) {
            if (bus_.interface()->isServiceRegistered(service_))
                return true;
            if (process_.waitForFinished(25))
                return false;
        }
        return false;
    }
    bool addMethod(const QString& interface, const QString& name, const QString& in, const QString& code = {})
    {
        auto call
            = QDBusMessage::createMethodCall(service_, path_, u"org.freedesktop.DBus.Mock"_s, u"AddMethod"_s);
        call << interface << name << in << QString() << code;
        return bus_.call(call, QDBus::Block, 5000).type() == QDBusMessage::ReplyMessage;
    }
    // The calls taken so far, as "Method(arguments)", waiting a little for those on their way.
    QStringList calls(qsizetype atLeast = 0)
    {
        QStringList found;
        QDeadlineTimer deadline(5000);
        do {
            QCoreApplication::processEvents();
            found = read();
            if (found.size() >= atLeast)
                break;
            QThread::msleep(20);
        } while (!deadline.hasExpired());
        return found;
    }

private:
    // A call's argument as text; a list as its items joined by commas.
    static QString text(QVariant value)
    {
        if (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
            value = value.value<QDBusVariant>().variant();
        if (value.userType() == qMetaTypeId<QDBusArgument>()) {
            QStringList items;
            value.value<QDBusArgument>() >> items;
            return items.join(u',');
        }
        if (value.userType() == QMetaType::QStringList)
            return value.toStringList().join(u',');
        return value.toString();
    }
    QStringList read()
    {
        auto call
            = QDBusMessage::createMethodCall(service_, path_, u"org.freedesktop.DBus.Mock"_s, u"GetCalls"_s);
        const QDBusMessage reply = bus_.call(call, QDBus::Block, 5000);
        QStringList out;
        if (reply.type() != QDBusMessage::ReplyMessage)
            return out;
        const auto array = reply.arguments().value(0).value<QDBusArgument>();
        array.beginArray();
        while (!array.atEnd()) {
            quint64 stamp = 0;
            QString method;
            QVariantList arguments;
            array.beginStructure();
            array >> stamp >> method >> arguments;
            array.endStructure();
            QStringList shown;
            for (const QVariant& argument : arguments)
                shown << text(argument);
            out << method + u'(' + shown.join(u',') + u')';
        }
        array.endArray();
        return out;
    }

    QDBusConnection bus_;
    QString service_;
    QString path_;
    QProcess process_;
};

} // namespace deze::test
