/*
 * Relays root property changes to Qt as sent events, after removing them from Qt's own event
 * selection. quietRoot() does the removal at construction and again when a screen is added; the
 * destructor puts the bit back. forward() sends two kinds of change at once and thins out the
 * rest, leaving the newest for sendLatest() to deliver by timer. Since forward() may run on
 * another thread, mutex_ guards the state of that thinning.
 */
#include "platform/x11/X11QtRootEvents.h"

#include "platform/x11/X11Log.h"

#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace deze::x11 {

namespace {
// xcb allocates replies and errors with malloc, so they need free(); a null one is left alone by
// unique_ptr.
template<class T> using Reply = std::unique_ptr<T, decltype(&std::free)>;
} // namespace

X11QtRootEvents::X11QtRootEvents(X11Connection& qt, QObject* parent) : QObject(parent), qt_(qt)
{
    if (!qt_.isValid())
        return;
    xcb_connection_t* c = qt_.xcb();
    const xcb_window_t mailbox = xcb_generate_id(c);
    // The checked request waits for the server's verdict, so Qt's selection is not touched unless
    // there is a window to deliver through.
    Reply<xcb_generic_error_t> error(
        xcb_request_check(c,
            xcb_create_window_checked(c, XCB_COPY_FROM_PARENT, mailbox, qt_.root(), -1, -1, 1, 1, 0,
                XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr)),
        &std::free);
    if (error) {
        // Qt keeps its own selection, and with it every wakeup.
        qCWarning(lcX11) << "cannot make a window to hand Qt the root's changes";
        return;
    }
    // Set only on success: forward() and the destructor read XCB_NONE as "no relay".
    mailbox_ = mailbox;
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &X11QtRootEvents::sendLatest);
    // Qt selects on the root when it sets up its screens: a new screen may have it do so again.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::screenAdded, this, &X11QtRootEvents::quietRoot);
    quietRoot();
}

X11QtRootEvents::~X11QtRootEvents()
{
    if (mailbox_ == XCB_NONE)
        return;
    xcb_connection_t* c = qt_.xcb();
    // The bit goes back only if it was taken, and is added to the current mask so that whatever
    // else is selected by then stays.
    if (quieted_) {
        Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, qt_.root()), nullptr),
            &std::free);
        if (attributes) {
            const std::uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_change_window_attributes(c, qt_.root(), XCB_CW_EVENT_MASK, &mask);
        }
    }
    xcb_destroy_window(c, mailbox_);
    xcb_flush(c);
}

void X11QtRootEvents::quietRoot()
{
    xcb_connection_t* c = qt_.xcb();
    Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, qt_.root()), nullptr), &std::free);
    // your_event_mask covers this connection's selection alone. Setting a mask replaces it whole,
    // hence the read first.
    if (!attributes || !(attributes->your_event_mask & XCB_EVENT_MASK_PROPERTY_CHANGE))
        return;
    // Our own connection selected the root's changes before this: none falls between the two.
    const std::uint32_t mask = attributes->your_event_mask & ~std::uint32_t(XCB_EVENT_MASK_PROPERTY_CHANGE);
    xcb_change_window_attributes(c, qt_.root(), XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);
    quieted_ = true;
}

void X11QtRootEvents::forward(const xcb_property_notify_event_t& event)
{
    if (mailbox_ == XCB_NONE)
        return;
    // These two bypass the time limit and leave lastSent_ as it was.
    if (event.atom == qt_.atom(Atom::NetWorkArea) || event.atom == qt_.atom(Atom::NetSupported)) {
        send(event);
        return;
    }
    xcb_property_notify_event_t tick = event;
    tick.atom = XCB_ATOM_NONE;
    std::lock_guard lock(mutex_);
    const auto now = std::chrono::steady_clock::now();
    const auto since = now - lastSent_;
    if (since >= clockGap) {
        lastSent_ = now;
        // Drops an older held event, so the timer cannot send its earlier time after this newer
        // one.
        latest_.reset();
        send(tick);
        return;
    }
    // With a send at 0 ms and events at 30 and 60, the first starts a 70 ms timer, the second only
    // replaces latest_, and the one from 60 goes out at about 100.
    latest_ = tick;
    if (std::exchange(latestScheduled_, true))
        return;
    // Rounded up, so that a rest of 0.4 ms waits 1 ms and does not fire before the gap is over.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(clockGap - since);
    // The timer is the main thread's: a reader on another thread has it started there.
    if (QThread::currentThread() == thread())
        timer_->start(wait);
    else
        QMetaObject::invokeMethod(
            this, [this, wait] { timer_->start(wait); }, Qt::QueuedConnection);
}

void X11QtRootEvents::sendLatest()
{
    std::lock_guard lock(mutex_);
    // Cleared even when nothing is left to send; otherwise forward() would not start the timer
    // again.
    latestScheduled_ = false;
    if (!latest_)
        return;
    lastSent_ = std::chrono::steady_clock::now();
    send(*std::exchange(latest_, std::nullopt));
}

void X11QtRootEvents::send(const xcb_property_notify_event_t& event) const
{
    // The server copies 32 bytes of event, whatever its type.
    char bytes[32] {};
    xcb_property_notify_event_t copy = event;
    // The window field is kept, so Qt still reads a change of the root although the event is
    // addressed to the mailbox.
    copy.response_type = XCB_PROPERTY_NOTIFY;
    std::memcpy(bytes, &copy, sizeof copy);
    xcb_send_event(qt_.xcb(), 0, mailbox_, XCB_EVENT_MASK_NO_EVENT, bytes);
    xcb_flush(qt_.xcb());
}

} // namespace deze::x11
