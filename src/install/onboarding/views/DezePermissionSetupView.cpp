/*
 * Builds the permission setup page once, in the constructor, as a single column of fixed width,
 * and afterwards adjusts it in refresh. Clicks go out to the controller; its state answers through
 * the changed signal, which runs refresh, so the click handlers leave the widgets alone. The
 * widgets belong to the Qt parent tree, while the pill style belongs to the view and is lent to
 * the main button and both cards, which dictates the order in the destructor. The shadows of the
 * cards are painted by the view itself, behind its children.
 */
#include "install/onboarding/views/DezePermissionSetupView.h"

#include "appearance/Glyphs.h"
#include "install/onboarding/DezePermissionController.h"
#include "install/onboarding/views/DezePermissionCard.h"
#include "install/onboarding/views/DezePermissionPillStyle.h"
#include "shell/UnavailableReasons.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <numbers>

namespace deze::install {

namespace {
// The side margins of 42 take 84 of this, so the rows are 640 - 84 = 556 wide. A change of the
// margins has to reach each place that subtracts 84.
constexpr int contentWidth = 640;
using Step = DezePermissionState::Step;

// The colour is pasted into a style sheet, so it must be text that Qt reads as a colour there,
// such as "white" or "rgb(255,149,0)". The parent owns the label.
QLabel* label(const QString& text, int pixelSize, QFont::Weight weight, const QString& color, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    QFont font = l->font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    l->setFont(font);
    l->setStyleSheet(QStringLiteral("color: %1;").arg(color));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

QPushButton* plainButton(const QString& text, int pixelSize, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setFlat(true);
    // In a dialog, an auto-default button that has the focus would take Return away from the main
    // button.
    b->setAutoDefault(false);
    QFont font = b->font();
    font.setPixelSize(pixelSize);
    b->setFont(font);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QPushButton { color: rgba(255,255,255,150); border: none; padding: 2px 4px; }"
                                    "QPushButton:disabled { color: rgba(255,255,255,60); }"));
    return b;
}

// White at 150 of 255, about 59 % opaque.
const QString secondary = QStringLiteral("rgba(255,255,255,150)");

// A small spinning progress wheel, turned on the scheduler while shown.
class Spinner final : public QWidget {
public:
    Spinner(platform::Scheduler& scheduler, QWidget* parent) : QWidget(parent), scheduler_(scheduler)
    {
        setFixedSize(16, 16);
    }

protected:
    void showEvent(QShowEvent*) override
    {
        // Twelve steps of 80 ms make one turn in 960 ms. The timer starts at each show and
        // hideEvent cancels it, so a hidden wheel does not tick; step_ is kept, and the wheel goes
        // on from where it stopped.
        turning_ = scheduler_.repeating(std::chrono::milliseconds(80), [this] {
            step_ = (step_ + 1) % 12;
            update();
        });
    }
    void hideEvent(QHideEvent*) override { turning_.cancel(); }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(width() / 2.0, height() / 2.0);
        for (int i = 0; i < 12; ++i) {
            // The spoke just before step_ is the brightest and the one at step_ the faintest: with
            // step_ = 3, spoke 2 gets 40 + 11 * 18 = 238 and spoke 3 gets 40. Adding 12 keeps the
            // left side of % from going negative, which would push the alpha below 40.
            QColor c(255, 255, 255, 40 + ((i + 12 - step_) % 12) * 18);
            painter.setPen(QPen(c, 1.6, Qt::SolidLine, Qt::RoundCap));
            // The spoke ends 7 from the centre and its round cap adds 0.8, so it stays inside the
            // half width of 8.
            painter.drawLine(QPointF(0, -3.5), QPointF(0, -7));
            painter.rotate(30);
        }
    }

private:
    // Borrowed: the scheduler has to outlive the wheel, which calls it at each show.
    platform::Scheduler& scheduler_;
    platform::ScopedTimer turning_;
    int step_ = 0;
};
} // namespace

