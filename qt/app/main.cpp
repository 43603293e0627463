/*
 * Hands the arguments to RunProgram and returns its result as the exit code.
 */
#include "start_up.h"

int main(int argc, char** argv) { return quadratic::RunProgram(argc, argv); }
