#pragma once

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <cstdint>
#include <expected>
#include <functional>
#include <variant>

namespace deze::platform {

// Coordinates of the whole window layer: global, top-left origin, logical pixels (Qt's and X11's
// convention, which is also the Accessibility one). Screens.h converts to and from the bottom-left
// convention where a caller needs it.

// The framework's error answers, with its own numbers so callers can branch on them.
enum class AXError : int {
    Success = 0,
    Failure = -25200,
    IllegalArgument = -25201,
    InvalidElement = -25202,
    CannotComplete = -25204, // the target did not answer within the messaging time-out
    AttributeUnsupported = -25205,
    ActionUnsupported = -25206,
    NotificationUnsupported = -25207,
    NotImplemented = -25208,
    NotificationAlreadyRegistered = -25209,
    NotificationNotRegistered = -25210,
    APIDisabled = -25211, // not trusted
    NoValue = -25212,
};

const char* axErrorMessage(AXError error);

// A handle of one element of another application: the application itself, one of its windows,
// or a part of a window (close button, menu item, ...). A plain value: copy it freely and use it
// on any thread. Equality and hash follow the element, not the time-out.
class AXElement {
public:
    enum class Kind : std::uint8_t { Null, SystemWide, Application, Window, Part };

    AXElement() = default;
    AXElement(Kind kind, std::int32_t pid, std::uint64_t object, std::uint64_t part = 0)
        : kind_(kind), pid_(pid), object_(object), part_(part)
    { }

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }
    std::int32_t pid() const { return pid_; }
    // Backend-defined: the window number for windows, 0 for applications.
    std::uint64_t object() const { return object_; }
    std::uint64_t part() const { return part_; }

    // Seconds this handle waits for its target; 0 uses the global time-out. Like the framework,
    // the time-out travels with the handle it was set on.
    double messagingTimeout() const { return timeout_; }
    void setMessagingTimeout(double seconds) { timeout_ = seconds > 0 ? seconds : 0; }

    // Stable for the element's lifetime; printed as unsigned decimal in identity keys.
    std::uint64_t hash() const;

    friend bool operator==(const AXElement& a, const AXElement& b)
    {
        return a.kind_ == b.kind_ && a.pid_ == b.pid_ && a.object_ == b.object_ && a.part_ == b.part_;
    }

private:
    Kind kind_ = Kind::Null;
    std::int32_t pid_ = 0;
    std::uint64_t object_ = 0;
    std::uint64_t part_ = 0;
    double timeout_ = 0;
};

using AXElementList = QList<AXElement>;

// An attribute value. The alternatives are the kinds the framework hands out: booleans, numbers,
// strings, points and sizes (the "Accessibility value" kinds), URLs, elements, element lists.
using AXValue
    = std::variant<bool, std::int64_t, double, QString, QPointF, QSizeF, QUrl, AXElement, AXElementList>;

template<class T> using AXResult = std::expected<T, AXError>;

// Typed views of a read: nothing when the read failed or the value is of another kind.
template<class T> const T* axAs(const AXResult<AXValue>& result)
{
    return result ? std::get_if<T>(&*result) : nullptr;
}

// Attribute, action and notification names are the framework's literal names.
namespace ax {
inline const QString Windows = QStringLiteral("AXWindows");
inline const QString FocusedWindow = QStringLiteral("AXFocusedWindow");
inline const QString MainWindow = QStringLiteral("AXMainWindow");
inline const QString Title = QStringLiteral("AXTitle");
inline const QString Identifier = QStringLiteral("AXIdentifier");
inline const QString Role = QStringLiteral("AXRole");
inline const QString Subrole = QStringLiteral("AXSubrole");
inline const QString Position = QStringLiteral("AXPosition");
inline const QString Size = QStringLiteral("AXSize");
inline const QString Minimized = QStringLiteral("AXMinimized");
inline const QString FullScreen = QStringLiteral("AXFullScreen");
inline const QString Frontmost = QStringLiteral("AXFrontmost");
inline const QString Hidden = QStringLiteral("AXHidden");
inline const QString Main = QStringLiteral("AXMain");
inline const QString Focused = QStringLiteral("AXFocused");
inline const QString CloseButton = QStringLiteral("AXCloseButton");
inline const QString Sheets = QStringLiteral("AXSheets");
inline const QString Children = QStringLiteral("AXChildren");
inline const QString Parent = QStringLiteral("AXParent");
inline const QString MenuBar = QStringLiteral("AXMenuBar");
inline const QString MenuItemCmdChar = QStringLiteral("AXMenuItemCmdChar");
inline const QString StatusLabel = QStringLiteral("AXStatusLabel");
inline const QString Url = QStringLiteral("AXURL");
inline const QString Description = QStringLiteral("AXDescription");

inline const QString RaiseAction = QStringLiteral("AXRaise");
inline const QString PressAction = QStringLiteral("AXPress");

inline const QString WindowCreated = QStringLiteral("AXWindowCreated");
inline const QString FocusedWindowChanged = QStringLiteral("AXFocusedWindowChanged");
inline const QString ElementDestroyed = QStringLiteral("AXUIElementDestroyed");
inline const QString TitleChanged = QStringLiteral("AXTitleChanged");

inline const QString ApplicationRole = QStringLiteral("AXApplication");
inline const QString WindowRole = QStringLiteral("AXWindow");
inline const QString ButtonRole = QStringLiteral("AXButton");
inline const QString StandardWindowSubrole = QStringLiteral("AXStandardWindow");
inline const QString DialogSubrole = QStringLiteral("AXDialog");
inline const QString CloseButtonSubrole = QStringLiteral("AXCloseButton");
} // namespace ax

