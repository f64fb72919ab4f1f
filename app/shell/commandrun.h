#pragma once

#include <ostream>

#include "shell/commandline.h"

// Runs the command-line forms that need no window (--help, --export,
// --import, --chart) with the user's locale and today's date, the database engine
// loaded as the program loads it. Returns the exit code.
int RunCommand(const CommandLine& command, std::ostream& out, std::ostream& err);
