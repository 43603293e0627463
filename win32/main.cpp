// Start-up: the shell runs the main window and the message loop.
#include <windows.h>

#include "application.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) { return quadratic::RunProgram(instance, show); }
