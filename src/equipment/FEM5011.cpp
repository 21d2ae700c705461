// The "입력" tab of the inspection plans: the plans of the typed date, numbered within it.
#include "equipment/FEM5011.h"
#include "common/registration/LookupDialog.h"
#include "common/base/MaskEdit.h"
#include "common/base/Screens.h"
#include "equipment/PlanRows.h"
#include "equipment/ScreenBits.h"
#include "platform/Dialogs.h"
#include "platform/StrictReading.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTime>
#include <QToolButton>

using namespace Qt::StringLiterals;
using ScreenBits::Master;

namespace {

// Shown on the register grid, the query grid (with its widths) and in the list report.
const QList<Reg::GridColumn>& shownColumns() {
    // The order counts: queryColumns gives out its widths by position. The prefixes A, B and C
    // have to be the table aliases that PlanRows::joinedFrom sets up.
    static const QList<Reg::GridColumn> c{{u"점검일자"_s, "A.AS_DATE", 90, 10, false, 10},
                                          {u"점검시간"_s, "A.INSP_TIME", 70, 8},
                                          {u"점검구분"_s, "A.INSP_DIV", 80, 10},
                                          {u"작성자"_s, "A.DRAF_NM", 80, 10},
                                          {u"점검부서"_s, "C.PART_NM", 110, 12},
                                          {u"점검주기"_s, "A.CHK", 80, 9, false, 9},
                                          {u"장비명"_s, "B.FEQ_NM", 150, 24, false, 24},
                                          {u"점검내용"_s, "A.INSP_MEMO", 240, 30},
                                          {u"처리구분"_s, "A.TRANS_DIV", 80, 16, false, 16},
                                          {u"변경일시"_s, "A.CHN_DT", 160, 19},
                                          {u"변경자ID"_s, "A.CHN_ID", 80, 10}};
    return c;
}

// The query tab's string grid: the same columns, wider.
QList<Reg::GridColumn> queryColumns() {
    // A copy, so the widths of the register grid stay as they are.
    QList<Reg::GridColumn> c = shownColumns();
    // One width for each entry of shownColumns, in the same order; the date column, for example,
    // goes from 90 to 120. The loop runs over the columns, so a column added there needs a width
    // here too, or the read goes past the end of this array.
    const int widths[] = {120, 80, 80, 80, 110, 80, 150, 240, 80, 160, 80};
    for (int i = 0; i < c.size(); ++i)
        c[i].width = widths[i];
    return c;
}

const RegistrationDecl& screenDecl() {
    // Built on the first call and kept until the program ends, so the reference handed to the base
    // class stays valid for every instance of the screen.
    static const RegistrationDecl built = [] {
        RegistrationDecl d;
        d.caption = u"장비 점검계획 등록 프로그램"_s;
        d.table = u"TF_EQM_CAD"_s;
        d.tableLabel = u"장비이력카드"_s;
        // A plan is identified by its date together with a number within that date, the first two
        // fields below.
        d.key = Reg::DateSeq;
        d.fields = {{"ME_AS_DATE", "AS_DATE", u"점검일자"_s, 0, Reg::Date, {}},
                    {"Ed_AS_SEQ", "AS_SEQ", u"순번"_s, 0, 0, {}},
                    {"ME_INSP_TIME", "INSP_TIME", u"점검시간"_s, 0, Reg::Time, {}},
                    {"CB_INSP_DIV", "INSP_DIV", u"점검구분"_s, 0, Reg::Combo | Reg::Upper | Reg::Korean, {}},
                    {"ED_DRAF_NM", "DRAF_NM", u"작성자"_s, 0, Reg::Upper | Reg::Korean, {}},
                    {"ED_PART_CD", "PART_CD", u"부서코드"_s, 0, Reg::Upper, {}},
                    {"CB_CHK", "CHK", u"점검주기"_s, 0, Reg::Combo | Reg::Upper | Reg::Korean, {}},
                    {"Ed_FEQ_CODE", "FEQ_CODE", u"장비코드"_s, 0, Reg::Upper, u"장비코드"_s},
                    {"ED_INSP_MEMO", "INSP_MEMO", u"점검내용"_s, 0, Reg::Upper | Reg::Korean, {}}};
        d.titles[0] = u"장비 점검계획 등록"_s;
        d.titles[1] = u"장비 점검계획 조회"_s;
        d.titles[2] = u"장비 점검계획 인쇄"_s;
        d.tabCaptions[0] = u"입력"_s;
        d.listFrom = PlanRows::joinedFrom();
        d.grid = shownColumns();
        d.dayList = PlanRows::dayList(shownColumns(), u"점검일자가 잘못입력 되었습니다."_s);
        // The dates survive clearing the screen, so several plans can be entered for one day
        // without typing the date again.
        d.keepOnClear = {u"ME_AS_DATE"_s, u"ME_QAS_DATE1"_s, u"ME_QAS_DATE2"_s, u"ME_PAS_DATE1"_s,
                         u"ME_PAS_DATE2"_s};
        d.query = {"ED_QPART_CD", "", "Sp_QPART_CD", 14, {}, {}};
        d.print = {"ED_PPART_CD", "", "St_PART_CD", 15, {}, {}};
        d.filterCodeTitle = u"점검부서"_s;
        d.lookupClass = u"TPART_CD_F"_s;
        // Sorting by date also uses the number, which keeps the plans of one day in their numbered
        // order.
        d.sort = {{u"점검일자"_s, "A.AS_DATE,A.AS_SEQ"},
                  {u"부서코드"_s, "A.PART_CD"},
                  {u"점검구분"_s, "A.INSP_DIV"}};
        d.stringGrid = {"StringGrid1", queryColumns(), "Lb_JoKunSu", {}};
        // Widths in proportion to the printed form's columns.
        d.report = {u"장비 점검계획  정보 LIST"_s,
                    {{u"점검일자"_s, "A.AS_DATE", 10},
                     {u"점검시간"_s, "A.INSP_TIME", 6},
                     {u"점검구분"_s, "A.INSP_DIV", 8},
                     {u"작성자"_s, "A.DRAF_NM", 7},
                     {u"점검부서"_s, "C.PART_NM", 10},
                     {u"점검주기"_s, "A.CHK", 7},
                     {u"장비명"_s, "B.FEQ_NM", 14},
                     {u"점검내용"_s, "A.INSP_MEMO", 26},
                     {u"처리구분"_s, "A.TRANS_DIV", 7},
                     {u"변경일시"_s, "A.CHN_DT", 15},
                     {u"변경자ID"_s, "A.CHN_ID", 8}},
                    true,
                    u"장비 점검계획 조회"_s,
                    {},
                    false};
        d.names.ok = "btnOk";
        d.names.excel = "Btn_Excel";
        d.names.print = "BtnPRINT1";
        d.names.preview = "BtnPREVIEW1";
        d.names.queryClose = "BtnCLOSE2";
        d.listName = u"QR_INSP"_s;
        d.queryName = u"QR_INSP1"_s;
        d.deleteQuestion = u"정말 삭제 하시겠습니까?"_s;
        d.proposeOnShow = false;
        d.bandAboveGrid = true;
        return d;
    }();
    return built;
}

const Screens::Registrar<TFEM5011_F> registrar;
// Ties number 6 of the equipment lookup to this screen's equipment code box. SP_FEQ_CODEClick
// opens the lookup with the same number, so the two must stay equal.
const CallerSlots::Registrar equipmentCaller(u"TSTD_CODE_F"_s, {{6, u"TFEM5011_F"_s, u"Ed_FEQ_CODE"_s, {}}});

// Entering a blank date while a mode is chosen puts today into it, which lists the day.
class TodayOnEntry : public QObject {
public:
    // The date edit is the parent and deletes this object with itself. The mode is kept as a
    // pointer so that its value at the moment of entry counts, not the one at construction.
    TodayOnEntry(MaskEdit* date, const quint8* mode) : QObject(date), m_date(date), m_mode(mode) {
        date->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        // Mode 0 means that no mode has been chosen. A date that is already there is left alone.
        if (event->type() == QEvent::FocusIn && *m_mode != 0 && m_date->isBlank())
            m_date->fillBlank(QDate::currentDate().toString(u"yyyy-MM-dd"_s));
        // The event is only watched; returning true would keep the edit from receiving its focus.
        return false;
    }

private:
    MaskEdit* m_date;
    const quint8* m_mode;
};

} // namespace

