/*
 * Stacks one row of group columns per league inside a scroll area, with Ok and Cancel fixed below
 * it. addLeague builds a MGroupMemberView on each model it is given and then lets fitToGroups
 * adapt the dialog's width. Drags change those models at once; the buttons only close the dialog
 * with their result.
 */
#include "widgets/mgrouppreviewdialog.h"

#include "widgets/mgroupmemberview.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

MGroupPreviewDialog::MGroupPreviewDialog(QWidget* parent) : QDialog(parent)
{
    auto* frame = new QFrame;
    leaguesLayout = new QVBoxLayout(frame);

    scroll = new QScrollArea;
    scroll->setWidget(frame);
    // Lets the frame grow with the scroll area and follow its layout as leagues are added after
    // setWidget.
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A league of many groups may be wider than any screen: its last groups
    // must stay within reach.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    // The dialog belongs to the main window's "Play": its texts are the
    // main window's.
    auto* okButton = new QPushButton(QCoreApplication::translate("OlVe", "&Ok"));
    auto* cancelButton = new QPushButton(QCoreApplication::translate("OlVe", "&Cancel"));
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    okButton->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(9, 4, 9, 9);
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    layout->addLayout(buttons);

    resize(startWidth, startHeight);
}

void MGroupPreviewDialog::addLeague(const QStringList& titles, const QVector<QStandardItemModel*>& members)
{
    auto* row = new QHBoxLayout;
    for (int i = 0; i < members.size(); ++i) {
        auto* column = new QVBoxLayout;
        // value gives an empty title when there are fewer titles than member lists.
        column->addWidget(new QLabel(titles.value(i)));
        auto* view = new MGroupMemberView(members.at(i));
        views.append(view);
        column->addWidget(view);
        column->addSpacing(groupSpacing);
        row->addLayout(column);
    }
    // The stretch takes the spare width, so the groups of a short league stay together at the
    // left.
    row->addStretch(1);
    leaguesLayout->addLayout(row);
    leaguesLayout->addSpacing(leagueSpacing);
    fitToGroups();
}

void MGroupPreviewDialog::fitToGroups()
{
    const int scrollBar = scroll->verticalScrollBar()->sizeHint().width();
    // The width that shows all groups without sideways scrolling: the contents, the vertical bar
    // that is always there, and the frame on both sides.
    const int wanted = scroll->widget()->minimumSizeHint().width() + scrollBar + 2 * scroll->frameWidth();
    int width = qMax(startWidth, wanted);
    // The limit is 40 pixels less than the available width, but at least startWidth: on a 1920
    // pixel screen a wanted 2500 becomes 1880.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        width = qMin(width, qMax(startWidth, screen->availableGeometry().width() - 40));
    resize(width, height());
}
