/*
 * Lays out the whole settings tab and keeps it matching the shared `state_`. The cards, the
 * request handler and the search change that state and then signal, and refresh() brings the rest
 * in line: the developer section, the cards, the lit rows, the sheets and last a pending search
 * navigation. Sheets are tracked by the address of the flag that opens them, so a raised flag does
 * not open a second window while the first is there. Construction order matters, since the cards
 * use `tabRequests_` and showDeveloperSection() needs the finished column.
 */
#include "settings/views/SettingsTabView.h"

#include "model/AppModel.h"
#include "model/NotificationCenter.h"
#include "platform/SystemInfo.h"
#include "settings/SettingsLog.h"
#include "settings/SettingsTabRequests.h"
#include "settings/SettingsTabState.h"
#include "settings/search/SettingsSearchOpening.h"
#include "settings/views/PermissionsRow.h"
#include "settings/views/SettingsCard.h"
#include "settings/views/SettingsSearchRow.h"
#include "settings/views/search/SettingsSearchSheet.h"
#include "shell/views/StatusPaintNote.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {

// Controls that do something with Return themselves.
bool takesReturn(const QWidget* widget)
{
    // returnPressed() passes the key on to a focused widget of these kinds. qobject_cast also
    // matches subclasses, so a QDoubleSpinBox counts as a QAbstractSpinBox.
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget)
        || qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QAbstractItemView*>(widget)
        || qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget);
}

QHBoxLayout* bareRow()
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    return row;
}

} // namespace

SettingsTabView::SettingsTabView(Inputs inputs, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)), state_(inputs_.state)
{
    setObjectName(u"settingsTabView"_s);
    // Its cards scroll: the header, the permissions row and the card list fit a short window.
    setMinimumSize(980, 400);
    AppModel& model = inputs_.header.model;
    // Made before buildCards(), which dereferences it for the application card. The setParent()
    // call below gives the view ownership.
    tabRequests_ = new SettingsTabRequests(
        { .state = state_, .model = model, .scheduler = inputs_.scheduler, .showPresetsChooser = inputs_.showPresetsChooser });
    tabRequests_->setParent(this);
    opening_ = new SettingsSearchOpening(state_, inputs_.header.launchList, inputs_.requests);
    opening_->setParent(this);
    // Changes reported by either helper end in the same refresh() as those reported by the cards.
    connect(tabRequests_, &SettingsTabRequests::changed, this, &SettingsTabView::refresh);
    connect(tabRequests_, &SettingsTabRequests::scrollRequested, this, &SettingsTabView::scrollToRow);
    connect(opening_, &SettingsSearchOpening::changed, this, &SettingsTabView::refresh);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* headerRow = bareRow();
    headerRow->setContentsMargins(18, 10, 18, 4);
    header_ = new SettingsHeader(inputs_.header, this);
    headerRow->addWidget(header_);
    outer->addLayout(headerRow);
    auto* permissionsRow = bareRow();
    permissionsRow->setContentsMargins(18, 4, 18, 4);
    permissions_ = new PermissionsRow(model, inputs_.permissions, inputs_.requests, this);
    permissionsRow->addWidget(permissions_);
    outer->addLayout(permissionsRow);

    // The scroll area, with its caption lying over its top edge and letting clicks through.
    auto* scrollHolder = new QWidget(this);
    auto* grid = new QGridLayout(scrollHolder);
    grid->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(scrollHolder);
    scroll_->setObjectName(u"settingsTabScroll"_s);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    shell::notePaintsOf(*scroll_->verticalScrollBar(), lcSettings(), u"settingsTabScrollBar"_s);
    page_ = new QWidget(scroll_);
    page_->setObjectName(u"settingsTabPage"_s);
    page_->setAutoFillBackground(false);
    scroll_->viewport()->setAutoFillBackground(false);
    column_ = new QVBoxLayout(page_);
    column_->setContentsMargins(18, 18, 18, 18);
    column_->setSpacing(14);
    // The column is filled before setWidget(), because QScrollArea expects the widget's layout to
    // be in place by then.
    buildCards(*column_, *page_);
    // Takes up spare height so the cards stay together at the top; the developer cards are later
    // inserted before it.
    column_->addStretch(1);
    scroll_->setWidget(page_);
    grid->addWidget(scroll_, 0, 0);
    auto* caption = new QLabel(inputs_.header.model.desktopOffers(platform::DesktopFeature::MacOSServices)
            ? u"Trackpad scroll with 2-finger swipe"_s
            : u"Touchpad scroll with 2-finger swipe"_s,
        scrollHolder);
    caption->setObjectName(u"scrollCaption"_s);
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont small = caption->font();
    small.setPointSizeF(small.pointSizeF() * 0.75);
    caption->setFont(small);
    QPalette palette = caption->palette();
    QColor secondary = palette.color(QPalette::WindowText);
    secondary.setAlphaF(0.55);
    palette.setColor(QPalette::WindowText, secondary);
    caption->setPalette(palette);
    caption->setContentsMargins(0, 3, 0, 0);
    // Goes into the same grid cell as the scroll area and was created after it, so it is stacked
    // above it.
    grid->addWidget(caption, 0, 0, Qt::AlignTop | Qt::AlignHCenter);
    // A hint for the page's top: scrolled away from it, the caption would lie over a row.
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, caption,
        [caption](int value) { caption->setVisible(value == 0); });
    outer->addWidget(scrollHolder, 1);

    // Taken over without calling resizeForDeveloperOptions: only a later change, noticed in
    // refresh(), asks the window to resize.
    shownDeveloper_ = state_.developerOptionsExpanded;
    // Counts a request made before this view existed as seen, so refresh() answers only a
    // different one.
    seenNavigationRequestID_ = state_.settingsSearchNavigationRequestID;
    showDeveloperSection();

    // Not a default button: a control that takes Return keeps it.
    for (const auto key : { Qt::Key_Return, Qt::Key_Enter }) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(
            shortcut, &QShortcut::activated, this, [this, shortcut, key] { returnPressed(*shortcut, key); });
    }
}

