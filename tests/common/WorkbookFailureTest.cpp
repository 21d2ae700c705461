// The list export, the statistics export and the template fill write a workbook that is read back
// before it is told or opened: on a full disk, or where a file holds the work folder's name, no
// file is left and one Korean box names the cause; a full temporary folder does not matter.
#include "common/output/ListOutput.h"
#include "common/output/TemplatePicker.h"
#include "common/statistics/StatGrid.h"
#include "core/SupportLog.h"
#include "support/SmallDisk.h"
#include "support/TemplateStoreStandIn.h"
#include "support/ZovekFixture.h"

#include <QDir>
#include <QFile>
#include <QStandardItemModel>

using namespace Qt::StringLiterals;

namespace {

enum class Output { List, Statistics, Template };

class WorkbookFailure : public NoDatabaseFixture {
protected:
    // Writes one workbook of `output` as its screen does; true when it says it was written.
    bool write(Output output, QString* written) {
        switch (output) {
        case Output::List: {
            QStandardItemModel rows(300, 3);
            for (int r = 0; r < rows.rowCount(); ++r)
                for (int c = 0; c < 3; ++c)
                    rows.setItem(r, c, new QStandardItem(u"항목 %1-%2"_s.arg(r).arg(c)));
            ListSpec spec;
            spec.title = u"작업 내역 LIST"_s;
            for (int c = 0; c < 3; ++c)
                spec.columns << ListColumn{u"항목%1"_s.arg(c), c, 10, Qt::AlignLeft, {}, 0};
            return ExportListToExcel(spec, &rows, written);
        }
        case Output::Statistics: {
            StatGrid grid;
            grid.setRowCount(300);
            grid.setColumnCount(3);
            for (int r = 0; r < 300; ++r)
                for (int c = 0; c < 3; ++c)
                    grid.setCell(c, r, r == 0 ? u"구분%1"_s.arg(c) : QString::number(r * (c + 1)));
            StatExcelSpec spec;
            spec.title = u"접수부서별 작업건수"_s;
            return ExportStatGridToExcel(grid, spec, written);
        }
        case Output::Template: {
            Excel::TemplateFill fill;
            for (int r = 2; r < 300; ++r)
                fill.cells << Excel::TemplateCell{r, 1, u"내용 %1"_s.arg(r), false, {}};
            return TemplatePicker::FillPickedTemplate(nullptr, u"대장"_s, fill, written);
        }
        }
        return false;
    }
};

const struct {
    const char* what;
    Output output;
} kOutputs[] = {{"list", Output::List}, {"statistics", Output::Statistics}, {"template", Output::Template}};

TEST_F(WorkbookFailure, AFullDiskOrAFileForTheFolderLeavesNoFileAndOneBoxNamingTheCause) {
    ASSERT_TRUE(TestSupport::standInFormTemplate(programDir()));
    const QString folder = programDir() + u"/ZkExcel"_s;
    ForEachUnwritableFolder(folder, [&](bool fullDisk, const UnwritableFolder& blocked) {
        for (const auto& o : kOutputs) {
            SCOPED_TRACE(o.what);
            dialogs().clear();
            shell().calls.clear();
            QString written;
            EXPECT_FALSE(write(o.output, &written));
            const auto boxes = dialogs().messages();
            ASSERT_EQ(boxes.size(), 1);
            EXPECT_EQ(boxes[0].caption, u"오류"_s);
            EXPECT_TRUE(boxes[0].text.contains(fullDisk ? u"디스크 공간이 부족하여 엑셀 파일을 저장하지 못했습니다"_s
                                                        : u"같은 이름의 파일이 있어 저장하지 못했습니다"_s))
                << boxes[0].text.toStdString();
            EXPECT_FALSE(boxes[0].text.contains(u"설치"_s));
            EXPECT_TRUE(shell().calls.isEmpty()) << "nothing is opened";
            EXPECT_EQ(blocked.files(), QStringList());
        }
        if (fullDisk) {
            // The library's own words went to the log.
            QFile log(SupportLog::path());
            ASSERT_TRUE(log.open(QIODevice::ReadOnly));
            EXPECT_TRUE(log.readAll().contains("writing a workbook"));
        }
    });
}

// With the temporary folder on a full disk the workbooks are whole all the same (the library keeps
// its parts beside them) and opened without a box.
TEST_F(WorkbookFailure, AFullTemporaryFolderDoesNotMatter) {
    ASSERT_TRUE(TestSupport::standInFormTemplate(programDir()));
    SmallDisk temp(programDir() + u"/tmp"_s);
    if (!temp.available())
        GTEST_SKIP() << "a small disk of its own needs a root user";
    ASSERT_TRUE(temp.fill());
    const QByteArray oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(programDir() + u"/tmp"_s));
    for (const auto& o : kOutputs) {
        SCOPED_TRACE(o.what);
        dialogs().clear();
        QString written;
        EXPECT_TRUE(write(o.output, &written));
        EXPECT_TRUE(dialogs().messages().isEmpty()) << dialogs().texts().join(u'|').toStdString();
        Excel::SheetData sheet;
        EXPECT_TRUE(Excel::readSheet(written, &sheet));
        EXPECT_GE(sheet.rowCount(), 299);
    }
    if (oldTmp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", oldTmp);
}

} // namespace
