#pragma once

#include "settings/LaunchListTab.h"
#include "shell/views/StatusPaintNote.h"

#include <QToolButton>

#include <optional>

namespace deze::shell {
class Requests;
}

namespace deze::settings {

class LaunchEntries;
class LaunchListActions;

// The "Add" menu: one submenu per destination (Quickly Launch, Favorites, both) with the same
// entries, each adding into that submenu's places. New favorites of files go into
// `favoritesParent` (none: the top level); so do the scripts the "New Script" panel saves.
class LaunchAddMenu final : public QToolButton {
    Q_OBJECT
public:
    LaunchAddMenu(LaunchEntries& entries, LaunchListActions& actions, shell::Requests& requests,
        std::optional<QString> favoritesParent, QWidget* parent = nullptr);

    // The destinations in their order: title, symbol, targets.
    struct Destination {
        QString title;
        QString symbol;
        LaunchAddTargets targets;
    };
    static const QList<Destination>& destinations();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void fillApplications(QMenu& menu, LaunchAddTargets targets);

    LaunchEntries& entries_;
    LaunchListActions& actions_;
    shell::Requests& requests_;
    std::optional<QString> favoritesParent_;
    shell::StatusPaintNote paintNote_;
};

} // namespace deze::settings
