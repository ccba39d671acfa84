/*
 * Edits the selected entry in place: typing in a field writes to the document at once, and the
 * document's signals then refresh the pane. A change of selection runs refresh(), which picks the
 * face and then fills the fields, while a change of applications or theme icons only refills them.
 * During a write writingField_ names the field being typed in, so the refresh leaves it alone. The
 * name field stands apart: it writes to the view's state and serves the search, not the entry. A
 * colour can be typed, picked or cleared, and after each of these writes the preview colour is
 * synchronised.
 */
#include "packages/editor/views/ApplicationDetailsPane.h"

#include "packages/editor/views/EditorPaneActions.h"

#include "appearance/Glyphs.h"
#include "appearance/views/TabSystemColorPicker.h"
#include "packages/editor/DezePackageDocument.h"
#include "packages/editor/EditorViewState.h"
#include "packages/editor/views/EditorPaneParts.h"
#include "shell/views/SunkenLine.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace deze::packages {

namespace {

// The names under which the document is asked for an entry's fields and told of changes.
// writeField also compares against colorHexKey to learn whether the preview colour must follow.
const QString bundleIdentifierKey = u"bundleIdentifier"_s;
const QString aliasesKey = u"aliases"_s;
const QString colorHexKey = u"colorHex"_s;
const QString iconNameKey = u"iconName"_s;

QColor noColorGrey()
{
    // 0.18 × 255 is 45.9, so about 46 in each channel.
    return QColor::fromRgbF(0.18F, 0.18F, 0.18F);
}

// The well of the entry's colour: a swatch that opens the colour panel, with the hand symbol over
// it while the entry has no valid colour.
class EntryColorWell final : public QToolButton {
public:
    explicit EntryColorWell(QWidget* parent) : QToolButton(parent)
    {
        setObjectName(u"colorWell"_s);
        setFixedSize(44, 24);
        setToolTip(u"Choose"_s);
    }

    void showColor(const std::optional<QColor>& color)
    {
        // An empty value is not the same as a grey one: both may look alike in the swatch, but the
        // empty one also brings up the hand.
        color_ = color;
        update();
    }
    QColor shownColor() const { return color_.value_or(noColorGrey()); }
    bool showsHand() const { return !color_.has_value(); }

protected:
    // The base class's painting is not called, so the frame, the swatch and the hand drawn here
    // are all that shows of the button.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The half pixel puts the one-pixel outline on whole pixels instead of smearing it over
        // two. In the fixed size of 44 × 24 the frame is 43 × 23, and the swatch, 4 further in on
        // each side, is 35 × 15.
        const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QColor(0, 0, 0, 110));
        painter.setBrush(palette().color(QPalette::Button));
        painter.drawRoundedRect(frame, 5, 5);
        painter.setPen(Qt::NoPen);
        painter.setBrush(shownColor());
        painter.drawRoundedRect(frame.adjusted(4, 4, -4, -4), 3, 3);
        if (showsHand()) {
            QColor white(Qt::white);
            white.setAlphaF(0.85F);
            appearance::Glyphs::draw(painter, frame, u"hand.tap.fill", 13, appearance::GlyphWeight::Regular, white);
        }
    }

private:
    std::optional<QColor> color_;
};

QLabel* caption(const QString& text, QWidget* parent, bool bold = false)
{
    auto* label = new QLabel(text, parent);
    // Without this QLabel guesses the format and could read a text with tags in it as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setFont(editorparts::captionFont(*parent, bold));
    return label;
}

void showText(QLineEdit* field, const QString& text)
{
    // Setting a text moves the cursor to the end and drops the undo history, even when the text is
    // the same, so an equal text is left untouched. setText doesn't raise textEdited either, so a
    // refresh never comes back as a write.
    if (field->text() != text)
        field->setText(text);
}

} // namespace

