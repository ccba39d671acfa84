/*
 * Builds a fixed-width sheet with two matching sections, one per application button, each made of
 * a behaviour picker, a description and a box of folder ticks. What a section shows comes from its
 * AppButtonBehaviorSection: a control first changes that state, then the widgets are read back
 * from it, by showBehavior for the chosen behaviour and by buildFolders for the ticks. A tick
 * itself only writes to the state. The constructor creates both states before it builds their
 * widgets, and the signal handlers keep references to the sections.
 */
#include "startmenu/views/AppButtonsBehaviorView.h"

#include "appearance/Glyphs.h"
#include "appearance/views/TabCloseButton.h"
#include "platform/SystemInfo.h"
#include "shell/UnavailableReasons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace deze::startmenu {

namespace {

// The tinted, rounded box the folder ticks stand in.
class FolderBox final : public QFrame {
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 10, 10);
        QColor fill = palette().color(QPalette::Base);
        // Scales the alpha the palette colour already has: an opaque base is painted at 0.4, a
        // base at 0.5 ends up at 0.2.
        fill.setAlphaF(fill.alphaF() * 0.4f);
        painter.fillPath(shape, fill);
    }
};

// The font has to be sized in points, since pointSizeF is -1 for one sized in pixels. From a
// 13-point font, a factor of 17.0 / 13.0 gives 17 points and 10.0 / 13.0 gives 10; other base
// sizes keep the same proportions.
QFont scaled(QFont font, double factor, bool bold)
{
    font.setPointSizeF(font.pointSizeF() * factor);
    font.setBold(bold);
    return font;
}

QIcon glyphIcon(const QString& symbol, const QWidget& widget)
{
    return appearance::Glyphs::icon(symbol, widget.font().pointSizeF(), appearance::GlyphWeight::Regular,
        widget.palette().color(QPalette::ButtonText), 2.0);
}

// Position in sections_, which the constructor fills in the same order; the two must change
// together.
int index(AppButtonBehavior::Kind kind)
{
    return kind == AppButtonBehavior::Kind::list ? 0 : 1;
}

} // namespace

// The widget pointers are null until makeSection sets them, and the widgets belong to their Qt
// parents, not to this struct. Each Section is held by unique_ptr, so its address stays fixed for
// the handlers that capture a reference to it.
struct AppButtonsBehaviorView::Section {
    AppButtonBehaviorSection state;
    QWidget* root = nullptr;
    QComboBox* picker = nullptr;
    QLabel* description = nullptr;
    FolderBox* box = nullptr;
    QWidget* buttons = nullptr;
};

AppButtonsBehaviorView::AppButtonsBehaviorView(
    AppButtonBehavior& behaviors, std::function<void()> close, QWidget* parent)
    : QWidget(parent), behaviors_(behaviors), close_(std::move(close))
{
    setObjectName(u"appButtonsBehaviorView"_s);
    // The dialog returns an empty path when it is cancelled; turned into nullopt here, it leaves
    // addFolder a single test for no choice.
    chooseFolder = [](QWidget* owner) -> std::optional<QString> {
        const QString path = QFileDialog::getExistingDirectory(owner);
        return path.isEmpty() ? std::nullopt : std::optional(path);
    };
    // Both sections have to exist before makeSection runs below, which dereferences them and reads
    // their kind, glyph and title.
    sections_[0] = std::make_unique<Section>(
        Section { .state = AppButtonBehaviorSection(behaviors_, Kind::list, u"Up Arrow"_s, u"arrow.up"_s) });
    sections_[1] = std::make_unique<Section>(Section {
        .state = AppButtonBehaviorSection(behaviors_, Kind::folder, u"Folder Icon"_s, u"folder"_s) });

    setFixedWidth(880);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(16);

    auto* title = new QLabel(u"App Folder Behavior"_s, this);
    title->setObjectName(u"appButtonsBehaviorTitle"_s);
    title->setFont(scaled(font(), 17.0 / 13.0, true));
    column->addWidget(title);

    // Of the 880 the margins take 40 and the gaps beside the divider another 40. Equal stretch
    // shares out the rest, so each section gets a little under 400.
    auto* both = new QHBoxLayout;
    both->setSpacing(20);
    both->addWidget(makeSection(*sections_[0]), 1, Qt::AlignTop);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Plain);
    both->addWidget(divider);
    both->addWidget(makeSection(*sections_[1]), 1, Qt::AlignTop);
    column->addLayout(both);

    auto* footer = new QHBoxLayout;
    footer->addStretch(1);
    footer->addWidget(new appearance::TabCloseButton(
        [this] {
            if (close_)
                close_();
        },
        this));
    column->addLayout(footer);
}

