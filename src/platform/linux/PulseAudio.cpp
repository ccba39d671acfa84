#include "platform/linux/PulseAudio.h"

#include "platform/SharedLibrary.h"
#include "platform/SystemLibraries.h"
#include "platform/linux/LinuxLog.h"

#include <pulse/pulseaudio.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QSocketNotifier>

#include <dirent.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace deze::native {

namespace {
// clang-format off
#define DEZE_PULSE_CALLS(X)                \
    X(pa_context_connect)                  \
    X(pa_context_disconnect)               \
    X(pa_context_errno)                    \
    X(pa_context_get_server_info)          \
    X(pa_context_get_sink_info_by_name)    \
    X(pa_context_get_state)                \
    X(pa_context_new)                      \
    X(pa_context_set_sink_volume_by_index) \
    X(pa_context_set_state_callback)       \
    X(pa_context_set_subscribe_callback)   \
    X(pa_context_subscribe)                \
    X(pa_context_unref)                    \
    X(pa_cvolume_avg)                      \
    X(pa_cvolume_equal)                    \
    X(pa_cvolume_set)                      \
    X(pa_gettimeofday)                     \
    X(pa_operation_cancel)                 \
    X(pa_operation_unref)                  \
    X(pa_strerror)                         \
    X(pa_threaded_mainloop_free)           \
    X(pa_threaded_mainloop_get_api)        \
    X(pa_threaded_mainloop_lock)           \
    X(pa_threaded_mainloop_new)            \
    X(pa_threaded_mainloop_set_name)       \
    X(pa_threaded_mainloop_start)          \
    X(pa_threaded_mainloop_stop)           \
    X(pa_threaded_mainloop_unlock)         \
    X(pa_timeval_add)
// clang-format on
DEZE_LIBRARY_CALLS(Pulse, DEZE_PULSE_CALLS);
// libpulse and the sound-file codecs it brings: loaded when a sound server may answer.
DEZE_LIBRARY_LOADER(Pulse, pulseLibrary, platform::systemLibrary::pulse, DEZE_PULSE_CALLS)
// Once the loop runs, the library is there.
const Pulse& pulse()
{
    return *pulseLibrary();
}

// A volume change the server has not answered for this long is reported (it is still applied
// when the server answers).
constexpr auto slowWrite = std::chrono::milliseconds(2000);
// A server makes its socket a moment before it listens on it, and nothing on the folder tells
// when it does: after the socket appears, refused tries come again this soon, doubling, this
// many times, before the usual waits.
constexpr auto firstQuickRetry = std::chrono::milliseconds(50);
constexpr int quickRetries = 7;

// libpulse opens a context's shared-memory pool as a memfd without close-on-exec; no program we
// start has any use for it.
void markPoolsCloseOnExec()
{
    DIR* fds = ::opendir("/proc/self/fd");
    if (!fds)
        return;
    const int self = ::dirfd(fds);
    while (const dirent* entry = ::readdir(fds)) {
        char target[64] {};
        if (::readlinkat(self, entry->d_name, target, sizeof target - 1) <= 0)
            continue;
        if (std::string_view(target).starts_with("/memfd:pulseaudio")) {
            const int fd = std::atoi(entry->d_name);
            if (const int flags = ::fcntl(fd, F_GETFD); flags >= 0 && !(flags & FD_CLOEXEC))
                ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
        }
    }
    ::closedir(fds);
}

struct Sink {
    uint32_t index = PA_INVALID_INDEX;
    pa_cvolume volume {};
};

// A volume change on its way to the server.
struct Write {
    uint32_t index = PA_INVALID_INDEX;
    pa_cvolume volume {};
};

// Holds the loop's lock for a scope (callbacks run with it held).
class LoopLock {
public:
    explicit LoopLock(pa_threaded_mainloop* loop) : loop_(loop) { pulse().pa_threaded_mainloop_lock(loop_); }
    ~LoopLock() { pulse().pa_threaded_mainloop_unlock(loop_); }
    LoopLock(const LoopLock&) = delete;
    LoopLock& operator=(const LoopLock&) = delete;

private:
    pa_threaded_mainloop* loop_;
};

double toValue(pa_volume_t v)
{
    return std::min(1.0, double(v) / double(PA_VOLUME_NORM));
}

// Where the server's local socket appears, as libpulse looks for it: the first local server
// PULSE_SERVER names, else "native" in the runtime folder. Empty for a server elsewhere.
QString localSocketPath()
{
    const QByteArray server = qgetenv("PULSE_SERVER");
    if (!server.isEmpty()) {
        for (const QByteArray& entry : server.split(' ')) {
            if (entry.startsWith("unix:"))
                return QString::fromLocal8Bit(entry.mid(5));
            if (entry.startsWith('/'))
                return QString::fromLocal8Bit(entry);
        }
        return {};
    }
    if (const QByteArray runtime = qgetenv("PULSE_RUNTIME_PATH"); !runtime.isEmpty())
        return QString::fromLocal8Bit(runtime) + QStringLiteral("/native");
    if (const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR"); !runtime.isEmpty())
        return QString::fromLocal8Bit(runtime) + QStringLiteral("/pulse/native");
    return {};
}

pa_usec_t microseconds(std::chrono::milliseconds ms)
{
    return pa_usec_t(std::max<std::chrono::milliseconds::rep>(ms.count(), 0)) * 1000;
}
} // namespace

// The folder of the local socket, and the one above it (the socket's folder may come with the
// server), watched for the socket appearing. Whoever polls `fd` calls changed() when it is readable.
class SocketFolderWatch {
public:
    explicit SocketFolderWatch(QString socketPath) : socketPath_(std::move(socketPath))
    {
        if (socketPath_.isEmpty())
            return;
        fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd_ >= 0)
            addWatches();
    }
    ~SocketFolderWatch()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    SocketFolderWatch(const SocketFolderWatch&) = delete;
    SocketFolderWatch& operator=(const SocketFolderWatch&) = delete;

