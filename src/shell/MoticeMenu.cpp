/*
 * Runs the window that edits one row of TF_MOTICE: the switch text and the start and end times.
 * The constructor builds the widgets, sets Update mode and puts the notice code into a hidden
 * edit, whose change signal loads the row into the visible edits. The mode has to be set before
 * the code, since loading does nothing while it is None. Saving checks the input, asks, writes
 * according to the mode and then refreshes the switch held by Notices, so the running program
 * follows the stored values.
 */
#include "shell/MoticeMenu.h"

#include "common/base/Screens.h"
#include "core/DM.h"
#include "platform/Dialogs.h"
#include "shell/Motice.h"
#include "shell/NoticeRule.h"
#include "shell/Notices.h"
#include "common/base/MaskEdit.h"
#include "core/Schema.h"
#include "platform/StrictReading.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
const Screens::Registrar<TMoticeMenu_F> registrar(Screens::WindowKind::OwnWindow);

QLineEdit* timeEdit(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    // Blanks are left out of text(), so an untouched edit reads "::" and a half-filled one is
    // shorter than eight characters; NoticeRule::isValidTime refuses both when saving.
    e->setInputMask(QStringLiteral("99:99:99;_"));
    MaskEdit::takeAsciiDigits(e);
    return e;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}
} // namespace

TMoticeMenu_F::TMoticeMenu_F(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TMoticeMenu_F"));
    setWindowTitle(QStringLiteral("공지사항 제어 프로그램"));
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    QR_MOTICE = DM->newQuery();
    // Has to come before the two calls below: they use the edits, and the row is loaded only
    // through the textChanged connection made here.
    buildUi();
    // FormCreate: update mode on the one notice row.
    spAPPENDClick(Update);
    Sp_Motice_CDClick();
}

void TMoticeMenu_F::buildUi() {
    auto* root = new QVBoxLayout(this);
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    root->addWidget(picture);

    auto* grid = new QGridLayout;
    MoticeOnOff = new QLineEdit(this);
    MoticeOnOff->setObjectName(QStringLiteral("MoticeOnOff"));
    MoticeOnOff->setInputMethodHints(Qt::ImhLatinOnly | Qt::ImhUppercaseOnly);
    connect(MoticeOnOff, &QLineEdit::textChanged, this, [this](const QString& t) {
        // The inner setText emits textChanged again; that second pass finds upper case and stops.
        // setText also moves the cursor to the end, so its place is put back: typing u after TR in
        // "TRE" gives "TRUE" with the cursor still before the E.
        if (t != t.toUpper()) {
            const int pos = MoticeOnOff->cursorPosition();
            MoticeOnOff->setText(t.toUpper());
            MoticeOnOff->setCursorPosition(pos);
        }
    });
    ME_SAT_TIME = timeEdit(this, "ME_SAT_TIME");
    ME_END_TIME = timeEdit(this, "ME_END_TIME");
    grid->addWidget(new QLabel(QStringLiteral("제어명 설정"), this), 0, 0);
    grid->addWidget(MoticeOnOff, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("시작시간"), this), 1, 0);
    grid->addWidget(ME_SAT_TIME, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("종료시간"), this), 2, 0);
    grid->addWidget(ME_END_TIME, 2, 1);
    root->addLayout(grid);

    auto* notes = new QLabel(QStringLiteral("※.제어명 설정방법\n보이기 : TRUE\n감추기 : FALSE\n설정후 재부팅 하세요.!!!"),
                             this);
    root->addWidget(notes);
    auto* bottom = new QHBoxLayout;
    spAPPEND = button(this, "spAPPEND", QStringLiteral(" 추 가"));
    spUPDATE = button(this, "spUPDATE", QStringLiteral("수정"));
    spUPDATE->hide();
    BakSave = button(this, "BakSave", QStringLiteral(" 저  장"));
    BtnCLOSE = button(this, "BtnCLOSE", QStringLiteral(" 종  료"));
    ED_MOTICE_CD = new QLineEdit(this);
    ED_MOTICE_CD->setObjectName(QStringLiteral("ED_MOTICE_CD"));
    ED_MOTICE_CD->hide();
    Sp_Motice_CD = button(this, "Sp_Motice_CD", {});
    Sp_Motice_CD->hide();
    bottom->addWidget(spAPPEND);
    bottom->addWidget(BakSave);
    bottom->addWidget(BtnCLOSE);
    root->addLayout(bottom);

    connect(spAPPEND, &QPushButton::clicked, this, [this] { spAPPENDClick(Append); });
    connect(spUPDATE, &QPushButton::clicked, this, [this] { spAPPENDClick(Update); });
    connect(BakSave, &QPushButton::clicked, this, [this] { BakSaveClick(); });
    connect(BtnCLOSE, &QPushButton::clicked, this, [this] { BtnCLOSEClick(); });
    connect(Sp_Motice_CD, &QPushButton::clicked, this, [this] { Sp_Motice_CDClick(); });
    connect(ED_MOTICE_CD, &QLineEdit::textChanged, this, [this] { ED_MOTICE_CDChange(); });
}

// The visible edits are not filled from this query but by ED_MOTICE_CDChange, which runs its own.
// A failure is shown with the caller's text, and the callers here carry on after it.
bool TMoticeMenu_F::reopenQuery(const QString& failureText) {
    if (DM->OpenQuery(QR_MOTICE, QStringLiteral("SELECT * FROM TF_MOTICE")))
        return true;
    Dialogs::message(failureText, QStringLiteral("오류"), Dialogs::Icon::Information);
    return false;
}

