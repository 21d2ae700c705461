/*
 * Edits one notice in a rich-text editor that can be filled from, and saved to, either a database
 * row or a file on disk. Setting the hidden code field triggers the database load and
 * Btn_SaveClick writes the row back, while LoadFile and saveTo handle files and set the document
 * name that SaveClick reuses. The font and style slots go through applyFormat to the editor, whose
 * cursor and format signals come back to SelectionChange; m_updating breaks that loop. The
 * document's modified flag tells whether a dropped file may replace the text without asking.
 */
#include "shell/Motice.h"
#include "common/base/StoredRichText.h"

#include "common/base/Screens.h"
#include "core/DM.h"
#include "platform/Dialogs.h"
#include "shell/NoticeText.h"
#include "shell/Notices.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// A namespace-scope object, so its constructor runs during static initialisation and this class
// needs no explicit registration call.
const Screens::Registrar<TMotice_F> registrar(Screens::WindowKind::OwnWindow);

QString& startFileOverride() {
    static QString path;
    return path;
}
// Kept apart from the path so that an empty path can also be an override: showEvent then loads no
// file, even when the program has a first argument.
bool& startFileOverridden() {
    static bool set = false;
    return set;
}
} // namespace

QString TMotice_F::untitledName() { return QStringLiteral("공지사항 프로그램"); }

void TMotice_F::setStartFile(const QString& path) {
    startFileOverride() = path;
    startFileOverridden() = true;
}

// buildUi must come first, because it connects the signal through which Sp_Motice_CDClick loads
// the notice. A failed read throws DbError out of this constructor.
TMotice_F::TMotice_F(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TMotice_F"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    buildUi();

    // FormCreate
    Sp_Motice_CDClick(); // loads the stored notice
    setDocumentName(untitledName());
    SelectionChange();
    QFont f = QApplication::font();
    QTextCharFormat cf;
    cf.setFontFamilies({f.family()});
    // pointSizeF() is -1 when the application font is sized in pixels; 9 points is used then.
    cf.setFontPointSize(f.pointSizeF() > 0 ? f.pointSizeF() : 9);
    RI_MOTICE_NM->mergeCurrentCharFormat(cf);
    // Cleared last, so that nothing done while setting up counts as a user's edit.
    RI_MOTICE_NM->document()->setModified(false);
}

// The bar becomes the parent and owns the button; the returned pointer is only for the member that
// refers to it.
QToolButton* TMotice_F::toolButton(QToolBar* bar, const char* name, const QString& text, bool checkable) {
    auto* b = new QToolButton(bar);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setCheckable(checkable);
    bar->addWidget(b);
    return b;
}

