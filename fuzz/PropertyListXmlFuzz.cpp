#include "FuzzInput.h"
#include "platform/PropertyList.h"

namespace PropertyList = deze::platform::PropertyList;

// The XML form, as the settings file, presets and Info.plist files come: what reads is written
// again, as the first save writes it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = fuzzInput(data, size);
    if (bytes.startsWith("bplist00"))
        return -1;
    if (const auto parsed = PropertyList::parse(bytes))
        (void)PropertyList::serialize(*parsed);
    return 0;
}
