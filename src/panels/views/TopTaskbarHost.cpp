/*
 * Stacks the taskbar content under an optional strip and draws that strip through a cached
 * picture. A model change, a resize or a widget change leads to a paint, which compares the
 * current look with the stored one and redraws the picture only when they differ. A timer drops
 * the picture once painting has stopped. The same rectangle methods serve drawing, tool tips and
 * clicks, so what is seen and what reacts stay together.
 */
#include "panels/views/TopTaskbarHost.h"

#include "appearance/Glyphs.h"
#include "appearance/PanelAppearance.h"
#include "appearance/TaskbarBackground.h"
#include "appearance/TaskbarPalette.h"
#include "appearance/views/AppearanceScope.h"
#include "model/AppModel.h"
#include "panels/PanelGeometry.h"
#include "platform/Scheduler.h"
#include "shell/views/TaskbarInputProbeView.h"
#include "taskbar/view/views/TaskbarBackgroundPainter.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <utility>

namespace deze::panels {

using namespace Qt::StringLiterals;

namespace {
const QString menuLabel = u" MacOS Menu"_s;
const QString hideLabel = u"Hide Deze. "_s;

// Sets only size and weight; the family is the application's default font, so the measured label
// widths follow that font.
QFont systemFont(int pointSize, QFont::Weight weight)
{
    QFont font;
    font.setPointSizeF(pointSize);
    font.setWeight(weight);
    return font;
}
} // namespace

TopTaskbarHost::TopTaskbarHost(AppModel& model, platform::Scheduler& scheduler, bool showBuffer,
    std::function<void()> hideDeze, QWidget* content, bool appleMenuAvailable)
    : model_(model),
      scheduler_(scheduler),
      showBuffer_(showBuffer),
      appleMenuAvailable_(appleMenuAvailable),
      hideDeze_(std::move(hideDeze)),
      content_(content)
{
    setAttribute(Qt::WA_TranslucentBackground);
    // No layout is used: the host becomes the content's parent and owner, and resizeEvent places
    // it.
    content_->setParent(this);
    if (showBuffer_) {
        // The whole strip takes the mouse.
        bufferRegion_ = new shell::TaskbarInputProbeView(this);
        bufferRegion_->interactive = true;
    }
    // Only the strip is this widget's own drawing: a repaint of the whole host would draw every
    // row and tab of the bar again on each change of the model.
    // Most changes of the model leave the strip's look as it is: those draw nothing.
    model_.onChanges(appearance::TaskbarBackground::reads() | appearance::edgeColorReads()
            | appearance::PanelAppearance::reads()
            | ModelReads { setting::barOpacity, setting::interfaceBaseColorMode, setting::interfaceBaseColor,
                setting::useTaskbarGradient },
        this, [this] {
            // After a release the stored look is empty and unequal to every look, so the next
            // listed change repaints even if the strip looks the same.
            if (showBuffer_ && stripLook() != stripLook_)
                update(bufferRect());
        });
}

QRect TopTaskbarHost::bufferRect() const
{
    // An empty rectangle contains no point, so hit tests against it fail by themselves.
    if (!showBuffer_)
        return {};
    return { 0, 0, width(), static_cast<int>(geometry::topBuffer) };
}

QRect TopTaskbarHost::macOSMenuButtonRect() const
{
    const QFontMetrics small(systemFont(8, QFont::Normal));
    // Glyph 12, gap 3, then the measured text: with a text 60 wide the button is 75 wide and spans
    // x 12 to 87. The font must match the one paintStrip sets, or the label is cut off.
    const int width = 12 + 3 + small.horizontalAdvance(menuLabel);
    return { 12, 0, width, static_cast<int>(geometry::topBuffer) };
}

QRect TopTaskbarHost::hideButtonRect() const
{
    // Right margin 8, width 18: in a 1440-wide host the button starts at x 1414.
    return { width() - 8 - 18, 0, 18, static_cast<int>(geometry::topBuffer) };
}

void TopTaskbarHost::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int buffer = showBuffer_ ? static_cast<int>(geometry::topBuffer) : 0;
    // A taskbar never gets less than 34 points of height.
    const int contentHeight = std::max(height() - buffer, static_cast<int>(geometry::barThickness));
    // With the 28-point strip, a host 62 high gives the content 34. At 40 high the remaining 12 is
    // raised to 34, and the lowest 22 points are clipped by the host.
    content_->setGeometry(0, buffer, width(), contentHeight);
    if (bufferRegion_)
        bufferRegion_->setGeometry(bufferRect());
}

void TopTaskbarHost::paintEvent(QPaintEvent*)
{
    if (!showBuffer_)
        return;
    StripLook look = stripLook();
    if (look != stripLook_) {
        const qreal ratio = look.ratio;
        // The pixmap is sized in device pixels, and its ratio is set before painting so that
        // paintStrip can keep to logical coordinates: 1440 x 28 at ratio 1.5 becomes 2160 x 42.
        strip_ = QPixmap((QSizeF(look.size) * ratio).toSize());
        strip_.setDevicePixelRatio(ratio);
        strip_.fill(Qt::transparent);
        QPainter picture(&strip_);
        paintStrip(picture, look.palette);
        // Moved only now, because paintStrip still needed the palette inside it.
        stripLook_ = std::move(look);
        stripRelease_
            = scheduler_.singleShot(platform::seconds(stripKeptSeconds), [this] { releaseStrip(); });
    }
    // Set on each paint, also when the picture is reused; releaseStrip reads it to tell whether
    // the strip is still in use.
    stripShown_ = true;
    QPainter painter(this);
    painter.drawPixmap(0, 0, strip_);
}

