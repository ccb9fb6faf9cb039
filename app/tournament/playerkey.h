#pragma once

// The key that names a player in groups, brackets and the final order.

#include <QString>

// "Lastname Firstname": the last name, a blank and the first name, each as
// it stands (an empty name leaves the blank in place).
QString makePlayerKey(const QString& lastName, const QString& firstName);
