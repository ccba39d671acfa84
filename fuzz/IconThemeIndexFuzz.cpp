/*
 * Feeds each fuzz input to the icon theme index parser and drops the result.
 */
#include "FuzzInput.h"
#include "platform/linux/XdgIconFiles.h"

// An icon theme's index.theme.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    (void)deze::native::XdgIconFiles::parseIndex(fuzzInput(data, size));
    return 0;
}
