#pragma once

#include "model/StateTypes.h"
#include "model/TaskRecords.h"
#include "platform/Capture.h"

#include <optional>

namespace deze::switcher {

// The title without surrounding white space and a trailing browser name.
QString cleanWindowTitle(const std::optional<QString>& title);

// The window number a task carries: in a "cg:<pid>:<number>" identifier, else the number window
// tracking learnt for it; none otherwise.
std::optional<quint32> windowNumberOf(const RunningAppItem& item, const WindowNumberMap& known);

// The window of the content that pictures the task: among the windows of its process, the one
// with its number, else its exact title, else its cleaned title, else the one at its index, else
// the first. None when the process has no window there.
std::optional<platform::ShareableWindow> matchShareableWindow(
    const RunningAppItem& item, const platform::ShareableContent& content, const WindowNumberMap& known = {});

} // namespace deze::switcher
