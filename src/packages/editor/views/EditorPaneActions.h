#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>

namespace deze::packages {

// What the package editor's panes ask of the view around them: the sheets it shows, the preview
// colour it keeps in step, and what its list reads. The view implements it.
class EditorPaneActions {
public:
    virtual ~EditorPaneActions() = default;

    // "➜ Applications Folders" (false) and "➜ Base macOS" (true).
    virtual void openApplicationChooser(bool systemOnly) = 0;
    // "➜ Mac App Store": the store sheet in add mode.
    virtual void openStoreSearch() = 0;
    // The details pane's Search menu: "Mac App Store…" and "Search Website…".
    virtual void searchStore() = 0;
    virtual void searchWebsite() = 0;
    // After a colour was picked or cleared, and after New, Current and a confirmed Discard.
    virtual void syncPreviewColor() = 0;
    // The picture of a theme slot's row, none for the fallback symbol.
    virtual std::optional<QImage> themeSlotImage(const QString& title) = 0;
    // The entries of the Applications section after the own ones, in order.
    virtual QStringList filteredNames() = 0;
};

} // namespace deze::packages
