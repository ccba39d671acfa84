#pragma once

#include "appearance/TaskbarPalette.h"
#include "model/TaskRecords.h"
#include "taskbar/effects/views/CloseGlyph.h"
#include "taskbar/effects/views/TaskIconPainter.h"
#include "taskbar/groups/GroupTabRules.h"
#include "taskbar/groups/views/GroupIconPainter.h"
#include "taskbar/groups/views/GroupTabMenu.h"

#include <QAbstractButton>
#include <QPointer>
#include <QSet>
#include <QStaticText>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QMenu;

namespace deze {

class RevealPulse;
class StripGrow;
class SwellProbe;
class TaskbarHighlightCoordinator;
class TaskbarHighlightProbe;
class TaskbarSwellCoordinator;
namespace platform {
struct Platform;
}
namespace shell {
class Alerts;
}
namespace taskbar {
class TaskCommands;
}

// The taskbar tab of one group of windows (an application's, a custom group, or All Windows):
// its face, the click that brings a lone window forward or opens the group's window list, and the
// close glyph that closes the group after a question. It keeps the list's state.
class RunningAppGroupButton final : public QAbstractButton {
    Q_OBJECT
public:
    struct Services {
        AppModel& model;
        taskbar::TaskCommands& commands;
        // The group close question; without it a group's close glyph is disabled.
        shell::Alerts* alerts = nullptr;
        // The shared hover tracking; without it the tab follows its own enter and leave.
        TaskbarHighlightCoordinator* hover = nullptr;
        // The current-window strip grows on each reveal with these; without them it stays still.
        platform::Platform* platform = nullptr;
        RevealPulse* pulse = nullptr;
        // The magnifier; without it the tab is never magnified.
        TaskbarSwellCoordinator* swell = nullptr;
    };
    // What the tab asks of the row that shows it.
    class Row {
    public:
        virtual ~Row() = default;
        // The row keeps its overflow rows open while this is held.
        virtual void setOverflowPopupHold(bool held) = 0;
        // Shows the window list for the button's state.
        virtual void presentWindowList(RunningAppGroupButton& button) = 0;
        // The row's part of the tab's menus for its group, made when a menu opens: the rows hand
        // every kept tab a new config on each plan, and nearly none of them ever shows a menu.
        virtual std::shared_ptr<TabRowActions> menuActions(const RunningAppGroup& group) = 0;
        // The row's part in the tab's events (its drags and drops), before the tab's own: true
        // when the row took the event.
        virtual bool tabEvent(RunningAppGroupButton& button, QEvent& event)
        {
            Q_UNUSED(button);
            Q_UNUSED(event);
            return false;
        }
    };
    struct Config {
        RunningAppGroup group;
        double width = 120;
        bool blueStripAtTop = false;
        bool isOverflow = false;
        bool titleVisible = true;
        // The magnifier enlarges the title together with the icon.
        bool zoomTaskbarTexts = false;
        // None: the tab opens no list, holds nothing open and its menus miss the row's part.
        std::shared_ptr<Row> row;
    };

    RunningAppGroupButton(Services services, Config config, QWidget* parent = nullptr);
    ~RunningAppGroupButton() override;

    const RunningAppGroup& group() const { return config_.group; }
    // The tab of the same group in a newer build of the rows: its face and menu follow the new
    // config, the window list keeps its state. False, and nothing changes, for another group or
    // one whose close glyph comes or goes.
    bool setConfig(Config config);
    GroupFace face() const;

    // The click: a lone window comes forward (or its workspace opens), anything else opens the
    // window list; it never closes the list.
    void activate();
    // The close glyph: a lone window or workspace closes at once, a group after the question.
    void closeFromGlyph();
    // Asks, then closes the list's frozen windows while it is shown, else the group's windows in
    // their order.
    void confirmCloseGroup();

    // What the tab's menus act with, as the tab now stands; the list's header menu uses it too.
    GroupTabMenuContext menuContext();
    void fillContextMenu(QMenu& menu);

    // The window list's state.
    bool showsWindowList() const { return showWindowList_; }
    void openWindowList();
    void closeWindowList();
    void setShowWindowList(bool shown);
    const QList<RunningAppItem>& popupWindowSnapshot() const { return snapshot_; }
    void setPopupWindowSnapshot(QList<RunningAppItem> windows);
    const std::optional<QString>& popupSortMode() const { return sortMode_; }
    void setPopupSortMode(const std::optional<QString>& mode) { sortMode_ = mode; }
    bool popupSelectiveCloseVisible() const { return selectiveCloseVisible_; }
    void setPopupSelectiveCloseVisible(bool visible);
    QSet<QString>& popupSelectedWindowIDs() { return selectedIDs_; }

