/*
 * Sets the signal's handling for the whole process, all threads included.
 */
#include "files/filesizesignal.h"

#include <csignal>

void ignoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}
