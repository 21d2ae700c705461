/*
 * Edits the 23 values of the logo's settings file in a dialog and has an open logo screen take
 * them up at once. Loading copies the file's values into the fields; saving writes the filled
 * fields back, then lets the logo complete and reapply the file. A field's position ties
 * everything together: index n - 1 holds key EditN for layout, loading, saving and font choice
 * alike.
 */
#include "shell/LogoCH.h"
#include "common/base/Screens.h"
#include "platform/Dialogs.h"
#include "platform/SettingsFile.h"
#include "shell/LOGO.h"

#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

static const Screens::Registrar<TLogoCH_F> registrar(Screens::WindowKind::OwnWindow);

TLogoCH_F::TLogoCH_F(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("메인화면 문자관리 프로그램"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    for (int n = 1; n <= 23; ++n) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("Edit%1").arg(n));
        m_fields << e;
    }
    auto* v = new QVBoxLayout(this);
    auto* texts = new QFormLayout;
    const char16_t* textCaptions[] = {u"화면해상도", u"제목(안쪽)", u"제목(밖았쪽)", u"버전(안쪽)", u"버전(밖았쪽)"};
    for (int i = 0; i < 5; ++i)
        texts->addRow(QString::fromUtf16(textCaptions[i]), m_fields[i]);
    v->addLayout(texts);
    // Font groups: name field, size field, colour field.
    const char16_t* groups[] = {u"화면해상도 폰트", u"제목(안쪽) 폰트", u"버전(안쪽) 폰트", u"제목(밖았쪽) 폰트", u"버전(밖았쪽) 폰트"};
    // Edit numbers, not indexes: the file orders colours differently from fonts, with the outer
    // title before the inner version. Group 2, the inner version, thus takes its name from Edit10,
    // its size from Edit11 and its colour from Edit19.
    const int colourOf[] = {16, 17, 19, 18, 20};
    for (int g = 0; g < 5; ++g) {
        auto* box = new QGroupBox(QString::fromUtf16(groups[g]), this);
        auto* row = new QHBoxLayout(box);
        row->addWidget(m_fields[5 + 2 * g], 2);
        row->addWidget(m_fields[colourOf[g] - 1], 1);
        row->addWidget(m_fields[6 + 2 * g], 1);
        auto* b = new QPushButton(QStringLiteral("폰트"), box);
        b->setObjectName(QStringLiteral("FontBtn%1").arg(g + 1));
        // The group is captured by value, as the loop variable is gone by the time of a click.
        connect(b, &QPushButton::clicked, this, [this, g] { FontClick(g); });
        row->addWidget(b);
        v->addWidget(box);
    }
    auto* mark = new QGroupBox(QStringLiteral("마크사이즈 설정"), this);
    auto* markRow = new QFormLayout(mark);
    markRow->addRow(QStringLiteral("높이(Heigth)"), m_fields[20]);
    markRow->addRow(QStringLiteral("윈쪽(Left)"), m_fields[21]);
    markRow->addRow(QStringLiteral("폭(Width)"), m_fields[22]);
    v->addWidget(mark);
    auto* buttons = new QHBoxLayout;
    auto addButton = [&](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
        return b;
    };
    connect(addButton("ED_LogoCH_Open", QStringLiteral("불러오기")), &QPushButton::clicked, this, &TLogoCH_F::ED_LogoCH_OpenClick);
    connect(addButton("Btn_Save", QStringLiteral("저장")), &QPushButton::clicked, this, &TLogoCH_F::Btn_SaveClick);
    connect(addButton("Btn_CLOSE", QStringLiteral("종료")), &QPushButton::clicked, this, &QWidget::hide);
    v->addLayout(buttons);
    ED_LogoCH_OpenClick();
}

void TLogoCH_F::ED_LogoCH_OpenClick() {
    const QString file = QString::fromLatin1(TLOGOForm::LogoTextFile);
    if (!QFile::exists(SettingsFile::path(file))) {
        Dialogs::info(QStringLiteral("%1 파일이 없습니다.").arg(file));
        return;
    }
    for (int n = 1; n <= 23; ++n)
        m_fields[n - 1]->setText(SettingsFile::readValue(file, QStringLiteral("Edit%1").arg(n)));
}

// An empty field writes no line, so its key falls back to the logo's default. A failed write
// returns early, leaving the logo and the typed values as they were.
void TLogoCH_F::Btn_SaveClick() {
    QStringList lines;
    for (int n = 1; n <= 23; ++n)
        if (!m_fields[n - 1]->text().isEmpty())
            lines << QStringLiteral("Edit%1=%2").arg(n).arg(m_fields[n - 1]->text());
    if (!SettingsFile::writeLines(QString::fromLatin1(TLOGOForm::LogoTextFile), lines)) {
        Dialogs::info(QStringLiteral("%1 파일을 저장할 수 없습니다.").arg(QString::fromLatin1(TLOGOForm::LogoTextFile)));
        return;
    }
    // FormCreateSteps() first adds the defaults of keys left out above, then applies the file;
    // without an open logo this waits until one is created.
    if (auto* logo = Screens::find<TLOGOForm>())
        logo->FormCreateSteps();
    for (QLineEdit* e : m_fields)
        e->clear();
}

// All five groups share the last accepted font, so the dialog opens on it whichever button is
// pressed.
void TLogoCH_F::FontClick(int group) {
    QFont f = m_fontChosen ? m_font : QFont();
    if (Dialogs::chooseFont(f)) {
        m_font = f;
        m_fontChosen = true;
    }
    const int colourOf[] = {16, 17, 19, 18, 20};
    m_fields[5 + 2 * group]->setText(m_fontChosen ? m_font.family() : QString());
    m_fields[colourOf[group] - 1]->setText(QStringLiteral("clBlack"));
    m_fields[6 + 2 * group]->setText(QString::number(m_fontChosen ? m_font.pointSize() : 0));
}
