#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>

class QComboBox;
class QCheckBox;

namespace deze {
class AppModel;
}
namespace deze::shell {
class Requests;
}

namespace deze::launchers {

// The "Quickly Launch New Window Methods" sheet: the new-window method of each of the four
// built-in applications and the sub method options, each control bound to its setting and
// stored at once. Main thread.
class QuicklyLaunchMethodsPanel final : public QWidget {
    Q_OBJECT
public:
    struct Option {
        QString label;
        QVariant value;
    };
    // A method menu's items: the two key presses (Option-Command-N only where asked), AppleScript,
    // the Accessibility menu and the application's own item. Without macOS's programs the
    // "AppleScript" method runs the application's desktop action, and is named so.
    static QList<Option> methodOptions(bool includeOptionCommandN, const QString& ownLabel,
        const QString& ownValue, bool appleScript = true);
    static QList<Option> processOptions();
    static QList<Option> waitOptions();

    // `close` closes the sheet (the close glyph and Escape).
    QuicklyLaunchMethodsPanel(
        AppModel& model, shell::Requests& requests, std::function<void()> close, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showModel();

    AppModel& model_;
    std::function<void()> close_;
    QList<std::function<void()>> refreshers_;
};

} // namespace deze::launchers
