#pragma once

// A transparent 72 × 72 button that takes a click or a dropped ".qpak" package or ".deze" preset
// while it is active. It draws nothing: its host draws what the user sees under it.

#include <QPushButton>
#include <QUrl>

#include <functional>
#include <optional>

class QMimeData;

namespace deze::packages {

class PackageImportCommands;

class DezeIconPackDropButton final : public QPushButton {
    Q_OBJECT
public:
    explicit DezeIconPackDropButton(QWidget* parent = nullptr);

    // Clicks and drops are taken only while true.
    bool dropActive = false;
    // With no URL for a click, with the file for a drop.
    std::function<void(const std::optional<QUrl>& file)> onImport;

    QSize sizeHint() const override { return QSize(72, 72); }
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The drop's file: the first URL, when it is a local file (not a folder) ending ".qpak" or
    // ".deze" in any case.
    static std::optional<QUrl> droppedFile(const QMimeData* data);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool takesInput() const;
    void importClicked();
};

// The button on a host: active while the host is shown, importing through the commands (a click
// opens the open panel, a drop imports the file).
class DezeIconPackImportButton final : public QObject {
    Q_OBJECT
public:
    static inline const QString toolTip
        = QStringLiteral("Import or drop a .QPAK icon pack, combined package, or .deze preset");
    static inline const QString accessibilityLabel = QStringLiteral("Import icon pack or taskbar preset");

    DezeIconPackImportButton(PackageImportCommands& commands, QWidget& host);
    // The button on the Settings tab's import tile, 6 points in.
    static void attach(PackageImportCommands& commands, QWidget& tile);

    DezeIconPackDropButton* button() const { return button_; }
    static QSize sizeThatFits() { return QSize(72, 72); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void update();
    void dismantle();

    PackageImportCommands& commands_;
    DezeIconPackDropButton* button_;
};

} // namespace deze::packages
