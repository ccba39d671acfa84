/*
 * Searches the Mac App Store for applications by text and adds chosen results to the document as
 * identities. A search builds its address, starts a web request held in storeSearchTask_, and the
 * answer comes back to be checked and turned into candidates. Holding a single task means a newer
 * search, or a cancel, drops the one before it. Each way a started search ends also clears the
 * searching flag.
 */
#include "packages/editor/DezePackageDocument.h"

#include "packages/editor/ManifestValues.h"
#include "platform/WebGet.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace deze::packages {

namespace {

// Gives no address when the configured service fails the protection check or the result is not a
// valid URL. Any path or query in the service address is replaced.
std::optional<QUrl> searchAddress(const QUrl& service, const QString& term)
{
    if (!platform::isProtectedWebAddress(service))
        return std::nullopt;
    QUrl url = service;
    url.setPath(u"/search"_s);
    QUrlQuery query;
    query.setQueryItems({ { u"term"_s, term }, { u"country"_s, u"us"_s }, { u"entity"_s, u"macSoftware"_s },
        { u"limit"_s, u"50"_s } });
    url.setQuery(query);
    return url.isValid() ? std::optional<QUrl>(url) : std::nullopt;
}

} // namespace

// The old request and candidates are cleared before the text is checked, so a term that is too
// short also empties the list. Length is measured after trimming: " a " counts as one character
// and is refused.
void DezePackageDocument::searchStore(const QString& text)
{
    if (isDisposed_)
        return;
    // The older search is abandoned: its answer never comes.
    storeSearchTask_.reset();
    setStoreCandidates({});
    const QString term = text.trimmed();
    if (term.size() < 2) {
        setSearchingStore(false);
        setStoreSearchStatus(u"Enter at least two characters."_s);
        return;
    }
    const auto url = searchAddress(services_.storeSearchAddress, term);
    if (!url)
        return;
    setSearchingStore(true);
    setStoreSearchStatus(u"Searching Mac App Store…"_s);

    QString unavailable;
    // A client supplied through the services takes precedence over the shared one. If neither
    // exists, the text in unavailable goes into the failure status.
    platform::WebGet* web = services_.web ? services_.web : platform::webGet(&unavailable);
    if (!web) {
        setSearchingStore(false);
        setStoreSearchStatus(u"Search failed: "_s + unavailable);
        return;
    }
    storeSearchTask_ = web->get(*url, { .transferTimeoutMs = 15000 },
        [this](const platform::WebAnswer& answer) { finishStoreSearch(answer); });
}

// A superseded, cancelled or disposed search never answers: its request went with it.
void DezePackageDocument::finishStoreSearch(const platform::WebAnswer& answer)
{
    storeSearchTask_.reset();
    const auto fail = [this](const QString& message) {
        setSearchingStore(false);
        setStoreSearchStatus(u"Search failed: "_s + message);
    };
    // No HTTP status means no web response to judge, so the request's own error text is shown.
    if (!answer.httpStatus) {
        fail(answer.error);
        return;
    }
    if (*answer.httpStatus != 200) {
        fail(u"Mac App Store search is unavailable."_s);
        return;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(answer.body, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        fail(parseError.errorString());
        return;
    }
    const QJsonValue results = document.object().value(u"results"_s);
    // An answer that is not an object, or lacks "results", ends here with an error; an empty array
    // goes on and reports that nothing was found.
    if (!document.isObject() || !isArrayOfObjects(results)) {
        fail(u"Mac App Store returned an invalid response."_s);
        return;
    }

    QList<DezeEditorStoreCandidate> candidates;
    QSet<QString> taken;
    for (const QJsonValue& value : results.toArray()) {
        const QJsonObject result = value.toObject();
        const QJsonValue bundleId = result.value(u"bundleId"_s);
        const QJsonValue trackName = result.value(u"trackName"_s);
        if (!bundleId.isString() || bundleId.toString().isEmpty() || !trackName.isString()
            || trackName.toString().isEmpty())
            continue;
        // Duplicates are detected without regard to case, and the first result wins with its
        // spelling kept: after "Org.Demo", a later "org.demo" is skipped.
        const QString lowered = bundleId.toString().toLower();
        if (taken.contains(lowered))
            continue;
        taken.insert(lowered);
        const QJsonValue seller = result.value(u"sellerName"_s);
        candidates.append({ trackName.toString(), bundleId.toString(),
            seller.isString() ? seller.toString() : u"Mac App Store"_s });
    }
    // Taken before the list is moved away, since its size cannot be relied on afterwards.
    const qsizetype found = candidates.size();
    setStoreCandidates(std::move(candidates));
    setStoreSearchStatus(found > 0
            ? u"Found "_s + QString::number(found) + u" Mac apps. Select which identities to add."_s
            : u"No Mac applications with bundle IDs found."_s);
    setSearchingStore(false);
}

// Leaves the status text alone, so a caller that wants it to change must set it.
void DezePackageDocument::cancelStoreSearch()
{
    storeSearchTask_.reset();
    setSearchingStore(false);
}

void DezePackageDocument::addStoreCandidates(const QList<DezeEditorStoreCandidate>& candidates)
{
    if (isDisposed_)
        return;
    for (const auto& candidate : candidates)
        addIdentity(candidate.name, candidate.bundleID);
    // The number is that of the candidates passed in, not of entries newly created.
    setStatus(u"Added "_s + QString::number(candidates.size())
        + u" App Store identities. No apps or icons were downloaded."_s);
}

} // namespace deze::packages
