/*
 * Turns launcher badge signals from the session bus into a small Accessibility tree that a Dock
 * reader can walk. A signal passes through heard, which checks its form and picks out the known
 * properties, then through update, which merges them into the badge kept for that desktop id.
 * dockTree later joins the kept badges with the running applications and fills the Items object
 * that answers attribute queries. The two sides share the badge map and a stale flag, so a signal
 * costs no rebuild until someone asks for the tree.
 */
#include "platform/linux/LauncherEntryBadges.h"

#include "platform/Workspace.h"
#include "platform/linux/DesktopEntries.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFileInfo>
#include <QMetaType>
#include <QSet>

#include <vector>

namespace deze::native {

using platform::AXElement;
using platform::AXError;
using platform::AXResult;
using platform::AXValue;
namespace ax = platform::ax;

namespace {

constexpr qsizetype maximumDesktopIdLength = 255;
// An update names a handful of properties; a sender with more has nothing to say to us.
constexpr int maximumProperties = 32;
// D-Bus notation for a string followed by a dictionary from strings to variants.
const QString updateSignature = QStringLiteral("sa{sv}");
const QString uriScheme = QStringLiteral("application://");
const QString desktopSuffix = QStringLiteral(".desktop");

// Takes off one layer of D-Bus variant, for a value that was sent as a variant inside a variant.
QVariant unwrapped(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<QDBusVariant>())
        return qvariant_cast<QDBusVariant>(value).variant();
    return value;
}

// Accepts the integer types only; a bool, a double or a string gives nothing, and update then
// keeps the old count.
std::optional<qint64> integerOf(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return value.toLongLong();
    case QMetaType::ULongLong: {
        const auto u = value.toULongLong();
        // Values above the signed maximum are clamped. A plain cast would turn 2^64 - 1 into -1,
        // which update would then store as 0.
        return u > static_cast<quint64>(std::numeric_limits<qint64>::max())
            ? std::numeric_limits<qint64>::max()
            : static_cast<qint64>(u);
    }
    default:
        return std::nullopt;
    }
}

std::optional<bool> boolOf(const QVariant& value)
{
    if (value.metaType().id() != QMetaType::Bool)
        return std::nullopt;
    return value.toBool();
}

} // namespace

// The heard badges as the Dock's Accessibility tree: the root, one list, its items.
class LauncherEntryBadges::Items final : public platform::Accessibility {
public:
    // One Dock item, filled by dockTree only for badges whose label is not empty.
    struct Item {
        QString title;
        QUrl url;
        QString label;
    };
    // The part number tells the list from an item. An item's object number is its index in items,
    // so it stands for the same application only until the next rebuild.
    enum Part : std::uint64_t { ListPart = 1, ItemPart = 2 };

    std::vector<Item> items;

    static AXElement root() { return { AXElement::Kind::Application, 0, 0 }; }

    // The answers come from this object's own memory, so no permission has to be asked for.
    bool isProcessTrusted() override { return true; }
    bool isProcessTrustedWithPrompt() override { return true; }
    void setGlobalMessagingTimeout(double) override { }

    AXResult<AXValue> copyAttributeValue(const AXElement& element, const QString& attribute) override
    {
        if (element == root()) {
            if (attribute == ax::Role)
                return ax::ApplicationRole;
            if (attribute == ax::Children)
                return platform::AXElementList { AXElement(AXElement::Kind::Part, 0, 0, ListPart) };
            return std::unexpected(AXError::AttributeUnsupported);
        }
        // Past the root, only parts with process id 0 belong to this tree.
        if (element.kind() != AXElement::Kind::Part || element.pid() != 0)
            return std::unexpected(AXError::InvalidElement);
        if (element.part() == ListPart && element.object() == 0) {
            if (attribute == ax::Role)
                return QStringLiteral("AXList");
            if (attribute == ax::Children) {
                platform::AXElementList list;
                for (std::size_t i = 0; i < items.size(); ++i)
                    list.append(AXElement(AXElement::Kind::Part, 0, i, ItemPart));
                return list;
            }
            return std::unexpected(AXError::AttributeUnsupported);
        }
        // The bounds check also catches an element kept from an earlier, longer list.
        if (element.part() != ItemPart || element.object() >= items.size())
            return std::unexpected(AXError::InvalidElement);
        const auto& item = items[element.object()];
        if (attribute == ax::Role)
            return QStringLiteral("AXDockItem");
        if (attribute == ax::Subrole)
            return QStringLiteral("AXApplicationDockItem");
        if (attribute == ax::Title)
            return item.title;
        // A missing label or address is NoValue, which differs from AttributeUnsupported: the item
        // knows the attribute but has nothing for it.
        if (attribute == ax::StatusLabel) {
            if (item.label.isEmpty())
                return std::unexpected(AXError::NoValue);
            return item.label;
        }
        if (attribute == ax::Url) {
            if (!item.url.isValid())
                return std::unexpected(AXError::NoValue);
            return item.url;
        }
        if (attribute == ax::Children)
            return platform::AXElementList {};
        return std::unexpected(AXError::AttributeUnsupported);
    }

