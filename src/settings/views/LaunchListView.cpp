/*
 * Builds a row of folder tabs above a stack of pages and keeps both in step with the tab held in
 * LaunchListState. A click on a tab only calls selectTab; the view itself follows the state's
 * changed signal in showSelectedTab, which drops stale pages, makes the wanted page if none is
 * kept and marks the buttons. Colours take a second path: a setting change in the model leads to
 * refreshPalette, which hands a differing palette down through carrySettingsPalette. The strip,
 * the dividers and the page ground look their colours up at each paint, so they keep none
 * themselves.
 */
#include "settings/views/LaunchListView.h"

#include "model/AppModel.h"
#include "settings/LaunchListState.h"
#include "settings/SettingsLog.h"
#include "settings/views/LaunchListPages.h"
#include "settings/views/TabChrome.h"
#include "shell/views/SettingsPaletteScope.h"
#include "shell/views/TabHeader.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {

struct TabLook {
    LaunchListTab tab;
    FolderTabButton::Label label;
    const char16_t* symbol;
    // A divider follows the tab.
    bool dividerAfter = false;
};

// The tab row, left to right.
constexpr TabLook tabRowLooks[] = {
    { LaunchListTab::settings, FolderTabButton::Label::GlyphAndTitle, u"gearshape" },
    { LaunchListTab::appIcons, FolderTabButton::Label::Glyph, u"paintpalette", true },
    { LaunchListTab::quicklyLaunch, FolderTabButton::Label::Glyph, u"bolt.horizontal" },
    { LaunchListTab::favorites, FolderTabButton::Label::Glyph, u"star" },
    { LaunchListTab::all, FolderTabButton::Label::CombinedGlyph, u"", true },
    { LaunchListTab::customCommands, FolderTabButton::Label::Glyph, u"command" },
    { LaunchListTab::tweaks, FolderTabButton::Label::Glyph, u"hammer" },
    { LaunchListTab::homebrew, FolderTabButton::Label::Glyph, u"mug", true },
    { LaunchListTab::packager, FolderTabButton::Label::Glyph, u"shippingbox", true },
    { LaunchListTab::help, FolderTabButton::Label::Glyph, u"questionmark.circle" },
};

// Multiplies the colour's own alpha rather than replacing it: a colour already at 0.5, asked for
// at 0.5, comes out at 0.25.
QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(static_cast<float>(color.alphaF() * alpha));
    return color;
}

// The tab strip, the page ground and the window all take the page colour from here, so they fall
// back to the same built-in ground when the palette names no background.
QColor pageColor(const shell::SettingsPalette& palette)
{
    return palette.background.value_or(builtInPageBackground());
}

// Falls back to the widget's own window text colour, so a palette without a text colour still
// gives a usable tint.
QColor primaryOf(const QWidget& widget, const shell::SettingsPalette& palette)
{
    return palette.text.value_or(widget.palette().color(QPalette::WindowText));
}

// The strip behind the tabs, with the line under it; the selected tab's colour runs on through the
// line, so the tab joins its page.
class TabRowStrip final : public QWidget {
public:
    explicit TabRowStrip(QWidget* parent) : QWidget(parent) { }
    // Asked at each paint, so the strip keeps no selection. It may be unset or return null; the
    // line then runs unbroken.
    std::function<const FolderTabButton*()> selected;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const shell::SettingsPalette palette = shell::settingsPaletteOf(this);
        // Leaves the bottom pixel row for the line: at a height of 40 the strip fills rows 0 to 38
        // and the line takes row 39.
        const QRect strip = rect().adjusted(0, 0, 0, -1);
        // A row colour from the palette is thinned by the layer opacity only under glass; without
        // one, the text colour at 5 percent makes a faint tint.
        if (palette.tabRow)
            painter.fillRect(strip, withAlpha(*palette.tabRow, palette.glass ? palette.layerOpacity : 1.0));
        else
            painter.fillRect(strip, withAlpha(primaryOf(*this, palette), 0.05));
        const QRect line(0, height() - 1, width(), 1);
        painter.fillRect(line, shell::ThinDivider::lineColor(this));
        if (const FolderTabButton* tab = selected ? selected() : nullptr) {
            // One pixel in from both sides, so the tab's outer columns keep the line: a tab at x
            // 20 and 60 wide opens it from 21 to 78.
            const QRect under(tab->x() + 1, height() - 1, tab->width() - 2, 1);
            // The page colour goes down first to cover the line; a tab colour with any
            // transparency would otherwise let it show through. The tab colour must therefore come
            // second.
            painter.fillRect(under, pageColor(palette));
            painter.fillRect(under, FolderTabButton::tabColor(this));
        }
    }
};

