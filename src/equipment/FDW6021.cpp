/*
 * Shows the layout drawing stored for an equipment code and lets the user replace, delete, zoom,
 * turn and print it. A change in the code box refills the other boxes from the drawing table and
 * passes the drawing through setPictures to a hidden source picture and to the viewer. The bars
 * and interpolation buttons only alter the viewer's settings and then have it redraw. The pop-up
 * menu starts outside programs, whose command lines wait in hidden edits found by object name.
 */
#include "equipment/FDW6021.h"
#include "common/approval/ApprovalPage.h"
#include "common/base/Look.h"
#include "common/registration/LookupDialog.h"
#include "common/base/ModeKeys.h"
#include "common/output/PrinterSetup.h"
#include "common/output/ScreenPrint.h"
#include "common/base/Screens.h"
#include "common/base/Session.h"
#include "core/DM.h"
#include "core/FailureText.h"
#include "core/SqlRoutines.h"
#include "equipment/DrawingStore.h"
#include "equipment/DrawingViewer.h"
#include "equipment/OutsidePrograms.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "common/base/TypingLimit.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const Screens::Registrar<TFDW6021_F> registrar;

// Hands the widget back with its own type, so it can be named in the same expression that creates
// it. The names matter beyond display: the command-line boxes are found by them later.
template <class T> T* named(T* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QPushButton* pushButton(const char* name, const QString& text) {
    return named(new QPushButton(text), name);
}

QLabel* note(const QString& text) {
    auto* l = new QLabel(text);
    l->setWordWrap(true);
    l->setStyleSheet(u"color: navy;"_s);
    return l;
}

} // namespace

TFDW6021_F::TFDW6021_F() {
    setWindowTitle(u"도면 LAY_OUT 이미지 프로그램"_s);
    setMinimumSize(800, 500);
    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);
    root->addWidget(buildControls());
    auto* right = new QVBoxLayout;
    right->addWidget(buildTopBar());
    right->addWidget(buildDrawingArea(), 1);
    auto* status = named(new QStatusBar, "StatusBar1");
    status->setSizeGripEnabled(false);
    right->addWidget(status);
    root->addLayout(right, 1);

    // The hidden clock and operator, and the source picture of the viewer.
    m_stDt = named(new QLabel(this), "ST_CHN_DT");
    m_stId = named(new QLabel(this), "ST_CHN_ID");
    m_stDt->hide();
    m_stId->hide();
    m_image1 = named(new StampImage(this), "Image1");
    m_image1->hide();
    m_timer = named(new QTimer(this), "Timer1");
    connect(m_timer, &QTimer::timeout, this, &TFDW6021_F::Timer1Timer);
    m_timer->start(1000);
    // The timer first fires after a second. This call fills the clock at once, so a drawing stored
    // before then still gets a change time.
    Timer1Timer();
    Look::applyInputHabits(this);

    // FormCreate: the operator, every box emptied, then the four program paths.
    m_stId->setText(Session::operatorId());
    // ClearInputs empties every line edit below the screen, the hidden command-line boxes
    // included. It must therefore run before ReadProgramPaths, or the paths just read would be
    // lost.
    ClearInputs();
    ReadProgramPaths();
}

// Defined here because the header only declares QPrinter, and the unique_ptr member needs the
// complete type where the destructor is generated.
TFDW6021_F::~TFDW6021_F() = default;

