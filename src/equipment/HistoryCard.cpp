// The equipment history card of the A/S results screen: the card, its completed jobs, the
// Excel form, the screen picture and the print.
#include "equipment/HistoryCard.h"

#include "common/approval/ApprovalPage.h"
#include "common/base/Company.h"
#include "common/output/FillExcelTemplate.h"
#include "common/base/GridModel.h"
#include "common/base/ListModel.h"
#include "common/base/ShownList.h"
#include "common/base/Look.h"
#include "common/registration/LookupDialog.h"
#include "common/output/ScreenPrint.h"
#include "common/base/Screens.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "equipment/EquipPhoto.h"
#include "equipment/ReportBits.h"
#include "equipment/ScreenBits.h"
#include "platform/ExactSum.h"
#include "platform/Dialogs.h"
#include "platform/NumberFormat.h"
#include "platform/Paths.h"
#include "common/base/TypingLimit.h"

#include <QButtonGroup>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <memory>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The register's values of the card, in the order of its edits.
struct CardField {
    // Object name given to the read-only edit made for this entry.
    const char* edit;
    // Column the edit is filled from, looked up by name in the record of CardSelect.
    const char* column;
    QString caption;
};
const CardField CardFields[] = {
    {"ED_QFEQ_NM", "FEQ_NM", u"기기명"_s},       {"ED_QFEQ_DV", "FEQ_DV", u"장비분류"_s},
    {"ED_QPART_CD", "PART_CD", u"부서코드"_s},   {"ED_QSPL_LC", "SPL_LC", u"공급장소"_s},
    {"ED_QMAK_NO", "MAK_NO", u"제조번호"_s},     {"ED_QMET_COMP", "MET_COMP", u"제작회사"_s},
    {"ED_QESBH_LC", "ESBH_LC", u"설치장소"_s},   {"ED_QESBH_YR", "ESBH_YR", u"설치년도"_s},
    {"ED_QFEQ_FROM", "FEQ_FROM", u"형  식"_s},   {"ED_QFEQ_QTY", "FEQ_QTY", u"수  량"_s}};
// Positions in CardFields and therefore in m_card, which is filled by walking that table: Place is
// 6, the entry of ESBH_LC. An entry moved or inserted in one needs the same change in the other,
// or buildQuery puts the department's name beside the wrong edit and the Excel form writes values
// into the wrong cells.
enum Card { Name = 0, Class, Part, Supply, MakeNo, Maker, Place, Year, Form, Qty };

// The card in one statement: the equipment and its department's name.
const QString CardSelect = u"SELECT B.*, C.PART_NM FROM TF_EQM_STD B LEFT JOIN TF_PART C ON B.PART_CD = C.PART_CD "
                           "WHERE B.FEQ_CODE = ?"_s;

const QStringList GridTitles = {u"A/S일자"_s, u"공급장소"_s, u"공종명"_s, u"A/S금액"_s, u"A/S내역"_s, u"비고"_s};
const QString CardTitle = u"장비 이력 카 - 드 A/S 조회"_s;
// One fixed name shared by btnOk1Click, which writes the file, and Btn_ExcelClick, which puts it
// into the form. Each successful inquiry with rows replaces the photo of the one before.
const QString PhotoFile = u"EQIMG.JPG"_s;

// Both pages take their code edit from here, so the typing limit of 7 is the same on each.
QLineEdit* codeEdit(const char* name) {
    QLineEdit* e = ScreenBits::columnEdit(name, u"TF_EQM_STD"_s, "FEQ_CODE", true);
    TypingLimit::set(e, 7);
    return e;
}

// Puts two boxes into the layout and gives back two groups, the sort item as the result and the
// direction through the pointer. The order of the texts has to agree with historySql, where item 1
// sorts by code, 2 by name and direction 1 is descending.
QButtonGroup* sortItems(QLayout* into, const char* item, const char* type, QButtonGroup** direction) {
    QGroupBox* box = nullptr;
    QButtonGroup* g =
        RadioChoice(QString::fromLatin1(item), u"정렬항목"_s, {u"AS일자"_s, u"장비코드"_s, u"기기명"_s}, &box);
    into->addWidget(box);
    *direction = RadioChoice(QString::fromLatin1(type), u"정렬방법"_s, {u"오름차순"_s, u"내림차순"_s}, &box);
    into->addWidget(box);
    return g;
}

} // namespace

