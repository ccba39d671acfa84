#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace deze::test {

// While it lives, records every message logged at the info level and above ("category: text"),
// as the program's default level would print it, and hands each on to the handler before it.
class RecordedLog {
public:
    RecordedLog() : previous_(qInstallMessageHandler(&RecordedLog::handle)) { current() = this; }
    ~RecordedLog()
    {
        qInstallMessageHandler(previous_);
        current() = nullptr;
    }
    RecordedLog(const RecordedLog&) = delete;
    RecordedLog& operator=(const RecordedLog&) = delete;

    QStringList lines() const
    {
        QMutexLocker lock(&mutex_);
        return lines_;
    }
    // The lines that contain `text`.
    QStringList linesWith(const QString& text) const { return lines().filter(text); }

private:
    static RecordedLog*& current()
    {
        static RecordedLog* log = nullptr;
        return log;
    }
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        RecordedLog* log = current();
        if (!log)
            return;
        if (type != QtDebugMsg) {
            QMutexLocker lock(&log->mutex_);
            log->lines_.append(QString::fromUtf8(context.category ? context.category : "default")
                + QStringLiteral(": ") + message);
        }
        if (log->previous_)
            log->previous_(type, context, message);
    }

    QtMessageHandler previous_ = nullptr;
    mutable QMutex mutex_;
    QStringList lines_;
};

} // namespace deze::test
