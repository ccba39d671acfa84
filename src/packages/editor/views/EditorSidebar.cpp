/*
 * Lays out the package, export, add and remove controls and ties them to the document. The export
 * and remove widgets hold no truth of their own: a click calls the document, and its change
 * signals run refreshExportOptions() or refreshRemove(), which write the document's values back.
 * Actions that bring up a panel or a question are posted with a zero timer, so the click is
 * finished first. New, Current and a confirmed Discard end in resetView(), which returns to the
 * first tab.
 */
#include "packages/editor/views/EditorSidebar.h"

#include "packages/DevControlsConfirmations.h"
#include "packages/DezeDevControlsCheckbox.h"
#include "packages/editor/DezePackageDocument.h"
#include "packages/editor/EditorViewState.h"
#include "packages/editor/views/EditorPaneParts.h"
#include "platform/SystemInfo.h"
#include "shell/views/SunkenLine.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace deze::packages {

namespace {

using editorparts::symbolIcon;

// The destructive role: the label in the system's red, greyed like any other while disabled.
void markDestructive(QAbstractButton& button)
{
    QPalette palette = button.palette();
    // The Disabled group is left out, since setting the role for all groups would keep the red on
    // a button that cannot be pressed.
    for (const auto group : { QPalette::Active, QPalette::Inactive })
        palette.setColor(group, QPalette::ButtonText, QColor(0xFF, 0x3B, 0x30));
    button.setPalette(palette);
}

// The small minimum width overrides the one the text would ask for, so the two grid columns can
// stay equal inside the sidebar's fixed width even with long labels or a large font. Auto-default
// is off because inside a dialog Enter in a text field would otherwise press such a button.
QPushButton* gridButton(const QString& text, QStringView symbol, const QFont& font, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setFont(font);
    button->setIcon(symbolIcon(symbol, *parent, 11));
    button->setAutoDefault(false);
    button->setMinimumWidth(10);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

// Comes with an empty menu that the button owns; callers fill it through menu(). A press opens the
// menu at once, so the button has no click action of its own.
QToolButton* menuButton(const QString& text, QStringView symbol, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setIcon(symbolIcon(symbol, *parent));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setMenu(new QMenu(button));
    return button;
}

QLabel* headline(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(editorparts::headlineFont(*parent));
    return label;
}

} // namespace

// Widgets are made from top to bottom, each wired as it is made, and the two refresh calls at the
// end give them their first values. A new control that a refresh method touches must be created
// before those calls.
EditorSidebar::EditorSidebar(Inputs inputs, QWidget* parent) : QWidget(parent), inputs_(std::move(inputs))
{
    DezePackageDocument& document = inputs_.document;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 18, 18, 18);
    layout->setSpacing(14);

    layout->addWidget(editorparts::symbolHeadline(u"Package"_s, u"shippingbox", this));

    packName_ = new QLineEdit(this);
    packName_->setPlaceholderText(u"Pack name"_s);
    packName_->setText(document.name());
    layout->addWidget(packName_);
    // textEdited comes from typing and not from setText(), so a name written into the field by the
    // program is not sent back to the document.
    connect(packName_, &QLineEdit::textEdited, this, [this](const QString& text) { inputs_.document.setName(text); });
    connect(&document, &DezePackageDocument::nameChanged, this, [this] {
        // Typing sets the name, which reports back here with the text the field already has.
        // Without the comparison setText() would run on each key and throw the cursor to the end,
        // even while editing in the middle of a name.
        if (packName_->text() != inputs_.document.name())
            packName_->setText(inputs_.document.name());
    });

    layout->addWidget(shell::sunkenLine(this));

