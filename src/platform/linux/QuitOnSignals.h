#pragma once

#include <QObject>

class QSocketNotifier;

namespace deze::native {

// Turns SIGTERM, SIGINT and SIGHUP into a clean quit of the event loop: the handler only writes
// to a socket, and the quit happens on the main thread.
class QuitOnSignals final : public QObject {
    Q_OBJECT
public:
    explicit QuitOnSignals(QObject* parent = nullptr);
    ~QuitOnSignals() override;

Q_SIGNALS:
    void received(int signalNumber);

private:
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace deze::native
