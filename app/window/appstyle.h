#pragma once

// Widget styles of the main program.

#include <QString>
#include <QStringList>

// The entry of `keys` that names `wanted`, compared without regard to case as
// Qt compares style keys; empty when none does.
QString findStyleKey(const QStringList& keys, const QString& wanted);

// Installs the program's start-up style: Plastique from the style plugin, or
// Fusion where the plugin is missing.
void installStartupStyle();