// The screen owns this object as its QObject parent, while both pages are created without a
// parent. Each builder makes one of the two images, and showPhoto sets both, so both pages must
// exist before a code is entered.
HistoryCard::HistoryCard(QWidget* screen) : QObject(screen), m_screen(screen) {
    m_queryPage = buildQuery();
    m_printPage = buildPrint();
}

QWidget* HistoryCard::buildQuery() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* bar = new QHBoxLayout;
    bar->addWidget(ScreenBits::titlePanel(CardTitle));
    bar->addStretch();
    auto button = [&](const char* name, const QString& text, auto handler) {
        QPushButton* b = ScreenBits::barButton(name, text);
        connect(b, &QPushButton::clicked, this, handler);
        bar->addWidget(b);
        return b;
    };
    button("Btn_FilePrt", u"이미지파일"_s, [this] { Btn_FilePrtClick(); });
    button("btnOk1", u"확인"_s, [this] { btnOk1Click(); });
    m_excel = button("Btn_Excel", u"엑셀"_s, [this] { Btn_ExcelClick(); });
    // There is nothing to export until btnOk1Click has found rows; it enables the button as its
    // last step.
    m_excel->setEnabled(false);
    button("btnClose2", u"종료"_s, [this] { Screens::closeScreen(m_screen); });
    v->addLayout(bar);

    auto* top = new QHBoxLayout;
    QFrame* panel = ScreenBits::panel("Panel21", 20);
    auto* g = new QGridLayout(panel);
    m_qCode = codeEdit("ED_QFEQ_CODE");
    auto* lookup = ScreenBits::lookupButton("Sp_QFEQ_CODE");
    connect(lookup, &QToolButton::clicked, this, &HistoryCard::Sp_QFEQ_CODEClick);
    g->addWidget(new QLabel(u"장비코드"_s), 0, 0);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(m_qCode);
    codeRow->addWidget(lookup);
    g->addLayout(codeRow, 0, 1);
    int i = 0;
    for (const CardField& f : CardFields) {
        auto* e = new QLineEdit;
        e->setObjectName(QString::fromLatin1(f.edit));
        e->setReadOnly(true);
        m_card << e;
        // Position 0 belongs to the code row above, so the fields start at 1 and run down six to a
        // column. Maker, with i = 5, gets position 6: row 0, label in grid column 2 and edit in
        // column 3.
        const int at = i + 1;
        g->addWidget(new QLabel(f.caption), at % 6, (at / 6) * 2);
        // The department's edit shares its cell with a label for the name, so it goes in through a
        // layout of its own.
        if (i == Part) {
            m_qPartName = new QLabel;
            m_qPartName->setObjectName(u"ST_QPART_NM"_s);
            auto* h = new QHBoxLayout;
            h->addWidget(e);
            h->addWidget(m_qPartName, 1);
            g->addLayout(h, at % 6, (at / 6) * 2 + 1);
        } else {
            g->addWidget(e, at % 6, (at / 6) * 2 + 1);
        }
        ++i;
    }
    m_qPart = m_card.at(Part);
    // The edit is read-only, so this runs when code sets or clears the text, as clear() does.
    // ED_QFEQ_CODEChange blocks the signal while it fills the card; otherwise each card would cost
    // one more statement for a name its own query has already joined in.
    connect(m_qPart, &QLineEdit::textChanged, this, [this] {
        m_qPartName->setText(LookupValue(u"TF_PART"_s, 1, {{SqlText, u"PART_CD"_s, m_qPart->text().trimmed()}},
                                         u"PART_NM"_s));
    });
    top->addWidget(panel, 3);
    auto* specBox = new QGroupBox(u"장비이력 카 - 드 제원"_s);
    auto* sv = new QVBoxLayout(specBox);
    m_spec = new QPlainTextEdit;
    m_spec->setObjectName(u"MO_QFEQ_STD"_s);
    m_spec->setReadOnly(true);
    sv->addWidget(m_spec);
    top->addWidget(specBox, 2);
    m_image[0] = new StampImage;
    m_image[0]->setObjectName(u"Image1"_s);
    m_image[0]->setMinimumSize(180, 140);
    top->addWidget(m_image[0], 2);
    v->addLayout(top);
    connect(m_qCode, &QLineEdit::textChanged, this, &HistoryCard::ED_QFEQ_CODEChange);

    auto* row = new QHBoxLayout;
    m_sortItem[0] = sortItems(row, "Rg_SortItem", "Rg_SortType", &m_sortType[0]);
    row->addWidget(new QLabel(u"처리건수:"_s));
    m_count = new QLabel;
    m_count->setObjectName(u"Lb_CrKunSu"_s);
    row->addWidget(m_count);
    row->addWidget(new QLabel(u"합계A/S금액 :"_s));
    m_total = new QLabel;
    m_total->setObjectName(u"St_AMT"_s);
    row->addWidget(m_total);
    row->addStretch();
    auto* rows = new ListModel(page);
    m_grid = NewShownList(u"StringGrid1"_s, rows, GridTitles, {120, 250, 100, 120, 350, 150},
                          page->palette().color(QPalette::Button));
    row->addWidget(ShownAlignmentChoice(m_grid, &m_align));
    v->addLayout(row);
    v->addWidget(m_grid, 1);
    // A list let go when the connection closed (a backup, a restore): its count, total and export
    // go with it.
    QObject::connect(m_grid->list(), &ShownListModel::released, m_grid, [this] {
        m_count->setText(Look::CountText(0));
        m_total->clear();
        m_excel->setEnabled(false);
    });
    return page;
}

