// SPDX-License-Identifier: MIT
// kestrun-cli: progress, plans and milestones of a project without a window.
#include "cli/clicommands.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char *argv[])
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const int status = runCli(arguments, std::cout, std::cerr);
    std::cout.flush();
    if (!std::cout)
        return 1;
    return status;
}
