#pragma once

#include "appearance/TaskbarPalette.h"
#include "model/TaskRecords.h"
#include "taskbar/effects/StalePlaceholder.h"
#include "taskbar/effects/views/CloseGlyph.h"
#include "taskbar/effects/views/TaskIconPainter.h"
#include "taskbar/taskrow/RunningAppButtonRules.h"
#include "taskbar/taskrow/TaskbarOriginalIcon.h"
#include "taskbar/taskrow/views/TaskButtonActions.h"

#include <QAbstractButton>
#include <QPointer>
#include <QStaticText>

#include <memory>
#include <optional>

class QMenu;

namespace deze::platform {
struct Platform;
}

namespace deze {

class BadgeLightning;
class RevealPulse;
class StripGrow;
class SwellProbe;
namespace taskbar {
class TaskCommands;
}
class TaskbarHighlightCoordinator;
class TaskbarHighlightProbe;
class TaskbarSwellCoordinator;

// The tab of one window on the taskbar: icon, title, strips, tab colour, badge, close glyph, hover
// highlight and magnification. It decides nothing about windows: a click, the close glyph, the
// rescan of a stale task and the context menu go to its actions, which the task row makes.
class RunningAppButton final : public QAbstractButton {
    Q_OBJECT
public:
    struct Config {
        RunningAppItem item;
        double buttonWidth = 120;
        bool zoomTaskbarTexts = false;
        bool blueStripEnabled = true;
        bool isPreviousWindow = false;
        QColor activeWindowStripColor;
        QColor lastWindowStripColor;
        bool blueStripAtTop = false;
        QString notificationBadgeStyle = QStringLiteral("dot");
        QString taskbarLocation = QStringLiteral("bottomL");
        bool allowNewGroup = true;
        bool invertHighlight = false;
        bool suppressActiveHighlight = false;
        std::optional<QString> customColorName;
        double customColorOpacity = 0.5;
        // Worn for the task row: the stale mark and the badge indication of the All Windows tab.
        bool stale = false;
        bool allWindows = false;
        QImage customBadgeImage; // the custom badge image slot, null when empty

        // What a click, the close glyph, a stale task's hover and a right-click do; none: nothing.
        std::shared_ptr<TaskButtonActions> actions;
    };

    struct Services {
        AppModel& model;
        platform::Platform& platform;
        taskbar::TaskCommands& commands;
        RevealPulse& pulse;
        TaskbarSwellCoordinator* swell = nullptr; // none: never magnified
        // The shared hover tracking; without it the tab follows its own enter and leave.
        TaskbarHighlightCoordinator* hover = nullptr;
    };

    RunningAppButton(Services services, Config config, QWidget* parent = nullptr);
    ~RunningAppButton() override;

    // The row rebuilds its buttons' values whenever the model publishes.
    void setConfig(Config config);
    const Config& config() const { return config_; }
    const RunningAppButtonRules& rules() const { return rules_; }

    // The button's frame in screen points (bottom-left origin) for whatever opens beside it,
    // converted from its place inside its window, however that window is offset.
    QRectF anchorFrameOnScreen() const;

    bool isCoveredByMagnification() const { return covered_; }
    bool isMagnified() const { return probe_ != nullptr; }
    QSize sizeHint() const override;

    // Paints the tab as it stands into `painter` (used by the magnified copy and by tests).
    void paintTab(QPainter& painter, bool forZoom) const;

    // The close glyph over the tab's top-trailing corner, drawn and hit-tested by the tab itself:
    // a child widget for it cost each of the bar's tabs another widget's share of the heap.
    QRect closeGlyphRect() const;
    // A press at `pos` is the glyph's, not the tab's; a disabled tab's glyph takes none.
    bool closeGlyphAt(QPointF pos) const;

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
    void refresh();
    // Makes the badge's indication once the tab first shows a badge.
    void followBadge(bool firstConfig);
    void updateMagnification();
    void paintLabel(QPainter& painter, bool forZoom, double width) const;
    void paintStrip(QPainter& painter) const;
    bool showsCurrentStrip() const;
    void paintBadge(QPainter& painter) const;
    QImage renderZoomLabel(QSizeF size, double ratio) const;
    double tiltFor(bool forZoom) const;

    Services services_;
    Config config_;
    RunningAppButtonRules rules_;
    appearance::TaskbarPalette ink_;
    bool hovered_ = false;
    bool covered_ = false;
    QRect paintedAt_;
    QString paintedName_;
    // A left press began on the close glyph: its release there closes, and the tab stays up.
    CloseGlyphPress glyphPress_;
    std::unique_ptr<StripGrow> strip_;
    std::unique_ptr<BadgeLightning> lightning_; // none until the tab shows a badge
    SwellProbe* probe_ = nullptr;
    std::unique_ptr<TaskbarHighlightProbe> highlight_;
    bool washed_ = false; // the hover tracking found the pointer on the tab
    // The laid-out title, kept while its text, room and weight stay.
    struct TitleLayout {
        QString name;
        double width = -1;
        bool bold = false;
        // None until a title is drawn: a tab that shows only its icon holds no layout.
        std::optional<QStaticText> text;
    };
    mutable TitleLayout title_;
    // The icon drawn as its bitmap is, converted once per image.
    mutable TaskbarOriginalIcon originalIcon_;
    mutable TaskIconPainter icons_;
};

} // namespace deze
