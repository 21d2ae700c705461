// The detail log on paper and in a workbook: the print tab (each chosen log a section of its
// own with its materials and its stored photos) and the Excel form of the log on the screen.
#include "common/approval/ApprovalPage.h"
#include "common/base/Company.h"
#include "common/output/FillExcelTemplate.h"
#include "common/base/GridModel.h"
#include "common/lines/LineGrid.h"
#include "common/base/MaskEdit.h"
#include "common/approval/PictureStore.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "equipment/FEM5023.h"
#include "equipment/ReportBits.h"
#include "equipment/ScreenBits.h"
#include "platform/Dialogs.h"
#include "platform/NumberFormat.h"
#include "platform/Paths.h"
#include "common/base/TypingLimit.h"
#include "core/LikeFilter.h"

#include <QButtonGroup>
#include <QDate>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Prints stored logs chosen on the print tab, and separately fills a workbook from the log on the
// screen. For printing, a joined query returns one row per material line; the rows are grouped by
// log, each group is laid out as a document of its own, and the pages are strung together into one
// report. The workbook takes its content from the inputs, the material grid and the two picture
// files, so unsaved typing shows up there but not on the printed log.
const QString PrintSelect =
    u"SELECT A.*, B.FEQ_NM, B.FEQ_DV, C.PART_NM, D.ITEM_SEQ, D.ITEM_CD, D.ITEM_NM, D.STD_GUE, D.UNIT, D.QTY, "
    "D.USEBRE FROM TF_ASDET_DB A, TF_EQM_STD B, TF_PART C, TF_ASDET_ITM D WHERE A.FEQ_CODE = B.FEQ_CODE AND "
    "A.PART_CD = C.PART_CD AND A.ASDET_CD = D.ASDET_CD"_s;

// The stored photos of a log (null pictures where there are none).
QList<QImage> storedPhotos(const QSqlRecord& log) {
    // The list begins with two null pictures, so the caller can index both slots even when the log
    // has no photo row. The key comes from the printed row, not from the inputs. No error text is
    // asked for here, so a picture that cannot be decoded ends up as an empty frame.
    const PictureStore::Definition& def = WorkPhotoStore();
    PictureStore::Row row;
    QList<QImage> out{QImage(), QImage()};
    if (PictureStore::Find(def,
                           {{u"ASDET_CD"_s, log.value(u"ASDET_CD"_s)},
                            {u"AS_DATE"_s, log.value(u"AS_DATE"_s)},
                            {u"AS_SEQ"_s, log.value(u"AS_SEQ"_s)}},
                           &row))
        for (int i = 0; i < 2; ++i)
            out[i] = PictureStore::Decode(row.pictures.value(i), PictureStore::Format::Jpeg);
    return out;
}

