/*
 * Builds small stay-on-top windows that each edit one line of text kept in a settings file of
 * their own. A shared base reads and writes the line and supplies the button row and field colour.
 * The time and path windows are generated from tables of specs, one row per window, while the
 * client mode window is a class by itself. Each constructor builds its widgets and then calls
 * FormCreate(), which loads the stored line into the field. Nothing is written until the save
 * button is pressed. A static initializer at the end registers every window with Screens, which
 * creates them through the given factories.
 */
#include "shell/SettingsDialogs.h"
#include "common/base/Screens.h"
#include "platform/Dialogs.h"
#include "platform/SettingsFile.h"
#include "platform/SettingsNotifier.h"
#include "shell/InputHelpers.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kNote = QStringLiteral("※. 데이터 백업은 컴퓨터 가        가동하는 시간만 백업이         가능합니다.!!!");
constexpr int kPathLength = 1024;
const QString kWriteFailed = QStringLiteral("설정 파일을 저장하지 못했습니다.\n");

// Puts the subject in front of the fixed sentence, so `what` must read naturally before " 경로", as
// "PDF파일" does.
QString pathQuestion(const QString& what) {
    return what + QStringLiteral(" 경로를 저장하면 변경될 때 까지 현재 설정을 계속 유지됩니다..!!! ");
}

} // namespace

// ---- the shared window --------------------------------------------------------------------

SettingsLineDialog::SettingsLineDialog(const QString& className, const QString& caption, const QString& fileName)
    : QDialog(nullptr, Qt::Window | Qt::WindowStaysOnTopHint), m_fileName(fileName) {
    setObjectName(className);
    setWindowTitle(caption);
    setModal(false);
    // The dialog owns this empty layout. The derived constructors fetch it with layout() and cast
    // it to QVBoxLayout, so changing its type here would break their static_cast.
    new QVBoxLayout(this);
}

QString SettingsLineDialog::readValue() const { return SettingsFile::readLine(m_fileName); }

// Reports a failure itself, with the file's path, so callers need no box of their own; the result
// only tells them whether to go on.
bool SettingsLineDialog::writeValue(const QString& value) {
    if (SettingsFile::writeLine(m_fileName, value))
        return true;
    Dialogs::error(kWriteFailed + SettingsFile::path(m_fileName));
    return false;
}

// The buttons belong to the dialog at once, but the returned row has no parent until the caller
// adds it to its layout. Each handler is connected with the dialog as context, so it is dropped
// when the dialog is destroyed.
QHBoxLayout* SettingsLineDialog::buttonRow(const QList<ButtonDef>& buttons) {
    auto* row = new QHBoxLayout;
    for (const ButtonDef& d : buttons) {
        QPushButton* b = InputHelpers::button(this, d.objectName.toLatin1().constData(), d.text);
        connect(b, &QPushButton::clicked, this, d.handler);
        row->addWidget(b);
    }
    return row;
}

void SettingsLineDialog::styleField(QLineEdit* field) {
    QPalette p = field->palette();
    p.setColor(QPalette::Base, Qt::yellow);
    field->setPalette(p);
}

// ---- schedule times ----------------------------------------------------------------------

