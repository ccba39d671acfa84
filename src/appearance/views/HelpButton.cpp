/*
 * Builds an icon-only tool button that passes its anchor on as a help request at each click.
 */
#include "appearance/views/HelpButton.h"

#include "appearance/Glyphs.h"
#include "shell/Requests.h"

using namespace Qt::Literals::StringLiterals;

namespace deze::appearance {

HelpButton::HelpButton(const QString& anchor, shell::Requests& requests, QWidget* parent)
    : QToolButton(parent)
{
    setObjectName(u"helpButton"_s);
    setAutoRaise(true);
    setIcon(Glyphs::icon(
        u"questionmark.circle", 13, GlyphWeight::Regular, palette().color(QPalette::ButtonText), 2.0));
    // The anchor as given, not the section it maps to.
    setToolTip(u"Help: "_s + anchor);
    setAccessibleName(u"Help for "_s + anchor);
    // The handler copies the anchor but holds `requests` by reference, so that object must outlive
    // the button.
    connect(this, &QToolButton::clicked, this, [&requests, anchor] { requests.openHelp(anchor); });
}

} // namespace deze::appearance