// One log's section: its title data, its materials, its remarks and photos.
Report::Document logDocument(const QSqlRecord& log, const QString& codeText, const QString& dateText,
                             const QString& company) {
    // The log is the first row of its group; the fields of the log and its equipment repeat on
    // each material row, so one row is enough for the title and the remarks.
    Report::Document doc;
    doc.title = u"AS 상세일지 인쇄 프로그램"_s;
    const qreal w = doc.contentWidth();
    QFont big(doc.font);
    big.setPointSize(30);
    big.setBold(true);
    // The height has to hold what y adds up to below: four rows of 7 from 20 reach 48, the work
    // box ends at 76, and the materials heading takes 78 to 86, within the 92.
    Report::Band& title = doc.addBand(Report::BandKind::Title, 92);
    title.label({0, 0, w, 16}, u"장비 AS 상세일지"_s, Qt::AlignCenter).font = big;
    auto v = [&log](const char* f) { return log.value(QString::fromLatin1(f)).toString(); };
    // The position in the list decides the place on paper: even entries go to the left half, odd
    // ones to the right. The second entry is the day of printing, not a date of the log.
    const std::pair<QString, QString> boxes[] = {
        {u"일지코드"_s, codeText},
        {u"조회일자"_s, QDate::currentDate().toString(u"yyyy-MM-dd"_s)},
        {u"AS일자"_s, dateText},
        {u"기기명"_s, v("FEQ_CODE") + u" "_s + v("FEQ_NM")},
        {u"장바분류"_s, v("FEQ_DV")},
        {u"AS금액"_s, NumberFormat::plain(log.value(u"AS_AMT"_s))},
        {u"AS내역"_s, v("AS_MEMO")}};
    qreal y = 20;
    const qreal half = w / 2;
    for (int i = 0; i < 7; ++i) {
        const qreal x = (i % 2) * half;
        title.box({x, y, 25, 7});
        title.label({x + 1, y, 23, 7}, boxes[i].first);
        title.box({x + 25, y, half - 25, 7});
        Report::Item& value = title.label({x + 27, y, half - 29, 7}, boxes[i].second);
        // A blank value turns off its own item, while the two frames and the caption are still
        // added.
        value.enabled = !boxes[i].second.trimmed().isEmpty();
        // The line moves down after a right-hand cell. The seventh entry stands alone on the left,
        // so it has to move the line itself or the work box would be drawn over it.
        if (i % 2 == 1 || i == 6)
            y += 7;
    }
    title.box({0, y, 25, 28});
    title.label({1, y, 23, 7}, u"작업내용"_s);
    title.box({25, y, w - 25, 28});
    title.label({27, y + 1, w - 29, 26}, v("DETWK"), Qt::AlignLeft | Qt::AlignTop).wordWrap = true;
    y += 30;
    title.label({0, y, w, 8}, u"자재사용내역"_s).font.setBold(true);

    // The second entry of each column is a field name in the result of PrintSelect, so renaming a
    // field there means renaming it here.
    Report::Band& head = ReportBits::addColumns(doc,
                                                {{u"자재코드"_s, "ITEM_CD", 25, {}, Qt::AlignLeft},
                                                 {u"품  명"_s, "ITEM_NM", 50, {}, Qt::AlignLeft},
                                                 {u"규  격"_s, "STD_GUE", 40, {}, Qt::AlignLeft},
                                                 {u"단위"_s, "UNIT", 15, {}, Qt::AlignHCenter},
                                                 {u"수량"_s, "QTY", 15, u"#,##0"_s, Qt::AlignRight},
                                                 {u"사용내역"_s, "USEBRE", 0, {}, Qt::AlignRight}},
                                                7, 6, 11, 10);
    head.background = QColor(0xA6, 0xCA, 0xF0);
    // The photo frames run from 33 to 97 and so fit the height of 100; the pictures lie one unit
    // inside them.
    Report::Band& tail = doc.addBand(Report::BandKind::Summary, 100);
    tail.box({0, 2, 25, 16});
    tail.label({1, 2, 23, 7}, u"특이사항"_s);
    tail.box({25, 2, w - 25, 16});
    tail.label({27, 3, w - 29, 14}, v("PECMATE"), Qt::AlignLeft | Qt::AlignTop).wordWrap = true;
    tail.label({0, 20, w, 7}, u"작업 이미지"_s).font.setBold(true);
    const QList<QImage> photos = storedPhotos(log);
    const QString captions[2] = {u"작업전"_s, u"작업후"_s};
    for (int i = 0; i < 2; ++i) {
        const qreal px = i * half;
        tail.label({px, 27, half - 2, 6}, captions[i], Qt::AlignCenter);
        tail.box({px, 33, half - 2, 64});
        // The frame is drawn either way, so a log without a photo keeps the same layout.
        if (!photos[i].isNull())
            tail.image({px + 1, 34, half - 4, 62}, photos[i]);
    }
    Report::Band& foot = doc.addBand(Report::BandKind::PageFooter, 7);
    foot.pageNumber({0, 0, 40, 7}, u"PAGE = %1"_s, Qt::AlignLeft | Qt::AlignVCenter);
    foot.label({40, 0, w - 40, 7}, company, Qt::AlignRight | Qt::AlignVCenter);
    return doc;
}

} // namespace

