/*
 * Gives the diary tests a fresh database with two departments, a way to open the diary screen and
 * find its controls by name, and short calls that store rows directly in its tables. Rows go in
 * through SQL, past the screen, so a test can set up what the screen has to read. The open screen
 * is kept in one shared pointer, so open() has to run before a helper that reaches a control or a
 * grid. Teardown closes the screens before the base fixture ends.
 */
#pragma once
// The work diary screen under test: two departments, the screen opened and reached by its
// controls' names, and rows of diaries, work orders, material lines and readings.
#include "common/lines/LineGrid.h"
#include "common/base/MaskEdit.h"
#include "common/base/Screens.h"
#include "common/base/Session.h"
#include "diaries/FWK2051.h"
#include "support/ScreenTesting.h"
#include "support/ZovekFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQueryModel>
#include <QTableView>
#include <QToolButton>

class DiaryFixture : public ZovekFixture {
protected:
    void SetUp() override {
        ZovekFixture::SetUp();
        using namespace Qt::StringLiterals;
        Session::writeOperatorId(u"OPER1"_s);
        exec(u"INSERT INTO TF_PART (PART_CD, PART_NM) VALUES ('PART-1', '시설팀')"_s);
        exec(u"INSERT INTO TF_PART (PART_CD, PART_NM) VALUES ('PART-2', '전기팀')"_s);
    }
    void TearDown() override {
        // Screens go first, while the base fixture they were opened under is still up.
        Screens::closeAll();
        ZovekFixture::TearDown();
    }

    // A missing screen is reported with EXPECT_NE because ASSERT macros need a void function, so
    // the test runs on after the failure.
    TFWK2051_F* open() {
        s = Screens::showOrCreate<TFWK2051_F>();
        EXPECT_NE(s, nullptr);
        return s;
    }
    // Line edits are the default type; another kind of control has to be named, as in
    // w<QTableView>("DBGrid2").
    template <class T = QLineEdit> T* w(const char* name) const {
        return ScreenTesting::child<T>(s, QString::fromLatin1(name));
    }
    MaskEdit* date() const { return w<MaskEdit>("ME_ACCP_DATE"); }
    QPlainTextEdit* memo(const char* name) const { return w<QPlainTextEdit>(name); }
    // A mode, a date and the header fields a save needs.
    void fillNew(int mode, const QString& day, const QString& part = QStringLiteral("PART-1")) {
        s->spAPPENDClick(mode);
        date()->setMaskText(day);
        w("ED_TLOTS")->setText(QStringLiteral("맑음"));
        w("ED_CHARGE")->setText(QStringLiteral("홍길동"));
        w("ED_PART_CD")->setText(part);
    }
    // Loads the listed diary of that number (the date edit's day).
    void load(int seq) {
        QSqlQueryModel* list = s->diaries();
        for (int r = 0; r < list->rowCount(); ++r)
            if (list->index(r, 0).data().toInt() == seq) {
                // The row is made current first because the double-click handler is given no
                // index.
                w<QTableView>("DBGrid2")->setCurrentIndex(list->index(r, 0));
                s->DBGrid2DblClick();
                return;
            }
        // Marks the test as failed but doesn't stop it.
        ADD_FAILURE() << "no listed diary " << seq;
    }
    void addDiary(const QDate& day, int seq, const QString& part = QStringLiteral("PART-1"),
                  const QString& workItems = {}, double gas = 0) {
        // The weekday is the same whatever the date, while the month is taken from it: 2024-03-01
        // is stored with ENG_YRMH 2024-03.
        exec(QStringLiteral("INSERT INTO TF_BSE_DY (ACCP_DATE, ACCP_SEQ, WEEK, TLOTS, CHARGE, PART_CD, WKCNT, GAS, "
                            "ENG_YRMH) VALUES (?, ?, '월', '맑음', '김', ?, ?, ?, ?)"),
             {day, seq, part, workItems, gas, day.toString(QStringLiteral("yyyy-MM"))});
    }
    void addOrder(const QDate& day, int seq, const QString& part, const QString& category, const QString& state,
                  const QString& memo) {
        // The state is bound before the category, the reverse of the parameter order, because
        // PROC_NM stands before ACCP_NM in the statement.
        exec(QStringLiteral("INSERT INTO TF_WK_INOUT (ACCP_DATE, ACCP_SEQ, RPI_CODE, PART_CD, EQJOB_CD, DLY_CODE, "
                            "PROC_NM, ACCP_NM, ACCP_MEMO) VALUES (?, ?, 'RPI-0', ?, 'EQJOB-0', 'DLY-0', ?, ?, ?)"),
             {day, seq, part, state, category, memo});
    }
    void addLine(const QDate& day, int seq, int line, const QString& kind, const QString& code,
                 const QString& part = QStringLiteral("PART-1")) {
        exec(QStringLiteral("INSERT INTO TF_RESEPM (ACCP_DATE, ACCP_SEQ, RES_SEQ, RES_CODE, RES_NM, UNIT, RES_QTY, "
                            "PART_CD, EQJOB_CD, RES_KIND) VALUES (?, ?, ?, ?, ?, 'EA', 2, ?, '0', ?)"),
             {day, seq, line, code, code + QStringLiteral(" 자재"), part, kind});
    }
    void addReading(const QDate& day, const QString& code, const QString& time, const QString& qty) {
        // The branch is the first three characters of the code, so GAS-01 is stored under GAS.
        // SEQ_NO is fixed at 1.
        exec(QStringLiteral("INSERT INTO TF_ENG_USE (MT_DATE, SEQ_NO, ENG_CODE, PART_CD, EPM_QTY, ENG_YRMH, "
                            "ENG_TIME, BRAN_CD) VALUES (?, 1, ?, 'PART-1', ?, ?, ?, ?)"),
             {day, code, qty, day.toString(QStringLiteral("yyyy-MM")), time, code.left(3)});
    }
    // The texts of a column of the material grid.
    QStringList lineColumn(int col) const {
        QStringList out;
        for (int r = 0; r < s->materials()->rowCount(); ++r)
            out << s->materials()->cell(r, col);
        return out;
    }
    // With no box shown it gives an empty text, so a comparison fails plainly instead of last()
    // running on an empty list.
    QString lastText() { return dialogs().texts().isEmpty() ? QString() : dialogs().texts().last(); }

    TFWK2051_F* s = nullptr;
};
