#pragma once

#include "platform/SharedLibrary.h"

#include <zip.h>

#include <QtGlobal>

#include <optional>

namespace deze::packages {

// clang-format off
#define DEZE_ZIP_CALLS(X)               \
    X(zip_close)                        \
    X(zip_compression_method_supported) \
    X(zip_discard)                      \
    X(zip_fclose)                       \
    X(zip_fdopen)                       \
    X(zip_file_add)                     \
    X(zip_file_get_external_attributes) \
    X(zip_file_set_external_attributes) \
    X(zip_fopen_index)                  \
    X(zip_fread)                        \
    X(zip_get_num_entries)              \
    X(zip_open)                         \
    X(zip_set_file_compression)         \
    X(zip_source_buffer)                \
    X(zip_source_file)                  \
    X(zip_source_free)                  \
    X(zip_stat_index)                   \
    X(zip_stat_init)
// clang-format on
DEZE_LIBRARY_CALLS(ZipCalls, DEZE_ZIP_CALLS);

// libzip, which brings libcrypto: loaded with the first package read or written. Null when it
// cannot be (told once); an archive open means it is there.
const ZipCalls* zipLibrary();
inline const ZipCalls& zipCalls()
{
    return *zipLibrary();
}

// The number of entries the archive's end record declares (its ZIP64 form too), read before
// libzip checks every entry of the central directory: a listing far past any limit is refused
// without being read. None when no end record is found.
std::optional<qint64> declaredZipEntries(int fd);

} // namespace deze::packages
