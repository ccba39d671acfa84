#pragma once

#include <QWidget>

namespace deze::settings {

// The look of the appearance card's panels: padded 12 across and 10 down, on a rounded rectangle
// (radius 10) of white at 0.035 outlined in white at 0.12. A panel that fills its height grows with
// its row; the others keep their own height.
class AppearancePanel final : public QWidget {
    Q_OBJECT
public:
    // Takes `content` over.
    AppearancePanel(QWidget* content, bool fillHeight, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace deze::settings
