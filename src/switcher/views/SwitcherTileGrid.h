#pragma once

#include <QLayout>
#include <QList>

namespace deze::switcher {

// The tiles layout's grid: as many columns of one width as fit, 8 apart, centred, rows 8 apart;
// its height follows its width.
class SwitcherTileGrid final : public QLayout {
public:
    explicit SwitcherTileGrid(int columnWidth, QWidget* parent = nullptr);
    ~SwitcherTileGrid() override;

    static constexpr int spacing = 8;
    static int columnsFor(int width, int columnWidth);

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(items_.size()); }
    QLayoutItem* itemAt(int index) const override { return items_.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return place(QRect(0, 0, width, 0), false); }
    QSize sizeHint() const override { return minimumSize(); }
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    int place(const QRect& rect, bool apply) const;

    int columnWidth_;
    QList<QLayoutItem*> items_;
};

} // namespace deze::switcher
