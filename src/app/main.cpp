/*
 * Passes the arguments and standard streams to app::RunCommandLine and returns its result as the
 * exit code.
 */
#include <iostream>

#include "app/CommandLine.hpp"

int main(int argc, char** argv) {
    return app::RunCommandLine(argc, argv, std::cout, std::cerr);
}
