#pragma once

#include <QPointer>
#include <QWidget>

namespace deze::appearance {

// A small white hand-tap mark on a dark disc, laid over clickable previews to say that clicking
// them does something. Clicks pass through it to what lies beneath; it has no state.
class DezeTapGlyph final : public QWidget {
    Q_OBJECT
public:
    explicit DezeTapGlyph(double scale = 1.0, QWidget* parent = nullptr);

    // Lies over `target`'s top-trailing corner, shifted by `offset` (right and down), following
    // it as it moves and resizes; becomes a child of the target's parent.
    void attach(QWidget& target, QPoint offset);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    double scale_;
    QPointer<QWidget> target_;
    QPoint offset_;
};

} // namespace deze::appearance