QWidget* HistoryCard::buildPrint() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    v->addWidget(ScreenBits::titlePanel(u"장비 이력카-드 A/S 이력 인쇄"_s));
    auto* group = new QGroupBox(u"인쇄 조건 설정"_s);
    group->setObjectName(u"GroupBox2"_s);
    auto* g = new QGridLayout(group);
    m_pCode = codeEdit("ED_PFEQ_CODE");
    auto* lookup = ScreenBits::lookupButton("Sp_PFEQ_CODE");
    connect(lookup, &QToolButton::clicked, this, &HistoryCard::Sp_PFEQ_CODEClick);
    // Name and place are filled from the code but stay editable. Text typed over them appears in
    // the print's heading lines; the rows are chosen by the code alone.
    m_pName = new QLineEdit;
    m_pName->setObjectName(u"ED_PFEQ_NM"_s);
    m_pPlace = new QLineEdit;
    m_pPlace->setObjectName(u"ED_PSPL_LC"_s);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(m_pCode);
    codeRow->addWidget(lookup);
    g->addWidget(new QLabel(u"장비코드"_s), 0, 0);
    g->addLayout(codeRow, 0, 1);
    g->addWidget(new QLabel(u"기기명"_s), 1, 0);
    g->addWidget(m_pName, 1, 1);
    g->addWidget(new QLabel(u"설치장소"_s), 2, 0);
    g->addWidget(m_pPlace, 2, 1);
    m_image[1] = new StampImage;
    m_image[1]->setObjectName(u"Image2"_s);
    m_image[1]->setMinimumSize(160, 120);
    g->addWidget(m_image[1], 0, 2, 4, 1);
    auto* sorts = new QHBoxLayout;
    m_sortItem[1] = sortItems(sorts, "RG_SORTPITEM", "RG_SORTPTYPE", &m_sortType[1]);
    g->addLayout(sorts, 3, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    auto button = [&](const char* name, const QString& text, auto handler) {
        QPushButton* b = ScreenBits::barButton(name, text);
        connect(b, &QPushButton::clicked, this, handler);
        buttons->addWidget(b);
    };
    button("BtnPRINT1", u"인쇄"_s, [this] { BtnPRINT1Click(); });
    button("BtnPREVIEW1", u"미리보기"_s, [this] { BtnPRINT1Click(ListOutputMode::Preview); });
    button("BtnSETUP1", u"셋업"_s, [this] { BtnSETUP1Click(); });
    button("BtnCLOSE3", u"종료"_s, [this] { Screens::closeScreen(m_screen); });
    g->addLayout(buttons, 4, 0, 1, 3);
    connect(m_pCode, &QLineEdit::textChanged, this, &HistoryCard::ED_PFEQ_CODEChange);
    auto* centre = new QHBoxLayout;
    centre->addStretch();
    centre->addWidget(group);
    centre->addStretch();
    v->addStretch();
    v->addLayout(centre);
    v->addStretch();
    return page;
}

