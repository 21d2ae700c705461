/*
 * Configures one registration screen as two registers, equipment locations and rated data. declOf
 * turns each register's texts, fields and columns into a declaration that is built once and passed
 * to the base class. The constructor then adds what differs: locations get a drawing panel that
 * follows the code edit, rated data a subtotal box tied to the print's sort items. listSpec later
 * reads the filters, the chosen sort item and that box to shape the printed or Excel list. Field,
 * column and sort positions are shared between these steps by plain index, so they must be changed
 * together.
 */
#include "equipment/DrawingRegister.h"
#include "common/approval/ApprovalPage.h"
#include "common/registration/LookupDialog.h"
#include "common/base/Screens.h"
#include "equipment/DrawingStore.h"
#include "equipment/RegisterParts.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The print's sort items in the order the print tab lists them: code, class, name.
constexpr int PrintGroupColumns[] = {0, 2, 1};

// One listed column: its title and table column, its width on screen, its fixed width in the
// Excel list (0 = fitted) and in the printed list (0 = not printed).
struct Column {
    QString title;
    const char* column;
    int screen;
    double sheet;
    int print;
};

// What tells the two registers apart besides their inputs and columns.
struct Texts {
    QString caption, table, tableLabel, titleStem;
    QString code, name, cls; // the captions of the three filters and sort items
    QString conditions[3];   // the print's condition labels
    const char* query[4];    // the query tab's code, name and class filters and lookup button
    const char* print[4];
    const char* printButtons[2]; // "인쇄", "미리보기"
    QString lookupClass, reportTitle, listName;
    bool landscape;
};

// Expects the first three fields to be code, name and class, in that order, since filters and sort
// items take their columns from those positions. The column names are kept as bare pointers, so
// they must be string literals or live as long as the declaration.
RegistrationDecl declOf(const Texts& t, const QList<Reg::Field>& fields, const QList<Column>& columns) {
    RegistrationDecl d;
    d.caption = t.caption;
    d.table = t.table;
    d.tableLabel = t.tableLabel;
    d.fields = fields;
    // Each word brings its own leading space, so the stem "장비 위치정보" gives "장비 위치정보 등록" for the
    // first title.
    const QString words[3] = {u" 등록"_s, u" 조회"_s, u" 인쇄"_s};
    for (int i = 0; i < 3; ++i)
        d.titles[i] = t.titleStem + words[i];
    for (const Column& c : columns) {
        // Every column enters the grid, but just those with a print width enter the report. The
        // change time, with print width 0, gets 12 here as a stand-by width and is left out below.
        d.grid << Reg::GridColumn{c.title, c.column, c.screen, c.print > 0 ? c.print : 12, false, c.sheet};
        // Alignment follows the column's name: SPL_QTY and FEQ_QTY end in "QTY" and are centred,
        // the others start at the left.
        if (c.print > 0)
            d.report.columns << Reg::ReportColumn{c.title, c.column, c.print,
                                                  QByteArray(c.column).endsWith("QTY") ? Qt::AlignHCenter
                                                                                       : Qt::AlignLeft};
    }
    const char* code = fields.at(0).column;
    const char* name = fields.at(1).column;
    const char* cls = fields.at(2).column;
    // The lookup button is the fourth text but goes third here; the class filter at index 2 is
    // added separately through queryMore, and likewise for the print tab.
    d.query = {t.query[0], t.query[1], t.query[3], 1, {}, {}};
    d.print = {t.print[0], t.print[1], t.print[3], 2, t.conditions[0], t.conditions[1]};
    d.queryMore = {{t.query[2], cls, t.cls, {}}};
    d.printMore = {{t.print[2], cls, t.cls, t.conditions[2]}};
    d.sort = {{t.code, code}, {t.name, name}, {t.cls, cls}};
    // The order matters beyond the display: buildGroupChoice preselects index 2, the name, and
    // PrintGroupColumns translates these positions into columns. Reordering the items means
    // changing both.
    d.printSort = {{u"장비코드"_s, code}, {u"장비분류"_s, cls}, {u"기기명"_s, name}};
    d.lookupClass = t.lookupClass;
    d.report.title = t.reportTitle;
    d.report.landscape = t.landscape;
    d.report.excelNote = u"기기명"_s;
    d.filterCombos = true;
    d.printLike = true;
    d.givenConditionsOnly = true;
    d.proposeOnShow = false;
    d.excelOnce = true;
    d.bandAboveGrid = true;
    d.queryRowToRegister = true;
    d.names.save = "BTNSAVE";
    d.names.ok = "BtnOK";
    d.names.queryClose = "BtnCLOSE";
    d.names.print = t.printButtons[0];
    d.names.preview = t.printButtons[1];
    d.listName = t.listName;
    d.queryName = t.listName + u"1"_s;
    return d;
}

