#pragma once

// Makes the line-up screens known to the program by their names.
void RegisterLineupForms();