// Sets the image on both pages, whichever page the code was typed on. BtnPRINT1Click relies on
// this, as it takes its picture from the query page's image.
void HistoryCard::showPhoto(const QString& code) {
    const QImage photo = EquipPhoto::show(code);
    for (StampImage* image : m_image)
        image->setImage(photo);
}

// The card of the code typed: the photo of exactly that code and the register's values with the
// department's name, two statements in all.
void HistoryCard::ED_QFEQ_CODEChange() {
    const QString code = m_qCode->text().trimmed();
    // An emptied code takes away the photos only; the texts of the card stay as they are.
    if (code.isEmpty()) {
        for (StampImage* image : m_image)
            image->setImage({});
        return;
    }
    showPhoto(code);
    QSqlQuery q = DM->newQuery();
    // This runs at every change of the text and looks for the exact code. A half-typed code that
    // matches no row therefore empties the card until the whole code is there, and a failed query
    // does the same.
    const bool found = DM->OpenQuery(q, CardSelect, {code}) && q.next();
    const QSqlRecord r = found ? q.record() : QSqlRecord();
    for (int i = 0; i < m_card.size(); ++i) {
        const QSignalBlocker quiet(m_card.at(i)); // the department's name comes with the card
        m_card.at(i)->setText(found ? FieldText(r, QString::fromLatin1(CardFields[i].column)) : QString());
    }
    // The department is joined with a LEFT JOIN, so equipment with an unregistered department
    // still shows its card, with this label empty.
    m_qPartName->setText(found ? r.value(u"PART_NM"_s).toString() : QString());
    m_spec->setPlainText(found ? r.value(u"FEQ_STD"_s).toString() : QString());
}

// Takes both photos away before the lookup opens if a code was entered; ED_QFEQ_CODEChange brings
// new ones when the code's text changes.
void HistoryCard::Sp_QFEQ_CODEClick() {
    if (!m_qCode->text().trimmed().isEmpty())
        for (StampImage* image : m_image)
            image->setImage({});
    LookupDialog::open(u"TSTD_CODE_F"_s, 1);
}

// Builds the statement for both the list and the print and appends its bound values to binds. The
// joins are inner ones, so a job whose equipment, department or work type is not registered drops
// out. With print set, the register's columns come along too, because the printed card is read
// from the rows and not from the screen.
QString HistoryCard::historySql(const QString& code, int sortItem, int sortType, bool print,
                                QVariantList* binds) const {
    QString sql = u"SELECT A.*, B.FEQ_NM, B.FEQ_DV, B.SPL_LC"_s +
                  (print ? u", B.MAK_NO, B.MET_COMP, B.ESBH_LC, B.ESBH_YR, B.FEQ_FROM, B.FEQ_QTY, B.FEQ_STD"_s
                         : QString()) +
                  u", C.PART_NM, D.JOB_TY FROM TF_EQM_CAD A, TF_EQM_STD B, TF_PART C, TF_JOB_TY D "
                  "WHERE A.FEQ_CODE = B.FEQ_CODE AND A.PART_CD = C.PART_CD AND A.JOB_CODE = D.JOB_CODE "
                  "AND A.TRANS_DIV = '완료'"_s;
    // Without a code there is no condition on it, and the completed jobs of all equipment come
    // back.
    if (!code.isEmpty()) {
        sql += u" AND A.FEQ_CODE LIKE ?"_s; // as typed: matches exactly unless it holds "%" or "_"
        *binds << code;
    }
    const QString dir = sortType == 1 ? u" DESC"_s : u" ASC"_s;
    // Ids other than 1 and 2 sort by date, including the -1 a button group gives when nothing is
    // checked. Item 0 with direction 1 ends the statement in ORDER BY A.INSP_DATE DESC, A.AS_SEQ
    // DESC.
    switch (sortItem) {
    case 1:
        sql += u" ORDER BY A.FEQ_CODE"_s + dir;
        break;
    case 2:
        sql += u" ORDER BY B.FEQ_NM"_s + dir;
        break;
    default: // the direction holds for the date and the number within it
        sql += u" ORDER BY A.INSP_DATE"_s + dir + u", A.AS_SEQ"_s + dir;
        break;
    }
    return sql;
}

