#pragma once

// A piece of the start-up that the main thread need not do itself, run on a thread of its own
// while the main thread goes on. A new thread starts on its creator's processor, where the two
// would take turns; the side task leaves that processor to the main thread when the process may
// run on others.

#include <functional>
#include <thread>

namespace QorCli {

class TSideTask {
public:
    // An empty Work starts no thread.
    explicit TSideTask(std::function<void()> Work);
    // Waits for the work.
    ~TSideTask();
    TSideTask(const TSideTask &) = delete;
    TSideTask &operator=(const TSideTask &) = delete;

    void wait();

private:
    std::thread FThread;
};

} // namespace QorCli
