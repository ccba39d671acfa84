/*
 * Turns the editor's view state and the document into what the view shows and does: a colour
 * preview, a filtered entry list, slot pictures, image options and two searches. The functions
 * keep nothing between calls; they read EditorViewState and DezePackageDocument and write back
 * through setters. A store search shares its mode, target and ticks through the state: an opening
 * function sets them, setStoreResultTicked edits the ticks, and applyStoreSelection reads all
 * three. The website search builds its URL first and closes its sheet only once the workspace has
 * accepted it.
 */
#include "packages/editor/EditorViewRules.h"

#include "appearance/CustomIcons.h"
#include "appearance/Glyphs.h"
#include "appearance/StartButtonFaces.h"
#include "launchers/QuicklyLaunchItems.h"
#include "model/AppModel.h"
#include "packages/editor/DezePackageDocument.h"
#include "platform/Workspace.h"

#include <QRegularExpression>
#include <QUrlQuery>

#include <algorithm>

namespace deze::packages {

using namespace Qt::StringLiterals;

// --- the live colour preview ---

void syncPreviewColor(const EditorViewState& state, const DezePackageDocument& document, AppModel& model)
{
    const bool hidden = state.tab() != 0 || state.showingAppChooser() || state.showingStoreSearch()
        || state.showingWebsiteSearch() || document.selectedThemeSlotKey();
    std::optional<QString> preview;
    if (!hidden)
        if (const auto hex = document.selectedColorHex())
            preview = u"Custom:"_s + *hex;
    // Written in both cases, so an empty value replaces a colour left from an earlier selection. A
    // selected "#336699" would be stored as "Custom:#336699".
    model.set(state::packageEditorPreviewColorName, preview);
}

void clearPreviewColor(AppModel& model)
{
    if (model.packageEditorPreviewColorName())
        model.set(state::packageEditorPreviewColorName, std::nullopt);
}

// --- the Apps & Icons list ---

QStringList filteredApplicationNames(const EditorViewState& state, const DezePackageDocument& document)
{
    const QStringList names = document.sortedApplicationKeys();
    const QString& search = state.search();
    if (search.isEmpty())
        return names;
    QStringList kept;
    for (const QString& name : names) {
        // An entry whose identifier is absent or not a string can still match by name.
        const QJsonValue identifier = document.applications().value(name).value(u"bundleIdentifier"_s);
        if (name.contains(search, Qt::CaseInsensitive)
            || (identifier.isString() && identifier.toString().contains(search, Qt::CaseInsensitive)))
            kept.append(name);
    }
    return kept;
}

// The three owners are held by reference and must outlive this object; only the callback is kept
// by value.
ProgramThemeImages::ProgramThemeImages(appearance::CustomIcons& customIcons,
    appearance::StartButtonFaces& startButtonFaces, launchers::QuicklyLaunchItems& quicklyLaunchItems,
    std::function<std::optional<QImage>()> customButtonIconImage)
    : customIcons_(customIcons)
    , startButtonFaces_(startButtonFaces)
    , quicklyLaunchItems_(quicklyLaunchItems)
    , customButtonIconImage_(std::move(customButtonIconImage))
{
}

std::optional<QImage> ProgramThemeImages::themeIconImage(const QString& slot)
{
    return customIcons_.themeIconImage(slot);
}

QImage ProgramThemeImages::startButtonDisplayImage()
{
    return startButtonFaces_.startButtonDisplayImage();
}

QImage ProgramThemeImages::pivoSwitcherIconImage()
{
    // The editor's preview is 142 points across: larger than the bar's copy.
    return quicklyLaunchItems_.pivoSwitcherIconPicture();
}

QImage ProgramThemeImages::showDesktopIconImage()
{
    return quicklyLaunchItems_.showDesktopIconImage();
}

QImage ProgramThemeImages::screenshotIconImage()
{
    return quicklyLaunchItems_.screenshotIconImage();
}

std::optional<QImage> ProgramThemeImages::customButtonIconImage()
{
    // An empty callback counts as no picture, which lets currentThemeSlotImage fall back to the
    // "command" symbol.
    return customButtonIconImage_ ? customButtonIconImage_() : std::nullopt;
}

QImage themeSlotSymbolImage(const QString& symbol, const QString& title)
{
    // Large enough for the 142-point preview; the list scales it down.
    QImage image = appearance::Glyphs::image(symbol, 64, appearance::GlyphWeight::Regular, QColor(0x5a, 0x5a, 0x5a), 2.0);
    image.setText(u"Description"_s, title);
    return image;
}

std::optional<QImage> currentThemeSlotImage(const QString& title, CurrentThemeImages& images)
{
    // An absent picture and a null QImage are treated alike, so a slot whose image could not be
    // supplied still gets its symbol.
    const auto orSymbol = [&title](const std::optional<QImage>& image, const QString& symbol) {
        return image && !image->isNull() ? *image : themeSlotSymbolImage(symbol, title);
    };
    // Titles are compared exactly, case included, while the picture is fetched by the slot key; a
    // renamed title has to be changed here too.
    if (title == u"Taskbar Background Image")
        return orSymbol(images.themeIconImage(u"taskbarBackgroundImage"_s), u"square.stack.3d.up.fill"_s);
    if (title == u"Start Menu Image")
        return orSymbol(images.themeIconImage(u"startMenuBackgroundImage"_s), u"square.stack.3d.up.fill"_s);
    if (title == u"Deze Start Menu")
        return images.startButtonDisplayImage();
    if (title == u"Pivo Switcher")
        return images.pivoSwitcherIconImage();
    if (title == u"Show Desktop")
        return images.showDesktopIconImage();
    if (title == u"Screenshot")
        return images.screenshotIconImage();
    if (title == u"Custom Group")
        return themeSlotSymbolImage(u"square.grid.2x2.fill"_s, title);
    if (title == u"Custom Button")
        return orSymbol(images.customButtonIconImage(), u"command"_s);
    if (title == u"Notification Badge")
        return themeSlotSymbolImage(u"app.badge.fill"_s, title);
    // Ordinary entry names end here, since only slot titles have a current program picture.
    return std::nullopt;
}

std::optional<QImage> themeSlotListImage(const QString& name, DezePackageDocument& document,
    CurrentThemeImages& images)
{
    if (auto own = document.previewImage(name))
        return own;
    return currentThemeSlotImage(name, images);
}

// --- the image slots' look options ---

QList<ThemeImageOption> themeImageOptions(const QString& slot)
{
    // Each row is one check box, and the row order is the display order. "taskbarBackgroundImage"
    // yields two options and "startMenuBackgroundImage" one. Both slots have a "Swap Layers" box,
    // but with separate keys and opposite defaults, so one does not change the other.
    static const QList<ThemeImageOption> table {
        { u"taskbarBackgroundImage"_s, u"Swap Layers"_s, u"swapLayers"_s, true, {} },
        { u"taskbarBackgroundImage"_s, u"Use on Start Menu"_s, u"useTaskbarImageOnStartMenu"_s, false, {} },
        { u"startMenuBackgroundImage"_s, u"Swap Layers"_s, u"startMenuSwapLayers"_s, false, {} },
        { u"dezeIcon"_s, u"Grayscale"_s, u"startImageGrayscale"_s, false, u"circle.lefthalf.filled"_s },
    };
    QList<ThemeImageOption> options;
    for (const ThemeImageOption& option : table)
        if (option.slot == slot)
            options.append(option);
    return options;
}

// --- the identity searches ---

namespace {

bool isHostCharacter(QChar c)
{
    // Explicit ASCII ranges, because QChar's own letter test would also accept letters such as
    // "é".
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'.'
        || c == u'-';
}

// The authority as typed: QUrl would turn a non-ASCII host into its ASCII form, which must not
// pass.
QString typedAuthority(const QString& address)
{
    QString authority = address.mid(address.indexOf(u"://"_s) + 3);
    if (const qsizetype end = authority.indexOf(QRegularExpression(u"[/?#]"_s)); end >= 0)
        authority.truncate(end);
    return authority;
}

struct SearchEngine {
    QString path;
    QString key;
};

std::optional<SearchEngine> searchEngine(QString host)
{
    if (host.startsWith(u"www."))
        host.remove(0, 4);
    if (host == u"duckduckgo.com")
        return SearchEngine { u"/"_s, u"q"_s };
    if (host == u"google.com" || host == u"bing.com")
        return SearchEngine { u"/search"_s, u"q"_s };
    if (host == u"yahoo.com" || host == u"search.yahoo.com")
        return SearchEngine { u"/search"_s, u"p"_s };
    return std::nullopt;
}

} // namespace

std::optional<QUrl> websiteSearchURL(const QString& newName, const QString& address)
{
    const QString name = newName.trimmed();
    if (name.isEmpty())
        return std::nullopt;
    QString text = address.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    if (!text.contains(u"://"))
        text.prepend(u"https://"_s);
    // Strict parsing refuses malformed input where the tolerant mode would try to repair it.
    QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme != u"http" && scheme != u"https")
        return std::nullopt;
    // No user name or password, not even an empty one.
    QString typedHost = typedAuthority(text);
    if (typedHost.contains(u'@'))
        return std::nullopt;
    // The port is cut off before the character check, as ":" is not a host character. A bracketed
    // IPv6 address still fails because of its "[".
    if (const qsizetype colon = typedHost.lastIndexOf(u':'); colon >= 0)
        typedHost.truncate(colon);
    if (typedHost.isEmpty() || !std::all_of(typedHost.cbegin(), typedHost.cend(), isHostCharacter))
        return std::nullopt;
    // The parsed host is checked as well: "localhost" is refused for lacking a dot, and
    // "example.com." for ending in one.
    const QString host = url.host(QUrl::FullyEncoded).toLower();
    if (host.isEmpty() || !host.contains(u'.') || host.startsWith(u'.') || host.endsWith(u'.'))
        return std::nullopt;

