#include "packages/editor/ApplicationChooser.h"

#include "packages/editor/ApplicationFolderScan.h"
#include "packages/editor/DezePackageDocument.h"
#include "packages/editor/EditorViewState.h"

using namespace Qt::Literals::StringLiterals;

namespace deze::packages {

void openApplicationChooser(EditorViewState& state, const platform::Paths& paths, platform::Workspace& workspace,
    bool systemOnly)
{
    const QList<DezeEditorCandidate> candidates = scanApplicationFolders(paths, workspace, systemOnly);
    QSet<QString> ticked;
    for (const auto& candidate : candidates)
        ticked.insert(candidate.url);
    state.setCandidateList(candidates);
    state.setSelectedCandidatePaths(ticked);
    state.setShowingAppChooser(true);
}

void addSelectedCandidates(EditorViewState& state, DezePackageDocument& document)
{
    QList<DezeEditorCandidate> chosen;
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
