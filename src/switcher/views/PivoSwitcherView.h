#pragma once

#include "model/ModelReads.h"
#include "switcher/PivoPreviewMode.h"
#include "switcher/SwitcherStrips.h"
#include "switcher/SwitcherViewActions.h"
#include "switcher/views/SwitcherMode.h"

#include <QHash>
#include <QImage>
#include <QSizeF>
#include <QWidget>

class QLabel;
class QScrollArea;

#include <memory>

namespace deze {
class AppModel;
namespace shell {
class ExternalTaskHoverCoordinator;
}
} // namespace deze
namespace deze::appearance {
class TabSystemColorPicker;
}

namespace deze::platform {
class Scheduler;
}

namespace deze::switcher {

class PivoSwitcherState;
class PivoViewControls;
class SwitcherPreviewBox;

// The switcher panel's whole content: the screen dimmed and one centred card of the header (the
// icons, the title that doubles as the screen-permission banner, the bulk buttons, refresh and
// close), the list and the key-hint footer. Draws only from the model and the state and reports
// every action through `actions`. Scroll requests are honoured on the next turn, the newest one
// only.
class PivoSwitcherView final : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        AppModel& model;
        const PivoSwitcherState& state;
        // What a workspace's "Set Temporary Color…" opens.
        appearance::TabSystemColorPicker& colorPicker;
        SwitcherViewActions& actions;
        QImage programIcon;
        QImage switcherIcon;
        QImage showDesktopIcon;
        // The dimmed screen needs a compositor; without one only the card is drawn.
        bool dims = true;
        // Runs the drag-hover openings of the rows; without it rows ignore drags.
        platform::Scheduler* scheduler = nullptr;
    };

    static inline const QString footerText
        = QStringLiteral("Hold Control \u2022 Ctrl-Tab: next \u2022 Ctrl-Shift-Tab: previous \u2022 "
                         "\u2191/\u2193: windows \u2022 "
                         "Return, Space, or click: open \u2022 Esc: close");

    explicit PivoSwitcherView(Inputs inputs, QWidget* parent = nullptr);
    ~PivoSwitcherView() override;

    // The card for a panel of that size: 720 wide (Tiles: room for four tiles, at least 900),
    // never wider than the panel less 80 nor narrower than 440; 360 to 620 high, the panel less 100.
    static QSizeF cardSize(const QSizeF& panel, PivoPreviewMode mode, double thumbnailSize);

    // The card on a panel of that size, in the state's mode.
    QSizeF cardSizeOn(const QSizeF& panel) const;
    QRect cardRect() const;
    QString titleText() const;
    // The content of the state's preview mode (the list, or in Tiles mode the tiles).
    SwitcherMode* mode() const { return mode_; }
    QWidget* element(const QString& id) const;
    SwitcherPreviewBox* previewBox() const { return preview_; }
    PivoViewControls* controls() const { return controls_; }
    // The element ids of the window tiles reported on screen.
    QStringList visibleTileIDs() const { return visibleTiles_.keys(); }
    QScrollArea* scrollArea() const { return scroll_; }
    // Rebuilds now what the state asked for (the view does it by itself on the next turn).
    void sync();

Q_SIGNALS:
    // A scroll request was carried out (the target had an element).
    void scrolled(const QString& target);

protected:
    // Hears the view's menus close.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void scheduleSync();
    // What the card and its modes read of the model.
    static ModelReads contentReads();
    void layoutCard();
    void rebuildList();
    void scheduleVisibilityCheck();
    void reportTileVisibility();
    QWidget* makeHeader();

    Inputs inputs_;
    SwitcherStrips strips_;
    std::unique_ptr<shell::ExternalTaskHoverCoordinator> hover_;
    QWidget* card_ = nullptr;
    QLabel* title_ = nullptr;
    QWidget* footer_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    SwitcherMode* mode_ = nullptr;
    SwitcherModeMaker modeMaker_ = nullptr;
    SwitcherPreviewBox* preview_ = nullptr;
    PivoViewControls* controls_ = nullptr;
    QHash<QString, RunningAppItem> visibleTiles_;
    bool visibilityQueued_ = false;
    bool syncQueued_ = false;
    int scrolledSerial_ = -1;
    QString lastPreviewMode_;
    bool paintedSinceShow_ = false;
};

} // namespace deze::switcher
