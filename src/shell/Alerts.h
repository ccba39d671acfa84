#pragma once

#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace deze::shell {

enum class AlertStyle { Informational, Warning, Critical };

struct AlertCheckBox {
    QString title;
    bool checked = false;
    bool enabled = true; // a disabled box keeps its state
    // Asked when the user changes the box, with its new state (it may ask a question of its own);
    // false turns the box back.
    std::function<bool(bool checked)> changing;
    // Another box of the alert, by index: this one is enabled exactly while that one is checked,
    // and unchecked when it becomes disabled.
    std::optional<std::size_t> enabledWhileChecked;
    // Where the box sits in the alert's accessory area (origin at its top left); none: below it.
    std::optional<QRect> frame;
    QString toolTip;
};

class AlertAccessoryControls;

struct AlertTextField {
    QString placeholder;
    QString text;
    QSize size { 280, 24 };
};

// A control of an alert's accessory area, placed by its frame (origin at the area's top left).
struct AlertAccessoryField {
    // A one-line text field, a pop-up menu, a one-column list of rows (no header, one row always
    // selected while it has rows), a scrolling text of several lines, a label showing `text`, or
    // an empty view that the alert's owner fills while it is open (`AlertAccessoryControls`).
    enum class Kind { Text, PopUp, List, MultiLineText, Label, ViewHost };
    // A label's text colour: the standard one, the secondary one, or the system green.
    enum class Tone { standard, secondary, green };
    Kind kind = Kind::Text;
    QRect frame;
    QString placeholder; // a text field's
    QString text; // a text field's or a multi-line text's first text
    QStringList items; // a pop-up's or a list's titles, in order
    int selected = 0; // the title selected first
    QString fontFamily; // the font its text is drawn in; empty for the dialog's own
    double pointSize = 0; // its text's size; 0 for the dialog's own
    int weight = 0; // its font's weight (400 regular, 600 semibold, 700 bold); 0 for the dialog's own
    Tone tone = Tone::standard; // a label's
    int maximumLines = 1; // a label's: more wraps its text at words, up to this many lines
    bool editable = true; // a text field's, at first
    // A list that fills a text field of the same alert (by index) as its selection changes: a row
    // with a value puts it in the field and locks the field, a row without one unlocks it.
    std::optional<std::size_t> fillsField;
    QStringList itemValues; // per row
    // A pop-up's: the user chose the title, while the alert stays open.
    std::function<void(const QString& title, AlertAccessoryControls& controls)> selectionChanged;
    // A multi-line text's: styled text is kept (pasted images are not) and its answer is HTML.
    bool richText = false;
    // A multi-line text's colour as typed; invalid for the dialog's own.
    QColor textColor;
};

// The window of an alert while it is open, for a control that acts without ending it. Once the
// window is gone its frame is none and the rest does nothing.
class AlertWindow {
public:
    virtual ~AlertWindow() = default;
    virtual std::optional<QRect> frame() const = 0;
    // Takes the window off the screen while the alert stays open.
    virtual void orderOut() = 0;
    // Shows it again, in front of every window.
    virtual void orderFront() = 0;
};

// The accessory's controls while its alert is open, for an owner that changes them as the user
// works (fields by index). Once the alert has ended, `isOpen` is false and the rest does nothing.
class AlertAccessoryControls {
public:
    virtual ~AlertAccessoryControls() = default;
    // The alert is the modal window and it is visible.
    virtual bool isOpen() const = 0;
    virtual void bringToFront() = 0;
    // A label's new text.
    virtual void setText(std::size_t field, const QString& text) = 0;
    // The view host's widget, its size the field's frame; nothing for another kind.
    virtual QWidget* viewHost(std::size_t field) = 0;
    // A pop-up drops its list open, as a click on it does.
    virtual void dropOpen(std::size_t field) = 0;
    // Draws attention to a field: it fades nearly out and back, three times.
    virtual void flash(std::size_t field) = 0;
};

// A push button of the accessory area: pressing it runs `pressed` while the alert stays open.
struct AlertAccessoryButton {
    QString title;
    QRect frame;
    std::function<void(AlertWindow& window)> pressed;
};

