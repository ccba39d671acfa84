/*
 * Builds the helper's content and keeps it in step with the permission state. The constructor
 * creates the widgets once and leaves them without content; refresh() fills in the text, icon and
 * guide, first at the end of construction and then on each change signal of the state. Static
 * functions make the wording from a flag and a file name, so they can be used without a widget.
 * Back hands control to the controller, which is held by reference and must outlive this widget.
 * The panel itself, with its glow, is painted by paintEvent.
 */
#include "install/onboarding/views/DezePermissionDragHelper.h"

#include "appearance/Glyphs.h"
#include "install/onboarding/DezePermissionController.h"
#include "install/onboarding/views/DezePermissionApplicationDragView.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace deze::install {

namespace {
const QColor cyan(50, 173, 230);

// The strip picture, fitted into 98 × 72, rounded and outlined in cyan.
class StripGuide final : public QWidget {
public:
    explicit StripGuide(QWidget* parent) : QWidget(parent)
    {
        setFixedSize(98, 72);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // Replaces the picture and asks for a repaint, since paintEvent is what reads image_.
    void setImage(const QString& path)
    {
        // The guides are SVG files, which QImage reads through Qt's SVG image plugin. If loading
        // fails the image is null and nothing is painted, not even the outline.
        image_ = QImage(path);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (image_.isNull())
            return;
        // Scales without distortion and centres the result: a 196 × 72 image becomes 98 × 36,
        // starting 18 down. The rounded outline follows this rectangle rather than the widget, so
        // it hugs the picture.
        const QSizeF fitted = QSizeF(image_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
        const QRectF target(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
        QPainterPath shape;
        shape.addRoundedRect(target.adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
        painter.setClipPath(shape);
        painter.drawImage(target, image_);
        // Without this the outline would lose the half of its stroke that lies outside the path.
        painter.setClipping(false);
        QColor outline = cyan;
        outline.setAlphaF(0.45);
        painter.setPen(QPen(outline, 1));
        painter.drawPath(shape);
    }

private:
    QImage image_;
};
} // namespace

QString DezePermissionDragHelper::instruction(bool accessibility, const QString& fileName)
{
    return accessibility
        ? QStringLiteral("Drag %1 to the list above, then turn on Accessibility if necessary.").arg(fileName)
        : QStringLiteral("Drag %1 to the Screen Recording list above, then enable it if necessary.").arg(fileName);
}

QString DezePermissionDragHelper::rowAccessibleName(bool accessibility, const QString& fileName)
{
    // Both values go into one arg() call, which replaces them in a single pass; with chained calls
    // a "%2" inside the file name would be replaced too.
    return QStringLiteral("Drag %1 into the %2 list")
        .arg(fileName, accessibility ? QStringLiteral("Accessibility") : QStringLiteral("Screen Recording"));
}

QString DezePermissionDragHelper::rowToolTip(bool accessibility)
{
    return accessibility
        ? QStringLiteral("Drag this application row. If needed, use the + button to add this Deze app.")
        : QStringLiteral("Drop into the upper Screen Recording list, not System Audio Recording Only. Required "
                         "for full window names; use Back to skip for now.");
}

QString DezePermissionDragHelper::stripGuide(bool accessibility)
{
    return accessibility ? QStringLiteral(":/deze/onboarding/PermissionAccessibilityStripGuide.svg")
                         : QStringLiteral(":/deze/onboarding/PermissionScreenshotsStripGuide.svg");
}

DezePermissionDragHelper::DezePermissionDragHelper(DezePermissionController& controller, QWidget* parent)
    : QWidget(parent),
      controller_(controller)
{
    // 400 to 580 wide, as the settings window leaves room.
    setFixedHeight(116);
    setMinimumWidth(400);
    resize(580, 116);
    // The margin and the corners outside the rounded panel stay see-through.
    setAttribute(Qt::WA_TranslucentBackground);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(13, 0, 13, 0);
    row->setSpacing(11);

    back_ = new QPushButton(this);
    back_->setFixedSize(30, 30);
    back_->setFlat(true);
    back_->setAutoDefault(false);
    // Escape acts as a click, so it takes the same path to returnToOverview().
    back_->setShortcut(QKeySequence(Qt::Key_Escape));
    back_->setToolTip(QStringLiteral("Back to permission setup"));
    back_->setStyleSheet(QStringLiteral("QPushButton { border: none; border-radius: 15px; background: rgba(255,255,255,20); }"));
    QPixmap chevron = QPixmap::fromImage(appearance::Glyphs::image(
        u"chevron.left", 15, appearance::GlyphWeight::Semibold, Qt::white, 2.0));
    // Marks two pixels per unit; the icon size below is then the logical size, 15 for a 30 px
    // image, and not the pixel count.
    chevron.setDevicePixelRatio(2.0);
    back_->setIcon(QIcon(chevron));
    back_->setIconSize(chevron.deviceIndependentSize().toSize());
    connect(back_, &QPushButton::clicked, this, [this] { controller_.returnToOverview(); });
    row->addWidget(back_, 0, Qt::AlignVCenter);

    // The column gets the width that is left: at 580 that is 580 - 26 margins - 30 Back - 98 guide
    // - 22 spacing = 404, and at 400 it is 224. The equal stretches above and below keep the label
    // and the row centred together.
    auto* column = new QVBoxLayout;
    column->setSpacing(8);
    column->addStretch(1);
    instruction_ = new QLabel(this);
    QFont font = instruction_->font();
    font.setPixelSize(11);
    font.setWeight(QFont::DemiBold);
    instruction_->setFont(font);
    instruction_->setWordWrap(true);
    instruction_->setStyleSheet(QStringLiteral("color: rgba(255,255,255,245);"));
    column->addWidget(instruction_);
    row_ = new DezePermissionApplicationDragView(this);
    row_->setFixedHeight(42);
    column->addWidget(row_);
    column->addStretch(1);
    row->addLayout(column, 1);
    auto* guide = new StripGuide(this);
    // Kept as a plain QWidget pointer because StripGuide is known only inside this source file.
    guide_ = guide;
    row->addWidget(guide, 0, Qt::AlignVCenter);

    connect(&controller_.state(), &DezePermissionState::changed, this, &DezePermissionDragHelper::refresh);
    // The signal reports later changes only, so the present state is read here. It has to come
    // last, as refresh() uses all the widgets created above.
    refresh();
}

// Sets everything anew from the controller, so it can be called at any time and any number of
// times.
void DezePermissionDragHelper::refresh()
{
    const auto& environment = controller_.environment();
    // The last part of the path: "/Applications/Example.app" gives "Example.app". A path ending in
    // a slash would give an empty name.
    const QString fileName = QFileInfo(environment.applicationURL).fileName();
    accessibility_ = controller_.state().step() == DezePermissionState::Step::accessibility;
    instruction_->setText(instruction(accessibility_, fileName));
    row_->setApplicationURL(environment.applicationURL);
    row_->setImage(environment.applicationIcon.pixmap(128).toImage());
    row_->setTileTitle(fileName);
    row_->setAccessibleName(rowAccessibleName(accessibility_, fileName));
    row_->setToolTip(rowToolTip(accessibility_));
    // Valid because the constructor stores nothing but a StripGuide in guide_.
    static_cast<StripGuide*>(guide_)->setImage(stripGuide(accessibility_));
}

void DezePermissionDragHelper::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The 6 left free on each side is exactly the reach of the glow's largest outline.
    const QRectF shape = QRectF(rect()).adjusted(6, 6, -6, -6);
    QPainterPath path;
    path.addRoundedRect(shape, 18, 18);
    // The blue glow the panel casts, drawn inside its transparent margin.
    for (int i = 1; i <= 6; ++i) {
        // Each outline grows by i and its radius by the same amount, so the corners stay
        // concentric.
        QPainterPath glow;
        glow.addRoundedRect(shape.adjusted(-i, -i, i, i), 18 + i, 18 + i);
        // Alpha falls 12, 10, 8, 6, 4, 2. The shapes are filled whole and overlap, so the first
        // pixel outside the panel collects all six and the outermost just 2, which makes the fade.
        // The opaque panel fill then covers the middle.
        painter.fillPath(glow, QColor(0, 122, 255, 12 - i * 2 + 2));
    }
    QLinearGradient fill(shape.topLeft(), shape.bottomRight());
    fill.setColorAt(0, QColor::fromRgbF(0.095f, 0.16f, 0.29f));
    fill.setColorAt(1, QColor::fromRgbF(0.045f, 0.06f, 0.12f));
    painter.fillPath(path, fill);
    QColor stroke = cyan;
    stroke.setAlphaF(0.70);
    painter.setPen(QPen(stroke, 1));
    painter.drawPath(path);
}

} // namespace deze::install
