#pragma once
// Rows and controls shared by the equipment module's tests.
#include "common/registration/RegistrationScreen.h"
#include "common/base/Screens.h"
#include "common/base/Session.h"
#include "support/ScreenTesting.h"
#include "platform/Jpeg.h"
#include "support/ZovekFixture.h"

#include <QFile>
#include <QImage>

#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTest>

class EquipFixture : public ZovekFixture {
protected:
    void SetUp() override {
        ZovekFixture::SetUp();
        Session::writeOperatorId(QStringLiteral("OPER1"));
        addPart(QStringLiteral("P1"), QStringLiteral("시설팀"));
        exec(QStringLiteral("INSERT INTO TF_EPM_PS (EPM_CD, EPM_PRC) VALUES ('001', ?)"),
             {QStringLiteral("(주)한국시설관리")});
    }
    void TearDown() override {
        Screens::closeAll();
        ZovekFixture::TearDown();
    }
    void addPart(const QString& code, const QString& name) {
        exec(QStringLiteral("INSERT INTO TF_PART (PART_CD, PART_NM) VALUES (?, ?)"), {code, name});
    }
    void addEquipment(const QString& code, const QString& name, const QString& cls = {},
                      const QString& part = QStringLiteral("P1")) {
        exec(QStringLiteral("INSERT INTO TF_EQM_STD (FEQ_CODE, FEQ_NM, FEQ_DV, PART_CD) VALUES (?, ?, ?, ?)"),
             {code, name, cls, part});
    }
    void addWorkType(const QString& code, const QString& name) {
        exec(QStringLiteral("INSERT INTO TF_JOB_TY (JOB_CODE, JOB_TY) VALUES (?, ?)"), {code, name});
    }
    // A plan row of a day as the plan screen writes it: pending, work type JOB-0.
    void addPlan(const QString& date, int seq, const QString& equipment, const QString& division = {},
                 const QString& state = QStringLiteral("미처리"), const QString& memo = QStringLiteral("점검"),
                 const QString& part = QStringLiteral("P1")) {
        exec(QStringLiteral("INSERT INTO TF_EQM_CAD (AS_DATE, AS_SEQ, INSP_DATE, INSP_TIME, INSP_DIV, DRAF_NM, "
                            "INSP_MEMO, PART_CD, FEQ_CODE, JOB_CODE, TRANS_DIV, AS_AMT, AS_YEAR, AS_MONTH, ASQTY, CHK) "
                            "VALUES (?, ?, '-  -', '09:30', ?, '홍길동', ?, ?, ?, 'JOB-0', ?, 0, ?, ?, 1, '1개월')"),
             {QDate::fromString(date, QStringLiteral("yyyy-MM-dd")), seq, division, memo, part, equipment, state,
              date.left(4), date.mid(5, 2)});
    }
    // A JPEG of one colour, padded after its end to `size` bytes when given.
    QString jpeg(const QString& name, QColor colour, qint64 size = 0) {
        QImage image(64, 48, QImage::Format_RGB888);
        image.fill(colour);
        QByteArray bytes = Jpeg::encode(image);
        if (size > 0)
            bytes.append(QByteArray(size - bytes.size(), '\0'));
        return write(name, bytes);
    }
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = programDir() + QStringLiteral("/") + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QByteArray fileBytes(const QString& path) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    template <class T> T* open() {
        T* s = Screens::showOrCreate<T>();
        EXPECT_NE(s, nullptr);
        return s;
    }
    // The last box's text and caption.
    QString lastText() { return dialogs().messages().isEmpty() ? QString() : dialogs().messages().last().text; }
    QString lastCaption() {
        return dialogs().messages().isEmpty() ? QString() : dialogs().messages().last().caption;
    }
};

namespace EquipTesting {

// Types text key by key, Korean included, as the keyboard delivers it.
inline void typeText(QWidget* w, const QString& text) {
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// An input of a registration screen by its object name: an edit, or an editable combo's edit.
inline QLineEdit* input(const RegistrationScreen* s, const QString& name) {
    QLineEdit* e = s->edit(name.toLatin1().constData());
    EXPECT_NE(e, nullptr) << name.toStdString();
    return e;
}

// The day numbers (AS_SEQ) of a list of plan rows, in its order.
inline QStringList numbers(const QSqlQueryModel* list) {
    QStringList out;
    const int c = list->record().indexOf(QStringLiteral("AS_SEQ"));
    for (int r = 0; r < list->rowCount(); ++r)
        out << list->index(r, c).data().toString();
    return out;
}

} // namespace EquipTesting
