#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace deze {
class AppModel;
}

namespace deze::startmenu {

// The window of a popup list: frameless, above the panels, drawn on the popup surface. While it
// is shown its list id stands in the model's open popup lists.
class CommandPopupWindow : public QWidget {
    Q_OBJECT
public:
    CommandPopupWindow(AppModel& model, QString groupID, int width, QWidget* parent);

    // Beside `anchor` (screen coordinates): above it when there is room, else below.
    void showBeside(const QRect& anchor);
    // Again beside the anchor it was shown at, after its rows changed its height.
    void placeBesideAnchor();

    // A row of the lists: an icon, a text, the whole width clickable, at least 28 high.
    static QWidget* makeRow(const QImage& icon, const QString& text, int indent, QWidget* parent);
    static QImage glyph(const QString& name, double size = 13);

protected:
    // The header: an optional icon, the title in bold, and the close glyph.
    QWidget* makeHeader(const QImage& icon, int iconSide, const QString& title, const QString& closeName);
    QScrollArea* makeList(const QString& name);
    QVBoxLayout* column() const { return column_; }
    AppModel& model() const { return model_; }
    virtual void closeRequested() = 0;

    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    AppModel& model_;
    QString groupID_;
    std::optional<QRect> anchor_;
    QVBoxLayout* column_ = nullptr;
};

} // namespace deze::startmenu