// The connections are made at the very end. Filling FontName already changes its current text, and
// FontNameChange would reach applyFormat while RI_MOTICE_NM is still null.
void TMotice_F::buildUi() {
    resize(760, 560);
    setStyleSheet(QStringLiteral("TMotice_F { background: rgb(179,255,255); }"));
    // A QWidget subclass does not paint its style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    auto* root = new QVBoxLayout(this);

    auto* title = new QHBoxLayout;
    auto* titleLabel = new QLabel(QStringLiteral("☆공 지 사 항☆"), this);
    titleLabel->setAlignment(Qt::AlignCenter);
    QFont tf = titleLabel->font();
    tf.setPointSize(16);
    tf.setBold(true);
    titleLabel->setFont(tf);
    Btn_Font1 = new QPushButton(QStringLiteral("폰 트"), this);
    Btn_Font1->setObjectName(QStringLiteral("Btn_Font1"));
    Btn_Font1->setToolTip(QStringLiteral(
        " 변경할 글자에 블럭을 설정하고 버튼을 누르면 문자의 글꼴,크기,색상을 한번에 변경하 하실 수 있습니다."));
    ED_MOTICE_CD = new QLineEdit(this);
    ED_MOTICE_CD->setObjectName(QStringLiteral("ED_MOTICE_CD"));
    ED_MOTICE_CD->hide();
    Sp_Motice_CD = new QPushButton(this);
    Sp_Motice_CD->setObjectName(QStringLiteral("Sp_Motice_CD"));
    Sp_Motice_CD->hide();
    title->addWidget(titleLabel, 1);
    title->addWidget(Btn_Font1);
    root->addLayout(title);

    StandardToolBar = new QToolBar(this);
    StandardToolBar->setObjectName(QStringLiteral("StandardToolBar"));
    Delete_Scr = toolButton(StandardToolBar, "Delete_Scr", QStringLiteral("새로"));
    Images = toolButton(StandardToolBar, "Images", QStringLiteral("열기"));
    Save = toolButton(StandardToolBar, "Save", QStringLiteral("저장"));
    Save_As = toolButton(StandardToolBar, "Save_As", QStringLiteral("다른이름"));
    Printer = toolButton(StandardToolBar, "Printer", QStringLiteral("인쇄"));
    FontName = new QComboBox(StandardToolBar);
    FontName->setObjectName(QStringLiteral("FontName"));
    FontName->setMaxVisibleItems(10);
    FontName->setStyleSheet(QStringLiteral("background: yellow;"));
    QStringList families = QFontDatabase::families();
    families.sort();
    FontName->addItems(families);
    StandardToolBar->addWidget(FontName);
    FontSize = new QSpinBox(StandardToolBar);
    FontSize->setObjectName(QStringLiteral("FontSize"));
    // Zero has to stay in the range: SelectionChange shows it when the format at the cursor has no
    // point size, and FontSizeChange ignores it.
    FontSize->setRange(0, 400);
    FontSize->setStyleSheet(QStringLiteral("background: yellow;"));
    StandardToolBar->addWidget(FontSize);
    BoldButton = toolButton(StandardToolBar, "BoldButton", QStringLiteral("B"), true);
    ItalicButton = toolButton(StandardToolBar, "ItalicButton", QStringLiteral("I"), true);
    UnderlineButton = toolButton(StandardToolBar, "UnderlineButton", QStringLiteral("U"), true);
    LeftAlign = toolButton(StandardToolBar, "LeftAlign", QStringLiteral("왼쪽"), true);
    CenterAlign = toolButton(StandardToolBar, "CenterAlign", QStringLiteral("가운데"), true);
    RightAlign = toolButton(StandardToolBar, "RightAlign", QStringLiteral("오른쪽"), true);
    // The group makes the three buttons exclusive. The ids are indexes into byTag in
    // AlignButtonClick, and they do not follow the order on the toolbar: right is 1 and centre is
    // 2.
    auto* align = new QButtonGroup(this);
    align->addButton(LeftAlign, 0);
    align->addButton(RightAlign, 1);
    align->addButton(CenterAlign, 2);
    Letters_Color = toolButton(StandardToolBar, "Letters_Color", QStringLiteral("바탕색"));
    Letters_Color->setToolTip(
        QStringLiteral(" 변경할 글자에 블럭을 설정하고 클릭하면 글자의 바탕 색상을 설정 하실 수 있습니다."));
    Desktop_Color = toolButton(StandardToolBar, "Desktop_Color", QStringLiteral("글자색"));
    Desktop_Color->setToolTip(QStringLiteral(" 변경할 글자에 블럭을 설정하고 클릭하면 글자에 색상을 설정 하실 수 있습니다."));
    EditUndo = toolButton(StandardToolBar, "EditUndo", QStringLiteral("취소"));
    root->addWidget(StandardToolBar);

    RI_MOTICE_NM = new NoticeTextEdit(this);
    RI_MOTICE_NM->setObjectName(QStringLiteral("RI_MOTICE_NM"));
    RI_MOTICE_NM->setFrameShape(QFrame::NoFrame);
    RI_MOTICE_NM->setStyleSheet(QStringLiteral("background: yellow;"));
    root->addWidget(RI_MOTICE_NM, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("※.글자수 초과와 특수문자 입력시 저장되지 않습니다."), this), 1);
    Btn_Save = new QPushButton(QStringLiteral("저장"), this);
    Btn_Save->setObjectName(QStringLiteral("Btn_Save"));
    Btn_CLOSE = new QPushButton(QStringLiteral("종료"), this);
    Btn_CLOSE->setObjectName(QStringLiteral("Btn_CLOSE"));
    bottom->addWidget(Btn_Save);
    bottom->addWidget(Btn_CLOSE);
    root->addLayout(bottom);

    connect(ED_MOTICE_CD, &QLineEdit::textChanged, this, [this] { ED_MOTICE_CDChange(); });
    connect(Sp_Motice_CD, &QPushButton::clicked, this, [this] { Sp_Motice_CDClick(); });
    connect(Btn_Save, &QPushButton::clicked, this, [this] { Btn_SaveClick(); });
    connect(Btn_CLOSE, &QPushButton::clicked, this, [this] { Btn_CLOSEClick(); });
    connect(Btn_Font1, &QPushButton::clicked, this, [this] { Btn_Font1Click(); });
    connect(Delete_Scr, &QToolButton::clicked, this, [this] { Delete_ScrClick(); });
    connect(Images, &QToolButton::clicked, this, [this] { ImagesClick(); });
    connect(Save, &QToolButton::clicked, this, [this] { SaveClick(); });
    connect(Save_As, &QToolButton::clicked, this, [this] { Save_AsClick(); });
    connect(Printer, &QToolButton::clicked, this, [this] { PrinterClick(); });
    connect(FontName, &QComboBox::currentTextChanged, this, [this] { FontNameChange(); });
    connect(FontSize, &QSpinBox::valueChanged, this, [this] { FontSizeChange(); });
    connect(BoldButton, &QToolButton::clicked, this, [this] { BoldButtonClick(); });
    connect(ItalicButton, &QToolButton::clicked, this, [this] { ItalicButtonClick(); });
    connect(UnderlineButton, &QToolButton::clicked, this, [this] { UnderlineButtonClick(); });
    connect(align, &QButtonGroup::idClicked, this, [this](int tag) { AlignButtonClick(tag); });
    // The two colour buttons are connected crosswise on purpose of their captions: Letters_Color
    // is labelled as the background colour and Desktop_Color as the text colour, while the slots
    // are named the other way round. Connecting by matching names would swap what the buttons do.
    connect(Letters_Color, &QToolButton::clicked, this, [this] { Desktop_ColorClick(); });
    connect(Desktop_Color, &QToolButton::clicked, this, [this] { Letters_ColorClick(); });
    connect(EditUndo, &QToolButton::clicked, this, [this] { EditUndoClick(); });
    // Both signals are needed. Moving to a paragraph with another alignment but the same character
    // format reports only the cursor, and a format change at a resting cursor reports only the
    // format.
    connect(RI_MOTICE_NM, &QTextEdit::cursorPositionChanged, this, [this] { SelectionChange(); });
    connect(RI_MOTICE_NM, &QTextEdit::currentCharFormatChanged, this, [this] { SelectionChange(); });
    connect(RI_MOTICE_NM, &NoticeTextEdit::filesDropped, this, [this](const QStringList& p) { FilesDropped(p); });
}

