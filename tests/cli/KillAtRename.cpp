// Preloaded into vellix-make by the tests: the process is killed (as by
// kill -9) at the moment a finished working file would take its place, so
// that the working file is left behind exactly as a killed run leaves it.
#include <csignal>

extern "C" int rename(const char*, const char*) {
    std::raise(SIGKILL);
    return -1;
}
