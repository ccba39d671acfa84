/*
 * Builds the complete content once, in the constructor, from the details it is given; nothing is
 * refreshed afterwards. Small helpers make the labels, rows and headed sections, with Qt's parent
 * links owning the widgets, and one widget class draws images fitted into a box. The constructor
 * stacks header, divider, scroll area and footer, and gives the spare height to the scroll area.
 * Closing is left to the function passed in.
 */
#include "packages/views/DezePackageDetailsView.h"

#include "appearance/Glyphs.h"
#include "shell/views/SunkenLine.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace deze::packages {

using namespace Qt::Literals::StringLiterals;

namespace {

// The text styles, as point sizes of the system's body text.
enum class TextStyle { Title2, Headline, Subheadline, Body, Callout, Caption };

// Scales from the font passed in, so the texts keep their proportions whatever size the system
// uses: a base of 10 points gives 15.5 for Title2 and 8.5 for Caption. Headline turns bold even
// when the caller does not ask for it.
QFont styled(const QFont& base, TextStyle style, bool bold = false)
{
    QFont font = base;
    // A font whose size was set in pixels reports -1 as its point size; 10 points then serve as
    // the base.
    const double body = base.pointSizeF() > 0 ? base.pointSizeF() : 10.0;
    switch (style) {
    case TextStyle::Title2:
        font.setPointSizeF(body * 1.55);
        break;
    case TextStyle::Headline:
        font.setPointSizeF(body * 1.05);
        bold = true;
        break;
    case TextStyle::Subheadline:
        font.setPointSizeF(body * 0.95);
        break;
    case TextStyle::Body:
        break;
    case TextStyle::Callout:
        font.setPointSizeF(body * 0.95);
        break;
    case TextStyle::Caption:
        font.setPointSizeF(body * 0.85);
        break;
    }
    font.setBold(bold);
    return font;
}

// Derived from the palette's text colour instead of a fixed grey, so it suits light and dark
// palettes alike.
QColor secondaryColor(const QWidget& widget)
{
    QColor color = widget.palette().color(QPalette::WindowText);
    color.setAlphaF(0.6);
    return color;
}

QLabel* text(
    QWidget* parent, const QString& content, TextStyle style, bool secondary = false, bool bold = false)
{
    auto* label = new QLabel(content, parent);
    label->setFont(styled(parent->font(), style, bold));
    // By default a label guesses whether its text is markup. Plain text makes tags in a package's
    // name or values appear as typed characters.
    label->setTextFormat(Qt::PlainText);
    if (secondary) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, secondaryColor(*parent));
        label->setPalette(palette);
    }
    return label;
}

