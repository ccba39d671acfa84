/*
 * Fills and empties the add-applications sheet by way of EditorViewState alone. Opening takes a
 * request number, clears the old list and asks the index; the answer may come later and is used if
 * its number is still the current one. Confirming hands the ticked candidates to the document and
 * closes the sheet.
 */
#include "packages/editor/ApplicationChooser.h"

#include "packages/editor/ApplicationFolderScan.h"
#include "packages/editor/DezePackageDocument.h"
#include "packages/editor/EditorViewState.h"
#include "packages/editor/InstalledApplicationIndex.h"
#include "platform/Paths.h"

using namespace Qt::Literals::StringLiterals;

namespace deze::packages {

void openApplicationChooser(EditorViewState& state, InstalledApplicationIndex& applications,
    const platform::Paths& paths, bool systemOnly)
{
    const quint64 request = state.newCandidateRequest();
    state.setCandidateList({});
    state.setSelectedCandidatePaths({});
    state.setReadingCandidates(true);
    state.setShowingAppChooser(true);
    // The answer can come during this very call, so the cleared list and the reading mark have to
    // be set before it.
    applications.withApplications(state,
        [&state, request, folders = paths.applicationFolders(), user = paths.userApplications(), systemOnly](
            const QList<IndexedApplication>& installed) {
            // Opened again meanwhile: that opening's answer fills it.
            if (!state.isCandidateRequest(request))
                return;
            // Cleared before the check for a closed sheet, so one closed during the read is not
            // left marked as reading.
            state.setReadingCandidates(false);
            if (!state.showingAppChooser())
                return;
            const QList<DezeEditorCandidate> candidates
                = applicationCandidates(installed, folders, user, systemOnly);
            QSet<QString> ticked;
            ticked.reserve(candidates.size());
            for (const auto& candidate : candidates)
                ticked.insert(candidate.url);
            state.setCandidateList(candidates);
            state.setSelectedCandidatePaths(ticked);
        });
}

void addSelectedCandidates(EditorViewState& state, DezePackageDocument& document)
{
    QList<DezeEditorCandidate> chosen;
    // Walks the list, not the ticked set: a QSet has no order.
    for (const auto& candidate : state.candidateList())
        if (state.selectedCandidatePaths().contains(candidate.url))
            chosen.append(candidate);
    document.addCandidates(chosen);
    state.setShowingAppChooser(false);
}

QString chooserCountText(const EditorViewState& state)
{
    return QString::number(state.selectedCandidatePaths().size()) + u" of "_s
        + QString::number(state.candidateList().size()) + u" selected"_s;
}

} // namespace deze::packages