QWidget* TFEM5023_F::buildPrintTab() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    v->addWidget(ScreenBits::titlePanel(u"장비 AS상세일지 인쇄"_s));
    auto* group = new QGroupBox(u"인쇄 조건설정"_s);
    group->setObjectName(u"GroupBox1"_s);
    auto* g = new QGridLayout(group);
    m_pCode = new QLineEdit;
    m_pCode->setObjectName(u"ME_PASDET_CD"_s);
    TypingLimit::set(m_pCode, 20);
    m_pDate = new MaskEdit(MaskEdit::Date);
    m_pDate->setObjectName(u"ED_PAS_DATE"_s);
    // Starting at today limits the first print to today's logs unless the user clears or changes
    // the date.
    m_pDate->setDate(QDate::currentDate());
    m_pPhotoCode = new QLineEdit;
    m_pPhotoCode->setObjectName(u"ED_PDTSE_CD"_s);
    connect(m_pPhotoCode, &QLineEdit::textChanged, this, &TFEM5023_F::MakePhotoCode);
    g->addWidget(new QLabel(u"일지코드"_s), 0, 0);
    g->addWidget(m_pCode, 0, 1);
    g->addWidget(new QLabel(u"AS일자"_s), 1, 0);
    g->addWidget(m_pDate, 1, 1);
    g->addWidget(new QLabel(u"사진코드"_s), 2, 0);
    g->addWidget(m_pPhotoCode, 2, 1);
    auto* sorts = new QHBoxLayout;
    QGroupBox* box = nullptr;
    m_pSortItem = RadioChoice(u"RG_SORTPITEM"_s, u"정렬항목"_s, {u"일지코드"_s, u"AS일자"_s}, &box);
    // The box goes into the layout before the next call, which reuses the same pointer for the
    // second group.
    sorts->addWidget(box);
    m_pSortType = RadioChoice(u"RG_SORTPTYPE"_s, u"정렬방법"_s, {u"오름차순"_s, u"내림차순"_s}, &box);
    sorts->addWidget(box);
    g->addLayout(sorts, 3, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    const std::pair<const char*, QString> names[] = {
        {"BtnPRINT", u"인쇄"_s}, {"BtnPREVIEW", u"미리보기"_s}, {"BtnSETUP", u"셋업"_s}, {"BtnCLOSE3", u"종료"_s}};
    for (const auto& [name, text] : names) {
        QPushButton* b = ScreenBits::barButton(name, text);
        buttons->addWidget(b);
        const QString n = QString::fromLatin1(name);
        // Print and preview go through lambdas because BtnPRINTClick takes a mode and a path,
        // which the bool of the clicked signal cannot supply. The last branch is left for the
        // close button.
        if (n == u"BtnPRINT"_s)
            connect(b, &QPushButton::clicked, this, [this] { BtnPRINTClick(); });
        else if (n == u"BtnPREVIEW"_s)
            connect(b, &QPushButton::clicked, this, [this] { BtnPRINTClick(ListOutputMode::Preview); });
        else if (n == u"BtnSETUP"_s)
            connect(b, &QPushButton::clicked, this, &TFEM5023_F::BtnSETUPClick);
        else
            connect(b, &QPushButton::clicked, this, &TFEM5023_F::BtnCLOSEClick);
    }
    g->addLayout(buttons, 4, 0, 1, 2);
    auto* centre = new QHBoxLayout;
    centre->addStretch();
    centre->addWidget(group);
    centre->addStretch();
    v->addStretch();
    v->addLayout(centre);
    v->addStretch();
    return page;
}

bool TFEM5023_F::BtnPRINTClick(ListOutputMode mode, const QString& pdfPath) {
    // PrintSelect already ends inside a WHERE clause, so each condition is added with AND. The
    // values must be appended in the order of their placeholders, the date before the code.
    QString sql = PrintSelect;
    QVariantList binds;
    // A blank date box sets no date condition; a date typed must be a day.
    if (!m_pDate->isBlank()) {
        if (!m_pDate->date().isValid()) {
            Dialogs::message(u"AS상세일지 일자가 잘못되었습니다."_s, u"알림"_s, Dialogs::Icon::Information);
            m_pDate->setFocus();
            return false;
        }
        sql += u" AND A.AS_DATE = ?"_s;
        binds << m_pDate->maskText();
    }
    const QString code = m_pCode->text().trimmed();
    if (!code.isEmpty()) {
        // The typed text may stand anywhere in the code: "2403" finds "E2403157". The condition
        // adds its value to binds itself.
        sql += u" AND "_s + LikeCondition(u"A.ASDET_CD"_s, u"%"_s + code + u"%"_s, &binds);
    }
    const QString dir = m_pSortType->checkedId() == 1 ? u" DESC"_s : u" ASC"_s;
    // The log code is a sort key in both choices, which keeps the rows of one log together for the
    // grouping below. By date and descending, the order is AS_DATE DESC, ASDET_CD DESC, and then
    // the lines by ascending ITEM_SEQ.
    sql += m_pSortItem->checkedId() == 1 ? u" ORDER BY A.AS_DATE"_s + dir + u", A.ASDET_CD"_s + dir
                                         : u" ORDER BY A.ASDET_CD"_s + dir;
    sql += u", D.ITEM_SEQ"_s;
    QSqlQuery q = DM->newQuery();
    if (!DM->OpenQuery(q, sql, binds))
        return false;
    // The rows by log, in the chosen order.
    QList<QList<QSqlRecord>> logs;
    const RowRecords records(q);
    while (q.next()) {
        const QSqlRecord r = records.current(q);
        // A new group starts when the code differs from the one before, so codes A, A, B give a
        // group of two rows and a group of one. The empty test comes first because last() needs an
        // element.
        if (logs.isEmpty() || logs.last().first().value(u"ASDET_CD"_s) != r.value(u"ASDET_CD"_s))
            logs.append(QList<QSqlRecord>());
        logs.last() << r;
    }
    // PrintSelect uses inner joins, so a log is found only with its equipment, its department and
    // at least one material line.
    if (logs.isEmpty())
        return false; // nothing to print, nothing said
    const QString company = CompanyName();
    Report::Layout all;
    for (const QList<QSqlRecord>& rows : std::as_const(logs)) {
        const QSqlRecord& log = rows.first();
        // Laying out each log separately starts it on a new page with its own title and photos.
        const Report::Layout one = logDocument(log, log.value(u"ASDET_CD"_s).toString(),
                                               log.value(u"AS_DATE"_s).toString(), company)
                                       .layout(ReportBits::RecordRows(rows));
        // Overwritten at each log, which does no harm because logDocument builds every document
        // with the same paper, margins and title.
        all.paperSize = one.paperSize;
        all.margins = one.margins;
        all.title = one.title;
        all.pages += one.pages;
    }
    return OutputReport(all, mode, pdfPath);
}

