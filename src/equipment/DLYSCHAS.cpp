/*
 * Lists pending inspection plans by equipment name and shows how many were found. The declaration
 * gives the base dialog its columns and texts, while searchStatement builds the SQL with its bind
 * values. The constructor adds the count label, ties it to the list model's reset and then runs a
 * first search, in that order.
 */
#include "equipment/DLYSCHAS.h"
#include "common/base/Screens.h"
#include "equipment/PlanRows.h"
#include "core/LikeFilter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSqlQueryModel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const LookupDecl& lookupDecl() {
    static const LookupDecl d = [] {
        LookupDecl l;
        l.caption = u"장비이력 미처리검색 프로그램"_s;
        l.table = PlanRows::joinedFrom();
        l.searchColumn = "B.FEQ_NM";
        l.codeColumn = "A.AS_DATE";
        l.orderColumn = "A.AS_DATE";
        l.columns = {{u"점검일자"_s, "A.AS_DATE", 90},
                     {u"장비명"_s, "B.FEQ_NM", 140},
                     {u"점검부서"_s, "C.PART_NM", 100},
                     {u"주기"_s, "A.CHK", 60},
                     {u"점검내용"_s, "A.INSP_MEMO", 200}};
        l.searchLabel = u"검색할 장비명"_s;
        l.topNote = u"※. 검색할 장비명을 입력하고 검색 버튼을 눌러주세요."_s;
        l.bottomNote = u"※. 검색된 점검일자를 선택한후 입력 버튼을 눌러주세요."_s;
        l.tableLabel = u"장비이력카드"_s;
        l.size = {620, 320};
        return l;
    }();
    return d;
}

// Hidden, not freed, when closed: the next "미처리" shows the last search again.
const Screens::Registrar<TDLYSCHAS_F> registrar(Screens::WindowKind::OwnWindow, Screens::Closing::Hide);

} // namespace

TDLYSCHAS_F::TDLYSCHAS_F() : LookupDialog(lookupDecl()) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(new QLabel(u"미처리 건수:"_s));
    m_count = new QLabel;
    m_count->setObjectName(u"Lb_DnKunSu"_s);
    row->addWidget(m_count);
    // Relies on the top panel having a QVBoxLayout; with another kind of layout the cast gives
    // null.
    qobject_cast<QVBoxLayout*>(topPanel()->layout())->addLayout(row);
    // Has to stand before the first search below, whose reset then fills the label.
    connect(list(), &QAbstractItemModel::modelReset, m_count,
            [this] { m_count->setText(QString::number(list()->rowCount()) + u"건"_s); });
    // The base listed before this search was in place.
    BTN_OKClick();
}

// The pending plans whose equipment name holds the text, always in plan-date order.
LookupSearch TDLYSCHAS_F::searchStatement(const QString& text) {
    // The pending mark is bound first, for TRANS_DIV; LikeCondition gets the same list for the
    // name. An empty text makes the pattern "%%", which matches any name that is not null.
    LookupSearch s{{}, {QString::fromUtf8(PlanRows::Pending)}};
    s.sql = u"SELECT "_s + listColumns().join(u","_s) + u" FROM "_s + PlanRows::joinedFrom() +
            u" WHERE A.TRANS_DIV = ? AND "_s + LikeCondition(u"B.FEQ_NM"_s, u"%"_s + text + u"%"_s, &s.binds) +
            u" ORDER BY A.AS_DATE, A.AS_SEQ"_s;
    return s;
}
