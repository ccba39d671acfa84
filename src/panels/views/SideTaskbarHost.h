#pragma once

#include <QWidget>

namespace deze::taskbar {
class TaskbarView;
}

namespace deze::panels {

// Turns the horizontal taskbar into a vertical one for the side locations: the content lays out
// with width and height exchanged and is drawn a quarter turn about its centre (+90 for
// "leftSide", -90 for "rightSide"), clipped to the panel.
class SideTaskbarHost final : public QWidget {
    Q_OBJECT
public:
    SideTaskbarHost(taskbar::TaskbarView* content, double degrees);

    double degrees() const { return degrees_; }
    taskbar::TaskbarView* content() const { return content_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    taskbar::TaskbarView* content_;
    double degrees_;
};

} // namespace deze::panels