// The inputs and the filters of both tabs are set up first, since fillDivisions and the loop over
// the periods then fill boxes belonging to them.
TFEM5011_F::TFEM5011_F() : RegistrationScreen(screenDecl()) {
    addInputs();
    addFilters(0);
    addFilters(1);
    fillDivisions();
    const QString today = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
    // Both ends of each period start at today, so the first query or print covers a single day.
    for (auto& pair : m_period)
        for (MaskEdit* e : pair)
            e->setMaskText(today);
    Look::applyInputHabits(this);
    edit(Date)->setFocus();
}

void TFEM5011_F::addInputs() {
    // The number is proposed and taken with a row, never typed.
    auto* form = qobject_cast<QFormLayout*>(registerPanel()->layout());
    edit(Seq)->setEnabled(false);
    // Seq serves here as the row number in the form as well as the field's index, so the form must
    // hold the fields in the declared order with no row put in front of them.
    form->setRowVisible(Seq, false);
    // Not kept in a variable because the date edit owns it.
    new TodayOnEntry(qobject_cast<MaskEdit*>(edit(Date)), &EditMode);

    auto* cycle = findChild<QComboBox*>(u"CB_CHK"_s);
    cycle->addItems({u"15일"_s, u"1주일"_s, u"2주일"_s, u"3주일"_s, u"4주일"_s, u"5주일"_s, u"1개월"_s,
                     u"2개월"_s, u"분기"_s, u"반기"_s, u"1년"_s, u"2년"_s, u"3년"_s, u"4년"_s, u"5년"_s});
    // Adding items to an empty combo box selects the first one. This takes the choice back, so
    // that no cycle is preset.
    cycle->setCurrentIndex(-1);

    QToolButton* partLookup = ScreenBits::lookupButton("SP_PART_CD");
    connect(partLookup, &QToolButton::clicked, this, &TFEM5011_F::SP_PART_CDClick);
    auto* partName = new QLabel;
    partName->setObjectName(u"St_PART_NM"_s);
    partName->setMinimumWidth(100);
    fieldRow(Part)->addWidget(partLookup);
    fieldRow(Part)->addWidget(partName, 1);
    // Ties the label to the code edit, so that the department's name stands beside its code.
    ScreenBits::showNameOf(edit(Part), partName, Master::Department);

    QToolButton* equipmentLookup = ScreenBits::lookupButton("SP_FEQ_CODE");
    connect(equipmentLookup, &QToolButton::clicked, this, &TFEM5011_F::SP_FEQ_CODEClick);
    auto* next = new QPushButton(u"커셔이동"_s);
    next->setObjectName(u"BTN_NEXT"_s);
    connect(next, &QPushButton::clicked, this, &TFEM5011_F::BTN_NEXTClick);
    auto* equipmentName = new QLabel;
    equipmentName->setObjectName(u"St_FEQ_NM"_s);
    equipmentName->setMinimumWidth(100);
    fieldRow(Equipment)->addWidget(equipmentLookup);
    fieldRow(Equipment)->addWidget(equipmentName, 1);
    fieldRow(Equipment)->addWidget(next);
    ScreenBits::showNameOf(edit(Equipment), equipmentName, Master::Equipment);

    // Added after the declared fields, which leaves their row numbers unchanged.
    form->addRow(u"등록건수:"_s, ScreenBits::countLabel("Lb_DnKunSu", registerList()));
    // The grid shows the plan's columns; the rest of the row is there for taking it.
    PlanRows::setupGrid(registerGrid(), registerList(), decl().grid);
}

