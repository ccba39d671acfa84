/*
 * Builds the notifications card from three rows: the attention list, the look of the badges and
 * the blinking of badged tabs. NotificationsBadgesCard::build collects the model, the tab's state
 * and the callbacks into one inputs struct, and notificationsBadgesContent passes it to the row
 * builders in turn. Most controls write straight to the model through bindings, while the
 * attention switch and the badge style go through functions that replace the plain setter.
 * Handlers outlive the build call, so they hold copies of callbacks and references to long-lived
 * objects.
 */
#include "settings/views/cards/NotificationsBadgesCard.h"
#include "appearance/NotificationBadgeIcon.h"

#include "appearance/views/DezeAllWindowsGlyphView.h"
#include "model/AppModel.h"
#include "settings/NotificationsBadgesRules.h"
#include "settings/SettingRowActions.h"
#include "settings/SettingValueText.h"
#include "settings/SettingsTabState.h"
#include "settings/views/ColorWell.h"
#include "settings/views/DezeSpeedOverriddenMark.h"
#include "settings/views/SymbolLabel.h"
#include "settings/views/cards/SettingsCardServices.h"
#include "shell/views/CardRowLayout.h"
#include "shell/views/CardRowParts.h"
#include "shell/views/DoubleSlider.h"
#include "tracking/Tracking.h"
#include "tracking/icons/AppIcons.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {

void attentionListRow(QHBoxLayout& row, const NotificationsBadgesInputs& in)
{
    QWidget* parent = row.parentWidget();
    AppModel& model = in.model;
    auto value = shell::modelBinding(model, setting::showAttentionApps);
    // Reading and watching stay those of the plain binding. Only writing is redirected, so that a
    // click goes through setShowAttentionApps instead of storing the flag directly.
    value.set = [&model](const bool& on) { setShowAttentionApps(model, on); };
    auto* box = shell::boundCheckBox(u"Display application attention list"_s, value, parent);
    box->setObjectName(u"showAttentionApps"_s);
    new DezeSpeedOverriddenMark(model, u"attentionList"_s, *box);
    row.addWidget(box);

    auto* list = new QPushButton(u"Application List…"_s, parent);
    list->setObjectName(u"attentionAppList"_s);
    // The inputs are captured by copy because the button outlives this call; the model and state
    // inside them are still references. The tab is told after the list was opened, when its state
    // has already changed, and the check avoids calling an empty function, which would throw.
    QObject::connect(list, &QPushButton::clicked, list, [in] {
        openAttentionAppList(in.model, in.state, in.refreshRunningApps);
        if (in.tabStateChanged)
            in.tabStateChanged();
    });
    row.addWidget(list);
    row.addWidget(shell::secondaryLabel(
        u"This will display a numbered notification list on the taskbar and app badges on the tabs"_s,
        parent));
    row.addStretch(1);
}

