/*
 * Builds a form of combo boxes and check boxes over the model's settings and keeps the two in
 * step. A control the user changes writes its setting to the model and then saves the Quickly
 * Launch settings. Each control also leaves a refresher in a shared list, a closure that reads the
 * setting back into it. The constructor fills that list while it lays out the rows, then connects
 * the model's change signal and runs the refreshers once, so first values and later ones arrive by
 * the same path.
 */
#include "launchers/views/QuicklyLaunchMethodsPanel.h"

#include "appearance/Glyphs.h"
#include "appearance/views/HelpButton.h"
#include "model/AppModel.h"
#include "platform/SystemInfo.h"
#include "shell/views/SunkenLine.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace deze::launchers {

namespace {

// A pop-up bound to a setting: it shows the item storing the setting's value, none for a value no
// item stores, and a pick stores the item's value along with every other Quickly Launch setting.
template<typename Key>
QComboBox* boundMenu(AppModel& model, Key key, const QList<QuicklyLaunchMethodsPanel::Option>& options,
    QList<std::function<void()>>& refreshers, QWidget* parent)
{
    using Value = std::decay_t<decltype(model.get(key))>;
    auto* menu = new QComboBox(parent);
    menu->setFixedWidth(210);
    for (const auto& option : options)
        menu->addItem(option.label, option.value);
    // QComboBox emits activated for a user's pick only, so the index set by the refresher below
    // can't come back here and store the setting again.
    QObject::connect(menu, &QComboBox::activated, menu,
        [&model, key, menu](int index) {
            // The item's data is turned back into the setting's own type before it is stored, so
            // the options given to a menu must hold values that convert to that type.
            model.set(key, menu->itemData(index).value<Value>());
            model.saveQuicklyLaunchSettings();
        });
    // The closure holds a bare pointer to the menu. That works because the callers here pass the
    // panel as parent and the panel's own list as `refreshers`, and only the panel runs that list.
    refreshers.append([&model, key, menu] {
        const QSignalBlocker quiet(menu);
        // findData gives -1 when no item stores the value, and index -1 leaves the box blank. A
        // stored wait of 1200, for example, matches nothing in waitOptions and shows no item,
        // while the setting keeps its value.
        menu->setCurrentIndex(menu->findData(QVariant::fromValue(model.get(key))));
    });
    return menu;
}

// The check box form of boundMenu: a toggle stores and saves, and a refresher reads back.
template<typename Key>
QCheckBox* boundCheckBox(AppModel& model, Key key, const QString& title, QList<std::function<void()>>& refreshers,
    QWidget* parent)
{
    auto* box = new QCheckBox(title, parent);
    QObject::connect(box, &QCheckBox::toggled, box, [&model, key](bool on) {
        model.set(key, on);
        model.saveQuicklyLaunchSettings();
    });
    refreshers.append([&model, key, box] {
        // Unlike activated, toggled also fires when code changes the box. Without the blocker,
        // showing a changed setting would set and save it again from inside the model's own change
        // signal.
        const QSignalBlocker quiet(box);
        box->setChecked(model.get(key));
    });
    return box;
}

// A fixed width makes the menus that follow the labels start at the same x in each row of a group.
QLabel* fixedLabel(const QString& text, int width, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFixedWidth(width);
    return label;
}

} // namespace

// Label and stored value are separate: the label may change with the desktop or the application,
// while the value is what the setting keeps and what boundMenu looks up. Changing a value here
// would leave settings already stored with the old one showing a blank menu.
QList<QuicklyLaunchMethodsPanel::Option> QuicklyLaunchMethodsPanel::methodOptions(
    bool includeOptionCommandN, const QString& ownLabel, const QString& ownValue, bool appleScript)
{
    QList<Option> options { { u"Targeted ⌘N"_s, u"Targeted Command-N"_s } };
    if (includeOptionCommandN)
        options.append({ u"Targeted ⌥⌘N"_s, u"Targeted Option-Command-N"_s });
    // Only the label follows the desktop. The stored value is the same in both cases, so a choice
    // made under one label is still found under the other.
    options.append({ appleScript ? u"AppleScript"_s : u"Desktop Action"_s, u"AppleScript"_s });
    options.append({ u"Accessibility Menu"_s, u"Accessibility Menu"_s });
    options.append({ ownLabel, ownValue });
    return options;
}

QList<QuicklyLaunchMethodsPanel::Option> QuicklyLaunchMethodsPanel::processOptions()
{
    return { { u"None"_s, u"None"_s }, { u"Desktop WS"_s, u"Desktop WS"_s }, { u"Show Desktop"_s, u"Show Desktop"_s } };
}

// Values are integers in milliseconds: 0, then 100 to 1000 in steps of 100, then 1500 and 2000,
// which makes 13 items.
QList<QuicklyLaunchMethodsPanel::Option> QuicklyLaunchMethodsPanel::waitOptions()
{
    QList<Option> options { { u"Immediate"_s, 0 } };
    for (int ms = 100; ms <= 1000; ms += 100)
        options.append({ QString::number(ms) + u" ms"_s, ms });
    options.append({ u"1500 ms"_s, 1500 });
    options.append({ u"2000 ms"_s, 2000 });
    return options;
}