bool TMotice_F::hasUnsavedEdits() const { return RI_MOTICE_NM->document()->isModified(); }

void TMotice_F::setDocumentName(const QString& name) {
    m_documentName = name;
    updateCaption();
}

// Only the last part of the path is shown, so "C:/docs/a.html" gives "a.html - " and the
// application title. The untitled name holds no slash and appears whole.
void TMotice_F::updateCaption() {
    setWindowTitle(QStringLiteral("%1 - %2").arg(QFileInfo(m_documentName).fileName(), Dialogs::applicationTitle()));
}

// QLineEdit sends textChanged only when the text really differs, so calling this while the code is
// already in place loads nothing. To force a reload the field must be emptied first.
void TMotice_F::Sp_Motice_CDClick() { ED_MOTICE_CD->setText(QString::fromLatin1(NoticeCode)); }

void TMotice_F::ED_MOTICE_CDChange() {
    // Any change (the alarm empties the code) puts the one code back, which loads the notice.
    if (ED_MOTICE_CD->text() != QLatin1String(NoticeCode)) {
        // setText sends textChanged again, so the load happens in the nested call, where the code
        // matches. Returning here keeps the notice from being loaded twice.
        Sp_Motice_CDClick();
        return;
    }
    loadStoredNotice();
}

void TMotice_F::loadStoredNotice() {
    QSqlQuery q = DM->newQuery();
    if (!DM->OpenQuery(q, QStringLiteral("SELECT MOTICE_NM FROM TF_MOTICE WHERE MOTICE_CD = ?"),
                       {ED_MOTICE_CD->text().trimmed()}))
        throw DbError(DM->lastError());
    // Read as bytes because Btn_SaveClick stores the HTML as UTF-8 bytes; change both sides
    // together. A missing row gives an empty array, not an error.
    const QByteArray stored = q.next() ? q.value(0).toByteArray() : QByteArray();
    NoticeFiles::setStoredText(RI_MOTICE_NM, stored);
    // Replacing the text may mark the document as modified, yet it now equals what is stored.
    RI_MOTICE_NM->document()->setModified(false);
}

