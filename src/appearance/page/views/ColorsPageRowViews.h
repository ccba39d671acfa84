#pragma once

#include "appearance/TaskbarHighlights.h"
#include "appearance/page/ColorsPageRows.h"
#include "shell/views/StatusPaintNote.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QLabel;
class QSlider;
class QToolButton;
class QVariantAnimation;

namespace deze {
class AppModel;
}

namespace deze::appearance {

class ApplicationWindowColorsPage;
class ColorSwatch;

// The wrapper every row of the column gets: the row's content, and for rows the focus task can
// go to, the accent highlight drawn behind and around it (its opacity animated).
class ColorsPageRowFrame final : public QWidget {
    Q_OBJECT
public:
    ColorsPageRowFrame(const QString& identity, QWidget* content, QWidget* parent = nullptr);
    const QString& identity() const { return identity_; }
    // 0 hidden … 1 fully highlighted.
    double highlight() const { return highlight_; }
    void setHighlighted(bool on, bool animated);
    bool isHighlighted() const { return target_ > 0; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString identity_;
    double highlight_ = 0;
    double target_ = 0;
    QVariantAnimation* animation_ = nullptr;
    std::unique_ptr<shell::StatusPaintNote> litNote_;
};

// The preview of a background image slot: the image filling a rounded tile, or "Select an
// Image". 44 × 58 for the Start Menu, 150 × 28 for the taskbar.
class ThemeImageTile final : public QWidget {
    Q_OBJECT
public:
    ThemeImageTile(std::optional<QImage> image, bool startMenu, QWidget* parent = nullptr);
    static QSize tileSize(bool startMenu) { return startMenu ? QSize(44, 58) : QSize(150, 28); }
    bool hasImage() const { return image_.has_value(); }
    QSize sizeHint() const override { return tileSize(startMenu_); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QImage> image_;
    bool startMenu_ = false;
};

// The red removal badge over a tile's corner.
QImage removeBadgeImage(int side = 16);

// What the rows ask of the view around them.
// What the rows ask of the page's view, which outlives them.
class ColorsPageRowActions {
public:
    virtual ~ColorsPageRowActions() = default;

    // Opens the shared colour panel from `current`; each colour picked arrives in `apply`.
    virtual void pickColor(const std::optional<QString>& current, std::function<void(const QString&)> apply)
        = 0;
    // The icon picker's menu (glyph colour: the system grey, or none for the badge); the
    // image arrives in `picked` with the picker's emoji.
    virtual void pickIcon(
        bool systemGrey, std::function<void(const QImage&, const std::optional<QString>&)> picked)
        = 0;
    // The background image chooser for a slot; none when cancelled or refused.
    virtual std::optional<QImage> pickBackgroundImage(bool startMenu) = 0;
    // The All Windows glyph menu of the task row; none leaves the row without one.
    virtual QWidget* allWindowsGlyphMenu(QWidget* parent) = 0;
    // The swatches stand on untinted glass.
    virtual bool untintedGlass() const = 0;
};

// Rows of the column; each is built from its record and the model as they are when built.
QWidget* makeApplicationRow(const AppRow& row, ApplicationWindowColorsPage& page, AppModel& model,
    CustomIcons& icons, ColorsPageRowActions& actions, QWidget* parent);
QWidget* makeWorkspaceColorRow(const WorkspaceRow& row, const std::optional<QString>& colorName,
    ApplicationWindowColorsPage& page, ColorsPageRowActions& actions, QWidget* parent);
QWidget* makeLaunchEntryRow(const LaunchEntryRow& entry, ApplicationWindowColorsPage& page,
    ColorsPageRowActions& actions, QWidget* parent);

// One highlight's colour, transparency and way back to its defaults; follows the model.
class HighlightEditor final : public QWidget {
    Q_OBJECT
public:
    HighlightEditor(DezeTaskbarHighlight kind, const QString& colorName, AppModel& model,
        ColorsPageRowActions& actions, QWidget* parent = nullptr);
    static QString title(DezeTaskbarHighlight kind);
    QSlider* slider() const { return slider_; }
    QLabel* percentText() const { return percent_; }

private:
    void refresh();

    DezeTaskbarHighlight kind_;
    AppModel& model_;
    QSlider* slider_ = nullptr;
    QLabel* percent_ = nullptr;
};

// The five transparency rows at the top of the column and the theme note; they follow the
// model in place, so a drag is never cut short by the column being made again.
class TransparencyRows final : public QWidget {
    Q_OBJECT
public:
    TransparencyRows(AppModel& model, ApplicationWindowColorsPage& page, std::function<void()> openSettings,
        QWidget* parent = nullptr);
    void refresh();

private:
    struct Row {
        QWidget* widget = nullptr;
        QLabel* title = nullptr;
        QSlider* slider = nullptr;
        QLabel* value = nullptr;
    };
    Row makeRow(const QString& name, const QString& symbol);
    static void show(const Row& row, double value, bool enabled, const QString& title = {});

    AppModel& model_;
    ApplicationWindowColorsPage& page_;
    Row tab_, taskbarImage_, menuImage_, taskbar_, menus_;
};

} // namespace deze::appearance
