/*
 * Builds the screen of a per-point table from its declaration, then reads the sums of a date range
 * and spreads them into the grid. The constructor makes the widgets, with buildFilters() adding
 * the inputs, and STRINGGRID_INIT1() brings the grid to its empty form. btnOkClick() takes the SQL
 * and its bound values from statement(), runs them, gathers the result in a StatPivot and writes a
 * row per point below the total row. The department filter exists only when departmentSlot is
 * above 0; otherwise m_part and m_partName stay null.
 */
#include "metering/PointTable.h"
#include "common/registration/LookupDialog.h"
#include "common/base/MaskEdit.h"
#include "common/base/Screens.h"
#include "common/statistics/StatGrid.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "metering/MeterWidgets.h"
#include "platform/Dialogs.h"
#include "platform/NumberFormat.h"
#include "platform/Sound.h"
#include "common/base/TypingLimit.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Metering {

namespace {

QFrame* panel(const QString& name, const QColor& colour) {
    auto* f = named(new QFrame, name);
    // A plain frame does not paint its palette's Window colour unless it fills its own background.
    f->setAutoFillBackground(true);
    QPalette pal = f->palette();
    pal.setColor(QPalette::Window, colour);
    f->setPalette(pal);
    return f;
}

QString whole(qint64 v) {
    return NumberFormat::format(u"#,##0"_s, v);
}

} // namespace

// m_d and m_s are references, so the declaration and its side must outlive the screen.
PointTableScreen::PointTableScreen(const PointTableDecl& decl) : m_d(decl), m_s(decl.side.side) {
    setWindowTitle(m_d.caption);
    setMinimumSize(Look::MinWidth, Look::MinHeight);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Look::ScreenBack);
    setPalette(pal);

    m_pages = named(new QTabWidget(this), u"PageControl1"_s);
    m_pages->setTabPosition(QTabWidget::South);
    auto* page = named(new QWidget, u"TabSheet1"_s);
    m_pages->addTab(page, u"조회"_s);
    m_pages->addTab(named(new QWidget, u"TabSheet2"_s), u"인쇄"_s);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(m_pages);

    // Has to exist before buildFilters() runs, because the alignment radios are given this
    // pointer.
    m_grid = named(new StatGrid, u"StringGrid1"_s);
    m_grid->freezeTitles();

    // The band: filters, title, buttons.
    auto* band = panel(u"Panel18"_s, Look::ScreenBack);
    band->setMinimumHeight(m_d.bandHeight);
    auto* across = new QHBoxLayout(band);
    across->setContentsMargins(2, 2, 2, 2);
    across->addWidget(buildFilters());
    auto* title = named(new QLabel(m_d.title), u"Panel20"_s);
    title->setAutoFillBackground(true);
    QPalette titlePal = title->palette();
    titlePal.setColor(QPalette::Window, Look::PanelBack);
    title->setPalette(titlePal);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(u"font-family: 굴림; font-size: 24px; font-weight: bold"_s);
    title->setMinimumWidth(120);
    title->setWordWrap(true);
    across->addWidget(title, 1);
    auto* buttons = panel(u"Panel19"_s, Look::PanelBack);
    auto* down = new QVBoxLayout(buttons);
    down->setContentsMargins(6, 4, 6, 4);
    down->setSpacing(2);
    // Kept in a member because its state changes later: the set-up below disables it, btnOkClick()
    // enables it once rows are shown, and Btn_ExcelClick() disables it after a successful export.
    m_excel = toolButton(u"Btn_Excel"_s, u"엑셀"_s, u" 엑셀 버튼을 선택하면 조회된 자료가 엑셀로 전환됩니다."_s,
                         [this] { Btn_ExcelClick(); });
    for (QToolButton* b :
         {toolButton(u"btnOk"_s, u"확인"_s, u" 조건을 입력하고  버튼을 누르면 선택된 자료가 화면에 표시됩니다."_s,
                     [this] { btnOkClick(); }),
          m_excel,
          toolButton(u"BtnCLOSE"_s, u"종료"_s, u" 작업을 마치고 메인메뉴로 복귀합니다."_s,
                     [this] { BtnCLOSEClick(); })}) {
        b->setMinimumSize(80, 26);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        down->addWidget(b);
    }
    across->addWidget(buttons);
    // Together with the filter box from buildFilters(), these are the panels whose corners
    // resizeEvent() rounds.
    m_panels << title << buttons;

    auto* body = panel(u"Panel1"_s, Look::ScreenBack);
    auto* inside = new QVBoxLayout(body);
    inside->setContentsMargins(0, 0, 0, 0);
    inside->addWidget(m_grid);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(band);
    column->addWidget(body, 1);
    Look::applyInputHabits(this);

    // Set-up, then the dates of today.
    setWindowState(windowState() | Qt::WindowMaximized);
    m_pages->setCurrentIndex(0);
    m_excel->setEnabled(false);
    STRINGGRID_INIT1(m_grid);
    // Reaches every line edit below the screen, the name box's editor included, so today's dates
    // have to be set after it.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        e->clear();
    m_name->setCurrentIndex(-1);
    if (m_partName)
        m_partName->clear();
    fillNameLists(u"SELECT "_s + m_s.name() + u" FROM "_s + m_s.master + u" ORDER BY "_s + m_s.code(), {m_name});
    m_from->setDate(QDate::currentDate());
    m_to->setDate(QDate::currentDate());
    m_from->setFocus();
}

