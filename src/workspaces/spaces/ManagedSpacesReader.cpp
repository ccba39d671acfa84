/*
 * Turns the window server's description of Spaces into workspace records. One display is chosen,
 * its marker for the current Space is read, and then each Space of an accepted type gets an id, a
 * number, a current flag and a name. Nothing is kept between calls, so every record rests on one
 * reading of the server.
 */
#include "workspaces/spaces/ManagedSpacesReader.h"

#include "platform/Workspace.h"

namespace deze::workspaces {

std::optional<WorkspaceList> ManagedSpacesReader::readManagedWorkspaceTasks()
{
    const auto displays = windowServer_.managedDisplaySpaces();
    if (!displays || displays->isEmpty())
        return std::nullopt;
    const platform::DisplaySpaces* selected = nullptr;
    for (const auto& display : *displays) {
        if (display.displayIdentifier == QStringLiteral("Main")) {
            selected = &display;
            break;
        }
        if (!selected)
            selected = &display;
    }
    if (!selected || !selected->spaces)
        return std::nullopt;

    const QString displayIdentifier = selected->displayIdentifier.value_or(QStringLiteral("Main"));
    std::optional<std::uint64_t> markerId64, markerManaged;
    std::optional<QString> markerUuid;
    if (const auto& marker = selected->currentSpace) {
        markerId64 = marker->id64;
        markerManaged = marker->managedSpaceId;
        if (marker->uuid)
            markerUuid = marker->uuid->trimmed();
    }

    WorkspaceList list;
    int desktopCounter = 0;
    for (const auto& space : *selected->spaces) {
        // Clearing bit 4 leaves 0 for types 0 and 4 alone: type 4 passes as a full-screen Space,
        // while type 2 or 6 leaves 2 and is skipped. A missing type counts as 0, a desktop.
        const std::int64_t type = space.type.value_or(0);
        if ((type & ~std::int64_t(4)) != 0)
            continue;
        const bool isDesktop = type == 0;
        const std::uint64_t id64 = space.id64.value_or(0);
        const std::uint64_t managed = space.managedSpaceId.value_or(id64);
        const QString uuid = space.uuid.value_or(QString()).trimmed();

        ManagedWorkspaceTask task;
        // Without a UUID the managed number makes the id, so number 7 gives "msid:7".
        task.id = uuid.isEmpty() ? QStringLiteral("msid:%1").arg(managed) : uuid;
        task.spaceID = id64 != 0 ? id64 : managed;
        task.displayIdentifier = displayIdentifier;
        task.isDesktopSpace = isDesktop;
        // An empty UUID is kept from matching, or Spaces without one would all equal an empty
        // marker. Any one of the three matches is enough.
        task.isCurrent = (!uuid.isEmpty() && markerUuid && uuid == *markerUuid)
            || (markerId64 && task.spaceID == *markerId64)
            || (markerManaged && task.spaceID == *markerManaged);

        // "name" is read only when "Name" is missing altogether.
        const QString own
            = (space.nameUpper ? *space.nameUpper : space.nameLower.value_or(QString())).trimmed();
        if (!own.isEmpty()) {
            task.name = own;
        } else if (isDesktop) {
            // The counter moves for unnamed desktops only: after a desktop with its own name, the
            // next unnamed one is still "Desktop 1".
            task.name = QStringLiteral("Desktop %1").arg(++desktopCounter);
        } else {
            QStringList names;
            for (const auto& tile : space.tiles.value_or(QList<platform::SpaceTile>())) {
                const QString name = tile.appName.value_or(QString()).trimmed();
                if (!name.isEmpty() && !names.contains(name))
                    names.append(name);
            }
            // The process is asked for its name only when no tile gave one.
            if (names.isEmpty() && space.pid) {
                if (const auto app = workspace_.runningApplication(*space.pid);
                    app && !app->localizedName.isEmpty())
                    names.append(app->localizedName);
            }
            task.name = names.isEmpty() ? QStringLiteral("Full Screen") : names.join(QStringLiteral(" + "));
        }
        list.append(task);
    }
    return list;
}

bool ManagedSpacesReader::isFullScreenTileEntry(const platform::SpaceTile& tile)
{
    return tile.pid.has_value() && (tile.tileWindowId.has_value() || tile.fsWid.has_value());
}

} // namespace deze::workspaces