// `close` must hold a callable, since the close glyph and Escape both call it without a test.
QuicklyLaunchMethodsPanel::QuicklyLaunchMethodsPanel(
    AppModel& model, shell::Requests& requests, std::function<void()> close, QWidget* parent)
    : QWidget(parent), model_(model), close_(std::move(close))
{
    setObjectName(u"quicklyLaunchMethodsPanel"_s);
    setMinimumSize(520, 475);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(14);

    auto* header = new QHBoxLayout;
    header->addWidget(new appearance::HelpButton(u"Quickly Launch"_s, requests, this));
    auto* title = new QLabel(u"Quickly Launch New Window Methods"_s, this);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    header->addWidget(title);
    header->addStretch(1);
    auto* xmark = new QToolButton(this);
    xmark->setObjectName(u"closeGlyph"_s);
    xmark->setAutoRaise(true);
    xmark->setIcon(appearance::Glyphs::icon(u"xmark", 13, appearance::GlyphWeight::Regular,
        palette().color(QPalette::WindowText), devicePixelRatioF()));
    connect(xmark, &QToolButton::clicked, this, [this] { close_(); });
    header->addWidget(xmark);
    column->addLayout(header);
    column->addWidget(shell::sunkenLine(this));

    auto* caption = new QLabel(u"Choose each application's new-window mechanism independently."_s, this);
    QFont small = caption->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    caption->setFont(small);
    caption->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(caption);

    // The menu is already bound and a child of the panel when it gets here; this only names it and
    // puts it in a row. The lambda captures locals by reference, so it is usable only while the
    // constructor runs.
    const auto methodRow = [&](const QString& name, const QString& objectName, QComboBox* menu) {
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        row->addWidget(fixedLabel(name, 120, this));
        menu->setObjectName(objectName);
        row->addWidget(menu);
        row->addStretch(1);
        column->addLayout(row);
    };
    // Read once, so the labels keep the wording of the desktop as it was when the panel was built.
    const bool appleScript = model_.desktopOffers(platform::DesktopFeature::MacCommands);
    // Safari is the one menu that asks for the Option-Command-N item, so it has five choices where
    // the other three have four.
    methodRow(u"Safari"_s, u"safariMethod"_s,
        boundMenu(model_, setting::quicklyLaunchSafariNewWindowMethod,
            methodOptions(true, u"Start Page URL"_s, u"Safari Start Page URL"_s, appleScript), refreshers_,
            this));
    methodRow(u"Google Chrome"_s, u"chromeMethod"_s,
        boundMenu(model_, setting::quicklyLaunchChromeNewWindowMethod,
            methodOptions(false, u"New App Instance"_s, u"New Chrome Instance"_s, appleScript), refreshers_,
            this));
    methodRow(model_.desktopOffers(platform::DesktopFeature::Finder) ? u"Finder"_s : u"File Manager"_s,
        u"finderMethod"_s,
        boundMenu(model_, setting::quicklyLaunchFinderNewWindowMethod,
            methodOptions(false, u"Open Home Folder URL"_s, u"Finder Home Folder URL"_s, appleScript),
            refreshers_, this));
    methodRow(u"TextEdit"_s, u"textEditMethod"_s,
        boundMenu(model_, setting::quicklyLaunchTextEditNewWindowMethod,
            methodOptions(false, u"New App Instance"_s, u"New TextEdit Instance"_s, appleScript), refreshers_,
            this));
    column->addWidget(shell::sunkenLine(this));

    auto* heading = new QLabel(u"Sub method options"_s, this);
    QFont headingFont = heading->font();
    headingFont.setPointSizeF(11);
    headingFont.setWeight(QFont::DemiBold);
    heading->setFont(headingFont);
    heading->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(heading);

    const auto optionRow = [&](const QString& label, const QString& objectName, QComboBox* menu) {
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        row->addWidget(fixedLabel(label, 180, this));
        menu->setObjectName(objectName);
        menu->setFont(small);
        row->addWidget(menu);
        row->addStretch(1);
        column->addLayout(row);
    };
    optionRow(u"QL AS New Window; Process:"_s, u"processMenu"_s,
        boundMenu(model_, setting::quicklyLaunchAppleScriptProcess, processOptions(), refreshers_, this));
    optionRow(u"QL AS New Window; Wait:"_s, u"waitMenu"_s,
        boundMenu(model_, setting::quicklyLaunchAppleScriptWaitMS, waitOptions(), refreshers_, this));

    auto* checks = new QHBoxLayout;
    checks->setContentsMargins(0, 2, 0, 0);
    checks->setSpacing(18);
    auto* front = boundCheckBox(model_, setting::quicklyLaunchAppleScriptBringToFront, u"Bring to front"_s, refreshers_, this);
    front->setObjectName(u"bringToFront"_s);
    auto* only = boundCheckBox(model_, setting::quicklyLaunchOnlyUseSubMethodWhenWSOpen,
        u"Only use sub method when WS is open"_s, refreshers_, this);
    only->setObjectName(u"onlyWhenWorkspaceOpen"_s);
    for (auto* box : { front, only }) {
        box->setFont(small);
        checks->addWidget(box);
    }
    checks->addStretch(1);
    column->addLayout(checks);
    column->addStretch(1);

    // Connected to every setting's change, whichever it is, so a value changed elsewhere shows
    // here too. It comes after all the controls are bound, when the list is complete.
    connect(&model_, &AppModel::settingChanged, this, [this] { showModel(); });
    showModel();
}

// Each refresher touches its own control only, so their order doesn't matter and running them all
// for one changed setting is harmless.
void QuicklyLaunchMethodsPanel::showModel()
{
    for (const auto& refresh : refreshers_)
        refresh();
}

void QuicklyLaunchMethodsPanel::keyPressEvent(QKeyEvent* event)
{
    // Escape, wherever the focus is: the fields leave it to their window.
    if (event->key() == Qt::Key_Escape) {
        // Nothing of the panel is used after the callback. Returning without the base call keeps
        // the event accepted, so Escape doesn't travel on to the parent widget, as other unused
        // keys do.
        close_();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace deze::launchers