SettingsTabView::~SettingsTabView()
{
    // The sheets are windows of their own: they go with the tab.
    for (const auto& sheet : std::as_const(sheets_))
        delete sheet.data();
}

void SettingsTabView::buildCards(QVBoxLayout& column, QWidget& page)
{
    const SettingsCardContents& cards = inputs_.cards;
    shell::Requests& requests = inputs_.requests;
    SettingsCard* application = applicationCard(
        { .services = inputs_.application,
            .state = state_,
            .tabRequests = *tabRequests_,
            .showSettingsSearch = [this] { opening_->showSettingsSearch(); },
            .changed = [this] { refresh(); } },
        &page);
    // The order in which cards are pushed is their order on the page, as the loop below adds them
    // to the column in turn.
    optionCards_.push_back(application);
    optionCards_.push_back(collapsibleCard(u"card.taskbarOptions"_s, u"Taskbar Options"_s,
        viewStateBinding(state_.taskbarOptionsExpanded), cards.taskbarOptions, requests, &page));
    optionCards_.push_back(collapsibleCard(u"card.behaviorAnimation"_s, u"Behavior & Animation"_s,
        viewStateBinding(state_.behaviorAnimationExpanded), cards.behaviorAnimation, requests, &page));
    // This builder returns a complete card, where the other entries only fill one. The name is set
    // here so that both branches yield the same object name.
    if (cards.transparencyIconsColors) {
        SettingsCard* appearance = cards.transparencyIconsColors(viewStateBinding(state_.appearanceExpanded), &page);
        appearance->setObjectName(u"card.transparencyIconsColors"_s);
        optionCards_.push_back(appearance);
    } else {
        optionCards_.push_back(collapsibleCard(u"card.transparencyIconsColors"_s, u"Transparency, Icons & Colors"_s,
            viewStateBinding(state_.appearanceExpanded), {}, requests, &page));
    }
    optionCards_.push_back(collapsibleCard(u"card.notificationsBadges"_s, u"Notifications & Badges"_s,
        viewStateBinding(state_.notificationsExpanded), cards.notificationsBadges, requests, &page));
    optionCards_.push_back(collapsibleCard(u"card.pivoSwitcherOptions"_s, u"Pivo Switcher Options"_s,
        viewStateBinding(state_.piVoExpanded), cards.pivoSwitcherOptions, requests, &page));
    for (SettingsCard* card : optionCards_) {
        column.addWidget(card);
        follow(*card);
    }

    auto* divider = new QFrame(&page);
    divider->setObjectName(u"developerDivider"_s);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    column.addWidget(divider);
    // Only posts a notification; the restart itself is left to whoever listens. The lambda holds
    // the model and not the view.
    developerRow_ = new DeveloperHeaderRow(
        [&model = inputs_.header.model] { model.notificationCenter().post(notification::manualRestartRequested); },
        &page);
    connect(developerRow_, &DeveloperHeaderRow::toggleRequested, this, [this] {
        state_.developerOptionsExpanded = !state_.developerOptionsExpanded;
        refresh();
    });
    column.addWidget(developerRow_);
}

