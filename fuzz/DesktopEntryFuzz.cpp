#include "FuzzInput.h"
#include "platform/linux/DesktopEntries.h"

using deze::native::DesktopEntries;

// A desktop entry as the folders and the Quickly Launch row hand them in, and the command an
// entry would start.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QStringList locales { QStringLiteral("de_DE"), QStringLiteral("de") };
    const auto entry = DesktopEntries::parseText(fuzzInput(data, size),
        QStringLiteral("/tmp/fuzz/applications/fuzz.desktop"), QStringLiteral("fuzz.desktop"), locales);
    if (entry)
        (void)DesktopEntries::launchCommand(*entry, { QStringLiteral("/tmp/a file"), QStringLiteral("%u") });
    return 0;
}