    const auto engine = searchEngine(host);
    // For other sites the name is not used in the address, though an empty one has already been
    // refused above.
    if (!engine)
        return url;
    QUrlQuery query(url);
    // Drops a search already in the typed address, so the engine gets one term; unrelated
    // parameters stay. "?q=old&hl=en" keeps "hl=en" and gains a new "q".
    query.removeAllQueryItems(engine->key);
    // Encoded here, "+" included: a server would read a bare "+" of the query as a space.
    const QString value = QString::fromLatin1(QUrl::toPercentEncoding(u"\""_s + name + u"\" macOS bundle identifier"_s));
    // For the name "A+B" the value is "%22A%2BB%22%20macOS%20bundle%20identifier".
    query.addQueryItem(engine->key, value);
    url.setQuery(query);
    url.setPath(engine->path);
    return url;
}

void openWebsiteSearchSheet(EditorViewState& state)
{
    // Source and address are reset before the sheet is shown, so whatever reacts to the showing
    // signal already reads the fresh values.
    selectWebsiteSource(state, DezeEditorWebsiteSource::duckDuckGo);
    state.setShowingWebsiteSearch(true);
}

void selectWebsiteSource(EditorViewState& state, DezeEditorWebsiteSource source)
{
    state.setWebsiteSource(source);
    // Set even when the source is unchanged, so picking the same site again discards an edited
    // address.
    state.setWebsiteAddress(homePage(source));
}