QWidget* PointTableScreen::buildFilters() {
    auto* box = panel(u"Panel2"_s, Look::PanelBack);
    box->setMinimumWidth(464);
    m_panels << box;
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(8, 4, 8, 4);
    grid->setVerticalSpacing(3);
    // The next free layout row. Each filter moves it on, so leaving out the department leaves no
    // gap, and at the end it is the number of rows the sort boxes span.
    int row = 0;
    auto label = [&](const char* name, const QString& text, int r, int c) {
        grid->addWidget(named(new QLabel(text), QString::fromLatin1(name)), r, c);
    };

    // The declaration's own caption wins over the side's; statement() chooses the same way for its
    // message.
    const QString dateCaption = m_d.dateCaption.isEmpty() ? m_s.dateCaption : m_d.dateCaption;
    m_from = named(new MaskEdit(MaskEdit::Date), u"ME_MT_DATE1"_s);
    m_to = named(new MaskEdit(MaskEdit::Date), u"ME_MT_DATE2"_s);
    auto* dates = new QHBoxLayout;
    dates->addWidget(m_from);
    dates->addWidget(named(new QLabel(u"~"_s), u"StaticText1"_s));
    dates->addWidget(m_to);
    label("StaticText3", dateCaption, row, 0);
    grid->addLayout(dates, row++, 1, 1, 3);

    m_name = named(new QComboBox, m_s.objectName("CB_%1_NM"));
    // A name may be typed as well as chosen; NoInsert keeps typed names out of the list.
    m_name->setEditable(true);
    m_name->setInsertPolicy(QComboBox::NoInsert);
    TypingLimit::set(m_name->lineEdit(), 40);
    label("StaticText4", m_s.nameCaption, row, 0);
    grid->addWidget(m_name, row++, 1, 1, 3);

    if (m_d.departmentSlot > 0) {
        m_part = named(new QLineEdit, u"ED_PART_CD"_s);
        TypingLimit::set(m_part, 20);
        m_part->setInputMethodHints(Qt::ImhPreferLatin);
        Look::typeUpperCase(m_part);
        auto* look = toolButton(u"SP_PART_CD"_s, u"…"_s,
                                u" 코드를  모를때 마우스 커셔를 위치하고 클릭하면 검색창이 화면에 표시됩니다."_s,
                                [this] { SP_PART_CDClick(); });
        look->setMinimumSize(26, 24);
        m_partName = named(new QLabel, u"LB_PART_NM"_s);
        // Connected after m_partName is made, since the slot writes to that label.
        connect(m_part, &QLineEdit::textChanged, this, &PointTableScreen::ME_MT_DATE1Change);
        label("StaticText5", u"부서코드"_s, row, 0);
        grid->addWidget(m_part, row, 1);
        grid->addWidget(look, row, 2);
        grid->addWidget(m_partName, row++, 3);
    }

    auto* radios = new QWidget;
    StatGrid::alignmentRadios(radios, {m_grid}, false);
    grid->addWidget(radios, row++, 0, 1, 4);

    QGroupBox* items = nullptr;
    QGroupBox* order = nullptr;
    const QString sortHint = u" 정렬하고져하는 항목을 마우스커셔로 클릭하면 선택된 항목으로 정렬됩니다."_s;
    m_sortItem = radioBox(this, u"RG_SORTITEM"_s, u"정렬항목"_s, m_d.side.sortItems, 1, &items);
    m_sortType = radioBox(this, u"RG_SORTTYPE"_s, u"정렬방법"_s, {u"오름차순"_s, u"내림차순"_s}, 1, &order);
    for (QGroupBox* g : {items, order}) {
        g->setToolTip(sortHint);
        // columnCount() is read anew for each box: the filters take columns 0 to 3, so the first
        // box lands in column 4 and the second in column 5. Both span all filter rows, 3 without
        // the department and 4 with it.
        grid->addWidget(g, 0, grid->columnCount(), row, 1);
    }
    grid->setColumnStretch(3, 1);
    return box;
}

