#include "tools/cli/startuptasks.h"

#include <QDBusConnection>
#include <QGuiApplication>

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

std::function<void()> SessionBusTask()
{
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("xcb") && !platform.startsWith(QLatin1String("wayland")))
        return {};
    // The connection is shared: the bridge's own sessionBus() call returns it.
    return [] { (void)QDBusConnection::sessionBus().isConnected(); };
}

} // namespace QorCli
