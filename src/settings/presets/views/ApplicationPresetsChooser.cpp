/*
 * Runs the modal window over a fresh session, handing each result code to the session until it
 * says to stop; the session has to outlive the dialog, which detaches from it on destruction.
 */
#include "settings/presets/views/ApplicationPresetsChooser.h"

#include "settings/presets/views/ApplicationPresetsDialog.h"
#include "shell/TaskbarDialogs.h"

#include <QComboBox>

namespace deze::settings {

ApplicationPresetsChooser::ApplicationPresetsChooser(Services services) : services_(std::move(services))
{ }

ApplicationPresetsChooser::~ApplicationPresetsChooser() = default;

void ApplicationPresetsChooser::showApplicationPresetsChooser(bool flashPresetList)
{
    session_ = std::make_unique<PresetChooserModel>(*this);
    ApplicationPresetsDialog dialog(*session_);
    bool first = true;
    for (;;) {
        // Later passes show the same dialog again after an action, without a new flash or menu.
        if (first)
            dialog.startOpening(flashPresetList);
        first = false;
        const int code = services_.dialogs.presentTaskbarDialog(dialog, dialogIdentifier);
        if (!session_->respond(code))
            break;
    }
    dialog.presetList().hidePopup();
    dialog.packageList().hidePopup();
}

} // namespace deze::settings