QWidget* TFDW6021_F::buildControls() {
    auto* panel = named(new QFrame, "Panel2");
    panel->setFixedWidth(140);
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, Look::PanelBack);
    panel->setPalette(pal);
    auto* v = new QVBoxLayout(panel);
    auto* zoom = new QHBoxLayout;
    zoom->addWidget(new QLabel(u"축소"_s));
    zoom->addStretch();
    zoom->addWidget(new QLabel(u"확대"_s));
    v->addLayout(zoom);
    m_scale = named(new QScrollBar(Qt::Horizontal), "ScaleScrollBar");
    // The range starts at 1, so a scale of zero percent cannot be chosen.
    m_scale->setRange(1, 1000);
    m_scale->setValue(100);
    v->addWidget(m_scale);
    m_scaleLabel = named(new QLabel(u"100%"_s), "ScaleValueLabel");
    m_scaleLabel->setAlignment(Qt::AlignCenter);
    v->addWidget(m_scaleLabel);
    v->addWidget(new QLabel(u"회전"_s));
    m_rotate = named(new QScrollBar(Qt::Horizontal), "RotateScrollBar");
    m_rotate->setRange(0, 360);
    m_rotate->setValue(0);
    v->addWidget(m_rotate);
    m_rotateLabel = named(new QLabel(u"0˚"_s), "RotateValueLabel");
    m_rotateLabel->setAlignment(Qt::AlignCenter);
    v->addWidget(m_rotateLabel);
    // Connected only after the start values are set. The handlers use m_viewer, which
    // buildDrawingArea creates later, so a valueChanged sent from here would reach them too early.
    connect(m_scale, &QScrollBar::valueChanged, this, &TFDW6021_F::ScaleScrollBarChange);
    connect(m_rotate, &QScrollBar::valueChanged, this, &TFDW6021_F::RotateScrollBarChange);

    // Each entry pairs a button with the member function its click calls. The buttons appear in
    // the order of this table.
    const struct {
        const char* name;
        QString text;
        void (TFDW6021_F::*handler)();
    } buttons[] = {{"BoganButton1", u"최근접보간"_s, &TFDW6021_F::BoganButton1Click},
                   {"BoganButton2", u"선 형 보 간"_s, &TFDW6021_F::BoganButton2Click},
                   {"InitBtn", u"초   기   화"_s, &TFDW6021_F::InitBtnClick},
                   {"BTN_SETUP", u"프린터셋업"_s, &TFDW6021_F::BTN_SETUPClick},
                   {"BTN_PRINT", u"화 면 인 쇄"_s, &TFDW6021_F::BTN_PRINTClick},
                   {"BTN_IMGPRN", u"이미지저장"_s, &TFDW6021_F::BTN_IMGPRNClick},
                   {"Btn_Close1", u"종         료"_s, &TFDW6021_F::Btn_Close1Click}};
    for (const auto& b : buttons) {
        QPushButton* button = pushButton(b.name, b.text);
        connect(button, &QPushButton::clicked, this, b.handler);
        v->addWidget(button);
    }
    v->addWidget(note(
        u"※.화면 중앙에서 마우스를 우클릭 해서 외부 실행 파일의 경로를 저장하면 저장된 파일을 불러올 수 있습니다."_s));
    v->addWidget(note(
        u"※.장비 도면 이미지(BMP) 포멧은 24,32Bit 로 화면 해상도 크기는 600*400 으로 파일크기는 [800 KB] "
        u"이하로 Drwimg 는 보관폴더"_s));
    v->addStretch();
    // The widgets collected in m_rounded get their rounded corners in resizeEvent, once their size
    // is known.
    m_rounded << panel;
    return panel;
}

