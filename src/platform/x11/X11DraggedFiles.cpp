#include "platform/x11/X11DraggedFiles.h"

#include "platform/x11/X11Connection.h"
#include "platform/x11/X11Log.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMimeData>
#include <QSocketNotifier>
#include <QUrl>

#include <poll.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <tuple>

namespace deze::x11 {

namespace {
// The longest answer read in one piece, in 32-bit units.
constexpr std::uint32_t maxAnswerLongs = 1 << 18;

QStringList localFilesOf(const QMimeData& mime)
{
    QStringList files;
    for (const QUrl& url : mime.urls())
        if (url.isLocalFile())
            files << url.toLocalFile();
    return files;
}

// text/uri-list: one URI a line, CRLF-separated, comments after '#'.
QStringList localFilesOfUriList(const QByteArray& list)
{
    QStringList files;
    for (const QByteArray& line : list.split('\n')) {
        const QByteArray uri = line.trimmed();
        if (uri.isEmpty() || uri.startsWith('#'))
            continue;
        const QUrl url = QUrl::fromEncoded(uri, QUrl::StrictMode);
        if (url.isValid() && url.isLocalFile())
            files << url.toLocalFile();
    }
    return files;
}

} // namespace

X11DraggedFiles::X11DraggedFiles(X11Connection& connection, platform::Scheduler& scheduler)
    : connection_(connection), scheduler_(scheduler)
{
    if (!connection_.isValid() || !QCoreApplication::instance())
        return;
    const auto atoms = internAtomsOf(connection_.xcb(),
        { "XdndEnter", "XdndPosition", "XdndLeave", "XdndDrop", "XdndSelection", "text/uri-list",
            "DEZE_DRAGGED_FILES", "INCR" });
    std::tie(enter_, position_, leave_, drop_, selection_, uriList_, property_, incr_)
        = std::tuple_cat(atoms);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

bool X11DraggedFiles::openRequestor()
{
    if (own_)
        return true;
    if (requestorFailed_)
        return false;
    // Opened at the first drag from another program: most sessions see none, and the connection
    // holds its buffers meanwhile.
    own_ = connection_.openOwn();
    if (!own_) {
        requestorFailed_ = true;
        foreign_ = false;
        return false;
    }
    xcb_connection_t* c = own_->xcb();
    // A window that never shows, only to receive the answers.
    requestor_ = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, requestor_, own_->root(), -1, -1, 1, 1, 0,
        XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_flush(c);
    notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(c), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { readEvents(); });
    return true;
}

X11DraggedFiles::~X11DraggedFiles()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
    if (own_ && requestor_ != XCB_NONE) {
        xcb_destroy_window(own_->xcb(), requestor_);
        xcb_flush(own_->xcb());
    }
}

bool X11DraggedFiles::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    // Without a connection to ask on, a drag is read from its data, as the program's own are.
    if (eventType != "xcb_generic_event_t" || requestorFailed_)
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
        return false;
    const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(event);
    if (m->format != 32)
        return false;
    if (m->type == enter_) {
        // A new drag: what the last one asked and got goes.
        foreign_ = true;
        state_ = State::NotAsked;
        files_.clear();
        giveUp_.cancel();
        positionTime_ = dropTime_ = askedTime_ = XCB_CURRENT_TIME;
        refusals_ = 0;
    } else if (m->type == position_) {
        foreign_ = true;
        positionTime_ = m->data.data32[3];
        // A source that refused an earlier time (Qt's answer only for the time of their latest
        // message) is asked again with the new one, a few times at most.
        if (state_ == State::Refused && refusals_ < maxRefusals)
            request(positionTime_);
    } else if (m->type == leave_) {
        foreign_ = false;
    } else if (m->type == drop_) {
        dropTime_ = m->data.data32[2];
        // Qt hands the drop to its window right after this; the drag ends with it.
        scheduler_.post([this] { foreign_ = false; });
    }
    return false;
}