const RegistrationDecl& locationsDecl() {
    static const RegistrationDecl built =
        declOf({u"장비 위치정보 등록 프로그램"_s,
                u"TF_DRW_IMG"_s,
                u"장비 이력카드"_s,
                u"장비 위치정보"_s,
                u"장비코드"_s,
                u"기기명"_s,
                u"장비분류"_s,
                {u"장비코드 : "_s, u"  기 기 명 : "_s, u" 장비분류 : "_s},
                {"ED_QEQM_CODE", "ED_QEQM_NM", "ED_QEQM_DV", "Sp_QEQM_CODE"},
                {"ED_PEQM_CODE", "ED_PEQM_NM", "ED_PEQM_DV", "Sp_PEQM_CODE"},
                {"BtnPRINT3", "BtnPREVIEW1"},
                u"TEQM_CODE_F"_s,
                u"장비 도면 List"_s,
                u"QR_EQM_IMG"_s,
                false},
               {{"ED_EQM_CODE", "EQM_CODE", u"장비코드"_s, 0, Reg::Upper, u"장비코드"_s},
                {"ED_EQM_NM", "EQM_NM", u"기기명"_s, 30, Reg::Korean, u"기기명"_s},
                {"ED_EQM_DV", "EQM_DV", u"장비분류"_s, 30, Reg::Korean, {}},
                {"ED_ESBH_LC", "ESBH_LC", u"설치장소"_s, 50, Reg::Korean, {}},
                {"ED_SPL_QTY", "SPL_QTY", u"수량"_s, 5, Reg::Whole, {}},
                {"ED_ETC_USE", "ETC_USE", u"비고"_s, 50, Reg::Korean, {}}},
               {{u"장비코드"_s, "EQM_CODE", 90, 0, 12},
                {u"기기명"_s, "EQM_NM", 140, 14, 18},
                {u"장비분류"_s, "EQM_DV", 110, 0, 14},
                {u"설치장소"_s, "ESBH_LC", 140, 15, 20},
                {u"수량"_s, "SPL_QTY", 50, 0, 6},
                {u"변경일시"_s, "CHN_DT", 150, 0, 0},
                {u"변경자ID"_s, "CHN_ID", 80, 0, 0},
                {u"비고"_s, "ETC_USE", 160, 0, 20}});
    return built;
}

const RegistrationDecl& ratedDataDecl() {
    // A lambda is used because the query titles have to be added after declOf has returned, yet
    // before the declaration becomes const.
    static const RegistrationDecl built = [] {
        RegistrationDecl d =
            declOf({u"장비 제원정보 등록 프로그램"_s,
                    u"TF_DRW_STD"_s,
                    u"설비 도면"_s,
                    u"장비 제원정보"_s,
                    u"설비코드"_s,
                    u"설비명"_s,
                    u"부서분류"_s,
                    {u"설비코드 : "_s, u"  설 비 명 : "_s, u" 부서분류 : "_s},
                    {"ED_QFEQ_CODE", "ED_QFEQ_NM", "ED_QFEQ_DV", "Sp_QFEQ_CODE"},
                    {"ED_PFEQ_CODE", "ED_PFEQ_NM", "ED_PFEQ_DV", "Sp_PFEQ_CODE"},
                    {"BtnPRINT", "BtnPREVIEW"},
                    u"TFEQ_CODE_F"_s,
                    u"설비 제원 정보 List"_s,
                    u"QR_EQM_STD"_s,
                    true},
                   QList<Reg::Field>{{"ED_FEQ_CODE", "FEQ_CODE", u"설비코드"_s, 0, Reg::Upper, u"설비코드"_s},
                                     {"ED_FEQ_NM", "FEQ_NM", u"설비명"_s, 30, Reg::Korean, u"기기명"_s},
                                     {"ED_FEQ_DV", "FEQ_DV", u"부서분류"_s, 30, Reg::Korean, {}}} +
                       RegisterParts::MakerFields(),
                   {{u"설비코드"_s, "FEQ_CODE", 90, 0, 11},
                    {u"설비명"_s, "FEQ_NM", 140, 15, 16},
                    {u"부서분류"_s, "FEQ_DV", 110, 0, 12},
                    {u"공급장소"_s, "SPL_LC", 120, 12, 14},
                    {u"제조번호"_s, "MAK_NO", 100, 0, 12},
                    {u"제작회사"_s, "MET_COMP", 120, 15, 14},
                    {u"설치장소"_s, "ESBH_LC", 120, 12, 14},
                    {u"설치년도"_s, "ESBH_YR", 90, 0, 11},
                    {u"형식"_s, "FEQ_FROM", 100, 12, 11},
                    {u"수량"_s, "FEQ_QTY", 50, 0, 6},
                    {u"변경일시"_s, "CHN_DT", 150, 0, 0},
                    {u"변경자ID"_s, "CHN_ID", 80, 0, 0}});
        // The query list shows the first ten columns under titles of its own.
        d.queryTitles = {u"장비코드"_s, u"기기명"_s,   u"장비분류"_s, u"공급장소"_s, u"제조번호"_s,
                         u"제작회사"_s, u"설치장소"_s, u"설치년도"_s, u"형식"_s,     u"수량"_s};
        return d;
    }();
    return built;
}

