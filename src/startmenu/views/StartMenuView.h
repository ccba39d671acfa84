#pragma once

#include "platform/Clock.h"
#include "platform/Scheduler.h"
#include "startmenu/StartMenuRowStyles.h"
#include "startmenu/StartMenuState.h"
#include "startmenu/views/StartMenuPainter.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <optional>

namespace deze {
class AppModel;
}
namespace deze::shell {
class Requests;
}

namespace deze::appearance {
class StartButtonFaces;
}

namespace deze::startmenu {

class ApplicationSearch;
class StartMenuView;

// What the view shows but does not make: the theme's images and the two columns' content. The
// assembly implements it.
class StartMenuViewContent {
public:
    virtual ~StartMenuViewContent() = default;
    // The theme's image for a key, when it has one.
    virtual std::optional<QImage> themeImage(const QString& key) const = 0;
    // Fills the list column's content area once the view stands.
    virtual void fillListColumn(StartMenuView& view, QWidget& listColumn) = 0;
    // The places column's content, built once into the column; null: the column stays empty.
    virtual QWidget* placesColumn(StartMenuView& view, QWidget* column) = 0;
};

struct StartMenuViewServices {
    platform::Scheduler& scheduler;
    // The time the columns' own animations run on.
    platform::Clock& clock;
    // Settings, as the places column's button and the application buttons' "Configure" ask.
    shell::Requests& requests;
    // The program's version as the header's second line shows it.
    QString versionText;
    // A compositor blends translucent windows; without one the frame is opaque and the window is
    // cut to the outline.
    bool compositing = false;
    // What the start button shows, for the header; none: its glyph alone.
    appearance::StartButtonFaces* startButtonFaces = nullptr;
    // The Find Anything search the list column hosts.
    ApplicationSearch* search = nullptr;
    // None: empty columns and no theme image.
    StartMenuViewContent* content = nullptr;
};

struct StartMenuViewActions {
    // Closes the menu at once.
    std::function<void()> dismiss;
};

// The Start Menu's content: the frame drawn for the taskbar's location (outline with the notch
// toward the start button, glass or interface colours, background image, stroke, shadows), the
// header with its title, version line and container image, and the two columns, mirrored for a
// top or left taskbar. It keeps the state the columns share between openings and follows the
// notifications it listens to. The columns' own rows go into the two column areas.
class StartMenuView final : public QWidget {
    Q_OBJECT
public:
    StartMenuView(AppModel& model, StartMenuViewServices services, StartMenuViewActions actions,
        QWidget* parent = nullptr);

    StartMenuState& state() { return state_; }
    platform::Scheduler& scheduler() const { return services_.scheduler; }
    platform::Clock& clock() const { return services_.clock; }
    shell::Requests& requests() const { return services_.requests; }
    const StartMenuViewActions& actions() const { return actions_; }
    ApplicationSearch* applicationSearch() const { return services_.search; }
    const StartMenuLook& look() const { return look_; }
    // Where the list column's and the places column's content sit (inside their padding).
    QWidget& listColumn() const { return *listColumn_; }
    QWidget& placesColumn() const { return *placesColumn_; }
    // The zoom every row inside reads.
    StartMenuZoom zoom() const;
    // The zoom of the Start Menu that holds `widget`; none outside one.
    static std::optional<StartMenuZoom> zoomFor(const QWidget* widget);
    // The window's shape without a compositor: the outline less the notch.
    QRegion windowShape() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void modelChanged();
    StartMenuLook readLook();
    void placeColumns();
    void applyWindowShape();

    AppModel& model_;
    StartMenuViewServices services_;
    StartMenuViewActions actions_;
    StartMenuState state_;
    StartMenuLook look_;
    QImage cache_;
    qint64 scaledSource_ = 0;
    QImage scaled_;
    QWidget* listColumn_;
    QWidget* placesColumn_;
};

} // namespace deze::startmenu
