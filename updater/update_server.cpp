#include "updater/update_server.h"

#include "updater/update_server_config.h"

#include <QByteArray>
#include <QtGlobal>

namespace Updater {

QString defaultUpdateServer()
{
    return normalizedServerAddress(QStringLiteral(OLVE_DEFAULT_UPDATE_SERVER));
}

QString updateServerAddress()
{
    const QString fromEnvironment = qEnvironmentVariable("OLVE_UPDATE_SERVER").trimmed();
    if (!fromEnvironment.isEmpty())
        return normalizedServerAddress(fromEnvironment);
    return defaultUpdateServer();
}

bool updateServerConfigured()
{
    return !updateServerAddress().isEmpty();
}

QString normalizedServerAddress(const QString& address)
{
    QString base = address.trimmed();
    if (!base.isEmpty() && !base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return base;
}

bool startupUpdateCheckEnabled()
{
    const QByteArray value = qgetenv("OLVE_NO_UPDATE_CHECK");
    return value.isEmpty() || value == "0";
}

} // namespace Updater
