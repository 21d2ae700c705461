#pragma once
#include "MaterialRows.h"
#include "materials/MovementScreen.h"

#include <QSqlQueryModel>
#include <QTableView>

// The receipt and issue screens driven as a driving screen or a user does.
struct MovementScreenKind {
    const char* screen;
    const char* date;
    const char* qty;
    const char* price;
    const char* memo;
    const char* amt;
    QString word;
};
inline const MovementScreenKind ReceiptScreen{"TFRM4021_F", "ME_IN_DATE", "ED_In_QTY", "ED_In_PRICE",
                                              "ED_IN_MEMO", "ED_In_AMT", QStringLiteral("입고")};
inline const MovementScreenKind IssueScreen{"TFRM4022_F", "ME_OUT_DATE", "ED_OUT_QTY", "ED_OUT_PRICE",
                                            "ED_OUT_MEMO", "ED_OUT_AMT", QStringLiteral("출고")};

class MovementFixture : public MaterialsFixture {
protected:
    MovementScreen* open(const MovementScreenKind& k) {
        kind = &k;
        s = qobject_cast<MovementScreen*>(Screens::showOrCreate(QString::fromLatin1(k.screen)));
        EXPECT_NE(s, nullptr);
        return s;
    }
    QLineEdit* ed(const QString& name) { return ScreenTesting::ed(s, name); }
    QLineEdit* ed(const char* name) { return ed(QString::fromLatin1(name)); }
    QString label(const char* name) { return ScreenTesting::child<QLabel>(s, QString::fromLatin1(name))->text(); }
    // Mode, date, supplier, item, quantity and memo, set as a driving screen sets them.
    void enter(int mode, const QString& item, const QString& qty, const QString& date = QStringLiteral("2026-03-05")) {
        s->spAPPENDClick(mode);
        ed(kind->date)->setText(date);
        ed("Ed_Cust_cd")->setText(QStringLiteral("CST0001"));
        ed("ED_ITEM_Cd")->setText(item);
        ed(kind->qty)->setText(qty);
        ed(kind->memo)->setText(QStringLiteral("메모"));
    }
    // Mode 2 or 3 with the day's movement of the item fetched, as the removal drive does it.
    void fetch(int mode, const QString& item, const QString& date = QStringLiteral("2026-03-05")) {
        s->spAPPENDClick(mode);
        ed(kind->date)->setText(date);
        ed("ED_ITEM_Cd")->setText(item);
        s->BTN_NEXTClick();
        s->DBGrid1DblClick();
    }
    // The day list's column.
    QStringList listed(int column = MvSeq) { return ScreenTesting::column(s->dayRows(), column); }
    // The first lines of the message boxes, but for the plain "커셔이동" note and the delete question.
    QStringList boxes() {
        QStringList out;
        for (const QString& t : dialogs().texts())
            if (!t.startsWith(QStringLiteral("마우스 커셔가")) && t != QStringLiteral("정말 삭제 하시겠습니까?"))
                out << t.section(QLatin1Char('\n'), 0, 0);
        return out;
    }
    Dialogs::Box lastBox() { return dialogs().messages().value(dialogs().messages().size() - 1); }

    const MovementScreenKind* kind = &ReceiptScreen;
    MovementScreen* s = nullptr;
};
