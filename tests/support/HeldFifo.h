#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace deze::test {

// A file that a reader waits on as on a disk that does not answer: a FIFO whose writer opens it
// once a reader comes and writes its bytes only when the test lets it go. The writer gives up
// after 10 s at each step, so a reader a fault keeps waiting is let go and the test fails rather
// than hangs.
class HeldFifo {
public:
    HeldFifo(const QString& path, QByteArray bytes) : path_(QFile::encodeName(path)), bytes_(std::move(bytes))
    {
        ::unlink(path_.constData());
        if (::mkfifo(path_.constData(), 0600) == 0)
            writer_ = std::thread([this] { write(); });
    }
    ~HeldFifo()
    {
        letGo();
        if (writer_.joinable())
            writer_.join();
        ::unlink(path_.constData());
    }
    HeldFifo(const HeldFifo&) = delete;
    HeldFifo& operator=(const HeldFifo&) = delete;

    bool isValid() const { return writer_.joinable(); }
    // Whether a reader opened the file; it waits in its read from then on.
    bool readerCame() { return awaited(came_); }
    void letGo()
    {
        {
            const std::lock_guard lock(mutex_);
            go_ = true;
        }
        changed_.notify_all();
    }
    // Whether the bytes were written: the test let the reader go, or the writer gave up on it.
    bool written()
    {
        const std::lock_guard lock(mutex_);
        return written_;
    }
    // Whether the reader closed the file after the bytes.
    bool readerLeft() { return awaited(left_); }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr auto patience = std::chrono::seconds(10);

    bool awaited(const std::optional<bool>& answer)
    {
        if (!isValid())
            return false;
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return answer.has_value(); });
        return *answer;
    }
    void tell(std::optional<bool>& answer, bool value)
    {
        {
            const std::lock_guard lock(mutex_);
            answer = value;
        }
        changed_.notify_all();
    }
    // A writer opens without waiting only while a reader has the file open.
    int openForWriting() const { return ::open(path_.constData(), O_WRONLY | O_NONBLOCK); }
    void write()
    {
        // A reader that left early ends a write with an error here, not the test with SIGPIPE.
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);

        int fd = -1;
        for (const auto until = Clock::now() + patience; (fd = openForWriting()) < 0 && Clock::now() < until;)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        tell(came_, fd >= 0);
        if (fd < 0) {
            tell(left_, false);
            return;
        }
        {
            std::unique_lock lock(mutex_);
            changed_.wait_for(lock, patience, [&] { return go_; });
            written_ = true;
        }
        ::fcntl(fd, F_SETFL, 0);
        for (qsizetype at = 0; at < bytes_.size();) {
            const auto n = ::write(fd, bytes_.constData() + at, static_cast<size_t>(bytes_.size() - at));
            if (n <= 0)
                break;
            at += n;
        }
        ::close(fd);
        bool left = false;
        for (const auto until = Clock::now() + patience; !left && Clock::now() < until;) {
            if (const int probe = openForWriting(); probe >= 0)
                ::close(probe);
            else
                left = errno == ENXIO;
            if (!left)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        tell(left_, left);
    }

    QByteArray path_;
    QByteArray bytes_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool go_ = false;
    bool written_ = false;
    std::optional<bool> came_;
    std::optional<bool> left_;
    std::thread writer_; // last: it starts once the rest is made
};

} // namespace deze::test