const Screens::Registrar<TFDW6011_F> r1;
const Screens::Registrar<TFDW6012_F> r2;

} // namespace

DrawingRegister::DrawingRegister(Kind kind)
    : RegistrationScreen(kind == Locations ? locationsDecl() : ratedDataDecl()), m_kind(kind) {
    QToolButton* look = RegisterParts::LookupButton(kind == Locations ? "Sp_EQM_CODE" : "SP_FEQ_CODE");
    connect(look, &QToolButton::clicked, this, &DrawingRegister::CodeLookupClick);
    fieldRow(0)->addWidget(look);
    // Just one of the two helpers runs, so m_group stays null for locations and m_image stays null
    // for rated data. Code that uses either pointer has to check the kind or the pointer first.
    if (kind == Locations) {
        buildDrawingPanel();
        RegisterParts::FillNameCombos(this, u"SELECT EQM_CODE,EQM_DV,EQM_NM FROM TF_DRW_IMG "_s, "ED_QEQM_NM",
                                      "ED_PEQM_NM", "ED_QEQM_DV", "ED_PEQM_DV");
    } else {
        buildGroupChoice();
        RegisterParts::FillNameCombos(this, u"SELECT FEQ_CODE,FEQ_DV,FEQ_NM FROM TF_DRW_STD "_s, "ED_QFEQ_NM",
                                      "ED_PFEQ_NM", "ED_QFEQ_DV", "ED_PFEQ_DV");
    }
}

// The drawing of the code beside the inputs, with "그림넣기" above it.
void DrawingRegister::buildDrawingPanel() {
    auto* panel = new QWidget;
    panel->setObjectName(u"ImagePanel"_s);
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    auto* add = new QPushButton(u"그림넣기"_s);
    add->setObjectName(u"ImageBtn1"_s);
    connect(add, &QPushButton::clicked, this, &DrawingRegister::ImageBtn1Click);
    bar->addWidget(add);
    bar->addStretch();
    v->addLayout(bar);
    m_image = new StampImage;
    m_image->setObjectName(u"Image1"_s);
    m_image->setMinimumSize(300, 200);
    v->addWidget(m_image, 1);
    inputBand()->addWidget(panel, 1);
    // textChanged also fires when the program sets the text, so the drawing follows a code filled
    // in from elsewhere as well as one being typed.
    connect(edit(0), &QLineEdit::textChanged, this, &DrawingRegister::ShowDrawing);
}

// "정렬항목 중간합계 삽입": a sort item chosen on the print tab ticks it again.
void DrawingRegister::buildGroupChoice() {
    m_group = new QCheckBox(u"정렬항목 중간합계 삽입"_s);
    m_group->setObjectName(u"CK_GROUP"_s);
    auto* form = qobject_cast<QFormLayout*>(printPanel()->layout());
    // Inserts ahead of the form's last row: with five rows the box takes index 4 and the old last
    // row moves to 5.
    form->insertRow(form->rowCount() - 1, m_group);
    auto* items = printPanel()->findChild<QGroupBox*>(u"RG_SORTPITEM"_s);
    const QList<QRadioButton*> radios = items->findChildren<QRadioButton*>();
    // clicked comes from the user's click and not from setChecked, so the preselection below
    // leaves the box as it was. Clicking an item that is already chosen ticks the box again.
    for (QRadioButton* r : radios)
        connect(r, &QRadioButton::clicked, this, [this] {
            m_group->setEnabled(true);
            m_group->setChecked(true);
        });
    // The print lists by name unless another item is chosen.
    if (radios.size() > 2)
        radios.at(2)->setChecked(true);
}

