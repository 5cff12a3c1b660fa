/*
 * Runs one piece of work on its own thread, which first gives up its creator's processor; wait()
 * or the destructor joins it.
 */
#include "tools/cli/sidetask.h"

#include <sched.h>

namespace QorCli {

namespace {

void LeaveProcessor(int Processor)
{
    cpu_set_t allowed;
    if (Processor < 0 || sched_getaffinity(0, sizeof allowed, &allowed) != 0 || !CPU_ISSET(Processor, &allowed)
        || CPU_COUNT(&allowed) < 2)
        return;
    CPU_CLR(Processor, &allowed);
    sched_setaffinity(0, sizeof allowed, &allowed);
}

} // namespace

TSideTask::TSideTask(std::function<void()> Work)
{
    if (!Work)
        return;
    // The processor is read in the capture, on the creating thread; in the body it would be the
    // new thread's.
    FThread = std::thread([Work = std::move(Work), mainProcessor = sched_getcpu()] {
        LeaveProcessor(mainProcessor);
        Work();
    });
}

TSideTask::~TSideTask() { wait(); }

void TSideTask::wait()
{
    if (FThread.joinable())
        FThread.join();
}

} // namespace QorCli