// Returns true only when the row was written. Blank text, a refused question and a database error
// each give false and leave the modified flag as it was.
bool TMotice_F::Btn_SaveClick() {
    if (RI_MOTICE_NM->toPlainText().trimmed().isEmpty()) {
        Dialogs::message(QStringLiteral("공지명을 지정후 작업하시요..."), QStringLiteral("공지명 점검"),
                         Dialogs::Icon::Information);
        RI_MOTICE_NM->setFocus();
        return false;
    }
    if (!Dialogs::askYesNo(QStringLiteral("입력된 데이타를 저장 하시겠습니까?"), QStringLiteral("저장확인")))
        return false;
    // The one notice row, created when it is not there yet.
    const bool ok = Notices::storeNoticeRow(ED_MOTICE_CD->text(), {QStringLiteral("MOTICE_NM")},
                                            {RI_MOTICE_NM->storedHtml().toUtf8()});
    if (!ok) {
        Dialogs::message(QStringLiteral("공지사항 DB 테이터 저장도중 오류발생...!!!"), QStringLiteral("오류확인"),
                         Dialogs::Icon::Information);
        return false;
    }
    RI_MOTICE_NM->document()->setModified(false);
    RI_MOTICE_NM->setFocus();
    return true;
}

void TMotice_F::Btn_CLOSEClick() { close(); }

// Only the editor and the document name are reset; the stored notice stays until Btn_SaveClick.
// With the untitled name back, the next SaveClick asks for a path instead of writing over the file
// that was open.
void TMotice_F::Delete_ScrClick() {
    setDocumentName(untitledName());
    RI_MOTICE_NM->clear();
    RI_MOTICE_NM->setAlignment(Qt::AlignLeft);
    QTextCharFormat cf;
    cf.setFontFamilies({QStringLiteral("굴림")});
    cf.setFontPointSize(9);
    cf.setForeground(Qt::black);
    // Replaces the whole format rather than merging, so bold, italic or a background colour from
    // the earlier text does not carry over to new typing.
    RI_MOTICE_NM->setCurrentCharFormat(cf);
    RI_MOTICE_NM->document()->setModified(false);
}

namespace {
// A file that cannot be read or written: a box with the path and the reason.
bool fileDone(bool ok, const QString& what, const QString& path, const QString& error) {
    // The three-argument arg() fills all places in one pass, so a path that itself contains "%3"
    // is shown unchanged. The result is passed through for the caller to test.
    if (!ok)
        Dialogs::message(QStringLiteral("%1\n%2\n%3").arg(what, path, error), QStringLiteral("알림"),
                         Dialogs::Icon::Information);
    return ok;
}
} // namespace

