#include "appearance/page/views/ApplicationWindowColorsView.h"

#include "appearance/Glyphs.h"
#include "appearance/OwnApplicationIcon.h"
#include "appearance/page/ApplicationWindowColorsPage.h"
#include "appearance/page/ColorsPageRows.h"
#include "appearance/page/views/WindowColorRow.h"
#include "appearance/views/HelpButton.h"
#include "appearance/views/TabCloseButton.h"
#include "appearance/views/TabSystemColorPicker.h"
#include "model/AppModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace deze::appearance {

namespace {

const QString pageTitle = u"Application Icons & Window Colors"_s;
constexpr int pickerWidth = 280;

QIcon glyphIcon(QStringView name, const QWidget& widget, double size = 13)
{
    return QIcon(QPixmap::fromImage(
        Glyphs::image(name, size, GlyphWeight::Regular, widget.palette().color(QPalette::ButtonText), 2.0)));
}

QLabel* glyphLabel(QStringView glyph, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    auto* icon = new QLabel(box);
    icon->setPixmap(glyphIcon(glyph, *parent).pixmap(16, 16));
    row->addWidget(icon);
    label->setParent(box);
    row->addWidget(label);
    return label;
}

QWidget* labelBox(QLabel* label)
{
    return label->parentWidget();
}

QFont callout(QFont font)
{
    font.setPointSizeF(std::max(1.0, font.pointSizeF() - 1));
    return font;
}

QLabel* sectionHeading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

ApplicationWindowColorsView::ApplicationWindowColorsView(Services services, QWidget* parent)
    : QWidget(parent), s_(std::move(services))
{
    setObjectName(u"applicationWindowColorsView"_s);
    setMinimumSize(minimumPageSize);
    page_ = new ApplicationWindowColorsPage(s_.page, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    QWidget* title = makeTitleRow();
    QWidget* intro = makeIntroRow();
    // The header runs to the tab's edges, past the page's padding.
    outer->addWidget(s_.header ? s_.header(title, intro, this) : title);

    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(18, 12, 18, 18);
    layout->setSpacing(12);
    outer->addWidget(body, 1);

    scroll_ = new QScrollArea(body);
    scroll_->setObjectName(u"applicationColorsRows"_s);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    column_ = new QWidget(scroll_);
    columnLayout_ = new QVBoxLayout(column_);
    columnLayout_->setContentsMargins(0, 0, 6, 0);
    columnLayout_->setSpacing(8);
    columnLayout_->addStretch(1);
    scroll_->setWidget(column_);
    layout->addWidget(scroll_, 1);
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        const QScrollBar* bar = scroll_->verticalScrollBar();
        if (value >= bar->maximum() - scroll_->viewport()->height())
            buildMoreRows();
    });

    auto* divider = new QFrame(body);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    layout->addWidget(divider);
    layout->addWidget(makeGlassRow());
    layout->addWidget(makeFooterRow());

    connect(page_, &ApplicationWindowColorsPage::changed, this, [this] {
        refreshPicker();
        scheduleRebuild();
    });
    connect(&s_.model, &AppModel::changed, this, [this] {
        refreshGlass();
        scheduleRebuild();
    });
    refreshPicker();
    refreshGlass();
    rebuildRows();
}