    // A failure stays in its own slot, in the order asked, so one unsupported attribute does not
    // spoil the others. The call as a whole succeeds even for an invalid element.
    AXResult<QList<AXResult<AXValue>>> copyMultipleAttributeValues(
        const AXElement& element, const QStringList& attributes) override
    {
        QList<AXResult<AXValue>> values;
        for (const auto& attribute : attributes)
            values.append(copyAttributeValue(element, attribute));
        return values;
    }
    AXError setAttributeValue(const AXElement&, const QString&, const AXValue&) override
    {
        return AXError::AttributeUnsupported;
    }
    AXError performAction(const AXElement&, const QString&) override { return AXError::ActionUnsupported; }
    AXResult<std::uint32_t> windowNumber(const AXElement&) override
    {
        return std::unexpected(AXError::IllegalArgument);
    }
    // The tree sends no notifications; a reader sees changes by calling dockTree again.
    AXResult<platform::AXObserverId> createObserver(std::int32_t, platform::AXObserverCallback) override
    {
        return std::unexpected(AXError::NotImplemented);
    }
    AXError addNotification(platform::AXObserverId, const AXElement&, const QString&) override
    {
        return AXError::NotImplemented;
    }
    AXError removeNotification(platform::AXObserverId, const AXElement&, const QString&) override
    {
        return AXError::NotImplemented;
    }
    void setObserverAttached(platform::AXObserverId, bool) override { }
    void destroyObserver(platform::AXObserverId) override { }
};

// A count of 5 that is visible gives "5" even when urgent is set. With the count hidden or 0,
// urgent gives "!", and otherwise the label is empty, which keeps the application out of the tree.
QString LauncherEntryBadges::Badge::label() const
{
    if (countVisible && count > 0)
        return QString::number(count);
    return urgent ? urgentLabel : QString();
}

// The workspace is held by reference and must outlive this object. Items is allocated once and
// refilled in place, so its address stays the same across rebuilds. The empty service and path in
// the connect call match any sender and any object.
LauncherEntryBadges::LauncherEntryBadges(platform::Workspace& workspace, QDBusConnection bus, QObject* parent)
    : QObject(parent), workspace_(workspace), bus_(std::move(bus)), items_(std::make_unique<Items>())
{
    // Any process of the session may send this signal: only its documented form is delivered, and
    // it is read here entry by entry instead of being unpacked whole.
    if (bus_.isConnected())
        listening_ = bus_.connect(
            QString(), QString(), interfaceName, signalName, updateSignature, this, SLOT(heard(QDBusMessage)));
}

LauncherEntryBadges::~LauncherEntryBadges()
{
    // The arguments must equal those given to connect, or the match is not found.
    if (listening_)
        bus_.disconnect(
            QString(), QString(), interfaceName, signalName, updateSignature, this, SLOT(heard(QDBusMessage)));
}

void LauncherEntryBadges::heard(const QDBusMessage& message)
{
    const auto arguments = message.arguments();
    // The types are checked as well as the signature, because the casts below depend on them.
    if (message.signature() != updateSignature || arguments.size() != 2
        || arguments[0].metaType() != QMetaType::fromType<QString>()
        || arguments[1].metaType() != QMetaType::fromType<QDBusArgument>())
        return;
    const auto dictionary = qvariant_cast<QDBusArgument>(arguments[1]);
    if (dictionary.currentType() != QDBusArgument::MapType)
        return;
    QVariantMap properties;
    dictionary.beginMap();
    for (int read = 0; !dictionary.atEnd(); ++read) {
        // Exactly 32 entries pass, since the loop ends first; a 33rd makes the count equal the
        // limit.
        if (read == maximumProperties) {
            // Refused whole: nothing of it is applied. The map is closed first, or the outer
            // reader and with it the whole message stay allocated for ever.
            dictionary.endMap();
            return;
        }
        QString key;
        QDBusVariant value;
        dictionary.beginMapEntry();
        dictionary >> key;
        // The value of an unknown key is never unpacked, whatever it holds; closing the entry
        // moves on past it.
        const bool ours = key == u"count" || key == u"count-visible" || key == u"urgent";
        if (ours)
            dictionary >> value;
        dictionary.endMapEntry();
        if (ours)
            properties.insert(key, value.variant());
    }
    dictionary.endMap();
    update(arguments[0].toString(), properties);
}

