/*
 * Turns the search text into a column of reusable row buttons, with a label for the case of no
 * results. rebuild() is the one place that asks for results: it runs on state changes and on a new
 * application index, and returns early when neither the text nor the index is new. A row's object
 * name holds the path of the application it shows; refilling, and finding the application for the
 * context menu, both depend on it.
 */
#include "startmenu/views/SearchResultsList.h"

#include "appearance/Glyphs.h"
#include "appearance/PanelAppearance.h"
#include "appearance/TaskbarPalette.h"
#include "appearance/views/AppearanceScope.h"
#include "model/AppModel.h"
#include "startmenu/ApplicationSearch.h"
#include "startmenu/views/StartMenuRowButton.h"
#include "startmenu/views/StartMenuView.h"

#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace deze::startmenu {

SearchResultsList::SearchResultsList(
    AppModel& model, StartMenuView& view, ApplicationSearch& search, QWidget* parent)
    : QWidget(parent),
      model_(model),
      view_(view),
      search_(search),
      layout_(new QVBoxLayout(this)),
      empty_(new QLabel(this))
{
    setObjectName(u"searchResultsList"_s);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    empty_->setObjectName(u"searchEmptyText"_s);
    empty_->setAlignment(Qt::AlignCenter);
    layout_->addWidget(empty_);
    layout_->addStretch(1);
    connect(&view_.state(), &StartMenuState::changed, this, &SearchResultsList::rebuild);
    connect(&search_.catalogue(), &ApplicationCatalogue::indexChanged, this, [this] {
        // The text may be the same while the index is new, so the early return in rebuild() has to
        // be switched off. Emptying the names makes the rows refill too, as an application at an
        // unchanged path may have a new name or icon.
        built_ = false;
        for (auto* row : rows_)
            row->setObjectName(QString());
        rebuild();
    });
    model_.onChanges(appearance::PanelAppearance::reads(), this, [this] {
        QColor ink = appearance::TaskbarPalette::fromContext(appearance::AppearanceScope::of(this)).color();
        ink.setAlphaF(ink.alphaF() * 0.55f);
        QPalette colors = empty_->palette();
        colors.setColor(QPalette::WindowText, ink);
        empty_->setPalette(colors);
    });
    rebuild();
}

std::vector<StartMenuRowButton*> SearchResultsList::rows() const
{
    // rebuild() has made at least as many rows as there are results, which keeps this range inside
    // rows_. Hidden spare rows at the end are left out.
    return { rows_.begin(), rows_.begin() + static_cast<std::ptrdiff_t>(shown_.size()) };
}

void SearchResultsList::rebuild()
{
    const QString text = view_.state().applicationSearch();
    // Blinks and list switches change the state too; the rows follow the text and the index.
    if (built_ && text == shownFor_)
        return;
    built_ = true;
    shownFor_ = text;
    shown_ = search_.results(text);
    // While the first index is read, a search with a text says nothing yet.
    const bool waiting = shown_.isEmpty() && !text.trimmed().isEmpty() && !search_.catalogue().scanned();
    // A text of spaces only does not count as waiting, so the label can show for it even before
    // the first scan is done.
    empty_->setVisible(shown_.isEmpty() && !waiting);
    empty_->setText(ApplicationSearch::emptyText(text));
    // The rows are kept and refilled: a keystroke changes texts and icons, not widgets.
    while (rows_.size() < static_cast<std::size_t>(shown_.size()))
        rows_.push_back(makeRow(static_cast<int>(rows_.size())));
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        auto* row = rows_[i];
        const bool used = i < static_cast<std::size_t>(shown_.size());
        if (used) {
            const auto& application = shown_.at(static_cast<qsizetype>(i));
            // Rows whose path stays are left alone. When results A, B become A, C, only the second
            // row gets a new text, icon and menu.
            if (row->objectName() != application.path) {
                row->setObjectName(application.path);
                row->setText(application.name);
                row->setPaintNote(u"search:"_s + application.name);
                row->setIcon(search_.iconOf(application));
                // The menu names the application it was made for.
                delete row->findChild<QMenu*>(u"searchRowMenu"_s);
            }
        } else {
            // Without a name a spare row matches no path, so its next use refills it fully.
            row->setObjectName(QString());
        }
        row->setVisible(used);
    }
}

// The index must equal the number of rows made so far: it is both the place in the layout, ahead
// of the label and the stretch, and the result that the row shows.
StartMenuRowButton* SearchResultsList::makeRow(int index)
{
    // Hover zoom anchored at the leading edge.
    auto* row
        = new StartMenuRowButton(model_, StartMenuRowStyles::Style::menuRow, this, true, QPointF(0, 0.5));
    // The handler keeps the index and not an application, because the row is refilled with other
    // results later. The range check covers a list that has become shorter.
    connect(row, &QAbstractButton::clicked, this, [this, index] {
        if (index >= shown_.size())
            return;
        search_.openApplication(shown_.at(index));
        if (view_.actions().dismiss)
            view_.actions().dismiss();
    });
    row->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(row, &QWidget::customContextMenuRequested, this,
        [this, row](const QPoint& at) { rowMenu(row)->popup(row->mapToGlobal(at)); });
    layout_->insertWidget(index, row);
    return row;
}

// Made on first request and kept as a child of the row until rebuild() refills the row. If no
// shown result has the row's path, the menu comes back without entries.
QMenu* SearchResultsList::rowMenu(StartMenuRowButton* row)
{
    auto* menu = row->findChild<QMenu*>(u"searchRowMenu"_s);
    if (menu)
        return menu;
    menu = new QMenu(row);
    menu->setObjectName(u"searchRowMenu"_s);
    const QString path = row->objectName();
    const auto found
        = std::find_if(shown_.begin(), shown_.end(), [&](const auto& a) { return a.path == path; });
    if (found == shown_.end())
        return menu;
    // A copy, since rebuild() replaces shown_ and would leave the action with a dangling
    // reference.
    const SearchableApplication application = *found;
    menu->addAction(appearance::Glyphs::icon(u"folder", 13, appearance::GlyphWeight::Regular, Qt::black),
        u"Open Location"_s, this, [this, application] { search_.revealApplicationInFinder(application); });
    return menu;
}

} // namespace deze::startmenu