void PointTableScreen::STRINGGRID_INIT1(StatGrid* g) {
    // btnOkClick() writes the values from column 3 on, so there must be exactly three lead titles.
    // With twelve months that gives 16 columns: 0 to 2 for the point, 3 to 14 for the months and
    // 15 for the total.
    const QStringList titles =
        (m_d.leadTitles.isEmpty() ? m_d.side.leadTitles : m_d.leadTitles) + m_d.period.titles;
    g->clearContents();
    g->setColumnCount(int(titles.size()));
    // Row 0 holds the titles and row 1 the totals; the points are added from row 2.
    g->setRowCount(2);
    for (int c = 0; c < titles.size(); ++c)
        g->setCell(c, 0, titles.at(c));
    g->setCell(0, 1, u"합계"_s);
    g->setWidths(m_d.period.widths);
    g->setTextSize(m_d.period.textSize);
    g->setRedRows({1});
    g->setRedColumns({int(titles.size()) - 1});
    g->setCurrentCell(1, 1);
}

bool PointTableScreen::statement(QString* sql, QVariantList* binds) {
    const QDate from = m_from->date();
    const QDate to = m_to->date();
    // Only the validity of each day is tested. A start after the end goes through, and BETWEEN
    // then matches no reading.
    if (!from.isValid() || !to.isValid()) {
        Sound::beep();
        Dialogs::show(badPeriodText(m_d.dateCaption.isEmpty() ? m_s.dateCaption : m_d.dateCaption));
        (from.isValid() ? m_to : m_from)->setFocus();
        return false;
    }
    // The readings of the range summed per point and bucket, then joined to their points: a
    // point without a reading in the range is not listed. The buckets are spread into columns
    // when the rows are read; one sum per group keeps a year's table as fast as a plain GROUP BY.
    const QString code = m_s.code();
    const QString bucket = u"A."_s + m_s.column(m_d.period.bucket);
    QString sums = u"SELECT A."_s + code + u" CODE, "_s + bucket + u" BUCKET, SUM(A.EPM_QTY) AMOUNT FROM "_s +
                   m_s.readings + u" A WHERE A.MT_DATE BETWEEN ? AND ?"_s;
    *binds = {from, to};
    // The values must be added in the order of the question marks in the final text. The sums
    // stand inside the FROM, so their dates and department come before the name of the outer
    // WHERE.
    if (m_part && !m_part->text().trimmed().isEmpty()) {
        sums += u" AND A.PART_CD = ?"_s;
        *binds << m_part->text().trimmed();
    }
    sums += u" GROUP BY A."_s + code + u", "_s + bucket;
    QString s = u"SELECT B."_s + code + u", B."_s + m_s.name() + u", B.MTR_LOC, S.BUCKET, S.AMOUNT FROM ("_s + sums +
                u") S JOIN "_s + m_s.master + u" B ON B."_s + code + u" = S.CODE"_s;
    // The name is a column of the points' table and is tested outside the sums; the department is
    // a column of the readings and has to be tested inside, before they are grouped.
    if (const QString name = nameText(); !name.isEmpty()) {
        s += u" WHERE B."_s + m_s.name() + u" = ?"_s;
        *binds << name;
    }
    const QString direction = m_sortType->checkedId() == 1 ? u" DESC"_s : u" ASC"_s;
    const QString byCode = u"B."_s + code + direction;
    // The code follows the name so that two points with the same name do not mix their rows. Both
    // take the same direction, e.g. name DESC, code DESC.
    s += u" ORDER BY "_s + (m_sortItem->checkedId() == 1 ? u"B."_s + m_s.name() + direction + u", "_s + byCode : byCode);
    *sql = s;
    return true;
}

