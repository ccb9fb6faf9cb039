/*
 * Builds a dialog that shows the groups of each league side by side, with the leagues stacked in a
 * scroll area above the Ok and Cancel buttons. The constructor sets up the empty frame and its
 * layout; each addLeague() call then appends one row to that layout, so leagues appear in the
 * order of the calls. The buttons only accept or reject the dialog.
 */
#include "mgrouppreviewdialog.h"

#include "mgroupmemberview.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

MGroupPreviewDialog::MGroupPreviewDialog(QWidget* parent)
    : QDialog(parent)
{
    auto* frame = new QFrame;
    leaguesLayout = new QVBoxLayout(frame);

    auto* scroll = new QScrollArea;
    // The frame already has its layout when the scroll area takes it over. Being resizable, it
    // grows as addLeague() fills it.
    scroll->setWidget(frame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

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

    resize(350, 420);
}

void MGroupPreviewDialog::addLeague(const QStringList& titles, const QVector<QStandardItemModel*>& members)
{
    auto* row = new QHBoxLayout;
    // The models set the number of columns: surplus titles are ignored, and a group without a
    // title gets an empty label, as value() returns an empty string beyond the end.
    for (int i = 0; i < members.size(); ++i) {
        auto* column = new QVBoxLayout;
        column->addWidget(new QLabel(titles.value(i)));
        auto* view = new MGroupMemberView(members.at(i));
        views.append(view);
        column->addWidget(view);
        column->addSpacing(groupSpacing);
        row->addLayout(column);
    }
    leaguesLayout->addLayout(row);
    leaguesLayout->addSpacing(leagueSpacing);
}
