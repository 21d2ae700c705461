/*
 * Maintains the TF_NETWORK register of network database locations and, separately, the four
 * settings this PC keeps through WirNetFile. The base screen builds the common controls from
 * screenDecl(); the constructor then collects pointers to them, adds this screen's own controls
 * and fills the register inputs from the settings file. Both stores share those four inputs: the
 * top bar's save writes them to the file, while the register's save depends on EditMode. The
 * overridden hooks carry the EPM_YES flag, which is not among the declared fields, through saving,
 * loading, querying and printing.
 */
#include "shell/Wirnet.h"
#include "common/registration/LookupDialog.h"
#include "common/base/Screens.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "shell/InputHelpers.h"
#include "shell/WirNetFile.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTabWidget>
#include "common/base/ShownList.h"
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Built once on first use and kept until the program ends, so the reference given to the base
// constructor stays valid. The order of the fields matters: edit(0) to edit(3) in the constructor
// and fieldRow(0) to fieldRow(3) in buildExtras() address them by position, so reordering them
// means changing those numbers too.
const RegistrationDecl& screenDecl() {
    static const RegistrationDecl decl = [] {
        RegistrationDecl d;
        d.caption = u"서버PC DB결로설정 프로그램"_s;
        d.table = u"TF_NETWORK"_s;
        d.tableLabel = u"네트워크 경로"_s;
        d.listLabel = u"네트워크 테이블 정보"_s;
        d.code = {u"NET-"_s, 1, 4};
        // Paths keep their letter case: file names differ by case on this system.
        d.fields = {{"ED_NET_CODE", "NET_CODE", u"네트워크코드"_s, 20, Reg::Upper, u"네트워크코드"_s},
                    {"ED_COMP_NM", "COMP_NM", u"연결부서(회사)"_s, 50, Reg::Upper | Reg::Korean, u"네트워크 부서(회사)"_s},
                    {"ED_WirNet", "WIRNET", u"데이터 경로설정"_s, 255, 0, {}},
                    {"ED_FOLDER_NM", "FOLDER_NM", u"폴더 경로설정"_s, 255, 0, {}}};
        d.titles[0] = u"서버PC DB 설정"_s;
        d.titles[1] = u"네트워크 경로 등록 조회"_s;
        d.titles[2] = u"네트워크 경로 등록 인쇄"_s;
        // EPM_YES is listed here but has no entry in the fields, because a checkbox edits it;
        // extraValues() and loadExtras() move its value.
        d.grid = {{u"네트워크코드"_s, "NET_CODE", 100, 10}, {u"부서(회사)"_s, "COMP_NM", 200, 30},
                  {u"네트워크경로"_s, "WIRNET", 400, 50},   {u"폴더경로"_s, "FOLDER_NM", 250, 30},
                  {u"사용"_s, "EPM_YES", 50, 5},            {u"변결일시"_s, "CHN_DT", 160, 16},
                  {u"변경자ID"_s, "CHN_ID", 80, 10}};
        d.stringGrid = {"StringGrid1",
                        {{u"코드"_s, "NET_CODE", 100, 10},
                         {u"부서(회사)"_s, "COMP_NM", 200, 30},
                         {u"네트워크경로"_s, "WIRNET", 500, 50},
                         {u"공유폴더경로"_s, "FOLDER_NM", 250, 30},
                         {u"사용"_s, "EPM_YES", 50, 5},
                         {u"변경일시"_s, "CHN_DT", 160, 16},
                         {u"변경자ID"_s, "CHN_ID", 80, 10}},
                        "LB_QCOUNT"};
        d.stringGrid.background = QColor(179, 255, 255); // pale cyan outside the cells
        d.query = {"Ed_QNET_CODE", "Ed_QCOMP_NM", "sp_QNET_CODE", 1, {}, {}};
        d.print = {"ED_PNET_CODE", "ED_PCOMP_NM", "sp_PNET_CODE", 2, u"네트워크코드 : "_s, u"부서(회사) : "_s};
        d.filterNameTitle = u"부서(회사)"_s;
        d.sort = {{u"네트워크코드"_s, "NET_CODE"}, {u"부서(회사)"_s, "COMP_NM"}};
        d.printSort = {{u"코드"_s, "NET_CODE"}, {u"품 명"_s, "COMP_NM"}};
        d.lookupClass = u"TNET_CODE_F"_s;
        d.report = {u"네트워크 경로 등록 인쇄"_s,
                    {{u"코 드"_s, "NET_CODE", 10},
                     {u"부서(회사)"_s, "COMP_NM", 20},
                     {u"네트워크경로"_s, "WIRNET", 40},
                     {u"공유폴더경로"_s, "FOLDER_NM", 25},
                     {u"사용"_s, "EPM_YES", 5, Qt::AlignHCenter},
                     {u"변경자ID"_s, "CHN_ID", 10},
                     {u"변경일시"_s, "CHN_DT", 19}},
                    true,
                    {},
                    {},
                    true};
        d.listName = u"QR_NETWORK"_s;
        d.queryName = u"QR_NETWORK1"_s;
        d.names.save = "SAVE";
        d.names.init = "INIT";
        d.names.close = "BtnCLOSE";
        d.names.ok = "btnOk";
        d.names.excel = "Btn_Excel";
        d.names.print = "BtnPRINT";
        d.names.preview = "BtnPREVIEW";
        // The screen opens on this PC's own settings, not on a proposed code.
        d.proposeOnShow = false;
        return d;
    }();
    return decl;
}

