#include "equipment/EquipCodeList.h"

#include <QLabel>
#include <QLayout>

using namespace Qt::StringLiterals;

namespace {

RegistrationDecl codeListDecl(const EquipCodeTexts& t) {
    RegistrationDecl d;
    d.caption = t.caption;
    d.table = t.table;
    d.tableLabel = t.tableLabel;
    d.code = t.code;
    const bool described = *t.descField.objectName;
    d.fields = {t.codeField, t.nameField};
    if (described)
        d.fields << t.descField;
    d.fields << t.remarkField;
    for (int i = 0; i < 3; ++i)
        d.titles[i] = t.titles[i];
    const char* code = t.codeField.column;
    const char* name = t.nameField.column;
    d.grid = {{t.codeField.label, code, 100, 10}, {t.nameField.label, name, 180, 20}};
    d.report.columns = {{t.codeField.label, code, 25}, {t.nameField.label, name, 46}};
    if (described) {
        d.grid << Reg::GridColumn{t.descField.label, t.descField.column, 180, 20};
        d.report.columns << Reg::ReportColumn{t.descField.label, t.descField.column, 30};
    }
    d.grid << Reg::GridColumn{u"변경일시"_s, "CHN_DT", 160, 19} << Reg::GridColumn{u"변경자ID"_s, "CHN_ID", 100, 10}
           << Reg::GridColumn{t.remarkField.label, t.remarkField.column, 220, 20, false, t.remarkSheetWidth};
    d.report.columns << Reg::ReportColumn{u"변경일시"_s, "CHN_DT", 44} << Reg::ReportColumn{u"변경자ID"_s, "CHN_ID", 40}
                     << Reg::ReportColumn{u"비  고"_s, t.remarkField.column, 40};
    d.report.title = t.reportTitle;
    d.report.excelTitle = t.titles[1];
    d.report.excelNote = t.excelNote;
    d.query = t.query;
    d.print = t.print;
    d.print.codeLabel = t.codeField.label + u" : "_s;
    d.print.nameLabel = t.nameField.label + u" : "_s;
    d.printLike = t.printLike;
    d.sort = {{t.codeField.label, code}, {t.nameField.label, name}};
    d.printSort = {{t.codeField.label, code}, {t.printNameSort, name}};
    d.lookupClass = t.lookupClass;
    d.listName = t.listName;
    d.queryName = t.listName + u"1"_s;
    d.names = t.names;
    d.rowCap = t.rowCap;
    d.givenConditionsOnly = true;
    d.excelOnce = true;
    d.queryRowToRegister = true;
    return d;
}

} // namespace

EquipCodeScreen::EquipCodeScreen(const EquipCodeTexts& texts) : RegistrationScreen(codeListDecl(texts)) {
    if (texts.note.isEmpty())
        return;
    for (const QString& text : {u"※."_s, texts.note}) {
        auto* l = new QLabel(text, registerPanel());
        l->setWordWrap(true);
        l->setStyleSheet(u"color: blue;"_s);
        registerPanel()->layout()->addWidget(l);
    }
}