QWidget* TFDW6021_F::buildTopBar() {
    auto* bar = named(new QFrame, "Panel1");
    bar->setAutoFillBackground(true);
    QPalette pal = bar->palette();
    pal.setColor(QPalette::Window, Look::PanelBack);
    bar->setPalette(pal);
    // Two rows, so every box keeps a readable width at the window's first size.
    auto* grid = new QGridLayout(bar);
    // Counts the places used, three to a row. Each place takes two grid columns, the label in
    // (cell % 3) * 2 and the box in the next one.
    int cell = 0;
    // A box of span n covers its own column and the label and box columns of the places it
    // swallows, 2n - 1 in all. The name box starts at cell 1 with span 2: its label is in column 2
    // and it fills columns 3 to 5, leaving cell at 3. The class box then opens row 1 in columns 0
    // and 1.
    auto box = [&](const char* name, const QString& label, int width, int row, int span = 1) {
        // Moves to the start of the second row when the first was not filled; with the boxes
        // below, cell is already 3 by then.
        if (row == 1 && cell < 3)
            cell = 3;
        grid->addWidget(new QLabel(label), row, (cell % 3) * 2);
        auto* e = named(new QLineEdit, name);
        TypingLimit::set(e, 20);
        e->setMinimumWidth(width);
        auto* holder = new QHBoxLayout;
        holder->setContentsMargins(0, 0, 0, 0);
        holder->addWidget(e, 1);
        grid->addLayout(holder, row, (cell % 3) * 2 + 1, 1, span * 2 - 1);
        cell += span;
        m_rounded << e;
        // The row layout is returned along with the edit so that a button can be put beside the
        // box, as is done for the code.
        return std::pair{e, holder};
    };
    QHBoxLayout* codeRow = nullptr;
    std::tie(m_code, codeRow) = box("ED_EQM_CODE", u"장비코드"_s, 100, 0);
    Look::typeUpperCase(m_code);
    auto* look = named(new QToolButton, "SP_EQM_CODE");
    look->setText(u"…"_s);
    connect(look, &QToolButton::clicked, this, &TFDW6021_F::SP_EQM_CODEClick);
    codeRow->addWidget(look);
    m_name = box("ED_EQM_NM", u"장비명"_s, 140, 0, 2).first;
    m_class = box("ED_EQM_DV", u"장비분류"_s, 110, 1).first;
    m_place = box("ED_ESBH_LC", u"설치장소"_s, 160, 1).first;
    // Replaces the limit of 20 that box() sets for every edit.
    TypingLimit::set(m_place, 50);
    m_qty = box("ED_SPL_QTY", u"수량"_s, 50, 1).first;
    for (int c : {1, 3, 5})
        grid->setColumnStretch(c, 1);
    // Connected last, since the handler writes to the four boxes created above.
    connect(m_code, &QLineEdit::textChanged, this, &TFDW6021_F::ED_EQM_CODEChange);
    m_rounded << bar;
    return bar;
}

QWidget* TFDW6021_F::buildDrawingArea() {
    auto* area = new QWidget;
    auto* v = new QVBoxLayout(area);
    v->setContentsMargins(0, 0, 0, 0);
    auto* bar = named(new QFrame, "Panel3");
    auto* h = new QHBoxLayout(bar);
    QPushButton* add = pushButton("ImageBtn", u"그림넣기"_s);
    connect(add, &QPushButton::clicked, this, &TFDW6021_F::ImageBtnClick);
    h->addWidget(add);
    h->addStretch();
    QPushButton* cancel = pushButton("Sp_Cancel", u"취소"_s);
    connect(cancel, &QPushButton::clicked, this, &TFDW6021_F::Sp_CancelClick);
    h->addWidget(cancel);
    m_delete = pushButton("St_Delete", u"삭제"_s);
    // Locked until Sp_CancelClick enables it; nothing on this screen disables it again.
    m_delete->setEnabled(false);
    connect(m_delete, &QPushButton::clicked, this, &TFDW6021_F::St_DeleteClick);
    h->addWidget(m_delete);
    v->addWidget(bar);
    m_viewer = new DrawingViewer;
    v->addWidget(m_viewer, 1);
    // Must follow the creation of the viewer, because the menu is attached to it.
    buildPopupMenu();
    m_rounded << bar;
    return area;
}

// ---- the equipment code and its drawing ----------------------------------------------------

void TFDW6021_F::ClearInputs() {
    // The search goes through the whole widget tree, so hidden edits are emptied as well.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        e->clear();
}

void TFDW6021_F::setPictures(const QImage& image) {
    // The hidden picture and the viewer are always changed together here, because FormActivate
    // prepares the viewer again from the hidden one. A null image empties both.
    m_image1->setImage(image);
    m_viewer->setPicture(image);
    m_viewer->sourceChanged(image);
}