// Nothing refers to this object by name; constructing it during static initialisation is what
// makes TWirnet_F known to Screens.
const Screens::Registrar<TWirnet_F> registrar;

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& text) {
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

} // namespace

// The declared controls already exist when this body runs, so they are only fetched here.
// buildExtras() follows because the hooks dereference the checkboxes it creates, and
// readSettingsFile() comes after it because it empties the inputs before filling them.
TWirnet_F::TWirnet_F() : RegistrationScreen(screenDecl()) {
    PageControl1 = pages();
    ED_NET_CODE = edit(0);
    ED_COMP_NM = edit(1);
    ED_WirNet = edit(2);
    ED_FOLDER_NM = edit(3);
    Ed_QNET_CODE = edit(decl().query.codeEdit);
    Ed_QCOMP_NM = edit(decl().query.nameEdit);
    ED_PNET_CODE = edit(decl().print.codeEdit);
    ED_PCOMP_NM = edit(decl().print.nameEdit);
    // findChild() gives null when no child of that type has the name, so the names are taken from
    // the declaration rather than typed again.
    SAVE = findChild<QPushButton*>(QLatin1String(decl().names.save));
    Btn_Excel = findChild<QPushButton*>(QLatin1String(decl().names.excel));
    StringGrid1 = stringGrid();
    LB_QCOUNT = findChild<QLabel*>(QLatin1String(decl().stringGrid.countLabel));
    QR_NETWORK = registerList();
    buildExtras();
    readSettingsFile();
    ED_NET_CODE->setFocus();
}

void TWirnet_F::buildExtras() {
    addBarButton(0, "BTNSAVE", u"저장"_s, [this] { BTNSAVEClick(); })->setToolTip(u"서버PC DB경로저장"_s);

    QWidget* panel = registerPanel();
    QPushButton* look = InputHelpers::button(panel, "sp_NET_CODE", u"..."_s);
    connect(look, &QPushButton::clicked, this, &TWirnet_F::sp_NET_CODEClick);
    fieldRow(0)->addWidget(look);
    CK_EPM_YES = checkBox(panel, "CK_EPM_YES", u"단종"_s);
    CK_EPM_YES->installEventFilter(this); // typing before a mode is chosen is refused here too
    fieldRow(1)->addWidget(CK_EPM_YES);
    QPushButton* open = InputHelpers::button(panel, "BtnOpen", u"데이터경로불러오기"_s);
    connect(open, &QPushButton::clicked, this, &TWirnet_F::BtnOpenClick);
    fieldRow(2)->addWidget(open);
    QPushButton* folder = InputHelpers::button(panel, "btnFolderOpen", u"폴더경로불러오기"_s);
    connect(folder, &QPushButton::clicked, this, &TWirnet_F::btnFolderOpenClick);
    fieldRow(3)->addWidget(folder);
    ED_FOLDER_NM->setToolTip(u" 데이터설정방법에서 드라이브까지만 입력(예) 내부IP이면 \\\\000.000.000.000\\드라이브:\\ "_s);

    // Relies on the register panel being laid out by a QFormLayout; with another layout the cast
    // would give null.
    auto* form = qobject_cast<QFormLayout*>(panel->layout());
    auto* how = new QGroupBox(u"데이터경로설정방법"_s, panel);
    auto* lines = new QVBoxLayout(how);
    for (const QString& line : {u"고정IP: 000\\000\\000\\000:드라이브:\\루트폴더\\데이터폴더\\DB파일.확장명"_s,
                                u"내부IP: \\\\000\\000\\000\\000\\드라이브:\\루트폴더\\데이터폴더\\DB파일.확장자"_s,
                                u"PC이름: \\\\PC이름\\드라이브:\\루트폴더\\데이터폴더\\DB파일.확장자"_s})
        lines->addWidget(new QLabel(line, how));
    form->addRow(how);
    form->addRow(new QLabel(u"현재 설정된 서비PC DB경로"_s, panel));
    LB_COUNT = new QLabel(panel);
    LB_COUNT->setObjectName(u"LB_COUNT"_s);
    form->addRow(u"등록 건수:"_s, LB_COUNT);
    // Connected to two signals because a QSqlQueryModel can load its rows in portions: a new query
    // resets the model, and rows fetched later arrive as insertions. With the reset alone the
    // label would stay at the size of the first portion.
    auto count = [this] { LB_COUNT->setText(Look::CountText(QR_NETWORK->rowCount())); };
    connect(QR_NETWORK, &QAbstractItemModel::modelReset, this, count);
    connect(QR_NETWORK, &QAbstractItemModel::rowsInserted, this, count);

    // The use conditions of the query and print tabs, below their name filters.
    Ed_QEPM_YES = checkBox(queryPanel(), "Ed_QEPM_YES", u"단품"_s);
    qobject_cast<QFormLayout*>(queryPanel()->layout())->insertRow(2, Ed_QEPM_YES);
    ED_PEPM_YES = checkBox(printPanel(), "ED_PEPM_YES", u"사용여부"_s);
    qobject_cast<QFormLayout*>(printPanel()->layout())->insertRow(2, ED_PEPM_YES);
    Look::applyInputHabits(this);
}

