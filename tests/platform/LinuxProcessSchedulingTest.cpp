#include "platform/linux/LinuxProcessScheduling.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstdint>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr std::uint64_t resident = 1ULL << 63;
constexpr std::uint64_t filePage = 1ULL << 61;

std::uint64_t pageEntry(std::uintptr_t address)
{
    const int pagemap = ::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    std::uint64_t entry = 0;
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    if (pagemap >= 0) {
        if (::pread(pagemap, &entry, sizeof entry, static_cast<off_t>(address / page * sizeof entry))
            != static_cast<ssize_t>(sizeof entry))
            entry = 0;
        ::close(pagemap);
    }
    return entry;
}

// The end of the mapping of /proc/self/maps that holds the address.
std::uintptr_t mappingEnd(std::uintptr_t address)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return 0;
    // /proc files tell no size: read to the end, not while atEnd() says false.
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QByteArray range = line.split(' ').value(0);
        const auto bounds = range.split('-');
        if (bounds.size() != 2)
            continue;
        const auto start = static_cast<std::uintptr_t>(bounds[0].toULongLong(nullptr, 16));
        const auto end = static_cast<std::uintptr_t>(bounds[1].toULongLong(nullptr, 16));
        if (address >= start && address < end)
            return end;
    }
    return 0;
}

// The start and end of the object's first mapping (its headers and read-only data).
std::pair<std::uintptr_t, std::uintptr_t> firstMapping(const char* path)
{
    // The maps name the file itself; the loader names the program as it was started, perhaps
    // by a relative path or a link.
    const QByteArray file = QFileInfo(QFile::decodeName(path)).canonicalFilePath().toLocal8Bit();
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const auto fields = line.simplified().split(' ');
        if (fields.size() < 6 || fields[5] != file || fields[2].toULongLong(nullptr, 16) != 0)
            continue;
        const auto bounds = fields[0].split('-');
        return { static_cast<std::uintptr_t>(bounds[0].toULongLong(nullptr, 16)),
            static_cast<std::uintptr_t>(bounds.value(1).toULongLong(nullptr, 16)) };
    }
    return {};
}

} // namespace

// Two code pages behind the marker: one as the file has it, read in; one the process holds a
// copy of, as a debugger's breakpoint makes; and a page of the object's read-only data. The file's
// pages go and read back the same; the copy stays.
TEST(LinuxProcessSchedulingTest, LettingGoOfTheStartUpCodeUnmapsTheFilesPagesAndKeepsPrivateCopies)
{
    const auto marker = reinterpret_cast<std::uintptr_t>(::dlsym(RTLD_DEFAULT, "deze_start_up_code"));
    ASSERT_NE(marker, 0U);
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    // Midway, far from the code this test and the release run (the kernel maps code 64 kB
    // around each touch).
    const std::uintptr_t end = mappingEnd(marker);
    const std::uintptr_t shared = (marker + (end - marker) / 2) & ~(page - 1);
    const std::uintptr_t copied = shared + page;
    constexpr std::uintptr_t aside = 256 * 1024;
    if (end < marker + 2 * aside)
        GTEST_SKIP() << "too little code behind the marker";

    const auto* sharedBytes = reinterpret_cast<const volatile unsigned char*>(shared);
    const unsigned char before = *sharedBytes;
    ASSERT_EQ(pageEntry(shared) & (resident | filePage), resident | filePage);
    auto* copiedBytes = reinterpret_cast<volatile unsigned char*>(copied);
    ASSERT_EQ(::mprotect(reinterpret_cast<void*>(copied), page, PROT_READ | PROT_WRITE | PROT_EXEC), 0);
    *copiedBytes = *copiedBytes;
    ASSERT_EQ(::mprotect(reinterpret_cast<void*>(copied), page, PROT_READ | PROT_EXEC), 0);
    ASSERT_EQ(pageEntry(copied) & (resident | filePage), resident);
    Dl_info object {};
    ASSERT_NE(::dladdr(reinterpret_cast<void*>(marker), &object), 0);
    const auto [dataStart, dataEnd] = firstMapping(object.dli_fname);
    const std::uintptr_t data = (dataStart + (dataEnd - dataStart) / 2) & ~(page - 1);
    ASSERT_GT(data, dataStart);
    const auto* dataBytes = reinterpret_cast<const volatile unsigned char*>(data);
    const unsigned char dataBefore = *dataBytes;
    ASSERT_EQ(pageEntry(data) & (resident | filePage), resident | filePage);

    deze::native::LinuxProcessScheduling().releaseStartUpCode();

    EXPECT_EQ(pageEntry(shared) & resident, 0U) << "the file's page is unmapped";
    EXPECT_EQ(pageEntry(copied) & (resident | filePage), resident) << "the private copy stays";
    EXPECT_EQ(*sharedBytes, before) << "and the code reads back as it was";
    EXPECT_EQ(pageEntry(data) & resident, 0U) << "the read-only data's page is unmapped";
    EXPECT_EQ(*dataBytes, dataBefore);
}
