#include "packages/ZipLibrary.h"

#include "platform/SystemLibraries.h"

namespace deze::packages {

const ZipCalls* zipLibrary()
{
    return platform::loadCalls<ZipCalls>(
        platform::systemLibrary::zip, [](platform::SharedLibrary& library, ZipCalls& calls) {
            return true DEZE_ZIP_CALLS(DEZE_RESOLVE_LIBRARY_CALL);
        });
}

} // namespace deze::packages