    int fd() const { return fd_; }
    // True when the socket is there now.
    bool changed()
    {
        alignas(inotify_event) char buffer[4096];
        while (::read(fd_, buffer, sizeof buffer) > 0) { }
        // The socket's folder may have just come: watch it too.
        addWatches();
        return QFileInfo::exists(socketPath_);
    }

private:
    // The folder above is watched only until the socket's own folder is there.
    void addWatches()
    {
        const QString folder = QFileInfo(socketPath_).absolutePath();
        const auto add = [this](const QString& path) {
            return inotify_add_watch(fd_, QFile::encodeName(path).constData(), IN_CREATE | IN_MOVED_TO);
        };
        if (add(folder) >= 0) {
            if (parentWatch_ >= 0)
                inotify_rm_watch(fd_, parentWatch_);
            parentWatch_ = -1;
        } else if (parentWatch_ < 0) {
            parentWatch_ = add(QFileInfo(folder).absolutePath());
        }
    }

    QString socketPath_;
    int fd_ = -1;
    int parentWatch_ = -1;
};

// Everything below runs on the loop's thread with its lock held, except where it says otherwise.
struct PulseAudio::Loop {
    PulseAudio* owner = nullptr;
    pa_threaded_mainloop* mainloop = nullptr;
    pa_context* context = nullptr;
    pa_time_event* reconnect = nullptr;
    std::optional<Sink> sink; // the default sink, as the server last reported it
    QString defaultSinkName;
    PulseAudio::Retry retry;
    pa_usec_t nextDelay = 0;
    // Quick tries left since the socket appeared, and the wait before the next one.
    int quickTriesLeft = 0;
    pa_usec_t quickDelay = 0;
    // Watched for the socket appearing while a try is pending.
    std::unique_ptr<SocketFolderWatch> watch;
    pa_io_event* watchEvent = nullptr;
    // One volume change travels at a time; the latest one set meanwhile waits behind it, and
    // replaces any other waiting there.
    pa_operation* writing = nullptr;
    Write sent;
    std::optional<Write> queued;
    pa_time_event* slowWriteTimer = nullptr;