// Creation, also re-run by the top "저장": no mode, empty inputs, then this PC's settings.
void TWirnet_F::readSettingsFile() {
    EditMode = 0;
    // The mode buttons are released together with EditMode, so that none of them still looks
    // chosen while the mode is none.
    for (const char* mode : {"spAPPEND", "spUPDATE", "spDELETE"})
        if (auto* b = findChild<QAbstractButton*>(QLatin1String(mode)))
            b->setChecked(false);
    // Has to run before the settings are put in, as it would otherwise wipe them again.
    ClearInputs();
    const WirNetFile f = WirNetFile::read();
    ED_WirNet->setText(f.databasePath);
    ED_NET_CODE->setText(f.netCode);
    ED_COMP_NM->setText(f.company);
    ED_FOLDER_NM->setText(f.sharedFolder);
}

// ---- the hooks ----------------------------------------------------------------------------

void TWirnet_F::extraValues(QStringList& cols, QVariantList& values) const {
    // The checkbox has the opposite sense of the column: ticked stores "N", unticked stores "Y".
    // The name and the value are appended together because the two lists are matched by position.
    cols << u"EPM_YES"_s;
    values << (CK_EPM_YES->isChecked() ? u"N"_s : u"Y"_s);
}

// Without a row the box is unticked, so an entry then saved gets "Y" unless the user ticks it. A
// value other than "N", a NULL included, also leaves it unticked.
void TWirnet_F::loadExtras(const QSqlQuery* row) {
    CK_EPM_YES->setChecked(row && row->value(u"EPM_YES"_s).toString() == QLatin1String("N"));
}

// The tick chooses between two separate sets and does not widen the list: ticked gives only the
// "N" rows, unticked only those with another value. Both forms bind the same "N". By the rules of
// SQL a NULL in EPM_YES satisfies neither comparison.
void TWirnet_F::queryScope(QStringList& where, QVariantList& binds) const {
    where << (Ed_QEPM_YES->isChecked() ? u"EPM_YES = ?"_s : u"EPM_YES <> ?"_s);
    binds << u"N"_s;
}

// Applies the same split as queryScope(), but from the print tab's checkbox, and then lets
// filterConditions() add the code and name filters. The placeholders are positional, so a
// condition and its bind have to be appended in the same order.
void TWirnet_F::printFilter(QStringList& where, QVariantList& binds) const {
    where << (ED_PEPM_YES->isChecked() ? u"EPM_YES = ?"_s : u"EPM_YES <> ?"_s);
    binds << u"N"_s;
    filterConditions(decl().print, true, where, binds);
}

void TWirnet_F::printRowsOpened(const QSqlQueryModel* rows) {
    StringGrid1->list()->setRows(nullptr); // the printout's rows alone, no lines kept
    showInStringGrid(rows);
}

