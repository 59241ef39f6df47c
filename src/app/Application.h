#pragma once

// Program start: the real message box and pause, the screens, the embedded
// demo league when no league database is set, then the start screen.
namespace app {

// Makes every screen of the program known by its name.
void RegisterForms();

// Creates the demo league's database on the first start without a league
// database (also when an empty file stands in its place). Throws
// platform::RuntimeError when it cannot.
void EnsureDemoDatabase();

// Runs the program; returns the process exit code.
int Run(int argc, char** argv);

} // namespace app
