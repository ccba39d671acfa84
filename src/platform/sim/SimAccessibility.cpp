/*
 * Answers accessibility calls from the state of a SimDesktop, which owns the data. Attribute
 * reads, writes and actions go through answer(), which checks trust, finds the application and
 * spends simulated time, before they touch that state. Reads then end in read(), which picks the
 * value by element kind and attribute. Writes and actions are recorded ahead of the check, so
 * failed attempts are in the log too. Close buttons, menus and Dock items have no objects of their
 * own: their type and index are packed into the element. Observers live in the desktop's table and
 * are addressed by id.
 */
#include "platform/sim/SimAccessibility.h"

#include "platform/sim/ManualClock.h"
#include "platform/sim/SimDesktop.h"

namespace deze::sim {

using platform::AXElement;
using platform::AXError;
using platform::AXResult;
using platform::AXValue;
namespace ax = platform::ax;

namespace {

// Text for the write log: a bool gives true or false, a point 10,20 and a size 800x600.
// Alternatives not tested here, such as an element or a list of elements, all become the word
// element.
QString describe(const AXValue& value)
{
    if (const auto* b = std::get_if<bool>(&value))
        return *b ? QStringLiteral("true") : QStringLiteral("false");
    if (const auto* i = std::get_if<std::int64_t>(&value))
        return QString::number(*i);
    if (const auto* d = std::get_if<double>(&value))
        return QString::number(*d);
    if (const auto* s = std::get_if<QString>(&value))
        return *s;
    if (const auto* p = std::get_if<QPointF>(&value))
        return QStringLiteral("%1,%2").arg(p->x()).arg(p->y());
    if (const auto* z = std::get_if<QSizeF>(&value))
        return QStringLiteral("%1x%2").arg(z->width()).arg(z->height());
    if (const auto* u = std::get_if<QUrl>(&value))
        return u->toString();
    return QStringLiteral("element");
}

// Names the element in the log. For a window or its close button the object is the window number;
// menu and Dock parts are made with object 0.
QString target(const AXElement& element)
{
    return element.kind() == AXElement::Kind::Application ? QString::number(element.pid())
                                                          : QString::number(element.object());
}

// A part code has the type in its upper 32 bits and the index in the lower 32, as packed by
// part(). DockItemPart with index 2 is 0x500000002, from which this gives 5 and partIndex gives 2.
std::uint64_t partType(const AXElement& e)
{
    return e.part() >> 32;
}
std::uint32_t partIndex(const AXElement& e)
{
    return static_cast<std::uint32_t>(e.part() & 0xffffffffu);
}

// Menu items are numbered depth-first across the whole menu bar.
const SimMenuItem* menuItemAt(const QList<SimMenuItem>& items, std::uint32_t& index)
{
    // The recursion shares index by reference, so a miss has already counted off the whole
    // subtree. With File (New, Open) and Edit, index 3 drops to 2 at File, to 1 and 0 at New and
    // Open, and then matches Edit. The argument is used up, so callers pass a copy.
    for (const auto& item : items) {
        if (index == 0)
            return &item;
        --index;
        if (const auto* found = menuItemAt(item.children, index))
            return found;
    }
    return nullptr;
}

// Inverse of menuItemAt: with counter starting at 0, the same menu gives 1 for New and 3 for Edit.
// Items are matched by address, so wanted must point into this very list and not at a copy; items
// with equal titles stay distinct.
std::uint32_t menuIndexOf(const QList<SimMenuItem>& items, const SimMenuItem* wanted, std::uint32_t& counter)
{
    for (const auto& item : items) {
        if (&item == wanted)
            return counter;
        ++counter;
        if (auto found = menuIndexOf(item.children, wanted, counter); found != UINT32_MAX)
            return found;
    }
    // Tells the calling level to go on with the next sibling; counter is already past this
    // subtree.
    return UINT32_MAX;
}

} // namespace

AXElement SimAccessibility::part(std::int32_t pid, std::uint64_t object, PartType type, std::uint32_t index)
{
    return { AXElement::Kind::Part, pid, object, (static_cast<std::uint64_t>(type) << 32) | index };
}

bool SimAccessibility::isProcessTrusted()
{
    return desktop_.trusted_;
}

bool SimAccessibility::isProcessTrustedWithPrompt()
{
    // The result is the state before the prompt: with grantTrustOnPrompt set, the first call gives
    // false and a later isProcessTrusted gives true.
    const bool was = desktop_.trusted_;
    ++desktop_.trustPrompts_;
    desktop_.record(QStringLiteral("prompt-trust"));
    if (!was && desktop_.grantTrustOnPrompt)
        desktop_.trusted_ = true; // the user answers after the call returned
    return was;
}

bool SimAccessibility::screenCapturePreflight()
{
    return desktop_.screenCaptureGranted;
}

bool SimAccessibility::requestScreenCaptureAccess()
{
    ++desktop_.screenCaptureRequests;
    desktop_.record(QStringLiteral("request-screen-capture"));
    // Unlike the trust prompt, a grant here already shows in this call's result.
    if (desktop_.grantScreenCaptureOnRequest)
        desktop_.screenCaptureGranted = true;
    return desktop_.screenCaptureGranted;
}

void SimAccessibility::setGlobalMessagingTimeout(double seconds)
{
    // Zero or a negative value selects 6 seconds. The setting serves elements that carry no
    // timeout of their own.
    desktop_.globalTimeout_ = seconds > 0 ? seconds : 6.0;
}

// The order decides which error wins: without trust even a null element gets APIDisabled, and a
// missing application or window is reported before any time is spent. Run it once per call, since
// each pass can advance the clock.
AXError SimAccessibility::answer(const AXElement& element)
{
    if (!desktop_.trusted_)
        return AXError::APIDisabled;
    if (element.kind() == AXElement::Kind::SystemWide)
        return AXError::Success;
    if (element.isNull())
        return AXError::IllegalArgument;
    const auto* app = desktop_.application(element.pid());
    if (!app)
        return AXError::InvalidElement;
    if (element.kind() == AXElement::Kind::Window
        && !desktop_.window(static_cast<std::uint32_t>(element.object())))
        return AXError::InvalidElement;
    // The element's own timeout wins over the global one. With a timeout of 1.5 s, a latency of
    // 0.2 s spends 0.2 s and succeeds; a latency of 1.5 s or more, or a hung application, spends
    // 1.5 s and gives CannotComplete.
    const double timeout
        = element.messagingTimeout() > 0 ? element.messagingTimeout() : desktop_.globalTimeout_;
    if (app->ax.hung || app->ax.latencySeconds >= timeout) {
        desktop_.clock_.spend(platform::seconds(timeout));
        return AXError::CannotComplete;
    }
    desktop_.clock_.spend(platform::seconds(app->ax.latencySeconds));
    return AXError::Success;
}

// Looks up one attribute without checking trust or spending time; callers run answer() first.
AXResult<AXValue> SimAccessibility::read(const AXElement& element, const QString& attribute)
{
    auto* app = desktop_.application(element.pid());
    if (!app)
        return std::unexpected(AXError::InvalidElement);
    // Scripted errors go by attribute name alone, so one set for Title hits the application, its
    // windows and its parts alike, before the real value is looked at.
    if (auto it = app->ax.attributeErrors.find(attribute); it != app->ax.attributeErrors.end())
        return std::unexpected(*it);
    const auto appElement = applicationElement(app->pid);
    const bool isDock = app->pid == desktop_.dockPid_;

    if (element.kind() == AXElement::Kind::Application) {
        if (attribute == ax::Role)
            return ax::ApplicationRole;
        if (attribute == ax::Title)
            return app->name;
        if (attribute == ax::Windows || attribute == ax::Children) {
            // windowsError applies to Windows only; Children still lists the windows.
            if (attribute == ax::Windows && app->ax.windowsError != AXError::Success)
                return std::unexpected(app->ax.windowsError);
            platform::AXElementList list;
            if (isDock && attribute == ax::Children) {
                list.append(part(app->pid, 0, DockListPart));
                return list;
            }
            // Sheets are left out here and listed under the window they belong to. With
            // windowServerOnly set the call still succeeds, but without windows.
            if (!app->ax.windowServerOnly)
                for (auto* w : desktop_.windowsOf(app->pid))
                    if (w->accessible && w->sheetOf == 0)
                        list.append(desktop_.windowElement(*w));
            if (attribute == ax::Children && !app->menuBar.isEmpty())
                list.append(part(app->pid, 0, MenuBarPart));
            return list;
        }
        if (attribute == ax::FocusedWindow || attribute == ax::MainWindow) {
            // Both attributes give the same window. It has to pass the accessible and
            // windowServerOnly tests of the list above, so a window withheld there for those
            // reasons is not handed out here.
            const auto* w = desktop_.window(app->focusedWindow);
            if (!w || !w->accessible || app->ax.windowServerOnly)
                return std::unexpected(AXError::NoValue);
            return desktop_.windowElement(*w);
        }
        if (attribute == ax::Frontmost)
            return app->pid == desktop_.activePid_;
        if (attribute == ax::Hidden)
            return app->hidden;
        if (attribute == ax::MenuBar) {
            if (app->menuBar.isEmpty())
                return std::unexpected(AXError::NoValue);
            return part(app->pid, 0, MenuBarPart);
        }
        return std::unexpected(AXError::AttributeUnsupported);
    }

    if (element.kind() == AXElement::Kind::Window) {
        const auto* w = desktop_.window(static_cast<std::uint32_t>(element.object()));
        if (!w)
            return std::unexpected(AXError::InvalidElement);
        if (attribute == ax::Role)
            return w->role;
        if (attribute == ax::Subrole)
            return w->subrole;
        if (attribute == ax::Title)
            return w->title;
        if (attribute == ax::Identifier) {
            // NoValue says the element has this attribute but nothing is set; AttributeUnsupported
            // says this kind of element does not have it.
            if (!w->identifier)
                return std::unexpected(AXError::NoValue);
            return *w->identifier;
        }
        if (attribute == ax::Position)
            return w->frame.topLeft();
        if (attribute == ax::Size)
            return w->frame.size();
        if (attribute == ax::Minimized)
            return w->minimized;
        if (attribute == ax::FullScreen)
            return w->fullScreen;
        // Main is judged within the application, while Focused also needs the application to be
        // the active one. A background application can thus have a main window but no focused one.
        if (attribute == ax::Main)
            return app->focusedWindow == w->number;
        if (attribute == ax::Focused)
            return app->focusedWindow == w->number && desktop_.activePid_ == app->pid;
        if (attribute == ax::Parent)
            return appElement;
        if (attribute == ax::CloseButton) {
            if (!w->hasCloseButton)
                return std::unexpected(AXError::NoValue);
            return part(app->pid, w->number, CloseButtonPart);
        }
        // Children is the close button, if there is one, followed by the sheets; Sheets leaves the
        // button out.
        if (attribute == ax::Sheets || attribute == ax::Children) {
            platform::AXElementList list;
            if (attribute == ax::Children && w->hasCloseButton)
                list.append(part(app->pid, w->number, CloseButtonPart));
            for (const auto* other : desktop_.windowsOf(w->pid))
                if (other->sheetOf == w->number)
                    list.append(desktop_.windowElement(*other));
            return list;
        }
        return std::unexpected(AXError::AttributeUnsupported);
    }

    if (element.kind() != AXElement::Kind::Part)
        return std::unexpected(AXError::IllegalArgument);
    switch (partType(element)) {
    case CloseButtonPart:
        if (attribute == ax::Role)
            return ax::ButtonRole;
        if (attribute == ax::Subrole)
            return ax::CloseButtonSubrole;
        // A close button's object is its window's number, so the parent is rebuilt without a
        // lookup. If that window is gone, answer() reports it when the parent is used.
        if (attribute == ax::Parent)
            return AXElement(AXElement::Kind::Window, app->pid, element.object());
        return std::unexpected(AXError::AttributeUnsupported);
    case MenuBarPart:
    case MenuItemPart: {
        // The bar and its items share this code: item stays null for the bar, and children is the
        // level below either.
        const SimMenuItem* item = nullptr;
        const QList<SimMenuItem>* children = &app->menuBar;
        if (partType(element) == MenuItemPart) {
            auto index = partIndex(element);
            item = menuItemAt(app->menuBar, index);
            if (!item)
                return std::unexpected(AXError::InvalidElement);
            children = &item->children;
        }
        if (attribute == ax::Role)
            return item ? QStringLiteral("AXMenuItem") : QStringLiteral("AXMenuBar");
        if (attribute == ax::Title && item)
            return item->title;
        if (attribute == ax::MenuItemCmdChar && item) {
            if (item->commandCharacter.isEmpty())
                return std::unexpected(AXError::NoValue);
            return item->commandCharacter;
        }
        if (attribute == ax::Children) {
            platform::AXElementList list;
            for (const auto& child : *children) {
                // The index counts from the start of the whole bar, so counter restarts for each
                // child. The loop must iterate by reference, because menuIndexOf looks for the
                // child's address.
                std::uint32_t counter = 0;
                list.append(part(app->pid, 0, MenuItemPart, menuIndexOf(app->menuBar, &child, counter)));
            }
            return list;
        }
        return std::unexpected(AXError::AttributeUnsupported);
    }
    case DockListPart:
        if (attribute == ax::Role)
            return QStringLiteral("AXList");
        if (attribute == ax::Children) {
            platform::AXElementList list;
            for (std::uint32_t i = 0; i < desktop_.dock_.size(); ++i)
                list.append(part(app->pid, 0, DockItemPart, i));
            return list;
        }
        return std::unexpected(AXError::AttributeUnsupported);
    case DockItemPart: {
        const auto index = partIndex(element);
        // An item element holds just a position. After the list shrinks, a kept element can become
        // invalid; after a reorder it reads the item now at that place.
        if (index >= desktop_.dock_.size())
            return std::unexpected(AXError::InvalidElement);
        const auto& item = desktop_.dock_[index];
        if (attribute == ax::Role)
            return QStringLiteral("AXDockItem");
        if (attribute == ax::Subrole)
            return item.subrole;
        if (attribute == ax::Title)
            return item.title;
        if (attribute == ax::StatusLabel) {
            if (item.badge.isEmpty())
                return std::unexpected(AXError::NoValue);
            return item.badge;
        }
        if (attribute == ax::Url) {
            if (!item.url.isValid())
                return std::unexpected(AXError::NoValue);
            return item.url;
        }
        if (attribute == ax::Children)
            return platform::AXElementList {};
        return std::unexpected(AXError::AttributeUnsupported);
    }
    default:
        return std::unexpected(AXError::InvalidElement);
    }
}

AXResult<AXValue> SimAccessibility::copyAttributeValue(const AXElement& element, const QString& attribute)
{
    if (auto error = answer(element); error != AXError::Success)
        return std::unexpected(error);
    return read(element, attribute);
}

AXResult<QList<AXResult<AXValue>>> SimAccessibility::copyMultipleAttributeValues(
    const AXElement& element, const QStringList& attributes)
{
    // One pass for the whole batch: with a latency of 0.2 s, five attributes cost 0.2 s here but 1
    // s through copyAttributeValue.
    if (auto error = answer(element); error != AXError::Success)
        return std::unexpected(error);
    // Fails the combined call alone; single reads do not look at combinedReadError and still work.
    if (const auto* app = desktop_.application(element.pid());
        app && app->ax.combinedReadError != AXError::Success)
        return std::unexpected(app->ax.combinedReadError);
    QList<AXResult<AXValue>> values;
    // A failing attribute puts its error in its own slot, so the result has one entry per
    // attribute, in the order asked.
    for (const auto& attribute : attributes)
        values.append(read(element, attribute));
    return values;
}

AXError SimAccessibility::setAttributeValue(
    const AXElement& element, const QString& attribute, const AXValue& value)
{
    // The three-argument arg fills the places in one pass, so a value that itself contains %1 is
    // logged unchanged.
    desktop_.record(QStringLiteral("set %1 %2 %3").arg(attribute, target(element), describe(value)));
    if (auto error = answer(element); error != AXError::Success)
        return error;
    auto* app = desktop_.application(element.pid());
    if (auto it = app->ax.writeErrors.find(attribute); it != app->ax.writeErrors.end())
        return *it;
    // Null when the value is not a bool. An application then answers AttributeUnsupported, a
    // window IllegalArgument for the attributes it knows.
    const auto* b = std::get_if<bool>(&value);
    if (element.kind() == AXElement::Kind::Application) {
        if (attribute == ax::Frontmost && b) {
            // Writing false succeeds without deactivating the application.
            if (*b)
                desktop_.activateApplication(app->pid);
            return AXError::Success;
        }
        if (attribute == ax::Hidden && b) {
            desktop_.setHidden(app->pid, *b);
            return AXError::Success;
        }
        return AXError::AttributeUnsupported;
    }
    if (element.kind() != AXElement::Kind::Window)
        return AXError::AttributeUnsupported;
    const auto number = static_cast<std::uint32_t>(element.object());
    auto* w = desktop_.window(number);
    if (attribute == ax::Minimized && b) {
        desktop_.setMinimized(number, *b);
    } else if (attribute == ax::FullScreen && b) {
        desktop_.setFullScreen(number, *b);
    } else if (const auto* p = std::get_if<QPointF>(&value); attribute == ax::Position && p) {
        w->frame.moveTopLeft(*p);
    } else if (const auto* z = std::get_if<QSizeF>(&value); attribute == ax::Size && z) {
        w->frame.setSize(*z);
    } else if (attribute == ax::Main && b) {
        // Writing false, or true to the window already focused, succeeds without a notification.
        // focusedWindow is set first so the new window is in place when the notification goes out.
        if (*b && app->focusedWindow != number) {
            app->focusedWindow = number;
            desktop_.notifyFocusChanged(app->pid);
        }
    } else if (attribute == ax::Position || attribute == ax::Size || attribute == ax::Minimized
        || attribute == ax::FullScreen || attribute == ax::Main) {
        // A known attribute gets here only with a value of the wrong type, such as Position with a
        // bool.
        return AXError::IllegalArgument;
    } else {
        return AXError::AttributeUnsupported;
    }
    return AXError::Success;
}

AXError SimAccessibility::performAction(const AXElement& element, const QString& action)
{
    // Builds the log label, for example "42 close" for the close button of window 42 or "menu
    // Open" for a menu item. It runs before answer(), so a stale pid or index must be tolerated
    // and leaves the title empty.
    QString what = target(element);
    if (element.kind() == AXElement::Kind::Part) {
        if (partType(element) == CloseButtonPart) {
            what += QStringLiteral(" close");
        } else if (partType(element) == MenuItemPart) {
            auto index = partIndex(element);
            const auto* app = desktop_.application(element.pid());
            const auto* item = app ? menuItemAt(app->menuBar, index) : nullptr;
            what = QStringLiteral("menu ") + (item ? item->title : QString());
        } else if (partType(element) == DockItemPart) {
            const auto index = partIndex(element);
            what = QStringLiteral("dock ")
                + (index < desktop_.dock_.size() ? desktop_.dock_[index].title : QString());
        }
    }
    desktop_.record(action + u' ' + what);
    if (auto error = answer(element); error != AXError::Success)
        return error;
    auto* app = desktop_.application(element.pid());
    if (element.kind() == AXElement::Kind::Window && action == ax::RaiseAction) {
        const auto number = static_cast<std::uint32_t>(element.object());
        desktop_.raiseToFront(number);
        // Raising also moves the application's focus to the window, notifying only on a change, as
        // setting Main does.
        if (app->focusedWindow != number) {
            app->focusedWindow = number;
            desktop_.notifyFocusChanged(app->pid);
        }
        return AXError::Success;
    }
    if (element.kind() == AXElement::Kind::Part && action == ax::PressAction) {
        const auto number = static_cast<std::uint32_t>(element.object());
        // Only a close button has an effect; pressing another part is just recorded. A window with
        // ignoresClose stays open although the press reports Success, so the result does not prove
        // that the window closed.
        if (partType(element) == CloseButtonPart)
            if (const auto* w = desktop_.window(number); w && !w->ignoresClose)
                desktop_.closeWindow(number);
        return AXError::Success;
    }
    return AXError::ActionUnsupported;
}

// Does not go through answer(), so it needs no trust, spends no time and works for a hung
// application.
AXResult<std::uint32_t> SimAccessibility::windowNumber(const AXElement& element)
{
    if (element.kind() != AXElement::Kind::Window)
        return std::unexpected(AXError::IllegalArgument);
    if (!desktop_.window(static_cast<std::uint32_t>(element.object())))
        return std::unexpected(AXError::InvalidElement);
    return static_cast<std::uint32_t>(element.object());
}

AXResult<platform::AXObserverId> SimAccessibility::createObserver(
    std::int32_t pid, platform::AXObserverCallback callback)
{
    // Checks trust itself instead of calling answer(), so no latency is spent, and an unknown pid
    // is IllegalArgument where reads give InvalidElement.
    if (!desktop_.trusted_)
        return std::unexpected(AXError::APIDisabled);
    const auto* app = desktop_.application(pid);
    if (!app)
        return std::unexpected(AXError::IllegalArgument);
    if (app->ax.observerError != AXError::Success)
        return std::unexpected(app->ax.observerError);
    // The counter moves only when an observer is created and is not set back on destruction, so
    // ids are not handed out again.
    const auto id = desktop_.nextObserver_++;
    desktop_.observers_[id] = SimDesktop::Observer { .pid = pid, .callback = std::move(callback) };
    return id;
}

AXError SimAccessibility::addNotification(
    platform::AXObserverId observer, const AXElement& element, const QString& notification)
{
    auto it = desktop_.observers_.find(observer);
    if (it == desktop_.observers_.end())
        return AXError::IllegalArgument;
    // A scripted error ends the call before anything is registered, except
    // NotificationAlreadyRegistered, which is held back until after the insert.
    if (const auto* app = desktop_.application(it->second.pid)) {
        if (auto e = app->ax.notificationErrors.find(notification); e != app->ax.notificationErrors.end())
            if (*e != AXError::NotificationAlreadyRegistered)
                return *e;
    }
    // Keyed by the element's hash, so elements with equal hashes count as one. removeNotification
    // has to build the same key.
    const QPair<quint64, QString> key { element.hash(), notification };
    if (it->second.registrations.contains(key))
        return AXError::NotificationAlreadyRegistered;
    it->second.registrations.insert(key);
    // The caller gets the error here, yet the registration has been made and can be removed.
    if (const auto* app = desktop_.application(it->second.pid); app
        && app->ax.notificationErrors.value(notification, AXError::Success)
            == AXError::NotificationAlreadyRegistered)
        return AXError::NotificationAlreadyRegistered;
    return AXError::Success;
}

AXError SimAccessibility::removeNotification(
    platform::AXObserverId observer, const AXElement& element, const QString& notification)
{
    auto it = desktop_.observers_.find(observer);
    if (it == desktop_.observers_.end())
        return AXError::IllegalArgument;
    // remove tells whether the key was present, so a second removal gives
    // NotificationNotRegistered.
    return it->second.registrations.remove({ element.hash(), notification })
        ? AXError::Success
        : AXError::NotificationNotRegistered;
}

void SimAccessibility::setObserverAttached(platform::AXObserverId observer, bool attached)
{
    // An unknown id is ignored. Detaching keeps the registrations.
    if (auto it = desktop_.observers_.find(observer); it != desktop_.observers_.end())
        it->second.attached = attached;
}

void SimAccessibility::destroyObserver(platform::AXObserverId observer)
{
    // The callback and the registrations go with the entry.
    desktop_.observers_.erase(observer);
}

} // namespace deze::sim