void badgeAppearanceRow(QHBoxLayout& row, const NotificationsBadgesInputs& in)
{
    QWidget* parent = row.parentWidget();
    AppModel& model = in.model;
    auto* title = glyphTextLabel(u"bell.badge.fill"_s, u"Notification Alerts"_s, true, parent);
    title->setMinimumWidth(150);
    row.addWidget(title);

    auto style = shell::modelBinding(model, setting::notificationBadgeStyle);
    // The owner's setter has to be in place before the picker receives the binding. Without an
    // owner the plain setter remains, but the picker is disabled below and so offers no way to use
    // it.
    if (in.setNotificationBadgeStyle)
        style.set = in.setNotificationBadgeStyle;
    auto* picker = new shell::TextChoicePicker(badgeStyleOptions(style.get()), style, 130, parent);
    picker->setObjectName(u"notificationBadgeStyle"_s);
    // "Custom" and "🆓 Free" come and go with the current style.
    style.follow(picker, [picker, get = style.get] { picker->setChoices(badgeStyleOptions(get())); });
    picker->setEnabled(bool(in.setNotificationBadgeStyle));
    new DezeSpeedOverriddenMark(model, u"badgeStyle"_s, *picker);
    row.addWidget(picker);

    auto* full = shell::boundCheckBox(
        u"Full tab row color"_s, shell::modelBinding(model, setting::notificationBadgeFull), parent);
    full->setObjectName(u"notificationBadgeFull"_s);
    row.addWidget(full);
    row.addWidget(new QLabel(u"Badge color"_s, parent));
    auto* well = new ColorWell(notificationBadgeColorBinding(model), in.colorPicker, parent);
    well->setObjectName(u"notificationBadgeColor"_s);
    well->setFixedWidth(30);
    row.addWidget(well);
    row.addStretch(1);

    // The slider shows transparency, the setting is the opacity.
    auto transparency = shell::invertedFractionBinding(model, setting::notificationBadgeImageOpacity);
    auto* slider = new shell::DoubleSlider(0.0, 1.0, 0.01, parent);
    slider->setObjectName(u"badgeImageTransparency"_s);
    slider->setFixedWidth(110);
    slider->setToolTip(u"Custom image transparency"_s);
    row.addWidget(slider);
    auto* percent = new QLabel(parent);
    percent->setObjectName(u"badgeImageTransparencyValue"_s);
    percent->setFixedWidth(36);
    percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    shell::useTabularDigits(*percent);
    row.addWidget(percent);
    // Slider and label are both refreshed from the stored value, so they cannot disagree. Pointers
    // and getter are captured by copy, since this lambda is kept by the handlers below.
    auto show = [slider, percent, get = transparency.get] {
        slider->setValue(get());
        percent->setText(percentText(get()));
    };
    // Stores first and then reads back, so the row shows what the model holds, not the raw
    // position of the drag. show calls setValue from inside this handler, so a setValue that
    // raised valueMoved each time would recurse without end.
    QObject::connect(
        slider, &shell::DoubleSlider::valueMoved, slider, [set = transparency.set, show](double moved) {
            set(moved);
            show();
        });
    transparency.follow(slider, show);
    // Gives the slider its first position and the label its first text, without waiting for a
    // change.
    show();

    row.addWidget(new QLabel(u"Custom Image"_s, parent));
    QWidget* preview = in.customBadgePreview ? in.customBadgePreview(parent) : nullptr;
    // Reached both when no preview function was given and when it returned null. The placeholder
    // is a small disabled frame, so the row keeps a tile in this place and the name set below
    // applies either way.
    if (!preview) {
        preview = new QFrame(parent);
        static_cast<QFrame*>(preview)->setFrameShape(QFrame::StyledPanel);
        preview->setFixedSize(26, 26);
        preview->setEnabled(false);
    }
    preview->setObjectName(u"customBadgePreview"_s);
    row.addWidget(preview);
}

