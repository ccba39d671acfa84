#pragma once

#include <QWidget>

class QLabel;
class QSlider;
class QCheckBox;
class QPushButton;
class QToolButton;

namespace deze {
class AppModel;
}

namespace deze::settings {

// "Settings Menu Colors": the Settings window's own colours, glass and transparencies, each bound
// straight to its setting; a chevron opens and closes it. The host keeps whether it is open.
class SettingsColorOptions final : public QWidget {
    Q_OBJECT
public:
    SettingsColorOptions(AppModel& model, bool& expanded, QWidget* parent = nullptr);

private:
    void buildRows();
    void refresh();
    QWidget* colorRow(int index);
    QWidget* sliderRow(bool layer);

    AppModel& model_;
    bool& expanded_;
    QToolButton* header_ = nullptr;
    QWidget* body_ = nullptr;
    QCheckBox* glass_ = nullptr;
    QWidget* layerRow_ = nullptr;
    QSlider* pageSlider_ = nullptr;
    QSlider* layerSlider_ = nullptr;
    QLabel* pagePercent_ = nullptr;
    QLabel* layerPercent_ = nullptr;
    QList<QToolButton*> wells_;
    QList<QLabel*> values_;
    QList<QPushButton*> defaults_;
};

// The percentage a transparency row shows for an opacity: 100 × (1 − opacity), halves away from
// zero.
int transparencyPercent(double opacity);

} // namespace deze::settings
