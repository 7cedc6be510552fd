#pragma once

namespace ember::inline engine {

// Works out how long the main loop may sleep between frames. Deadlines follow on from each other, so oversleeping one
// frame shortens the next; time lost to a long frame is not made up with a burst.
class FrameLimiter {
public:
    // Called after each frame. Both times are in seconds; a rate below 1 means no limit.
    double SleepTime(double now, int framesPerSecond);

private:
    double _deadline = 0;
};

} // namespace ember::inline engine