ApplicationDetailsPane::ApplicationDetailsPane(Inputs inputs, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs))
{
    DezePackageDocument& document = inputs_.document;
    EditorViewState& state = inputs_.state;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 18, 18, 18);
    layout->setSpacing(14);
    auto* heading = new QLabel(u"Application Details"_s, this);
    heading->setFont(editorparts::headlineFont(*this));
    layout->addWidget(heading);

    faces_ = new QStackedWidget(this);
    layout->addWidget(faces_, 1);

    // Nothing selected.
    placeholder_ = new QWidget(faces_);
    {
        auto* column = new QVBoxLayout(placeholder_);
        column->setSpacing(12);
        column->addStretch(1);
        auto* symbol = new QLabel(placeholder_);
        symbol->setPixmap(QPixmap::fromImage(appearance::Glyphs::image(u"square.grid.2x2", 40,
            appearance::GlyphWeight::Regular, palette().color(QPalette::PlaceholderText), devicePixelRatioF())));
        symbol->setAlignment(Qt::AlignCenter);
        column->addWidget(symbol);
        auto* title = new QLabel(u"Select an Application"_s, placeholder_);
        title->setFont(editorparts::headlineFont(*this));
        title->setAlignment(Qt::AlignCenter);
        column->addWidget(title);
        auto* hint = editorparts::secondaryLabel(
            u"Choose an entry to edit its bundle ID, aliases, icon and color."_s, placeholder_);
        hint->setAlignment(Qt::AlignCenter);
        hint->setWordWrap(true);
        column->addWidget(hint);
        column->addStretch(1);
    }
    faces_->addWidget(placeholder_);

    // An entry or a theme slot.
    selection_ = new QWidget(faces_);
    auto* selection = new QVBoxLayout(selection_);
    selection->setContentsMargins(0, 0, 0, 0);
    selection->setSpacing(8);
    // Reparenting hands the widget's ownership to this pane, which deletes it along with its other
    // children. A null pointer simply leaves the area out.
    if (inputs_.imageOptions) {
        inputs_.imageOptions->setParent(selection_);
        selection->addWidget(inputs_.imageOptions);
    }

    entryFields_ = new QWidget(selection_);
    {
        auto* fields = new QVBoxLayout(entryFields_);
        fields->setContentsMargins(0, 0, 0, 0);
        fields->setSpacing(8);
        fields->addWidget(caption(u"Application Name / Search"_s, entryFields_, true));

        auto* nameRow = new QHBoxLayout;
        nameField_ = new QLineEdit(entryFields_);
        nameField_->setPlaceholderText(u"Application name to search"_s);
        searchMenu_ = new QToolButton(entryFields_);
        searchMenu_->setText(u"Search"_s);
        searchMenu_->setIcon(editorparts::symbolIcon(u"magnifyingglass", *this));
        searchMenu_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // The button has no action of its own: a press opens the menu straight away.
        searchMenu_->setPopupMode(QToolButton::InstantPopup);
        auto* menu = new QMenu(searchMenu_);
        menu->addAction(editorparts::symbolIcon(u"bag", *this), u"Mac App Store\u2026"_s, this,
            [this] { inputs_.actions.searchStore(); });
        menu->addAction(editorparts::symbolIcon(u"globe", *this), u"Search Website\u2026"_s, this,
            [this] { inputs_.actions.searchWebsite(); });
        searchMenu_->setMenu(menu);
        nameRow->addWidget(nameField_, 1);
        nameRow->addWidget(searchMenu_);
        fields->addLayout(nameRow);

        auto* searchNote = editorparts::secondaryLabel(
            u"Search uses the typed name. It doesn't rename the package entry."_s, entryFields_);
        searchNote->setFont(editorparts::smallCaptionFont(*this));
        searchNote->setWordWrap(true);
        fields->addWidget(searchNote);

        // The labelled rows share one column of labels.
        auto* labelled = new QGridLayout;
        bundleField_ = new QLineEdit(entryFields_);
        bundleField_->setPlaceholderText(u"com.company.Application"_s);
        aliasesField_ = new QLineEdit(entryFields_);
        aliasesField_->setPlaceholderText(u"Comma-separated aliases"_s);
        labelled->addWidget(new QLabel(u"Bundle Identifier"_s, entryFields_), 0, 0);
        labelled->addWidget(bundleField_, 0, 1);
        labelled->addWidget(new QLabel(u"Aliases"_s, entryFields_), 1, 0);
        labelled->addWidget(aliasesField_, 1, 1);
        labelled->setColumnStretch(1, 1);
        fields->addLayout(labelled);

        fields->addWidget(shell::sunkenLine(entryFields_));
        auto* colorTitle = new QLabel(u"Application Color (optional)"_s, entryFields_);
        colorTitle->setFont(editorparts::sizedFont(*this, 11, true));
        fields->addWidget(colorTitle);

        auto* colorRow = new QHBoxLayout;
        colorRow->setSpacing(10);
        colorWell_ = new EntryColorWell(entryFields_);
        colorField_ = new QLineEdit(entryFields_);
        colorField_->setPlaceholderText(u"#RRGGBB"_s);
        colorField_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        auto* clear = new QPushButton(editorparts::symbolIcon(u"xmark.circle", *this), u"Clear"_s, entryFields_);
        clear->setAutoDefault(false);
        clearColor_ = clear;
        colorRow->addWidget(colorWell_);
        colorRow->addWidget(colorField_, 1);
        colorRow->addWidget(clear);
        fields->addLayout(colorRow);
    }
    selection->addWidget(entryFields_);

    themeNote_ = editorparts::secondaryLabel(u"Theme image \u00B7 no application name, bundle ID or app color"_s, selection_);
    themeNote_->setFont(editorparts::captionFont(*this));
    themeNote_->setWordWrap(true);
    selection->addWidget(themeNote_);

    iconFile_ = editorparts::secondaryLabel(QString(), selection_);
    iconFile_->setFont(editorparts::captionFont(*this));
    iconFile_->setWordWrap(true);
    auto* iconFileRow = new QHBoxLayout;
    iconFileRow->addWidget(new QLabel(u"Icon file"_s, selection_));
    iconFileRow->addWidget(iconFile_, 1);
    selection->addLayout(iconFileRow);
    selection->addStretch(1);
    faces_->addWidget(selection_);

    // textEdited is raised by the user's typing and not by setText, which is what lets showText
    // fill these fields without writing to the document or the state.
    connect(nameField_, &QLineEdit::textEdited, this, [this](const QString& text) { inputs_.state.setNewName(text); });
    connect(bundleField_, &QLineEdit::textEdited, this,
        [this](const QString& text) { writeField(bundleField_, bundleIdentifierKey, text); });
    connect(aliasesField_, &QLineEdit::textEdited, this,
        [this](const QString& text) { writeField(aliasesField_, aliasesKey, text); });
    connect(colorField_, &QLineEdit::textEdited, this,
        [this](const QString& text) { writeField(colorField_, colorHexKey, text); });
    connect(static_cast<QToolButton*>(colorWell_), &QToolButton::clicked, this, &ApplicationDetailsPane::pickColor);
    connect(static_cast<QPushButton*>(clearColor_), &QPushButton::clicked, this, [this] {
        // Written straight to the document and not through writeField, so writingField_ stays null
        // and the colour field is refreshed along with the others.
        inputs_.document.setSelectedField(colorHexKey, QString());
        inputs_.actions.syncPreviewColor();
    });

    // A new selection may need another face, hence the full refresh; the two signals after it
    // change contents but not which face belongs on show.
    connect(&document, &DezePackageDocument::selectedNameChanged, this, &ApplicationDetailsPane::refresh);
    connect(&document, &DezePackageDocument::applicationsChanged, this, &ApplicationDetailsPane::refreshFields);
    connect(&document, &DezePackageDocument::themeIconsChanged, this, &ApplicationDetailsPane::refreshFields);
    connect(&state, &EditorViewState::newNameChanged, this, [this] {
        // The name can be set from elsewhere too. When the change came from typing here, the texts
        // are already equal and the cursor stays where it is.
        showText(nameField_, inputs_.state.newName());
        refreshSearchEnabled();
    });
    // The signals connected above tell of later changes only, so the present name and selection
    // are read once by hand.
    showText(nameField_, state.newName());
    refresh();
}

