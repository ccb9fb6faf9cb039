#include "files/fileerror.h"

#include <cerrno>

FileError FileError::system(int error)
{
    if (error == 0)
        return none();
    return {FileProblem::System, error};
}

FileError FileError::fromErrno()
{
    return system(errno);
}
