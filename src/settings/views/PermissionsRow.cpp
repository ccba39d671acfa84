/*
 * Shows how the two grants stand and passes clicks on to `Permissions`. The constructor builds the
 * widgets once, and `refresh()` then fills in marks, texts, colours and the reset button's state,
 * again whenever one of the two model flags or the onboarding setting changes. `reset()` picks
 * between the guided setup and the confirmed reset. On a desktop without such grants,
 * `grantsExist_` is false: `refresh()` then treats both as given and the three buttons stay
 * disabled.
 */
#include "settings/views/PermissionsRow.h"

#include "appearance/Glyphs.h"
#include "appearance/views/HelpButton.h"
#include "model/AppModel.h"
#include "platform/SystemInfo.h"
#include "settings/views/SettingRows.h"
#include "settings/views/SystemSettingsGlyph.h"
#include "shell/UnavailableReasons.h"
#include "shell/views/SunkenLine.h"
#include "tracking/actions/Permissions.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {

const QString granted = u"✅"_s;
const QString missing = u"❌"_s;

// The last argument is the pixel ratio, fixed at 2 here instead of being taken from the screen.
QImage glyph(QStringView symbol, double size, const QColor& color)
{
    return appearance::Glyphs::image(symbol, size, appearance::GlyphWeight::Regular, color, 2.0);
}

// Works on its own copy, so the caller's font is unchanged. The scale multiplies the point size:
// 10 points at 0.85 become 8.5.
QFont semibold(QFont font, double scale = 1.0)
{
    font.setPointSizeF(font.pointSizeF() * scale);
    font.setWeight(QFont::DemiBold);
    return font;
}

// The note's blue box: 10 points of padding left and right, 6 above and below.
class NoteLabel final : public QLabel {
public:
    explicit NoteLabel(QWidget* parent) : QLabel(parent) { setContentsMargins(10, 6, 10, 6); }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        {
            // The inner block ends this painter before `QLabel::paintEvent` opens its own, since a
            // widget can have only one active painter at a time. Painting the box first also puts
            // it beneath the text.
            QPainter painter(this);
            paintInfoBox(painter, rect());
        }
        QLabel::paintEvent(event);
    }
};

// Changes the text role alone on a copy of the widget's palette, so its other colours stay as they
// were.
void setTextColor(QWidget& widget, const QColor& color)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, color);
    widget.setPalette(palette);
}

} // namespace

// The checks run in order and the first failure wins. With both grants missing the red note shows,
// and Screen Capture is not mentioned until Accessibility is granted.
PermissionsRow::Note PermissionsRow::note(bool accessibilityTrusted, bool screenCaptureTrusted)
{
    if (!accessibilityTrusted)
        return {
            u"Accessibility is not enabled. Deze will restart automatically after permission is confirmed."_s,
            QColor(Qt::red)
        };
    if (!screenCaptureTrusted)
        return { u"Screen Capture is required for full window names and some apps, and Pivo Tiles."_s,
            QColor(255, 149, 0) };
    return { u"Permissions appear correct. Reset and re-enable if any errors are encountered."_s,
        QColor(40, 167, 69) };
}

PermissionsRow::Note PermissionsRow::noGrantsNote()
{
    return { u"No permissions needed: X11 lets Deze see and manage every window, so both are granted."_s,
        QColor(40, 167, 69) };
}

