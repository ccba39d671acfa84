#pragma once

#include "startmenu/AppButtonBehavior.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace deze::startmenu {

// The behaviour sheet of the Start Menu's two application buttons: for each button what it opens
// and the folders it gathers applications from. Every change is stored at once, so closing needs
// no save; the presenter supplies the close action.
class AppButtonsBehaviorView final : public QWidget {
    Q_OBJECT
public:
    using Kind = AppButtonBehavior::Kind;
    // Asks the user for one folder; nothing when the choice is cancelled.
    using FolderChooser = std::function<std::optional<QString>(QWidget* parent)>;

    AppButtonsBehaviorView(
        AppButtonBehavior& behaviors, std::function<void()> close, QWidget* parent = nullptr);
    ~AppButtonsBehaviorView() override;

    // The system's folder dialog unless replaced.
    FolderChooser chooseFolder;

    const AppButtonBehaviorSection& section(Kind kind) const;
    // The widget that holds a button's section (its controls are its named children).
    QWidget& sectionWidget(Kind kind) const;

private:
    struct Section;
    void buildFolders(Section& section);
    void showBehavior(Section& section);
    void addFolder(Section& section);
    void removeFolders(Section& section);
    QWidget* makeSection(Section& section);

    AppButtonBehavior& behaviors_;
    std::function<void()> close_;
    std::array<std::unique_ptr<Section>, 2> sections_;
};

} // namespace deze::startmenu
