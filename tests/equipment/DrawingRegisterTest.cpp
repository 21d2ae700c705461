// What the drawing module's two registers do beyond the registers' common table of cases: the
// location's drawing beside the inputs, the quantity subtotals of the rated data's print, and
// what is refused before a save.
#include "equipment/DrawingRegister.h"
#include "EquipTesting.h"
#include "common/registration/LookupDialog.h"
#include "equipment/DrawingStore.h"

#include <QCheckBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QTableView>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;
using namespace EquipTesting;

namespace {

// The printed lines, blanks inside a line kept as single blanks.
QStringList pdfLines(const QString& pdf) {
    QProcess p;
    p.start(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    p.waitForFinished();
    QStringList lines;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
        if (!line.trimmed().isEmpty())
            lines << QString(line).remove(QChar(1)).simplified();
    return lines;
}

class DrawingRegisters : public EquipFixture {
protected:
    QString bitmap(const QString& name, QColor colour) {
        QImage image(60, 40, QImage::Format_RGB888);
        image.fill(colour);
        const QString path = programDir() + u"/"_s + name;
        EXPECT_TRUE(image.save(path, "BMP"));
        return path;
    }
};

TEST_F(DrawingRegisters, TheLocationShowsTheDrawingOfExactlyItsCode) {
    exec(u"INSERT INTO TF_DRW_IMG (EQM_CODE, EQM_NM) VALUES ('PM-10', '급수 펌프')"_s);
    exec(u"INSERT INTO TF_DRW_IMG (EQM_CODE, EQM_NM) VALUES ('PM-1', '배수 펌프')"_s);
    ASSERT_EQ(PictureStore::Store(DrawingStore::definition(), 0, bitmap(u"a.bmp"_s, Qt::red),
                                  {{u"DWIMG_CD"_s, u"PM-10"_s}, {u"DWIMG_NM"_s, u"급수 펌프"_s}}),
              PictureStore::Result::Stored);
    auto* s = open<TFDW6011_F>();
    s->spAPPENDClick(2);
    QLineEdit* code = ed(s, u"ED_EQM_CODE"_s);
    code->setText(u"PM-10"_s);
    EXPECT_EQ(s->drawing().pixelColor(1, 1), QColor(Qt::red));
    // A code that only begins the one with a drawing shows none, while its row is loaded.
    code->setText(u"PM-1"_s);
    EXPECT_TRUE(s->drawing().isNull());
    EXPECT_EQ(ed(s, u"ED_EQM_NM"_s)->text(), u"배수 펌프"_s);

    // "그림넣기" only previews: nothing is stored, and the next change of the code replaces it.
    dialogs().fileAnswers << bitmap(u"b.bmp"_s, Qt::blue);
    click(s, u"ImageBtn1"_s);
    EXPECT_EQ(s->drawing().pixelColor(1, 1), QColor(Qt::blue));
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_DWING_IMG"_s), 1);
    code->clear();
    EXPECT_TRUE(s->drawing().isNull());

    // The lookup's slot 0 writes the code, which loads the row and its drawing.
    LookupDialog* look = LookupDialog::open(u"TEQM_CODE_F"_s, 0);
    ASSERT_NE(look, nullptr);
    look->searchEdit()->setText(u"급수"_s);
    ASSERT_EQ(look->list()->rowCount(), 1);
    look->grid()->setCurrentIndex(look->list()->index(0, 0));
    look->BTN_INSERTClick();
    EXPECT_EQ(code->text(), u"PM-10"_s);
    EXPECT_EQ(ed(s, u"ED_EQM_NM"_s)->text(), u"급수 펌프"_s);
    EXPECT_FALSE(s->drawing().isNull());
}

TEST_F(DrawingRegisters, RefusedInputsKeepWhatWasTypedAndQuotesAreStoredAsTyped) {
    auto* s = open<TFDW6012_F>();
    s->spAPPENDClick(1);
    fill(s, {{u"ED_FEQ_CODE"_s, u"O'K-1"_s},
             {u"ED_FEQ_NM"_s, u"오'닐 펌프"_s},
             {u"ED_FEQ_DV"_s, u"공'조"_s},
             {u"ED_SPL_LC"_s, u"지하'1층"_s},
             {u"ED_MAK_NO"_s, u"M'1"_s},
             {u"ED_MET_COMP"_s, u"한국'기계"_s},
             {u"ED_ESBH_LC"_s, u"기계'실"_s},
             {u"ED_FEQ_FROM"_s, u"T'1"_s},
             {u"ED_FEQ_QTY"_s, u"1.5"_s}});
    // A quantity that is no whole number: a box before anything is written, the inputs kept.
    click(s, u"BTNSAVE"_s);
    EXPECT_EQ(lastText(), u"수량은 정수로 입력하시요..."_s);
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_DRW_STD"_s), 0);
    EXPECT_EQ(ed(s, u"ED_FEQ_NM"_s)->text(), u"오'닐 펌프"_s);
    // A name cannot grow past what its column holds.
    QLineEdit* name = ed(s, u"ED_FEQ_NM"_s);
    name->clear();
    typeText(name, QString(25, u'가'));
    EXPECT_EQ(name->text(), QString(20, u'가'));
    name->setText(u"오'닐 펌프"_s);
    ed(s, u"ED_FEQ_QTY"_s)->setText(u"3"_s);
    click(s, u"BTNSAVE"_s);
    const QStringList cols = {u"FEQ_CODE"_s, u"FEQ_NM"_s,   u"FEQ_DV"_s,  u"SPL_LC"_s,
                              u"MAK_NO"_s,   u"MET_COMP"_s, u"ESBH_LC"_s, u"FEQ_FROM"_s};
    const QStringList typed = {u"O'K-1"_s, u"오'닐 펌프"_s, u"공'조"_s,   u"지하'1층"_s,
                               u"M'1"_s,   u"한국'기계"_s,  u"기계'실"_s, u"T'1"_s};
    for (int i = 0; i < cols.size(); ++i)
        EXPECT_EQ(scalar(u"SELECT "_s + cols[i] + u" FROM TF_DRW_STD"_s).toString(), typed[i]) << i;
    EXPECT_EQ(scalar(u"SELECT FEQ_QTY FROM TF_DRW_STD"_s).toInt(), 3);
    // Found again as typed, through the query tab's filters.
    input(s, u"ED_QFEQ_CODE"_s)->setText(u"O'K-1"_s);
    EXPECT_EQ(input(s, u"ED_QFEQ_NM"_s)->text(), u"오'닐 펌프"_s);
    input(s, u"ED_QFEQ_CODE"_s)->setText(u"O'K"_s);
    input(s, u"ED_QFEQ_NM"_s)->setText(u"'닐"_s);
    click(s, u"BtnOK"_s);
    EXPECT_EQ(column(s->queryList()), QStringList{u"O'K-1"_s});
}

TEST_F(DrawingRegisters, RatedDataPrintAddsQuantitiesPerSortedValue) {
    const QList<std::tuple<QString, QString, QString, int>> rows = {{u"S-1"_s, u"송풍기"_s, u"공조"_s, 2},
                                                                    {u"S-2"_s, u"냉각탑"_s, u"공조"_s, 3},
                                                                    {u"S-3"_s, u"변압기"_s, u"전기"_s, 1200}};
    for (const auto& [code, name, cls, qty] : rows)
        exec(u"INSERT INTO TF_DRW_STD (FEQ_CODE, FEQ_NM, FEQ_DV, FEQ_QTY) VALUES (?, ?, ?, ?)"_s,
             {code, name, cls, qty});
    auto* s = open<TFDW6012_F>();
    auto* group = child<QCheckBox>(s, u"CK_GROUP"_s);
    EXPECT_FALSE(group->isChecked());
    QRadioButton* byClass = child(s, u"RG_SORTPITEM"_s)->findChildren<QRadioButton*>().at(1);
    // By class with subtotals: one "설비별합계" per class, then the grand total.
    byClass->click();
    EXPECT_TRUE(group->isChecked());
    const QString pdf = programDir() + u"/spec.pdf"_s;
    ASSERT_TRUE(s->printList(ListOutputMode::Pdf, pdf));
    QStringList lines = pdfLines(pdf);
    EXPECT_EQ(lines.filter(u"설비별합계"_s), (QStringList{u"설비별합계 5"_s, u"설비별합계 1,200"_s}))
        << lines.join(u'|').toStdString();
    EXPECT_EQ(lines.filter(u"전체합계"_s), QStringList{u"전체합계 1,205"_s});
    EXPECT_TRUE(lines.first().contains(u"전체설비제원정보List"_s));
    // Unticked: the grand total only; choosing an item ticks it again.
    group->setChecked(false);
    ASSERT_TRUE(s->printList(ListOutputMode::Pdf, pdf));
    lines = pdfLines(pdf);
    EXPECT_TRUE(lines.filter(u"설비별합계"_s).isEmpty());
    EXPECT_EQ(lines.filter(u"전체합계"_s), QStringList{u"전체합계 1,205"_s});
    byClass->click();
    EXPECT_TRUE(group->isChecked());
    // A class condition titles the list with the class (the title's blanks do not come back).
    input(s, u"ED_PFEQ_DV"_s)->setText(u"공조"_s);
    ASSERT_TRUE(s->printList(ListOutputMode::Pdf, pdf));
    lines = pdfLines(pdf);
    EXPECT_TRUE(lines.first().contains(u"공조설비제원정보List"_s)) << lines.join(u'|').toStdString();
    EXPECT_EQ(lines.filter(u"전체합계"_s), QStringList{u"전체합계 5"_s});
    // Saving unticks it.
    s->spAPPENDClick(2);
    ed(s, u"ED_FEQ_CODE"_s)->setText(u"S-1"_s);
    click(s, u"BTNSAVE"_s);
    EXPECT_FALSE(group->isChecked());
}

} // namespace