ApplicationDetailsPane::Face ApplicationDetailsPane::face() const
{
    // Asked first, because with nothing selected the entry fields may be left unhidden on the page
    // behind the placeholder.
    if (faces_->currentWidget() == placeholder_)
        return Face::placeholder;
    // isHidden reports what setHidden was told, whereas isVisible would be false as long as the
    // window isn't shown, so the answer holds before the pane appears on screen.
    return entryFields_->isHidden() ? Face::themeSlot : Face::entry;
}

QColor ApplicationDetailsPane::shownWellColor() const
{
    return static_cast<const EntryColorWell*>(colorWell_)->shownColor();
}

bool ApplicationDetailsPane::wellShowsHand() const
{
    return static_cast<const EntryColorWell*>(colorWell_)->showsHand();
}

void ApplicationDetailsPane::refresh()
{
    // The stack has one page for both kinds of selection; which of the two it is shows in what is
    // hidden on that page. A theme slot hides the entry fields and shows the note, an entry does
    // the reverse.
    const bool selected = inputs_.document.selectedName().has_value();
    faces_->setCurrentWidget(selected ? selection_ : placeholder_);
    const bool themeSlot = inputs_.document.selectedThemeSlotKey().has_value();
    entryFields_->setHidden(themeSlot);
    themeNote_->setHidden(!themeSlot);
    refreshFields();
    refreshSearchEnabled();
}