// The inputs are emptied before the dialog opens; doing it afterwards would erase the entry just
// picked.
void TWirnet_F::LookupClick(int which) {
    ClearInputs();
    RegistrationScreen::LookupClick(which);
}

void TWirnet_F::sp_NET_CODEClick() {
    ClearInputs();
    LookupDialog::open(decl().lookupClass, 0);
}

// A PDF path takes precedence over the preview flag, so a call with preview true and a path still
// produces the PDF.
bool TWirnet_F::BtnPRINTClick(bool preview, const QString& pdfPath) {
    return printList(!pdfPath.isEmpty() ? ListOutputMode::Pdf
                     : preview          ? ListOutputMode::Preview
                                        : ListOutputMode::Print,
                     pdfPath);
}

// Starts from the base specification but drops its conditions and sets its own texts. The sheet
// describes the query tab, the printout describes the print tab, so the two branches read
// different inputs.
ListSpec TWirnet_F::listSpec(bool excel) const {
    ListSpec spec = RegistrationScreen::listSpec(excel);
    spec.conditions.clear();
    if (excel) {
        spec.sheetTitle = decl().titles[1];
        spec.sheetTexts = {{3, 1, u"네트워크코드: "_s + Ed_QNET_CODE->text(), 12},
                           {3, 3, u"부서(회사): "_s + Ed_QCOMP_NM->text(), 12},
                           {3, 4, u"조회건수 : "_s + LB_QCOUNT->text(), 12}};
        // Widths are matched to the columns by position, so 50 goes to the third one, the network
        // path. The loop stops at the shorter of the two lists; columns beyond the seventh keep
        // the width they came with.
        const double widths[] = {10, 30, 50, 30, 0, 16, 0};
        for (int i = 0; i < spec.columns.size() && i < 7; ++i)
            spec.columns[i].sheetWidth = widths[i];
        return spec;
    }
    // Each print condition is shown only when it is set.
    const QString code = ED_PNET_CODE->text().trimmed();
    const QString company = ED_PCOMP_NM->text().trimmed();
    if (!code.isEmpty())
        spec.conditions << decl().print.codeLabel + code;
    if (!company.isEmpty())
        spec.conditions << decl().print.nameLabel + company;
    if (ED_PEPM_YES->isChecked())
        spec.conditions << u"단품"_s;
    return spec;
}

// ---- the settings file --------------------------------------------------------------------

void TWirnet_F::BTNSAVEClick() {
    if (!Dialogs::askYesNo(u"서버PC이 경로를 저장하면 변경될 때 까지 현재 설정을 계속 유지됩니다..!!! "_s,
                           u"서버PC DB경로저장"_s))
        return;
    // The values are given by position: database path, code, company, shared folder. This differs
    // from the order of the inputs on the screen, where the path comes third.
    const WirNetFile f{ED_WirNet->text(), ED_NET_CODE->text(), ED_COMP_NM->text(), ED_FOLDER_NM->text()};
    // On failure the method leaves before anything is read back, so the typed values stay in the
    // inputs and the user can try again.
    if (!f.write()) {
        Dialogs::error(u"설정 파일을 저장하지 못했습니다.\n"_s + QString::fromLatin1(WirNetFile::FileName));
        return;
    }
    // Besides showing what was really stored, this resets EditMode to none. The call below depends
    // on that: with a mode still chosen it would act on the register.
    readSettingsFile();
    // The registration "저장" in mode none: it checks what was read back and writes nothing.
    BtnSAVEClick();
}

void TWirnet_F::BtnOpenClick() {
    const QString dataDir = Paths::dataDir();
    // Starts in the data folder when that exists, otherwise in the program folder. A cancelled
    // dialog gives an empty name and leaves the input alone; a chosen file only fills the input
    // and is stored by the next save.
    const QString file = Dialogs::openFileName(u"데이터경로불러오기"_s,
                                               QFileInfo(dataDir).isDir() ? dataDir : Paths::programDir(), u"*.*"_s);
    if (!file.isEmpty())
        ED_WirNet->setText(QFileInfo(file).absoluteFilePath());
}

void TWirnet_F::btnFolderOpenClick() {
    const QString dir = Dialogs::existingDirectory(u"폴더경로불러오기"_s, Paths::programDir());
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        return;
    // absolutePath() gives a folder without a closing slash, so one is added: /srv/data becomes
    // /srv/data/.
    ED_FOLDER_NM->setText(QDir(dir).absolutePath() + QLatin1Char('/'));
}
