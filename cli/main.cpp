// SPDX-License-Identifier: MIT
// kestrun-cli: progress, plans and milestones of a project without a window.
#include "cli/clicommands.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Writes all of `text` to standard output; false with errno set when the system refuses
// (a full disk, a closed pipe).
bool writeStandardOutput(const std::string &text)
{
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // The output is gathered and written in one go, so that a write the system refuses is
    // seen with its reason and reported: a report cut short must not end as if complete.
    std::ostringstream out;
    const int status = runCli(arguments, out, std::cerr);
    if (!writeStandardOutput(std::move(out).str())) {
        std::cerr << "kestrun-cli: Cannot write to standard output: " << std::strerror(errno) << '\n';
        return 1;
    }
    return status;
}
