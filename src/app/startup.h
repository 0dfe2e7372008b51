#pragma once

#include <iosfwd>
#include <string>

#include "app/main_application.h"
#include "gfx/adapter.h"
#include "platform/console.h"

namespace veldras::app {

// Registers the linked graphics drivers, EGA/VGA first, then Hercules. On a failure writes
// "<driver>: <error text>" as one line to `out` and returns false.
bool RegisterGraphicsDrivers(gfx::DriverTable& drivers, std::ostream& out);

// One run of the program on a console, from the work data's defaults to the end of the
// event loop: application built, configuration applied, start box shown, loop run.
// Returns the exit code.
int RunApplication(Console& console, const gfx::DriverTable& drivers, const AppPaths& paths);

// The whole program on the user's terminal; returns the exit code.
int Main();

}  // namespace veldras::app
