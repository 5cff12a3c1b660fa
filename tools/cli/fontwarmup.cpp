#include "tools/cli/fontwarmup.h"

#ifdef QOR_CLI_FONTCONFIG
#include <fontconfig/fontconfig.h>

#include <sched.h>
#endif

namespace QorCli {

#ifdef QOR_CLI_FONTCONFIG
namespace {

// A new thread starts on its creator's processor, where the two would take turns; the loader
// leaves that processor to the main thread when the process may run on others.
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
#endif

TFontWarmUp::TFontWarmUp()
{
#ifdef QOR_CLI_FONTCONFIG
    // FcInit loads the configuration once per process; a later call returns at once.
    FThread = std::thread([mainProcessor = sched_getcpu()] {
        LeaveProcessor(mainProcessor);
        FcInit();
    });
#endif
}

TFontWarmUp::~TFontWarmUp() { wait(); }

void TFontWarmUp::wait()
{
    if (FThread.joinable())
        FThread.join();
}

} // namespace QorCli