// Loads the list for the code in the edit, then sets up its columns, count and total and saves the
// photo for the Excel form. Enabling the export comes last, when all it needs has been started or
// stored.
void HistoryCard::btnOk1Click() {
    QVariantList binds;
    const QString sql =
        historySql(m_qCode->text().trimmed(), m_sortItem[0]->checkedId(), m_sortType[0]->checkedId(), false, &binds);
    // Cleared before the query, so that no earlier total stands beside a list that failed to load
    // or came back empty.
    m_total->clear();
    ShownListModel* shown = m_grid->list();
    // The list's source has to be a QSqlQueryModel, as the ListModel given to the grid in
    // buildQuery is; the cast gives null for other models.
    auto* rows = qobject_cast<QSqlQueryModel*>(shown->rows());
    if (!OpenListModel(rows, sql, binds, {}))
        return;
    if (rows->rowCount() == 0)
        return; // the grid keeps its lines, emptied
    // Columns are looked up by name because the statement begins with A.*, which leaves their
    // positions to the definition of the table.
    const QSqlRecord rec = rows->record();
    const int amount = rec.indexOf(u"AS_AMT"_s);
    // The amount as shown keeps the value it stands for, which the Excel form writes.
    const auto figure = [](const QVariant& v) { return NumberFormat::format(u"#,##0"_s, NumberFormat::plain(v)); };
    // The order follows GridTitles: date, place, work type, amount, memo, remark. Only the amount
    // has a display function.
    shown->setColumns({{rec.indexOf(u"INSP_DATE"_s)}, {rec.indexOf(u"SPL_LC"_s)}, {rec.indexOf(u"JOB_TY"_s)},
                       {amount, {}, figure}, {rec.indexOf(u"AS_MEMO"_s)}, {rec.indexOf(u"ETC_USE"_s)}});
    shown->setAlignmentChoice(m_align->checkedId());
    m_count->setText(Look::CountText(rows->rowCount()));
    // Each amount rounded to a whole number, halves to the even one, before it is added.
    auto total = std::make_shared<ExactSum>();
    // Both functions hold the shared pointer, so the sum lives on if the walk ends after this
    // method has returned. The label is set by the second one; until then it stays empty, and
    // Btn_ExcelClick has to settle the list before reading it.
    shown->walkRows([rows, amount, total](int r) { total->addWhole(rows->index(r, amount).data()); },
                    [this, total] { m_total->setText(total->format(u"#,##0"_s) + u" 원"_s); });
    // The photo shown, for the Excel form (none left when none is shown).
    const QDir dir(Paths::imagePrintDir());
    // QImage::save does not create a missing directory, so this has to come first.
    Paths::ensureDir(dir.path());
    // Removed even when no new photo follows; otherwise the Excel form would show the picture of
    // the equipment inquired before.
    QFile::remove(dir.filePath(PhotoFile));
    if (!m_image[0]->image().isNull())
        m_image[0]->image().save(dir.filePath(PhotoFile), "JPG", 95);
    m_excel->setEnabled(true);
}

