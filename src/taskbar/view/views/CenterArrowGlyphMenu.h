#pragma once

#include <QMenu>
#include <QPoint>

namespace deze {
class AppModel;
}

namespace deze::taskbar {

// The menu from which the user picks the centre arrows' glyph: symbols, emoji and the
// program's own arrow images, the current choice checked. Picking an item stores its value
// under the user default "centerArrowGlyph" and announces the change.
class CenterArrowGlyphMenu final : public QMenu {
    Q_OBJECT
public:
    explicit CenterArrowGlyphMenu(AppModel& model, QWidget* parent = nullptr);

    // Pops up at `at` (the pointer's place on screen) with no item under the pointer.
    static void show(AppModel& model, const QPoint& at);

private:
    void choose(const QString& value);

    AppModel& model_;
};

} // namespace deze::taskbar