bool X11DraggedFiles::fromOtherProgram(const QMimeData&) const
{
    return foreign_;
}

void X11DraggedFiles::ask(const QMimeData& mime)
{
    if (!foreign_) {
        if (localAsked_ != &mime) {
            localAsked_ = &mime;
            localFiles_ = localFilesOf(mime);
        }
        return;
    }
    if (state_ != State::NotAsked || !mime.hasUrls())
        return;
    request(positionTime_);
    giveUp_ = scheduler_.singleShot(answerTimeout, [this] {
        if (state_ != State::Waiting)
            return;
        qCDebug(lcX11) << "the drag's source did not hand over its files in time";
        state_ = State::Failed;
    });
}

std::optional<QStringList> X11DraggedFiles::files(const QMimeData& mime) const
{
    if (!foreign_)
        return localAsked_ == &mime ? std::optional(localFiles_) : std::nullopt;
    return state_ == State::Arrived ? std::optional(files_) : std::nullopt;
}

std::optional<QStringList> X11DraggedFiles::filesAtDrop(
    const QMimeData& mime, std::chrono::milliseconds bound)
{
    if (!foreign_) {
        ask(mime);
        return localFiles_;
    }
    if (state_ == State::Arrived)
        return files_;
    if (!mime.hasUrls() || !openRequestor())
        return std::nullopt;
    if (state_ != State::Waiting || askedTime_ != dropTime_)
        request(dropTime_);
    // A short wait on our own connection only: Qt's events stay where they are meanwhile.
    const QDeadlineTimer deadline(bound);
    while (state_ == State::Waiting && !deadline.hasExpired()) {
        pollfd p { xcb_get_file_descriptor(own_->xcb()), POLLIN, 0 };
        ::poll(&p, 1, int(std::max<qint64>(1, deadline.remainingTime())));
        readEvents();
    }
    if (state_ != State::Arrived) {
        qCDebug(lcX11) << "the drag's source did not hand over its files by the drop: the drop is refused";
        return std::nullopt;
    }
    return files_;
}

void X11DraggedFiles::request(xcb_timestamp_t time)
{
    if (!openRequestor())
        return;
    state_ = State::Waiting;
    askedTime_ = time;
    xcb_convert_selection(own_->xcb(), requestor_, selection_, uriList_, property_, time);
    xcb_flush(own_->xcb());
}

void X11DraggedFiles::readEvents()
{
    if (!own_)
        return;
    while (xcb_generic_event_t* event = xcb_poll_for_event(own_->xcb())) {
        if ((event->response_type & 0x7f) == XCB_SELECTION_NOTIFY) {
            const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(event);
            if (notify->requestor == requestor_ && notify->selection == selection_)
                answered(*notify);
        }
        std::free(event);
    }
}

void X11DraggedFiles::answered(const xcb_selection_notify_event_t& notify)
{
    // An answer to an earlier drag, or to a request the drop made again, that came late.
    if (state_ != State::Waiting || (notify.time != askedTime_ && notify.time != XCB_CURRENT_TIME))
        return;
    if (notify.property == XCB_NONE) {
        // Refused; the next position or the drop asks again with its own time.
        ++refusals_;
        state_ = State::Refused;
        return;
    }
    xcb_connection_t* c = own_->xcb();
    auto* reply = xcb_get_property_reply(c,
        xcb_get_property(c, 1, requestor_, notify.property, XCB_GET_PROPERTY_TYPE_ANY, 0, maxAnswerLongs),
        nullptr);
    if (!reply || reply->type == incr_ || reply->bytes_after > 0 || reply->format != 8) {
        qCDebug(lcX11) << "the drag's list of files is too long or not text: none taken";
        std::free(reply);
        state_ = State::Failed;
        return;
    }
    const QByteArray list(
        static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
    std::free(reply);
    files_ = localFilesOfUriList(list);
    state_ = State::Arrived;
    giveUp_.cancel();
    emit filesArrived();
}

} // namespace deze::x11
