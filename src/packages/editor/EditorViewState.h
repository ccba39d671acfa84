#pragma once

// What the package editor's view keeps of its own while it is shown: the search text, the tab,
// the name for identity searches, the chooser's and the sheets' state and the drag hovers. One
// instance per editor view, never shared; every field has its own change signal so the pieces of
// the view redraw from it. Main thread only.

#include "packages/editor/ApplicationFolderScan.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <optional>

namespace deze::packages {

// The sites of the website search, in the order of the source picker.
enum class DezeEditorWebsiteSource { duckDuckGo, google, bing, yahoo, macUpdate };

const QList<DezeEditorWebsiteSource>& allWebsiteSources();
// The name shown to the user ("DuckDuckGo" …).
QString rawValue(DezeEditorWebsiteSource source);
// The source of a shown name; none unless it matches one exactly.
std::optional<DezeEditorWebsiteSource> websiteSource(const QString& rawValue);
// The site's home page, written into the address field when the source is picked.
QString homePage(DezeEditorWebsiteSource source);

class EditorViewState final : public QObject {
    Q_OBJECT
public:
    explicit EditorViewState(QObject* parent = nullptr);

    const QString& search() const { return search_; }
    int tab() const { return tab_; }
    const QString& newName() const { return newName_; }
    const QList<DezeEditorCandidate>& candidateList() const { return candidateList_; }
    const QSet<QString>& selectedCandidatePaths() const { return selectedCandidatePaths_; }
    bool showingAppChooser() const { return showingAppChooser_; }
    // The chooser waits for the installed applications to be read.
    bool readingCandidates() const { return readingCandidates_; }
    bool showingStoreSearch() const { return showingStoreSearch_; }
    const QString& storeSearchTerm() const { return storeSearchTerm_; }
    const QSet<QString>& selectedStoreIDs() const { return selectedStoreIDs_; }
    bool storeSearchForBundleID() const { return storeSearchForBundleID_; }
    const std::optional<QString>& storeSearchTargetName() const { return storeSearchTargetName_; }
    bool showingWebsiteSearch() const { return showingWebsiteSearch_; }
    DezeEditorWebsiteSource websiteSource() const { return websiteSource_; }
    const QString& websiteAddress() const { return websiteAddress_; }
    bool dropHover() const { return dropHover_; }
    bool iconDropHover() const { return iconDropHover_; }

    // Each setter signals only when the value changes.
    void setSearch(const QString& value);
    void setTab(int value);
    void setNewName(const QString& value);
    void setCandidateList(const QList<DezeEditorCandidate>& value);
    void setSelectedCandidatePaths(const QSet<QString>& value);
    void setShowingAppChooser(bool value);
    void setReadingCandidates(bool value);
    // A new filling of the chooser: those asked for before it no longer count.
    quint64 newCandidateRequest() { return ++candidateRequest_; }
    bool isCandidateRequest(quint64 request) const { return request == candidateRequest_; }
    void setShowingStoreSearch(bool value);
    void setStoreSearchTerm(const QString& value);
    void setSelectedStoreIDs(const QSet<QString>& value);
    void setStoreSearchForBundleID(bool value);
    void setStoreSearchTargetName(const std::optional<QString>& value);
    void setShowingWebsiteSearch(bool value);
    void setWebsiteSource(DezeEditorWebsiteSource value);
    void setWebsiteAddress(const QString& value);
    void setDropHover(bool value);
    void setIconDropHover(bool value);

signals:
    void searchChanged();
    void tabChanged();
    void newNameChanged();
    void candidateListChanged();
    void selectedCandidatePathsChanged();
    void showingAppChooserChanged();
    void readingCandidatesChanged();
    void showingStoreSearchChanged();
    void storeSearchTermChanged();
    void selectedStoreIDsChanged();
    void storeSearchForBundleIDChanged();
    void storeSearchTargetNameChanged();
    void showingWebsiteSearchChanged();
    void websiteSourceChanged();
    void websiteAddressChanged();
    void dropHoverChanged();
    void iconDropHoverChanged();

private:
    QString search_;
    int tab_ = 0;
    QString newName_;
    QList<DezeEditorCandidate> candidateList_;
    QSet<QString> selectedCandidatePaths_;
    bool showingAppChooser_ = false;
    bool readingCandidates_ = false;
    quint64 candidateRequest_ = 0;
    bool showingStoreSearch_ = false;
    QString storeSearchTerm_;
    QSet<QString> selectedStoreIDs_;
    bool storeSearchForBundleID_ = false;
    std::optional<QString> storeSearchTargetName_;
    bool showingWebsiteSearch_ = false;
    DezeEditorWebsiteSource websiteSource_ = DezeEditorWebsiteSource::duckDuckGo;
    QString websiteAddress_;
    bool dropHover_ = false;
    bool iconDropHover_ = false;
};

} // namespace deze::packages
