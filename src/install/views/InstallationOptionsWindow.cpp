/*
 * Shows the installer's options window and turns the user's answers into an install result and a
 * filled hand-over record. The window class only lays out controls and ends with a code for the
 * button pressed; `InstallationOptions` owns the loop around it, keeps the preset menu and preview
 * state, and runs the same window again after an update check, a declined quit or a cancelled
 * preset page. The answers are read from the controls after the window has ended but while it
 * still exists. The restart choice is stored on each pass, the copies to remove only on
 * continuing.
 */
#include "install/views/InstallationOptionsWindow.h"

#include "appearance/Glyphs.h"
#include "install/InstallLog.h"
#include "install/InstallRecord.h"
#include "install/InstalledCopies.h"
#include "install/InstallerHandOver.h"
#include "install/InstallerPrompts.h"
#include "install/PermissionOnboarding.h"
#include "install/views/DezePermissionMenuChoice.h"
#include "install/views/InstallationOptionsTarget.h"
#include "model/AppModel.h"
#include "platform/SystemInfo.h"
#include "shell/FontPoints.h"
#include "shell/UnavailableReasons.h"
#include "shell/views/StatusPaintNote.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace deze::install {

namespace {

// Doubles as the menu's first title and as the mark for "no preset chosen": the code below
// compares against it before it hands a preset over.
const QString selectTitle = u"Select"_s;

QFont systemFont(double points, QFont::Weight weight)
{
    QFont font = QApplication::font();
    // As many pixels high as the window's points, like its fixed frames.
    font.setPointSizeF(shell::pointsAsPixels(points));
    font.setWeight(weight);
    return font;
}

QLabel* label(const QString& text, double points, QFont::Weight weight, bool secondary = false)
{
    auto* label = new QLabel(text);
    label->setFont(systemFont(points, weight));
    if (secondary)
        label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

QPushButton* helpButton(const QString& description, const QString& toolTip)
{
    auto* button = new QPushButton(u"?"_s);
    button->setFlat(true);
    button->setFixedSize(20, 20);
    // A bare "?" tells a screen reader nothing, so the button carries its purpose as its
    // accessible name.
    button->setAccessibleName(description);
    button->setToolTip(toolTip);
    return button;
}

// A picture in a frame with rounded corners and a thin border, scaled to its fixed size.
class RoundedPicture final : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath frame;
        // The half pixel inset puts the middle of the 1 wide border line on pixel centres, so that
        // it fills one row of pixels instead of blurring over two.
        frame.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        painter.setClipPath(frame);
        // Drawing into the whole rectangle scales the pixmap to the widget, whatever its own size.
        painter.drawPixmap(rect(), pixmap());
        // The clip follows the same path as the border, so leaving it on would cut off the outer
        // half of the line.
        painter.setClipping(false);
        QColor line = palette().color(QPalette::Mid);
        line.setAlphaF(0.55f);
        painter.setPen(QPen(line, 1));
        painter.drawPath(frame);
    }
};

// Returns null for a null picture, so the caller has to test the result before placing it.
RoundedPicture* previewPicture(const QImage& picture)
{
    if (picture.isNull())
        return nullptr;
    auto* view = new RoundedPicture;
    view->setObjectName(u"installationPreview"_s);
    view->setPixmap(QPixmap::fromImage(picture));
    const QSizeF points = picture.deviceIndependentSize();
    // Keeps the picture's proportions at a width of 360: 720 × 360 gives 360 × 360 / 720 = 180
    // high. The lower bound of 1 keeps a picture without width from dividing by zero.
    view->setFixedSize(
        360, static_cast<int>(std::lround(360.0 * points.height() / std::max(1.0, points.width()))));
    return view;
}

QWidget* card(QLayout* content)
{
    auto* frame = new QFrame;
    frame->setObjectName(u"installationCard"_s);
    // The selector names the frame's object name, so the background and border do not spread to
    // the labels and buttons inside the card.
    frame->setStyleSheet(u"#installationCard { background: rgba(60, 60, 60, 107); border: 1px solid "
                         "rgba(255, 255, 255, 20); border-radius: 8px; }"_s);
    // Installing the layout also makes the frame the parent of the widgets already placed in it.
    frame->setLayout(content);
    return frame;
}

} // namespace