QWidget* ApplicationWindowColorsView::makeTitleRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto* image = new QLabel(row);
    image->setPixmap(QIcon(OwnApplicationIcon::resourcePath).pixmap(36, 36));
    layout->addWidget(image);
    auto* title = new QLabel(pageTitle, row);
    title->setObjectName(u"pageTitle"_s);
    QFont font = title->font();
    font.setPointSizeF(font.pointSizeF() + 4);
    font.setBold(true);
    title->setFont(font);
    // One line at its own size, never squeezed.
    title->setMinimumWidth(title->sizeHint().width());
    layout->addWidget(title);
    layout->addWidget(new HelpButton(pageTitle, s_.requests, row));
    layout->addStretch(1);

    QLabel* packs = glyphLabel(u"square.stack.3d.up", u"Available Icon Packs:"_s, row);
    QFont semibold = callout(packs->font());
    semibold.setWeight(QFont::DemiBold);
    packs->setFont(semibold);
    labelBox(packs)->setToolTip(u"Choose an installed icon pack"_s);
    layout->addWidget(labelBox(packs));

    packButton_ = new QPushButton(row);
    packButton_->setObjectName(u"iconPackPicker"_s);
    packButton_->setFixedWidth(pickerWidth);
    auto* content = new QHBoxLayout(packButton_);
    content->setContentsMargins(8, 0, 8, 0);
    content->setSpacing(6);
    auto* packTitle = new QLabel(packButton_);
    packTitle->setObjectName(u"iconPackTitle"_s);
    packTitle->setTextFormat(Qt::PlainText);
    packTitle->setAttribute(Qt::WA_TransparentForMouseEvents);
    content->addWidget(packTitle, 1);
    content->addSpacing(4);
    auto* chevron = new QLabel(packButton_);
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    chevron->setPixmap(QPixmap::fromImage(Glyphs::image(
        u"chevron.down", 9, GlyphWeight::Semibold, palette().color(QPalette::ButtonText), 2.0)));
    content->addWidget(chevron);
    // The menu opens a turn after the click has been handled.
    connect(packButton_, &QPushButton::clicked, this,
        [this] { QTimer::singleShot(0, this, [this] { showIconPackMenu(); }); });
    layout->addWidget(packButton_);
    return row;
}

QWidget* ApplicationWindowColorsView::makeIntroRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto* intro
        = new QLabel(u"Click a color preview to choose its color. Saved application colors and current "
                     u"custom window colors are shown first; all open applications and windows follow "
                     u"below."_s,
            row);
    intro->setObjectName(u"pageIntro"_s);
    intro->setWordWrap(true);
    intro->setFont(callout(intro->font()));
    intro->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(intro, 1);
    layout->addSpacing(8);
    saveLoadButton_ = new QToolButton(row);
    saveLoadButton_->setObjectName(u"iconsSaveLoadMenu"_s);
    saveLoadButton_->setText(u"Save/Load"_s);
    saveLoadButton_->setIcon(glyphIcon(u"externaldrive", *this));
    saveLoadButton_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    saveLoadButton_->setPopupMode(QToolButton::InstantPopup);
    saveLoadButton_->setMenu(makeSaveLoadMenu(*page_, saveLoadButton_));
    layout->addWidget(saveLoadButton_);
    return row;
}

QMenu* ApplicationWindowColorsView::makeSaveLoadMenu(ApplicationWindowColorsPage& page, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(u"iconsSaveLoadEntries"_s);
    ApplicationWindowColorsPage* p = &page;
    const auto add
        = [menu, p](QStringView symbol, const QString& title, void (ApplicationWindowColorsPage::*run)()) {
              QAction* action = menu->addAction(glyphIcon(symbol, *menu), title);
              // Not inside the menu's own callback: the alerts it asks are modal.
              QObject::connect(action, &QAction::triggered, p,
                  [p, run] { QTimer::singleShot(0, p, [p, run] { (p->*run)(); }); });
          };
    add(u"square.and.arrow.down.on.square", u"Save\u2026"_s,
        &ApplicationWindowColorsPage::saveManualIconPack);
    menu->addSeparator();
    add(u"square.and.arrow.up", u"Export\u2026"_s, &ApplicationWindowColorsPage::presentExportIconPackSheet);
    add(u"square.and.arrow.down", u"Import\u2026"_s, &ApplicationWindowColorsPage::importPackageOrPreset);
    menu->addSeparator();
    add(u"arrow.counterclockwise", u"Icon Defaults"_s,
        &ApplicationWindowColorsPage::confirmRestoreDefaultIcons);
    add(u"paintpalette", u"Color Defaults"_s, &ApplicationWindowColorsPage::confirmRestoreDefaultColors);
    return menu;
}