// Defaulted here, where Section is a complete type, because unique_ptr needs the full type to
// delete it.
AppButtonsBehaviorView::~AppButtonsBehaviorView() = default;

const AppButtonBehaviorSection& AppButtonsBehaviorView::section(Kind kind) const
{
    return sections_[index(kind)]->state;
}

QWidget& AppButtonsBehaviorView::sectionWidget(Kind kind) const
{
    return *sections_[index(kind)]->root;
}

// Builds the widgets of one section and stores in it those that later updates need. The ticks and
// the current choice are filled in last: buildFolders needs the box with its layout, and
// showBehavior the picker, description, box and buttons.
QWidget* AppButtonsBehaviorView::makeSection(Section& section)
{
    auto* root = new QWidget(this);
    section.root = root;
    root->setObjectName(section.state.kind() == Kind::list ? u"appListSection"_s : u"appFolderSection"_s);
    auto* stack = new QVBoxLayout(root);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(12);

    auto* headline = new QHBoxLayout;
    headline->setSpacing(6);
    const QFont headlineFont = scaled(font(), 1.0, true);
    auto* glyph = new QLabel(root);
    glyph->setPixmap(
        QPixmap::fromImage(appearance::Glyphs::image(section.state.glyph(), headlineFont.pointSizeF(),
            appearance::GlyphWeight::Semibold, palette().color(QPalette::WindowText), devicePixelRatioF())));
    auto* title = new QLabel(section.state.title(), root);
    title->setFont(headlineFont);
    headline->addWidget(glyph);
    headline->addWidget(title);
    headline->addStretch(1);
    stack->addLayout(headline);

    auto* opens = new QHBoxLayout;
    opens->addWidget(new QLabel(u"Opens:"_s, root));
    section.picker = new QComboBox(root);
    section.picker->setObjectName(u"behaviorPicker"_s);
    section.picker->setFixedWidth(200);
    const bool macOS = behaviors_.macOS();
    // Items follow the order of behaviors() and carry the behaviour as item data. showBehavior
    // selects by that order, while the activated handler reads the data, so the label text plays
    // no part in what is stored.
    for (const QString& behavior : AppButtonBehavior::behaviors())
        section.picker->addItem(AppButtonBehavior::label(behavior, macOS), behavior);
    // Without the system's own launcher its choice stays, off, and says why.
    if (!macOS)
        if (auto* items = qobject_cast<QStandardItemModel*>(section.picker->model())) {
            // Looked up by its stored value, not by a fixed position. The launcher has to be one
            // of behaviors(), because a failed search gives -1 and item() then returns null.
            const int launcher = section.picker->findData(AppButtonBehavior::macOSLauncher);
            items->item(launcher)->setEnabled(false);
            section.picker->setItemData(launcher, shell::unavailable::applicationLauncher, Qt::ToolTipRole);
        }
    opens->addWidget(section.picker);
    opens->addStretch(1);
    stack->addLayout(opens);

    section.description = new QLabel(root);
    section.description->setObjectName(u"behaviorDescription"_s);
    section.description->setFont(scaled(font(), 10.0 / 13.0, false));
    // Works on a copy of the label's palette, so the fainter placeholder colour applies to this
    // label and not to the rest of the section.
    QPalette secondary = section.description->palette();
    secondary.setColor(QPalette::WindowText, palette().color(QPalette::PlaceholderText));
    section.description->setPalette(secondary);
    stack->addWidget(section.description);

    section.box = new FolderBox(root);
    section.box->setObjectName(u"folderBox"_s);
    // Keeps the box at a steady height when it holds few ticks or none.
    section.box->setMinimumHeight(115);
    auto* ticks = new QVBoxLayout(section.box);
    ticks->setContentsMargins(14, 14, 14, 14);
    ticks->setSpacing(9);
    ticks->setAlignment(Qt::AlignTop | Qt::AlignLeading);
    stack->addWidget(section.box);

    section.buttons = new QWidget(root);
    auto* row = new QHBoxLayout(section.buttons);
    row->setContentsMargins(0, 0, 0, 0);
    auto* add = new QPushButton(u"Add Folder"_s, section.buttons);
    add->setObjectName(u"addFolder"_s);
    add->setIcon(glyphIcon(u"folder.badge.plus"_s, *add));
    auto* remove = new QPushButton(u"Remove Folder"_s, section.buttons);
    remove->setObjectName(u"removeFolder"_s);
    remove->setIcon(glyphIcon(u"folder.badge.minus"_s, *remove));
    remove->setToolTip(u"Removes the ticked folders you added"_s);
    row->addWidget(add);
    row->addWidget(remove);
    row->addStretch(1);
    stack->addWidget(section.buttons);
    stack->addStretch(1);

    // activated is emitted for the user's choice and not for setCurrentIndex, so showBehavior can
    // select the stored behaviour without storing it again.
    connect(section.picker, &QComboBox::activated, this, [this, &section](int chosen) {
        section.state.setBehavior(section.picker->itemData(chosen).toString());
        showBehavior(section);
    });
    connect(add, &QPushButton::clicked, this, [this, &section] { addFolder(section); });
    connect(remove, &QPushButton::clicked, this, [this, &section] { removeFolders(section); });
    buildFolders(section);
    showBehavior(section);
    return root;
}

