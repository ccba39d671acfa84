#include "FuzzInput.h"
#include "appearance/CustomAppIconManifest.h"

// custom_app_icons.json and the manifest inside an icon pack: what decodes is encoded again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (const auto manifest = deze::appearance::decodeCustomAppIconManifest(fuzzInput(data, size)))
        (void)deze::appearance::encodeCustomAppIconManifest(*manifest);
    return 0;
}