// A short upright line between groups of tabs, in the palette's line colour.
class RowDivider final : public QWidget {
public:
    explicit RowDivider(QWidget* parent) : QWidget(parent) { setFixedSize(1, 22); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), shell::ThinDivider::lineColor(this));
    }
};

// The selected page's ground: the page colour at the palette's opacity.
class ContentArea final : public QStackedWidget {
public:
    explicit ContentArea(QWidget* parent) : QStackedWidget(parent) { }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const shell::SettingsPalette palette = shell::settingsPaletteOf(this);
        painter.fillRect(rect(), withAlpha(pageColor(palette), palette.opacity));
    }
};

} // namespace

// The model, the state and the pages are kept by reference and must outlive the view. The changed
// and settingChanged connections come last, after the widgets and the palette they work on exist.
LaunchListView::LaunchListView(
    AppModel& model, LaunchListState& state, LaunchListPages& pages, QWidget* parent)
    : QWidget(parent), model_(model), state_(state), pages_(pages)
{
    setObjectName(u"launchListView"_s);
    setMinimumSize(1080, 520);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* strip = new TabRowStrip(this);
    strip->setObjectName(u"settingsTabRow"_s);
    tabRow_ = strip;
    auto* row = new QHBoxLayout(strip);
    // One point at the foot for the line under the row.
    row->setContentsMargins(14, 10, 14, 1);
    row->setSpacing(6);
    for (const TabLook& look : tabRowLooks) {
        const QString title = launchListTabTitle(look.tab);
        auto* button = new FolderTabButton(title, strip);
        button->setObjectName(u"settingsTab."_s + title);
        button->setLabel(look.label, QString::fromUtf16(look.symbol));
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // A page that is not in this build is not offered.
        button->setEnabled(pages_.hasPage(look.tab));
        const LaunchListTab tab = look.tab;
        connect(button, &QAbstractButton::clicked, this, [this, tab] { state_.selectTab(tab); });
        row->addWidget(button, 0, Qt::AlignBottom);
        buttons_.insert(tab, button);
        if (look.dividerAfter) {
            auto* divider = new RowDivider(strip);
            // The holder pads the 1 by 22 divider to 9 by 29, with 7 points below it, so that
            // bottom alignment leaves it raised beside the tabs instead of standing on the line.
            auto* holder = new QWidget(strip);
            auto* pad = new QHBoxLayout(holder);
            pad->setContentsMargins(4, 0, 4, 7);
            pad->addWidget(divider);
            row->addWidget(holder, 0, Qt::AlignBottom);
        }
    }
    row->addStretch(1);
    // A tab without a button gives null here, which the strip's paint accepts.
    strip->selected = [this] { return buttons_.value(state_.tab()); };
    column->addWidget(strip);

    stack_ = new ContentArea(this);
    stack_->setObjectName(u"settingsContent"_s);
    // The placeholder goes in first and is not removed, so the stack still has a widget to show
    // when a stale page is taken out.
    noPage_ = new QWidget(stack_);
    noPage_->setObjectName(u"settingsNoPage"_s);
    stack_->addWidget(noPage_);
    column->addWidget(stack_, 1);

    // The palette and the text colour are in place before the first page is made, so that page
    // starts under a view that already carries them.
    palette_ = settingsPaletteFromModel(model_);
    shell::carrySettingsPalette(*this, palette_);
    applySettingsTextColor(*this, palette_.text);
    showSelectedTab();
    connect(&state_, &LaunchListState::changed, this, &LaunchListView::showSelectedTab);
    connect(&model_, &AppModel::settingChanged, this, &LaunchListView::refreshPalette);
}

// Tells the placeholder apart from a real page, so callers get null rather than an empty widget.
QWidget* LaunchListView::currentPage() const
{
    QWidget* shown = stack_->currentWidget();
    return shown == noPage_ ? nullptr : shown;
}

