#include "packages/ZipLibrary.h"

#include "platform/SystemLibraries.h"

namespace deze::packages {

DEZE_LIBRARY_LOADER(ZipCalls, zipLibrary, platform::systemLibrary::zip, DEZE_ZIP_CALLS)

} // namespace deze::packages
