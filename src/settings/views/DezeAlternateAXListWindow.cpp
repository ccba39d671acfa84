/*
 * Lets the user edit the list of applications that use alternate AX identifiers. The remove
 * buttons and the Add button change only the model; the window redraws itself from the model's
 * change notices, through showEntries() for the rows and showSuggestions() for the menu. The
 * model, workspace, tracking and scripting objects are held or passed on by reference and must
 * outlive the window. The helpers at the top give the switch and the remove icon their look.
 */
#include "settings/views/DezeAlternateAXListWindow.h"

#include "appearance/Glyphs.h"
#include "appearance/views/HelpButton.h"
#include "model/AppModel.h"
#include "platform/Platform.h"
#include "settings/AlternateAXList.h"
#include "settings/views/AlternateAXIdentifierAutoSection.h"
#include "shell/views/SunkenLine.h"
#include "tracking/Tracking.h"
#include "tracking/grouping/PerApplicationLists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {

} // namespace

// Starts from the box's own font and palette, so only the weight and the text colour change. Both
// text roles are set because a style may draw the label with either.
void styleAlternateAXSwitch(QCheckBox& box)
{
    QFont font = box.font();
    font.setWeight(QFont::DemiBold);
    box.setFont(font);
    QPalette palette = box.palette();
    palette.setColor(QPalette::WindowText, QColor(255, 149, 0));
    palette.setColor(QPalette::ButtonText, QColor(255, 149, 0));
    box.setPalette(palette);
}

QCheckBox* useAltAXWhenNeededCheckbox(AppModel& model, QWidget* parent)
{
    auto* box = new QCheckBox(u"Use Alt AX When Needed"_s, parent);
    box->setObjectName(u"useAlternateAXIdentifiers"_s);
    styleAlternateAXSwitch(*box);
    // toggled also fires for setChecked, so the blocker in show is what keeps a change shown from
    // the model from being written back to it.
    QObject::connect(box, &QCheckBox::toggled, box,
        [&model](bool on) { model.set(setting::useAlternateAXIdentifiers, on); });
    auto show = [box, &model] {
        const QSignalBlocker quiet(box);
        box->setChecked(model.useAlternateAXIdentifiers());
    };
    model.onChange(setting::useAlternateAXIdentifiers, box, show);
    show();
    return box;
}

// The colour is drawn into the image, so an icon must be made again to take another one.
QIcon removeRowGlyph(const QColor& color)
{
    return QIcon(QPixmap::fromImage(
        appearance::Glyphs::image(u"minus.circle.fill", 13, appearance::GlyphWeight::Regular, color, 2.0)));
}

DezeAlternateAXListWindow::DezeAlternateAXListWindow(Inputs inputs, QWidget* parent)
    : QWidget(parent), model_(inputs.model), workspace_(inputs.tracking.platform().workspace)
{
    setFixedWidth(560);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(14);
    column->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    auto* header = new QHBoxLayout;
    header->addWidget(new appearance::HelpButton(u"Missing Apps & Alternate AX"_s, inputs.requests, this));
    auto* title = new QLabel(u"Alternate AX Identifier Apps"_s, this);
    QFont titleFont = title->font();
    // Scales the default size by 15/13: a 13 point font becomes 15 points, and other sizes keep
    // the same proportion.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 15.0 / 13.0);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    header->addWidget(title);
    header->addStretch(1);
    auto* done = new QPushButton(u"Done"_s, this);
    done->setDefault(true);
    connect(done, &QPushButton::clicked, this, [close = std::move(inputs.close)] {
        // close may be empty; Done then does nothing.
        if (close)
            close();
    });
    // A default button answers Return by itself only inside a QDialog, and this is a plain widget.
    // Return and the keypad's Enter are separate keys, so each gets its shortcut.
    for (const auto key : { Qt::Key_Return, Qt::Key_Enter }) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        connect(shortcut, &QShortcut::activated, done, &QPushButton::click);
    }
    header->addWidget(done);
    column->addLayout(header);
    // On a line of its own: beside the title and Done, 560 points leave neither whole.
    column->addWidget(useAltAXWhenNeededCheckbox(model_, this));
    column->addWidget(shell::sunkenLine(this));

    entries_ = new QWidget(this);
    entryRows_ = new QVBoxLayout(entries_);
    entryRows_->setContentsMargins(0, 0, 0, 0);
    entryRows_->setSpacing(14);
    column->addWidget(entries_);

    auto* addRow = new QHBoxLayout;
    auto* addLabel = new QLabel(u"Add application"_s, this);
    addLabel->setFixedWidth(120);
    addRow->addWidget(addLabel);
    menu_ = new QComboBox(this);
    menu_->setObjectName(u"selectedBundleID"_s);
    addRow->addWidget(menu_, 1);
    add_ = new QPushButton(u"Add"_s, this);
    addRow->addWidget(add_);
    column->addLayout(addRow);
    // The first entry carries no identifier, so Add is off while it is selected.
    connect(menu_, &QComboBox::currentIndexChanged, this, [this] { add_->setEnabled(!selectedBundleID().isEmpty()); });
    connect(add_, &QPushButton::clicked, this, [this] {
        // The identifier is read before the menu goes back to its first entry, after which
        // selectedBundleID() would be empty. The reset comes before the model changes, so a refill
        // of the menu caused by the addition finds no old choice to keep.
        const QString chosen = selectedBundleID();
        menu_->setCurrentIndex(0);
        tracking::addAlternateAXIdentifierApp(model_, chosen);
    });

    column->addWidget(shell::sunkenLine(this));
    section_ = new AlternateAXIdentifierAutoSection(model_, inputs.tracking, inputs.scripting, std::nullopt, this);
    column->addWidget(section_);
    column->addStretch(0);

    auto follow = [this] {
        showEntries();
        showSuggestions();
    };
    model_.onChange(setting::alternateAXIdentifierApps, this, follow);
    model_.onChange(state::runningApps, this, follow);
    // Runs last, since it uses the rows, the menu and the Add button made above.
    follow();
}

