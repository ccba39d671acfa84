#pragma once

#include "platform/Workspace.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

namespace deze::native {

// What a process is built on, read from the files it has mapped (/proc/PID/maps): the libraries
// of the Java virtual machine and of Qt, the Chromium Embedded Framework's libcef.so, and
// Chromium's resource packs, which Electron, the embedded framework and Chromium's browsers all
// map. Electron is told from the others by its archives (.asar), mapped or in the resources
// folder beside the packs.
//
//   const auto runtimes = ProcessMaps::read(pid); // nothing when the process is gone or not ours
class ProcessMaps {
public:
    // The files a maps listing names, each once, in listing order; pseudo entries ("[heap]") and
    // anonymous mappings are left out, a file deleted since it was mapped counts under its name.
    static QStringList mappedFiles(QByteArrayView maps);
    // The runtimes those files show; `exists` is asked about the files beside a resource pack.
    static platform::ApplicationRuntimes runtimesOf(
        const QStringList& files, const std::function<bool(const QString& path)>& exists);
    static std::optional<platform::ApplicationRuntimes> read(std::int32_t pid);
};

} // namespace deze::native