// Runs on every change of the text, so while a code is being typed each partial code is looked up
// too.
void TFDW6021_F::ED_EQM_CODEChange() {
    const QString code = m_code->text().trimmed();
    const struct {
        QLineEdit* box;
        const char* column;
    } boxes[] = {{m_name, "EQM_NM"}, {m_class, "EQM_DV"}, {m_place, "ESBH_LC"}, {m_qty, "SPL_QTY"}};
    // One lookup for each box; an empty code asks the table nothing and just clears them.
    for (const auto& b : boxes)
        b.box->setText(code.isEmpty() ? QString()
                                      : LookupValue(u"TF_DRW_IMG"_s, 1, {{SqlText, u"EQM_CODE"_s, code}},
                                                    QString::fromLatin1(b.column)));
    // The drawing of exactly this code; a code that only begins a stored one shows none.
    QImage image;
    QString error;
    // Only a damaged drawing is reported. The image starts out null and is passed on whatever the
    // result, so the drawing of the previous code does not stay on screen.
    if (DrawingStore::load(code, &image, &error) == DrawingStore::Found::Damaged)
        Dialogs::message(u"저장된 도면 그림을 읽을 수 없습니다. 도면을 다시 저장하십시요.\r"_s + error,
                         u"알림"_s, Dialogs::Icon::Information);
    setPictures(image);
}

void TFDW6021_F::SP_EQM_CODEClick() {
    LookupDialog::open(u"TEQM_CODE_F"_s, 6);
}

void TFDW6021_F::ImageBtnClick() {
    const QString file = Dialogs::openFileName(u"열기"_s, QString(), u"*.*"_s);
    if (!file.isEmpty())
        StoreLayoutImage(file, m_code->text());
}

void TFDW6021_F::StoreLayoutImage(const QString& file, const QString& code) {
    // The file is shown whatever it is; only a bitmap is stored.
    QImage image;
    QString error;
    // A file that cannot be read leaves the drawing on screen and the stored one as they were.
    if (!DrawingStore::readFile(file, &image, &error)) {
        Dialogs::show(PictureStore::FailureText(error, file));
        return;
    }
    // Shown before anything is stored. When the storing is refused further down, the screen shows
    // the new file while the table still holds the old drawing, until the code changes.
    setPictures(image);
    const QString key = code.trimmed();
    // The name is demanded only when the code has no row yet. For a code already stored a blank
    // name passes, and an empty code skips this check and goes on to Store.
    const QString name = m_name->text().trimmed();
    // A new row needs the equipment's name as well as its code.
    if (!key.isEmpty() && name.isEmpty() &&
        !PictureStore::Find(DrawingStore::definition(), {{u"DWIMG_CD"_s, key}}, nullptr)) {
        Dialogs::show(PictureStore::FailureText(PictureStore::MissingValueText(u"DWIMG_NM"_s), file));
        return;
    }
    // Operator and time come from the hidden labels; the timer sets the time label anew every
    // second, so it is at most about a second behind.
    PictureStore::Store(DrawingStore::definition(), 0, file,
                        {{u"DWIMG_CD"_s, key},
                         {u"DWIMG_NM"_s, name},
                         {u"IN_USER"_s, m_stId->text()},
                         {u"IN_DATE"_s, m_stDt->text()}});
}

void TFDW6021_F::Sp_CancelClick() {
    m_delete->setEnabled(true);
}

void TFDW6021_F::St_DeleteClick() {
    // Only the drawing of the code shown: a code without one deletes nothing.
    const QString code = m_code->text().trimmed();
    // Find fills this row, and the delete then uses the key of the row found instead of the typed
    // text.
    PictureStore::Row row;
    // The empty code is tested first, so Find is not called with a blank key.
    const PictureStore::Removal r =
        code.isEmpty() || !PictureStore::Find(DrawingStore::definition(), {{u"DWIMG_CD"_s, code}}, &row)
            ? PictureStore::Removal::NoRow
            : PictureStore::Remove(DrawingStore::definition(), row.key);
    if (r == PictureStore::Removal::Failed) {
        Dialogs::error(FailureText());
        return;
    }
    if (r == PictureStore::Removal::NoRow) {
        NoRowBox(u"도면 테이블에 "_s, u"삭제"_s, u"코드를 확인후 작업하세요..."_s);
        return;
    }
    // Reached only after a successful delete; in the other two cases the drawing stays on screen.
    // The text boxes keep their contents here.
    setPictures({});
}

// ---- the viewer -----------------------------------------------------------------------------

const QImage& TFDW6021_F::sourcePicture() const {
    return m_image1->image();
}

