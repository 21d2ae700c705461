// The frame every uploader shares: the probe, the count, the grid after an import and a save,
// a workbook that cannot be read, closing, and the hooks other modules fill.
#include "UploadFixture.h"
#include "import/MaterialUploads.h"
#include "import/UploadModel.h"
#include "import/UploadRows.h"
#include "core/SupportLog.h"
#include "support/XlsxParts.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QGuiApplication>
#include <QProgressBar>
#include <QLabel>
#include <QRegularExpression>
#include <QTableView>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;

namespace {

class UploaderFrame : public UploadFixture {};

// The grid's rows keep every cell as it was given, across the blocks that hold them: long and
// empty cells, rows of no cells, cells past a row's end.
TEST(UploadRows, EveryCellReadsBackAcrossBlocks) {
    TextRows rows;
    QList<QStringList> given;
    for (int r = 0; r < 4000; ++r) {
        QStringList cells;
        if (r % 7 != 3)
            cells << u"코드%1"_s.arg(r) << QString() << QString(r % 500 == 0 ? 30000 : r % 90, QChar(u'가' + r % 50));
        given << cells;
        rows.append(cells);
    }
    rows.squeeze();
    ASSERT_EQ(rows.size(), given.size());
    for (int r = 0; r < given.size(); ++r) {
        ASSERT_EQ(rows.cellCount(r), given.at(r).size()) << r;
        for (int c = 0; c < 4; ++c)
            ASSERT_EQ(rows.cell(r, c).toString(), given.at(r).value(c)) << r << "," << c;
    }
}

// A key is found again however far down the sheet it comes, compared as the table compares it:
// blanks around a code, a number with leading zeros, and a key of the table's second index.
TEST(UploadRows, RepeatedKeysAreFoundAmongManyRows) {
    struct Case {
        const Upload::UploaderDecl& decl;
        QStringList (*row)(int);
        QStringList repeated;
        int firstRow;
    };
    const Case cases[] = {
        {Upload::itemDecl(),
         [](int r) { return QStringList{u"IT%1"_s.arg(r), u"품목"_s, {}, {}, {}, {}, {}, {}, u"C"_s}; },
         {u"  IT7 "_s, u"다른 품목"_s, {}, {}, {}, {}, {}, {}, u"D"_s},
         8},
        {Upload::movementDecl(),
         [](int r) {
             return QStringList{u"2024-03-01"_s, QString::number(r + 1), u"입고"_s, u"E%1"_s.arg(r % 7), u"C"_s};
         },
         {u"2024-03-01"_s, u"0021"_s, u"출고"_s, u"E9"_s, u"C"_s},
         21},
    };
    for (const Case& c : cases) {
        const std::string table = c.decl.table.toStdString();
        QList<QStringList> given;
        for (int r = 0; r < 30000; ++r)
            given << c.row(r);
        given << c.repeated;
        UploadModel model;
        model.setRows({}, int(c.decl.columns.size()), given);
        Upload::Prepared prepared;
        QList<Upload::Fault> faults;
        int count = 0;
        EXPECT_FALSE(Upload::prepareRows(c.decl, model, &prepared, &faults, &count)) << table;
        ASSERT_EQ(count, 1) << table;
        EXPECT_EQ(faults.at(0).row, 30001) << table;
        EXPECT_EQ(faults.at(0).detail, u"%1번째 줄과 키가 같습니다"_s.arg(c.firstRow)) << table;
        EXPECT_EQ(prepared.gridRows.size(), 30000) << table;
    }
}

TEST_F(UploaderFrame, AMissingTableIsToldWhenTheScreenOpens) {
    exec(u"DROP TABLE TF_STOCK"_s);
    probed(open<TStock_F>());
    ASSERT_EQ(dialogs().messages().size(), 1) << dialogs().texts().join(u'|').toStdString();
    EXPECT_EQ(dialogs().messages().at(0).text, u"자재 현재고 테이블 생성도중 에러발생!!!"_s) << dialogs().texts().join(u'|').toStdString();
    EXPECT_EQ(dialogs().messages().at(0).caption, u"오류"_s) << dialogs().texts().join(u'|').toStdString();
}

TEST_F(UploaderFrame, TheGridShowsEverySheetRowBelowTheTitleRowAndEmptiesAfterASave) {
    auto* s = open<TRsuItem_F>();
    probed(s);
    EXPECT_TRUE(dialogs().texts().isEmpty()) << dialogs().texts().join(u'|').toStdString();
    QAbstractItemModelTester tester(s->rows(), QAbstractItemModelTester::FailureReportingMode::Warning);
    EXPECT_EQ(s->rows()->title(2), u"규  결"_s);
    EXPECT_EQ(s->windowTitle(), u" 자재 아이템 업데이트 등록 프로그램"_s);
    // The sheet's used range starts below row 1 and holds a blank row: every row below row 1 counts.
    const QString path = book(u"below.xlsx"_s,
                              {{u"A-1"_s, u"첫째"_s, none, none, none, none, none, none, u"C1"_s},
                               {},
                               {u"A-3"_s, u"셋째"_s, none, none, none, none, none, none, u"C1"_s}},
                              {});
    dialogs().clear();
    ASSERT_TRUE(s->ImportSheetToGrid(path));
    EXPECT_EQ(dialogs().texts(), QStringList{u"엑셀데이타 업로드가 완료 되었습니다.!!!"_s}) << dialogs().texts().join(u'|').toStdString();
    EXPECT_EQ(s->rows()->dataRows(), 3);
    EXPECT_EQ(s->rows()->cell(2, 1), u"셋째"_s);
    EXPECT_EQ(s->rows()->title(2), u"규 격"_s);
    EXPECT_EQ(child<QLabel>(s, u"St_Count"_s)->text(), u" 업로드건수 총 : 3 건입니다."_s);
    EXPECT_EQ(s->rows()->cell(1, 12), u"OPER1"_s); // the stamps reach the blank row too
    ASSERT_TRUE(s->SaveGridRows());
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_RSU_ITEM"_s), 2);
    EXPECT_EQ(s->rows()->dataRows(), 0);
    EXPECT_EQ(s->rows()->rowCount(), 1);
    EXPECT_EQ(s->rows()->title(2), u"규  결"_s);
    // A sheet of its title row alone leaves nothing to save.
    ASSERT_TRUE(s->ImportSheetToGrid(book(u"titles.xls"_s, {})));
    dialogs().clear();
    EXPECT_FALSE(s->SaveGridRows());
    EXPECT_EQ(dialogs().texts(), QStringList{u"엑셀데이터를 업로드하고 작업하세요.!!!"_s}) << dialogs().texts().join(u'|').toStdString();
}

TEST_F(UploaderFrame, AWorkbookThatCannotBeReadIsNamedAndTheGridKeepsItsRows) {
    auto* s = open<TStock_F>();
    ASSERT_TRUE(s->ImportSheetToGrid(book(u"good.xlsx"_s, {{u"S-1"_s, 1}})));
    const QString bad = QDir(programDir()).filePath(u"깨진 파일.xlsx"_s);
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("PK\x03\x04 not really a zip");
    f.close();
    dialogs().clear();
    EXPECT_FALSE(s->ImportSheetToGrid(bad));
    ASSERT_EQ(dialogs().texts().size(), 1) << dialogs().texts().join(u'|').toStdString();
    EXPECT_TRUE(dialogs().texts().at(0).startsWith(u"엑셀 파일을 읽지 못했습니다: 깨진 파일.xlsx"_s))
        << dialogs().texts().at(0).toStdString();
    EXPECT_EQ(s->rows()->dataRows(), 1);
    EXPECT_EQ(s->rows()->cell(0, 0), u"S-1"_s);
    EXPECT_TRUE(s->isEnabled());
    EXPECT_TRUE(child<QWidget>(s, u"BtnExcel"_s)->isEnabled());
}

// Files that are no workbook, or a damaged one, each end in one Korean box that names the cause
// (an OpenDocument spreadsheet with how to save it as a workbook); a library's own words go to
// the support log, never into the box.
TEST_F(UploaderFrame, DamagedAndForeignFilesAreToldInKorean) {
    auto* s = open<TStock_F>();
    const auto bytesOf = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QString zipped = QDir(programDir()).filePath(u"zipped.xlsx"_s);
    const QString goodPath = book(u"good.xlsx"_s, {{u"S-1"_s, 1}});
    ASSERT_TRUE(s->ImportSheetToGrid(goodPath));
    const QByteArray good = bytesOf(goodPath);
    const QByteArray goodXls = bytesOf(book(u"good.xls"_s, {{u"S-1"_s, 1}}));
    // A package whose sheet part is garbled where its directory is whole.
    QByteArray garbled = good;
    const qsizetype sheetAt = garbled.indexOf("xl/worksheets/sheet1.xml");
    for (qsizetype i = sheetAt + 40; i < sheetAt + 60 && i < garbled.size(); ++i)
        garbled[i] = char(~garbled[i]);
    const auto zip = [&](const QList<QPair<QString, QByteArray>>& parts) {
        EXPECT_TRUE(XlsxParts::writeZip(zipped, parts));
        return bytesOf(zipped);
    };
    const QByteArray ods = zip({{u"mimetype"_s, "application/vnd.oasis.opendocument.spreadsheet"},
                                {u"content.xml"_s, "<office:document-content/>"}});
    const QByteArray docx = zip({{u"word/document.xml"_s, "<w:document/>"}});
    QByteArray noise(4096, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) % 251);
    const struct {
        QString name;
        QByteArray bytes;
        QString cause;
        bool logged = false; // the zip library named the fault
    } files[] = {
        {u"잘린 파일.xlsx"_s, good.left(good.size() * 6 / 10), u"손상되었거나 엑셀 통합문서(.xlsx)가 아닙니다"_s, true},
        {u"깨진 내용.xlsx"_s, garbled, u"엑셀 파일이 손상되었습니다"_s, true},
        {u"가짜 압축.xlsx"_s, "PK\x03\x04" + noise, u"손상되었거나 엑셀 통합문서(.xlsx)가 아닙니다"_s, true},
        {u"계산표.ods"_s, ods, u"[파일] - [다른 이름으로 저장]"_s},
        {u"계산표.xlsx"_s, ods, u"ODS 문서(.ods)는 엑셀 통합문서가 아니어서"_s},
        {u"문서.xlsx"_s, docx, u"엑셀 통합문서(.xlsx, .xls)가 아닙니다"_s},
        {u"잡음.xlsx"_s, noise, u"엑셀 통합문서(.xlsx, .xls)가 아닙니다"_s},
        {u"잘린 파일.xls"_s, goodXls.left(goodXls.size() / 2), u"읽을 수 있는 .xls 통합문서가 아닙니다"_s},
    };
    // Latin words a box may hold: file kinds, the spreadsheet programs' names, a part's name.
    static const QRegularExpression allowed(u"[\\w/]+\\.(xml|xlsx|xls|ods)\\b|\\b(xlsx|xls|ods|ODS|LibreOffice|Calc|Excel|XML)\\b"_s);
    static const QRegularExpression latin(u"[A-Za-z]{2,}"_s);
    for (const auto& f : files) {
        SCOPED_TRACE(f.name.toStdString());
        const QString path = QDir(programDir()).filePath(f.name);
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(f.bytes);
        out.close();
        QFile::remove(SupportLog::path());
        dialogs().clear();
        EXPECT_FALSE(s->ImportSheetToGrid(path));
        ASSERT_EQ(dialogs().texts().size(), 1) << dialogs().texts().join(u'|').toStdString();
        const QString box = dialogs().texts().at(0);
        EXPECT_TRUE(box.startsWith(u"엑셀 파일을 읽지 못했습니다: "_s + f.name)) << box.toStdString();
        EXPECT_TRUE(box.contains(f.cause)) << box.toStdString();
        QString words = box.mid(box.indexOf(u'\n'));
        words.remove(allowed);
        EXPECT_FALSE(words.contains(latin)) << box.toStdString();
        // What the zip library said is kept in the log.
        const QString log = QString::fromUtf8(bytesOf(SupportLog::path()));
        EXPECT_EQ(log.contains(u"reading the workbook "_s + path), f.logged) << log.toStdString();
        EXPECT_EQ(s->rows()->dataRows(), 1);
    }
}