using AXObserverId = std::uint64_t;
// Called on the main thread, on a later turn of the event loop than the change, with the element
// the notification was registered on (or the new window for "AXWindowCreated").
using AXObserverCallback = std::function<void(const AXElement& element, const QString& notification)>;

// Other applications' windows and their parts. Reads never throw and never block longer than the
// element's messaging time-out; reads may run on any thread where readsOnAnyThread() says so,
// observers and writes on the main thread. Writes on other applications' windows are
// fire-and-forget: Success means the request was sent, not that the target obeyed.
class Accessibility {
public:
    virtual ~Accessibility() = default;

    // False where the desktop behind the reads lives on the main thread only (the simulated one):
    // reads meant for a worker are then posted to the main thread instead.
    virtual bool readsOnAnyThread() const { return true; }

    // The permission: checked without a prompt, or with the system's prompt (shown once per run).
    virtual bool isProcessTrusted() = 0;
    virtual bool isProcessTrustedWithPrompt() = 0;
    // The screen-capture permission: the check without a prompt, and the request that may show
    // the system's prompt. A desktop without such a permission answers granted.
    virtual bool screenCapturePreflight() { return true; }
    virtual bool requestScreenCaptureAccess() { return screenCapturePreflight(); }

    AXElement applicationElement(std::int32_t pid) const { return { AXElement::Kind::Application, pid, 0 }; }
    AXElement systemWideElement() const { return { AXElement::Kind::SystemWide, 0, 0 }; }
    // The time-out of every handle that has none of its own (the system-wide element's time-out).
    virtual void setGlobalMessagingTimeout(double seconds) = 0;

    virtual AXResult<AXValue> copyAttributeValue(const AXElement& element, const QString& attribute) = 0;
    // One call for several attributes: an attribute that cannot be read comes back as an error in
    // its slot; the whole call fails only when the target does not answer or is gone.
    virtual AXResult<QList<AXResult<AXValue>>> copyMultipleAttributeValues(
        const AXElement& element, const QStringList& attributes)
        = 0;
    virtual AXError setAttributeValue(
        const AXElement& element, const QString& attribute, const AXValue& value)
        = 0;
    virtual AXError performAction(const AXElement& element, const QString& action) = 0;
    // The window server's number of a window element (_AXUIElementGetWindow).
    virtual AXResult<std::uint32_t> windowNumber(const AXElement& element) = 0;
    // Where windows have a maximized state of the system's own (X11's window managers), the
    // system fills the screen's work area with the window and, when the state is taken away, gives
    // back the frame it had before. NotImplemented where there is no such state: callers then
    // set the window's position and size themselves.
    virtual AXError setWindowMaximized(const AXElement& window, bool maximized)
    {
        (void)window;
        (void)maximized;
        return AXError::NotImplemented;
    }

    // One observer per application; notifications are added per element. While an observer is
    // detached (the run-loop source removed) its notifications are dropped.
    virtual AXResult<AXObserverId> createObserver(std::int32_t pid, AXObserverCallback callback) = 0;
    virtual AXError addNotification(
        AXObserverId observer, const AXElement& element, const QString& notification)
        = 0;
    virtual AXError removeNotification(
        AXObserverId observer, const AXElement& element, const QString& notification)
        = 0;
    virtual void setObserverAttached(AXObserverId observer, bool attached) = 0;
    virtual void destroyObserver(AXObserverId observer) = 0;
};

} // namespace deze::platform
