#pragma once

#include "shell/Alerts.h"

#include <QDialog>
#include <QPointer>

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QVBoxLayout;
class QPushButton;

namespace deze::shell {

// The dialog of one alert: icon, bold message, informative text, optional text field, check
// boxes and accessory controls, and the buttons (the first one the default, rightmost). It stays above other windows.
class AlertDialog final : public QDialog {
    Q_OBJECT
public:
    explicit AlertDialog(const Alert& alert, QWidget* parent = nullptr);

    // The system red a destructive button's title is drawn in.
    static inline const QColor destructiveRed { 0xff, 0x3b, 0x30 };

    const std::vector<QPushButton*>& buttons() const { return buttons_; }
    // The buttons of the choice rows, in order.
    const std::vector<QPushButton*>& choices() const { return choices_; }
    // The accessory area's controls, in order (a QLineEdit, QComboBox, QListWidget or
    // QPlainTextEdit each).
    const std::vector<QWidget*>& accessoryFields() const { return accessoryFields_; }
    // The accessory area's push buttons, in order; they act while the dialog stays open.
    const std::vector<QPushButton*>& accessoryButtons() const { return accessoryButtons_; }
    // The answer once the dialog ended: 1000 + the button's index, or the "Cancel" button's
    // response (else alertClosed) when closed another way.
    AlertAnswer answer() const;
    // Lays the dialog out for `room` (its content's, inside the window manager's frame): wide
    // enough for the window manager to show its title whole where the room allows, and at most as
    // high, an informative text too long for that scrolling.
    void fitInto(QSize room);

    void reject() override;

    // Its accessory's controls, for the alert's owner while it is open.
    AlertAccessoryControls& controls() { return controls_; }

private:
    class OwnControls final : public AlertAccessoryControls {
    public:
        // Part of the dialog: they go with it.
        explicit OwnControls(AlertDialog& dialog) : dialog_(dialog) { }
        bool isOpen() const override;
        void bringToFront() override;
        void setText(std::size_t field, const QString& text) override;
        QWidget* viewHost(std::size_t field) override;
        void dropOpen(std::size_t field) override;
        void flash(std::size_t field) override;

    private:
        QWidget* field(std::size_t index) const;
        AlertDialog& dialog_;
    };

    class OwnWindow final : public AlertWindow {
    public:
        explicit OwnWindow(QDialog* dialog) : dialog_(dialog) { }
        std::optional<QRect> frame() const override;
        void orderOut() override;
        void orderFront() override;

    private:
        QPointer<QDialog> dialog_;
    };

    OwnWindow window_;
    OwnControls controls_;
    std::vector<QPushButton*> buttons_;
    std::vector<QPushButton*> accessoryButtons_;
    std::vector<QPushButton*> choices_;
    std::vector<QCheckBox*> checkBoxes_;
    std::vector<QWidget*> accessoryFields_;
    QLineEdit* textField_ = nullptr;
    QLabel* informative_ = nullptr;
    QVBoxLayout* column_ = nullptr; // the texts, fields and boxes beside the icon
    int response_ = alertClosed;
};

// The one-column list of an alert's accessory: rows 22 points high, no header, one row chosen
// (the `selected` one, else the first) while it has rows; a vertical scroller only when there
// are more rows than its frame shows.
QListWidget* makeScrollableList(const AlertAccessoryField& field, QWidget* parent);
// What a paired list does to its field when row `row` is chosen: a row with a value puts the
// value in the field and locks it, a row without one unlocks it for typing. Rows outside the
// values, or a field that is gone, change nothing.
void fillFieldFromListChoice(int row, const QStringList& values, QLineEdit* field);

// Puts a window above every other one and brings it to the front.
void keepOnTop(QWidget* window);

} // namespace deze::shell
