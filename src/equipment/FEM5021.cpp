/*
 * Builds the screen that keeps the equipment register in TF_EQM_STD. A declaration built once
 * gives RegistrationScreen its fields, lists, filters and report, and the constructor adds what
 * the declaration does not cover: lookup buttons, the department's name, the photo panel, the
 * rated-data memo and the counts. The memo is not a declared field, so the overrides for clearing,
 * checking, saving and loading each carry it along with the base's work. The query grid and the
 * Excel list both stop at the quantity column.
 */
#include "equipment/FEM5021.h"
#include "common/registration/LookupDialog.h"
#include "common/base/Memo.h"
#include "common/base/Screens.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "equipment/EquipPhoto.h"
#include "equipment/RegisterParts.h"
#include "equipment/ScreenBits.h"
#include "platform/Dialogs.h"
#include "platform/StrictReading.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Positions of the first four entries of the declared fields. The constructor reaches edits and
// rows through these numbers, so both orders must change together.
enum Field { Code, Name, Class, Part };
// The query list shows the register list's columns up to the quantity.
constexpr int QueryColumns = 11;

// Built on the first call and shared by every later instance of the screen.
const RegistrationDecl& screenDecl() {
    static const RegistrationDecl built = [] {
        RegistrationDecl d;
        d.caption = u"장비 이력 카 - 드 제원 등록 프로그램"_s;
        d.table = u"TF_EQM_STD"_s;
        d.tableLabel = u"장비 이력카드"_s;
        // These four keep the order of the Field enum. The maker fields are appended after them so
        // that they do not shift its numbers.
        d.fields = {{"ED_FEQ_CODE", "FEQ_CODE", u"장비코드"_s, 0, Reg::Upper, u"장비코드"_s},
                    {"ED_FEQ_NM", "FEQ_NM", u"기기명"_s, 30, Reg::Korean, u"기기명"_s},
                    {"ED_FEQ_DV", "FEQ_DV", u"장비분류"_s, 30, Reg::Korean, {}},
                    {"ED_PART_CD", "PART_CD", u"부서코드"_s, 0, Reg::Upper, {}}};
        d.fields += RegisterParts::MakerFields();
        d.titles[0] = u"장비별 제원정보 등록"_s;
        d.titles[1] = u"장비별 제원정보 조회"_s;
        d.titles[2] = u"장비별 제원정보 인쇄"_s;
        // The department's name comes from TF_PART, which holds change stamps of its own.
        d.listFrom = u"TF_EQM_STD A INNER JOIN TF_PART B ON A.PART_CD = B.PART_CD"_s;
        // The first eleven entries, code to quantity, are what the query grid and the Excel list
        // show; a column added among them needs QueryColumns raised, and the two stamps must stay
        // last. The prefix A. on the stamps keeps them apart from those of the joined department
        // table.
        d.grid = {{u"장비코드"_s, "FEQ_CODE", 90, 10},
                  {u"기기명"_s, "FEQ_NM", 140, 18, false, 18},
                  {u"장비분류"_s, "FEQ_DV", 110, 12},
                  {u"부서명"_s, "PART_NM", 110, 12},
                  {u"공급장소"_s, "SPL_LC", 120, 16, false, 16},
                  {u"제조번호"_s, "MAK_NO", 100, 12},
                  {u"제작회사"_s, "MET_COMP", 120, 18, false, 18},
                  {u"설치장소"_s, "ESBH_LC", 120, 16, false, 16},
                  {u"설치년도"_s, "ESBH_YR", 90, 10},
                  {u"형식"_s, "FEQ_FROM", 100, 14, false, 14},
                  {u"수량"_s, "FEQ_QTY", 50, 6, false, 6},
                  {u"변경일시"_s, "A.CHN_DT", 150, 19},
                  {u"변경자ID"_s, "A.CHN_ID", 80, 10}};
        // The names of these filter edits and of the class filters below are used again as text in
        // fillNameLists and listSpec, so a renamed edit must be changed there too.
        d.query = {"ED_QFEQ_CODE", "ED_QFEQ_NM", "Sp_QFEQ_CODE", 3, {}, {}};
        d.print = {"ED_PFEQ_CODE", "ED_PFEQ_NM", "Sp_PFEQ_CODE", 4, u"장비코드 : "_s, u"  기 기 명 : "_s};
        d.queryMore = {{"ED_QFEQ_DV", "FEQ_DV", u"장비분류"_s, {}}};
        d.printMore = {{"ED_PFEQ_DV", "FEQ_DV", u"장비분류"_s, u" 장비분류 : "_s}};
        d.filterCombos = true;
        d.printLike = true;
        d.givenConditionsOnly = true;
        d.sort = {{u"장비코드"_s, "FEQ_CODE"}, {u"기기명"_s, "FEQ_NM"}, {u"장비분류"_s, "FEQ_DV"}};
        d.printSort = {{u"장비코드"_s, "FEQ_CODE"}, {u"장비분류"_s, "FEQ_DV"}, {u"기기명"_s, "FEQ_NM"}};
        d.lookupClass = u"TSTD_CODE_F"_s;
        // Widths in proportion to the printed form's columns.
        d.report = {u"장비이력카-드 제원 정보"_s,
                    {{u"장비코드"_s, "FEQ_CODE", 12},
                     {u"기기명"_s, "FEQ_NM", 16},
                     {u"장비분류"_s, "FEQ_DV", 12},
                     {u"부서명"_s, "PART_NM", 12},
                     {u"공급장소"_s, "SPL_LC", 14},
                     {u"제조번호"_s, "MAK_NO", 12},
                     {u"제작회사"_s, "MET_COMP", 14},
                     {u"설치장소"_s, "ESBH_LC", 14},
                     {u"설치년도"_s, "ESBH_YR", 11},
                     {u"형식"_s, "FEQ_FROM", 11},
                     {u"수량"_s, "FEQ_QTY", 6, Qt::AlignHCenter}},
                    true,
                    {},
                    u"기기명"_s,
                    true};
        d.names.save = "BTNSAVE";
        d.names.ok = "BtnOK";
        d.names.preview = "BtnPREVIEW";
        d.names.queryClose = "btn_Close2";
        d.listName = u"QR_EQM_STD"_s;
        d.queryName = u"QR_EQM_STD1"_s;
        d.proposeOnShow = false;
        d.excelOnce = true;
        d.bandAboveGrid = true;
        d.queryRowToRegister = true;
        return d;
    }();
    return built;
}

