/*
 * Builds the Application card of the Settings tab and the tool window for the alternate AX list.
 * applicationCard puts title, hotkey reminder and search button in the header, then fills the body
 * with loginRow, missingAppsRow and the presets. The checkboxes show what SettingsTabState holds:
 * a click asks for a change, and the box is then set again from the state. The handlers keep
 * references to the model, the state and the services, so these must outlive the card.
 */
#include "settings/views/ApplicationCard.h"

#include "appearance/Glyphs.h"
#include "appearance/views/HelpButton.h"
#include "model/AppModel.h"
#include "packages/QPAKRegistration.h"
#include "platform/SystemInfo.h"
#include "settings/SettingsLog.h"
#include "settings/SettingsTabActions.h"
#include "settings/SettingsTabRequests.h"
#include "settings/SettingsTabState.h"
#include "settings/views/CardFrame.h"
#include "settings/views/DezeAlternateAXListWindow.h"
#include "settings/views/MachineSpeedSlider.h"
#include "settings/views/SettingRows.h"
#include "shell/views/SettingsSearchRow.h"
#include "shell/views/StatusPaintNote.h"

#include <QCheckBox>
#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {

// The widget's own text colour at 55 percent opacity. It is read once, from the palette the widget
// has at the time of the call.
QColor secondary(const QWidget& widget)
{
    QColor color = widget.palette().color(QPalette::WindowText);
    color.setAlphaF(0.55);
    return color;
}

QIcon symbol(const QString& name, const QWidget& widget, const QColor& color)
{
    return appearance::Glyphs::icon(
        name, widget.font().pointSizeF(), appearance::GlyphWeight::Regular, color, 2.0);
}

// Runs `shown` each time the watched widget is shown.
class ShowWatcher final : public QObject {
public:
    // The watched widget is the parent and deletes the watcher with itself, so callers create one
    // with new and keep no pointer.
    ShowWatcher(QWidget& watched, std::function<void()> shown) : QObject(&watched), shown_(std::move(shown))
    {
        watched.installEventFilter(this);
    }

protected:
    // Runs before the widget handles its own show event. Returning false lets the event go on to
    // the widget.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            shown_();
        return false;
    }

private:
    std::function<void()> shown_;
};

// The blue information box of the Settings tab.
class InfoBox final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        paintInfoBox(painter, rect());
    }
};

QFrame* verticalDivider(int height, QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    // A fixed height keeps the line from stretching over the full height of its row.
    line->setFixedHeight(height);
    return line;
}

QWidget* headerExtras(const ApplicationCardInputs& inputs, QWidget* parent)
{
    auto* extras = new QWidget(parent);
    auto* row = new QHBoxLayout(extras);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto* hotkeys = new QLabel(u"HOTKEYS: CNTRL+ESC, CNTRL+SHFT+ESC, CNTRL+TAB, CNTRL+SHFT+TAB, & MOUSE CORNERS"_s, extras);
    hotkeys->setObjectName(u"hotkeysReminder"_s);
    QFont caption = hotkeys->font();
    // Relative to the label's font, so it follows the system size: 13 points become 11.05.
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    caption.setWeight(QFont::DemiBold);
    hotkeys->setFont(caption);
    QPalette palette = hotkeys->palette();
    palette.setColor(QPalette::WindowText, secondary(*hotkeys));
    hotkeys->setPalette(palette);
    row->addWidget(hotkeys);
    auto* search = new QPushButton(u"Search Settings"_s, extras);
    search->setObjectName(u"searchSettingsButton"_s);
    search->setIcon(symbol(u"magnifyingglass"_s, *search, search->palette().color(QPalette::ButtonText)));
    search->setFixedWidth(170);
    search->setStyleSheet(u"text-align: left; padding-left: 8px;"_s);
    // Calling an empty std::function throws std::bad_function_call. A disabled button emits no
    // clicked, so the connection below is not used without a callback.
    search->setEnabled(bool(inputs.showSettingsSearch));
    QObject::connect(search, &QPushButton::clicked, search, inputs.showSettingsSearch);
    shell::notePaintsOf(*search, lcSettings(), u"searchSettingsButton"_s);
    row->addWidget(search);
    return extras;
}