const QList<TimeSettingSpec>& TimeSettingDialog::specs() {
    using F = TimeMaskEdit::Format;
    // Each row holds class name, window caption, field label, field object name, format, settings
    // file and the reload button's object name. The list is a function-local static, built on the
    // first call, so the registration below can use it during static initialization. A row added
    // here gets its window registered with no further code.
    static const QList<TimeSettingSpec> list = {
        {"TBakTime_F", "백업시간 설정 프로그램", "백업시간 설정", "BakTime", F::HoursMinutesSeconds, "BAKTIME.TXT", "BakOpen"},
        {"TEopBakTime_F", "일별 백업시간 설정 프로그램", "백업시간 설정", "EopBakTime", F::HoursMinutesSeconds,
         "EopBAKTIME.TXT", "EopBakOpen"},
        {"TEopGrpTm_F", "시간별 백업시간 설정 프로그램", "백업[분] 설정", "EopGrpTm", F::MinutesSeconds, "EopGrpTM.TXT",
         "EopGrpOpen"},
        {"TElcBakTime_F", "일별 백업시간 설정 프로그램", "백업시간 설정", "ElcBakTime", F::HoursMinutesSeconds,
         "ElcBAKTIME.TXT", "ElcBakOpen"},
        {"TElcGrpTm_F", "시간별 백업시간 설정 프로그램", "백업[분] 설정", "ElcGrpTm", F::MinutesSeconds, "ElcGrpTM.TXT",
         "ElcGrpOpen"},
        {"TEopGrpOut_F", "그래프 출력시간 설정 프로그램", "출력[분] 설정", "EopGrpOut", F::MinutesSeconds,
         "EopGrpOut.TXT", "EopOutOpen"},
        {"TElcGrpOut_F", "그래프 출력시간 설정 프로그램", "출력[분] 설정", "ElcGrpOut", F::MinutesSeconds,
         "ElcGrpOut.TXT", "ElcOutOpen"},
    };
    return list;
}

// Returns a pointer into the static list, which stays valid for the program's life and must not be
// deleted, or null for an unknown name. "TElcGrpTm_F" finds the fifth row, a minutes and seconds
// field.
const TimeSettingSpec* TimeSettingDialog::specFor(const QString& className) {
    for (const TimeSettingSpec& s : specs())
        if (s.className == className)
            return &s;
    return nullptr;
}

TimeSettingDialog::TimeSettingDialog(const TimeSettingSpec& spec, QWidget* parent)
    : SettingsLineDialog(spec.className, spec.caption, spec.fileName), m_spec(spec) {
    // The flags are passed again because setParent() with a parent alone resets them, and the
    // dialog would be embedded in the parent instead of staying a window on top.
    if (parent)
        setParent(parent, windowFlags());
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(spec.label, this));
    m_field = new TimeMaskEdit(spec.format, this);
    m_field->setObjectName(spec.field);
    styleField(m_field);
    row->addWidget(m_field);
    QHBoxLayout* buttons = buttonRow({{QStringLiteral("   저  장"), QStringLiteral("BakSave"), [this] { BakSaveClick(); }},
                                      {QStringLiteral("불러오기"), spec.reloadButton, [this] { ReloadClick(); }},
                                      {QStringLiteral("  종  료"), QStringLiteral("BtnCLOSE"), [this] { BtnCLOSEClick(); }}});
    auto* note = new QLabel(kNote, this);
    note->setWordWrap(true);
    auto* box = static_cast<QVBoxLayout*>(layout());
    box->addLayout(row);
    box->addLayout(buttons);
    box->addWidget(note);
    // Must come after m_field is created, since it fills and focuses that field.
    FormCreate();
}

// Serves both the first load and the reload button; on a reload, text typed but not saved is
// replaced by the stored line.
void TimeSettingDialog::FormCreate() {
    m_field->setStoredText(readValue());
    m_field->setFocus();
}

// An incomplete or impossible time never reaches the file: the box shows an example in the
// window's own format and the focus returns to the field.
void TimeSettingDialog::BakSaveClick() {
    if (!m_field->time().isValid()) {
        Dialogs::warning(m_spec.format == TimeMaskEdit::HoursMinutesSeconds
                             ? QStringLiteral("설정할 시간을 정확히 입력하세요. (예: 23:00:00)")
                             : QStringLiteral("설정할 분과 초를 정확히 입력하세요. (예: 05:00)"));
        m_field->setFocus();
        return;
    }
    // Stores the field's mask text, which FormCreate() later hands back to setStoredText(). If the
    // write fails, the entry stays in the field for another try.
    writeValue(m_field->maskText());
}