void ApplicationDetailsPane::refreshFields()
{
    const DezePackageDocument& document = inputs_.document;
    // The field being typed in keeps its text: "Safari, " is stored as one alias.
    for (auto [field, key] : { std::pair { bundleField_, bundleIdentifierKey }, std::pair { aliasesField_, aliasesKey },
             std::pair { colorField_, colorHexKey } })
        if (field != writingField_)
            showText(field, document.selectedEntryText(key));

    // With no colour from the document the well gets an empty value, which makes it show the grey
    // and the hand.
    const auto hex = document.selectedColorHex();
    static_cast<EntryColorWell*>(colorWell_)->showColor(hex ? std::optional(QColor(*hex)) : std::nullopt);

    // A theme slot's file is looked up in the document's theme icons, an entry's in its own
    // iconName field. A slot missing from the theme icons and an entry with an empty icon name
    // both read "(Default)".
    if (const auto slot = document.selectedThemeSlotKey()) {
        const auto it = document.themeIcons().constFind(*slot);
        iconFile_->setText(it == document.themeIcons().cend() ? u"(Default)"_s : *it);
    } else {
        const QString icon = document.selectedEntryText(iconNameKey);
        iconFile_->setText(icon.isEmpty() ? u"(Default)"_s : icon);
    }
}

void ApplicationDetailsPane::refreshSearchEnabled()
{
    // Blanks alone don't count as a name: "   " keeps the menu disabled, "Safari " enables it.
    searchMenu_->setEnabled(!inputs_.state.newName().trimmed().isEmpty());
}

void ApplicationDetailsPane::writeField(QLineEdit* field, const QString& key, const QString& text)
{
    // Only the refresh this write causes passes over the field.
    writingField_ = field;
    // The field must be marked before this call and released after it, because the document's
    // change signals run refreshFields from inside it. Marked too late, the field would have its
    // text replaced under the cursor; never released, it would miss the next change of selection.
    inputs_.document.setSelectedField(key, text);
    writingField_ = nullptr;
    // Comes after the write, so that the preview is synchronised with the new colour and not the
    // one before it.
    if (key == colorHexKey)
        inputs_.actions.syncPreviewColor();
}

void ApplicationDetailsPane::pickColor()
{
    const auto target = inputs_.document.selectedName();
    // Without a selection there is nothing to colour, and a theme slot takes no application
    // colour, so the panel isn't opened.
    if (!target || inputs_.document.selectedThemeSlotKey())
        return;
    // The panel is given the colour with a "Custom:" prefix, so "#FF8800" goes in as
    // "Custom:#FF8800"; applyPickedColor takes the prefix off again. Without a colour the panel
    // starts with none.
    const auto hex = inputs_.document.selectedColorHex();
    // The panel keeps sending colours while it is up: they belong to the entry it was opened for.
    inputs_.colorPicker.present(hex ? std::optional(u"Custom:"_s + *hex) : std::nullopt,
        [self = QPointer(this), target](const std::optional<QString>& name) {
            // The panel may still call after the pane is gone, which the guarded pointer notices,
            // and a call without a name carries no colour to apply.
            if (ApplicationDetailsPane* pane = self.get(); pane && name)
                pane->applyPickedColor(*target, *name);
        });
}


void ApplicationDetailsPane::applyPickedColor(const QString& target, QString name)
{
    // Colours that arrive after the selection has moved on are dropped, so they can't land on
    // another entry. An empty selection is unequal to any target as well.
    if (inputs_.document.selectedName() != target)
        return;
    name.remove(u"Custom:"_s);
    // A name that came without the prefix is unchanged by the removal. QColor reads forms such as
    // "#FF8800" and SVG colour names; a text it can't read gives an invalid colour, and the entry
    // keeps the one it has.
    const QColor color(name);
    if (!color.isValid())
        return;
    inputs_.document.setSelectedColor(color);
    inputs_.actions.syncPreviewColor();
}

} // namespace deze::packages