// Brings the controls in line with the stored behaviour. For an unknown value indexOf gives -1,
// which clears the picker's selection. When folders do not apply, the box and buttons are disabled
// but stay in view with their ticks.
void AppButtonsBehaviorView::showBehavior(Section& section)
{
    const QString& behavior = section.state.behavior();
    // A value written by something else shows no choice until one is made.
    section.picker->setCurrentIndex(static_cast<int>(AppButtonBehavior::behaviors().indexOf(behavior)));
    section.description->setText(AppButtonBehavior::description(behavior, behaviors_.macOS()));
    section.box->setEnabled(section.state.foldersEnabled());
    section.buttons->setEnabled(section.state.foldersEnabled());
}

void AppButtonsBehaviorView::buildFolders(Section& section)
{
    auto* ticks = section.box->layout();
    // takeAt only detaches an item from the layout, so the tick and its layout item are both
    // deleted here. This happens at once, so buildFolders must not be called from a tick's own
    // signal; it runs from makeSection and the Add and Remove buttons.
    while (QLayoutItem* item = ticks->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QString user = behaviors_.userApplicationsFolder();
    for (const QString& path : section.state.folderList()) {
        // The user's own applications folder is shown by its display name; its full path remains
        // in the tooltip and accessible name.
        auto* tick
            = new QCheckBox(path == user ? behaviors_.userApplicationsFolderName() : path, section.box);
        tick->setObjectName(u"folder"_s);
        tick->setAccessibleName(path);
        tick->setToolTip(path);
        tick->setChecked(section.state.checkedPaths().contains(path));
        // The path is captured by value, as the loop's reference does not outlast the loop.
        // clicked reports user clicks, not setChecked.
        connect(tick, &QCheckBox::clicked, this,
            [&section, path](bool ticked) { section.state.setTicked(path, ticked); });
        ticks->addWidget(tick);
    }
}

void AppButtonsBehaviorView::addFolder(Section& section)
{
    // An empty chooser counts as a cancelled choice. The ticks are rebuilt only if the state
    // returns true for the folder.
    const std::optional<QString> chosen = chooseFolder ? chooseFolder(this) : std::nullopt;
    if (chosen && section.state.addFolder(*chosen))
        buildFolders(section);
}

void AppButtonsBehaviorView::removeFolders(Section& section)
{
    // The state decides which folders go; the ticks are then rebuilt from it, whether or not
    // anything changed.
    section.state.removeFolders();
    buildFolders(section);
}

} // namespace deze::startmenu
