#pragma once
#include <QLineEdit>
#include <QTest>

// Types a text into an edit: Latin keys as key clicks, Hangul as the input method commits it.
inline void typeText(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    for (const QChar ch : text) {
        if (ch.unicode() < 128)
            QTest::keyClick(edit, ch.toLatin1());
        else
            edit->insert(QString(ch));
    }
}
