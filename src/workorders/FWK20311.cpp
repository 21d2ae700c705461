#include "workorders/FWK20311.h"

#include <QAbstractItemModel>

using namespace Qt::StringLiterals;

namespace {

// Columns of the reception day list (DayList's work-order select).
enum { AccpDate = 0, FeqCode = 2, AccpDt = 3, RpiNm = 4, AccpNm = 5, TelNo = 6, UserId = 7, AccpMemo = 8,
       ProcNm = 9, ChnDt = 10, ChnId = 11 };

int countState(const QAbstractItemModel* rows, const QString& state) {
    int n = 0;
    for (int r = 0; r < rows->rowCount(); ++r)
        n += rows->index(r, ProcNm).data().toString().trimmed() == state;
    return n;
}

} // namespace

ListSpec TFWK20311_F::spec(const QAbstractItemModel* rows, const QStringList& conditions) {
    ListSpec s;
    s.title = u"작업 접수관리  정보 LIST"_s;
    s.conditions = conditions;
    s.landscape = true;
    const auto column = [](const QString& title, int from, int chars) {
        return ListColumn{title, from, chars, Qt::AlignLeft, {}, 0};
    };
    s.columns = {column(u"접수일자"_s, AccpDate, 10), column(u"장비코드"_s, FeqCode, 12),
                 column(u"접수시간"_s, AccpDt, 7),    column(u"접수부서"_s, RpiNm, 12),
                 column(u"전화/내선"_s, TelNo, 9),    column(u"접수구분"_s, AccpNm, 9),
                 column(u"담당자"_s, UserId, 8),      column(u"접수내용"_s, AccpMemo, 30),
                 column(u"처리구분"_s, ProcNm, 7),    column(u"변경일시"_s, ChnDt, 16),
                 column(u"변경자ID"_s, ChnId, 8)};
    const int all = rows ? rows->rowCount() : 0;
    const auto counted = [](const QString& label, int n) { return label + u" "_s + QString::number(n) + u" 건"_s; };
    s.summaryTexts = {u"전체합계"_s, counted(u"접수건수 :"_s, all),
                      counted(u"처리건수 :"_s, rows ? countState(rows, u"완료"_s) : 0),
                      counted(u"미처리건수 :"_s, rows ? countState(rows, u"미처리"_s) : 0)};
    return s;
}

bool TFWK20311_F::print(const QAbstractItemModel* rows, const QStringList& conditions, ListOutputMode mode,
                        const QString& pdfPath) {
    return PrintListReport(spec(rows, conditions), rows, mode, pdfPath);
}
