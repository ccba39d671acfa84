/*
 * Lays out a large icon button beside a caption and routes its click to
 * openApplicationIconsWindowColors(). That function works on the launch list's state and the shell
 * requests, so other code can open the tab the same way without this widget.
 */
#include "settings/presets/views/DezeSettingsAppearanceControls.h"

#include "appearance/Glyphs.h"
#include "settings/LaunchListWindowController.h"
#include "shell/Requests.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

void openApplicationIconsWindowColors(LaunchListWindowController& launchList, shell::Requests& requests)
{
    // Selecting the tab comes first, so the window is asked for with the right tab already set.
    launchList.state().showAppIcons();
    requests.showSettingsWindow();
}

DezeSettingsAppearanceControls::DezeSettingsAppearanceControls(
    LaunchListWindowController& launchList, shell::Requests& requests, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(u"appearanceControls"_s);
    setMinimumWidth(330);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);

    auto* open = new QToolButton(this);
    open->setObjectName(u"open-application-icons-window-colors"_s);
    open->setAutoRaise(true);
    open->setFixedSize(84, 84);
    open->setIconSize(QSize(72, 72));
    // The glyph is drawn in the palette's text colour as it stands at construction.
    open->setIcon(appearance::Glyphs::icon(
        u"paintpalette", 52, appearance::GlyphWeight::Regular, palette().color(QPalette::WindowText), 2.0));
    open->setToolTip(u"Application Icons & Window Colors"_s);
    // The button has no text, so a screen reader needs this name.
    open->setAccessibleName(u"Application Icons & Window Colors"_s);
    // The lambda holds both references, so the launch list and the requests must outlive this
    // widget; with the widget as context, the connection ends with it.
    connect(open, &QToolButton::clicked, this,
        [&launchList, &requests] { openApplicationIconsWindowColors(launchList, requests); });
    row->addWidget(open, 0, Qt::AlignVCenter);

    auto* options
        = new QLabel(u"Additional Options:\nTaskbar Image, Start Menu Image,\nTransparency, Taskbar "
                     "Highlights,\nApplications Color Editor, Icons,\nThemes for Presets"_s,
            this);
    options->setObjectName(u"additionalOptions"_s);
    options->setAlignment(Qt::AlignCenter);
    options->setForegroundRole(QPalette::PlaceholderText);
    // The stretch gives the label what the button leaves: at the minimum width, 330 - 84 - 16 =
    // 230.
    row->addWidget(options, 1, Qt::AlignVCenter);
}

} // namespace deze::settings
