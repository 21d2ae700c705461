/*
 * Turns one DepartmentTexts into the full declaration of a register screen: fields, tab titles,
 * grid, filters, sort items and report. Control names are built from the column names at run time,
 * and the declaration holds plain character pointers to them, so they are first stored for the
 * life of the program.
 */
#include "masterdata/DepartmentDecl.h"

#include <QByteArray>
#include <list>

using namespace Qt::StringLiterals;

namespace {
// Object names made from column names live as long as the program.
const char* keep(const QByteArray& name) {
    // A list never moves its elements and nothing is removed, so each returned pointer stays
    // valid; a repeated name is simply stored again.
    static std::list<QByteArray> names;
    names.push_back(name);
    return names.back().constData();
}
} // namespace

RegistrationDecl departmentDecl(const DepartmentTexts& t) {
    const QByteArray code(t.codeColumn), name(t.nameColumn);
    RegistrationDecl d;
    d.caption = t.caption;
    d.table = t.table;
    d.tableLabel = t.tableLabel;
    d.code = {t.prefix, t.firstCode, 0};
    d.fields = {{keep("ED_" + code), t.codeColumn, u"부서코드"_s, 7, Reg::Upper, t.checkWord + u"코드"_s},
                {keep("ED_" + name), t.nameColumn, u"부서명"_s, 30, Reg::Korean, t.checkWord + u"명"_s},
                {keep("ED_" + QByteArray(t.telColumn)), t.telColumn, u"전화/내선"_s, 13, 0, {}},
                {"ED_ETC_USE", "ETC_USE", u"비  고"_s, 13, t.remarkFlags, {}}};
    // Drops the title's last two characters: "접수부서 등록" leaves "접수부서", giving "접수부서 조회". The
    // trimmed title needs at least two characters.
    const QString stem = t.title.trimmed().chopped(2).trimmed();
    d.titles[0] = t.title;
    d.titles[1] = stem + u" 조회"_s;
    d.titles[2] = stem + u" 인쇄"_s;
    // value() gives 0 for a width left out of the list, where indexing would run past its end.
    const QList<int>& w = t.gridWidths;
    d.grid = {{u"부서코드"_s, t.codeColumn, w.value(0), 10}, {u"부서명"_s, t.nameColumn, w.value(1), 20},
              {u"전화/내선"_s, t.telColumn, w.value(2), 13},  {u"변경일시"_s, "CHN_DT", w.value(3), 19},
              {u"변경자ID"_s, "CHN_ID", w.value(4), 10},      {u"비고"_s, "ETC_USE", w.value(5), t.remarkChars}};
    d.query = {keep("ED_Q" + code), keep("Ed_Q" + name), keep("Sp_Q" + code), 0, {}, {}};
    d.print = {keep("ED_P" + code), keep("ED_P" + name), keep("Sp_P" + code), 1, t.printWord + u"코드 : "_s,
               t.printWord + u"명 : "_s};
    d.sort = {{u"부서코드"_s, t.codeColumn}, {u"부서명"_s, t.nameColumn}};
    d.lookupClass = t.lookupClass;
    // Takes titles[1] as set above, so the titles must be filled first.
    d.report = {t.reportTitle,
                {{u"부서코드"_s, t.codeColumn, 10}, {u"부서명"_s, t.nameColumn, 20}, {u"전화/내선"_s, t.telColumn, 13},
                 {u"변경일시"_s, "CHN_DT", 19}, {u"변경자ID"_s, "CHN_ID", 10}, {u"비  고"_s, "ETC_USE", 20}},
                false, d.titles[1], t.excelNote};
    d.listName = t.listName;
    d.queryName = t.listName + u"1"_s;
    return d;
}