void badgeIndicationRow(QHBoxLayout& row, const NotificationsBadgesInputs& in)
{
    QWidget* parent = row.parentWidget();
    AppModel& model = in.model;
    auto* enabled = shell::boundCheckBox(u"Indication of indication indicator"_s,
        shell::modelBinding(model, setting::badgeIndicationEnabled), parent);
    enabled->setObjectName(u"badgeIndicationEnabled"_s);
    row.addWidget(enabled);

    auto* style = new shell::TextChoicePicker(badgeIndicationStyleOptions(),
        shell::modelBinding(model, setting::badgeIndicationStyle), 130, parent);
    style->setObjectName(u"badgeIndicationStyle"_s);
    row.addWidget(style);
    row.addWidget(shell::secondaryLabel(u"Badged tabs blink when the taskbar is revealed"_s, parent));
    row.addWidget(shell::verticalDivider(parent));

    // The box, glyph and label share one holder widget because disabling a Qt widget disables its
    // children too; follow can then switch the whole group with one call.
    auto* allWindows = new QWidget(parent);
    allWindows->setObjectName(u"badgeIndicationAllWindows"_s);
    auto* allRow = new QHBoxLayout(allWindows);
    allRow->setContentsMargins(0, 0, 0, 0);
    allRow->setSpacing(4);
    auto* include = shell::boundCheckBox(
        u"Include"_s, shell::modelBinding(model, setting::badgeIndicationAllWindows), allWindows);
    allRow->addWidget(include);
    allRow->addWidget(new DezeAllWindowsGlyphView(model, allWindows));
    allRow->addWidget(new QLabel(u"All Windows tab"_s, allWindows));
    row.addWidget(allWindows);

    auto* notify = new QWidget(parent);
    notify->setObjectName(u"badgeIndicationNotify"_s);
    // The tip sits on the holder, so it also appears over children that have no tip of their own.
    notify->setToolTip(u"With the taskbar showing, a tab blinks as soon as it gets a badge"_s);
    auto* notifyRow = new QHBoxLayout(notify);
    notifyRow->setContentsMargins(0, 0, 0, 0);
    notifyRow->setSpacing(4);
    // The box has no text of its own; the bell label next to it says what it does.
    notifyRow->addWidget(
        shell::boundCheckBox({}, shell::modelBinding(model, setting::badgeIndicationNotify), notify));
    notifyRow->addWidget(glyphTextLabel(u"bell.badge.fill"_s, u"Notify when Notified"_s, false, notify));
    row.addWidget(notify);
    row.addStretch(1);

    // Switched off, the three keep their values and only stop taking changes.
    auto follow = [&model, style, allWindows, notify] {
        const bool on = model.badgeIndicationEnabled();
        style->setEnabled(on);
        allWindows->setEnabled(on);
        notify->setEnabled(on);
    };
    // The style picker serves as the context object of the subscription. The direct call
    // afterwards sets the starting state, so that a card opened with the indication switched off
    // shows the three controls disabled from the beginning.
    model.onChange(setting::badgeIndicationEnabled, style, follow);
    follow();
}

} // namespace

CardContent notificationsBadgesContent(const NotificationsBadgesInputs& inputs)
{
    // Copies the inputs, so the returned function may run after the caller's struct is gone. The
    // model, state and colour picker in the copy are references and must still exist then.
    return [inputs](QVBoxLayout& column, QWidget& body) {
        attentionListRow(*shell::searchableRow(column, body, u"search.attention"_s), inputs);
        shell::rowDivider(column, body);
        badgeAppearanceRow(*shell::searchableRow(column, body, u"search.badge"_s), inputs);
        shell::rowDivider(column, body);
        badgeIndicationRow(*shell::searchableRow(column, body, u"search.badgeIndication"_s), inputs);
    };
}

// Keeps a reference, not a copy, so the services must outlive the card.
NotificationsBadgesCard::NotificationsBadgesCard(SettingsCardServices& services) : s_(services)
{ }

shell::SettingsCardData NotificationsBadgesCard::data() const
{
    return { .section = shell::SettingsCardSection::options,
        .name = u"card.notificationsBadges"_s,
        .title = u"Notifications & Badges"_s,
        .expanded = shell::SettingsCardFlag::notifications,
        .glyph = {} };
}

void NotificationsBadgesCard::build(const shell::SettingsCardContext& tab, QVBoxLayout& column, QWidget& body)
{
    // The inputs and the content made here are temporaries that end with this statement; the
    // widgets keep copies of what they need. The lambdas bind straight to the tracking, custom
    // icon and alert objects, not to this card, so those objects must outlive the widgets. A style
    // setter is given here, which is what enables the style picker on this card.
    AppModel& model = tab.model;
    notificationsBadgesContent({ .model = model,
        .state = s_.tabState(),
        .colorPicker = s_.colorPicker,
        .tabStateChanged = tab.tabStateChanged,
        .refreshRunningApps = [&tracking = s_.tracking](
                                  tracking::RefreshRequest request) { tracking.refreshRunningApps(request); },
        .setNotificationBadgeStyle =
            [&model, &customIcons = s_.tracking.appIcons().customIcons(), &alerts = s_.alerts](
                const QString& style) {
                appearance::setNotificationBadgeStyle(model, customIcons, alerts, style);
            },
        // The custom badge's tile is not in this build: it shows empty and disabled.
        .customBadgePreview = {} })(column, body);
}

} // namespace deze::settings