// Collects a description of the form from the texts on the page and the grid's model, and leaves
// the writing to FillExcelTemplate. Sheet rows and columns count from 1, grid columns from 0.
bool HistoryCard::Btn_ExcelClick(QString* written) {
    // The card takes the list's total: the list read whole first.
    if (!m_grid->list()->settle())
        return false;
    Excel::Font font;
    font.name = u"굴림"_s;
    // Works on a copy of the font, so the size and weight of one cell do not carry over to the
    // next.
    auto cell = [&font](int row, int col, const QString& text, double size, bool bold) {
        Excel::Font f = font;
        f.size = size;
        f.bold = bold;
        return HeadingCell(row, col, text, size, f, true);
    };
    const QDate today = QDate::currentDate();
    FillDescription d;
    d.owner = m_screen;
    d.excelButton = m_excel;
    d.stem = u"장비이력카드"_s;
    d.headings = {cell(1, 1, u"장비 이력 카 - 드"_s, 24, true),
                  cell(2, 2, m_qCode->text(), 14, true),
                  cell(3, 2, m_card[Name]->text(), 14, true),
                  cell(3, 6, u"조회일자: "_s + today.toString(u"yyyy년 MM월 dd일"_s), 14, true),
                  cell(4, 2, m_card[Place]->text(), 14, true),
                  cell(4, 4, m_total->text(), 11, true),
                  cell(4, 6, u"처리건수: "_s + m_count->text(), 11, true),
                  cell(5, 5, m_qCode->text(), 12, false),
                  cell(6, 5, m_card[Name]->text(), 12, false),
                  cell(7, 5, m_card[Class]->text(), 14, false),
                  cell(8, 5, m_qPartName->text(), 14, false)};
    // These go into column 5 of rows 9 to 15 in this order: Supply in row 9, Place in row 12, Qty
    // in row 15. Row 16 is the heading of the jobs, so an eighth value would run into it. The
    // loop's 7 is the length of this array.
    const int lower[] = {Supply, MakeNo, Maker, Place, Year, Form, Qty};
    for (int i = 0; i < 7; ++i)
        d.headings << cell(9 + i, 5, m_card[lower[i]]->text(), 12, false);
    d.headings << cell(6, 7, QString(m_spec->toPlainText()).remove(QLatin1Char('\r')), 9, false);
    // The picture comes from the file btnOk1Click saved, not from the image now on the page.
    d.pictures = {FormPicture{QDir(Paths::imagePrintDir()).filePath(PhotoFile), 5, 1, 312, 215, 10, 1}};
    // The jobs from row 17 under the template's heading row; the remark in H (E:G merged).
    d.grid = m_grid->model();
    d.dataStartRow = 17;
    // Pairs of grid column and sheet column. The amount, grid column 3, goes to sheet column 4;
    // the memo goes to 5, and the remark skips to 8 because the memo is merged across 5 to 7.
    d.columns = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 8}};
    // The A/S day a date and its amount a number, as shown; the rest text.
    d.textColumns = {1, 2, 4, 5};
    d.kinds = {{0, CellKind::Date}, {3, CellKind::Number}};
    d.numberFormats = {{3, u"#,##0"_s}};
    // Last sheet row of the jobs: three jobs fill rows 17 to 19, and 16 + 3 = 19.
    const int last = 16 + m_grid->model()->rowCount();
    Excel::TemplateFormat merge;
    merge.range = {16, 5, last, 7};
    merge.merge = true;
    // Merged line by line, heading row included; a single merge over the whole range would leave
    // one cell for all the memos.
    merge.eachRow = true;
    Excel::TemplateFormat frame;
    frame.range = {16, 1, last, 8};
    frame.outer = Excel::Border::Medium;
    frame.inner = Excel::Border::Thin;
    frame.halign = Excel::HAlign::Center;
    Excel::TemplateFormat heading;
    heading.range = {16, 1, 16, 8};
    heading.outer = Excel::Border::Medium;
    Excel::TemplateFormat body;
    body.range = {17, 1, last, 8};
    body.halign = Excel::HAlign::General;
    body.valign = Excel::VAlign::Center;
    body.shrink = true;
    Excel::Font fixed;
    fixed.size = 10;
    body.font = fixed;
    // The order matters where ranges overlap. The frame centres everything from row 16 down, then
    // the body sets rows 17 onward back to General, so only the heading row stays centred.
    d.finishing = {FinishStep{merge}, FinishStep{frame}, FinishStep{heading}, FinishStep{body}};
    return FillExcelTemplate(d, written);
}

