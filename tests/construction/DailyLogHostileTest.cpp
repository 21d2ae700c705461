// Stored log sections that name files, devices, pipes and addresses: the thirteen section
// editors, the lists' previews and the print show only the pictures the sections carry inside,
// open nothing they name and never hang.
#include "DailyLogRows.h"
#include "platform/Report.h"
#include "support/Hostile.h"

#include <QFileInfo>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

class DailyLogHostile : public DailyLogFixture {
protected:
    // One log a text, each of its thirteen sections holding the text and a picture; each is
    // shown in the editors, then all are printed.
    void expectLogsOpenNothing(const QString& target, Hostile::OpenCanary* canary) {
        const QString previous = QDir::currentPath();
        QDir::setCurrent(QFileInfo(target).absolutePath()); // relative names lead to the target
        const QStringList texts = Hostile::namingTexts(target);
        for (int i = 0; i < texts.size(); ++i) {
            addLog(u"2009-01-05"_s, i + 1, u"CST-1"_s, u"CST0012"_s, u"맑음"_s);
            for (const ConstructionLog::Section& section : ConstructionLog::sections())
                exec(u"UPDATE TF_CST_DIALY SET "_s + QString::fromLatin1(section.column) + u" = ? WHERE CST_SEQ = ?"_s,
                     {(texts[i] + Hostile::embeddedImg(QSize(10, 6), Qt::red)).toUtf8(), i + 1});
        }
        openLog();
        s->spAPPENDClick(2);
        date()->setMaskText(u"2009-01-05"_s);
        ASSERT_EQ(w<QTableView>("DBGrid1")->model()->rowCount(), texts.size());
        for (int i = 0; i < texts.size(); ++i) {
            doubleClickEntryRow(i);
            s->grab(); // the editors lay out and paint their sections, the list its previews
            for (int e = 0; e < ConstructionLog::sections().size(); ++e)
                Hostile::expectOnlyEmbeddedShown(s->section(e)->document(), QSize(10, 6), texts[i]);
            Hostile::expectNothingOpened(canary, texts[i]);
        }
        date("ME_PCST_DATE")->setMaskText(u"2009-01-05"_s);
        dialogs().printAnswer = false; // the printer dialog is cancelled: the pages are laid out
        s->BtnPRINT1Click(false);
        ASSERT_EQ(s->printLayout().pages.size(), texts.size());
        ASSERT_TRUE(Report::writePdf(s->printLayout(), QDir(programDir()).filePath(u"log.pdf"_s)));
        Hostile::expectNothingOpened(canary, u"the print"_s);
        QDir::setCurrent(previous);
    }
};

TEST_F(DailyLogHostile, SectionsNeverOpenWhatTheyName) {
    Hostile::OpenCanary canary;
    expectLogsOpenNothing(canary.picture(), &canary);
}

// A pipe, the terminal's input and an endless device, in a child process with a time and
// memory limit: a fault hangs or fills the child only.
TEST_F(DailyLogHostile, SectionsNamingAPipeOrDeviceNeverHang) {
    if (Hostile::ranInChild(240000))
        return;
    Hostile::OpenCanary canary;
    const QString pipe = canary.pipe();
    expectLogsOpenNothing(pipe, &canary);
    exec(u"DELETE FROM TF_CST_DIALY"_s);
    Screens::closeAll();
    expectLogsOpenNothing(u"/dev/stdin"_s, nullptr);
    exec(u"DELETE FROM TF_CST_DIALY"_s);
    Screens::closeAll();
    expectLogsOpenNothing(u"/dev/zero"_s, nullptr);
}

} // namespace