// Holds two search targets: the outer row is "search.applicationLogin", and the path within it is
// a row of its own, "search.applicationPath".
QWidget* loginRow(const ApplicationCardInputs& inputs, QWidget* parent)
{
    auto* searchRow = new shell::SettingsSearchRow(u"search.applicationLogin"_s, nullptr, parent);
    auto* row = new QHBoxLayout(searchRow);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(18);

    auto* qpak = new QCheckBox(u" Register .QPAK Packages"_s, searchRow);
    qpak->setObjectName(u"qpak-registration-menu"_s);
    qpak->setAccessibleName(u"qpak-registration-menu"_s);
    qpak->setIcon(symbol(u"shippingbox"_s, *qpak, qpak->palette().color(QPalette::WindowText)));
    qpak->setToolTip(u"Ticked: double-clicking a .qpak package opens it in this copy of Deze. Untick to hand .qpak "
                     u"files back to the previous app."_s);
    SettingsTabState& state = inputs.state;
    // Sets the box from the state. The blocker matters, because an emitted toggled would reach the
    // handler below and ask for another change of registration. Without a registration service the
    // box is shown but stays disabled, and it is also disabled while a change is under way.
    const auto showQpak = [qpak, &state, available = inputs.services.qpak != nullptr] {
        const QSignalBlocker quiet(qpak);
        qpak->setChecked(state.qpakIsRegistered);
        qpak->setEnabled(available && !state.qpakRegistrationBusy);
    };
    if (auto* registration = inputs.services.qpak) {
        // The default app for .qpak files can change outside the program, so the system is asked
        // again each time the row is shown.
        new ShowWatcher(*searchRow, [&state, registration, showQpak] {
            state.qpakIsRegistered = registration->isRunningCopyDefaultQPAKHandler();
            showQpak();
        });
        // The first reading, taken before the row is shown and before toggled is connected.
        state.qpakIsRegistered = registration->isRunningCopyDefaultQPAKHandler();
        QObject::connect(qpak, &QCheckBox::toggled, qpak, [&state, registration, showQpak, changed = inputs.changed,
            finder = inputs.services.model.desktopOffers(platform::DesktopFeature::Finder)](bool on) {
            // The last function is handed over to be called with the outcome. It sets the box from
            // the state and then tells the card's owner, if a callback was given. It holds copies
            // of showQpak and changed, so it does not depend on this handler still running.
            changeQPAKRegistration(state, on, *registration, [showQpak, changed] {
                showQpak();
                if (changed)
                    changed();
            }, finder);
            // An ignored tick turns back; an accepted one waits for the real state.
            showQpak();
        });
    }
    // Outside the condition, so that the box is also set up, as disabled, when there is no
    // registration service.
    showQpak();
    row->addWidget(qpak);
    row->addWidget(verticalDivider(18, searchRow));

    auto* login = new QCheckBox(u"Open Deze at Login"_s, searchRow);
    login->setObjectName(u"openAtLogin"_s);
    const auto showLogin = [login, &state] {
        const QSignalBlocker quiet(login);
        login->setChecked(state.launchAtLoginEnabled);
    };
    showLogin();
    QObject::connect(login, &QCheckBox::toggled, login,
        [&state, &loginItems = inputs.services.loginItems, &alerts = inputs.services.alerts, set = inputs.services.setOpenAtLogin, showLogin,
            macOS = inputs.services.model.desktopOffers(platform::DesktopFeature::MacOSServices)](bool on) {
            // The box is then set from launchAtLoginEnabled. If the change left that value as it
            // was, the tick goes back to it.
            changeOpenAtLogin(state, on, set, loginItems, alerts, macOS);
            showLogin();
        });
    row->addWidget(login);

    // Nested in the login row, so a search for the path can lead to this part alone.
    auto* pathRow = new shell::SettingsSearchRow(u"search.applicationPath"_s, nullptr, searchRow);
    auto* pathLayout = new QHBoxLayout(pathRow);
    pathLayout->setContentsMargins(0, 0, 0, 0);
    pathLayout->setSpacing(10);
    auto* pathTitle = new QLabel(u"Application Path"_s, pathRow);
    QPalette palette = pathTitle->palette();
    palette.setColor(QPalette::WindowText, secondary(*pathTitle));
    pathTitle->setPalette(palette);
    pathTitle->setMinimumWidth(110);
    pathLayout->addWidget(pathTitle);
    auto* path = new QLabel(pathRow);
    path->setObjectName(u"applicationPath"_s);
    QFont caption = path->font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    path->setFont(caption);
    path->setTextInteractionFlags(Qt::TextSelectableByMouse);
    path->setToolTip(inputs.services.applicationPath);
    path->setMinimumWidth(60);
    // Ignored makes the layout disregard the width the text asks for. Otherwise a long path would
    // widen the row, and each shortened text would change the width it was shortened to. The label
    // gets the room left over, but at least 60 pixels.
    path->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Shortened in the middle to the room it gets; the whole path stays in the tooltip.
    class MiddleElided final : public QObject {
    public:
        // Owned by the label, like the watcher above. It shortens the text once for the present
        // width and again after each change of size.
        MiddleElided(QLabel& label, QString text) : QObject(&label), label_(label), text_(std::move(text))
        {
            label.installEventFilter(this);
            show();
        }
        bool eventFilter(QObject*, QEvent* event) override
        {
            // A widget already has its new size when the resize event arrives, so show() can read
            // width() here.
            if (event->type() == QEvent::Resize)
                show();
            return false;
        }
        // Starts from the full text_ and not from what the label shows, so characters come back
        // when the label grows.
        void show() { label_.setText(label_.fontMetrics().elidedText(text_, Qt::ElideMiddle, label_.width())); }

    private:
        QLabel& label_;
        QString text_;
    };
    new MiddleElided(*path, inputs.services.applicationPath);
    pathLayout->addWidget(path, 1);
    row->addWidget(pathRow, 1);

    auto* restore = new QPushButton(u"Restore Defaults"_s, searchRow);
    restore->setObjectName(u"restoreDefaults"_s);
    restore->setIcon(symbol(u"arrow.counterclockwise"_s, *restore, restore->palette().color(QPalette::ButtonText)));
    restore->setFixedWidth(170);
    restore->setStyleSheet(u"text-align: left; padding-left: 8px;"_s);
    // As with the search button, no callback means a disabled button.
    restore->setEnabled(bool(inputs.services.restoreDefaults));
    QObject::connect(restore, &QPushButton::clicked, restore, inputs.services.restoreDefaults);
    row->addWidget(restore);
    return searchRow;
}

