#pragma once

#include <QWidget>

#include <functional>

class QMimeData;

namespace deze::launchers {

// The clear area after an editor's rows: a click empties the selection; a drop there has no cue.
class EditorEndArea final : public QWidget {
    Q_OBJECT
public:
    // `entered`: a drag that may drop here came over the area.
    EditorEndArea(std::function<void()> click, std::function<bool(const QMimeData&)> drop,
        std::function<void(const QMimeData&)> entered, QWidget* parent);
    // Whether the accent bar may show (the list is not empty).
    void setBarAllowed(bool allowed);
    bool isTargeted() const { return targeted_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    std::function<void()> click_;
    std::function<bool(const QMimeData&)> drop_;
    std::function<void(const QMimeData&)> entered_;
    bool targeted_ = false;
    bool barAllowed_ = false;
};

} // namespace deze::launchers