// The division names of the register once, and, when it has any, the divisions the plans use
// for the filters of the other tabs.
void TFEM5011_F::fillDivisions() {
    // The input box offers the divisions of the register, while the filters offer only those found
    // in the plan table. When the first query yields nothing, the second is not run and the
    // filters stay unfilled.
    if (ScreenBits::fillItems(u" SELECT DISTINCT INSP_NM FROM TF_INSP_DIV"_s,
                              {findChild<QComboBox*>(u"CB_INSP_DIV"_s)}) > 0)
        ScreenBits::fillItems(u"SELECT DISTINCT INSP_DIV FROM TF_EQM_CAD"_s, {m_division[0], m_division[1]});
}

void TFEM5011_F::SP_PART_CDClick() {
    LookupDialog::open(u"TPART_CD_F"_s, 13);
}

void TFEM5011_F::SP_FEQ_CODEClick() {
    LookupDialog::open(u"TSTD_CODE_F"_s, 6);
}

void TFEM5011_F::BTN_NEXTClick() {
    PlanRows::moveToEquipment(registerGrid(), edit(Equipment)->text());
}

// The checks run in order and the first failure ends them, so the user gets one message at a time.
// Without a chosen mode the save is refused silently.
bool TFEM5011_F::checkBeforeSave() {
    if (EditMode == 0)
        return false;
    // Always returns false, so a check can show its message, move the focus and refuse in a single
    // statement. The focus is optional, since a row missing from the list cannot be put right in
    // an edit.
    auto refuse = [](const QString& text, const QString& caption, QWidget* focus) {
        Dialogs::message(text, caption, Dialogs::Icon::Information);
        if (focus)
            focus->setFocus();
        return false;
    };
    auto* date = qobject_cast<MaskEdit*>(edit(Date));
    // The date comes first because the row check at the end searches with it.
    if (!date->date().isValid()) {
        date->clearRefused();
        return refuse(u"점검 일자를 정확하게 지정후 작업하세요..."_s, u"A/S일자 점검"_s, date);
    }
    // A partly typed or impossible time is no time either.
    if (!Strict::readTime(qobject_cast<MaskEdit*>(edit(Time))->maskText()).isValid())
        return refuse(u"점검시간을 지정후 작업하시요..."_s, u"점검시간 점검"_s, edit(Time));
    if (fieldText(Part).isEmpty())
        return refuse(u"점검부서 코드를 지정후 작업하시요..."_s, u"부서 코드 점검"_s, edit(Part));
    // An update or a delete needs a row taken from the day list: the proposed next number names none.
    if (EditMode != 1 && !PlanRows::exists(date->date(), fieldText(Seq)))
        return refuse(u"화면 아래쪽에서 자료를 가져온후 작업하세요..."_s, u"관리번호 점검"_s, nullptr);
    return true;
}