    void connect()
    {
        context = pulse().pa_context_new(pulse().pa_threaded_mainloop_get_api(mainloop), "Deze");
        if (!context)
            return;
        markPoolsCloseOnExec();
        pulse().pa_context_set_state_callback(context, &Loop::stateChanged, this);
        pulse().pa_context_set_subscribe_callback(context, &Loop::event, this);
        if (pulse().pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            scheduleReconnect();
    }

    void dropContext()
    {
        dropWrites();
        if (!context)
            return;
        pulse().pa_context_set_state_callback(context, nullptr, nullptr);
        pulse().pa_context_set_subscribe_callback(context, nullptr, nullptr);
        pulse().pa_context_disconnect(context);
        pulse().pa_context_unref(context);
        context = nullptr;
    }

    // The old context goes when the time comes, never inside one of its own callbacks.
    void scheduleReconnect()
    {
        if (reconnect)
            return;
        pa_mainloop_api* api = pulse().pa_threaded_mainloop_get_api(mainloop);
        timeval when {};
        if (quickTriesLeft > 0) {
            --quickTriesLeft;
            pulse().pa_timeval_add(pulse().pa_gettimeofday(&when), std::min(quickDelay, nextDelay));
            quickDelay *= 2;
        } else {
            pulse().pa_timeval_add(pulse().pa_gettimeofday(&when), nextDelay);
            nextDelay = std::min(nextDelay * 2, microseconds(retry.longest));
        }
        reconnect = api->time_new(api, &when, &Loop::reconnectDue, this);
    }

    void watchSocket()
    {
        watch = std::make_unique<SocketFolderWatch>(localSocketPath());
        if (watch->fd() < 0)
            return;
        pa_mainloop_api* api = pulse().pa_threaded_mainloop_get_api(mainloop);
        watchEvent = api->io_new(api, watch->fd(), PA_IO_EVENT_INPUT, &Loop::watchedFolderChanged, this);
    }

    void stopWatching()
    {
        if (watchEvent) {
            pa_mainloop_api* api = pulse().pa_threaded_mainloop_get_api(mainloop);
            api->io_free(watchEvent);
            watchEvent = nullptr;
        }
        watch.reset();
    }

    static void watchedFolderChanged(pa_mainloop_api* api, pa_io_event*, int, pa_io_event_flags_t, void* data)
    {
        auto* self = static_cast<Loop*>(data);
        if (!self->watch->changed() || !self->reconnect)
            return;
        self->nextDelay = microseconds(self->retry.first);
        self->quickTriesLeft = quickRetries;
        self->quickDelay = microseconds(firstQuickRetry);
        timeval now {};
        api->time_restart(self->reconnect, pulse().pa_gettimeofday(&now));
    }

    static void reconnectDue(pa_mainloop_api* api, pa_time_event* e, const timeval*, void* data)
    {
        auto* self = static_cast<Loop*>(data);
        api->time_free(e);
        self->reconnect = nullptr;
        self->dropContext();
        self->connect();
    }

    void publish()
    {
        // Dropped when the owner goes first; the owner stops this thread before it goes.
        QMetaObject::invokeMethod(
            owner, [target = owner] { emit target->outputChanged(); }, Qt::QueuedConnection);
    }

    static void stateChanged(pa_context* c, void* data)
    {
        auto* self = static_cast<Loop*>(data);
        switch (pulse().pa_context_get_state(c)) {
        case PA_CONTEXT_READY:
            self->nextDelay = microseconds(self->retry.first);
            self->quickTriesLeft = 0;
            pulse().pa_operation_unref(pulse().pa_context_subscribe(c,
                pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SERVER), nullptr,
                nullptr));
            self->readServer();
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED: {
            self->dropWrites();
            const bool had = self->sink.has_value();
            self->sink.reset();
            self->defaultSinkName.clear();
            self->scheduleReconnect();
            if (had)
                self->publish();
            break;
        }
        default:
            break;
        }
    }

    static void event(pa_context*, pa_subscription_event_type_t type, uint32_t index, void* data)
    {
        auto* self = static_cast<Loop*>(data);
        const auto facility = type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
        if (facility == PA_SUBSCRIPTION_EVENT_SERVER
            || (facility == PA_SUBSCRIPTION_EVENT_SINK
                && (!self->sink || self->sink->index == index
                    || (type & PA_SUBSCRIPTION_EVENT_TYPE_MASK) == PA_SUBSCRIPTION_EVENT_NEW)))
            self->readServer();
    }

    void readServer()
    {
        if (auto* op = pulse().pa_context_get_server_info(context, &Loop::serverInfo, this))
            pulse().pa_operation_unref(op);
    }

    static void serverInfo(pa_context* c, const pa_server_info* info, void* data)
    {
        auto* self = static_cast<Loop*>(data);
        self->defaultSinkName
            = info && info->default_sink_name ? QString::fromUtf8(info->default_sink_name) : QString();
        if (self->defaultSinkName.isEmpty()) {
            self->sinkRead(std::nullopt);
            return;
        }
        if (auto* op
            = pulse().pa_context_get_sink_info_by_name(c, info->default_sink_name, &Loop::sinkInfo, self))
            pulse().pa_operation_unref(op);
    }