PermissionsRow::PermissionsRow(
    AppModel& model, tracking::Permissions& permissions, shell::Requests& requests, QWidget* parent)
    : QWidget(parent),
      model_(model),
      permissions_(permissions),
      grantsExist_(model.desktopOffers(platform::DesktopFeature::PrivacyGrants))
{
    setObjectName(u"permissionsRow"_s);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);

    row->addWidget(new appearance::HelpButton(u"Permissions & Troubleshooting"_s, requests, this));

    accessibility_ = new QPushButton(u"Accessibility"_s, this);
    accessibility_->setObjectName(u"permissions.accessibility"_s);
    accessibility_->setIcon(systemSettingsGlyph());
    accessibility_->setIconSize(QSize(23, 22));
    // Auto-default buttons in a dialog can be pressed by Return; turning it off here, and on the
    // two buttons below, keeps that key from opening settings or starting a reset.
    accessibility_->setAutoDefault(false);
    connect(accessibility_, &QPushButton::clicked, this,
        [this] { permissions_.openAccessibilityPrivacySettings(); });
    row->addWidget(accessibility_);

    // As wide as "Reset Permission Access", though it reads "Reset Permissions".
    reset_ = new QPushButton(u"Reset Permissions"_s, this);
    reset_->setObjectName(u"permissions.reset"_s);
    reset_->setIcon(QIcon(QPixmap::fromImage(glyph(u"accessibility", 13, Qt::gray))));
    reset_->setAutoDefault(false);
    {
        // A throwaway button that is never shown supplies the width. It gets the same icon first,
        // because the icon is part of the size hint.
        QPushButton measure(u"Reset Permission Access"_s);
        measure.setIcon(reset_->icon());
        reset_->setFixedWidth(measure.sizeHint().width());
    }
    connect(reset_, &QPushButton::clicked, this, &PermissionsRow::reset);
    row->addWidget(reset_);

    auto* status = new QHBoxLayout;
    // A nested layout keeps the mark 5 from its text, while the row around it spaces its items by
    // 12.
    status->setSpacing(5);
    accessibilityMark_ = new QLabel(this);
    accessibilityMark_->setObjectName(u"permissions.accessibilityMark"_s);
    accessibilityRequired_ = new QLabel(u"Accessibility Required"_s, this);
    accessibilityRequired_->setObjectName(u"permissions.accessibilityRequired"_s);
    accessibilityRequired_->setFont(semibold(font()));
    status->addWidget(accessibilityMark_);
    status->addWidget(accessibilityRequired_);
    row->addLayout(status);

    auto* divider = shell::sunkenLine(this, Qt::Vertical);
    divider->setFixedHeight(24);
    row->addWidget(divider, 0, Qt::AlignVCenter);

    screenCapture_ = new QPushButton(this);
    screenCapture_->setObjectName(u"permissions.screenCapture"_s);
    screenCapture_->setFlat(true);
    screenCapture_->setAutoDefault(false);
    screenCapture_->setIcon(
        QIcon(QPixmap::fromImage(glyph(u"display", 13, palette().color(QPalette::ButtonText)))));
    connect(screenCapture_, &QPushButton::clicked, this,
        [this] { permissions_.openScreenCapturePrivacySettings(); });
    row->addWidget(screenCapture_);
    row->addStretch(1);

    note_ = new NoteLabel(this);
    note_->setObjectName(u"permissions.note"_s);
    note_->setFont(semibold(font(), 0.85));
    // Two lines rather than a window too wide for the row.
    note_->setWordWrap(true);
    note_->setMaximumWidth(360);
    row->addWidget(note_, 0, Qt::AlignVCenter);

    // No settings pages to open and nothing to reset: the buttons stay, off, and say why.
    if (!grantsExist_)
        for (QPushButton* button : { accessibility_, reset_, screenCapture_ }) {
            // Qt still shows tooltips on disabled widgets, so the reason remains readable on
            // hover.
            button->setEnabled(false);
            button->setToolTip(shell::unavailable::privacyGrants);
        }

    // Has to follow the creation of the widgets, as it writes to the marks, the note and the
    // buttons through their pointers. It also sets the reset button's enabled state again, which
    // stays off without grants because `refresh()` includes `grantsExist_` in the condition.
    refresh();
    connect(&model_, &AppModel::stateChanged, this, [this](StateId id) {
        if (id == StateId::accessibilityTrusted || id == StateId::screenCaptureTrusted)
            refresh();
    });
    // This setting changes neither grant; the rerun makes `refresh()` ask
    // `permissionResetAvailable()` again.
    connect(&model_, &AppModel::settingChanged, this, [this](SettingId id) {
        if (id == SettingId::dezeUseNewPermissionOnboarding)
            refresh();
    });
}

void PermissionsRow::refresh()
{
    // Without grants on this desktop both values become true whatever the model says, so ticks and
    // the muted text colour appear beside the "no permissions needed" note.
    const bool accessibility = !grantsExist_ || model_.accessibilityTrusted();
    const bool screenCapture = !grantsExist_ || model_.screenCaptureTrusted();
    accessibilityMark_->setText(accessibility ? granted : missing);
    // The accessible name puts into words what is otherwise shown only as a symbol.
    accessibilityMark_->setAccessibleName(
        accessibility ? u"Accessibility enabled"_s : u"Accessibility disabled"_s);
    setTextColor(*accessibilityRequired_,
        accessibility ? palette().color(QPalette::PlaceholderText) : QColor(Qt::red));
    screenCapture_->setText((screenCapture ? granted : missing) + u" Screen Capture"_s);
    screenCapture_->setAccessibleName(
        screenCapture ? u"Screen Capture enabled"_s : u"Screen Capture disabled"_s);
    const Note shown = grantsExist_ ? note(accessibility, screenCapture) : noGrantsNote();
    note_->setText(shown.text);
    setTextColor(*note_, shown.color);
    // The guided reset needs the permission window; the confirmed one runs without it.
    reset_->setEnabled(grantsExist_ && permissions_.permissionResetAvailable());
}

// The guided setup opens only when the legacy reset is off and the new onboarding is on. The other
// three combinations go to the confirmed reset; for example, legacy on with onboarding on still
// asks for confirmation.
void PermissionsRow::reset()
{
    if (!permissions_.legacyPermissionReset() && permissions_.usesNewPermissionOnboarding()) {
        permissions_.showPermissionSetup(true);
        return;
    }
    permissions_.confirmPermissionReset();
}

} // namespace deze::settings
