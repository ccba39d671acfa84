#pragma once

// The package editor view's shared rules as plain functions of its state and the document: the
// taskbar's live colour preview, the list filter, the pictures of the theme slots, the look
// options of the image slots and the two identity searches. The view's pieces call these and
// draw; nothing here needs widgets. Main thread.

#include "packages/editor/EditorViewState.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

namespace deze {
class AppModel;
}
namespace deze::appearance {
class CustomIcons;
class StartButtonFaces;
} // namespace deze::appearance
namespace deze::launchers {
class QuicklyLaunchItems;
}
namespace deze::platform {
class Workspace;
}

namespace deze::packages {

class DezePackageDocument;

// --- the live colour preview ---

// The selected entry's colour as the taskbar's preview while the Apps & Icons tab shows an entry
// and no sheet is up; none otherwise.
void syncPreviewColor(const EditorViewState& state, const DezePackageDocument& document, AppModel& model);
// Leaving the editor: no preview stays behind.
void clearPreviewColor(AppModel& model);

// --- the Apps & Icons list ---

// The entry names in the document's order that hold the search text (untrimmed, case ignored)
// in their name or their bundle identifier; all of them for an empty search.
QStringList filteredApplicationNames(const EditorViewState& state, const DezePackageDocument& document);

// What the program currently shows for its theme slots. The lower layers give most of it; the
// Start Menu's Custom button lives above the packages, so the composition hands its picture in.
class CurrentThemeImages {
public:
    virtual ~CurrentThemeImages() = default;
    virtual std::optional<QImage> themeIconImage(const QString& slot) = 0;
    virtual QImage startButtonDisplayImage() = 0;
    virtual QImage pivoSwitcherIconImage() = 0;
    virtual QImage showDesktopIconImage() = 0;
    virtual QImage screenshotIconImage() = 0;
    virtual std::optional<QImage> customButtonIconImage() = 0;
};

// The running program's pictures, from their owners.
class ProgramThemeImages final : public CurrentThemeImages {
public:
    ProgramThemeImages(appearance::CustomIcons& customIcons, appearance::StartButtonFaces& startButtonFaces,
        launchers::QuicklyLaunchItems& quicklyLaunchItems,
        std::function<std::optional<QImage>()> customButtonIconImage);

    std::optional<QImage> themeIconImage(const QString& slot) override;
    QImage startButtonDisplayImage() override;
    QImage pivoSwitcherIconImage() override;
    QImage showDesktopIconImage() override;
    QImage screenshotIconImage() override;
    std::optional<QImage> customButtonIconImage() override;

private:
    appearance::CustomIcons& customIcons_;
    appearance::StartButtonFaces& startButtonFaces_;
    launchers::QuicklyLaunchItems& quicklyLaunchItems_;
    std::function<std::optional<QImage>()> customButtonIconImage_;
};

// The picture of a list name (an entry name or a theme slot title): the document's own image,
// else what the program uses now for the slot or the slot's symbol; none for any other name.
std::optional<QImage> themeSlotListImage(const QString& name, DezePackageDocument& document,
    CurrentThemeImages& images);
// The second half alone: the program's current picture of a slot title, or its symbol.
std::optional<QImage> currentThemeSlotImage(const QString& title, CurrentThemeImages& images);
// A symbol as a list picture; the title rides along as the image's "Description" text.
QImage themeSlotSymbolImage(const QString& symbol, const QString& title);

// --- the image slots' look options ---

// One check box of an image slot: stored under `key` of the manifest's colour appearance.
struct ThemeImageOption {
    QString slot;
    QString title;
    QString key;
    bool defaultValue = false;
    QString symbol; // empty for none
};
// The options of a slot key, in the order shown; none for entries and the other slots.
QList<ThemeImageOption> themeImageOptions(const QString& slot);

// --- the identity searches ---

// The address the website search opens for a typed name: engines get the quoted name as their
// query, other sites open as typed. None for an empty name or an address that is not a plain
// http(s) web address with a dotted ASCII host and no user or password.
std::optional<QUrl> websiteSearchURL(const QString& newName, const QString& address);
// "Search Website…": starts from DuckDuckGo's home page and shows the sheet.
void openWebsiteSearchSheet(EditorViewState& state);
// A site picked in the sheet: its home page replaces the address.
void selectWebsiteSource(EditorViewState& state, DezeEditorWebsiteSource source);
// "Next": opens the address in the default browser and closes the sheet. False, the sheet left
// open, when there is no address or the browser could not be asked.
bool openWebsiteSearch(EditorViewState& state, platform::Workspace& workspace);

// "Mac App Store…" of the details pane: searches for the selected entry's bundle identifier by
// the typed name (two characters at least) and shows the sheet in bundle-identifier mode.
void searchStoreForSelectedEntry(EditorViewState& state, DezePackageDocument& document);
// "➜ Mac App Store" of the add menu: the sheet in add mode, unticked and without a search.
void openStoreSearchForAdding(EditorViewState& state);
// The sheet's search: clears the ticks and searches for the field's text as typed.
void runStoreSearch(EditorViewState& state, DezePackageDocument& document);
// A result's check box: one tick at a time in bundle-identifier mode, any number in add mode.
void setStoreResultTicked(EditorViewState& state, const QString& bundleID, bool ticked);
// The primary button: the first ticked result's identifier for the target entry, or every ticked
// result added; then the sheet closes.
void applyStoreSelection(EditorViewState& state, DezePackageDocument& document);

} // namespace deze::packages