bool openWebsiteSearch(EditorViewState& state, platform::Workspace& workspace)
{
    const auto url = websiteSearchURL(state.newName(), state.websiteAddress());
    // The workspace is asked only when a URL could be built; either failure leaves the state
    // untouched.
    if (!url || !workspace.openUrl(*url))
        return false;
    state.setShowingWebsiteSearch(false);
    return true;
}

void searchStoreForSelectedEntry(EditorViewState& state, DezePackageDocument& document)
{
    const QString name = state.newName().trimmed();
    // The length is taken after trimming, so " a " does not start a search. Both early returns
    // come before the first setter and leave an earlier search as it was.
    if (name.size() < 2)
        return;
    const auto target = document.selectedName();
    if (!target)
        return;
    state.setStoreSearchForBundleID(true);
    // The target is remembered by name, so applyStoreSelection writes to this entry even if the
    // selection has moved by then.
    state.setStoreSearchTargetName(target);
    state.setStoreSearchTerm(name);
    state.setSelectedStoreIDs({});
    document.searchStore(name);
    state.setShowingStoreSearch(true);
}

void openStoreSearchForAdding(EditorViewState& state)
{
    state.setStoreSearchForBundleID(false);
    state.setStoreSearchTargetName(std::nullopt);
    state.setStoreSearchTerm({});
    state.setSelectedStoreIDs({});
    state.setShowingStoreSearch(true);
}

void runStoreSearch(EditorViewState& state, DezePackageDocument& document)
{
    // Ticks are bundle identifiers, not rows; one kept from the previous results would apply again
    // if the same identifier came back.
    state.setSelectedStoreIDs({});
    document.searchStore(state.storeSearchTerm());
}

void setStoreResultTicked(EditorViewState& state, const QString& bundleID, bool ticked)
{
    // Edits a copy, so the setter can compare it with the stored set and signal a real change.
    // With "a" ticked, ticking "b" gives {b} in bundle-identifier mode and {a, b} in add mode.
    QSet<QString> ids = state.selectedStoreIDs();
    if (!ticked)
        ids.remove(bundleID);
    else if (state.storeSearchForBundleID())
        ids = { bundleID };
    else
        ids.insert(bundleID);
    state.setSelectedStoreIDs(ids);
}

void applyStoreSelection(EditorViewState& state, DezePackageDocument& document)
{
    const QSet<QString>& ids = state.selectedStoreIDs();
    if (state.storeSearchForBundleID()) {
        if (const auto target = state.storeSearchTargetName()) {
            // The candidates are walked rather than the ticks, because a QSet has no order;
            // "first" means first in the result list.
            for (const DezeEditorStoreCandidate& candidate : document.storeCandidates())
                if (ids.contains(candidate.bundleID)) {
                    document.setBundleIdentifier(candidate.bundleID, *target);
                    break;
                }
        }
    } else {
        QList<DezeEditorStoreCandidate> chosen;
        for (const DezeEditorStoreCandidate& candidate : document.storeCandidates())
            if (ids.contains(candidate.bundleID))
                chosen.append(candidate);
        document.addStoreCandidates(chosen);
    }
    // Reached on every path, so the sheet also closes when nothing was ticked or no target was
    // set.
    state.setShowingStoreSearch(false);
}

} // namespace deze::packages