const Screens::Registrar<TFEM5021_F> registrar;

} // namespace

// The base constructor has already built the panels, edits and lists from the declaration, which
// is why the additions below can look them up at once.
TFEM5021_F::TFEM5021_F() : RegistrationScreen(screenDecl()) {
    // The lookup buttons and the department's name beside their edits.
    QToolButton* code = ScreenBits::lookupButton("Sp_FEQ_CODE");
    connect(code, &QToolButton::clicked, this, &TFEM5021_F::Sp_FEQ_CODEClick);
    fieldRow(Code)->addWidget(code);
    QToolButton* part = ScreenBits::lookupButton("Sp_Part_cd");
    connect(part, &QToolButton::clicked, this, &TFEM5021_F::Sp_Part_cdClick);
    fieldRow(Part)->addWidget(part);
    m_partName = new QLabel;
    m_partName->setObjectName(u"ST_PART_NM"_s);
    m_partName->setMinimumWidth(90);
    fieldRow(Part)->addWidget(m_partName);
    ScreenBits::showNameOf(edit(Part), m_partName, ScreenBits::Master::Department);

    auto* form = qobject_cast<QFormLayout*>(registerPanel()->layout());
    m_registerCount = ScreenBits::countLabel("Lb_DnKunSu", registerList());
    form->addRow(u"등록건수:"_s, m_registerCount);
    // The note's runs of blanks were its line breaks.
    auto* note = new QLabel(
        QString(u" [주의] 장비 이미지 파일의 저장 용량은               최대 [500 KB] 까지 저장하실 수 "
                "            있습니다.(가로폭 500 이하)"_s)
            .replace(QRegularExpression(u" {3,}"_s), u"\n"_s));
    note->setStyleSheet(u"color: red;"_s);
    form->addRow(note);

    // The photo at the left of the band, the rated-data memo at its right.
    m_photo = new EquipPhotoPanel(edit(Code), edit(Name));
    m_photo->setMinimumWidth(240);
    // Index 0 puts the photo before whatever the band holds, and the memo panel is appended at the
    // end. Both have stretch 1.
    inputBand()->insertWidget(0, m_photo, 1);
    auto* memoPanel = new QFrame;
    auto* memoBox = new QVBoxLayout(memoPanel);
    memoBox->setContentsMargins(0, 0, 0, 0);
    auto* memoTitle = new QLabel(u"장비 제원"_s);
    memoTitle->setAlignment(Qt::AlignCenter);
    memoTitle->setStyleSheet(u"background: #A6CAF0;"_s);
    // Held as a Memo first because setColumn does not exist on QPlainTextEdit, the type of the
    // member.
    auto* memo = new Memo;
    memo->setColumn(u"TF_EQM_STD"_s, u"FEQ_STD"_s);
    m_memo = memo;
    m_memo->setObjectName(u"MO_FEQ_STD"_s);
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memoBox->addWidget(memoTitle);
    memoBox->addWidget(m_memo, 1);
    inputBand()->addWidget(memoPanel, 1);

    // The query tab's count; its list leaves out the change time and operator.
    auto* queryForm = qobject_cast<QFormLayout*>(queryPanel()->layout());
    m_queryCount = ScreenBits::countLabel("Lb_JoKunSu", queryList());
    queryForm->addRow(u"조회건수:"_s, m_queryCount);
    // Hides the grid columns from index 11 on, here the change time and the operator at 11 and 12.
    // It runs now and again after each model reset, because reopening the list can rebuild the
    // header and bring the columns back.
    auto hideStamps = [this] {
        for (int c = QueryColumns; c < decl().grid.size(); ++c)
            queryGrid()->setColumnHidden(c, true);
    };
    hideStamps();
    connect(queryList(), &QAbstractItemModel::modelReset, this, hideStamps);

    fillNameLists();
}

