#pragma once

#include "shell/FileDialogs.h"

namespace deze::shell {

// The file choosers as Qt's file dialogs, modal and brought to the front.
class WidgetFileDialogs final : public FileDialogs {
public:
    std::optional<QStringList> chooseFiles(const OpenPanel& panel) override;
    std::optional<QString> chooseSaveFile(const SavePanel& panel) override;
};

} // namespace deze::shell
