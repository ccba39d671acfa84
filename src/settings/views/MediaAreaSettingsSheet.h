#pragma once

#include <QWidget>

#include <functional>

namespace deze {
class AppModel;
}
namespace deze::shell {
class Requests;
}

namespace deze::settings {

struct SettingsTabState;

// The Media Area sheet: how the taskbar's media items answer the scroll wheel and which of them
// show. Every control writes its setting at once; "Done" (Return) clears the tab's
// `showingMediaAreaSettings` and closes the sheet. Laid out 520 wide, 20 points of margin, rows
// 14 apart. Main thread.
class MediaAreaSettingsSheet final : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        AppModel& model;
        SettingsTabState& state;
        shell::Requests& requests;
        // Closes the sheet's window; runs after the flag went off.
        std::function<void()> close;
    };
    explicit MediaAreaSettingsSheet(Inputs inputs, QWidget* parent = nullptr);

    void done();

private:
    Inputs inputs_;
};

// The sheet the tab presents while `showingMediaAreaSettings` is on.
MediaAreaSettingsSheet* makeMediaAreaSettingsSheet(MediaAreaSettingsSheet::Inputs inputs, QWidget* parent);

} // namespace deze::settings
