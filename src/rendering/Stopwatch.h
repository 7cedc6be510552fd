#pragma once

#include <chrono>
#include <utility>

namespace ember::rendering {

class Stopwatch {
public:
    // The milliseconds since the last lap, or since it was made.
    double Lap() {
        const auto now = std::chrono::steady_clock::now();
        return std::chrono::duration<double, std::milli>(now - std::exchange(_start, now)).count();
    }

private:
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

} // namespace ember::rendering
