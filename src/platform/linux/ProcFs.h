#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

namespace deze::native {

// What /proc tells about one process. Every read answers nothing when the process is gone or
// not readable.
namespace procfs {
bool exists(std::int32_t pid);
// The process has ended and waits only for its parent to collect it (a zombie).
bool hasExited(std::int32_t pid);
QString name(std::int32_t pid); // comm
QString executable(std::int32_t pid); // the resolved /proc/PID/exe link
std::optional<std::uint32_t> ownerUid(std::int32_t pid);
QDateTime startTime(std::int32_t pid);
// True only for a live process of the calling user: the only ones we may signal.
bool ownedByCurrentUser(std::int32_t pid);
} // namespace procfs

} // namespace deze::native