const QImage& DrawingRegister::drawing() const {
    // The function returns a reference, so the register without a drawing panel needs an empty
    // image that outlives the call.
    static const QImage none;
    return m_image ? m_image->image() : none;
}

void DrawingRegister::ShowDrawing() {
    QImage image;
    QString error;
    // Runs on every change of the code, so a half-typed code without a drawing passes silently; a
    // message appears just for a stored drawing that cannot be read.
    if (DrawingStore::load(edit(0)->text().trimmed(), &image, &error) == DrawingStore::Found::Damaged)
        Dialogs::message(u"저장된 도면 그림을 읽을 수 없습니다. 도면을 다시 저장하십시요.\r"_s + error,
                         u"알림"_s, Dialogs::Icon::Information);
    // Done whatever the result, so the drawing of the previous code does not stay beside a new
    // one.
    m_image->setImage(image);
}

void DrawingRegister::ImageBtn1Click() {
    const QString file = Dialogs::openFileName(u"열기"_s, Paths::inProgramDir(u"Image"_s), u"*.*"_s);
    // Cancelling the dialog, like a file that cannot be read below, leaves the shown picture as it
    // is.
    if (file.isEmpty())
        return;
    QImage image;
    QString error;
    if (!DrawingStore::readFile(file, &image, &error)) {
        Dialogs::show(PictureStore::FailureText(error, file));
        return;
    }
    // Changes the panel and writes nothing to the store; the next change of the code edit runs
    // ShowDrawing, which replaces the preview.
    m_image->setImage(image);
}

void DrawingRegister::CodeLookupClick() {
    LookupDialog::open(decl().lookupClass, 0);
}

// Starts from the base's list and adjusts it. A print takes its class from the print tab's edit,
// while the Excel list reads the query tab's edits, so the two can differ.
ListSpec DrawingRegister::listSpec(bool excel) const {
    ListSpec spec = RegistrationScreen::listSpec(excel);
    const bool places = m_kind == Locations;
    if (!excel) {
        const QString cls = edit(places ? "ED_PEQM_DV" : "ED_PFEQ_DV")->text();
        // A class of "A" gives "A 장비 도면 List" for locations; an empty or blank class puts "전체" in
        // front instead.
        spec.title = (cls.trimmed().isEmpty() ? u"전체"_s : cls) + u" "_s + decl().report.title;
        if (!places) {
            const QGroupBox* items = printPanel()->findChild<QGroupBox*>(u"RG_SORTPITEM"_s);
            const QList<QRadioButton*> radios = items->findChildren<QRadioButton*>();
            // Starts at the name, the same item buildGroupChoice preselects, in case no button is
            // checked.
            int item = 2;
            for (int i = 0; i < radios.size(); ++i)
                if (radios.at(i)->isChecked())
                    item = i;
            // The sort item is not the column number: choosing class, item 1, groups by column 2.
            // The bound keeps a further radio button from reading past the three entries.
            spec.groupColumn = PrintGroupColumns[qBound(0, item, 2)];
            spec.groupFooter = m_group->isChecked();
            spec.groupTitle = u"설비별합계"_s;
            // FEQ_QTY is the tenth column of ratedDataDecl, hence index 9. The nine before it are
            // all printed, so its position is the same in the grid and in the report. Inserting a
            // column ahead of it means raising this number.
            spec.totals.sumColumn = 9;
            spec.totals.sumUnit.clear();
            spec.summaryTitle = u"전체합계"_s;
        }
        return spec;
    }
    spec.headerRow = 5;
    if (places) {
        const QString name = edit("ED_QEQM_NM")->text();
        spec.sheetTitle = name + u" 장비 LIST"_s;
        spec.sheetTexts = {{4, 1, u"장비분류("_s + edit("ED_QEQM_DV")->text() + u")"_s}};
        spec.sheetMargins = {14, 70, 14, 28};
    } else {
        const QString cls = edit("ED_QFEQ_DV")->text();
        // An empty class names the whole list in the title, whereas the line set next keeps its
        // brackets and reads "부서분류()".
        spec.sheetTitle = cls.isEmpty() ? u" 전체 설비 제원 LIST"_s : cls + u" 설비 제원 LIST"_s;
        spec.sheetTexts = {{4, 1, u"부서분류("_s + cls + u")"_s}};
        spec.landscape = true;
    }
    return spec;
}
