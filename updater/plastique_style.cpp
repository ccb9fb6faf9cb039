/*
 * Asks the style factory for each style by name and keeps the current style when both are missing.
 */
#include "updater/plastique_style.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

void applyPlastiqueStyle()
{
    QStyle* style = QStyleFactory::create(QStringLiteral("plastique"));
    if (!style)
        style = QStyleFactory::create(QStringLiteral("Fusion"));
    if (style)
        QApplication::setStyle(style);
}
