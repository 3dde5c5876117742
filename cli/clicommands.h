// SPDX-License-Identifier: MIT
#pragma once

#include <ostream>
#include <span>
#include <string>

// The commands of kestrun-cli, given the arguments after the program's name. Returns the
// exit status: 0 done, 1 refused (a bad line, a file that will not open), 2 a command
// line that is not understood (the usage goes to `err`).
int runCli(std::span<const std::string> arguments, std::ostream &out, std::ostream &err);