    static void sinkInfo(pa_context*, const pa_sink_info* info, int eol, void* data)
    {
        auto* self = static_cast<Loop*>(data);
        if (eol < 0) {
            self->sinkRead(std::nullopt);
            return;
        }
        if (eol > 0 || !info)
            return;
        self->sinkRead(Sink { info->index, info->volume });
    }

    void sinkRead(std::optional<Sink> read)
    {
        // What was set here and is still on its way shows, not what the server had before it.
        if (read) {
            if (queued && queued->index == read->index)
                read->volume = queued->volume;
            else if (writing && sent.index == read->index)
                read->volume = sent.volume;
        }
        const bool same = read.has_value() == sink.has_value()
            && (!read
                || (read->index == sink->index && pulse().pa_cvolume_equal(&read->volume, &sink->volume)));
        sink = read;
        if (!same)
            publish();
    }

    void sendQueued()
    {
        if (writing || !queued || !context)
            return;
        sent = *std::exchange(queued, std::nullopt);
        writing = pulse().pa_context_set_sink_volume_by_index(
            context, sent.index, &sent.volume, &Loop::written, this);
        if (!writing) {
            qCWarning(lcLinux) << "the sound server did not take a volume change:"
                               << pulse().pa_strerror(pulse().pa_context_errno(context));
            readServer();
            return;
        }
        pa_mainloop_api* api = pulse().pa_threaded_mainloop_get_api(mainloop);
        timeval when {};
        pulse().pa_timeval_add(pulse().pa_gettimeofday(&when), microseconds(slowWrite));
        slowWriteTimer = api->time_new(api, &when, &Loop::writeIsSlow, this);
    }

    void stopSlowWriteTimer()
    {
        if (!slowWriteTimer)
            return;
        pa_mainloop_api* api = pulse().pa_threaded_mainloop_get_api(mainloop);
        api->time_free(slowWriteTimer);
        slowWriteTimer = nullptr;
    }

    // The connection goes, and with it what it had not delivered.
    void dropWrites()
    {
        stopSlowWriteTimer();
        const bool lost = writing || queued;
        if (writing) {
            pulse().pa_operation_cancel(writing);
            pulse().pa_operation_unref(writing);
            writing = nullptr;
        }
        queued.reset();
        if (lost)
            qCWarning(lcLinux) << "a volume change was lost with the connection to the sound server";
    }

    static void writeIsSlow(pa_mainloop_api* api, pa_time_event* e, const timeval*, void* data)
    {
        auto* self = static_cast<Loop*>(data);
        api->time_free(e);
        self->slowWriteTimer = nullptr;
        qCWarning(lcLinux) << "the sound server has not answered a volume change for" << slowWrite.count()
                           << "ms; it is set when the server answers";
    }

    static void written(pa_context* c, int success, void* data)
    {
        auto* self = static_cast<Loop*>(data);
        self->stopSlowWriteTimer();
        if (self->writing) {
            pulse().pa_operation_unref(self->writing);
            self->writing = nullptr;
        }
        if (!success) {
            qCWarning(lcLinux) << "the sound server refused a volume change:"
                               << pulse().pa_strerror(pulse().pa_context_errno(c));
            // What the server has is shown again, unless a newer change is on its way.
            if (!self->queued)
                self->readServer();
        }
        self->sendQueued();
    }

    // The sink's volume after setting one element, or nothing when it has no such element.
    std::optional<pa_cvolume> withElement(int element, double value) const
    {
        if (!sink)
            return std::nullopt;
        pa_cvolume v = sink->volume;
        const auto raw = pa_volume_t(std::lround(std::clamp(value, 0.0, 1.0) * double(PA_VOLUME_NORM)));
        if (element == 0) {
            pulse().pa_cvolume_set(&v, v.channels, raw);
            return v;
        }
        if (element < 1 || element > int(v.channels))
            return std::nullopt;
        v.values[element - 1] = raw;
        return v;
    }
};

PulseAudio::PulseAudio() : PulseAudio(Retry {})
{ }

// Waiting for the local socket of a server, before libpulse is loaded.
struct PulseAudio::SocketWait {
    explicit SocketWait(const QString& socketPath) : watch(socketPath) { }
    SocketFolderWatch watch;
    std::unique_ptr<QSocketNotifier> notifier;
};