// The signal is used in both directions: a card emits it to ask for a refresh, and refresh() emits
// it on each card to pass a change on. `refreshing_` breaks the loop this makes.
void SettingsTabView::follow(SettingsCard& card)
{
    connect(&card, &SettingsCard::evaluate, this, &SettingsTabView::refresh);
}

// The developer cards count only while they exist: six entries with the section closed, eight with
// it open.
std::vector<SettingsCard*> SettingsTabView::cards() const
{
    std::vector<SettingsCard*> all = optionCards_;
    if (developerExpertCard_)
        all.push_back(developerExpertCard_);
    if (maintenanceCard_)
        all.push_back(maintenanceCard_);
    return all;
}

// Gives null while no sheet is open for the flag. The key is the address, so `flag` has to be the
// member of the tab's state itself; a copy with the same value finds nothing.
QWidget* SettingsTabView::openSheet(const bool& flag) const
{
    return sheets_.value(&flag);
}

void SettingsTabView::refresh()
{
    // The evaluate signals below lead back here through follow(); without this test the calls
    // would recurse without end.
    if (refreshing_)
        return;
    refreshing_ = true;
    // Comes first, so that newly made developer cards take part in the evaluation and the row
    // lighting that follow.
    if (state_.developerOptionsExpanded != shownDeveloper_) {
        shownDeveloper_ = state_.developerOptionsExpanded;
        showDeveloperSection();
        if (inputs_.resizeForDeveloperOptions)
            inputs_.resizeForDeveloperOptions(shownDeveloper_);
    }
    for (SettingsCard* card : cards())
        emit card->evaluate();
    lightRows();
    // A hidden tab opens no sheets. A flag raised in the meantime is picked up by the refresh in
    // showEvent().
    if (isVisible())
        presentSheets();
    refreshing_ = false;
    // Done after `refreshing_` is cleared, so that a refresh caused by the answer is not turned
    // away. The ID is stored before answering, so that such a nested refresh does not answer the
    // same request again.
    if (state_.settingsSearchNavigationRequestID != seenNavigationRequestID_) {
        seenNavigationRequestID_ = state_.settingsSearchNavigationRequestID;
        tabRequests_->answerSearchNavigation();
    }
}

void SettingsTabView::showDeveloperSection()
{
    developerRow_->setExpanded(shownDeveloper_);
    // The cards are deleted, not hidden, so their rows also drop out of the searches in
    // lightRows() and scrollToRow().
    if (!shownDeveloper_) {
        delete developerExpertCard_.data();
        delete maintenanceCard_.data();
        return;
    }
    // The pair is already in the column and must not be inserted twice.
    if (developerExpertCard_)
        return;
    // Below the developer row, above the closing stretch.
    const int at = column_->indexOf(developerRow_) + 1;
    developerExpertCard_ = developerCard(u"card.developerExpert"_s, u"Developer & Expert Settings"_s,
        u"hammer.fill"_s, inputs_.cards.developerExpert, page_);
    maintenanceCard_ = developerCard(u"card.maintenance"_s, u"Other Options / Maintenance"_s,
        u"wrench.and.screwdriver.fill"_s, inputs_.cards.maintenance, page_);
    // Six option cards fill places 0 to 5, the divider 6 and the developer row 7, so `at` is 8:
    // the two cards take 8 and 9, and the stretch moves to 10.
    column_->insertWidget(at, developerExpertCard_);
    column_->insertWidget(at + 1, maintenanceCard_);
    // Shown now, not on the layout's next pass: a scroll asked for in the same turn finds them.
    developerExpertCard_->setVisible(true);
    maintenanceCard_->setVisible(true);
    follow(*developerExpertCard_);
    follow(*maintenanceCard_);
}