// Puts the question about missing apps, with its help and the list of apps, on the left and the
// speed slider on the right; the stretch between them takes the spare width.
QWidget* missingAppsRow(const ApplicationCardInputs& inputs, QWidget* parent)
{
    auto* rowWidget = new QWidget(parent);
    auto* row = new QHBoxLayout(rowWidget);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);

    auto* box = new InfoBox(rowWidget);
    box->setObjectName(u"missingAppsBox"_s);
    auto* boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(10, 6, 10, 6);
    boxRow->setSpacing(10);
    auto* glyph = new QLabel(box);
    glyph->setPixmap(QPixmap::fromImage(appearance::Glyphs::image(u"exclamationmark.magnifyingglass", 16,
        appearance::GlyphWeight::Medium, QColor(0x0A, 0x84, 0xFF), 2.0)));
    boxRow->addWidget(glyph);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    auto* ask = new QPushButton(u"Are any apps missing on the taskbar?"_s, box);
    ask->setObjectName(u"missingAppsButton"_s);
    ask->setFlat(true);
    QFont askFont = ask->font();
    askFont.setWeight(QFont::DemiBold);
    ask->setFont(askFont);
    ask->setStyleSheet(u"text-align: left; padding: 0;"_s);
    // The lambda drops the checked flag that clicked carries and keeps only a reference to the
    // request object.
    QObject::connect(ask, &QPushButton::clicked, ask, [&requests = inputs.tabRequests] { requests.askForMissingApps(); });
    texts->addWidget(ask, 0, Qt::AlignLeft);
    auto* note = new QLabel(u"Some Electron and Chromium apps need Alternate AX."_s, box);
    QFont caption = note->font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    note->setFont(caption);
    QPalette palette = note->palette();
    palette.setColor(QPalette::WindowText, secondary(*note));
    note->setPalette(palette);
    texts->addWidget(note);
    boxRow->addLayout(texts);
    boxRow->addWidget(new appearance::HelpButton(u"Missing Apps & Alternate AX"_s, inputs.services.requests, box));
    auto* list = new QPushButton(u"Application List…"_s, box);
    list->setObjectName(u"alternateAXApplicationList"_s);
    QFont small = list->font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    list->setFont(small);
    // The list window needs both services, and the handler dereferences both pointers while it is
    // being set up, so both are tested first. Its references bind to the services themselves, not
    // to the pointers in inputs, so inputs may be gone by the time of a click.
    if (inputs.services.tracking && inputs.services.scripting) {
        QObject::connect(list, &QPushButton::clicked, list,
            [&model = inputs.services.model, &state = inputs.state, &tracking = *inputs.services.tracking, &scripting = *inputs.services.scripting,
                &requests = inputs.services.requests, list] {
                // Drops a selection left from an earlier visit before the list opens.
                state.selectedAlternateAXBundleID.clear();
                // Counted at the click, so the window fits the present list: 3 entries give a
                // height of 250 + 3 * 30 = 340, and none gives 250.
                const int entries = static_cast<int>(model.alternateAXIdentifierApps().size());
                showAlternateAXListWindow(
                    u"Alternate AX Identifier Apps"_s,
                    [&](std::function<void()> close, QWidget* panel) {
                        return new DezeAlternateAXListWindow(
                            { .model = model, .tracking = tracking, .scripting = scripting, .requests = requests,
                                .close = std::move(close) },
                            panel);
                    },
                    560, 250 + 30 * entries, list->window());
            });
    } else {
        list->setEnabled(false);
    }
    boxRow->addWidget(list);
    row->addWidget(box);
    row->addStretch(1);
    row->addWidget(new MachineSpeedSlider(inputs.services.model, inputs.services.alerts, rowWidget));
    // Keeps the row at its preferred height when the card has height to spare.
    rowWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return rowWidget;
}

} // namespace