// Rereads the file and then passes its name to SettingsNotifier. BakSaveClick() makes no such call
// itself, so here it is the reload button that announces a saved time.
void TimeSettingDialog::ReloadClick() {
    FormCreate();
    SettingsNotifier::notify(m_fileName);
}

// ---- program paths -----------------------------------------------------------------------

const QList<PathSettingSpec>& PathSettingDialog::specs() {
    // Derives the longer texts from each short row once, on the first call. For "PDF파일" the label
    // becomes "현재 설정된 PDF파일 경로" and the question starts with "PDF파일 경로를 저장하면". The title serves
    // twice, as the window's heading and as the caption of the save question.
    static const QList<PathSettingSpec> list = [] {
        struct Row {
            const char* className;
            const char* what;    // "PDF파일"
            const char* caption; // window caption
            const char* title;   // title panel and question caption
            const char* field;
            const char* fileName;
            bool upper;
        };
        const Row rows[] = {
            {"TPDFCourse_F", "PDF파일", "PDF 파일 경로설정 프로그램", "PDF파일 경로설정", "ED_PDFCourse", "PDFCourse.TXT", false},
            {"TCADCourse_F", "CAD파일", "CAD 파일 경로설정 프로그램", "CAD파일 경로설정", "ED_CADCourse", "CADCourse.TXT", false},
            {"TPNTCourse_F", "파워포인트 파일", "파워포인트 파일 경로설정 프로그램", "파워포인트 파일 경로설정", "ED_PNTCourse",
             "PNTCourse.TXT", false},
            {"TPaintCourse_F", "그림판 파일", "그림판 파일 경로설정 프로그램", "그림판 파일 경로설정", "ED_PaintCourse",
             "PaintCourse.TXT", false},
            {"TSMS_PATH_F", "문자전송 프로그램", "문자전송 프로그램 경로설정 프로그램", "문자전송 프로그램 경로설정", "ED_SMS_PATH",
             "SMS_PATH.TXT", true},
        };
        QList<PathSettingSpec> out;
        for (const Row& r : rows) {
            const QString what = QString::fromUtf8(r.what);
            out.append({QString::fromUtf8(r.className), QString::fromUtf8(r.caption), QString::fromUtf8(r.title),
                        QString::fromUtf8(r.field), QStringLiteral("현재 설정된 ") + what + QStringLiteral(" 경로"),
                        QString::fromUtf8(r.fileName), pathQuestion(what), QString::fromUtf8(r.title), r.upper});
        }
        return out;
    }();
    return list;
}

PathSettingDialog::PathSettingDialog(const PathSettingSpec& spec, QWidget* parent)
    : SettingsLineDialog(spec.className, spec.caption, spec.fileName), m_spec(spec) {
    if (parent)
        setParent(parent, windowFlags());
    auto* title = new QLabel(spec.title, this);
    title->setAlignment(Qt::AlignCenter);
    auto* label = new QLabel(spec.label, this);
    // Upper case is asked for in the TSMS_PATH_F row alone; the other paths stay as typed.
    m_field = InputHelpers::edit(this, spec.field.toLatin1().constData(), kPathLength,
                                 spec.upperCase ? InputHelpers::LetterCase::Upper : InputHelpers::LetterCase::AsTyped);
    styleField(m_field);
    QHBoxLayout* buttons = buttonRow({{QStringLiteral("저장"), QStringLiteral("BTNSAVE"), [this] { BTNSAVEClick(); }},
                                      {QStringLiteral("불러오기"), QStringLiteral("BtnOpen"), [this] { BtnOpenClick(); }},
                                      {QStringLiteral("종료"), QStringLiteral("BtnCLOSE1"), [this] { BtnCLOSEClick(); }}});
    auto* box = static_cast<QVBoxLayout*>(layout());
    box->addWidget(title);
    box->addWidget(label);
    box->addWidget(m_field);
    box->addLayout(buttons);
    // The height comes from the finished layout, so this has to follow the last addLayout().
    resize(520, sizeHint().height());
    FormCreate();
}

