/*
 * Passes the command line to runApp and returns its exit code.
 */
#include "host/app.h"

int main(int argc, char** argv) {
    return lifesim::runApp(argc, argv);
}