// Builds every control once, from content gathered beforehand; the window asks for nothing itself
// apart from what the method menu reads from `copies` and `onboarding`. Controls are made first,
// then put into two cards, and the size is fixed last, when all rows are known.
InstallationOptionsWindow::InstallationOptionsWindow(
    const Content& content, InstalledCopies& copies, const PermissionOnboarding& onboarding, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      copies_(content.oldCopies),
      methods_(std::make_unique<InstallationOptionsTarget>(copies, onboarding))
{
    setWindowTitle(u"Deze Installation"_s);
    setObjectName(u"installationOptions"_s);
    // Measured at the same 285 that the label's width is fixed to further down; with a different
    // width the descriptions would wrap otherwise and the reserved height would not fit.
    methods_->fixExplanationHeight(285);
    methods_->explanation()->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    methods_->explanation()->setForegroundRole(QPalette::PlaceholderText);

    auto* title = label(u"Installation Options"_s, 15, QFont::DemiBold);

    auto* header = new QHBoxLayout;
    header->setSpacing(9);
    auto* icon = new QLabel;
    icon->setPixmap(QIcon(u":/deze/deze.svg"_s).pixmap(32, 32));
    icon->setFixedSize(32, 32);
    header->addWidget(icon);
    header->addWidget(label(content.headerText, 16, QFont::DemiBold));
    header->addStretch();

    const bool none = copies_.isEmpty();
    copiesLabel_ = none
        ? label(u"No previous Deze application copies were found in %1."_s.arg(content.applicationsFolder),
            11.5, QFont::Normal, true)
        : label(
            u"Select previous Deze copies to permanently remove from %1:"_s.arg(content.applicationsFolder),
            11.5, QFont::DemiBold);
    copiesLabel_->setWordWrap(true);
    copiesLabel_->setFixedWidth(480);

    auto* listContent = new QWidget;
    auto* rows = new QVBoxLayout(listContent);
    rows->setContentsMargins(6, none ? 0 : 6, 6, none ? 0 : 6);
    rows->setSpacing(5);
    // One checkbox per path, appended in the order of `copies_`; `tickedCopies` pairs the two
    // lists by index, so no row may be skipped here.
    for (const QString& copy : copies_) {
        auto* row = new QVBoxLayout;
        row->setSpacing(1);
        auto* box = new QCheckBox(QFileInfo(copy).fileName());
        // Old copies start ticked, so those the user leaves alone are handed over for removal.
        box->setChecked(true);
        box->setFont(systemFont(12, QFont::Medium));
        copyBoxes_.push_back(box);
        row->addWidget(box);
        auto* path = label(copy, 9.5, QFont::Normal, true);
        QFont mono(u"monospace"_s);
        mono.setPointSizeF(shell::pointsAsPixels(9.5));
        path->setFont(mono);
        // The list never scrolls sideways, so a path too long for the row can be read in full
        // here.
        path->setToolTip(copy);
        row->addWidget(path);
        rows->addLayout(row);
    }
    rows->addStretch();
    copiesList_ = new QScrollArea;
    copiesList_->setObjectName(u"oldCopies"_s);
    copiesList_->setWidget(listContent);
    copiesList_->setWidgetResizable(true);
    copiesList_->setFrameShape(QFrame::NoFrame);
    copiesList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    copiesList_->setVerticalScrollBarPolicy(copies_.size() > 2 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    copiesList_->setStyleSheet(u"QScrollArea#oldCopies, QScrollArea#oldCopies > QWidget > QWidget { background: "
                               "rgba(97, 97, 97, 240); border-radius: 7px; }"_s);
    // Without copies the list shrinks to a 24 high strip; otherwise its height stays 105, and from
    // the third copy on the scroll bar is always shown.
    copiesList_->setFixedSize(480, none ? 24 : 105);

    warning_ = label(u"THIS CANNOT BE UNDONE"_s, 11, QFont::Bold);
    warning_->setStyleSheet(u"color: #ff3b30;"_s);
    warning_->setVisible(!none);

    checkNow_ = new QCheckBox(u"Check For Updates Now ?"_s);
    checkNow_->setObjectName(u"checkForUpdatesNow"_s);
    checkNow_->setChecked(true);
    registerQPAK_ = new QCheckBox(u"Register .QPAK Packages"_s);
    registerQPAK_->setObjectName(u"registerQPAK"_s);
    registerQPAK_->setToolTip(content.macOSServices
            ? u"Make this Deze the default app for .QPAK packages. macOS may ask for approval."_s
            : u"Make this Deze the default app for .QPAK packages (xdg-mime default)."_s);
    restartDock_ = new QCheckBox(u"Restart MacOS Dock ?"_s);
    restartDock_->setObjectName(u"restartDock"_s);
    // Without a Dock the box is unticked and disabled whatever is stored. Its state then says
    // nothing about the user's wish, and `showInstallationOptionsWindow` does not read it.
    restartDock_->setChecked(content.restartDock && content.dockAvailable);
    restartDock_->setEnabled(content.dockAvailable);
    if (!content.dockAvailable)
        restartDock_->setToolTip(shell::unavailable::dock);

    presetButton_ = new QPushButton(selectTitle);
    presetButton_->setObjectName(u"installationPreset"_s);
    presetButton_->setFont(systemFont(12.5, QFont::Medium));
    presetButton_->setFixedWidth(185);
    methods_->popup()->setFont(presetButton_->font());
    methods_->popup()->setFixedWidth(185);
    // From here on the method menu disables the preset button while the in-place upgrade is
    // chosen.
    methods_->setTaskbarStylePopup(presetButton_);
    methods_->updateMethodExplanation();

    presetHelp_ = helpButton(u"Preset Help"_s, u"Installation preset information"_s);
    methodHelp_ = helpButton(u"Installation Method Help"_s, u"Fresh Install vs In-Place Upgrade"_s);

    const auto button = [this](const QString& text, int code, double points, QFont::Weight weight) {
        auto* b = new QPushButton(text);
        b->setFixedSize(185, 32);
        b->setFont(systemFont(points, weight));
        // In a dialog, a focused auto-default button would take over the Enter key; with this off,
        // focus on Quit or the update button does not make it the default in place of Continue.
        b->setAutoDefault(false);
        // The code becomes the result of `exec`, which the loop in `showInstallationOptionsWindow`
        // switches on.
        connect(b, &QPushButton::clicked, this, [this, code] { done(code); });
        return b;
    };
    continue_ = button(u"Continue Installation"_s, continueCode, 13, QFont::DemiBold);
    continue_->setObjectName(u"continue"_s);
    continue_->setDefault(true);
    // The arrow before the title, both in the system green.
    const QColor green(0x34, 0xc7, 0x59);
    // The style sheet colours only the title; the arrow is drawn in its own colour, so the same
    // green is given twice.
    continue_->setStyleSheet(u"color: #34c759;"_s);
    continue_->setIcon(appearance::Glyphs::icon(
        u"arrow.right", shell::pointsAsPixels(18), appearance::GlyphWeight::Bold, green, 2.0));
    continue_->setIconSize(QSize(18, 18));
    checkUpdates_ = button(u"Check for Updates"_s, checkForUpdatesCode, 12.5, QFont::Medium);
    checkUpdates_->setObjectName(u"checkForUpdates"_s);
    quit_ = button(u"Quit"_s, quitCode, 12.5, QFont::Medium);
    quit_->setObjectName(u"quit"_s);

    // The copies' card.
    auto* copiesCard = new QVBoxLayout;
    copiesCard->setContentsMargins(10, 9, 10, 9);
    copiesCard->setSpacing(9);
    copiesCard->addWidget(copiesLabel_);
    copiesCard->addWidget(warning_);
    copiesCard->addWidget(copiesList_);

    auto* options = new QVBoxLayout;
    options->setSpacing(7);
    options->addWidget(title);
    options->addWidget(checkNow_);
    options->addWidget(restartDock_);
    options->addWidget(registerQPAK_);
    options->addWidget(checkUpdates_);
    methods_->explanation()->setFixedWidth(285);
    options->addWidget(methods_->explanation());
    options->addStretch();

    auto* methodRow = new QHBoxLayout;
    methodRow->setSpacing(5);
    methodRow->addWidget(methodHelp_);
    methodRow->addWidget(methods_->popup());
    auto* presetRow = new QHBoxLayout;
    presetRow->setSpacing(5);
    presetRow->addWidget(presetHelp_);
    presetRow->addWidget(presetButton_);
    auto* right = new QVBoxLayout;
    right->setSpacing(9);
    right->addLayout(methodRow);
    right->addLayout(presetRow);
    right->addWidget(continue_, 0, Qt::AlignRight);
    right->addWidget(quit_, 0, Qt::AlignRight);
    right->addStretch();

    auto* optionsCard = new QHBoxLayout;
    optionsCard->setContentsMargins(10, 10, 10, 10);
    optionsCard->addLayout(options);
    optionsCard->addLayout(right);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 18, 13, 18);
    column->setSpacing(9);
    column->addLayout(header);
    // With no picture there is no preview row, and `preview_` stays null.
    preview_ = previewPicture(content.preview);
    if (preview_)
        column->addWidget(preview_, 0, Qt::AlignLeft);
    column->addWidget(card(copiesCard));
    column->addWidget(card(optionsCard));
    column->addStretch();
    // At least its usual height, and as high as the preview row and a list of copies need.
    const int needed = column->hasHeightForWidth() ? column->totalHeightForWidth(contentSize.width())
                                                   : column->totalMinimumSize().height();
    setFixedSize(contentSize.width(), std::max(contentSize.height(), needed));

    // Where each control was drawn, for the debug log of whoever drives the window.
    for (QWidget* control : std::initializer_list<QWidget*> { checkNow_, restartDock_, registerQPAK_, presetButton_,
             methods_->popup(), continue_, checkUpdates_, quit_ })
        shell::notePaintsOf(*control, lcInstall(), u"installation:"_s + control->objectName());
}

// The method target, a member, goes before the dialog base deletes its child widgets. The button
// and explanation therefore still have a parent at that moment, and the target leaves them to the
// window.
InstallationOptionsWindow::~InstallationOptionsWindow() = default;

// The paths whose boxes are ticked, in list order. It reads the live checkboxes, so it must be
// called while the window exists.
QStringList InstallationOptionsWindow::tickedCopies() const
{
    QStringList ticked;
    for (std::size_t i = 0; i < copyBoxes_.size(); ++i)
        if (copyBoxes_[i]->isChecked())
            ticked.append(copies_.at(static_cast<qsizetype>(i)));
    return ticked;
}

void InstallationOptionsWindow::showPresetTitle(const QString& title)
{
    presetButton_->setText(title);
}

void InstallationOptionsWindow::reject()
{
    // Escape arrives here. Ending with the window's own code instead of the dialog's usual
    // rejected result lets the loop treat it like the close button.
    done(closeCode);
}

void InstallationOptionsWindow::closeEvent(QCloseEvent* event)
{
    // The close is refused as an event and carried out through `done`, so that the title bar's
    // button also yields a code; the same window can then be shown again if the user declines to
    // quit.
    event->ignore();
    done(closeCode);
}

InstallationOptions::InstallationOptions(Services services, DialogRun run)
    : services_(std::move(services)), run_(std::move(run))
{
    // "Select" has to be among the titles, since `InstallationPresetMenu::select` ignores a title
    // the list does not contain.
    presetMenu_.titles = QStringList { selectTitle } + InstallRecord::offeredProfiles;
    presetMenu_.selected = selectTitle;
}

void InstallationOptions::choosePreset(InstallationOptionsWindow& window, bool required)
{
    (void)presets::showPresetChoicePage(presetMenu_, previewTarget_, required, services_.presetPage);
    // The title is read back from the menu instead of from the page's answer: Cancel has already
    // restored the earlier selection there, so one line serves both outcomes.
    window.showPresetTitle(presetMenu_.selected.value_or(selectTitle));
}

void InstallationOptions::runUpdateCheck()
{
    if (!services_.checkForUpdates)
        return;
    // The check's dialogs run on the main thread; the window waits for them, the loop turning.
    auto finished = std::make_shared<bool>(false);
    // Flag and loop are shared with the callback, so both still exist if it runs after this
    // function has returned, for instance because the loop was ended from elsewhere.
    auto loop = std::make_shared<QEventLoop>();
    // The callback may run before this call returns, as `UpdateCheck` does for a host it refuses.
    // A quit sent to a loop not yet started is lost, so the flag is tested afterwards and the loop
    // is entered only while the check is still under way.
    services_.checkForUpdates([finished, loop] {
        *finished = true;
        loop->quit();
    });
    if (!*finished)
        loop->exec();
}

// Repeats the window until the user continues with a usable choice or confirms quitting. One
// window object serves all passes, so ticks, method and preset survive each return to it. On
// continuing, the hand-over holds the user's choices by the time the result is returned.
InstallResult InstallationOptions::showInstallationOptionsWindow()
{
    InstallerHandOver& handOver = services_.handOver;
    // Gathered once before the window is built. While the selection is still "Select", the picture
    // is that of the default preset.
    const InstallationOptionsWindow::Content content {
        .headerText = u"Deze "_s + services_.versionText + u"  •  Build "_s + services_.copies.currentBuild(),
        .oldCopies = services_.findOldCopies ? services_.findOldCopies() : QStringList(),
        .restartDock = services_.model.restartDockOnStartup(),
        .dockAvailable = services_.dockAvailable,
        .preview = previewTarget_.picture(presetMenu_.selected),
        .applicationsFolder
        = services_.applicationsFolder.isEmpty() ? u"/Applications"_s : services_.applicationsFolder,
        .macOSServices = services_.model.desktopOffers(platform::DesktopFeature::MacOSServices),
    };
    InstallationOptionsWindow window(content, services_.copies, services_.onboarding);
    // The preview row follows the preset chosen on the choice page.
    previewTarget_.imageView = window.preview();
    // The preset button opens the same page as its help button. Both pass false, since a preset is
    // required only when a fresh install continues without one.
    QObject::connect(window.presetMenu(), &QPushButton::clicked, &window, [this, &window] { choosePreset(window, false); });
    QObject::connect(window.presetHelp(), &QPushButton::clicked, &window, [this, &window] { choosePreset(window, false); });
    QObject::connect(window.methodHelp(), &QPushButton::clicked, &window, [this] { services_.prompts.showInstallMethodHelp(); });

    // Evaluated anew at each use, because the choice page changes the selection between the calls
    // below.
    const auto presetTitle = [this] { return presetMenu_.selected.value_or(selectTitle); };
    for (;;) {
        int code = InstallationOptionsWindow::closeCode;
        if (run_) {
            // A supplied runner takes the place of the modal loop and has to return one of the
            // window's codes; any other value is treated as a wish to quit.
            code = run_(window);
        } else {
            if (const QScreen* screen = QGuiApplication::primaryScreen())
                window.move(screen->availableGeometry().center() - window.rect().center());
            // Returns with the window hidden but intact; the next pass centres it on the primary
            // screen again.
            code = window.exec();
        }

        // Kept after every answer, also when the user then quits; a box without a Dock keeps the
        // stored choice.
        const bool restartDock = content.dockAvailable ? window.restartDock()->isChecked()
                                                       : services_.model.restartDockOnStartup();
        services_.model.set(setting::restartDockOnStartup, restartDock);
        // Written out now, since the next step may be quitting.
        services_.model.flushPendingWrites();
        handOver.restartDock = restartDock;
        // "Select" is never handed over as a preset; the record then keeps whatever it held
        // before.
        if (presetTitle() != selectTitle)
            handOver.chosenPreset = presetTitle();
        handOver.presetChanged = previewTarget_.didChangeSelection;

        switch (code) {
        case InstallationOptionsWindow::closeCode:
        case InstallationOptionsWindow::quitCode:
        // No answer of the window's: its loop was ended under it (the program quits).
        default:
            // Confirming is the only way out of the loop without installing. Declining shows the
            // window again as it was left.
            if (services_.prompts.confirmQuitInstaller()) {
                // Quitting must not leave any copies marked for removal in the record.
                handOver.copiesToRemove.clear();
                return InstallResult::Quit;
            }
            continue;
        case InstallationOptionsWindow::checkForUpdatesCode:
            runUpdateCheck();
            continue;
        case InstallationOptionsWindow::continueCode: {
            // Asks for the result, not the title: an in-place upgrade without an installed copy
            // counts as a fresh install and needs a preset as well.
            const bool needsPreset = window.methods().installResult() == InstallResult::FreshInstall;
            if (needsPreset && presetTitle() == selectTitle) {
                choosePreset(window, true);
                // Still "Select" means the page was cancelled, so the window comes back instead of
                // an installation without a preset.
                if (presetTitle() == selectTitle)
                    continue;
                // The record was filled above, before the page ran, so the preset and the changed
                // flag have to be copied again.
                handOver.chosenPreset = presetTitle();
                handOver.presetChanged = previewTarget_.didChangeSelection;
            }
            // Runs before the remaining choices are handed over; its outcome does not change them,
            // and the installation goes on once the check reports that it is done.
            if (window.checkForUpdatesNow()->isChecked())
                runUpdateCheck();
            handOver.copiesToRemove = window.tickedCopies();
            handOver.registerQPAK = window.registerQPAK()->isChecked();
            // The permission choice goes to the onboarding as pending, separate from the hand-over
            // record, and only on this path; quitting leaves it untouched.
            services_.onboarding.setPendingPermissionOnboardingChoice(window.methods().permissionChoice()->usesNew());
            return window.methods().installResult();
        }
        }
    }
}

} // namespace deze::install
