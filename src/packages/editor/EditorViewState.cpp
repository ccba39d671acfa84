/*
 * Holds the values behind the editor's view and announces each change, and maps the website
 * sources to their names and home pages. Every setter here goes through one helper, assign, which
 * compares, stores and then signals. The setters are independent: changing the source does not
 * touch the address, so callers that need fields to agree set them together, as
 * selectWebsiteSource does.
 */
#include "packages/editor/EditorViewState.h"

namespace deze::packages {

const QList<DezeEditorWebsiteSource>& allWebsiteSources()
{
    // websiteSource searches this list, so a new enumerator is found by name only once it is added
    // here as well as to the switches in rawValue and homePage.
    static const QList<DezeEditorWebsiteSource> sources { DezeEditorWebsiteSource::duckDuckGo,
        DezeEditorWebsiteSource::google, DezeEditorWebsiteSource::bing, DezeEditorWebsiteSource::yahoo,
        DezeEditorWebsiteSource::macUpdate };
    return sources;
}

QString rawValue(DezeEditorWebsiteSource source)
{
    // Without a default label, compilers can warn when an enumerator has no case.
    switch (source) {
    case DezeEditorWebsiteSource::duckDuckGo: return QStringLiteral("DuckDuckGo");
    case DezeEditorWebsiteSource::google: return QStringLiteral("Google");
    case DezeEditorWebsiteSource::bing: return QStringLiteral("Bing");
    case DezeEditorWebsiteSource::yahoo: return QStringLiteral("Yahoo");
    case DezeEditorWebsiteSource::macUpdate: return QStringLiteral("MacUpdate");
    }
    return {};
}

std::optional<DezeEditorWebsiteSource> websiteSource(const QString& value)
{
    // The comparison is case-sensitive: "Bing" gives a source, "bing" gives none.
    for (const auto source : allWebsiteSources())
        if (rawValue(source) == value)
            return source;
    return std::nullopt;
}

// The search pages' hosts must stay among those searchEngine recognises, or the name would no
// longer be put in the query. MacUpdate is not one of them, so its page opens as it stands.
QString homePage(DezeEditorWebsiteSource source)
{
    switch (source) {
    case DezeEditorWebsiteSource::duckDuckGo: return QStringLiteral("https://duckduckgo.com/");
    case DezeEditorWebsiteSource::google: return QStringLiteral("https://www.google.com/");
    case DezeEditorWebsiteSource::bing: return QStringLiteral("https://www.bing.com/");
    case DezeEditorWebsiteSource::yahoo: return QStringLiteral("https://search.yahoo.com/");
    case DezeEditorWebsiteSource::macUpdate: return QStringLiteral("https://www.macupdate.com/");
    }
    return {};
}

// The address starts as the home page of the default websiteSource_, so the two agree before any
// setter has run.
EditorViewState::EditorViewState(QObject* parent)
    : QObject(parent)
    , websiteAddress_(homePage(DezeEditorWebsiteSource::duckDuckGo))
{
}

namespace {
// Field and value must have the same type T, and T needs operator==, which for the lists includes
// their elements.
template <typename T, typename Signal>
void assign(EditorViewState* state, T& field, const T& value, Signal signal)
{
    // Stops endless rounds when a slot writes the same value back.
    if (field == value)
        return;
    field = value;
    // Signals after storing, so a directly connected slot reads the new value through the getter.
    emit(state->*signal)();
}
} // namespace

void EditorViewState::setSearch(const QString& v) { assign(this, search_, v, &EditorViewState::searchChanged); }
void EditorViewState::setTab(int v) { assign(this, tab_, v, &EditorViewState::tabChanged); }
void EditorViewState::setNewName(const QString& v) { assign(this, newName_, v, &EditorViewState::newNameChanged); }
void EditorViewState::setCandidateList(const QList<DezeEditorCandidate>& v)
{
    assign(this, candidateList_, v, &EditorViewState::candidateListChanged);
}
void EditorViewState::setSelectedCandidatePaths(const QSet<QString>& v)
{
    assign(this, selectedCandidatePaths_, v, &EditorViewState::selectedCandidatePathsChanged);
}
void EditorViewState::setShowingAppChooser(bool v)
{
    assign(this, showingAppChooser_, v, &EditorViewState::showingAppChooserChanged);
}
void EditorViewState::setReadingCandidates(bool v)
{
    assign(this, readingCandidates_, v, &EditorViewState::readingCandidatesChanged);
}
void EditorViewState::setShowingStoreSearch(bool v)
{
    assign(this, showingStoreSearch_, v, &EditorViewState::showingStoreSearchChanged);
}
void EditorViewState::setStoreSearchTerm(const QString& v)
{
    assign(this, storeSearchTerm_, v, &EditorViewState::storeSearchTermChanged);
}
void EditorViewState::setSelectedStoreIDs(const QSet<QString>& v)
{
    assign(this, selectedStoreIDs_, v, &EditorViewState::selectedStoreIDsChanged);
}
void EditorViewState::setStoreSearchForBundleID(bool v)
{
    assign(this, storeSearchForBundleID_, v, &EditorViewState::storeSearchForBundleIDChanged);
}
// Going from no target to no target is equal too and stays silent.
void EditorViewState::setStoreSearchTargetName(const std::optional<QString>& v)
{
    assign(this, storeSearchTargetName_, v, &EditorViewState::storeSearchTargetNameChanged);
}
void EditorViewState::setShowingWebsiteSearch(bool v)
{
    assign(this, showingWebsiteSearch_, v, &EditorViewState::showingWebsiteSearchChanged);
}
void EditorViewState::setWebsiteSource(DezeEditorWebsiteSource v)
{
    assign(this, websiteSource_, v, &EditorViewState::websiteSourceChanged);
}
void EditorViewState::setWebsiteAddress(const QString& v)
{
    assign(this, websiteAddress_, v, &EditorViewState::websiteAddressChanged);
}
// Setting the hover to true repeatedly during a drag signals once.
void EditorViewState::setDropHover(bool v) { assign(this, dropHover_, v, &EditorViewState::dropHoverChanged); }
void EditorViewState::setIconDropHover(bool v)
{
    assign(this, iconDropHover_, v, &EditorViewState::iconDropHoverChanged);
}

} // namespace deze::packages
