#pragma once

#include "shell/views/StatusPaintNote.h"
#include "startmenu/StartMenuRowStyles.h"

#include <QAbstractButton>
#include <QImage>
#include <QPointF>

#include <optional>

namespace deze {
class AppModel;
}

namespace deze::startmenu {

// A clickable Start Menu row or small control in one of the three row looks: its fill at rest,
// on hover and pressed, its zoom on hover (the whole row, or only its icon) and the hover tilt of
// its icon. The zoom comes from the Start Menu that holds the row.
class StartMenuRowButton final : public QAbstractButton {
    Q_OBJECT
public:
    using Style = StartMenuRowStyles::Style;
    // How strongly a disabled row draws its icon and text, as an unavailable favourite does.
    static constexpr double unavailableOpacity = 0.4;

    // `trackHover` and `zoomAnchor` (a unit point of the row) matter for the ordinary row only.
    StartMenuRowButton(AppModel& model, Style style, QWidget* parent = nullptr, bool trackHover = true,
        QPointF zoomAnchor = QPointF(0.5, 0.5));

    void setIcon(const QImage& icon);
    // Has the debug log say where the row was painted, under this name.
    void setPaintNote(const QString& name);
    // The side of a row's leading icon (20 unless set).
    void setIconSide(double side);
    // The icon stands alone in the middle of the button, `side` across (square icon buttons);
    // the text is not drawn.
    void setCentredIcon(double side);
    // Grows the label (icon and text) about its leading edge, over whatever the style does; for a
    // control that animates its own zoom.
    void setLabelScale(double scale);
    double labelScale() const { return labelScale_; }
    bool hovered() const { return hovered_; }
    // What the row draws now.
    StartMenuRowStyles::RowState rowState() const;
    double rowScale() const;
    double iconScale() const;
    double iconTilt() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setHovered(bool hovered);
    StartMenuZoom zoom() const;

    AppModel& model_;
    Style style_;
    bool trackHover_;
    QPointF zoomAnchor_;
    QImage icon_;
    double centredSide_ = 0;
    double iconSide_ = 20;
    double labelScale_ = 1.0;
    std::optional<shell::StatusPaintNote> paintNote_;
    bool hovered_ = false;
};

} // namespace deze::startmenu
