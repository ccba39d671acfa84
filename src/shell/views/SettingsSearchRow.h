#pragma once

#include <QString>
#include <QWidget>

#include <optional>

namespace deze::shell {

// A row of the Settings tab that the settings search can reach: it is known by its search target
// (its object name, which the page scrolls to) and lies on a yellow rounded highlight while that
// target is the highlighted one. Main thread.
class SettingsSearchRow final : public QWidget {
    Q_OBJECT
public:
    // Takes `content` over; none leaves the row empty for a layout of its own.
    SettingsSearchRow(const QString& targetID, QWidget* content = nullptr, QWidget* parent = nullptr);

    const QString& targetID() const { return targetID_; }
    // The target the search highlights now, if any.
    void setSelectedID(const std::optional<QString>& selectedID);
    bool isHighlighted() const { return highlighted_; }
    // Of the highlight: yellow at 0.38.
    static QColor highlightColor();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString targetID_;
    bool highlighted_ = false;
};

} // namespace deze::shell
