#pragma once

#include "platform/DraggedFiles.h"
#include "platform/Scheduler.h"

#include <QAbstractNativeEventFilter>

#include <xcb/xcb.h>

#include <memory>

class QSocketNotifier;

namespace deze::x11 {

class X11Connection;

// The files of an XDND drag from another program, read from its source on a connection of our
// own: Qt's drop data asks the source on the main thread and waits up to five seconds for each
// answer, once per format and read, so a slow or stuck source froze the program for as long. Here
// the drag is followed from the XDND messages Qt receives (enter, position, leave, drop), the
// first ask sends one conversion of the XdndSelection to text/uri-list with the position's time,
// and the answer is read when the X server hands it over. An answer that has not come within two
// seconds counts as none; a source that refuses the time asked with (Qt's own drag sources answer
// only for the time of their latest message) is asked again at the next position, three times at
// most. At the drop, when no answer came, the source is asked once more with the drop's time (as
// the protocol has it) and waited for up to the bound the caller gives. A drag from within the
// program (Qt hands it over without XDND messages) and a drop on another platform plugin are read
// from their data at once. Answers in several parts (INCR) are refused: a list of files that long
// is no drop for the bar.
class X11DraggedFiles final : public platform::DraggedFiles, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds answerTimeout { 2000 };

    X11DraggedFiles(X11Connection& connection, platform::Scheduler& scheduler);
    ~X11DraggedFiles() override;

    void ask(const QMimeData& mime) override;
    std::optional<QStringList> files(const QMimeData& mime) const override;
    std::optional<QStringList> filesAtDrop(const QMimeData& mime, std::chrono::milliseconds bound) override;
    bool fromOtherProgram(const QMimeData& mime) const override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    enum class State { NotAsked, Waiting, Arrived, Refused, Failed };
    static constexpr int maxRefusals = 3;

    bool openRequestor();
    void request(xcb_timestamp_t time);
    void readEvents();
    void answered(const xcb_selection_notify_event_t& notify);

    X11Connection& connection_;
    platform::Scheduler& scheduler_;
    std::unique_ptr<X11Connection> own_;
    bool requestorFailed_ = false;
    std::unique_ptr<QSocketNotifier> notifier_;
    xcb_window_t requestor_ = XCB_NONE;
    xcb_atom_t enter_ = XCB_NONE, position_ = XCB_NONE, leave_ = XCB_NONE, drop_ = XCB_NONE;
    xcb_atom_t selection_ = XCB_NONE, uriList_ = XCB_NONE, property_ = XCB_NONE, incr_ = XCB_NONE;

    // The drag from another program now over one of our windows.
    bool foreign_ = false;
    xcb_timestamp_t positionTime_ = XCB_CURRENT_TIME;
    xcb_timestamp_t dropTime_ = XCB_CURRENT_TIME;
    xcb_timestamp_t askedTime_ = XCB_CURRENT_TIME;
    State state_ = State::NotAsked;
    int refusals_ = 0;
    QStringList files_;
    platform::ScopedTimer giveUp_;
    // The program's own drags and those on other platforms, read from their data.
    const QMimeData* localAsked_ = nullptr;
    QStringList localFiles_;
};

} // namespace deze::x11