void SettingsTabView::lightRows()
{
    for (SettingsSearchRow* row : page_->findChildren<SettingsSearchRow*>()) {
        // Repeated on each pass because rows can be added later, as with the developer cards. It
        // has to precede setSelectedID(), which drops a highlight without a fade while the row has
        // no clock.
        row->fadeOn(inputs_.clock, inputs_.scheduler);
        const bool wasLit = row->isHighlighted();
        // This row also has a flag of its own, which lights it whatever the current search target
        // is.
        if (row->targetID() == SettingsTabRequests::mediaAreaRow && state_.highlightMediaAreaRow)
            row->setSelectedID(row->targetID());
        else
            row->setSelectedID(state_.highlightedSettingsSearchTarget);
        if (row->isHighlighted() != wasLit)
            qCDebug(lcSettings).noquote() << "row" << row->targetID() << (wasLit ? "unlit" : "lit");
    }
}

void SettingsTabView::presentSheets()
{
    const SettingsTabSheets& sheets = inputs_.sheets;
    presentSheet(state_.showingSpecificAppsSettings, sheets.specificApps, 520);
    presentSheet(state_.showingAppFolderBehavior, sheets.appFolderBehavior, 0);
    presentSheet(state_.showingMagnificationConfiguration, sheets.magnification, 0);
    presentSheet(state_.showingAnimationConfiguration, sheets.animation, 0);
    presentSheet(state_.showingMediaAreaSettings, sheets.mediaArea, 520);
    presentSheet(state_.showingQuicklyLaunchMethods, sheets.quicklyLaunchMethods, 0);
    // The search sheet makes its own window and so bypasses presentSheet(), but it is entered in
    // the same table to keep the next refresh from presenting it again.
    if (state_.showingSettingsSearch && !sheets_.value(&state_.showingSettingsSearch))
        sheets_.insert(&state_.showingSettingsSearch, SettingsSearchSheet::present(*opening_, window()));
}

void SettingsTabView::presentSheet(bool& flag, const SettingsTabSheets::Builder& builder, int width)
{
    // Lowering a flag does not close a sheet that is already up; this only ever opens one.
    if (!flag || sheets_.value(&flag))
        return;
    // The flag is lowered so that it does not stand for a sheet that was never opened.
    if (!builder) {
        // Its editor is not in this build.
        flag = false;
        return;
    }
    auto* sheet = new QDialog(window());
    sheet->setObjectName(u"settingsTabSheet"_s);
    sheet->setWindowModality(Qt::WindowModal);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(sheet);
    // The sheet is as high as its content, also after the content grows or shrinks (a type with
    // fewer rows leaves no empty band).
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // A width above 0 also brings a margin of 20 on each side; with 0 the content reaches the
    // dialog's edges.
    const bool padded = width > 0;
    layout->setContentsMargins(padded ? 20 : 0, padded ? 20 : 0, padded ? 20 : 0, padded ? 20 : 0);
    // The content may keep the close callback longer than the dialog lives. The guarded pointer is
    // null by then, and the call does nothing.
    QPointer<QDialog> guard(sheet);
    QWidget* content = builder(
        [guard] {
            if (QDialog* open = guard.data())
                open->close();
        },
        sheet);
    layout->addWidget(content);
    if (padded)
        sheet->setFixedWidth(width);
    // However it closes, only its flag goes back.
    connect(sheet, &QObject::destroyed, this, [this, &flag] {
        // The reference is to a member of the tab's state, so it stays valid after this call.
        // Closing leads here because WA_DeleteOnClose deletes the dialog.
        flag = false;
        sheets_.remove(&flag);
    });
    // Entered before open(), so a refresh set off while the dialog appears finds it and does not
    // build another.
    sheets_.insert(&flag, sheet);
    // Returns at once instead of waiting for the dialog to close.
    sheet->open();
    qCDebug(lcSettings).noquote() << "sheet opened" << content->metaObject()->className();
}