// Prepares the viewer afresh from the hidden source picture before drawing. It is called on the
// first show and on each later activation, so it has to bear being repeated.
void TFDW6021_F::FormActivate() {
    m_viewer->Prepare(m_image1->image());
    m_viewer->DrawMap();
}

void TFDW6021_F::ScaleScrollBarChange() {
    // The bar counts in percent and ScaleOf turns that into the viewer's scale. The new setting
    // becomes visible only with DrawMap.
    m_viewer->view().scale = DrawingResample::ScaleOf(m_scale->value());
    m_scaleLabel->setText(QString::number(m_scale->value()) + u"%"_s);
    m_viewer->DrawMap();
}

void TFDW6021_F::RotateScrollBarChange() {
    m_viewer->view().angle = DrawingResample::AngleOf(m_rotate->value());
    m_rotateLabel->setText(QString::number(m_rotate->value()) + u"˚"_s);
    m_viewer->DrawMap();
}

void TFDW6021_F::BoganButton1Click() {
    m_viewer->view().interpolation = DrawingResample::Interpolation::Nearest;
    m_viewer->DrawMap();
}

void TFDW6021_F::BoganButton2Click() {
    m_viewer->view().interpolation = DrawingResample::Interpolation::Bilinear;
    m_viewer->DrawMap();
}

// setValue sends valueChanged only when the value differs, so bars already at 100 and 0 cause no
// redraw. The final DrawMap is needed for the centre, which is set after both bars. The chosen
// interpolation is kept.
void TFDW6021_F::InitBtnClick() {
    m_scale->setValue(100);
    m_rotate->setValue(0);
    m_viewer->view().cx = DrawingViewer::Width / 2;
    m_viewer->view().cy = DrawingViewer::Height / 2;
    m_viewer->DrawMap();
}

// ---- printing and pictures ------------------------------------------------------------------

void TFDW6021_F::BTN_SETUPClick() {
    PrinterSetup(m_printer);
}

void TFDW6021_F::BTN_PRINTClick() {
    PrintFormImage(this, ScreenPrintConfirm::BeepAndAsk);
}

void TFDW6021_F::BTN_IMGPRNClick() {
    SaveScreenImage(this, ScreenImageNaming::Plain);
}

void TFDW6021_F::Btn_Close1Click() {
    Screens::closeScreen(this);
}

void TFDW6021_F::Timer1Timer() {
    m_stDt->setText(Session::changeTime());
}

// ---- outside programs -----------------------------------------------------------------------

void TFDW6021_F::buildPopupMenu() {
    m_popup = named(new QMenu(this), "PopupMenu1");
    QAction* viewer = m_popup->addAction(u"외부 도면관리 불러오기"_s, this, &TFDW6021_F::Mn003Click);
    viewer->setObjectName(u"Mn003"_s);
    // Each entry describes one submenu with two actions, one opening the dialog for the path and
    // one starting the program. The edit name must equal the one the program has in
    // OutsidePrograms::programs(), since RunStored finds the command line by that name alone.
    const struct {
        const char* sub;
        QString caption;
        const char* course;
        QString courseText;
        const char* load;
        QString loadText;
        const char* edit;
        const char* dialog;
    } items[] = {
        {"Mn002", u"이미지편집 프로그램"_s, "PaintCourse", u"그림판 경로설정"_s, "PaintLoad",
         u"그림판 불러오기"_s, "ED_PaintCourse", "TPaintCourse_F"},
        {"PNTEdit", u"파워포인트 편집 프로그램"_s, "PNTCourse", u"파워포인트 경로설정"_s, "PNTLoad",
         u"파워포인트 불러오기"_s, "ED_PNTCourse", "TPNTCourse_F"},
        {"CADEdit", u"CAD 파일편집 프로그램"_s, "CADCourse", u"CAD파일 경로설정"_s, "CADLoad",
         u"CAD파일 불러오기"_s, "ED_CADCourse", "TCADCourse_F"},
        {"PDFEdit", u"PDF 파일 편집 프로그램"_s, "PDFCourse", u"PDF파일 경로설정"_s, "PDFLoad",
         u"PDF파일 불러오기"_s, "ED_PDFCourse", "TPDFCourse_F"},
    };
    for (const auto& item : items) {
        QMenu* sub = named(m_popup->addMenu(item.caption), item.sub);
        // Copied into a QString that the lambda holds by value, because the action is triggered
        // long after this loop has ended.
        const QString dialog = QString::fromLatin1(item.dialog);
        sub->addAction(item.courseText, this, [dialog] { Screens::showOrCreate(dialog); })
            ->setObjectName(QString::fromLatin1(item.course));
        // Only the pointer is copied. It points to a string literal, which lasts as long as the
        // program, so it stays valid after the table is gone.
        const char* edit = item.edit;
        sub->addAction(item.loadText, this, [this, edit] { RunStored(edit); })
            ->setObjectName(QString::fromLatin1(item.load));
    }
    m_viewer->setContextMenuPolicy(Qt::CustomContextMenu);
    // The request carries a position within the viewer, while the menu needs one on the screen.
    connect(m_viewer, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_popup->popup(m_viewer->mapToGlobal(at)); });
    // The hidden boxes of the four command lines.
    for (const OutsidePrograms::Program& p : OutsidePrograms::programs()) {
        // A child of the screen without a place in any layout, there only to hold its command line
        // under a name that findChild can look for.
        auto* e = named(new QLineEdit(this), p.edit);
        TypingLimit::set(e, OutsidePrograms::MaxCommandLine);
        e->hide();
    }
}

