/*
 * Makes the buttons, name lists and centring layouts that the metering screens are put together
 * from. The functions keep no state of their own.
 */
#include "metering/MeterWidgets.h"
#include "core/DM.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QSqlQuery>
#include <QToolButton>
#include <QVBoxLayout>

namespace Metering {

QToolButton* toolButton(const QString& name, const QString& text, const QString& hint,
                        std::function<void()> onClick) {
    auto* b = named(new QToolButton, name);
    b->setText(text);
    b->setToolTip(hint);
    b->setMinimumSize(70, 34);
    if (onClick)
        QObject::connect(b, &QToolButton::clicked, b, std::move(onClick));
    return b;
}

void fillNameLists(const QString& sql, const QList<QComboBox*>& combos) {
    QSqlQuery q = DM->newQuery();
    if (!DM->OpenQuery(q, sql))
        return;
    while (q.next()) {
        const QString name = q.value(0).toString();
        // Names are compared with what a box already holds, and nothing is cleared first, so a
        // second call adds just the new ones.
        for (QComboBox* c : combos)
            if (c && c->findText(name, Qt::MatchFixedString) < 0)
                c->addItem(name);
    }
    // Qt makes the first item added to an empty combo box the current one, so the selection is
    // taken off after the filling.
    for (QComboBox* c : combos)
        if (c)
            c->setCurrentIndex(-1);
}

QLayout* centred(QWidget* box) {
    auto* across = new QHBoxLayout;
    across->addStretch();
    across->addWidget(box);
    across->addStretch();
    auto* down = new QVBoxLayout;
    down->addStretch();
    down->addLayout(across);
    down->addStretch();
    return down;
}

} // namespace Metering
