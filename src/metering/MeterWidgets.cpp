#include "metering/MeterWidgets.h"
#include "core/DM.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSqlQuery>
#include <QRadioButton>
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
        for (QComboBox* c : combos)
            if (c && c->findText(name, Qt::MatchFixedString) < 0)
                c->addItem(name);
    }
    for (QComboBox* c : combos)
        if (c)
            c->setCurrentIndex(-1);
}

QButtonGroup* radioBox(QObject* owner, const QString& name, const QString& title, const QStringList& items,
                       int columns, QGroupBox** box) {
    *box = named(new QGroupBox(title), name);
    auto* grid = new QGridLayout(*box);
    auto* group = new QButtonGroup(owner);
    for (int i = 0; i < items.size(); ++i) {
        auto* r = new QRadioButton(items.at(i));
        grid->addWidget(r, i / columns, i % columns);
        group->addButton(r, i);
    }
    group->button(0)->setChecked(true);
    return group;
}

QString badPeriodText(const QString& dateCaption) {
    return dateCaption + QStringLiteral("가 잘못 되었습니다. 시작 ~ 종료 일자를 정확히 입력 하십시요.");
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