void PathSettingDialog::FormCreate() { m_field->setText(readValue()); }

// Declining the question leaves both file and field alone. After a successful write the field is
// loaded again, so it shows what the file now holds; after a failed one the typed text stays.
void PathSettingDialog::BTNSAVEClick() {
    if (!Dialogs::askYesNo(m_spec.question, m_spec.questionCaption))
        return;
    if (writeValue(m_field->text()))
        FormCreate();
}

// Unlike the button with the same caption in the time windows, this one picks a file and does not
// reread the setting. The choice only fills the field and is stored by BTNSAVEClick(); a cancelled
// dialog gives an empty name and changes nothing.
void PathSettingDialog::BtnOpenClick() {
    const QString file = Dialogs::openFileName(m_spec.title, QString(), QStringLiteral("*.*"));
    if (!file.isEmpty())
        m_field->setText(file);
}

// ---- client mode -------------------------------------------------------------------------

TCLIENT_SRV_F::TCLIENT_SRV_F(QWidget* parent)
    : SettingsLineDialog(QStringLiteral("TCLIENT_SRV_F"), QStringLiteral("서버 클라이언트 설정"),
                         QString::fromLatin1(FileName)) {
    if (parent)
        setParent(parent, windowFlags());
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("ODBC 설정"), this));
    // Upper case matches the TRUE and FALSE spellings shown in the hints below.
    m_field = InputHelpers::edit(this, "False_Oh", kPathLength, InputHelpers::LetterCase::Upper);
    styleField(m_field);
    row->addWidget(m_field);
    QHBoxLayout* buttons =
        buttonRow({{QStringLiteral("   저  장"), QStringLiteral("False_OhSave"), [this] { False_OhSaveClick(); }},
                   {QStringLiteral("불러오기"), QStringLiteral("BakOpen"), [this] { BakOpenClick(); }},
                   {QStringLiteral("  종  료"), QStringLiteral("BtnCLOSE"), [this] { BtnCLOSEClick(); }}});
    auto* box = static_cast<QVBoxLayout*>(layout());
    box->addLayout(row);
    box->addLayout(buttons);
    box->addWidget(new QLabel(QStringLiteral(">> 설정방법 <<"), this));
    box->addWidget(new QLabel(QStringLiteral("공인IP ODBC  = TRUE"), this));
    box->addWidget(new QLabel(QStringLiteral("ODB 단독설정 = FALSE"), this));
    FormCreate();
}

void TCLIENT_SRV_F::FormCreate() {
    m_field->setText(readValue());
    m_field->setFocus();
}

void TCLIENT_SRV_F::False_OhSaveClick() {
    Dialogs::show(QStringLiteral("프로그램을 종료하고 다시 실행 하여야 설정이 적용됩니다"));
    writeValue(m_field->text());
}

// Discards unsaved typing in favour of the stored line, then announces the file, as the time
// windows' reload does.
void TCLIENT_SRV_F::BakOpenClick() {
    FormCreate();
    SettingsNotifier::notify(m_fileName);
}

// ---- registration ------------------------------------------------------------------------

namespace {
// The constant exists for its initializer, which runs the registrations while the program loads.
// The factories capture each spec by value, so they do not depend on the loop variable when a
// window is created later.
const bool registered = [] {
    // Closing only hides them: a later opening shows the value the field held.
    using Screens::Closing;
    using Screens::WindowKind;
    for (const TimeSettingSpec& s : TimeSettingDialog::specs())
        Screens::registerScreen(s.className, [s] { return new TimeSettingDialog(s); }, WindowKind::StayOnTop,
                                Closing::Hide);
    for (const PathSettingSpec& s : PathSettingDialog::specs())
        Screens::registerScreen(s.className, [s] { return new PathSettingDialog(s); }, WindowKind::StayOnTop,
                                Closing::Hide);
    Screens::registerScreen<TCLIENT_SRV_F>(WindowKind::StayOnTop, Closing::Hide);
    return true;
}();
} // namespace