// Takes inputs by value because the body builder needs a copy of its own. The header has to be
// made first: the move into the builder below leaves inputs emptied.
CardFrame* applicationCard(ApplicationCardInputs inputs, QWidget* parent)
{
    auto* card = new CardFrame({}, parent);
    card->setObjectName(u"card.application"_s);
    QWidget* label = applicationActionsRow(
        inputs.services.requests, headerExtras(inputs, card), card, inputs.services.startUninstall);
    // Made as a child of the finished actions row and then put at its front. The cast guards the
    // insertion, which needs a horizontal box layout.
    auto* title = new QLabel(u"Application"_s, label);
    title->setObjectName(u"cardTitle"_s);
    QFont headline = title->font();
    headline.setBold(true);
    title->setFont(headline);
    if (auto* row = qobject_cast<QHBoxLayout*>(label->layout()))
        row->insertWidget(0, title, 0, Qt::AlignVCenter);
    card->setLabel(label);
    // The builder owns the moved inputs, so it does not rely on the caller's copy. The parts
    // appear in the order in which they are added here.
    sectionContent(*card, [inputs = std::move(inputs)](QVBoxLayout& column, QWidget& body) {
        column.addWidget(loginRow(inputs, &body));
        column.addWidget(missingAppsRow(inputs, &body));
        auto* divider = new QFrame(&body);
        divider->setFrameShape(QFrame::HLine);
        divider->setFrameShadow(QFrame::Plain);
        column.addSpacing(5);
        column.addWidget(divider);
        column.addSpacing(5);
        column.addWidget(new PresetsBlock(inputs.services.presets, &body));
    });
    return card;
}

// Opens a panel without blocking and returns at once. The content function is called a single
// time, with a function that closes the panel and with the panel as parent for the widget it
// makes.
QWidget* showAlternateAXListWindow(const QString& title,
    const std::function<QWidget*(std::function<void()> close, QWidget* parent)>& content, int width, int height,
    QWidget* settingsWindow)
{
    // A tool window of the Settings window sits above it and stays when the program is left.
    auto* panel = new QDialog(settingsWindow, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    panel->setObjectName(u"alternateAXListPanel"_s);
    // The panel deletes itself when closed, so the returned pointer is good only until then.
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setWindowTitle(title);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    // The content may keep the close function longer than the panel lives. The QPointer turns null
    // when the panel is deleted, and a late call then does nothing.
    QPointer<QDialog> guard(panel);
    layout->addWidget(content([guard] {
        if (QDialog* open = guard.data())
            open->close();
    }, panel));
    panel->resize(width, height);
    // Centres the panel on the Settings window by the requested size, without the panel's title
    // bar. With the centre at (800, 500) and a size of 560 by 340 it goes to (520, 330). Without a
    // window the position is left to the platform.
    if (settingsWindow) {
        const QRect frame = settingsWindow->frameGeometry();
        panel->move(frame.center() - QPoint(width / 2, height / 2));
    }
    panel->show();
    // Showing a window need not bring it to the front or give it the keyboard, so both are asked
    // for.
    panel->raise();
    panel->activateWindow();
    return panel;
}

} // namespace deze::settings
