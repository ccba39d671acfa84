#include "startmenu/views/SearchResultsList.h"

#include "appearance/Glyphs.h"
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
    connect(&model_, &AppModel::changed, this, [this] {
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
    std::vector<StartMenuRowButton*> out;
    for (int i = 0; i < layout_->count(); ++i)
        if (auto* row = qobject_cast<StartMenuRowButton*>(layout_->itemAt(i)->widget()))
            out.push_back(row);
    return out;
}

void SearchResultsList::rebuild()
{
    const QString text = view_.state().applicationSearch();
    // Blinks and list switches change the state too; the rows follow the text only.
    if (built_ && text == shownFor_)
        return;
    built_ = true;
    shownFor_ = text;
    const QList<SearchableApplication> results = search_.results(text);
    for (auto* row : rows())
        delete row;
    shown_ = results;
    empty_->setVisible(results.isEmpty());
    empty_->setText(ApplicationSearch::emptyText(text));
    int index = 0;
    for (const auto& application : results) {
        // Hover zoom anchored at the leading edge.
        auto* row
            = new StartMenuRowButton(model_, StartMenuRowStyles::Style::menuRow, this, true, QPointF(0, 0.5));
        row->setObjectName(application.path);
        row->setText(application.name);
        row->setPaintNote(u"search:"_s + application.name);
        row->setIcon(search_.iconOf(application));
        connect(row, &QAbstractButton::clicked, this, [this, application] {
            search_.openApplication(application);
            if (view_.actions().dismiss)
                view_.actions().dismiss();
        });
        row->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(row, &QWidget::customContextMenuRequested, this,
            [this, row](const QPoint& at) { rowMenu(row)->popup(row->mapToGlobal(at)); });
        layout_->insertWidget(index++, row);
    }
}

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
    const SearchableApplication application = *found;
    menu->addAction(QIcon(QPixmap::fromImage(appearance::Glyphs::image(
                        u"folder", 13, appearance::GlyphWeight::Regular, Qt::black))),
        u"Open Location"_s, this, [this, application] { search_.revealApplicationInFinder(application); });
    return menu;
}

} // namespace deze::startmenu