std::optional<QString> LauncherEntryBadges::desktopIdOfUri(const QString& uri)
{
    if (!uri.startsWith(uriScheme))
        return std::nullopt;
    auto id = uri.mid(uriScheme.size());
    if (id.endsWith(desktopSuffix))
        id.chop(desktopSuffix.size());
    if (id.isEmpty() || id.size() > maximumDesktopIdLength || id.contains(u'/'))
        return std::nullopt;
    return id;
}

// Merges one update into the kept badge, after dropping the badges of applications that have quit.
void LauncherEntryBadges::update(const QString& appUri, const QVariantMap& properties)
{
    const auto id = desktopIdOfUri(appUri);
    if (!id)
        return;
    // Only the badges of applications that run now, so what is kept never outgrows them.
    QSet<QString> running;
    for (const auto& app : workspace_.runningApplications())
        if (!app.isTerminated && !app.bundleIdentifier.isEmpty())
            running.insert(app.bundleIdentifier);
    std::erase_if(badges_, [&running](const auto& entry) { return !running.contains(entry.first); });
    // Set before the early return below, because the pruning above may already have removed a
    // badge that the tree still shows.
    itemsStale_ = true;
    if (!running.contains(*id))
        return;
    // An update names only what changed.
    Badge badge = badges_.contains(*id) ? badges_.at(*id) : Badge {};
    // A property that is absent or of the wrong type leaves its old value. If count 3 is kept and
    // only count-visible true arrives, the label becomes "3". Negative counts are stored as 0.
    if (auto v = properties.find(QStringLiteral("count")); v != properties.end())
        if (auto count = integerOf(unwrapped(*v)))
            badge.count = std::max<qint64>(*count, 0);
    if (auto v = properties.find(QStringLiteral("count-visible")); v != properties.end())
        if (auto visible = boolOf(unwrapped(*v)))
            badge.countVisible = *visible;
    if (auto v = properties.find(QStringLiteral("urgent")); v != properties.end())
        if (auto urgent = boolOf(unwrapped(*v)))
            badge.urgent = *urgent;
    badges_[*id] = badge;
}

// Returns the cached tree or rebuilds it in the order of the running applications. The returned
// pointer belongs to this object, and its contents change at the next rebuild.
std::optional<platform::DockBadges::Tree> LauncherEntryBadges::dockTree()
{
    const auto revision = workspace_.applicationsRevision();
    // Without a usable revision there is no proof that the applications stayed the same, so the
    // tree is rebuilt.
    if (!itemsStale_ && revision && revision == itemsRevision_)
        return Tree { items_.get(), Items::root() };
    std::map<QString, Badge> kept;
    items_->items.clear();
    for (const auto& app : workspace_.runningApplications()) {
        if (app.isTerminated || app.bundleIdentifier.isEmpty())
            continue;
        const auto it = badges_.find(app.bundleIdentifier);
        // Two running processes with the same identifier share one badge and yield one item, the
        // first one's.
        if (it == badges_.end() || kept.contains(it->first))
            continue;
        // Kept before the label is tested, so a hidden count is remembered and can be shown by a
        // later update that sends only count-visible.
        kept.insert(*it);
        const QString label = it->second.label();
        if (label.isEmpty())
            continue;
        items_->items.push_back({ app.localizedName,
            app.bundlePath.isEmpty() ? QUrl() : QUrl::fromLocalFile(app.bundlePath), label });
    }
    // Whatever no running application claimed is forgotten here, so quitting clears a badge even
    // if no further signal arrives.
    badges_ = std::move(kept);
    // Read after the walk: reading the list may itself find an ended process.
    itemsRevision_ = workspace_.applicationsRevision();
    itemsStale_ = false;
    return Tree { items_.get(), Items::root() };
}

std::optional<QString> LauncherEntryBadges::applicationBundleIdentifier(const QUrl& bundle)
{
    if (!bundle.isLocalFile())
        return std::nullopt;
    const auto path = bundle.toLocalFile();
    if (!path.endsWith(desktopSuffix))
        return std::nullopt;
    // completeBaseName cuts only the last suffix, so "org.example.App.desktop" gives
    // "org.example.App"; baseName would stop at "org".
    const auto entry = DesktopEntries::parse(path, QFileInfo(path).completeBaseName());
    if (!entry || entry->id.isEmpty())
        return std::nullopt;
    return entry->id;
}

} // namespace deze::native
