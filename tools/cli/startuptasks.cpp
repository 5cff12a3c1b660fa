#include "tools/cli/startuptasks.h"

#ifdef QOR_CLI_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace QorCli {

std::function<void()> FontConfigurationTask()
{
#ifdef QOR_CLI_FONTCONFIG
    // FcInit loads the configuration once per process; Qt's later call returns at once.
    return [] { FcInit(); };
#else
    return {};
#endif
}

} // namespace QorCli