// The rows of a list accessory: 22 points each, as many as it has up to `visibleRows`, and at
// least one, so an empty list still shows one empty row.
inline constexpr int scrollableListRowHeight = 22;
inline int scrollableListHeight(qsizetype items, int visibleRows)
{
    const qsizetype shown = std::max<qsizetype>(1, std::min<qsizetype>(items, visibleRows));
    return static_cast<int>(shown) * scrollableListRowHeight;
}

// Controls in an area of their own between the texts and the buttons.
struct AlertAccessory {
    QSize size;
    std::vector<AlertAccessoryField> fields;
    std::vector<AlertAccessoryButton> buttons;
};

// A button of the alert's own panel of choices: pressing it ends the alert with `response`.
struct AlertChoice {
    QString title;
    int response = 0;
};

// One modal question or notice, described as data so any implementation can show it.
struct Alert {
    AlertStyle style = AlertStyle::Informational;
    QString messageText;
    QString informativeText;
    QStringList buttons; // in order; none means one "OK"
    // The button (by index) whose title is in red: the one that cannot be taken back.
    std::optional<qsizetype> destructiveButton;
    bool showsApplicationIcon = true;
    std::vector<AlertCheckBox> checkBoxes;
    std::optional<AlertTextField> textField;
    // Rows of choice buttons above the buttons, `choicesWidth` wide: a row of several shares the
    // width equally, an empty row is a separator line.
    std::vector<std::vector<AlertChoice>> choiceRows;
    int choicesWidth = 240;
    std::optional<AlertAccessory> accessory;
    // Placed as a modal window rather than by the taskbar: centred on the screen of the window
    // the user works in (else the pointer's), raised above the floating panels.
    bool placedAsModalWindow = false;
    // Runs once the alert is up, with its accessory's controls (kept for as long as it is open).
    std::function<void(AlertAccessoryControls& controls)> shown;
};

// The modal responses: the first button answers 1000, the second 1001, the third 1002, …
inline constexpr int alertFirstButton = 1000;
inline constexpr int alertSecondButton = 1001;
inline constexpr int alertThirdButton = 1002;
// Closed without a button (the window's close button, Escape with no "Cancel").
inline constexpr int alertClosed = -1001;

struct AlertAnswer {
    int response = alertClosed;
    std::vector<bool> checkBoxes; // the final state of each check box, in order
    QString text; // the text field's final text
    // Per accessory field, in order: a text's final text, a pop-up's or a list's chosen title
    // (empty when none is chosen).
    QStringList accessoryValues;
};

enum class TaskbarEdge { Bottom, Top, Left, Right };

// Where a taskbar lies on its screen, for placing alerts next to it.
struct TaskbarFrame {
    QRect frame;
    TaskbarEdge edge = TaskbarEdge::Bottom;
    QRect screen; // the screen's available area
};

// The taskbar to place alerts by; nothing while there is none (the panels come later in start-up).
using TaskbarFrameProvider = std::function<std::optional<TaskbarFrame>()>;

// Where the alert's top-left corner goes: on a horizontal taskbar its centre lies at `fraction`
// of the taskbar's width from its left end, just off the taskbar on the screen's side; on a
// vertical one at `fraction` of its height. Without a taskbar it is centred at `fraction` of the
// screen's width. Always kept inside the screen.
QPoint taskbarAlertOrigin(
    QSize alertSize, const std::optional<TaskbarFrame>& taskbar, const QRect& screen, double fraction);

// The shared alert, banner and notice helpers. A real one shows dialogs above every window;
// tests answer from a script.
class Alerts {
public:
    virtual ~Alerts() = default;

    // Runs the alert modally, above every window, placed by the taskbar; returns the answer.
    virtual AlertAnswer presentTaskbarAlert(const Alert& alert, double positionFraction = 0.5) = 0;
    // A transient borderless notice with a symbol, removed after `displaySeconds`. Never fails.
    virtual void showBanner(const QString& message, const QString& symbolName, double displaySeconds) = 0;
    // A floating modal panel with a title and a message with 20 points of padding.
    virtual void presentNoticeModal(const QString& title, const QString& message, int width, int height) = 0;

    // The first-button answer, for the many yes/no questions.
    bool confirm(const Alert& alert, double positionFraction = 0.5)
    {
        return presentTaskbarAlert(alert, positionFraction).response == alertFirstButton;
    }
};

} // namespace deze::shell