void HistoryCard::Btn_FilePrtClick() { SaveScreenImage(m_screen, ScreenImageNaming::Plain); }

// The print page needs just the name and place, for its heading lines. A code that is not found
// empties both; an emptied code leaves them and the photos as they were.
void HistoryCard::ED_PFEQ_CODEChange() {
    const QString code = m_pCode->text().trimmed();
    if (code.isEmpty())
        return;
    showPhoto(code);
    QSqlQuery q = DM->newQuery();
    const bool found =
        DM->OpenQuery(q, u"SELECT FEQ_NM, SPL_LC FROM TF_EQM_STD WHERE FEQ_CODE = ?"_s, {code}) && q.next();
    m_pName->setText(found ? q.value(0).toString() : QString());
    m_pPlace->setText(found ? q.value(1).toString() : QString());
}

void HistoryCard::Sp_PFEQ_CODEClick() {
    if (!m_pCode->text().trimmed().isEmpty())
        m_image[1]->setImage({});
    LookupDialog::open(u"TSTD_CODE_F"_s, 2);
}

// Only line edits are emptied; the specification text, the list, its count and its total are left
// alone. Emptying a filled code edit also runs its change handler, so the query page's code takes
// the photos with it, and clearing the department code refreshes the name beside it.
void HistoryCard::clear() {
    for (QLineEdit* e : m_queryPage->findChildren<QLineEdit*>())
        e->clear();
    for (QLineEdit* e : m_printPage->findChildren<QLineEdit*>())
        e->clear();
}