// The name and class filters offer the names and classes stored when the screen opens.
void TFEM5021_F::fillNameLists() {
    RegisterParts::FillNameCombos(this,
                                  u"SELECT FEQ_CODE, FEQ_DV, FEQ_NM FROM TF_EQM_STD ORDER BY FEQ_CODE"_s,
                                  "ED_QFEQ_NM", "ED_PFEQ_NM", "ED_QFEQ_DV", "ED_PFEQ_DV");
}

void TFEM5021_F::ClearInputs() {
    RegistrationScreen::ClearInputs();
    // The member is null until the constructor has created the memo, so a clearing before that
    // point skips it.
    if (m_memo)
        m_memo->clear();
}

void TFEM5021_F::Sp_FEQ_CODEClick() {
    // The inputs are emptied before the dialog opens, so they are gone even if no equipment is
    // then chosen.
    ClearInputs();
    LookupDialog::open(u"TSTD_CODE_F"_s, 5);
}

void TFEM5021_F::Sp_Part_cdClick() {
    // Nothing is cleared here, since the department is just one value of the card being typed.
    LookupDialog::open(u"TPART_CD_F"_s, 11);
}

// Only edit modes 1 and 2 are checked; any other mode passes at once. The department comes before
// the memo length, and the first failure ends the check.
bool TFEM5021_F::checkInputs() {
    if (EditMode != 1 && EditMode != 2)
        return true;
    // Equipment of a department that TF_PART does not hold would be listed, printed and
    // exported nowhere.
    if (!ScreenBits::knownCode(edit(Part), ScreenBits::Master::Department))
        return false;
    // Measures the trimmed text, the same that extraValues stores, so blanks around it do not
    // count. Exactly 500 characters pass and 501 are refused.
    if (Strict::characters(m_memo->toPlainText().trimmed()) > SpecLength) {
        Dialogs::message(u"장비 제원은 500자 이내로 입력하시요..."_s, u"장비 제원 점검"_s,
                         Dialogs::Icon::Information);
        m_memo->setFocus();
        return false;
    }
    return true;
}

// The two lists run in parallel: each column name needs its value appended at the same position.
void TFEM5021_F::extraValues(QStringList& cols, QVariantList& values) const {
    cols << u"FEQ_STD"_s;
    values << m_memo->toPlainText().trimmed();
}

// A null row empties the memo, and a NULL column reads as empty text, so the text of the card
// shown before does not remain.
void TFEM5021_F::loadExtras(const QSqlQuery* row) {
    m_memo->setPlainText(row ? row->value(u"FEQ_STD"_s).toString() : QString());
}

ListSpec TFEM5021_F::listSpec(bool excel) const {
    ListSpec spec = RegistrationScreen::listSpec(excel);
    if (!excel) {
        // The report keeps all the base's settings and only gains its total line.
        spec.summaryTexts = {u"전체합계"_s};
        spec.summaryCountLabel = u"등록건수 :"_s;
        return spec;
    }
    // Cuts the sheet to the columns the query grid leaves visible, so list and sheet agree.
    spec.columns = spec.columns.mid(0, QueryColumns);
    // The title starts with the name filter; with no name typed only the fixed ending remains.
    spec.sheetTitle = edit("ED_QFEQ_NM")->text() + u" 장비 LIST"_s;
    spec.headerRow = 5;
    spec.sheetTexts = {{4, 1, u"장비분류("_s + edit("ED_QFEQ_DV")->text() + u")"_s},
                       {4, 4, u"조회건수: "_s + m_queryCount->text()}};
    spec.sheetMargins = {20, 70, 10, 28};
    spec.sheetZoom = 90;
    return spec;
}