bool TMotice_F::LoadFile(const QString& path) {
    // fileDone takes this by reference and reads it only after loadFile has returned, so the order
    // in which the arguments are evaluated does not matter.
    QString error;
    if (!fileDone(NoticeFiles::loadFile(RI_MOTICE_NM, path, &error), QStringLiteral("파일을 읽을 수 없습니다."),
                  path, error))
        return false;
    // Set only after a successful load. A failed one keeps the earlier name, and with it the file
    // that SaveClick writes to.
    setDocumentName(path);
    RI_MOTICE_NM->setFocus();
    return true;
}

void TMotice_F::ImagesClick() {
    const QString path = Dialogs::openFileName(QStringLiteral("열기"), {}, NoticeFiles::openFilter());
    if (!path.isEmpty())
        LoadFile(path);
    setWindowTitle(QStringLiteral("Number of objects : %1").arg(RI_MOTICE_NM->pictureCount()));
}

bool TMotice_F::saveTo(const QString& path) {
    QString error;
    if (!fileDone(NoticeFiles::saveFile(RI_MOTICE_NM, path, &error), QStringLiteral("파일을 저장할 수 없습니다."),
                  path, error))
        return false;
    // After a save under a new name, later calls of SaveClick go to that file.
    setDocumentName(path);
    return true;
}

// The untitled name doubles as the mark for "no file yet", so it is compared as text. A document
// with a path is written back without a question.
bool TMotice_F::SaveClick() {
    return m_documentName == untitledName() ? Save_AsClick() : saveTo(m_documentName);
}

bool TMotice_F::Save_AsClick() {
    QString path = Dialogs::saveFileName(QStringLiteral("다른 이름으로 저장"), {}, NoticeFiles::saveFilter());
    if (path.isEmpty())
        return false;
    // The suffix is added before the existence check, so the overwrite question is about the file
    // really written: "notice" becomes "notice.html", while "notice.txt" stays as it is.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".html");
    if (QFileInfo::exists(path) &&
        Dialogs::message(QStringLiteral("OK to overwrite %1").arg(path), {}, Dialogs::Icon::Question,
                         Dialogs::Yes | Dialogs::No | Dialogs::Cancel) != Dialogs::Yes)
        return false;
    return saveTo(path);
}

void TMotice_F::PrinterClick() {
    QPrinter printer(QPrinter::HighResolution);
    if (!Dialogs::printSetup(&printer))
        return;
    printer.setDocName(m_documentName);
    RI_MOTICE_NM->document()->print(&printer);
}

// Merging changes only the properties set in cf, so each slot fills in just its own: choosing a
// font name leaves size, bold and colour alone.
void TMotice_F::applyFormat(const QTextCharFormat& cf) {
    // Nothing while the toolbar is being brought into line with the selection.
    if (!m_updating)
        RI_MOTICE_NM->mergeCurrentCharFormat(cf);
}

void TMotice_F::FontNameChange() {
    QTextCharFormat cf;
    cf.setFontFamilies({FontName->currentText()});
    applyFormat(cf);
}

void TMotice_F::FontSizeChange() {
    // Zero means that no size is known, not a size to apply.
    if (FontSize->value() <= 0)
        return;
    QTextCharFormat cf;
    cf.setFontPointSize(FontSize->value());
    applyFormat(cf);
}

void TMotice_F::BoldButtonClick() {
    QTextCharFormat cf;
    // A checkable button has already switched when clicked arrives, so isChecked() is the state
    // the user wants.
    cf.setFontWeight(BoldButton->isChecked() ? QFont::Bold : QFont::Normal);
    applyFormat(cf);
}

void TMotice_F::ItalicButtonClick() {
    QTextCharFormat cf;
    cf.setFontItalic(ItalicButton->isChecked());
    applyFormat(cf);
}

void TMotice_F::UnderlineButtonClick() {
    QTextCharFormat cf;
    cf.setFontUnderline(UnderlineButton->isChecked());
    applyFormat(cf);
}

