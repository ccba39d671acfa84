/*
 * Builds the top row of the settings tab and keeps the picture on its first button in step with
 * the model. The constructor lays out the widgets from left to right and wires each press to the
 * services and callbacks held in `inputs_`, which the connected lambdas read at press time.
 * refreshFace() runs once at the end of construction and again for the model changes registered
 * with onChanges(); it redraws the face and records in `faceShowsImage_` which of the two drawings
 * was used.
 */
#include "settings/views/SettingsHeader.h"

#include "appearance/Glyphs.h"
#include "appearance/PanelAppearance.h"
#include "appearance/StartButtonFaces.h"
#include "install/ContactLinks.h"
#include "model/AppModel.h"
#include "settings/LaunchListWindowController.h"
#include "shell/views/SunkenLine.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {

// Side of the face in device-independent units. Both drawing paths multiply it by the device pixel
// ratio, so a ratio of 1.5 gives a pixmap of 57 by 57 pixels.
constexpr int faceSide = 38;

// The colour is read from the palette of `within` at the moment of the call.
QIcon glyphIcon(QStringView symbol, const QWidget& within)
{
    return appearance::Glyphs::icon(
        symbol, 13, appearance::GlyphWeight::Regular, within.palette().color(QPalette::ButtonText), 2.0);
}

QPushButton* linkButton(const QString& title, QStringView symbol, QWidget* parent)
{
    auto* button = new QPushButton(title, parent);
    // The title is part of the object name: "Website" is found as "header.Website", and a changed
    // title changes the name too.
    button->setObjectName(u"header."_s + title);
    button->setIcon(glyphIcon(symbol, *button));
    // Keeps a surrounding dialog from making this button its default one, which Return would then
    // press.
    button->setAutoDefault(false);
    return button;
}

// The glyph text of the Start button, bold and rounded at 30 points, on a 38-point square.
QPixmap glyphFace(const QString& glyph, const QWidget& within, qreal ratio)
{
    QPixmap face(QSize(faceSide, faceSide) * ratio);
    // Set before painting, so that the painter works in coordinates of 0 to 38 whatever the pixel
    // size.
    face.setDevicePixelRatio(ratio);
    // A new pixmap holds undefined pixels until it is filled.
    face.fill(Qt::transparent);
    QPainter painter(&face);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font = within.font();
    font.setPointSizeF(30);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(within.palette().color(QPalette::WindowText));
    painter.drawText(QRect(0, 0, faceSide, faceSide), Qt::AlignCenter, glyph);
    return face;
}

} // namespace

void editDezeIcon(LaunchListWindowController& launchList)
{
    launchList.requestAppIconsFocus(u"theme:dezeIcon"_s);
}

// The body reads `inputs_` throughout, since `inputs` has already been moved from. The lambdas
// capture `this` and also name it as the connection's context, so Qt drops them together with the
// header.
SettingsHeader::SettingsHeader(Inputs inputs, QWidget* parent) : QWidget(parent), inputs_(std::move(inputs))
{
    setObjectName(u"settingsHeader"_s);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);

    face_ = new QToolButton(this);
    face_->setObjectName(u"header.face"_s);
    face_->setAutoRaise(true);
    face_->setToolTip(u"Change Deze Image"_s);
    face_->setAccessibleName(u"Change Deze Image"_s);
    // Leaves 2 units around the icon on each side: 42 by 42.
    face_->setFixedSize(faceSide + 4, faceSide + 4);
    face_->setIconSize(QSize(faceSide, faceSide));
    // The image lives on the Icons & Colors page: without it there is nothing to change it with.
    face_->setEnabled(inputs_.iconsPageAvailable);
    connect(face_, &QToolButton::clicked, this, [this] { editDezeIcon(inputs_.launchList); });
    row->addWidget(face_, 0, Qt::AlignVCenter);

    auto* names = new QVBoxLayout;
    names->setSpacing(0);
    auto* name = new QLabel(u"Deze"_s, this);
    QFont headline = font();
    headline.setPointSizeF(headline.pointSizeF() * 1.3);
    headline.setBold(true);
    name->setFont(headline);
    auto* version = new QLabel(inputs_.versionText, this);
    version->setObjectName(u"header.version"_s);
    QFont caption = font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    caption.setWeight(QFont::DemiBold);
    version->setFont(caption);
    version->setForegroundRole(QPalette::PlaceholderText);
    names->addWidget(name);
    names->addWidget(version);
    row->addLayout(names);

    auto* divider = shell::sunkenLine(this, Qt::Vertical);
    divider->setFixedHeight(34);
    row->addWidget(divider, 0, Qt::AlignVCenter);
    row->addStretch(1);

    auto* website = linkButton(u"Website"_s, u"globe", this);
    connect(website, &QPushButton::clicked, this, [this] { inputs_.links.showWebsiteChooser(); });
    row->addWidget(website);
    auto* mail = linkButton(u"eMail"_s, u"envelope.fill", this);
    connect(
        mail, &QPushButton::clicked, this, [this] { inputs_.links.showContactAlert(inputs_.versionText); });
    row->addWidget(mail);
    auto* updates = linkButton(u"Updates"_s, u"arrow.triangle.2.circlepath", this);
    // The update check is not in this build until it is handed in; every press starts one.
    updates->setEnabled(static_cast<bool>(inputs_.checkForUpdates));
    connect(updates, &QPushButton::clicked, this, [this] {
        // Calling an empty std::function throws, so the test stays even though the button is
        // disabled in that case.
        if (inputs_.checkForUpdates)
            inputs_.checkForUpdates();
    });
    row->addWidget(updates);
    save_ = linkButton(u"Save"_s, u"checkmark.circle.fill", this);
    save_->setMinimumWidth(108);
    connect(save_, &QPushButton::clicked, this, [this] {
        // Unlike "Updates", this button stays enabled without a callback; a press then does
        // nothing.
        if (inputs_.done)
            inputs_.done();
    });
    row->addWidget(save_);

    // Needs `face_` to exist, and gives the button its first picture.
    refreshFace();
    inputs_.model.onChanges(appearance::StartButtonFaces::reads() | appearance::PanelAppearance::reads(),
        this, [this] { refreshFace(); });
}

void SettingsHeader::refreshFace()
{
    appearance::StartButtonFaces& faces = inputs_.faces;
    faceShowsImage_ = faces.startButtonShowsImage();
    const qreal ratio = devicePixelRatioF();
    if (faceShowsImage_) {
        const QImage image = faces.startButtonDisplayImage();
        QPixmap face(QSize(faceSide, faceSide) * ratio);
        face.setDevicePixelRatio(ratio);
        face.fill(Qt::transparent);
        QPainter painter(&face);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Scaled to fit, centred.
        const QSizeF fitted = QSizeF(image.size()).scaled(QSizeF(faceSide, faceSide), Qt::KeepAspectRatio);
        // Half of the unused space goes before the image: one of 100 by 50 is fitted to 38 by 19
        // and placed at (0, 9.5).
        const QRectF target(
            QPointF((faceSide - fitted.width()) / 2, (faceSide - fitted.height()) / 2), fitted);
        painter.drawImage(target, image);
        // The painter is still in scope here, so it is ended by hand before the pixmap is passed
        // to the icon.
        painter.end();
        face_->setIcon(QIcon(face));
        // Clears the glyph of an earlier refresh, so the button's text does not name one while an
        // image is shown.
        face_->setText(QString());
    } else {
        face_->setIcon(QIcon(glyphFace(faces.startButtonGlyph(), *this, ratio)));
        face_->setText(faces.startButtonGlyph());
    }
}

} // namespace deze::settings
