/*
 * Lays out and paints a permission card in two forms: a row of child widgets over a painted
 * ground, and a placeholder that is painted alone. show() takes the new state and, when the form
 * flips on a visible card, starts the change: row_ is hidden, presence_ runs towards 0 or 1, and
 * ticker_ asks for repaints. Meanwhile paintEvent blends the placeholder with rowPicture_, a
 * snapshot of the row form, because one picture can be faded and scaled as a whole. settleForm
 * then drops the snapshot and brings the widgets back if the row form won.
 */
#include "install/onboarding/views/DezePermissionCard.h"

#include "appearance/Glyphs.h"
#include "install/onboarding/views/DezePermissionSymbol.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace deze::install {

namespace {
// Shared by both forms, so their outlines lie on the same corners during the cross-fade.
constexpr double cornerRadius = 18;
const QColor blue(0, 122, 255);
const QColor cyan(50, 173, 230);
const QColor green(52, 199, 89);

// The colour comes in by value, so the shared constants above keep their own alpha.
QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(alpha);
    return color;
}

// The guide picture, fitted into 114 × 78 on a dark ground with a rounded blue outline.
class GuidePicture final : public QWidget {
public:
    GuidePicture(const QString& path, QWidget* parent) : QWidget(parent), image_(path)
    {
        setFixedSize(114, 78);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath shape;
        // Half a pixel inward puts the 1 px outline wholly inside the widget instead of cutting it
        // at the edge.
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        painter.setClipPath(shape);
        painter.fillRect(rect(), QColor(0, 0, 0, qRound(255 * 0.16)));
        if (!image_.isNull()) {
            // Keeps the proportions and centres what is left over: a 228 × 78 image is halved to
            // 114 × 39 and starts 19.5 down.
            const QSizeF fitted = QSizeF(image_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
            painter.drawImage(QRectF(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted), image_);
        }
        // The clip follows the same path as the outline and would cut away the outer half of its
        // stroke.
        painter.setClipping(false);
        painter.setPen(QPen(withAlpha(blue, 0.24), 1));
        painter.drawPath(shape);
    }

private:
    QImage image_;
};
} // namespace