// Prints from a query of its own, so no inquiry on the other page is needed first. All rows are
// read before the layout starts, since the title needs the first one and the summary their number
// and sum. False means a failed query, no rows, or a false result from OutputReport.
bool HistoryCard::BtnPRINT1Click(ListOutputMode mode, const QString& pdfPath) {
    QVariantList binds;
    const QString sql =
        historySql(m_pCode->text().trimmed(), m_sortItem[1]->checkedId(), m_sortType[1]->checkedId(), true, &binds);
    QSqlQuery q = DM->newQuery();
    if (!DM->OpenQuery(q, sql, binds))
        return false;
    QList<QSqlRecord> rows;
    ExactSum amounts;
    const RowRecords records(q);
    while (q.next()) {
        rows << records.current(q);
        // Added through ExactSum::of and not addWhole as in btnOk1Click, and printed with two
        // decimals, so this sum is not made up the same way as the total on the screen.
        amounts += ExactSum::of(q.value(u"AS_AMT"_s));
    }
    if (rows.isEmpty())
        return false; // nothing printed, nothing said

    Report::Document doc;
    doc.title = u"장비 이력 카 - 드 A/S 현황"_s;
    doc.orientation = QPageLayout::Landscape;
    const qreal w = doc.contentWidth();
    // The reference to each band is used up before the next band is added. Keep to that order
    // unless addBand is known to leave earlier references valid.
    Report::Band& title = doc.addBand(Report::BandKind::Title, 100);
    QFont big(doc.font);
    big.setPointSize(22);
    big.setBold(true);
    title.label({0, 0, w, 12}, doc.title, Qt::AlignCenter).font = big;
    title.line({0, 13}, {w, 13}, 0.5);
    const std::pair<QString, QLineEdit*> conditions[] = {
        {u" 장비코드 : "_s, m_pCode}, {u"  기 기 명 : "_s, m_pName}, {u" 설치장소 : "_s, m_pPlace}};
    // The lines stand at 15, 20.5 and 26. One whose edit is blank is disabled but keeps its place,
    // so the others do not move up.
    for (int i = 0; i < 3; ++i) {
        Report::Item& c = title.label({0, 15 + i * 5.5, 120, 5}, conditions[i].first + conditions[i].second->text());
        c.font.setPointSize(12);
        c.enabled = !conditions[i].second->text().trimmed().isEmpty();
    }
    title.label({w - 80, 26, 80, 5},
                u"인쇄일자 "_s + QDateTime::currentDateTime().toString(u"yyyy-MM-dd hh:mm:ss"_s),
                Qt::AlignRight | Qt::AlignVCenter);
    title.box({0, 33, w, 66});
    if (!m_image[0]->image().isNull())
        title.image({2, 35, 86, 62}, m_image[0]->image());
    // The card comes from the first row, which exists because an empty result has already
    // returned. It describes the equipment of that row, whichever the chosen sort puts first.
    const QSqlRecord& first = rows.first();
    const std::pair<QString, const char*> card[] = {
        {u"장비코드"_s, "FEQ_CODE"}, {u"기기명 "_s, "FEQ_NM"},    {u"장비분류"_s, "FEQ_DV"},
        {u"부서명"_s, "PART_NM"},    {u"공급장소 "_s, "SPL_LC"},  {u"제조번호 "_s, "MAK_NO"},
        {u"제작회사 "_s, "MET_COMP"}, {u"설치장소 "_s, "ESBH_LC"}, {u"설치년도 "_s, "ESBH_YR"},
        {u"형  식 "_s, "FEQ_FROM"},  {u"수  량 "_s, "FEQ_QTY"}};
    for (int i = 0; i < 11; ++i) {
        title.label({92, 35 + i * 5.6, 24, 5.4}, card[i].first);
        title.label({117, 35 + i * 5.6, 60, 5.4}, FieldText(first, QString::fromLatin1(card[i].second)));
    }
    title.label({180, 35, w - 182, 6}, u"장비 이력 카 - 드 제원"_s, Qt::AlignCenter).font.setBold(true);
    Report::Item& spec = title.label({180, 42, w - 182, 55}, first.value(u"FEQ_STD"_s).toString(),
                                     Qt::AlignLeft | Qt::AlignTop);
    spec.wordWrap = true;
    spec.font.setPointSize(10);

    // The second entry of each column is the field it takes from the records given to layout()
    // below, so it has to be a column that historySql selects.
    Report::Band& head = ReportBits::addColumns(doc,
                                                {{u"A/S일자"_s, "AS_DATE", 30, {}, Qt::AlignHCenter},
                                                 {u"공급장소"_s, "SPL_LC", 50, {}, Qt::AlignLeft},
                                                 {u"공종병"_s, "JOB_TY", 35, {}, Qt::AlignLeft},
                                                 {u"A/S 금액"_s, "AS_AMT", 35, u"#,##0"_s, Qt::AlignRight},
                                                 {u"A/S내역"_s, "AS_MEMO", 80, {}, Qt::AlignLeft},
                                                 {u"비  고"_s, "ETC_USE", 0, {}, Qt::AlignLeft}},
                                                8, 6.5, 12, 11);
    head.line({0, 0}, {w, 0}, 0.5);
    head.line({0, 8}, {w, 8}, 0.5);
    Report::Band& summary = doc.addBand(Report::BandKind::Summary, 8);
    summary.line({0, 1}, {w, 1});
    summary.label({0, 2, 40, 6}, u"전체합계"_s);
    // Counts the records read above, the same ones the sum beside it was taken from.
    summary.label({60, 2, 80, 6}, u"처리건수: "_s + QString::number(rows.size()) + u" 건"_s);
    summary.label({150, 2, w - 150, 6},
                  u" 합계금액: "_s + amounts.format(u"#,##0.00"_s) + u" 원"_s);
    Report::Band& foot = doc.addBand(Report::BandKind::PageFooter, 7);
    foot.line({0, 0}, {w, 0});
    foot.label({0, 1, w - 50, 6}, CompanyName()).font.setPointSize(12);
    foot.pageNumber({w - 50, 1, 50, 6}, u"PAGE = %1"_s).font.setPointSize(12);
    return OutputReport(doc.layout(ReportBits::RecordRows(rows)), mode, pdfPath);
}

// The dialog works on a printer object that ends with this function; BtnPRINT1Click does not
// receive it.
void HistoryCard::BtnSETUP1Click() {
    QPrinter printer;
    Dialogs::printSetup(&printer);
}