// An image scaled to fit a box, drawn smoothly, centred.
class FittedImage final : public QWidget {
public:
    FittedImage(const QImage& image, QSize box, QWidget* parent, bool rounded = false)
        : QWidget(parent), image_(image), rounded_(rounded)
    {
        setFixedSize(box);
    }
    // As wide as it is given, at most `highest` points high.
    void fillWidth(int highest)
    {
        // Lifts the fixed size that the constructor set, without which the layout could not widen
        // the image.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, highest);
        // Fixed in height, so the layout gives the widget the height from `heightForWidth` and no
        // spare space.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        highest_ = highest;
    }
    QSize sizeHint() const override
    {
        // Zero in `highest_` means the plain fixed box; a positive value, set by `fillWidth`, also
        // turns on the height-for-width handling below.
        if (!highest_)
            return QWidget::sizeHint();
        return QSize(image_.width(), std::min(highest_, image_.height()));
    }
    bool hasHeightForWidth() const override { return highest_ > 0; }
    // Keeps the image's proportions up to the limit. With a limit of 220, an 800 × 400 image given
    // a width of 300 asks for 150, while at 600 it would need 300 and gets 220. Painting then fits
    // it to that height and leaves room at the sides. A null image takes no height.
    int heightForWidth(int width) const override
    {
        if (image_.isNull() || image_.width() == 0)
            return 0;
        return std::min(
            highest_, static_cast<int>(std::ceil(double(image_.height()) * width / image_.width())));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (image_.isNull())
            return;
        QPainter painter(this);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        // Fits the whole image without cropping: 200 × 100 in a 44 × 24 box becomes 44 × 22, with
        // 1 point left free above and below. Small images are enlarged the same way.
        const QSizeF fitted = QSizeF(image_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
        const QRectF target(
            QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
        if (rounded_) {
            QPainterPath clip;
            clip.addRoundedRect(target, 6, 6);
            painter.setClipPath(clip);
            painter.drawImage(target, image_);
            // The clip is lifted first, or it would cut into the smooth edge of the outline drawn
            // along the same corners.
            painter.setClipping(false);
            QColor outline = palette().color(QPalette::WindowText);
            outline.setAlphaF(0.6 * 0.4);
            painter.setPen(QPen(outline, 1));
            // Half a point inwards, the 1-point pen lies entirely inside the image's edge instead
            // of straddling it.
            painter.drawRoundedRect(target.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        } else {
            painter.drawImage(target, image_);
        }
    }

private:
    QImage image_;
    bool rounded_ = false;
    int highest_ = 0;
};

QWidget* lineRow(QWidget* parent, const DezePackageDetails::Line& line)
{
    auto* row = new QWidget(parent);
    row->setObjectName(u"detailsLine"_s);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    auto* title = text(row, line.title, TextStyle::Callout);
    // Each row has its own layout, so only a fixed title width makes the values of all rows start
    // in one column.
    title->setFixedWidth(260);
    title->setWordWrap(true);
    title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* value = text(row, line.value, TextStyle::Callout, true);
    value->setObjectName(u"detailsValue"_s);
    value->setWordWrap(true);
    // Lets the user select a value with mouse or keyboard and copy it, though the panel is
    // read-only.
    value->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    value->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    value->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // As high as its wrapped texts need at the width it gets, never taller.
    row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Both start on the same first line: one font, both aligned at the top.
    layout->addWidget(title, 0, Qt::AlignTop);
    layout->addWidget(value, 1, Qt::AlignTop);
    return row;
}

QWidget* lineList(QWidget* parent, const QList<DezePackageDetails::Line>& lines)
{
    auto* list = new QWidget(parent);
    auto* layout = new QVBoxLayout(list);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    for (const auto& line : lines)
        layout->addWidget(lineRow(list, line));
    return list;
}

QWidget* iconRow(QWidget* parent, const DezePackageDetails::Icon& icon)
{
    auto* row = new QWidget(parent);
    row->setObjectName(u"detailsIcon"_s);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    if (icon.image) {
        layout->addWidget(new FittedImage(*icon.image, QSize(44, 24), row), 0, Qt::AlignVCenter);
    } else {
        // The placeholder has the same 44 × 24 size as an image, so the titles stay in line
        // between rows with and without one.
        auto* missing = new QLabel(row);
        missing->setObjectName(u"missingIcon"_s);
        missing->setProperty("symbolName", u"questionmark.square.dashed"_s);
        missing->setFixedSize(44, 24);
        missing->setAlignment(Qt::AlignCenter);
        missing->setPixmap(QPixmap::fromImage(appearance::Glyphs::image(u"questionmark.square.dashed", 15,
            appearance::GlyphWeight::Regular, secondaryColor(*parent), parent->devicePixelRatioF())));
        layout->addWidget(missing, 0, Qt::AlignVCenter);
    }
    layout->addWidget(text(row, icon.title, TextStyle::Body), 0, Qt::AlignVCenter);
    layout->addWidget(text(row, icon.detail, TextStyle::Caption, true), 0, Qt::AlignVCenter);
    layout->addStretch(1);
    return row;
}

// Returns the inner layout for the caller to fill under the heading. `into` takes ownership of
// that layout, while the widgets added to it belong to `parent`; both therefore have to be on the
// same widget.
QVBoxLayout* section(QWidget* parent, QVBoxLayout* into, const QString& heading, int spacing = 6)
{
    auto* layout = new QVBoxLayout;
    layout->setSpacing(spacing);
    layout->addWidget(text(parent, heading, TextStyle::Headline));
    into->addLayout(layout);
    return layout;
}

} // namespace

// The numbers are the plain lengths of the three lists; `hasPreset` and `hasIcons` play no part
// here, only in the sections.
QString DezePackageDetailsView::countsLine(const DezePackageDetails& details)
{
    return u"Settings: "_s + QString::number(details.settings.size()) + u"   DEV Controls: "_s
        + QString::number(details.devControls.size()) + u"   Icons: "_s
        + QString::number(details.icons.size());
}

DezePackageDetailsView::DezePackageDetailsView(
    const DezePackageDetails& details, std::function<void()> close, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(u"packageDetails"_s);
    setMinimumSize(620, 420);
    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(18, 18, 18, 18);
    whole->setSpacing(12);

    // Header.
    auto* header = new QHBoxLayout;
    header->setSpacing(16);
    auto* summary = new QVBoxLayout;
    summary->setSpacing(6);
    auto* name = text(this, details.name, TextStyle::Title2, false, true);
    name->setObjectName(u"packageName"_s);
    summary->addWidget(name);
    auto* about = text(this,
        u"What this package will install. Items you uncheck in Import Deze Package are skipped."_s,
        TextStyle::Callout, true);
    about->setWordWrap(true);
    summary->addWidget(about);
    auto* counts = text(this, countsLine(details), TextStyle::Callout);
    counts->setObjectName(u"countsLine"_s);
    summary->addWidget(counts);
    if (!details.sampleIcons.isEmpty()) {
        auto* samples = new QWidget(this);
        samples->setObjectName(u"sampleIcons"_s);
        samples->setAccessibleName(u"Icons in this package"_s);
        auto* row = new QHBoxLayout(samples);
        row->setContentsMargins(0, 6, 0, 0);
        row->setSpacing(8);
        for (const QImage& image : details.sampleIcons)
            row->addWidget(new FittedImage(image, QSize(40, 40), samples), 0, Qt::AlignVCenter);
        row->addStretch(1);
        summary->addWidget(samples);
    }
    // Takes up the height left over when the preview beside it is taller, so the texts stay
    // together at the top.
    summary->addStretch(1);
    header->addLayout(summary, 1);
    // This preview and `packagePreview` further down are separate, and either may be absent: this
    // one sits in a fixed 240 × 150 box in the header, the other spans the scrolling list.
    if (details.preview) {
        auto* preview = new FittedImage(*details.preview, QSize(240, 150), this);
        preview->setObjectName(u"renderedPreview"_s);
        preview->setAccessibleName(u"Package preview"_s);
        header->addWidget(preview, 0, Qt::AlignTop);
    }
    whole->addLayout(header);

    auto* divider = shell::sunkenLine(this);
    whole->addWidget(divider);

    // The sections.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(u"detailsScroll"_s);
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width, which makes the value texts wrap and the wide
    // preview recompute its height. With the horizontal bar off, anything wider would be cut off.
    scroll->setWidgetResizable(true);
    // A bar that is always there keeps the width constant, so texts do not wrap anew when the
    // content grows past the viewport.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(scroll);
    auto* sections = new QVBoxLayout(content);
    sections->setContentsMargins(0, 0, 8, 0);
    sections->setSpacing(14);

    if (details.packagePreview) {
        auto* layout = section(content, sections, u"Package Preview"_s);
        // The empty size is only a placeholder; `fillWidth` on the next line has to follow to give
        // the image its real limits.
        auto* image = new FittedImage(*details.packagePreview, QSize(), content, true);
        image->fillWidth(220);
        image->setObjectName(u"packagePreview"_s);
        image->setAccessibleName(u"Package preview image"_s);
        layout->addWidget(image);
    }

    auto* settings = section(content, sections, u"Settings"_s);
    // A package without a preset and a preset without settings get the same sentence, whereas the
    // icons section below tells its two cases apart.
    if (!details.hasPreset || details.settings.isEmpty())
        settings->addWidget(text(content, u"No preset in this package."_s, TextStyle::Body, true));
    else
        settings->addWidget(lineList(content, details.settings));

    auto* dev = section(content, sections, u"DEV Controls"_s);
    dev->addWidget(text(content, u"Imported only when Include DEV Controls is checked and confirmed."_s,
        TextStyle::Caption, true));
    if (!details.hasPreset || details.devControls.isEmpty())
        dev->addWidget(text(content, u"No DEV controls in this package."_s, TextStyle::Body, true));
    else
        dev->addWidget(lineList(content, details.devControls));

    auto* icons = section(content, sections, u"Icons"_s);
    if (!details.hasIcons)
        icons->addWidget(text(content, u"No icon pack in this package."_s, TextStyle::Body, true));
    else if (details.icons.isEmpty())
        icons->addWidget(text(content, u"No icons in this package."_s, TextStyle::Body, true));
    for (const auto& icon : details.icons)
        icons->addWidget(iconRow(content, icon));
    // Depends on the options alone, so a package that lists no icons can still show its options
    // and colors here.
    if (!details.iconOptions.isEmpty()) {
        auto* options = text(content, u"Icon Pack options and colors"_s, TextStyle::Subheadline, false, true);
        options->setContentsMargins(0, 4, 0, 0);
        icons->addWidget(options);
        icons->addWidget(lineList(content, details.iconOptions));
    }
    // Keeps short sections at the top instead of spreading them over the height of the viewport.
    sections->addStretch(1);
    scroll->setWidget(content);
    whole->addWidget(scroll, 1);

    // Footer.
    auto* footer = new QHBoxLayout;
    footer->addStretch(1);
    auto* closeButton = new QPushButton(u"Close"_s, this);
    closeButton->setObjectName(u"closeButton"_s);
    // Push buttons in a dialog are auto-default, which would let Return press this one and end the
    // panel.
    closeButton->setAutoDefault(false);
    // The function is moved into the connection, which keeps it as long as the button exists. An
    // empty one is allowed and makes the click do nothing.
    connect(closeButton, &QPushButton::clicked, this, [close = std::move(close)] {
        if (close)
            close();
    });
    footer->addWidget(closeButton);
    whole->addLayout(footer);
}

} // namespace deze::packages