QMenu* ApplicationWindowColorsView::makeIconPackMenu(const QStringList& packs, const QString& selected,
    std::function<void(const QString&)> chosen, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(u"iconPackMenu"_s);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* manual = menu->addAction(
        ApplicationWindowColorsPage::iconPackTitle(ApplicationWindowColorsPage::manualPack));
    manual->setEnabled(false);
    for (const QString& pack : packs) {
        QAction* item = menu->addAction(pack);
        item->setData(pack);
        item->setCheckable(true);
        item->setChecked(pack == selected);
    }
    QObject::connect(menu, &QMenu::triggered, menu, [chosen = std::move(chosen), parent](QAction* action) {
        if (action->data().typeId() != QMetaType::QString || !chosen)
            return;
        // After the menu has closed.
        QTimer::singleShot(0, parent, [chosen, name = action->data().toString()] { chosen(name); });
    });
    return menu;
}

void ApplicationWindowColorsView::showIconPackMenu()
{
    if (packMenu_)
        packMenu_->close();
    ApplicationWindowColorsPage* page = page_;
    packMenu_ = makeIconPackMenu(
        page_->availableIconPacks(), page_->selectedIconPack(),
        [page](const QString& name) { page->showIconPackDialog(name); }, this);
    packMenu_->popup(QCursor::pos());
}

QWidget* ApplicationWindowColorsView::makeGlassRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    QLabel* overlays = glyphLabel(u"swatchpalette", u"Color Overlays"_s, row);
    overlays->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(labelBox(overlays));

    glass_ = new QCheckBox(u"Glass"_s, row);
    glass_->setObjectName(u"application-colors-glass"_s);
    glass_->setIcon(glyphIcon(u"cube.transparent", *this));
    glass_->setToolTip(u"Use glass for highlight and application colors."_s);
    connect(glass_, &QCheckBox::toggled, this, [this](bool on) { page_->setUseGlass(on); });
    layout->addWidget(glass_);

    tint_ = new QComboBox(row);
    tint_->setObjectName(u"application-colors-glass-tint"_s);
    tint_->setAccessibleName(u"Glass tint"_s);
    tint_->setFixedWidth(120);
    tint_->addItem(glyphIcon(u"paintbrush.fill", *this), u"Tinted"_s, true);
    tint_->addItem(glyphIcon(u"paintbrush", *this), u"Untinted"_s, false);
    connect(tint_, &QComboBox::activated, this, [this](int index) { page_->setGlassTinted(index == 0); });
    layout->addWidget(tint_);
    layout->addStretch(1);

    showAll_ = new QCheckBox(u"Show All Apps"_s, row);
    showAll_->setObjectName(u"showAllApps"_s);
    showAll_->setIcon(glyphIcon(u"square.grid.2x2", *this));
    showAll_->setFont(callout(showAll_->font()));
    connect(showAll_, &QCheckBox::toggled, this, [this](bool on) { page_->setShowAllApps(on); });
    layout->addWidget(showAll_);
    return row;
}

QWidget* ApplicationWindowColorsView::makeFooterRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    const bool editor = page_->packageEditorAvailable();
    auto* image = new QToolButton(row);
    image->setObjectName(u"packageEditorImageButton"_s);
    image->setAutoRaise(true);
    image->setIcon(QIcon(OwnApplicationIcon::packageEditorResourcePath));
    image->setIconSize({ 32, 32 });
    image->setToolTip(u"Open QPAK Packager"_s);
    image->setEnabled(editor);
    connect(image, &QToolButton::clicked, this, [this] { page_->openPackageEditor(); });
    layout->addWidget(image);
    auto* open = new QPushButton(glyphIcon(u"shippingbox", *this), u"Open QPAK Packager"_s, row);
    open->setObjectName(u"openPackageEditor"_s);
    open->setEnabled(editor);
    connect(open, &QPushButton::clicked, this, [this] { page_->openPackageEditor(); });
    layout->addWidget(open);
    layout->addWidget(new TabCloseButton(s_.cancel, row));
    return row;
}

void ApplicationWindowColorsView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    page_->refreshIconPackList();
}

