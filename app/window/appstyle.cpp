/*
 * Finds a style name in a list without regard to case, and sets the start-up style from the first
 * of two factory keys that yields one.
 */
#include "window/appstyle.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

QString findStyleKey(const QStringList& keys, const QString& wanted)
{
    for (const QString& key : keys) {
        if (key.compare(wanted, Qt::CaseInsensitive) == 0)
            return key;
    }
    return QString();
}

void installStartupStyle()
{
    QStyle* style = QStyleFactory::create(QStringLiteral("plastique"));
    if (!style)
        style = QStyleFactory::create(QStringLiteral("Fusion"));
    // If both keys are unknown, Qt keeps its default style.
    if (style)
        QApplication::setStyle(style);
}
