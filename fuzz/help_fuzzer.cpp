// SPDX-License-Identifier: MIT
// libFuzzer entry: any bytes as a help file through the help file reader (the structure
// check, chmlib, the system data and context map, every object) and as the text of a
// table of contents through the contents parser. A broken limit aborts with its
// description; faults show as the sanitizers' reports.
#include "fuzz/helpcheck.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void abortOn(const kestrun::helpcheck::Failure &failure)
{
    if (!failure)
        return;
    std::fputs(failure->c_str(), stderr);
    std::fputs("\n", stderr);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // chmlib reads from a file by name: the input goes to a file in memory.
    static const int fd = memfd_create("kestrun-help-fuzz", 0);
    if (fd < 0 || ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size))
        std::abort();
    abortOn(kestrun::helpcheck::helpFileFailure(QStringLiteral("/proc/self/fd/%1").arg(fd)));
    abortOn(kestrun::helpcheck::sitemapTextFailure(
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size))));
    return 0;
}