void ApplicationWindowColorsView::refreshPicker()
{
    auto* title = packButton_->findChild<QLabel*>(u"iconPackTitle"_s);
    const QString text = page_->selectedIconPackTitle();
    title->setText(title->fontMetrics().elidedText(text, Qt::ElideRight, pickerWidth - 40));
    title->setToolTip(text);
    packButton_->setAccessibleName(text);
    const QSignalBlocker quiet(showAll_);
    showAll_->setChecked(page_->showAllApps());
}

void ApplicationWindowColorsView::refreshGlass()
{
    const QSignalBlocker quietGlass(glass_);
    const QSignalBlocker quietTint(tint_);
    glass_->setChecked(s_.model.applicationColorsUseGlass());
    tint_->setCurrentIndex(s_.model.applicationColorsGlassTinted() ? 0 : 1);
}

void ApplicationWindowColorsView::scheduleRebuild()
{
    if (std::exchange(rebuildQueued_, true))
        return;
    QTimer::singleShot(0, this, [this] {
        rebuildQueued_ = false;
        rebuildRows();
    });
}

void ApplicationWindowColorsView::rebuildRows()
{
    const bool untinted = s_.model.applicationColorsUseGlass() && !s_.model.applicationColorsGlassTinted();
    const QList<WindowRow> saved = s_.rows.windowColorRows();
    const QList<WindowRow> open = s_.rows.allWindowRows();
    // The model announces every change; the rows are made again only when what they show did.
    QStringList shown { QString::number(page_->iconRefreshID()), untinted ? u"u"_s : u"t"_s };
    for (const auto* list : { &saved, &open }) {
        shown.append(u"|"_s);
        for (const WindowRow& row : *list)
            shown.append(row.id + u'\n' + row.name + u'\n' + row.appName + u'\n' + row.colorName + u'\n'
                + QString::number(row.icon.cacheKey()));
    }
    if (shown == shownRows_)
        return;
    shownRows_ = std::move(shown);
    // As many rows as were made before, so the column does not jump back.
    const std::size_t keep = std::max<std::size_t>(next_, rowBatch);

    while (columnLayout_->count() > 1) {
        QLayoutItem* item = columnLayout_->takeAt(0);
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    pending_.clear();
    next_ = 0;
    built_ = 0;

    ApplicationWindowColorsPage* page = page_;
    TabSystemColorPicker* picker = &s_.colorPicker;
    const auto actionsFor = [page, picker](const QString& id) {
        return WindowColorRow::Actions {
            .pickColor =
                [page, picker, id](const std::optional<QString>& current) {
                    picker->present(current, [page, id](const std::optional<QString>& name) {
                        if (name)
                            page->pickWindowColor(id, *name);
                    });
                },
            .setColor = [page, id](const std::optional<QString>& color) { page->setWindowColor(id, color); },
        };
    };
    const auto heading = [this](const QString& text) {
        pending_.push_back([text](QWidget* parent) { return sectionHeading(text, parent); });
    };
    if (!saved.isEmpty()) {
        heading(u"Saved / Custom Colors"_s);
        for (const WindowRow& row : saved)
            pending_.push_back([row, untinted, actionsFor](QWidget* parent) {
                return new WindowColorRow(
                    WindowColorRow::Kind::saved, row, std::nullopt, untinted, actionsFor(row.id), parent);
            });
    }
    heading(u"Open Windows (Temporary)"_s);
    for (const WindowRow& row : open) {
        const std::optional<QString> current
            = row.colorName.isEmpty() ? std::nullopt : std::optional(row.colorName);
        pending_.push_back([row, current, untinted, actionsFor](QWidget* parent) {
            return new WindowColorRow(
                WindowColorRow::Kind::open, row, current, untinted, actionsFor(row.id), parent);
        });
    }
    buildMoreRows(keep);
}

void ApplicationWindowColorsView::buildMoreRows(std::size_t count)
{
    const std::size_t end = std::min(pending_.size(), next_ + count);
    for (; next_ < end; ++next_) {
        QWidget* row = pending_[next_](column_);
        columnLayout_->insertWidget(columnLayout_->count() - 1, row);
        ++built_;
    }
}

} // namespace deze::appearance