    // The open list's state, carried over to the button that shows the same group after the row
    // was rebuilt: that one shows the list as it was, without opening it anew.
    struct WindowListState {
        QList<RunningAppItem> snapshot;
        std::optional<QString> sortMode;
        bool selectiveCloseVisible = false;
        QSet<QString> selectedIDs;
    };
    WindowListState windowListState() const
    {
        return { snapshot_, sortMode_, selectiveCloseVisible_, selectedIDs_ };
    }
    void resumeWindowList(WindowListState state);

    // The close glyph over the tab's top-trailing corner, drawn and hit-tested by the tab itself:
    // a child widget for it cost each of the bar's tabs another widget's share of the heap.
    // Empty when the group has none.
    QRect closeGlyphRect() const;
    // Disabled, it takes no press and the tab's own click runs under it.
    bool closeGlyphEnabled() const { return closeGlyph_ == Glyph::Enabled; }
    // A press at `pos` is the enabled glyph's, not the tab's.
    bool closeGlyphAt(QPointF pos) const;
    // While the tab shows the current strip, which grows on each reveal; none otherwise.
    const StripGrow* stripGrow() const { return strip_.get(); }
    const SwellProbe* swellProbe() const { return swellProbe_; }
    // The enlarged copy's picture, as the magnifier asks for it.
    QImage renderZoomLabel(QSizeF size, double ratio) const;
    QSize sizeHint() const override;

signals:
    // The list opened or closed, or what it shows changed.
    void windowListChanged();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct PaintInputs;
    class Watch;

    void runOpeningSteps();
    // Reads again what the model and the theme give the face: ink, pictures, strip, magnifier;
    // repaints only when what a paint reads changed.
    void refresh();
    PaintInputs paintInputs(const GroupFace& face) const;
    void updateMagnification(const GroupFace& face);
    void paintIconRow(QPainter& painter, const GroupFace& face, bool forZoom, double width) const;
    void paintStackGlyph(QPainter& painter, const QRectF& frame) const;
    void paintStrip(QPainter& painter, const GroupFace& face) const;
    void paintBadge(QPainter& painter, const GroupFace& face) const;
    void drawCloseGlyph(QPainter& painter) const;
    void updateCloseGlyph();
    double tilt(const GroupFace& face, bool forZoom) const;
    GroupIconLook iconLook() const;

    Services services_;
    Config config_;
    appearance::TaskbarPalette ink_;
    enum class Glyph : std::uint8_t { None, Enabled, Disabled };
    Glyph closeGlyph_ = Glyph::None;
    // A left press began on the glyph: its release there closes, and the tab stays up.
    CloseGlyphPress glyphPress_;
    bool hovered_ = false;
    QRect paintedAt_;
    QString paintedTitle_;
    std::unique_ptr<TaskbarHighlightProbe> probe_;
    std::unique_ptr<StripGrow> strip_;
    SwellProbe* swellProbe_ = nullptr;
    bool covered_ = false; // the magnifier shows the enlarged copy
    QImage badgeImage_; // the custom badge picture, null when none
    QImage groupPicture_; // the theme's custom-group picture, null when none
    // What the tab was last drawn from; the model changes far more often than the tab's look.
    std::unique_ptr<PaintInputs> painted_;
    // Where and which way round the tab last read its face.
    const QWidget* refreshedIn_ = nullptr;
    Qt::LayoutDirection refreshedDirection_ = Qt::LeftToRight;
    // The title as last laid out: the bar draws its tabs again whenever the panel grows or
    // shrinks, and shaping the text is most of a tab's paint.
    struct TitleLayout {
        QString title;
        QFont font;
        double width = -1;
        // None until a title is drawn: a tab that shows only its icon holds no layout.
        std::optional<QStaticText> text;
        // The laid-out text's width and line height, where the paint places it.
        double textWidth = 0;
        double lineHeight = 0;
    };
    mutable TitleLayout titleLayout_;
    mutable TaskIconPainter icons_;

    // Closes the shown list when the bar hides or its popups are dismissed; none while it is closed.
    void watchListDismissal();

    bool showWindowList_ = false;
    QMetaObject::Connection listHiddenWatch_;
    QMetaObject::Connection listDismissWatch_;
    QList<RunningAppItem> snapshot_;
    std::optional<QString> sortMode_;
    bool selectiveCloseVisible_ = false;
    QSet<QString> selectedIDs_;
    // What tells the tab of the model's changes and of the outside drags over its group.
    QPointer<Watch> watch_;
};

} // namespace deze
