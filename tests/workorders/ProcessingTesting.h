/*
 * Gives tests a processing screen whose time, sound and orders they control. A test inserts rows
 * with order(), calls open(), and only then uses the helpers that work through s, such as the
 * widget lookups and load(). The screens ask for the time through a callback that returns the
 * clock member, so assigning clock moves the time for whatever runs next. Results are read back as
 * text with orderRow(), from the recorded sound calls, and from the messages the dialogs kept.
 */
#pragma once
// The processing screen under test: the work-order masters, an unprocessed reason, a recording
// sound and the screens' clock set to 10:00 on the test day.
#include "WorkOrderRows.h"
#include "common/alarms/AlarmClock.h"
#include "common/base/MaskEdit.h"
#include "common/base/Screens.h"
#include "common/base/Session.h"
#include "platform/Sound.h"
#include "workorders/FWK2032.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QToolButton>

class ProcessingFixture : public WorkOrderFixture {
protected:
    // Static because load() uses it as a default argument, which a non-static member cannot be.
    static inline const QDate Day{2026, 3, 5};

    void SetUp() override {
        WorkOrderFixture::SetUp();
        using namespace Qt::StringLiterals;
        Session::writeOperatorId(u"OPER1"_s);
        exec(u"INSERT INTO TF_DELBY (DLY_CODE, DLY_NM) VALUES ('DLY-2', '부품대기')"_s);
        auto recording = std::make_unique<Sound::RecordingSound>();
        // Ownership goes to install() in the next step, so the raw pointer is taken before the
        // move and only observes the object.
        sound = recording.get();
        Sound::install(std::move(recording));
        clock = QDateTime(Day, QTime(10, 0, 0));
        // The callback captures this fixture, so it has to be replaced before the fixture is
        // destroyed. TearDown does that.
        AlarmClock::setClock([this] { return clock; });
    }
    // The screens go first, while the test's clock and sound are still in place. Then the clock
    // callback and the recording sound are dropped, and the base fixture comes last.
    void TearDown() override {
        Screens::closeAll();
        AlarmClock::setClock({});
        Sound::install(nullptr);
        WorkOrderFixture::TearDown();
    }
    // Uses EXPECT and not ASSERT because a fatal assertion cannot be used in a function that
    // returns a value. The same holds for w() and orderRow().
    TFWK2032_F* open() {
        s = Screens::showOrCreate<TFWK2032_F>();
        EXPECT_NE(s, nullptr);
        return s;
    }
    // An order received at `at` (hh:mm), of a state with its reason code, in a category.
    void order(const QDate& day, int seq, const QString& at, const QString& state = QStringLiteral("미처리"),
               const QString& dly = QStringLiteral("DLY-0"),
               const QString& category = QStringLiteral("민원")) {
        // The values follow the column list, so the reason code is bound before the state although
        // the parameters come the other way round. END_DT gets the text of a blank date mask, not
        // null.
        exec(QStringLiteral(
                 "INSERT INTO TF_WK_INOUT (ACCP_DATE, ACCP_SEQ, RPI_CODE, PART_CD, EQJOB_CD, DLY_CODE, "
                 "PROC_NM, ACCP_DT, ACCP_NM, END_DT, REQ_DT) "
                 "VALUES (?, ?, 'RPI-1', 'PART-0', 'EQJOB-0', ?, ?, ?, ?, '-  -     :', 0)"),
             {day, seq, dly, state, at, category});
    }
    // Finds a child of the open screen by its object name and type, a line edit unless told
    // otherwise. A wrong name is reported here, but the null is still returned to the caller.
    template <class T = QLineEdit> T* w(const char* name) {
        T* found = s->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    MaskEdit* mask(const char* name) { return w<MaskEdit>(name); }
    QComboBox* combo(const char* name) { return w<QComboBox>(name); }
    QString label(const char* name) { return w<QLabel>(name)->text(); }
    // The sequence numbers of a list.
    static QStringList seqs(const QSqlQueryModel* rows) {
        QStringList out;
        const int column = rows->record().indexOf(QStringLiteral("ACCP_SEQ"));
        for (int r = 0; r < rows->rowCount(); ++r)
            out << rows->index(r, column).data().toString();
        return out;
    }
    // Loads an order of a list by a double click on its row.
    void load(int seq, bool pending = true, const QDate& day = Day) {
        // The row must match in number and day, because numbers start again on another day. The
        // double-click handlers take no argument, so the grid's current row has to be set before
        // they are called. When no row matches, the test is marked failed and the screen keeps
        // what it had.
        QSqlQueryModel* rows = pending ? s->pendingRows() : s->processedRows();
        auto* grid = w<QTableView>(pending ? "DBGrid1" : "DBGrid2");
        for (int r = 0; r < rows->rowCount(); ++r) {
            const QSqlRecord rec = rows->record(r);
            if (rec.value(QStringLiteral("ACCP_SEQ")).toInt() == seq &&
                rec.value(QStringLiteral("ACCP_DATE")).toDate() == day) {
                grid->setCurrentIndex(rows->index(r, 0));
                pending ? s->DBGrid1DblClick() : s->DBGrid2DblClick();
                return;
            }
        }
        ADD_FAILURE() << "no row " << seq;
    }
    // Columns of an order as text ("<null>" for null).
    QStringList orderRow(const QDate& day, int seq, const QStringList& columns) {
        QSqlQuery q = DM->newQuery();
        EXPECT_TRUE(
            DM->OpenQuery(q,
                          QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                              QStringLiteral(" FROM TF_WK_INOUT WHERE ACCP_DATE = ? AND ACCP_SEQ = ?"),
                          {day, seq}));
        // Stays empty when the order does not exist, so a comparison with expected columns fails
        // instead of reading nulls.
        QStringList out;
        if (q.next())
            for (int i = 0; i < columns.size(); ++i)
                out << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
        return out;
    }
    void placeSound(const QString& name) {
        // Four bytes are enough, since the recording sound stands in for real playback. The file
        // only has to exist under the program directory.
        QFile f(programDir() + QLatin1Char('/') + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("RIFF");
    }
    QString lastText() {
        return dialogs().messages().isEmpty() ? QString() : dialogs().messages().last().text;
    }
    QString lastCaption() {
        return dialogs().messages().isEmpty() ? QString() : dialogs().messages().last().caption;
    }

    TFWK2032_F* s = nullptr;
    Sound::RecordingSound* sound = nullptr;
    QDateTime clock;
};