void TFEM5023_F::BtnSETUPClick() {
    QPrinter printer;
    Dialogs::printSetup(&printer);
}

// The log on the screen, its material lines and its photos into a stored form.
bool TFEM5023_F::BTN_EXCEL1Click(QString* written) {
    WritePictureFiles(); // the photos of this log, never files another log left
    Excel::Font blue;
    blue.name = u"굴림"_s;
    blue.size = 12;
    blue.color = Qt::blue;
    blue.bold = true;
    Excel::Font blueFixed = blue;
    blueFixed.name = u"굴림체"_s;
    Excel::Font plain;
    plain.name = u"굴림"_s;
    plain.size = 10;
    // Finds a label of the form by its object name and gives an empty text when there is none, so
    // a renamed label leaves a blank cell instead of a crash.
    auto name = [this](const char* label) {
        auto* l = findChild<QLabel*>(QString::fromLatin1(label));
        return l ? l->text() : QString();
    };
    // Drops the carriage returns, so line breaks inside a cell are single line feeds.
    auto noCr = [](QString t) { return t.remove(QLatin1Char('\r')); };
    FillDescription d;
    d.owner = this;
    d.excelButton = m_excel1;
    d.stem = u"AS상세일지"_s;
    // The A/S date a date cell and the amount a number cell, each shown as the input shows it;
    // a date or amount the input holds otherwise (blank, mistyped) stays its text.
    HeadingCell day{3, 2, m_date->maskText(), 10, plain};
    day.kind = CellKind::Date;
    HeadingCell amount{4, 5, m_amount->text(), 10, plain};
    amount.kind = CellKind::Number;
    // The positions belong to the layout of the stored form; moving a cell there means changing
    // its numbers here.
    d.headings = {{2, 2, m_code->text(), 12, blue, true},
                  {2, 5, u"조회일자: "_s + QDate::currentDate().toString(u"yyyy-MM-dd"_s), 12, blueFixed},
                  day,
                  {3, 5, name("St_PART_NM"), 10, plain},
                  {4, 2, name("St_FEQ_NM"), 10, plain},
                  amount,
                  {5, 2, m_memo->text(), 10, plain},
                  {7, 1, noCr(m_work->toPlainText()), 10, plain},
                  {39, 1, noCr(m_remark->toPlainText()), 10, plain}};
    d.grid = m_items->model();
    d.dataStartRow = 15;
    // Each pair is a grid column and a sheet column. The grid's line number, column 0, is left
    // out, and sheet column 4 is skipped, so the unit in grid column 4 lands in sheet column 5 and
    // the usage in 7.
    d.columns = {{1, 1}, {2, 2}, {3, 3}, {4, 5}, {5, 6}, {6, 7}};
    // The material code goes in as text, so a code such as 0012 is not turned into the number 12.
    d.textColumns = {1};
    const QDir dir(Paths::imagePrintDir());
    // Both paths are named even when a photo is missing. WritePictureFiles has removed the file of
    // an empty slot by then, so it has to run before the form is filled.
    d.pictures = {FormPicture{dir.filePath(u"DEFWK_IMG.JPG"_s), 27, 1, 0, 178, 3, 2},
                  FormPicture{dir.filePath(u"AFTWK_IMG.JPG"_s), 27, 4, 0, 178, 5, 2}};
    return FillExcelTemplate(d, written);
}