QWidget* LaunchListView::contentArea() const
{
    return stack_;
}

// Collects the state values a tab's page was built from. Tabs under default share one constant
// key, so their pages do not go stale; a commands revision going from 3 to 4 changes only the
// custom commands key.
LaunchListView::PageKey LaunchListView::keyOf(LaunchListTab tab) const
{
    switch (tab) {
    case LaunchListTab::customCommands:
        return { .commandsRevision = state_.commandsRevision() };
    case LaunchListTab::appIcons:
        return { .highlightID = state_.appIconsTaskbarHighlightID(),
            .focusID = state_.appIconsFocusID(),
            .focusRequestID = state_.appIconsFocusRequestID() };
    default:
        return {};
    }
}

// Runs at each change of the state, not just a change of tab, so it must do little when nothing
// differs. It checks the kept pages, hidden ones too, before it looks up the selected one; a stale
// selected page is thus dropped and made again in the same call.
void LaunchListView::showSelectedTab()
{
    // A page made from values that have changed since goes; its tab makes it anew when shown.
    for (auto it = pagesMade_.begin(); it != pagesMade_.end();) {
        if (pageKeys_.value(it.key()) == keyOf(it.key())) {
            ++it;
            continue;
        }
        // removeWidget only takes the page out of the stack, so it still has to be deleted.
        // Deleting later lets a handler of that page which led here finish first. The erase
        // returns the next entry, which keeps the loop valid.
        QWidget* stale = it.value();
        stack_->removeWidget(stale);
        stale->deleteLater();
        pageKeys_.remove(it.key());
        it = pagesMade_.erase(it);
    }
    const LaunchListTab tab = state_.tab();
    QWidget* page = pagesMade_.value(tab);
    // With no page to make, the pointer stays null and the placeholder is shown below.
    if (!page && pages_.hasPage(tab)) {
        page = pages_.makePage(tab, stack_);
        // A page that named itself keeps its name; the others are named after their tab's title.
        page->setObjectName(
            page->objectName().isEmpty() ? u"settingsPage."_s + launchListTabTitle(tab) : page->objectName());
        stack_->addWidget(page);
        pagesMade_.insert(tab, page);
        // The key is stored with the page, as the next pass compares the two; without it a page
        // with a non-default key would be rebuilt each time.
        pageKeys_.insert(tab, keyOf(tab));
    }
    if (stack_->currentWidget() != (page ? page : noPage_))
        qCDebug(lcSettings).noquote() << "shows tab" << launchListTabTitle(tab) << (page ? "" : "(no page)");
    stack_->setCurrentWidget(page ? page : noPage_);
    for (auto it = buttons_.cbegin(); it != buttons_.cend(); ++it)
        it.value()->setSelected(it.key() == tab);
    // The strip paints the opening under the selected tab, so it has to be repainted when the
    // selection moves.
    tabRow_->update();
}

// Called for a change of any setting, so it stops early when the palette comes out equal.
void LaunchListView::refreshPalette()
{
    const shell::SettingsPalette palette = settingsPaletteFromModel(model_);
    if (palette == palette_)
        return;
    // Compared before palette_ is overwritten, as the old text colour is gone after that. The text
    // colours are then only touched when they differ.
    const bool textChanged = palette.text != palette_.text;
    palette_ = palette;
    shell::carrySettingsPalette(*this, palette_);
    if (!textChanged)
        return;
    if (palette_.text)
        applySettingsTextColor(*this, palette_.text);
    else
        setPalette(QPalette()); // back to the inherited text colours
}

void LaunchListView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor page = pageColor(palette_);
    if (!palette_.glass) {
        painter.fillRect(rect(), page);
        return;
    }
    // Glass: X11 has no blur behind a window, so the glass is a frosted wash of the page colour.
    QLinearGradient frost(rect().topLeft(), rect().bottomLeft());
    // The top is 18 percent brighter than the page colour and fades to it at the foot: a
    // brightness of 200 starts at 236.
    frost.setColorAt(0, page.lighter(118));
    frost.setColorAt(1, page);
    painter.fillRect(rect(), frost);
}

} // namespace deze::settings