void TopTaskbarHost::releaseStrip()
{
    // Still being drawn (the panel is growing or shrinking): kept for another while.
    if (std::exchange(stripShown_, false)) {
        // The first paint sets the flag too, so a single paint at 0 s clears it at 2 s and frees
        // the picture at 4 s.
        stripRelease_
            = scheduler_.singleShot(platform::seconds(stripKeptSeconds), [this] { releaseStrip(); });
        return;
    }
    strip_ = {};
    // Cleared together with the pixmap; a look left behind would match at the next paint and draw
    // an empty picture.
    stripLook_.reset();
}

TopTaskbarHost::StripLook TopTaskbarHost::stripLook() const
{
    const auto palette = appearance::TaskbarPalette::fromContext(appearance::AppearanceScope::of(this));
    // Whatever paintStrip draws from the model or palette must show up in this value, or a change
    // of it leaves the old picture in place. Size and pixel ratio are included because the pixmap
    // is built for exactly those.
    return { appearance::TaskbarBackground::of(model_, model_.barOpacity(), model_.interfaceBaseColorMode(),
                 model_.interfaceBaseColor(), false, model_.useTaskbarGradient()),
        appearance::edgeLayerColor(model_, palette), palette, bufferRect().size(), devicePixelRatioF() };
}

void TopTaskbarHost::paintStrip(QPainter& painter, const appearance::TaskbarPalette& palette) const
{
    const QRectF strip = bufferRect();
    // The continuation background always runs top to bottom.
    taskbar::paintTaskbarBackgroundLayers(painter, strip, model_, palette, false);
    const QColor ink = palette.ink(QColor(142, 142, 147));

    const QRect menu = macOSMenuButtonRect();
    QColor menuInk = ink;
    if (!appleMenuAvailable_)
        menuInk.setAlphaF(menuInk.alphaF() * 0.4); // disabled
    appearance::Glyphs::draw(painter, QRectF(menu.x(), 0, 12, strip.height()), u"chevron.down", 10,
        appearance::GlyphWeight::Semibold, menuInk);
    painter.setFont(systemFont(8, QFont::Normal));
    painter.setPen(menuInk);
    // The 15 is the glyph's 12 plus the gap of 3 counted in macOSMenuButtonRect.
    painter.drawText(QRect(menu.x() + 15, 0, menu.width() - 15, menu.height()),
        Qt::AlignVCenter | Qt::AlignLeft, menuLabel);
    // Back to full ink, since the menu's pen may be dimmed.
    painter.setPen(ink);

    const QRect chevron = hideButtonRect();
    appearance::Glyphs::draw(painter, chevron, u"chevron.up", 10, appearance::GlyphWeight::Semibold, ink);
    const QFontMetrics small(painter.font());
    const int textWidth = small.horizontalAdvance(hideLabel);
    // Ends 3 left of the chevron: with the chevron at 1414 and a text 50 wide, it runs from 1361
    // to 1411.
    painter.drawText(
        QRect(chevron.x() - 3 - textWidth, 0, textWidth, chevron.height()), Qt::AlignVCenter, hideLabel);
}

void TopTaskbarHost::changeEvent(QEvent* event)
{
    // Fonts and styles are not in the strip's look: a change of them draws it anew.
    stripLook_.reset();
    // For a font or style change the base class asks for the repaint, which then finds no stored
    // look.
    QWidget::changeEvent(event);
}

bool TopTaskbarHost::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (showBuffer_ && macOSMenuButtonRect().contains(help->pos()))
            QToolTip::showText(help->globalPos(), u"Apple Menu"_s, this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void TopTaskbarHost::mousePressEvent(QMouseEvent* event)
{
    if (!showBuffer_ || !bufferRect().contains(event->position().toPoint())) {
        QWidget::mousePressEvent(event);
        return;
    }
    // The menu button is tested first. When it is unavailable the press ends here and does not
    // count as a click on the background, so the taskbar stays.
    if (macOSMenuButtonRect().contains(event->position().toPoint())) {
        if (appleMenuAvailable_)
            openMacOSMenu();
    } else if (hideDeze_)
        hideDeze_(); // the background and the chevron
}

void TopTaskbarHost::openMacOSMenu()
{
    // The callback holds a weak pointer, so it does nothing if the host is destroyed before it
    // runs.
    QPointer<TopTaskbarHost> self(this);
    scheduler_.singleShot(platform::seconds(0.05), [self] {
        if (TopTaskbarHost* host = self.data(); host && host->hideDeze_)
            host->hideDeze_();
    });
}

} // namespace deze::panels
