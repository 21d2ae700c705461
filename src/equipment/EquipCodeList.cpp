/*
 * Configures one registration screen for two code lists by taking one side of a table of pairs.
 * texts holds the pairs, codeListDecl copies the chosen side into a RegistrationDecl, and the
 * constructor hands that to RegistrationScreen before it adds the note. The enum value itself is
 * the index, so the order of EquipCodeKind must match the order inside every pair: WorkTypes is 0,
 * Divisions is 1.
 */
#include "equipment/EquipCodeList.h"

#include <QLabel>
#include <QLayout>
#include <array>

using namespace Qt::StringLiterals;

namespace {

// Each member holds the work types' value, then the divisions'.
template <class T> using Both = std::array<T, 2>;
struct Texts {
    Both<QString> caption, table, tableLabel;
    Both<Reg::CodeRule> code;
    Both<Reg::Field> codeField, nameField, descField, remarkField; // no description: no objectName
    Both<std::array<QString, 3>> titles;
    Both<Reg::FilterPair> query, print;
    Both<bool> printLike;         // print filters match any part (else exactly)
    Both<QString> printNameSort;  // the print tab's name sort item
    Both<QString> reportTitle, excelNote;
    Both<double> remarkSheetWidth; // the remark's fixed width in the Excel list
    // The most rows a list holds. codeListDecl hands on one less as the cap, so the work types' 13
    // becomes 12 there.
    Both<int> maxRows;
    Both<QString> capText, capCaption, lookupClass, listName;
    Both<Reg::ButtonNames> names;
    Both<QString> note; // under the inputs after "※."; empty for none
};

// Built on the first call and shared from then on. The initialiser goes by position, so a member
// added to Texts needs its pair at the same place here; two neighbours of the same type could be
// swapped without a compile error.
const Texts& texts() {
    static const Texts t{
        {u"장비 이력카드 공종 정보 등록 프로그램"_s, u"점검구분 정보 등록 프로그램"_s},
        {u"TF_JOB_TY"_s, u"TF_INSP_DIV"_s},
        {u"공정정보"_s, u"점검구분 정보"_s},
        {{{u"JOB-"_s, 0, 0}, {u"INSP"_s, 1, 3}}},
        {{{"ED_JOB_CODE", "JOB_CODE", u"공종코드"_s, 7, Reg::Upper, u"공종코드"_s},
          {"ED_INSP_CD", "INSP_CD", u"구분코드"_s, 7, Reg::Upper, u"점검구분코드"_s}}},
        {{{"ED_JOB_TY", "JOB_TY", u"공종명"_s, 30, Reg::Korean, u"공종명"_s},
          {"ED_INSP_NM", "INSP_NM", u"구분명"_s, 30, Reg::Korean, u"점검구분명"_s}}},
        {{{}, {"ED_DIV_MEMO", "DIV_MEMO", u"구분설명"_s, 13, Reg::Korean, {}}}},
        {{{"Ed_ETC_USE", "ETC_USE", u"비  고"_s, 0, Reg::Korean, {}},
          {"ED_ETC_USE", "ETC_USE", u"비고"_s, 13, Reg::Korean, {}}}},
        {{{u"장비 공종 정보 등록 "_s, u"장비 공종정보 조회"_s, u"장비 공종정보 인쇄"_s},
          {u"점검구분 정보등록 "_s, u"점검구분 정보 조회"_s, u"점검구분 정보 인쇄"_s}}},
        {{{"Ed_QJOB_CODE", "ED_QJOB_TY", "Sp_QJOB_CODE", 1, {}, {}},
          {"ED_QINSP_CD", "Ed_QINSP_NM", "Sp_QINSP_CD", 0, {}, {}}}},
        {{{"ED_PJOB_CODE", "ED_PJOB_TY", "Sp_PJOB_CODE", 2, {}, {}},
          {"ED_PINSP_CD", "ED_PINSP_NM", "Sp_PINSP_CD", 1, {}, {}}}},
        {true, false},
        {u"공조명"_s, u"구분명"_s},
        {u"공종 정보 등록 LIST"_s, u"점검구분 정보 등록 LIST"_s},
        {u"공종명"_s, u"점검구분명"_s},
        {32, 18},
        {13, 15},
        {u"공종 코드수가 12개로 입력이제한되어 있습니다"_s, u"접수주분 코드수가 11개로 입력이제한되어 있습니다"_s},
        {u"입력 공종코드수 확인"_s, u"입력 처리부서코드수 확인"_s},
        {u"TJOB_CODE_F"_s, u"TINSP_CD_F"_s},
        {u"QR_JOB_TY"_s, u"QR_INSP_DIV"_s},
        {{{.ok = "btnOk", .queryClose = "btn_Close2"}, {}}},
        {u"공종코드는 13개 공종으로 제한되여 있으며 수정은 허용하나 추가할 수 없음."_s, {}},
    };
    return t;
}

// Starts from a default declaration and fills in what differs by kind, then the settings both
// kinds share. Column names come from the fields, so grid, report and sort orders follow a renamed
// column by themselves.
RegistrationDecl codeListDecl(EquipCodeKind kind) {
    const int k = int(kind);
    const Texts& t = texts();
    RegistrationDecl d;
    d.caption = t.caption[k];
    d.table = t.table[k];
    d.tableLabel = t.tableLabel[k];
    d.code = t.code[k];
    const Reg::Field& codeField = t.codeField[k];
    const Reg::Field& nameField = t.nameField[k];
    const Reg::Field& desc = t.descField[k];
    const Reg::Field& remark = t.remarkField[k];
    // Looks at the first character of objectName: true for the divisions, false for the work
    // types, whose description is left empty. An unset objectName must therefore be an empty
    // string, not a null pointer.
    const bool described = *desc.objectName;
    d.fields = {codeField, nameField};
    // Keeps the description between name and remark; appending it later would change the order of
    // the inputs.
    if (described)
        d.fields << desc;
    d.fields << remark;
    // The three titles are for registering, querying and printing, in that order; the second
    // serves again as the Excel title below.
    for (int i = 0; i < 3; ++i)
        d.titles[i] = t.titles[k][i];
    const char* code = codeField.column;
    const char* name = nameField.column;
    d.grid = {{codeField.label, code, 100, 10}, {nameField.label, name, 180, 20}};
    // Report columns in proportion to their places on the printed form.
    d.report.columns = {{codeField.label, code, 25}, {nameField.label, name, 46}};
    // Added before the change columns, so the description stands right after the name in both the
    // list and the report.
    if (described) {
        d.grid << Reg::GridColumn{desc.label, desc.column, 180, 20};
        d.report.columns << Reg::ReportColumn{desc.label, desc.column, 30};
    }
    // CHN_DT and CHN_ID are listed though they are no input fields. The remark comes last, with
    // its Excel width of 32 for work types and 18 for divisions.
    d.grid << Reg::GridColumn{u"변경일시"_s, "CHN_DT", 160, 19} << Reg::GridColumn{u"변경자ID"_s, "CHN_ID", 100, 10}
           << Reg::GridColumn{remark.label, remark.column, 220, 20, false, t.remarkSheetWidth[k]};
    d.report.columns << Reg::ReportColumn{u"변경일시"_s, "CHN_DT", 44} << Reg::ReportColumn{u"변경자ID"_s, "CHN_ID", 40}
                     << Reg::ReportColumn{u"비  고"_s, remark.column, 40};
    d.report.title = t.reportTitle[k];
    d.report.excelTitle = t.titles[k][1];
    d.report.excelNote = t.excelNote[k];
    d.query = t.query[k];
    d.print = t.print[k];
    // The print labels are derived from the field labels, and must be set after d.print is copied,
    // or the copy would overwrite them.
    d.print.codeLabel = codeField.label + u" : "_s;
    d.print.nameLabel = nameField.label + u" : "_s;
    d.printLike = t.printLike[k];
    d.sort = {{codeField.label, code}, {nameField.label, name}};
    // Sorts by the same two columns as d.sort; only the text of the name item is chosen
    // separately.
    d.printSort = {{codeField.label, code}, {t.printNameSort[k], name}};
    d.lookupClass = t.lookupClass[k];
    d.listName = t.listName[k];
    // QR_JOB_TY, for example, gives QR_JOB_TY1, so the two names differ but stay related.
    d.queryName = t.listName[k] + u"1"_s;
    d.names = t.names[k];
    // The limit stops adds only, so a full list can still be corrected and pruned.
    d.rowCap = {t.maxRows[k] - 1, t.capText[k], t.capCaption[k]};
    d.givenConditionsOnly = true;
    d.excelOnce = true;
    d.queryRowToRegister = true;
    return d;
}

} // namespace

// The note is added in the body because registerPanel belongs to the base screen, which must be
// constructed first.
EquipCodeScreen::EquipCodeScreen(EquipCodeKind kind) : RegistrationScreen(codeListDecl(kind)) {
    const QString& note = texts().note[int(kind)];
    // Empty for the divisions, which then get no labels at all, not even the mark.
    if (note.isEmpty())
        return;
    for (const QString& text : {u"※."_s, note}) {
        // The panel is the parent and deletes the labels with itself.
        auto* l = new QLabel(text, registerPanel());
        l->setWordWrap(true);
        l->setStyleSheet(u"color: blue;"_s);
        registerPanel()->layout()->addWidget(l);
    }
}

// Reads the same entry that the screen's cap is derived from, so the two cannot drift apart.
int EquipCodeScreen::maxRows(EquipCodeKind kind) { return texts().maxRows[int(kind)]; }