DezePermissionCard::DezePermissionCard(Content content, QStyle& pillStyle, platform::Clock& clock,
    platform::Scheduler& scheduler, std::function<void()> allow, QWidget* parent)
    : QWidget(parent),
      content_(std::move(content)),
      clock_(clock),
      scheduler_(scheduler)
{
    // 100 high, taller only when the explanation needs more lines than that leaves room for.
    setMinimumHeight(100);
    // Holds every widget of the row form, so that show() can hide them and rowFormPicture() can
    // render them in one go.
    row_ = new QWidget(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(row_);
    auto* layout = new QHBoxLayout(row_);
    layout->setContentsMargins(16, 8, 16, 8);
    layout->setSpacing(14);
    layout->addWidget(new DezePermissionSymbol(content_.symbol, content_.accessibility, row_), 0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(5);
    auto* titleLine = new QHBoxLayout;
    titleLine->setSpacing(7);
    auto* title = new QLabel(content_.title, row_);
    QFont titleFont = title->font();
    titleFont.setPixelSize(18);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    title->setStyleSheet(QStringLiteral("color: white;"));
    auto* badge = new QLabel(content_.badge, row_);
    QFont badgeFont = badge->font();
    badgeFont.setPixelSize(10);
    badgeFont.setWeight(QFont::Medium);
    badge->setFont(badgeFont);
    badge->setStyleSheet(QStringLiteral("color: rgb(50,173,230); background: rgba(0,122,255,46); "
                                        "border-radius: 8px; padding: 3px 7px;"));
    titleLine->addWidget(title);
    titleLine->addWidget(badge);
    titleLine->addStretch();
    texts->addLayout(titleLine);
    auto* subtitle = new QLabel(content_.subtitle, row_);
    QFont subtitleFont = subtitle->font();
    subtitleFont.setPixelSize(12);
    subtitle->setFont(subtitleFont);
    subtitle->setWordWrap(true);
    subtitle->setStyleSheet(QStringLiteral("color: rgba(255,255,255,140);"));
    texts->addWidget(subtitle);
    texts->addStretch(0);
    // A widget around the text layout lets the whole block be centred vertically, while stretch 1
    // gives it the width the fixed neighbours leave.
    auto* textColumn = new QWidget(row_);
    textColumn->setLayout(texts);
    layout->addWidget(textColumn, 1, Qt::AlignVCenter);

    auto* divider = new QWidget(row_);
    divider->setFixedSize(1, 64);
    divider->setStyleSheet(QStringLiteral("background: rgba(0,122,255,71);"));
    layout->addWidget(divider, 0, Qt::AlignVCenter);
    layout->addWidget(new GuidePicture(content_.guideImage, row_), 0, Qt::AlignVCenter);

    allow_ = new QPushButton(QStringLiteral("Allow"), row_);
    // QWidget::setStyle takes no ownership, so pillStyle has to outlive this button.
    allow_->setStyle(&pillStyle);
    allow_->setCursor(Qt::PointingHandCursor);
    allow_->setAutoDefault(false);
    // The lambda owns the callback, and the connection ends with the card. Calling an empty
    // std::function throws, so allow must hold a target.
    connect(allow_, &QPushButton::clicked, this, [allow = std::move(allow)] { allow(); });
    layout->addWidget(allow_, 0, Qt::AlignVCenter);

    const QImage check = appearance::Glyphs::image(
        u"checkmark.circle.fill", 13, appearance::GlyphWeight::Medium, green, 2.0);
    auto* doneBox = new QWidget(row_);
    done_ = doneBox;
    auto* doneText = new QLabel(QStringLiteral("Done"), doneBox);
    QFont doneFont = doneText->font();
    doneFont.setPixelSize(13);
    doneFont.setWeight(QFont::Medium);
    doneText->setFont(doneFont);
    doneText->setStyleSheet(QStringLiteral("color: rgb(52,199,89);"));
    auto* doneLayout = new QHBoxLayout(doneBox);
    doneLayout->setContentsMargins(0, 0, 0, 0);
    doneLayout->setSpacing(4);
    auto* checkLabel = new QLabel(doneBox);
    QPixmap checkPixmap = QPixmap::fromImage(check);
    // Two pixels per unit: a 26 px image takes up 13 in the layout and stays sharp on a dense
    // screen.
    checkPixmap.setDevicePixelRatio(2.0);
    checkLabel->setPixmap(checkPixmap);
    doneLayout->addWidget(checkLabel);
    doneLayout->addWidget(doneText);
    layout->addWidget(doneBox, 0, Qt::AlignVCenter);
    // Matches granted_ starting false. "Allow" and "Done" sit side by side in the layout, and
    // show() keeps just one of them visible.
    doneBox->hide();
}

// Granted wins over placeholder: show(true, true, ...) gives the row form with "Done". The order
// inside matters, since the snapshot reads the same members and widgets that this method changes.
void DezePermissionCard::show(bool granted, bool placeholder, bool allowEnabled)
{
    const bool wasPlaceholder = placeholder_;
    // The row form as it leaves, drawn before it changes.
    const bool animate = wasPlaceholder != (placeholder && !granted) && isVisible();
    // Taken before granted_ and the buttons change, so the row fades out looking as it did. If a
    // change is already running, the snapshot it uses is kept.
    if (animate && !wasPlaceholder && !isChangingForm())
        rowPicture_ = rowFormPicture();
    granted_ = granted;
    placeholder_ = placeholder && !granted;
    allow_->setVisible(!granted);
    allow_->setEnabled(allowEnabled);
    done_->setVisible(granted);
    // No flip, or a hidden card: the form is set at once. During a running change row_ stays
    // hidden, and only the snapshot is renewed if the row form is the one arriving.
    if (!animate) {
        if (!isChangingForm())
            row_->setVisible(!placeholder_);
        else if (!placeholder_)
            rowPicture_ = rowFormPicture(); // it comes with what it now holds
        update();
        return;
    }
    // Coming back from the placeholder, the snapshot is taken after the update, so the row arrives
    // with its new "Allow" or "Done" state.
    if (wasPlaceholder)
        rowPicture_ = rowFormPicture();
    // The snapshot stands in from here; visible widgets would be drawn at full opacity on top of
    // the fade.
    row_->setVisible(false);
    presence_.animate(placeholder_ ? 0.0 : 1.0, clock_.monotonicNow(), transitionSeconds,
        shell::AnimatedValue::Curve::easeInOut);
    ticker_.keepTicking(
        scheduler_,
        [this] {
            // Repaints on each tick; a tick that finds the time over also swaps the snapshot for
            // the real widgets.
            update();
            if (!isChangingForm())
                settleForm();
        },
        [this] { return isChangingForm(); });
}

bool DezePermissionCard::isChangingForm() const
{
    return presence_.isAnimating(clock_.monotonicNow());
}

double DezePermissionCard::rowFormPresence() const
{
    return presence_.value(clock_.monotonicNow());
}

double DezePermissionCard::rowFormScale() const
{
    return 0.97 + 0.03 * rowFormPresence();
}

void DezePermissionCard::settleForm()
{
    // An empty picture frees the pixels.
    rowPicture_ = {};
    row_->setVisible(!placeholder_);
    update();
}

// Must be called with granted_ already at the value the picture is to show, because the ground
// takes its border from it.
QPixmap DezePermissionCard::rowFormPicture()
{
    // The ground and the row's widgets as they stand in the row form, whatever shows now.
    QPixmap picture(size() * devicePixelRatioF());
    // The pixmap is sized in device pixels, so at ratio 2 a 600 × 100 card gets 1200 × 200 pixels,
    // while painting still uses card units.
    picture.setDevicePixelRatio(devicePixelRatioF());
    // A new QPixmap has undefined contents, and the area outside the rounded corners is never
    // painted.
    picture.fill(Qt::transparent);
    {
        // The inner scope ends this painter before render() paints on the same pixmap, as a device
        // takes one active painter at a time.
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        paintRowFormGround(painter);
    }
    // The row may be hidden at this moment, so it is shown for the rendering and then put back as
    // it was.
    const bool rowShown = row_->isVisible();
    row_->setVisible(true);
    row_->render(&picture, row_->pos(), QRegion(), QWidget::DrawChildren);
    row_->setVisible(rowShown);
    return picture;
}

QColor DezePermissionCard::borderColor() const
{
    if (!granted_)
        return withAlpha(blue, 0.85);
    return content_.accessibility ? withAlpha(blue, 0.66) : QColor(255, 255, 255, qRound(255 * 0.20));
}

double DezePermissionCard::borderWidth() const
{
    return granted_ ? 1.0 : 1.5;
}

// paintEvent uses the border values but draws no shadow; this and the two getters below only
// report it. Until granted it is a wider blue one with no offset.
QColor DezePermissionCard::shadowColor() const
{
    if (!granted_)
        return withAlpha(blue, 0.55);
    return content_.accessibility ? withAlpha(blue, 0.13) : QColor(0, 0, 0, qRound(255 * 0.10));
}

double DezePermissionCard::shadowRadius() const
{
    return granted_ ? 9 : 14;
}

double DezePermissionCard::shadowOffset() const
{
    return granted_ ? 2 : 0;
}

void DezePermissionCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Opacities add up to 1: at presence 0.25 the placeholder has 0.75, the row 0.25 and the scale
    // is 0.97 + 0.0075 = 0.9775. Without a snapshot the plain painting below is used.
    if (isChangingForm() && !rowPicture_.isNull()) {
        const double presence = rowFormPresence();
        painter.setOpacity(1.0 - presence);
        paintPlaceholder(painter);
        painter.setOpacity(presence);
        const QPointF centre = QRectF(rect()).center();
        // Moves the centre to the origin, scales, and moves back; scaling alone would pull the
        // picture towards the top left corner.
        painter.translate(centre);
        painter.scale(rowFormScale(), rowFormScale());
        painter.translate(-centre);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(QPointF(0, 0), rowPicture_);
        return;
    }
    if (placeholder_)
        paintPlaceholder(painter);
    else
        paintRowFormGround(painter);
}

void DezePermissionCard::paintPlaceholder(QPainter& painter)
{
    {
        const double inset = 0.5;
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), cornerRadius, cornerRadius);
        QPen dashed(withAlpha(blue, 0.42), 1);
        // Dash lengths count in pen widths, so with a 1 px pen this is 3 px drawn and 6 px left
        // out.
        dashed.setDashPattern({ 3, 6 });
        painter.setPen(dashed);
        painter.drawPath(shape);
        QFont font = this->font();
        font.setPixelSize(12);
        font.setWeight(QFont::DemiBold);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
        painter.setFont(font);
        painter.setPen(QColor(255, 255, 255, 140));
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("COMPLETE IN SYSTEM SETTINGS"));
    }
}

void DezePermissionCard::paintRowFormGround(QPainter& painter)
{
    // A stroke lies half on each side of its path, so the 1.5 border needs an inset of 0.75 to
    // stay within the card.
    const double inset = borderWidth() / 2;
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), cornerRadius, cornerRadius);
    QLinearGradient fill(rect().topLeft(), rect().bottomRight());
    fill.setColorAt(0, QColor::fromRgbF(0.10f, 0.15f, 0.24f));
    fill.setColorAt(1, QColor::fromRgbF(0.075f, 0.09f, 0.14f));
    painter.fillPath(shape, fill);
    painter.setPen(QPen(borderColor(), borderWidth()));
    painter.drawPath(shape);
}

} // namespace deze::install
