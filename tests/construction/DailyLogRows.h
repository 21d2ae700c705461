/*
 * Signs in an operator, stores the master rows and gives tests short calls for the screen's entry,
 * query and approval controls. Logs and stamp files can be made at any time, but the helpers that
 * reach controls go through s and need openLog first. Each test then sets conditions through these
 * helpers and reads back lists, tables or print layouts.
 */
#pragma once
// The construction log screen as its tests meet it: two contractors whose codes end in the same
// two digits, a work of each, logs written straight into the table, stamp pictures and the
// screen's controls by name.
#include "ConstructionRows.h"
#include "common/approval/ApprovalPage.h"
#include "common/base/MaskEdit.h"
#include "construction/FCT3022.h"
#include "platform/Jpeg.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QTextEdit>

class DailyLogFixture : public ConstructionFixture {
protected:
    void SetUp() override {
        ConstructionFixture::SetUp();
        Session::setCurrentOperator({QStringLiteral("tester"), QStringLiteral("1"), {}});
        Session::setActionCheck({});
        // Approval codes are built from the date and the code's last two digits, so these two
        // clash on purpose: for 2009-03-05 CST0012 gets S09030512, and CST0112 then has to take
        // S0903050112.
        addCustomer(QStringLiteral("CST0012"), QStringLiteral("한빛건설"));
        addCustomer(QStringLiteral("CST0112"), QStringLiteral("대한설비"));
        addWork(QStringLiteral("CST-1"), QStringLiteral("본관 방수공사"), QStringLiteral("CST0012"));
        addWork(QStringLiteral("CST-2"), QStringLiteral("별관 배관공사"), QStringLiteral("CST0112"));
    }
    void TearDown() override {
        Session::clearCurrentOperator();
        ConstructionFixture::TearDown();
    }
    void openLog() {
        s = open<TFCT3022_F>();
        ASSERT_NE(s, nullptr);
    }
    // Looks for a QLineEdit unless another type is named, so combo boxes and grids need theirs
    // spelled out.
    template <class T = QLineEdit> T* w(const char* name) const {
        return ScreenTesting::child<T>(s, QString::fromLatin1(name));
    }
    MaskEdit* date(const char* name = "ME_CST_DATE") const { return w<MaskEdit>(name); }
    // A log written straight into the table; its sections as given (HTML, RTF or text).
    void addLog(const QString& day, int seq, const QString& work, const QString& cust, const QString& weather,
                const QByteArray& toRet = {}, const QString& author = {}) {
        // WEEK is 월 whatever the day, so a test of weekday texts must expect them from the date.
        // Only TO_RET is filled here; day has to be in ISO form to be parsed.
        exec(QStringLiteral(
                 "INSERT INTO TF_CST_DIALY (CST_DATE, CST_SEQ, WEEK, DIARY, CST_CODE, CUST_CD, DAW_NM, "
                 "TO_RET) VALUES (?, ?, '월', ?, ?, ?, ?, ?)"),
             {QDate::fromString(day, Qt::ISODate), seq, weather, work, cust, author, toRet});
    }
    int logs() { return rowCount(QStringLiteral("SELECT 1 FROM TF_CST_DIALY")); }
    QString stampFile(const QColor& colour) {
        QImage img(48, 48, QImage::Format_RGB32);
        img.fill(colour);
        // The running number gives each stamp its own file (stamp_0.jpg, stamp_1.jpg), so a later
        // one never overwrites an earlier one.
        const QString path = QDir(programDir()).filePath(QStringLiteral("stamp_%1.jpg").arg(m_stamps++));
        EXPECT_TRUE(Jpeg::encodeFile(img, path));
        return path;
    }
    // The file answer is queued before the click, because the click is what asks for it. Slots
    // count from 0 and buttons from 1: slot 4 presses LoadJPEG_b5.
    void stamp(int slot, const QString& file) {
        dialogs().fileAnswers << file;
        ScreenTesting::click(s->approvalPage(), QStringLiteral("LoadJPEG_b%1").arg(slot + 1));
    }
    // Sets the query's conditions and runs it.
    void query(const QString& day, const QString& cust = {}, const QString& name = {}, int item = 0,
               int type = 0) {
        // Every condition is written each time, so left-out arguments clear what an earlier query
        // set.
        date("ME_QCST_DATE")->setMaskText(day);
        w("ED_QCUST_CD")->setText(cust);
        w<QComboBox>("CB_QCST_NM")->setEditText(name);
        ScreenTesting::setRadio(s, QStringLiteral("RG_SORTITEM"), item);
        ScreenTesting::setRadio(s, QStringLiteral("RG_SORTTYPE"), type);
        s->btnOkClick();
    }
    // The query list's (date, number) pairs.
    QStringList listed() {
        // Number 1 of 2009-03-05 reads 03-05/1; the year is left out.
        QStringList out;
        for (int r = 0; r < s->queryList()->rowCount(); ++r)
            out << s->queryList()->index(r, 0).data().toDate().toString(QStringLiteral("MM-dd")) +
                       QLatin1Char('/') + s->queryList()->index(r, 1).data().toString();
        return out;
    }
    void doubleClickEntryRow(int row) {
        auto* grid = w<QTableView>("DBGrid1");
        // DBGrid1DblClick is given no row, so the wanted one has to be made current first.
        grid->setCurrentIndex(grid->model()->index(row, 0));
        s->DBGrid1DblClick();
    }

    // Not owned: Screens closes the screen, and after closeAll a test must call openLog again
    // before using it.
    TFCT3022_F* s = nullptr;
    int m_stamps = 0;
};
