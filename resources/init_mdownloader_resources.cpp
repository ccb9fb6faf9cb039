/*
 * Registers the mdownloader collection outside any namespace, as Q_INIT_RESOURCE requires.
 */
#include "resources/resources_init.h"

#include <QtGlobal>

void initMDownloaderResources()
{
    Q_INIT_RESOURCE(mdownloader);
}