    // The package grid.
    QFont gridFont = editorparts::sizedFont(*this, 11);
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(8);
    newMenu_ = menuButton(u"New"_s, u"plus", this);
    newMenu_->setFont(gridFont);
    newMenu_->setIcon(symbolIcon(u"plus", *this, 11));
    newMenu_->setMinimumWidth(10);
    // The package is replaced first and the view reset second, so the reset works on the new
    // entries.
    newMenu_->menu()->addAction(u"Blank Template"_s, this, [this] {
        inputs_.document.startBlankPackage();
        resetView();
    });
    newMenu_->menu()->addAction(u"Starter Template"_s, this, [this] {
        inputs_.document.loadStarterTemplate();
        resetView();
    });
    open_ = gridButton(u"Open\u2026"_s, u"folder", gridFont, this);
    current_ = gridButton(u"Current"_s, u"arrow.down.doc", gridFont, this);
    discard_ = gridButton(u"Discard"_s, u"trash", gridFont, this);
    markDestructive(*discard_);
    grid->addWidget(newMenu_, 0, 0);
    grid->addWidget(open_, 0, 1);
    grid->addWidget(current_, 1, 0);
    grid->addWidget(discard_, 1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    // Panels and alerts come up once the click has been handled.
    connect(open_, &QPushButton::clicked, this,
        [this] { QTimer::singleShot(0, this, [this] { inputs_.document.openPackage(); }); });
    connect(current_, &QPushButton::clicked, this, [this] {
        inputs_.document.loadCurrentDezeIcons();
        resetView();
    });
    connect(discard_, &QPushButton::clicked, this, [this] {
        QTimer::singleShot(0, this, [this] {
            // Refusing the question leaves the tab and the selection on view as they were.
            if (inputs_.document.confirmDiscardChanges())
                resetView();
        });
    });

    layout->addWidget(shell::sunkenLine(this));

    // The export options.
    auto* exportGroup = new QVBoxLayout;
    exportGroup->addWidget(headline(u"Export Options"_s, this));
    auto* modes = new QButtonGroup(this);
    const std::pair<QString, QStringView> modeLabels[3] = {
        { u"Icons only"_s, u"photo.on.rectangle.angled" },
        { u"Icon + Current Preset"_s, u"slider.horizontal.3" },
        { u"Icons + Existing .deze File"_s, u"doc.badge.plus" },
    };
    // The loop index is at once the array position, the button's id in the group and the
    // document's export mode, so the order of modeLabels must match the mode numbers.
    for (int mode = 0; mode < 3; ++mode) {
        modes_[mode] = new QRadioButton(modeLabels[mode].first, this);
        modes_[mode]->setIcon(symbolIcon(modeLabels[mode].second, *this));
        modes->addButton(modes_[mode], mode);
        exportGroup->addWidget(modes_[mode]);
    }
    // idClicked comes from the user's clicks and not from setChecked(), so refreshExportOptions()
    // can set the buttons without writing the mode back.
    connect(modes, &QButtonGroup::idClicked, this, [this](int mode) { inputs_.document.setExportMode(mode); });

    devControls_ = new QCheckBox(DezeDevControlsCheckbox::exportTitle, this);
    devControls_->setIcon(symbolIcon(u"hammer", *this));
    exportGroup->addWidget(devControls_);
    // Connected to clicked, not toggled: the code sets this box itself in several places, and
    // toggled would run the handler again for those.
    connect(devControls_, &QCheckBox::clicked, this, &EditorSidebar::devControlsToggled);

    choosePreset_ = new QPushButton(u"Choose .deze\u2026"_s, this);
    choosePreset_->setAutoDefault(false);
    exportGroup->addWidget(choosePreset_, 0, Qt::AlignLeft);
    connect(choosePreset_, &QPushButton::clicked, this,
        [this] { QTimer::singleShot(0, this, [this] { inputs_.document.chooseExistingPreset(); }); });

    export_ = new QPushButton(u"Export .QPAK\u2026"_s, this);
    export_->setIcon(symbolIcon(u"square.and.arrow.up", *this));
    export_->setMinimumHeight(34);
    export_->setAutoDefault(false);
    QFont prominent = export_->font();
    prominent.setBold(true);
    export_->setFont(prominent);
    export_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    exportGroup->addWidget(export_);
    connect(export_, &QPushButton::clicked, this,
        [this] { QTimer::singleShot(0, this, [this] { inputs_.document.exportToChosenFile(); }); });
    layout->addLayout(exportGroup);

    // Whatever changed the mode to 0 (the picker, a blank package) takes the DEV controls out.
    connect(&document, &DezePackageDocument::exportModeChanged, this, [this] {
        // Turning the option off can already cause one refresh through the signal connected below.
        // The refresh merely copies values, so running it twice gives the same result.
        if (inputs_.document.exportMode() == 0)
            inputs_.document.setExportDevControls(false);
        refreshExportOptions();
    });
    connect(&document, &DezePackageDocument::exportDevControlsChanged, this, &EditorSidebar::refreshExportOptions);

    layout->addWidget(shell::sunkenLine(this));

    // The add menu.
    layout->addWidget(headline(u"Add Applications"_s, this));
    addMenu_ = menuButton(u"Add Applications\u2026"_s, u"plus.app", this);
    QMenu* add = addMenu_->menu();
    add->addAction(symbolIcon(u"plus", *this), u"\u279C New Manual Entry"_s, this,
        [this] { inputs_.document.addManualEntry(); });
    add->addAction(symbolIcon(u"square.stack.3d.up", *this), u"\u279C Running Apps"_s, this,
        [this] { inputs_.document.addRunningApplicationIdentities(); });
    add->addAction(symbolIcon(u"folder", *this), u"\u279C Applications Folders"_s, this, [this] {
        if (inputs_.openApplicationChooser)
            inputs_.openApplicationChooser(false);
    });
    add->addAction(symbolIcon(u"desktopcomputer", *this),
        inputs_.document.desktopOffers(platform::DesktopFeature::MacOSServices)
            ? u"\u279C Base macOS"_s
            : u"\u279C System Applications"_s,
        this, [this] {
            if (inputs_.openApplicationChooser)
                inputs_.openApplicationChooser(true);
        });
    add->addAction(symbolIcon(u"plus.app", *this), u"\u279C Add Single App"_s, this,
        [this] { QTimer::singleShot(0, this, [this] { inputs_.document.addSingleApplication(); }); });
    add->addAction(symbolIcon(u"bag", *this), u"\u279C Mac App Store"_s, this, [this] {
        if (inputs_.openStoreSearch)
            inputs_.openStoreSearch();
    });
    layout->addWidget(addMenu_);

    layout->addWidget(shell::sunkenLine(this));

    // Remove.
    layout->addWidget(headline(u"Remove Application"_s, this));
    remove_ = new QPushButton(u"Remove"_s, this);
    remove_->setIcon(symbolIcon(u"minus", *this));
    remove_->setAutoDefault(false);
    markDestructive(*remove_);
    layout->addWidget(remove_, 0, Qt::AlignLeft);
    connect(remove_, &QPushButton::clicked, this, [this] { inputs_.document.removeSelectedApplication(); });
    removeCaption_ = editorparts::secondaryLabel(QString(), this);
    removeCaption_->setWordWrap(true);
    // Three lines at most: with a line spacing of 15 the limit is 45, and a longer name is cut
    // instead of stretching the sidebar.
    removeCaption_->setMaximumHeight(removeCaption_->fontMetrics().lineSpacing() * 3);
    layout->addWidget(removeCaption_);
    // Both signals are needed: a change among the entries can alter whether the selected one may
    // be removed while the selection itself stays the same.
    connect(&document, &DezePackageDocument::selectedNameChanged, this, &EditorSidebar::refreshRemove);
    connect(&document, &DezePackageDocument::applicationsChanged, this, &EditorSidebar::refreshRemove);

    layout->addStretch(1);

    // No change signal has come yet, so the first state is read from the document here.
    refreshExportOptions();
    refreshRemove();
}

// Gives null for a mode outside 0 to 2, so callers have to check the result when the number is not
// fixed.
QRadioButton* EditorSidebar::modeButton(int mode) const
{
    return mode >= 0 && mode < 3 ? modes_[mode] : nullptr;
}

// Copies the document's export settings into the widgets and writes nothing back. The DEV controls
// box can be used in modes 1 and 2, and the preset button shows in mode 2 alone.
void EditorSidebar::refreshExportOptions()
{
    const int mode = inputs_.document.exportMode();
    // An exclusive group ignores unchecking its checked button. Going from mode 0 to 2, the call
    // for index 0 has no effect; checking index 2 then makes the group clear index 0.
    for (int index = 0; index < 3; ++index)
        modes_[index]->setChecked(index == mode);
    devControls_->setEnabled(mode != 0);
    devControls_->setChecked(inputs_.document.exportDevControls());
    choosePreset_->setVisible(mode == 2);
}

// Removal needs a selection that is neither a theme slot nor one of the document's own
// applications. An own application still shows its name in the caption, with the button greyed.
void EditorSidebar::refreshRemove()
{
    const DezePackageDocument& document = inputs_.document;
    const auto& selected = document.selectedName();
    const bool themeSlot = document.selectedThemeSlotKey().has_value();
    remove_->setEnabled(selected && !themeSlot && !document.ownApplicationKeys().contains(*selected));
    // The theme slot is tested before the name, because a slot counts as a selection too and would
    // otherwise show its name instead of the hint.
    if (!selected)
        removeCaption_->setText(u"Nothing selected\u2026"_s);
    else if (themeSlot)
        removeCaption_->setText(u"Theme icons are removed through Remove Icon."_s);
    else
        removeCaption_->setText(*selected);
}

// The tab is set first, so the preview colour is worked out for the Apps & Icons tab.
void EditorSidebar::resetView()
{
    inputs_.state.setTab(0);
    if (inputs_.syncPreviewColor)
        inputs_.syncPreviewColor();
}

// The argument is the state the click has just given the box. Turning the option off takes effect
// at once; turning it on needs a confirmation, and until then the box is put back to the
// document's value. When the document changes, exportDevControlsChanged brings the box in step.
void EditorSidebar::devControlsToggled(bool on)
{
    // The box shows the document until the question is answered.
    devControls_->setChecked(inputs_.document.exportDevControls());
    if (!on) {
        inputs_.document.setExportDevControls(false);
        return;
    }
    QTimer::singleShot(0, this, [this] {
        // The mode is read again because this runs a turn later: if it has become 0 meanwhile, no
        // question is asked and the option stays as it is. A refused question stores false.
        if (inputs_.document.exportMode() != 0)
            inputs_.document.setExportDevControls(confirmDevControlsTransfer(false, inputs_.alerts));
    });
}

} // namespace deze::packages