void TMotice_F::AlignButtonClick(int tag) {
    static const Qt::Alignment byTag[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    if (tag >= 0 && tag <= 2)
        RI_MOTICE_NM->setAlignment(byTag[tag]);
    // Changing the alignment alters the paragraph, not the cursor or the character format, so the
    // buttons are brought into line by hand.
    SelectionChange();
}

void TMotice_F::Desktop_ColorClick() {
    // The present colour goes in and the chosen one comes back in the same variable; it is applied
    // only when chooseColor returns true.
    QColor c = RI_MOTICE_NM->textBackgroundColor();
    if (Dialogs::chooseColor(c))
        RI_MOTICE_NM->setTextBackgroundColor(c);
}

void TMotice_F::Letters_ColorClick() {
    QColor c = RI_MOTICE_NM->textColor();
    if (Dialogs::chooseColor(c))
        RI_MOTICE_NM->setTextColor(c);
}

void TMotice_F::EditUndoClick() { RI_MOTICE_NM->undo(); }

void TMotice_F::Btn_Font1Click() { StoredRichText::chooseSelectionFont(RI_MOTICE_NM, false); }

void TMotice_F::SelectionChange() {
    // setValue and setCurrentText below trigger FontSizeChange and FontNameChange. Without the
    // flag, merely moving the cursor or selecting would write the displayed values back into the
    // text: a size of 10.5 shows as 11 and would become 11.
    m_updating = true;
    const QTextCharFormat cf = RI_MOTICE_NM->currentCharFormat();
    BoldButton->setChecked(cf.fontWeight() >= QFont::Bold);
    ItalicButton->setChecked(cf.fontItalic());
    UnderlineButton->setChecked(cf.fontUnderline());
    FontSize->setValue(qRound(cf.fontPointSize()));
    const QStringList fams = cf.fontFamilies().toStringList();
    // Text without a font family of its own is drawn in the document's default font, so that name
    // is shown.
    FontName->setCurrentText(fams.isEmpty() ? RI_MOTICE_NM->document()->defaultFont().family() : fams.first());
    const Qt::Alignment a = RI_MOTICE_NM->alignment();
    // Left is whatever is neither right nor centred, which includes justified text. An exclusive
    // group ignores unchecking its checked button, so it is the setChecked(true) call that moves
    // the mark.
    LeftAlign->setChecked(!(a & (Qt::AlignRight | Qt::AlignHCenter)));
    RightAlign->setChecked(bool(a & Qt::AlignRight));
    CenterAlign->setChecked(bool(a & Qt::AlignHCenter));
    m_updating = false;
}

void TMotice_F::FilesDropped(const QStringList& paths) {
    if (paths.isEmpty())
        return;
    // Yes goes on only after a successful save, No drops the edits, and any other answer leaves
    // the editor untouched.
    if (hasUnsavedEdits()) {
        const int answer = Dialogs::message(QStringLiteral("Save changes to %1?").arg(m_documentName), {},
                                            Dialogs::Icon::Question, Dialogs::Yes | Dialogs::No | Dialogs::Cancel);
        if (answer == Dialogs::Yes) {
            if (!SaveClick())
                return; // nothing saved: keep the edits
        } else if (answer != Dialogs::No) {
            return;
        }
    }
    // Only the first path is loaded; the others are ignored.
    LoadFile(paths.first());
}

void TMotice_F::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The window is hidden rather than closed, so it can be shown many times. Centring and the
    // start file belong to the first show alone; later ones keep the position and the text.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // With a free area of 1920 by 1040 at the origin and a window of 760 by 560, the centres are
    // (959,519) and (379,279), which puts the window at (580,240).
    if (QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
    RI_MOTICE_NM->setFocus();
    // value(1) gives an empty string when the program was started without arguments. An argument
    // that is not an existing file is passed over without a message.
    const QString start =
        startFileOverridden() ? startFileOverride() : QCoreApplication::arguments().value(1);
    if (!start.isEmpty() && QFileInfo(start).isFile())
        LoadFile(start);
}

void TMotice_F::closeEvent(QCloseEvent* e) {
    // Kept alive for the next show.
    e->ignore();
    // Btn_CLOSEClick arrives here too through close(), which returns false because the event was
    // ignored.
    hide();
}
