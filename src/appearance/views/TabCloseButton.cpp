/*
 * Sets up a close button whose clicks, from the mouse or from Escape, run the callback captured at
 * construction.
 */
#include "appearance/views/TabCloseButton.h"

#include "appearance/AppearanceLog.h"
#include "appearance/Glyphs.h"
#include "shell/views/StatusPaintNote.h"

#include <QKeySequence>

using namespace Qt::StringLiterals;

namespace deze::appearance {

TabCloseButton::TabCloseButton(std::function<void()> action, QWidget* parent)
    : QPushButton(u"Close"_s, parent)
{
    setObjectName(u"tabCloseButton"_s);
    setIcon(Glyphs::icon(u"xmark.circle", font().pointSizeF(), GlyphWeight::Regular,
        palette().color(QPalette::ButtonText), 2.0));
    // Set after the text: QAbstractButton::setText replaces the shortcut, so a later text change
    // would lose Escape.
    setShortcut(QKeySequence(Qt::Key_Escape));
    shell::notePaintsOf(*this, lcAppearance());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QPushButton::clicked, this, [action = std::move(action)] {
        if (action)
            action();
    });
}

QSize TabCloseButton::sizeHint() const
{
    const QSize ideal = QPushButton::sizeHint();
    // The fixed policy makes this hint the laid-out size: an ideal width of 70 becomes 90, while
    // 120 stays.
    return { std::max(ideal.width(), 90), ideal.height() };
}

} // namespace deze::appearance
