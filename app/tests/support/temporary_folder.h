#pragma once

// Points TMPDIR (and with it QDir::tempPath()) somewhere else while an object
// of this class lives.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>

class TemporaryFolderVariable
{
public:
    explicit TemporaryFolderVariable(const QString& path)
        : had(qEnvironmentVariableIsSet("TMPDIR")), saved(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(path));
    }
    ~TemporaryFolderVariable()
    {
        if (had)
            qputenv("TMPDIR", saved);
        else
            qunsetenv("TMPDIR");
    }

private:
    bool had;
    QByteArray saved;
};