PulseAudio::PulseAudio(Retry retry) : loop_(std::make_unique<Loop>())
{
    loop_->owner = this;
    loop_->retry = retry;
    loop_->nextDelay = microseconds(retry.first);
    // Without a server's socket libpulse would only wait too: it is loaded when one appears.
    const QString socket = localSocketPath();
    if (!socket.isEmpty() && !QFileInfo::exists(socket)) {
        auto wait = std::make_unique<SocketWait>(socket);
        if (wait->watch.fd() >= 0) {
            wait->notifier = std::make_unique<QSocketNotifier>(wait->watch.fd(), QSocketNotifier::Read);
            connect(wait->notifier.get(), &QSocketNotifier::activated, this, [this] {
                if (!wait_->watch.changed())
                    return;
                // Gone after this signal: it is the notifier's own.
                wait_->notifier->setEnabled(false);
                wait_->notifier.release()->deleteLater();
                wait_.reset();
                // A server makes its socket a moment before it listens on it.
                loop_->quickTriesLeft = quickRetries;
                loop_->quickDelay = microseconds(firstQuickRetry);
                start();
            });
            wait_ = std::move(wait);
            return;
        }
    }
    start();
}

void PulseAudio::start()
{
    if (!pulseLibrary())
        return;
    loop_->mainloop = pulse().pa_threaded_mainloop_new();
    if (!loop_->mainloop) {
        qCDebug(lcLinux) << "no PulseAudio main loop: no output volume";
        return;
    }
    pulse().pa_threaded_mainloop_set_name(loop_->mainloop, "deze-pulse");
    {
        LoopLock lock(loop_->mainloop);
        loop_->watchSocket();
        loop_->connect();
    }
    if (pulse().pa_threaded_mainloop_start(loop_->mainloop) < 0) {
        qCDebug(lcLinux) << "the PulseAudio main loop did not start: no output volume";
        loop_->stopWatching();
        loop_->dropContext();
        pulse().pa_threaded_mainloop_free(loop_->mainloop);
        loop_->mainloop = nullptr;
    }
}

PulseAudio::~PulseAudio()
{
    if (!loop_->mainloop)
        return;
    {
        LoopLock lock(loop_->mainloop);
        if (loop_->reconnect) {
            pa_mainloop_api* api = pulse().pa_threaded_mainloop_get_api(loop_->mainloop);
            api->time_free(loop_->reconnect);
            loop_->reconnect = nullptr;
        }
        loop_->stopWatching();
        loop_->dropContext();
    }
    pulse().pa_threaded_mainloop_stop(loop_->mainloop);
    pulse().pa_threaded_mainloop_free(loop_->mainloop);
}

std::optional<platform::AudioDeviceId> PulseAudio::defaultOutputDevice()
{
    if (!loop_->mainloop)
        return std::nullopt;
    LoopLock lock(loop_->mainloop);
    if (!loop_->sink)
        return std::nullopt;
    // Sink indexes start at 0, device ids at 1.
    return platform::AudioDeviceId(loop_->sink->index) + 1;
}

bool PulseAudio::hasVolume(platform::AudioDeviceId device, int element)
{
    if (!loop_->mainloop)
        return false;
    LoopLock lock(loop_->mainloop);
    return loop_->sink && loop_->sink->index + 1 == device && loop_->withElement(element, 0).has_value();
}

std::optional<double> PulseAudio::volume(platform::AudioDeviceId device, int element)
{
    if (!loop_->mainloop)
        return std::nullopt;
    LoopLock lock(loop_->mainloop);
    const auto& sink = loop_->sink;
    if (!sink || sink->index + 1 != device)
        return std::nullopt;
    if (element == 0)
        return toValue(pulse().pa_cvolume_avg(&sink->volume));
    if (element < 1 || element > int(sink->volume.channels))
        return std::nullopt;
    return toValue(sink->volume.values[element - 1]);
}

bool PulseAudio::setVolume(platform::AudioDeviceId device, int element, double value)
{
    if (!loop_->mainloop)
        return false;
    LoopLock lock(loop_->mainloop);
    auto& sink = loop_->sink;
    if (!sink || sink->index + 1 != device || !loop_->context
        || pulse().pa_context_get_state(loop_->context) != PA_CONTEXT_READY)
        return false;
    const auto v = loop_->withElement(element, value);
    if (!v)
        return false;
    // Shown at once as set; sent without waiting for the server's answer.
    sink->volume = *v;
    loop_->queued = Write { sink->index, *v };
    loop_->sendQueued();
    return true;
}

} // namespace deze::native
