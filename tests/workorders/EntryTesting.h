#pragma once
// The two entry screens of work orders (reception and inspection plans) under one set of tests,
// told apart by what they do differently.
#include "WorkOrderRows.h"
#include "common/base/MaskEdit.h"
#include "common/base/Screens.h"
#include "common/base/Session.h"
#include "workorders/WorkOrderEntry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQueryModel>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <ostream>
#include <tuple>
#include <utility>

struct EntryCase {
    QString screen;
    QString word;         // "접수" or "점검": captions and messages
    QString extraControl; // the input between the category and the note
    QString extraColumn;  // the column it writes
    QString otherColumn;  // the other screen's column, which this one leaves alone
    QString chosen;       // the extra input's first list item (reception: from the equipment register)
    QString typed, stored; // typed key by key into it, and what is stored
    int lookupSlots[3];   // the department lookup's slots on the three tabs
    int codeSort;         // the sort item of the department code
    bool equipment;       // equipment filter on the query and print tabs
    bool telEditable;
    QStringList categories; // built-in category items
    bool refuseQueryCategory;
    QString reportTitle, printDateLabel;
    // Excel list: its title, cells of the title block (row, col, text) for the filters of
    // EntryListTest, fixed widths (1-based column, width) and zoom.
    QString excelTitle;
    QList<std::tuple<int, int, QString>> sheetCells;
    QList<std::pair<int, double>> widths;
    int zoom;
};

inline void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.screen.toStdString(); }

inline const QList<EntryCase>& entryCases() {
    using namespace Qt::StringLiterals;
    static const QList<EntryCase> c{
        {u"TFWK2031_F"_s, u"접수"_s, u"CB_FEQ_CODE"_s, u"FEQ_CODE"_s, u"CHK"_s, u"EQ-7"_s, u"mech-9"_s, u"MECH-9"_s,
         {2, 3, 4}, 2, true, true,
         {u"점검관리"_s, u"민원접수"_s, u"작업지시"_s, u"작업계획"_s, u"사전발굴"_s, u"기타작업"_s}, false,
         u"작업접수관리정보LIST"_s, u"접수일자:"_s, u"작업 접수등록 조회 LIST"_s,
         {{2, 1, u"조회기간: 2026-03-01 ~ 2026-03-31"_s}, {2, 7, u"장비코드: ()"_s}, {3, 1, u"점검부서: (관리팀)"_s},
          {3, 4, u"점검구분: (작업)"_s}, {3, 7, u"조회건수:  총 [1] 건."_s}},
         {{2, 6}, {3, 18}, {9, 24}, {11, 15}}, 88},
        {u"TFWK2011_F"_s, u"점검"_s, u"CB_CHK"_s, u"CHK"_s, u"FEQ_CODE"_s, u"15일"_s, u"격주점검x"_s, u"격주점검X"_s,
         {5, 6, 7}, 1, false, false, {}, true,
         u"작업점검계획정보LIST"_s, u"작업점검일자:"_s, u"작업 점검계획 등록 조회 LIST"_s,
         {{2, 1, u"조회기간: 2026-03-01 ~ 2026-03-31"_s}, {3, 1, u"점검부서(관리팀)"_s}, {3, 5, u"점검구분(작업)"_s},
          {3, 8, u"조회건수:  총 [1] 건."_s}},
         {{1, 11}, {4, 12}, {6, 9}, {9, 28}, {11, 16}}, 85},
    };
    return c;
}

class EntryScreen : public WorkOrderFixture, public ::testing::WithParamInterface<EntryCase> {
protected:
    void SetUp() override {
        WorkOrderFixture::SetUp();
        Session::writeOperatorId(QStringLiteral("OPER1"));
    }
    void TearDown() override {
        Screens::closeAll();
        WorkOrderFixture::TearDown();
    }
    const EntryCase& c() const { return GetParam(); }
    WorkOrderEntry* open() {
        s = qobject_cast<WorkOrderEntry*>(Screens::showOrCreate(c().screen));
        EXPECT_NE(s, nullptr);
        return s;
    }
    template <class T = QLineEdit> T* w(const QString& name) {
        T* found = s->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    template <class T = QLineEdit> T* w(const char* name) { return w<T>(QString::fromLatin1(name)); }
    MaskEdit* mask(const char* name) { return w<MaskEdit>(name); }
    QComboBox* combo(const QString& name) { return w<QComboBox>(name); }
    QComboBox* combo(const char* name) { return w<QComboBox>(name); }
    QComboBox* extra() { return combo(c().extraControl); }
    // Mode, day and the inputs of a new order.
    void fillNew(int mode = 1) {
        using namespace Qt::StringLiterals;
        s->spAPPENDClick(mode);
        mask("ME_ACCP_DATE")->setMaskText(u"2026-03-05"_s);
        mask("ME_ACCP_DT")->setMaskText(u"10:30"_s);
        w("ED_RPI_CODE")->setText(u"RPI-1"_s);
        combo("CB_ACCP_NM")->setEditText(u"민원접수"_s);
        w("ED_USER_ID")->setText(u"홍길동"_s);
        w("ED_ACCP_MEMO")->setText(u"전등 교체"_s);
        extra()->setEditText(u" "_s + c().chosen + u" "_s);
    }
    int orders() { return rowCount(QStringLiteral("SELECT * FROM TF_WK_INOUT")); }
    // The sequence numbers of the day list.
    QStringList listed() {
        QStringList out;
        for (int r = 0; r < s->dayRows()->rowCount(); ++r)
            out << s->dayRows()->index(r, 1).data().toString();
        return out;
    }
    // Loads the day list's row of the sequence by a double click.
    void load(int seq) {
        auto* grid = w<QTableView>("DBGrid1");
        for (int r = 0; r < s->dayRows()->rowCount(); ++r)
            if (s->dayRows()->index(r, 1).data().toInt() == seq) {
                const QModelIndex cell = s->dayRows()->index(r, 1);
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
                EXPECT_EQ(grid->currentIndex().row(), r);
                s->DBGrid1DblClick(); // what the grid's double click runs
                return;
            }
        ADD_FAILURE() << "no row " << seq;
    }
    // Types text key by key, Korean included, as the keyboard delivers it.
    static void typeText(QWidget* target, const QString& text) {
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    QString lastText() { return dialogs().messages().isEmpty() ? QString() : dialogs().messages().last().text; }
    QString lastCaption() { return dialogs().messages().isEmpty() ? QString() : dialogs().messages().last().caption; }
    WorkOrderEntry* s = nullptr;
};