void SettingsTabView::scrollToRow(const QString& targetID)
{
    SettingsSearchRow* target = nullptr;
    // Rows hidden inside the page are passed over. isVisibleTo() looks no further up than `page_`,
    // so a match is found even while the window itself is not shown.
    for (SettingsSearchRow* row : page_->findChildren<SettingsSearchRow*>())
        if (row->targetID() == targetID && row->isVisibleTo(page_)) {
            target = row;
            break;
        }
    // Without a match the position stays as it is, and a scroll already running goes on.
    if (!target)
        return;
    // Cards that just opened lay out first, so the row is where it will be seen.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QScrollBar* bar = scroll_->verticalScrollBar();
    const int centre = target->mapTo(page_, QPoint(0, target->height() / 2)).y();
    // Puts the row's centre in the middle of the viewport, as far as the bar's range allows. With
    // a viewport of 400 and a range of 0 to 600, a centre at 500 gives 300, one at 100 gives -100
    // and so 0, and one at 900 gives 700 and so 600. The range is read after the pending layouts,
    // which can change it.
    const int destination = std::clamp(centre - scroll_->viewport()->height() / 2, bar->minimum(), bar->maximum());
    scrollDestination_ = destination;
    // Two animations on one bar would pull its value in different directions. The old one was
    // started with DeleteWhenStopped, so stopping it also disposes of it.
    if (scrollAnimation_)
        scrollAnimation_->stop();
    auto* animation = new QPropertyAnimation(bar, "value", this);
    animation->setDuration(180);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    animation->setStartValue(bar->value());
    animation->setEndValue(destination);
    scrollAnimation_ = animation;
    // Emitted when the scroll reaches its end, not when a newer one stops it. The row may be
    // deleted in the meantime, hence the guarded pointer.
    connect(animation, &QAbstractAnimation::finished, this, [this, targetID, target = QPointer(target)] {
        if (SettingsSearchRow* row = target.data()) {
            const QPoint middle = row->mapTo(scroll_->viewport(), row->rect().center());
            qCDebug(lcSettings).noquote() << "scrolled to" << targetID << "centre" << middle.y() << "of"
                                          << scroll_->viewport()->height();
        }
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Qt marks a widget visible before sending it this event, so the refresh here passes the
// isVisible() test and presents sheets whose flags were raised earlier.
void SettingsTabView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    tabRequests_->appeared();
    refresh();
}

// Return goes to the focused control if that uses the key, otherwise it clicks the focused push
// button of this tab, and failing that it clicks "Save".
void SettingsTabView::returnPressed(QShortcut& shortcut, Qt::Key key)
{
    QWidget* focus = QApplication::focusWidget();
    if (focus && takesReturn(focus)) {
        // Handed on with the shortcut out of the way, so the key reaches the control itself.
        shortcut.setEnabled(false);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, u"\r"_s);
        QCoreApplication::sendEvent(focus, &press);
        // sendEvent() delivers synchronously, so the control has handled the key by now and the
        // shortcut can serve the next press.
        shortcut.setEnabled(true);
        return;
    }
    // With nothing focused the cast yields null. "Save" is excluded because the last line clicks
    // it anyway, and a button outside this tab is not pressed from here.
    if (auto* button = qobject_cast<QPushButton*>(focus);
        button && button != header_->saveButton() && isAncestorOf(button)) {
        button->click();
        return;
    }
    header_->saveButton()->click();
}

} // namespace deze::settings