// A plan of a department or equipment that no master holds would be listed nowhere.
bool TFEM5011_F::checkInputs() {
    // Mode 3 leaves out the master check, so a plan whose department or equipment code has since
    // gone from its master still passes.
    if (EditMode == 3)
        return true;
    // The equipment is looked up only when the department is known.
    return ScreenBits::knownCode(edit(Part), Master::Department) &&
           ScreenBits::knownCode(edit(Equipment), Master::Equipment);
}

bool TFEM5011_F::saveFailed(int, const QString& reason) {
    // The reason goes on a line of its own; without one, no empty line is added.
    Dialogs::message(u"장비이력카드 TABLE 저장도중 REEOR 발생"_s +
                         (reason.isEmpty() ? QString() : u"\n"_s + reason),
                     u"저장중 오류"_s, Dialogs::Icon::Information);
    return true;
}

// A new plan waits for its result; an update writes the plan's own columns only, so a result
// recorded meanwhile stays.
void TFEM5011_F::extraValues(QStringList& cols, QVariantList& values) const {
    const QString date = fieldText(Date);
    // Only mode 1 writes the result columns. With them in an update, a plan already dealt with
    // would be set back to pending.
    if (EditMode == 1) {
        // The two lists are matched by position: seven columns here and seven values below, so an
        // entry added to one needs its partner in the other.
        cols << u"INSP_DATE"_s << u"TRANS_NM"_s << u"JOB_CODE"_s << u"TRANS_DIV"_s << u"AS_MEMO"_s
             << u"AS_AMT"_s << u"ETC_USE"_s;
        values << u"-  -"_s << QString(u""_s) << QString::fromLatin1(PlanRows::PlanWorkType)
               << QString::fromUtf8(PlanRows::Pending) << QString(u""_s) << 0 << QString(u""_s);
    }
    // Written in every mode, so that year and month follow a changed date. They are cut from the
    // text by position: 2024-03-15 gives 2024 from the first four characters and 03 from the two
    // starting at index 5.
    cols << u"AS_YEAR"_s << u"AS_MONTH"_s << u"ASQTY"_s;
    values << date.mid(0, 4) << date.mid(5, 2) << 1;
}