TEST_F(UploaderFrame, ClosingAsksFirst) {
    auto* s = open<TStock_F>();
    probed(s);
    dialogs().answers.enqueue(Dialogs::Cancel);
    EXPECT_FALSE(s->close());
    EXPECT_EQ(dialogs().messages().constLast().text, u"종료 하시겠습니까?"_s) << dialogs().texts().join(u'|').toStdString();
    EXPECT_EQ(dialogs().messages().constLast().caption, u"종료 상자"_s) << dialogs().texts().join(u'|').toStdString();
    EXPECT_EQ(Screens::find(u"TStock_F"_s), s);
}

// A member of another module: values derived from each imported row, and no boxes when nobody
// is at the screen.
TEST_F(UploaderFrame, DerivedValuesAndUnattendedRuns) {
    static const Upload::UploaderDecl decl = [] {
        Upload::UploaderDecl d = Upload::stockDecl();
        d.columns << Upload::Column{{}, u"메모"_s, {}, Upload::Kind::Text, 0};
        d.gridColumns = 3;
        d.derive = [](int row, QStringList& cells) {
            if (cells[1].isEmpty())
                cells[1] = QString::number(row * 10);
            cells[2] = u"행 %1"_s.arg(row);
        };
        return d;
    }();
    UploaderScreen s(decl);
    s.setUnattended(true);
    ASSERT_TRUE(s.ImportSheetToGrid(book(u"derived.xlsx"_s, {{u"S-1"_s}, {u"S-2"_s, 7}})));
    EXPECT_EQ(s.rows()->cell(0, 2), u"행 1"_s);
    ASSERT_TRUE(s.SaveGridRows());
    EXPECT_TRUE(dialogs().texts().isEmpty()) << dialogs().texts().join(u'|').toStdString();
    EXPECT_EQ(s.lastMessage(), u"자재 현재고 업데이트 자료의 저장이 완료되었습니다.!!! "_s);
    EXPECT_EQ(scalar(u"SELECT QTY FROM TF_STOCK WHERE ITEM_CD = 'S-1'"_s).toDouble(), 10);
    EXPECT_EQ(scalar(u"SELECT QTY FROM TF_STOCK WHERE ITEM_CD = 'S-2'"_s).toDouble(), 7);
}

