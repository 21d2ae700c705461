#include "equipment/PlanRows.h"
#include "common/base/GridModel.h"
#include "common/base/Look.h"
#include "core/DM.h"
#include "platform/Dialogs.h"
#include "platform/NumberFormat.h"

#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace PlanRows {

namespace {

const char* const RowColumns[] = {
    "A.AS_DATE", "A.AS_SEQ",   "A.INSP_DATE", "A.INSP_TIME", "A.INSP_DIV",  "A.DRAF_NM", "A.INSP_MEMO",
    "A.PART_CD", "A.FEQ_CODE", "A.TRANS_NM",  "A.JOB_CODE",  "A.TRANS_DIV", "A.AS_MEMO", "A.AS_AMT",
    "A.AS_YEAR", "A.AS_MONTH", "A.ASQTY",     "A.ETC_USE",   "A.CHN_DT",    "A.CHN_ID",  "A.CHK",
    "B.FEQ_NM",  "B.FEQ_DV",   "B.SPL_LC",    "C.PART_NM",   "D.JOB_TY"};

// Bands, centred columns and amounts with their two decimals.
class PlanDelegate : public Look::BandDelegate {
public:
    PlanDelegate(QList<int> centred, int amount, QObject* parent)
        : Look::BandDelegate({}, parent), m_centred(std::move(centred)), m_amount(amount) {}
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        Look::BandDelegate::initStyleOption(option, index);
        if (index.column() == m_amount) {
            option->text = NumberFormat::format(u"#,##0.00"_s, index.data());
            option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
        } else if (m_centred.contains(index.column())) {
            option->displayAlignment = Qt::AlignCenter;
        }
    }

private:
    QList<int> m_centred;
    int m_amount;
};

// The plans with their equipment (joined on `equipment`), department and work type. A plan
// carries the placeholder work type until its result is recorded, and no work type need be
// registered under it: the work type's name is looked up, never required, so that every saved
// plan is listed (and counted when its day's next number is proposed).
QString joined(const QString& equipment) {
    return u"TF_EQM_CAD A INNER JOIN TF_EQM_STD B ON "_s + equipment +
           u" INNER JOIN TF_PART C ON A.PART_CD = C.PART_CD LEFT JOIN TF_JOB_TY D ON A.JOB_CODE = D.JOB_CODE"_s;
}

} // namespace

QString joinedFrom() {
    return joined(u"A.FEQ_CODE = B.FEQ_CODE"_s);
}

DayListDecl dayList(const QList<Reg::GridColumn>& shown, const QString& dateMessage) {
    QStringList columns;
    QStringList titles;
    for (const Reg::GridColumn& c : shown) {
        columns << QString::fromLatin1(c.column);
        titles << c.title;
    }
    for (const char* c : RowColumns)
        if (!columns.contains(QString::fromLatin1(c)))
            columns << QString::fromLatin1(c);
    // The day's condition follows the joins. The plan's equipment code is joined as an
    // expression: the engine then reads the day's plans through their key and finds each one's
    // equipment, instead of starting from the few equipments and walking every plan each ever
    // had (the index statistics never computed make that look the cheaper way).
    const QString select = u"SELECT "_s + columns.join(u", "_s) + u" FROM "_s +
                           joined(u"B.FEQ_CODE = A.FEQ_CODE || ''"_s) + u" WHERE 1 = 1"_s;
    return DayListDecl{u"TF_EQM_CAD"_s, u"AS_DATE"_s, u"AS_SEQ"_s, select, titles, dateMessage};
}

bool openDay(QSqlQueryModel* list, const DayListDecl& decl, const QDate& day, const QString& state) {
    return OpenDayRows(list, decl, day, u" AND A.TRANS_DIV = ?"_s, {state});
}

void setupGrid(QTableView* grid, const QSqlQueryModel* list, const QList<Reg::GridColumn>& shown,
               const QStringList& centred) {
    QList<int> middle;
    int amount = -1;
    for (int i = 0; i < shown.size(); ++i) {
        const QString column = QString::fromLatin1(shown.at(i).column);
        if (centred.contains(column))
            middle << i;
        if (column.endsWith(u"AS_AMT"_s))
            amount = i;
    }
    QAbstractItemDelegate* banded = grid->itemDelegate();
    grid->setItemDelegate(new PlanDelegate(middle, amount, grid));
    if (banded && banded->parent() == grid)
        delete banded;
    grid->setStyleSheet(u"QTableView { selection-background-color: red; }"_s);
    auto columns = [grid, list, shown] {
        for (int c = 0; c < list->columnCount(); ++c)
            grid->setColumnHidden(c, c >= shown.size());
        for (int c = 0; c < shown.size(); ++c)
            grid->setColumnWidth(c, shown.at(c).width);
    };
    columns();
    QObject::connect(list, &QAbstractItemModel::modelReset, grid, columns);
}

bool exists(const QDate& day, const QString& seq) {
    bool number = false;
    const int n = seq.trimmed().toInt(&number);
    QSqlQuery q = DM->newQuery();
    return number && day.isValid() &&
           DM->OpenQuery(q, u"SELECT FIRST 1 1 FROM TF_EQM_CAD WHERE AS_DATE = ? AND AS_SEQ = ?"_s,
                         {day, n}) &&
           q.next();
}

void moveToEquipment(QTableView* grid, const QString& code) {
    const auto* list = qobject_cast<const QSqlQueryModel*>(grid->model());
    const int n = list ? list->rowCount() : 0;
    if (n == 0)
        return;
    const int column = list->record().indexOf(u"FEQ_CODE"_s);
    for (int r = 0; r < n; ++r) {
        if (list->index(r, column).data().toString() == code) {
            grid->selectRow(r);
            Dialogs::show(u"마우스 커셔가 있는 항목을 더블 클릭하면 데이터가 입력창으로 이동됩니다."_s);
            return;
        }
    }
    grid->selectRow(n - 1);
}

} // namespace PlanRows
