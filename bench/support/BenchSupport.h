#pragma once

#include <functional>
#include <vector>

// Kilobytes of this process's memory from /proc/self/status: "VmRSS" now,
// "VmHWM" at its peak; -1 when the field is not there.
long StatusKb(const char* field);

// The middle one of the values; 0 when there are none.
double Median(std::vector<double> values);

// Milliseconds of the median run of `job` over `rounds` runs.
double MedianMs(int rounds, const std::function<void()>& job);
