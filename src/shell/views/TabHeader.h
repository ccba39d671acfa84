#pragma once

#include <QColor>
#include <QWidget>

namespace deze::shell {

// A line one pixel high in the Settings window's line colour.
class ThinDivider final : public QWidget {
    Q_OBJECT
public:
    explicit ThinDivider(QWidget* parent = nullptr);
    static QColor lineColor(const QWidget* within);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The band under a page's title, holding its controls.
class HeaderBandFill final : public QWidget {
    Q_OBJECT
public:
    explicit HeaderBandFill(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The two-row header of a Settings window page: the title row, a line, the band of controls, a
// line. The pages of every folder put their titles and controls in one.
class TabHeader final : public QWidget {
    Q_OBJECT
public:
    // Takes both widgets over.
    TabHeader(QWidget* title, QWidget* band, QWidget* parent = nullptr);
};

} // namespace deze::shell