// Serves both modes and only decides what the next save does: the edits keep their text and
// nothing is written here.
void TMoticeMenu_F::spAPPENDClick(Mode mode) {
    m_mode = mode;
    reopenQuery(QStringLiteral("공지사항 설정 정보 테이블 생성도중 에러발생!!!"));
    MoticeOnOff->setFocus();
}

// Loads the row indirectly, through textChanged. Setting a code that is already there emits no
// signal, so it does not read the row again.
void TMoticeMenu_F::Sp_Motice_CDClick() { ED_MOTICE_CD->setText(QString::fromLatin1(TMotice_F::NoticeCode)); }

void TMoticeMenu_F::ED_MOTICE_CDChange() {
    if (m_mode == None)
        return;
    // A code longer than its column names no notice; it finds nothing without being bound.
    const QString code = ED_MOTICE_CD->text().trimmed();
    const bool fits = Strict::characters(code) <= Schema::columnWidth(QStringLiteral("TF_MOTICE"), QStringLiteral("MOTICE_CD"));
    QSqlQuery q = DM->newQuery();
    // A code that does not fit skips the query by short circuit and goes on as not found; a query
    // that fails throws and leaves the edits as they were.
    if (fits && !DM->OpenQuery(q, QStringLiteral("SELECT ONOFF, SAT_TIME, END_TIME FROM TF_MOTICE WHERE MOTICE_CD = ?"),
                               {code}))
        throw DbError(DM->lastError());
    // Without a row all three edits are emptied, so the values of an earlier code never stay on
    // screen.
    const bool found = fits && q.next();
    MoticeOnOff->setText(found ? q.value(0).toString() : QString());
    ME_SAT_TIME->setText(found ? q.value(1).toString() : QString());
    ME_END_TIME->setText(found ? q.value(2).toString() : QString());
}

// True only when the row was written; refused input, an answer of No and a failed write all give
// false.
bool TMoticeMenu_F::BakSaveClick() {
    // Any text that is not blank is accepted, but NoticeRule::isDue takes only "TRUE" as on, so
    // every other word acts like "FALSE".
    const QString onOff = MoticeOnOff->text().trimmed();
    if (onOff.isEmpty()) {
        Dialogs::message(QStringLiteral("제어명명을 지정후 작업하시요..."), QStringLiteral("제어명 점검"),
                         Dialogs::Icon::Information);
        MoticeOnOff->setFocus();
        return false;
    }
    for (QLineEdit* e : {ME_SAT_TIME, ME_END_TIME}) {
        if (!NoticeRule::isValidTime(e->text().trimmed())) {
            Dialogs::message(QStringLiteral("시간을 [00:00:00] 형식으로 바르게 입력하세요..."),
                             QStringLiteral("시간 점검"), Dialogs::Icon::Information);
            e->setFocus();
            return false;
        }
    }
    if (!Dialogs::askYesNo(QStringLiteral("입력된 제어명을 저장 하시겠습니까?"), QStringLiteral("저장확인")))
        return false;

    const QString code = ED_MOTICE_CD->text();
    // Bound by position, so the order must match the column lists of both branches below: switch,
    // start, end.
    const QVariantList values{onOff, ME_SAT_TIME->text().trimmed(), ME_END_TIME->text().trimmed()};
    bool ok;
    if (m_mode == Append) {
        QSqlQuery q = DM->newQuery();
        ok = DM->ExecQuery(
            q, QStringLiteral("INSERT INTO TF_MOTICE (MOTICE_CD, ONOFF, SAT_TIME, END_TIME) VALUES (?, ?, ?, ?)"),
            QVariantList{code} << values);
    } else {
        // The row is created when it is not there yet, so a save never silently writes nothing.
        ok = Notices::storeNoticeRow(
            code, {QStringLiteral("ONOFF"), QStringLiteral("SAT_TIME"), QStringLiteral("END_TIME")}, values);
    }
    if (!ok)
        Dialogs::message(m_mode == Append ? QStringLiteral("공지사항 테이블 추가도중 ERROR 발생!!!")
                                          : QStringLiteral("공지사항 테이블 수정도중 ERROR 발생!!!"),
                         QStringLiteral("오류"), Dialogs::Icon::Information);
    reopenQuery(QStringLiteral("공지사항 설정 정보 테이블 생성도중 에러발생!!!"));
    MoticeOnOff->setFocus();
    // Opens the notice at once, without the time check that Notices::showIfDue makes. A database
    // error while the window is created is dropped without a message.
    if (onOff == QLatin1String("TRUE")) {
        try {
            Screens::showOrCreate<TMotice_F>();
        } catch (const DbError&) {
        }
    }
    // Reads the switch back from the table, so the next tick works with the stored values; throws
    // DbError when that query fails.
    Notices::refreshSwitch();
    return ok;
}

void TMoticeMenu_F::BtnCLOSEClick() { close(); }

void TMoticeMenu_F::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    reopenQuery(QStringLiteral("공지사항 설정정보 테이블 생성도중 에러발생!!!"));
    // Centred on the first show only, so later shows keep the place the operator moved it to. With
    // a free area of 1920 x 1040 at 0,0 and a window of 400 x 300, the centres 959,519 and 199,149
    // put it at 760,370.
    if (!m_shownOnce) {
        m_shownOnce = true;
        if (QScreen* s = screen())
            move(s->availableGeometry().center() - rect().center());
    }
}

void TMoticeMenu_F::closeEvent(QCloseEvent* e) {
    // Refusing the close keeps the object alive with its mode and typed text; the next show brings
    // them back, as showEvent does not reload the edits.
    e->ignore();
    hide();
}
