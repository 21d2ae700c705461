#pragma once
#include "common/base/Screens.h"
#include "platform/Sound.h"
#include "shell/Notices.h"
#include "support/ZovekFixture.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>

// Types text as a keyboard does: ASCII as key clicks, Korean as the input method commits it.
inline void typeText(QWidget* w, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClicks(w, QString(c));
        } else {
            QInputMethodEvent e;
            e.setCommitString(QString(c));
            QApplication::sendEvent(w, &e);
        }
    }
}

// Notice tests: a recording sound, the notice table in place and the alarm as at a new start.
class NoticeFixture : public ZovekFixture {
protected:
    void SetUp() override {
        ZovekFixture::SetUp();
        if (!DM->tableExists(QStringLiteral("TF_MOTICE")))
            exec(QStringLiteral("CREATE TABLE TF_MOTICE (MOTICE_CD VARCHAR(20) NOT NULL PRIMARY KEY, "
                                "MOTICE_NM BLOB SUB_TYPE 0, ONOFF VARCHAR(10), SAT_TIME VARCHAR(10), "
                                "END_TIME VARCHAR(10))"));
        exec(QStringLiteral("DELETE FROM TF_MOTICE")); // each test starts without the notice row
        auto s = std::make_unique<Sound::RecordingSound>();
        m_sound = s.get();
        Sound::install(std::move(s));
        Notices::reset();
    }
    void TearDown() override {
        Screens::closeAll();
        Sound::install(nullptr);
        Notices::reset();
        ZovekFixture::TearDown();
    }
    void setSwitch(const QString& onOff, const QString& from, const QString& to) {
        exec(QStringLiteral("UPDATE OR INSERT INTO TF_MOTICE (MOTICE_CD, ONOFF, SAT_TIME, END_TIME) "
                            "VALUES ('MOT001', ?, ?, ?) MATCHING (MOTICE_CD)"),
             {onOff, from, to});
        Notices::refreshSwitch();
    }
    static QDateTime at(const QString& hms) {
        return QDateTime(QDate(2024, 5, 2), QTime::fromString(hms, QStringLiteral("hh:mm:ss")));
    }
    Sound::RecordingSound* m_sound = nullptr;
};
