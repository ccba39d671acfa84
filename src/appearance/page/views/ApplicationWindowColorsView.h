#pragma once

#include "appearance/page/ApplicationWindowColorsPage.h"
#include "appearance/page/views/ColorsPageRowViews.h"

#include "platform/Scheduler.h"

#include <QPointer>
#include <QWidget>

#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QMenu;
class QPropertyAnimation;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace deze {
class AppModel;
}
namespace deze::shell {
class Requests;
}
namespace deze::platform {
class Scheduler;
}

namespace deze::appearance {

class ColorsPageRowFrame;
class ColorsPageRows;
class DezeNotificationBadgeIconPicker;
class TabSystemColorPicker;
class TaskbarBackgroundImageManager;
class TransparencyRows;

// The Icons & Colors tab of the Settings window: the header with the help and the icon pack
// picker, the Save/Load menu, the scrolling rows, the glass row and the footer. It formats and
// forwards; the page controller does the work. At least 900 × 400.
class ApplicationWindowColorsView final : public QWidget, private ColorsPageRowActions {
    Q_OBJECT
public:
    struct Services {
        AppModel& model;
        // The page's own state and actions, made with the view.
        ApplicationWindowColorsPage::Services page;
        const ColorsPageRows& rows;
        shell::Requests& requests;
        TabSystemColorPicker& colorPicker;
        // Hides the Settings window.
        std::function<void()> cancel;
        platform::Scheduler& scheduler;
        DezeNotificationBadgeIconPicker& iconPicker;
        TaskbarBackgroundImageManager& backgroundImages;
        // The task row's All Windows glyph menu; none leaves that row without one.
        std::function<QWidget*(QWidget* parent)> allWindowsGlyphMenu = {};
    };
    static constexpr QSize minimumPageSize { 900, 400 };
    // Rows made at a time as the column scrolls towards its end.
    static constexpr int rowBatch = 40;
    // A scroll to a row, in milliseconds: over before the focus task's next step.
    static constexpr int scrollDuration = 100;

    explicit ApplicationWindowColorsView(Services services, QWidget* parent = nullptr);

    // The icon pack menu as the picker pops it up; a chosen pack's name goes to `chosen`, a turn
    // after the menu has closed.
    static QMenu* makeIconPackMenu(const QStringList& packs, const QString& selected,
        std::function<void(const QString&)> chosen, QWidget* parent);
    // The "Save/Load" menu; each entry runs its action a turn after it was chosen.
    static QMenu* makeSaveLoadMenu(ApplicationWindowColorsPage& page, QWidget* parent);

    ApplicationWindowColorsPage& page() const { return *page_; }
    QPushButton* iconPackButton() const { return packButton_; }
    QToolButton* saveLoadButton() const { return saveLoadButton_; }
    QScrollArea* scrollArea() const { return scroll_; }
    // The rows made so far.
    int builtRowCount() const { return built_; }
    // Pops the icon pack menu up at the pointer.
    void showIconPackMenu();

    // A focus request of the tab state: the row to show ("ql-local:" and an entry's id, or a
    // theme row's id) and its number (0: none). A new request cancels the run in progress; the
    // same request again changes nothing.
    void focusRow(const std::optional<QString>& focusID, int requestID);
    // The row the focus task highlights now.
    const std::optional<QString>& highlightedRowID() const { return highlighted_; }
    // The row with this identity, made first when it was still waiting; null when none has it.
    ColorsPageRowFrame* rowFrame(const QString& identity);
    // Scrolls so that the row stands in the middle, or with its bottom at the bottom, under a
    // short animation; a scroll still running ends at its goal first.
    void scrollToRow(const QString& identity, bool bottom = false);
    // Whether a scroll to a row is still under way.
    bool isScrolling() const;
    // The identities of the rows scrolled to so far by focus runs, in order (last first out).
    const QStringList& scrolledRows() const { return scrolled_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* makeTitleRow();
    QWidget* makeIntroRow();
    QWidget* makeGlassRow();
    QWidget* makeFooterRow();
    void refreshPicker();
    void refreshGlass();
    void rebuildRows();
    void scheduleRebuild();
    void buildMoreRows(std::size_t count = rowBatch);
    QStringList columnSignature() const;
    void setHighlighted(const std::optional<QString>& id, bool animated);
    int scrollOffsetOf(ColorsPageRowFrame& frame, bool bottom);
    void focusStep(quint64 generation, int step, int waits);
    void after(double seconds, quint64 generation, int step, int waits = 0);
    // What the rows ask.
    void pickColor(const std::optional<QString>& current, std::function<void(const QString&)> apply) override;
    void pickIcon(
        bool systemGrey, std::function<void(const QImage&, const std::optional<QString>&)> picked) override;
    std::optional<QImage> pickBackgroundImage(bool startMenu) override;
    QWidget* allWindowsGlyphMenu(QWidget* parent) override;
    bool untintedGlass() const override { return untintedGlass_; }

    Services s_;
    bool untintedGlass_ = false;
    ApplicationWindowColorsPage* page_ = nullptr;
    QPushButton* packButton_ = nullptr;
    QToolButton* saveLoadButton_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* column_ = nullptr;
    QVBoxLayout* columnLayout_ = nullptr;
    QCheckBox* glass_ = nullptr;
    QComboBox* tint_ = nullptr;
    QCheckBox* showAll_ = nullptr;
    QPointer<QMenu> packMenu_;
    QPropertyAnimation* scrollAnimation_ = nullptr;
    QPointer<ColorsPageRowFrame> scrollTarget_;
    bool scrollToBottom_ = false;
    // Rows waiting to be made, in order, and how many there are so far.
    std::vector<std::function<QWidget*(QWidget* parent)>> pending_;
    std::size_t next_ = 0;
    int built_ = 0;
    bool rebuildQueued_ = false;
    // What the rows were made from.
    QStringList shownRows_;
    TransparencyRows* transparency_ = nullptr;
    // The rows the focus task can go to, by identity, and which waits to be made.
    std::map<QString, std::size_t> identities_;
    std::vector<QPointer<ColorsPageRowFrame>> builtFrames_;
    std::optional<QString> focusID_;
    int focusRequestID_ = 0;
    quint64 focusGeneration_ = 0;
    std::optional<QString> highlighted_;
    QStringList scrolled_;
    platform::ScopedTimer focusTimer_;
};

} // namespace deze::appearance