// Empty both when nothing is selected and when the prompt entry is.
QString DezeAlternateAXListWindow::selectedBundleID() const
{
    return menu_->currentIndex() < 0 ? QString() : menu_->currentData().toString();
}

// Makes all rows anew from the model, in the order of its list.
void DezeAlternateAXListWindow::showEntries()
{
    while (auto* item = entryRows_->takeAt(0)) {
        if (auto* w = item->widget()) {
            w->hide();
            // A row's own remove button can lead here through the model while its click is still
            // being delivered, so the row must not be deleted at once. It is hidden meanwhile, to
            // keep it from showing beside the new rows.
            w->deleteLater();
        }
        // A layout item taken out belongs to the caller; deleting it leaves its widget alone.
        delete item;
    }
    const QColor ink = palette().color(QPalette::WindowText);
    for (const QString& entry : model_.alternateAXIdentifierApps()) {
        auto* row = new QWidget(entries_);
        row->setObjectName(u"entry:"_s + entry);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* name = new QLabel(alternateAXAppDisplayName(model_, entry, &workspace_), row);
        // Plain text shows a name with angle brackets as it is written instead of as markup.
        name->setTextFormat(Qt::PlainText);
        layout->addWidget(name);
        layout->addStretch(1);
        auto* remove = new QToolButton(row);
        remove->setObjectName(u"remove"_s);
        remove->setAutoRaise(true);
        remove->setIcon(removeRowGlyph(ink));
        remove->setToolTip(u"Remove"_s);
        connect(remove, &QToolButton::clicked, this,
            [this, entry] { tracking::removeAlternateAXIdentifierApp(model_, entry); });
        layout->addWidget(remove);
        entryRows_->addWidget(row);
    }
    // A visible but empty holder would still take the column's spacing of 14.
    entries_->setVisible(!model_.alternateAXIdentifierApps().isEmpty());
}

// Refills the menu and keeps the user's choice if it is still offered.
void DezeAlternateAXListWindow::showSuggestions()
{
    const QString kept = selectedBundleID();
    const QSignalBlocker quiet(menu_);
    menu_->clear();
    menu_->addItem(u"Choose an application\u2026"_s, QString());
    for (const QString& id : alternateAXSuggestions(model_))
        menu_->addItem(alternateAXAppDisplayName(model_, id), id);
    // findData gives -1 when the kept identifier is no longer listed, and max turns that into 0,
    // the prompt.
    menu_->setCurrentIndex(std::max(0, menu_->findData(kept)));
    // The blocker also silences the handler that switches Add, so its state is set here by hand.
    add_->setEnabled(!selectedBundleID().isEmpty());
}

} // namespace deze::settings
