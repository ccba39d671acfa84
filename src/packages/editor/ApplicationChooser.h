#pragma once

// The add-applications chooser's rules, as plain functions of the view's state so they run
// without widgets.

#include <QString>

namespace deze::platform {
class Paths;
class Workspace;
} // namespace deze::platform

namespace deze::packages {

class DezePackageDocument;
class EditorViewState;

// Fills the chooser from the application-folder scan, ticks every candidate and shows the sheet.
void openApplicationChooser(EditorViewState& state, const platform::Paths& paths, platform::Workspace& workspace,
    bool systemOnly);
// Hands the ticked candidates, in list order, to the document and closes the sheet; the status
// reports the number handed over, also 0.
void addSelectedCandidates(EditorViewState& state, DezePackageDocument& document);
// "3 of 5 selected".
QString chooserCountText(const EditorViewState& state);
// The add menu's "➜ Mac App Store" is `openStoreSearchForAdding` of EditorViewRules.h.

} // namespace deze::packages