DezePermissionSetupView::DezePermissionSetupView(DezePermissionController& controller, QWidget* parent)
    : QWidget(parent),
      controller_(controller),
      pillStyle_(std::make_unique<DezePermissionPillStyle>())
{
    setFixedWidth(contentWidth);
    setAttribute(Qt::WA_TranslucentBackground);
    const auto& environment = controller_.environment();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(42, 28 + 12, 42, 24);
    column->setSpacing(20);
    // The layout fixes the view to its size hint, so the page grows and shrinks by itself when the
    // message appears or goes. The 556-wide rows plus both margins give the 640 again.
    column->setSizeConstraint(QLayout::SetFixedSize);

    // Which copy asks.
    auto* header = new QVBoxLayout;
    header->setSpacing(7);
    auto* icon = new QLabel(this);
    icon->setFixedSize(56, 56);
    if (!environment.applicationIcon.isNull()) {
        // 112 pixels at a ratio of 2 fill the 56-point label exactly and stay sharp on a
        // high-density screen. An icon of another shape keeps its proportions and is centred.
        QPixmap pixmap = QPixmap::fromImage(environment.applicationIcon.pixmap(128).toImage().scaled(
            112, 112, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        pixmap.setDevicePixelRatio(2.0);
        icon->setPixmap(pixmap);
    }
    icon->setAlignment(Qt::AlignCenter);
    header->addWidget(icon, 0, Qt::AlignHCenter);
    const QString fileName = QFileInfo(environment.applicationURL).fileName();
    auto* name = label(fileName, 13, QFont::Medium, secondary, this);
    // Measured only now, because label() has set the 13-pixel medium font that the text is drawn
    // in. The middle is cut so that the start and the extension stay readable; the tooltip holds
    // the full location.
    name->setText(name->fontMetrics().elidedText(fileName, Qt::ElideMiddle, contentWidth - 84));
    name->setToolTip(environment.applicationURL);
    header->addWidget(name);
    column->addLayout(header);

    column->addWidget(label(QStringLiteral("Enable Deze Features"), 28, QFont::Bold, QStringLiteral("white"), this));
    auto* audience = label(QStringLiteral("NEW INSTALLS, VERSION UPGRADES, OR IF UNINSTALLED FROM ANOTHER USER ACCOUNT."),
        10, QFont::DemiBold, QStringLiteral("rgb(255,149,0)"), this);
    // One line, shrinking to 80 % at most.
    for (int size = 10; size >= 8 && audience->sizeHint().width() > contentWidth - 84; --size) {
        // The first pass sets 10 again; 9 and 8 follow only while the text is still wider than
        // 556. A wider label would widen the whole page, since the layout follows its size hint.
        QFont font = audience->font();
        font.setPixelSize(size);
        audience->setFont(font);
    }
    column->addWidget(audience);
    const bool grantsExist = controller_.environment().grantsExist;
    auto* explanation = label(grantsExist
            ? QStringLiteral("Deze needs Accessibility to manage windows on your Mac.\nScreen "
                             "Recording is required for full window names.")
            : QStringLiteral("X11 lets Deze manage every window and read its full name:\nthere is "
                             "nothing to grant here."),
        14, QFont::Normal, secondary, this);
    explanation->setStyleSheet(explanation->styleSheet() + QStringLiteral(" line-height: 120%;"));
    column->addWidget(explanation);

    auto* cards = new QVBoxLayout;
    cards->setSpacing(18);
    // Both cards get the same style, clock and scheduler and differ in their texts, step, guide
    // picture, last flag and callback. The permission state is not passed here: refresh hands it
    // over through show.
    accessibilityCard_ = new DezePermissionCard(
        { QStringLiteral("Accessibility"), QStringLiteral("Required"), QStringLiteral("accessibility"),
            QStringLiteral("Allows Deze to access app interfaces"), Step::accessibility,
            QStringLiteral(":/deze/onboarding/PermissionAccessibilityGuide.svg"), true },
        *pillStyle_, controller_.clock(), controller_.scheduler(), [this] { controller_.openAccessibility(); }, this);
    screenshotsCard_ = new DezePermissionCard(
        { QStringLiteral("Screenshots"), QStringLiteral("Helper"), QStringLiteral("camera.viewfinder"),
            QStringLiteral("Helper permission needed for Pivo preview, and full window names on certain "
                           "applications. Recommended for best experience but not required."),
            Step::screenshots, QStringLiteral(":/deze/onboarding/PermissionScreenshotsGuide.svg"), false },
        *pillStyle_, controller_.clock(), controller_.scheduler(), [this] { controller_.openScreenRecording(); }, this);
    accessibilityCard_->setFixedWidth(contentWidth - 84);
    screenshotsCard_->setFixedWidth(contentWidth - 84);
    cards->addWidget(accessibilityCard_);
    cards->addWidget(screenshotsCard_);
    column->addLayout(cards);

    // Starts empty. refresh hides it while there is no message, so that it takes up neither a row
    // nor spacing in the column.
    message_ = label(QString(), 12, QFont::Normal, QStringLiteral("white"), this);
    message_->setWordWrap(true);
    message_->setFixedWidth(contentWidth - 84);
    column->addWidget(message_);

    auto* mainRow = new QHBoxLayout;
    reset_ = plainButton(QStringLiteral("Reset Permissions"), 12, this);
    connect(reset_, &QPushButton::clicked, this, [this] { controller_.confirmReset(); });
    mainRow->addWidget(reset_);
    mainRow->addStretch(1);
    spinner_ = new Spinner(controller_.scheduler(), this);
    mainRow->addWidget(spinner_);
    main_ = new QPushButton(this);
    // setStyle does not take ownership: pillStyle_ has to stay alive as long as this button.
    main_->setStyle(pillStyle_.get());
    QFont mainFont = main_->font();
    mainFont.setPixelSize(12);
    mainFont.setWeight(QFont::DemiBold);
    main_->setFont(mainFont);
    main_->setDefault(true);
    main_->setCursor(Qt::PointingHandCursor);
    connect(main_, &QPushButton::clicked, this, [this] { controller_.finish(); });
    // The default button: Return presses it (outside a dialog Qt does not do that by itself).
    for (const auto key : { Qt::Key_Return, Qt::Key_Enter }) {
        // Key_Return is the main key, Key_Enter the one on the keypad. As window shortcuts they
        // work wherever the focus is in the window.
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        connect(shortcut, &QShortcut::activated, this, [this] {
            if (main_->isEnabled())
                main_->click();
        });
    }
    mainRow->addWidget(main_);
    // The box gives the row its fixed 556, so that the stretch pushes the reset button to the left
    // and the main button to the right. setLayout also moves the buttons and the wheel from the
    // view into the box, so they are deleted along with it.
    auto* mainRowBox = new QWidget(this);
    mainRowBox->setFixedWidth(contentWidth - 84);
    mainRow->setContentsMargins(0, 0, 0, 0);
    mainRowBox->setLayout(mainRow);
    column->addWidget(mainRowBox);

    auto* links = new QHBoxLayout;
    links->setSpacing(18);
    directMethod_ = plainButton(QStringLiteral("Use direct method"), 11, this);
    directMethod_->setToolTip(QStringLiteral(
        "Close setup and use the existing Apple permission prompts. Does not reset permissions."));
    connect(directMethod_, &QPushButton::clicked, this, [this] { controller_.useDirectMethod(); });
    accessibilityLink_ = plainButton(QStringLiteral("Accessibility"), 11, this);
    accessibilityLink_->setToolTip(QStringLiteral("Open Apple's Accessibility settings directly"));
    connect(accessibilityLink_, &QPushButton::clicked, this, [this] { controller_.openAccessibilityDirectly(); });
    links->addStretch(1);
    links->addWidget(directMethod_);
    links->addWidget(accessibilityLink_);
    links->addStretch(1);
    column->addLayout(links);
    column->addWidget(label(QStringLiteral("After permission changes, Deze may restart to activate access."), 10,
        QFont::Normal, QStringLiteral("rgba(255,255,255,90)"), this));

    // Belongs to no layout: it floats over the top right corner, where resizeEvent places it.
    close_ = new QPushButton(this);
    close_->setFixedSize(28, 28);
    close_->setFlat(true);
    close_->setAutoDefault(false);
    close_->setToolTip(QStringLiteral("Close permission setup"));
    close_->setAccessibleName(QStringLiteral("Close permission setup"));
    close_->setStyleSheet(QStringLiteral("QPushButton { border: none; border-radius: 14px; background: "
                                         "rgba(255,255,255,15); } QPushButton:disabled { background: rgba(255,255,255,6); }"));
    QPixmap xmark = QPixmap::fromImage(appearance::Glyphs::image(
        u"xmark", 12, appearance::GlyphWeight::Semibold, QColor(255, 255, 255, 160), 2.0));
    // The glyph was asked for at scale 2. With the ratio set, deviceIndependentSize halves the
    // pixels, so an image 24 pixels wide becomes an icon 12 wide.
    xmark.setDevicePixelRatio(2.0);
    close_->setIcon(QIcon(xmark));
    close_->setIconSize(xmark.deviceIndependentSize().toSize());
    // The controller decides about closing, as it would for the window's own close request.
    // Without a window the click does nothing.
    connect(close_, &QPushButton::clicked, this, [this] {
        if (auto* window = controller_.window())
            controller_.windowShouldClose(window);
    });
    close_->raise();

    // Nothing to reset or to open: the controls stay, off, and say why.
    if (!grantsExist)
        for (QPushButton* button : { reset_, directMethod_, accessibilityLink_ })
            button->setToolTip(shell::unavailable::privacyGrants);

    // Connected last, because refresh uses the cards, the message and all the buttons. The direct
    // call below fills in the starting state, as the signal reports only changes.
    connect(&controller_.state(), &DezePermissionState::changed, this, &DezePermissionSetupView::refresh);
    refresh();
}

// Left to themselves, the members would be destroyed first and the children only later, in the
// base class, so the buttons would outlive pillStyle_. Deleting the direct children takes
// everything nested in them along.
DezePermissionSetupView::~DezePermissionSetupView()
{
    // The buttons go before the style they are drawn with.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

// Asks isHidden and not isVisible, so the answer is also right before the window is on screen:
// isVisible would be false then, even during a reset.
bool DezePermissionSetupView::showsSpinner() const
{
    return !spinner_->isHidden();
}

// Rewrites every changing part from the current state, with no memory of the previous one, so it
// may be called at any time and repeatedly.
void DezePermissionSetupView::refresh()
{
    const auto& state = controller_.state();
    // Idle means that no reset is running and neither card's step is open. The reset button and
    // both links work only then, and only where there are permissions to grant.
    const bool idle = !state.resetting() && state.step() == Step::overview;
    accessibilityCard_->show(state.accessibility(), state.step() == Step::accessibility, idle);
    screenshotsCard_->show(state.screenCapture(), state.step() == Step::screenshots, idle);
    message_->setText(state.message());
    message_->setVisible(!state.message().isEmpty());
    const bool grantsExist = controller_.environment().grantsExist;
    reset_->setEnabled(idle && grantsExist);
    spinner_->setVisible(state.resetting());
    // A needed restart comes before everything else: with screen capture granted as well, the
    // button still reads "Restart Deze" and not "Done".
    if (controller_.restartRequired())
        main_->setText(QStringLiteral("Restart Deze"));
    else if (state.screenCapture())
        main_->setText(QStringLiteral("Done"));
    else
        main_->setText(QStringLiteral("Continue without Screenshots"));
    // A needed restart enables the button even when canFinish is false, but not in the middle of a
    // step or a reset.
    main_->setEnabled(state.canFinish() || (controller_.restartRequired() && idle));
    directMethod_->setEnabled(idle && grantsExist);
    accessibilityLink_->setEnabled(idle && grantsExist);
    // Closing stays possible while a card's step is open; only a running reset blocks it.
    close_->setEnabled(!state.resetting());
    // The shadows depend on what the cards now show but are drawn by this widget, so it has to be
    // repainted too.
    update();
}

void DezePermissionSetupView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // At 640 wide the button lands at x = 640 - 18 - 28 = 594.
    close_->move(width() - 18 - close_->width(), 14);
}

void DezePermissionSetupView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The material, then the blue-black gradient under it.
    painter.fillRect(rect(), QColor(30, 32, 38));
    // Runs from corner to corner. Both colours are partly transparent, so the base fill shows
    // through.
    QLinearGradient tint(rect().topLeft(), rect().bottomRight());
    tint.setColorAt(0, QColor::fromRgbF(0.06f, 0.11f, 0.20f, 0.72f));
    tint.setColorAt(1, QColor::fromRgbF(0.05f, 0.07f, 0.13f, 0.65f));
    painter.fillRect(rect(), tint);
    // The cards' shadows and glows, behind them.
    for (const DezePermissionCard* card : { accessibilityCard_, screenshotsCard_ }) {
        // A card that shows its placeholder gets no shadow.
        if (card->showsPlaceholder())
            continue;
        // The cards are direct children, so their geometry is already in this widget's
        // coordinates. A child cannot paint outside its own bounds, which is why the shadow is
        // drawn here.
        const QRectF r = QRectF(card->geometry()).translated(0, card->shadowOffset());
        QColor c = card->shadowColor();
        const double steps = card->shadowRadius();
        // With a radius below 1 the loop does not run, which also avoids dividing by zero.
        for (int i = 1; i <= steps; ++i) {
            QColor ring = c;
            // The filled shapes overlap, so the shadow is darkest at the card and fades outwards.
            // With a radius of 10 the factor is 0.2 at i = 1 and 0.02 at i = 10; all the factors
            // add up to about 1.1 times the colour's own alpha.
            ring.setAlphaF(c.alphaF() * (1.0 - i / (steps + 1)) / steps * 2.2);
            QPainterPath path;
            path.addRoundedRect(r.adjusted(-i, -i, i, i), 18 + i, 18 + i);
            painter.fillPath(path, ring);
        }
    }
}

} // namespace deze::install
