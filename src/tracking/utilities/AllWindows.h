#pragma once

#include "model/StateTypes.h"
#include "model/TaskRecords.h"

#include <QImage>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace deze {
class AppModel;
}

namespace deze::tracking {

struct AllWindowsGlyphChoice {
    QString title;
    QString symbol; // empty: no glyph
};

// The All Windows pseudo-group: every window and every workspace that is not a desktop Space,
// and the picture of its tab.
class AllWindows {
public:
    static inline const QString groupID = QStringLiteral("deze-all-windows");
    static inline const QString defaultGlyph = QStringLiteral("circle.grid.3x3.fill");

    explicit AllWindows(AppModel& model);

    // The workspace task of a managed workspace (the workspace task items' maker) and the theme
    // image of a slot; both plugged in by their owners.
    std::function<RunningAppItem(const ManagedWorkspaceTask&)> makeWorkspaceTaskItem;
    std::function<std::optional<QImage>(const QString& key)> themeIconImage;

    std::optional<RunningAppGroup> allWindowsGroup();
    QImage allWindowsGlyphImage();
    static std::optional<QImage> allWindowsSymbolImage(const QString& name);
    static const QImage& defaultAllWindowsImage();
    QString storedAllWindowsGlyph() const;
    static const QList<AllWindowsGlyphChoice>& allWindowsGlyphChoices();

private:
    AppModel& model_;
    std::optional<std::pair<QString, QImage>> drawnGlyph_;
};

} // namespace deze::tracking