// 삭제 runs what the table's owner set, and nothing while none is set.
TEST_F(UploaderFrame, DeleteRunsTheRecreateHook) {
    const UploaderScreen::RecreateHook kept = UploaderScreen::recreateHook();
    UploaderScreen::setRecreateHook({});
    auto* s = open<TStock_F>();
    s->BtnDllClick();
    QString table;
    UploaderScreen::setRecreateHook([&](UploaderScreen& screen) { table = screen.decl().table; });
    click(s, u"Stock_Table"_s); // hidden: clicked by code only
    s->BtnDllClick();
    EXPECT_EQ(table, u"TF_STOCK"_s);
    UploaderScreen::setRecreateHook(kept);
}

// 삭제 of a large table: the rows are copied out and deleted with the wait cursor and the
// progress panel shown, the window painting meanwhile; afterwards both are gone again.
TEST_F(UploaderFrame, DeletingALargeTableShowsTheWaitCursorAndItsProgress) {
    exec(u"EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 30000) DO BEGIN "
         "INSERT INTO TF_STOCK (ITEM_CD, QTY) VALUES ('S-' || :I, 1); I = I + 1; END END"_s);
    auto* s = open<TStock_F>();
    bool waitCursor = false, panel = false;
    int ticks = 0, gauge = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        ++ticks;
        const QCursor* c = QGuiApplication::overrideCursor();
        waitCursor = waitCursor || (c && c->shape() == Qt::WaitCursor);
        panel = panel || child<QWidget>(s, u"Panel8"_s)->isVisible();
        gauge = std::max(gauge, child<QProgressBar>(s, u"Gauge1"_s)->value());
    });
    watch.start(0);
    s->BtnDllClick(); // Yes to the question
    watch.stop();
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_STOCK"_s), 0) << dialogs().texts().join(u'|').toStdString();
    EXPECT_GT(ticks, 2);
    EXPECT_TRUE(waitCursor);
    EXPECT_TRUE(panel);
    EXPECT_GT(gauge, 0);
    EXPECT_FALSE(child<QWidget>(s, u"Panel8"_s)->isVisible());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace

namespace {

// While rows are written the window keeps painting: its buttons are disabled and closing it is
// refused with a box, and the save goes on to its end.
TEST_F(UploaderFrame, ClosingIsRefusedWhileASaveRuns) {
    SheetFiles::Rows rows;
    for (int i = 0; i < 4000; ++i)
        rows << QVariantList{u"S-%1"_s.arg(i), i};
    auto* s = open<TStock_F>();
    ASSERT_TRUE(s->ImportSheetToGrid(book(u"many.xlsx"_s, rows)));
    bool closed = true, saveEnabled = true, running = false;
    QTimer::singleShot(1, s, [&] {
        running = s->running();
        saveEnabled = child<QWidget>(s, u"BtnSAVE"_s)->isEnabled();
        closed = s->close();
    });
    dialogs().clear();
    ASSERT_TRUE(s->SaveGridRows());
    EXPECT_TRUE(running);
    EXPECT_FALSE(saveEnabled);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(dialogs().texts().contains(u"엑셀 자료를 읽거나 저장하는 중입니다. 끝난 다음에 닫으세요."_s))
        << dialogs().texts().join(u'|').toStdString();
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_STOCK"_s), 4000);
    EXPECT_TRUE(child<QWidget>(s, u"BtnSAVE"_s)->isEnabled());
}

} // namespace
