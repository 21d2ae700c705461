/*
 * Turns a WorkCodeTexts record into the declarations from which a registration screen and a lookup
 * dialog are made, so that lists of the same shape share this code. workCodeDecl runs first, as
 * the argument of the base constructor; the WorkCodeScreen constructor then finishes the panels,
 * adding the note and renaming one label. The screen reads its texts again when checkInputs
 * decides on a deletion. workCodeLookup takes the same record but needs no screen.
 */
#include "workorders/WorkCodeList.h"
#include "masterdata/WorkOrderCodes.h"

#include <QFormLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

RegistrationDecl workCodeDecl(const WorkCodeTexts& t) {
    RegistrationDecl d;
    d.caption = t.caption;
    d.table = t.table;
    d.tableLabel = t.tableLabel;
    for (int i = 0; i < 3; ++i)
        d.modeLabels[i] = t.modeLabels[i];
    d.listLabel = t.listLabel;
    d.code = {t.prefix, 0, 0};
    // The code has to stay the first field, because checkInputs reads it as fieldText(0) and puts
    // the focus on edit(0).
    d.fields = {{t.codeEdit, t.codeColumn, t.codeLabel, t.codeLength, Reg::Upper, t.checkCode},
                {t.nameEdit, t.nameColumn, t.nameLabel, 30, Reg::Korean, t.checkName},
                {"Ed_ETC_USE", "ETC_USE", u"비  고"_s, 0, Reg::Korean, {}}};
    d.titles[0] = t.stem + u" 정보 등록 "_s;
    d.titles[1] = t.stem + u" 정보 조회"_s;
    d.titles[2] = t.stem + u" 정보 인쇄"_s;
    d.grid = {{t.gridCode, t.codeColumn, 100, 10},
              {t.gridName, t.nameColumn, 180, 20},
              {u"변경일시"_s, "CHN_DT", 160, 19},
              {u"변경자ID"_s, "CHN_ID", 100, 10},
              {u"비  고"_s, "ETC_USE", 220, 20}};
    d.query = {t.queryCode, t.queryName, t.queryButton, 0, {}, {}};
    d.print = {t.printCode, t.printName, t.printButton, 1, t.codeLabel + u" : "_s, t.nameLabel + u" : "_s};
    d.printLike = true;
    d.sort = {{t.codeLabel, t.codeColumn}, {t.nameLabel, t.nameColumn}};
    d.printSort = {{t.codeLabel, t.codeColumn}, {t.printNameSort, t.nameColumn}};
    d.lookupClass = t.lookupClass;
    // Report columns in proportion to their places on the page (3, 28, 74, 118 and 162 mm).
    d.report = {t.reportTitle,
                {{t.codeLabel, t.codeColumn, 25},
                 {t.nameLabel, t.nameColumn, 46},
                 {u"변경일시"_s, "CHN_DT", 44},
                 {u"변경자ID"_s, "CHN_ID", 44},
                 {u"비  고"_s, "ETC_USE", 40}},
                false,
                d.titles[1],
                t.excelNote};
    // Comes after the grid is filled, since it changes one of its five entries: sheetColumn must
    // be 0 to 4, and 1, for example, fixes the width of the name column.
    d.grid[t.sheetColumn].sheetWidth = t.sheetWidth;
    d.givenConditionsOnly = true;
    d.listName = t.listName;
    d.queryName = t.listName + u"1"_s;
    d.excelOnce = true;
    d.rowCap = t.rowCap;
    return d;
}

QLabel* noteLabel(const char* name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setWordWrap(true);
    l->setStyleSheet(u"color: blue;"_s);
    return l;
}

} // namespace

// m_texts is a reference, so the record passed in must outlive the screen; a temporary would leave
// checkInputs reading freed memory.
WorkCodeScreen::WorkCodeScreen(const WorkCodeTexts& texts) : RegistrationScreen(workCodeDecl(texts)), m_texts(texts) {
    if (QLayout* l = registerPanel()->layout()) {
        l->addWidget(noteLabel(texts.noteMark, u"※."_s, registerPanel()));
        l->addWidget(noteLabel(texts.noteName, texts.note, registerPanel()));
    }
    // The query tab's name filter carries a caption of its own.
    if (auto* form = qobject_cast<QFormLayout*>(queryPanel()->layout()))
        if (auto* label = qobject_cast<QLabel*>(form->labelForField(edit(texts.queryName))))
            label->setText(texts.queryNameLabel);
}

bool WorkCodeScreen::checkInputs() {
    // The short circuit asks mayDelete in mode 3 alone; in other modes the method returns true
    // without a look at the code. A refusal returns false with the focus on the code.
    if (EditMode != 3 || WorkOrderCodes::mayDelete(QString::fromLatin1(m_texts.codeColumn), fieldText(0)))
        return true;
    edit(0)->setFocus();
    return false;
}

LookupDecl workCodeLookup(const WorkCodeTexts& t, const QString& caption, const QString& searchWord,
                          const QString& foundWord, const QString& tableLabel) {
    return LookupDecl{caption,
                      t.table,
                      t.nameColumn,
                      t.codeColumn,
                      t.codeColumn,
                      {{t.codeLabel, t.codeColumn, 100}, {t.nameLabel, t.nameColumn, 180}, {u"비고"_s, "ETC_USE", 170}},
                      u"검색할 "_s + searchWord,
                      u"※. 검색할 "_s + searchWord + u"을 입력후 검색 버튼을 눌러주세요."_s,
                      u"※. 검색된 "_s + foundWord + u"을 선택한후 입력 버튼을 눌러주세요."_s,
                      tableLabel,
                      {510, 290}};
}
