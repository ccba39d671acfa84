#include "FuzzInput.h"
#include "platform/PropertyList.h"

namespace PropertyList = deze::platform::PropertyList;

// The binary form: every input is taken as one, after its header, and what reads is written again
// in both forms.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray bytes = fuzzInput(data, size);
    if (!bytes.startsWith("bplist00"))
        bytes.prepend("bplist00");
    if (const auto parsed = PropertyList::parse(bytes)) {
        (void)PropertyList::serialize(*parsed);
        (void)PropertyList::serialize(*parsed, PropertyList::Format::Binary);
    }
    return 0;
}
