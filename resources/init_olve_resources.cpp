/*
 * Makes the files of the olve collection reachable by resource path.
 */
#include "resources/resources_init.h"

#include <QtGlobal>

void initOlveResources()
{
    Q_INIT_RESOURCE(olve);
}
