/*
 * Supplies shared pieces for equipment registers: a field list, a lookup button and the filling of
 * name and class combo boxes. The filling runs one query, gathers distinct names and classes, then
 * gives the same lists to the query and print combos found by object name.
 */
#include "equipment/RegisterParts.h"
#include "core/DM.h"

#include <QComboBox>
#include <QSqlQuery>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace RegisterParts {

QList<Reg::Field> MakerFields() {
    return {{"ED_SPL_LC", "SPL_LC", u"공급장소"_s, 50, Reg::Korean, {}},
            {"ED_MAK_NO", "MAK_NO", u"제조번호"_s, 20, 0, {}},
            {"ED_MET_COMP", "MET_COMP", u"제작회사"_s, 50, Reg::Korean, {}},
            {"ED_ESBH_LC", "ESBH_LC", u"설치장소"_s, 50, Reg::Korean, {}},
            {"ME_ESBH_YR", "ESBH_YR", u"설치년도"_s, 0, Reg::Date, {}},
            {"ED_FEQ_FROM", "FEQ_FROM", u"형  식"_s, 20, Reg::Upper, {}},
            {"ED_FEQ_QTY", "FEQ_QTY", u"수  량"_s, 5, Reg::Whole, {}}};
}

QToolButton* LookupButton(const char* name) {
    // It has no parent yet, so it belongs to the caller until placed in a layout or given one.
    auto* b = new QToolButton;
    b->setObjectName(QString::fromLatin1(name));
    b->setText(u"…"_s);
    b->setMinimumSize(24, 24);
    return b;
}

void FillNameCombos(QWidget* screen, const QString& sql, const char* queryName, const char* printName,
                    const char* queryClass, const char* printClass) {
    QStringList nameItems;
    QStringList classItems;
    QSqlQuery q = DM->newQuery();
    // If the query fails, both lists stay empty and the combos are still cleared.
    if (DM->OpenQuery(q, sql)) {
        while (q.next()) {
            const QString cls = q.value(1).toString().trimmed();
            const QString name = q.value(2).toString().trimmed();
            // The first spelling wins: "Pump" followed by " PUMP " leaves only "Pump".
            if (!name.isEmpty() && !nameItems.contains(name, Qt::CaseInsensitive))
                nameItems << name;
            if (!cls.isEmpty() && !classItems.contains(cls, Qt::CaseInsensitive))
                classItems << cls;
        }
    }
    for (auto [objectName, items] :
         {std::pair{queryName, &nameItems}, std::pair{printName, &nameItems},
          std::pair{queryClass, &classItems}, std::pair{printClass, &classItems}}) {
        auto* combo = screen->findChild<QComboBox*>(QString::fromLatin1(objectName));
        if (!combo)
            continue;
        combo->clear();
        combo->addItems(*items);
        // Adding items to an empty combo selects the first one, so the selection is undone to
        // start blank.
        combo->setCurrentIndex(-1);
        combo->clearEditText();
    }
}

} // namespace RegisterParts
