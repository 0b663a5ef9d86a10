/*
 * Reads this process's memory figures and times repeated jobs, handing back the median run.
 */
#include "BenchSupport.h"

#include <QElapsedTimer>

#include <algorithm>
#include <fstream>
#include <string>

long StatusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    // The colon ends the name, so a mere prefix of a longer field cannot match; stol later stops
    // before the unit.
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.compare(0, key.size(), key) == 0)
            return std::stol(line.substr(key.size()));
    return -1;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    // An even count gives the upper middle value, not an average: index 2 of 4.
    return values.empty() ? 0 : values[values.size() / 2];
}

double MedianMs(int rounds, const std::function<void()>& job) {
    std::vector<double> times;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer timer;
        timer.start();
        job();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    return Median(std::move(times));
}