// Read once, when the screen is created: a path saved later takes effect at the next opening.
void TFDW6021_F::ReadProgramPaths() {
    for (const OutsidePrograms::Program& p : OutsidePrograms::programs())
        findChild<QLineEdit*>(QString::fromLatin1(p.edit))
            ->setText(OutsidePrograms::ReadCommandLine(QString::fromLatin1(p.fileName)));
}

void TFDW6021_F::RunStored(const char* edit) {
    // The line is taken as it is now; changing the box later does not affect a program already
    // started.
    const QString line = findChild<QLineEdit*>(QString::fromLatin1(edit))->text();
    // The screen goes on while the program runs; its end is only noted.
    QPointer<TFDW6021_F> self(this);
    // A counter and not a flag, since several programs can run at once: with two started it is 2,
    // and when one ends programRunning() is still true. It is raised before the start, so that a
    // callback coming at once finds it counted.
    ++m_running;
    OutsidePrograms::RunProgramAndWait(line, [self](int code) {
        // The screen may be closed before the program ends. The QPointer is null by then and the
        // result is dropped.
        if (!self)
            return;
        --self->m_running;
        // This is the code of the program that ended last, which need not be the one started last.
        self->m_lastExit = code;
    });
}

void TFDW6021_F::Mn003Click() {
    OutsidePrograms::StartDrawingViewer();
}

// ---- events ---------------------------------------------------------------------------------

void TFDW6021_F::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Later shows stop here; otherwise the signal below would be connected again each time and one
    // activation would prepare the viewer several times.
    if (m_shown)
        return;
    m_shown = true;
    // The sub-window becomes the parent only after the constructor has run, so the connection has
    // to wait for the first show.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        connect(sub, &QMdiSubWindow::aboutToActivate, this, &TFDW6021_F::FormActivate);
    // Draws the first picture without depending on an activation signal, which may have passed
    // before the connection was made.
    FormActivate();
}

void TFDW6021_F::changeEvent(QEvent* e) {
    // ActivationChange is sent on losing activation as well as on gaining it, and isActiveWindow
    // lets only the gain through. Inside an MDI area the sub-window's signal does this work, so
    // the screen is not prepared twice.
    QWidget::changeEvent(e);
    // A window of its own (no MDI area): activation is the window's.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() &&
        !qobject_cast<QMdiSubWindow*>(parentWidget()))
        FormActivate();
}

void TFDW6021_F::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The corners depend on the widget's size and are set anew at every resize. Line edits and
    // Panel1 get 10, the taller Panel2 and also Panel3 get 20.
    for (QWidget* w : std::as_const(m_rounded))
        Look::RoundControlCorners(w, qobject_cast<QLineEdit*>(w) || w->objectName() == u"Panel1"_s ? 10 : 20);
}
