// Every key input of every registered screen (an edit named after a column the schema declares a
// key: text in a table's primary key, or a code column), every code an approval record is stamped
// under, and the ID of every login: a text holding a character that shows nothing or turns the
// text around (U+202E, U+200B, U+FEFF), pasted as a user pastes it, is refused by the save, the
// stamp or the login that would take it, with the Korean box naming the input; the text stays in
// the input, which has the focus, and no row holds it.
#include "ScreenOpening.h"
#include "support/Watchdog.h"

#include "common/approval/ApprovalPage.h"
#include "core/DM.h"
#include "core/Schema.h"
#include "shell/AdminLogin.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMultiHash>
#include <QPointer>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using ScreenOpening::addMode;
using ScreenOpening::bringPageForward;
using ScreenOpening::captionOf;
using ScreenOpening::inputsOf;
using ScreenOpening::typable;

namespace {

const QStringList Hidden{u"A\u202EB"_s, u"\u200BAB"_s, u"AB\uFEFF"_s};

// The tables whose key holds each key column (empty for a code column that is no table's key),
// read from the schema's declarations.
const QMultiHash<QString, QString>& keyTables() {
    static const QMultiHash<QString, QString> out = [] {
        QMultiHash<QString, QString> m;
        for (const TableDef* t : Schema::tables())
            for (const ColumnDef& c : t->columns) {
                const QString name = c.name.toUpper();
                const bool key = t->primaryKey.contains(c.name, Qt::CaseInsensitive);
                if (c.type == ColumnType::Varchar && (key || name.endsWith(u"_CD"_s) || name.endsWith(u"_CODE"_s)))
                    m.insert(name, key ? t->name : QString());
            }
        return m;
    }();
    return out;
}

QString keyColumnOf(const QLineEdit* e) {
    static const QRegularExpression named(u"^(?:ED|ME)_(.+)$"_s, QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = named.match(e->objectName());
    return m.hasMatch() && keyTables().contains(m.captured(1).toUpper()) ? m.captured(1).toUpper() : QString();
}

QString visible(const QString& text) {
    QString out;
    for (QChar ch : text)
        out += ch.unicode() < 0x80 ? QString(ch) : u"U+%1"_s.arg(uint(ch.unicode()), 4, 16, QChar(u'0')).toUpper();
    return out;
}

QAbstractButton* buttonOn(QWidget* page, const QString& caption) {
    for (QAbstractButton* b : page->findChildren<QAbstractButton*>())
        if (captionOf(b) == caption && b->isVisibleTo(page->window()))
            return b;
    return nullptr;
}

// Every other empty input of the page given a value a user could type: a digit, a password, a
// whole date or time, a note.
void fillOthers(QWidget* page, const QLineEdit* key) {
    for (QLineEdit* e : page->findChildren<QLineEdit*>())
        if (e->echoMode() != QLineEdit::Normal && e->text().isEmpty() && typable(e, page))
            e->setText(u"pw1"_s);
    for (const QPointer<QWidget>& w : inputsOf(page)) {
        if (!w || w == key)
            continue;
        if (auto* m = qobject_cast<MaskEdit*>(w.data())) {
            // In the order of MaskEdit::Kind.
            const char* sample[] = {"2026-11-30", "01:01", "01:01:01", "2026-11-30 10:00", "2026", "2026-11"};
            if (m->isBlank())
                m->setMaskText(QString::fromLatin1(sample[m->kind()]));
        } else if (auto* e = qobject_cast<QLineEdit*>(w.data())) {
            if (e->text().isEmpty())
                e->setText(u"1"_s);
        } else if (ScreenOpening::textOf(w).isEmpty()) {
            QMetaObject::invokeMethod(w, "setPlainText", Q_ARG(QString, u"메모"_s));
        }
    }
}

// The approval page whose record is stamped under the input's text, if any.
ApprovalPage* approvalOf(const QLineEdit* key, const QWidget* screen) {
    for (ApprovalPage* page : screen->findChildren<ApprovalPage*>())
        for (const Approval::Field& f : page->document().fields)
            if (f.control == key->objectName())
                return page;
    return nullptr;
}

// The logins' dialogs, each with its ID input "Edit1" and the button "OKBtn" that sends it.
QStringList loginDialogs() {
    QStringList out{u"TPASSForm"_s, u"TPASS1Form"_s, u"TFirstAdmin_F"_s};
    for (int k = 0; k < AdminLogin::KindCount; ++k)
        out << QString::fromLatin1(AdminLogin::spec(static_cast<AdminLogin::Kind>(k)).className);
    return out;
}

class KeyInputSweep : public ScreenOpening::SweepFixture {
protected:
    void sweep(int part, int parts) {
        TestSupport::Watchdog watchdog(60s);
        QStringList faults;
        int swept = 0;
        eachScreen(part, parts, watchdog, [&](const QString& c, const QPointer<QWidget>& screen) {
            // A screen locked behind a login of its own is unlocked as that login unlocks it.
            for (const char* unlock : {"UnlockControls", "UnlockEditing"})
                if (screen->metaObject()->indexOfMethod(unlock + QByteArray("()")) >= 0)
                    QMetaObject::invokeMethod(screen, unlock, Qt::DirectConnection);
            QList<QPointer<QLineEdit>> keys;
            for (QLineEdit* e : screen->findChildren<QLineEdit*>())
                if (!keyColumnOf(e).isEmpty() && e->inputMask().isEmpty())
                    keys << e;
            for (const QPointer<QLineEdit>& key : keys) {
                if (!screen || !key)
                    break;
                const QString where = c + u" "_s + key->objectName();
                watchdog.step(where);
                QWidget* page = bringPageForward(key, screen);
                const std::function<void()> press = pressFor(key, page, screen);
                if (!press || !key || key->isReadOnly() || !typable(key, page))
                    continue; // no input a new key is typed into
                ++swept;
                const QString column = keyColumnOf(key);
                for (const QString& text : Hidden) {
                    fillOthers(page, key);
                    const QString fault = refused(key, text, press, column, keyTables().values(column),
                                                  [page, key] { fillOthers(page, key); });
                    if (!fault.isEmpty())
                        faults << where + u" "_s + visible(text) + u": "_s + fault;
                    if (!screen || !key)
                        break;
                    key->clear(); // the next input's save meets no other refusal
                }
            }
        });
        EXPECT_GT(swept, 0);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u"\n"_s).toStdString();
    }

    // What writes the input's text: a stamp of the approval record it names, else the page's
    // "저장" in the page's "추가" mode. None for a page whose modes add nothing (its "추가"
    // hidden) or that saves nothing.
    std::function<void()> pressFor(QLineEdit* key, QWidget* page, QWidget* screen) {
        if (ApprovalPage* approval = approvalOf(key, screen))
            return [approval] { approval->LoadJPEG_bClick(0); }; // the first stamp button
        QAbstractButton* save = buttonOn(page, u"저장"_s);
        const bool moded = buttonOn(page, u"수정"_s) != nullptr;
        if (!save || (!addMode(page) && moded))
            return {};
        return [save, key] {
            if (!save->isEnabled()) {
                // Some screens enable it from the change after the whole code: one more key.
                key->end(false);
                QTest::keyClick(key, Qt::Key_1);
            }
            if (save->isEnabled())
                save->click();
            else // what only a registered code fills stays empty: pressed as a driving screen presses it
                QMetaObject::invokeMethod(save, "clicked", Qt::DirectConnection, Q_ARG(bool, false));
        };
    }

    // The text pasted into the key input over what it held, the other inputs filled again where
    // the key's own change emptied them, then the press: the fault, or empty when the refusal
    // was as it should be.
    QString refused(QLineEdit* key, const QString& text, const std::function<void()>& press, const QString& column,
                    const QStringList& tables, const std::function<void()>& refill = {}) {
        QApplication::setActiveWindow(key->window());
        key->setFocus();
        key->selectAll();
        QGuiApplication::clipboard()->setText(text);
        QWidget* focus = QApplication::focusWidget();
        if (focus != key)
            return u"the focus went to "_s + (focus ? focus->objectName() : u"nothing"_s);
        QTest::keyClick(focus, Qt::Key_V, Qt::ControlModifier);
        if (refill)
            refill();
        if (!key->text().contains(text, Qt::CaseInsensitive))
            return u"the paste left \""_s + visible(key->text()) + u'"';
        dialogs().clear();
        press();
        TestSupport::processEvents();
        const QList<Dialogs::Box> boxes = dialogs().messages();
        if (boxes.isEmpty())
            return u"no box"_s;
        const Dialogs::Box& box = boxes.first();
        static const QRegularExpression named(u"^(\\S+)에 보이지 않는 문자가 들어 있습니다\\.\\n"_s);
        static const QRegularExpression korean(u"[가-힣]"_s);
        const QRegularExpressionMatch m = named.match(box.text);
        if (!m.hasMatch() || !m.captured(1).contains(korean) || box.caption != m.captured(1) + u" 점검"_s)
            return u"the first box: "_s + box.caption + u" / "_s + box.text;
        if (!key)
            return u"the input closed"_s;
        if (!key->text().contains(text, Qt::CaseInsensitive))
            return u"the input lost its text: "_s + visible(key->text());
        if (key->window()->focusWidget() != key)
            return u"the focus is on "_s +
                   (key->window()->focusWidget() ? key->window()->focusWidget()->objectName() : u"nothing"_s);
        for (const QString& table : tables) {
            QSqlQuery q = DM->newQuery();
            if (!table.isEmpty() &&
                DM->OpenQuery(q, u"SELECT COUNT(*) FROM "_s + table + u" WHERE "_s + column + u" = ?"_s, {key->text()}) &&
                q.next() && q.value(0).toInt() != 0)
                return table + u" holds it"_s;
        }
        return {};
    }
};

// The logins' IDs, and the administrator's ID a first start registers.
TEST_F(KeyInputSweep, EveryLoginRefusesAnIdWithCharactersThatShowNothing) {
    QStringList faults;
    for (const QString& login : loginDialogs()) {
        QPointer<QWidget> dialog = open(login);
        ASSERT_TRUE(dialog) << login.toStdString();
        auto* id = dialog->findChild<QLineEdit*>(u"Edit1"_s);
        auto* send = dialog->findChild<QAbstractButton*>(u"OKBtn"_s);
        ASSERT_TRUE(id && send) << login.toStdString();
        dialog->show();
        for (const QString& text : Hidden) {
            for (QLineEdit* e : dialog->findChildren<QLineEdit*>())
                if (e->echoMode() != QLineEdit::Normal)
                    e->setText(u"pw1"_s);
            const QString fault = refused(id, text, [send] { send->click(); }, u"USE_ID"_s, {u"TF_LOGINFIX"_s});
            if (!fault.isEmpty())
                faults << login + u" "_s + visible(text) + u": "_s + fault;
            if (!dialog)
                break;
        }
        closeAll();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u"\n"_s).toStdString();
}

TEST_F(KeyInputSweep, EveryKeyInputRefusesCharactersThatShowNothing_1) { sweep(0, 3); }
TEST_F(KeyInputSweep, EveryKeyInputRefusesCharactersThatShowNothing_2) { sweep(1, 3); }
TEST_F(KeyInputSweep, EveryKeyInputRefusesCharactersThatShowNothing_3) { sweep(2, 3); }

} // namespace
