#pragma once

// The add-applications chooser's rules, as plain functions of the view's state so they run
// without widgets.

#include <QString>

namespace deze::platform {
class Paths;
}

namespace deze::packages {

class DezePackageDocument;
class EditorViewState;
class InstalledApplicationIndex;

// Shows the sheet and fills it from the installed applications, every candidate ticked: at once
// when they have been read, else once their read has ended (meanwhile the sheet says it reads).
void openApplicationChooser(EditorViewState& state, InstalledApplicationIndex& applications,
    const platform::Paths& paths, bool systemOnly);
// Hands the ticked candidates, in list order, to the document and closes the sheet; the status
// reports the number handed over, also 0.
void addSelectedCandidates(EditorViewState& state, DezePackageDocument& document);
// "3 of 5 selected".
QString chooserCountText(const EditorViewState& state);
// The add menu's "➜ Mac App Store" is `openStoreSearchForAdding` of EditorViewRules.h.

} // namespace deze::packages