void PointTableScreen::btnOkClick() {
    QString sql;
    QVariantList binds;
    if (!statement(&sql, &binds))
        return; // the grid keeps what it shows
    QSqlQuery q = DM->newQuery();
    const bool ok = DM->OpenQuery(q, sql, binds);
    // The grid is emptied before the outcome is tested, so a failed query does not leave an
    // earlier result on the screen beside the error.
    STRINGGRID_INIT1(m_grid);
    if (!ok)
        throw DbError(DM->lastError());
    // A point's rows come together (the order ends with its code); a bucket text that is none of
    // the columns' counts in the total alone.
    StatColumns columns;
    columns.codes = m_d.period.values;
    StatPivot pivot(columns);
    // The numbers follow the SELECT list: 0 to 2 are code, name and place, 3 is the bucket and 4
    // its sum. The code alone is the key that joins rows into one point.
    while (q.next())
        pivot.add({q.value(0)}, {q.value(0).toString(), q.value(1).toString(), q.value(2).toString()}, q.value(3),
                  q.value(4));
    const QList<StatRow>& rows = pivot.rows();
    // An empty result leaves the titles and a total row without figures.
    if (rows.isEmpty())
        return;
    // Each sum as a whole number, halves to the even neighbour; the total row adds those.
    const int values = int(columns.codes.size());
    m_grid->setRowCount(int(rows.size()) + 2);
    // One entry for each value column and a last one for the total column, so entry i belongs to
    // grid column 3 + i.
    QList<qint64> totals(values + 1, 0);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < 3; ++c)
            m_grid->setCell(c, r + 2, rows[r].labels.at(c));
        for (int i = 0; i <= values; ++i) {
            // Each figure is rounded by itself, so the shown ones need not add up across a row:
            // 2.5 and 2.5 appear as 2 and 2 beside a total of 5. Down a column they do, because
            // the total row adds the rounded figures.
            const qint64 v = (i < values ? rows[r].values.at(i) : rows[r].total).whole();
            m_grid->setCell(3 + i, r + 2, whole(v));
            totals[i] += v;
        }
    }
    for (int i = 0; i <= values; ++i)
        m_grid->setCell(3 + i, 1, whole(totals.at(i)));
    m_excel->setEnabled(true);
}

// Runs on each change of the department code, not of a date, and so looks the name up while the
// code is still being typed. The text is trimmed as in statement(), so the name shown belongs to
// the code that is filtered by.
void PointTableScreen::ME_MT_DATE1Change() {
    if (!m_part)
        return;
    m_partName->setText(
        LookupValue(u"TF_PART"_s, 1, {{SqlText, u"PART_CD"_s, m_part->text().trimmed()}}, u"PART_NM"_s));
}

void PointTableScreen::SP_PART_CDClick() {
    // Reached only from the button that buildFilters() makes when departmentSlot is above 0, so
    // the slot passed on is never 0.
    LookupDialog::open(u"TPART_CD_F"_s, m_d.departmentSlot);
}

void PointTableScreen::BtnCLOSEClick() {
    Screens::closeScreen(this);
}

QString PointTableScreen::nameText() const {
    // Gives the typed or chosen text without outer blanks; an empty result means no name filter in
    // statement(). The name is compared with =, so part of a name does not match longer ones.
    return m_name->currentText().trimmed();
}

void PointTableScreen::resizeEvent(QResizeEvent* event) {
    // The corners are set again at each resize, after the base class has handled the event.
    QWidget::resizeEvent(event);
    for (QWidget* p : m_panels)
        Look::RoundControlCorners(p, 20);
    if (!m_d.roundInputs)
        return;
    for (QWidget* w : {static_cast<QWidget*>(m_from), static_cast<QWidget*>(m_to), static_cast<QWidget*>(m_name),
                       static_cast<QWidget*>(m_part)})
        Look::RoundControlCorners(w, 10);
}

} // namespace Metering
