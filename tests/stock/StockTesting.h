#pragma once
// The store of the stock screens' tests: departments, items with their stock and the movements
// of a small period, and reaching a screen's controls.
#include "common/base/MaskEdit.h"
#include "materials/MaterialRows.h"

#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QSqlQueryModel>

class StockFixture : public MaterialsFixture {
protected:
    void SetUp() override {
        MaterialsFixture::SetUp();
        using namespace Qt::StringLiterals;
        Session::setCurrentOperator({u"tester"_s, u"1"_s, {}});
        Session::setActionCheck({});
        exec(u"INSERT INTO TF_PART (PART_CD, PART_NM, ETC_USE) VALUES ('PART-2', '기계', 'MEC')"_s);
    }
    // An item with its name and size; no stock row.
    void item(const QString& code, const QString& name, const QString& price = QStringLiteral("1000")) {
        exec(QStringLiteral("INSERT INTO TF_RSU_ITEM (ITEM_CD, ITEM_NM, STD_GUE, UNIT, CUST_CD, EPM_YES, IN_PRICE, "
                            "PP_QTY) VALUES (?, ?, '규격', 'EA', 'CST0001', 'Y', ?, 0)"),
             {code, name, price});
    }
    void move(const char* day, const char* kind, const QString& code, const QString& qty,
              const QString& cust = QStringLiteral("CST0001")) {
        static int seq = 0;
        addMovement(QDate::fromString(QString::fromLatin1(day), Qt::ISODate), ++seq, QString::fromUtf8(kind), code, qty,
                    cust);
    }
    template <class T = QWidget> T* w(const QWidget* s, const char* name) {
        return ScreenTesting::child<T>(s, QString::fromLatin1(name));
    }
    MaskEdit* mask(const QWidget* s, const char* name) { return w<MaskEdit>(s, name); }
    static QByteArray jpeg(Qt::GlobalColor colour = Qt::red) {
        QImage img(24, 24, QImage::Format_RGB32);
        img.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        img.save(&buffer, "JPG");
        return bytes;
    }
    // A model's rows as "v1|v2|...", a null as an empty text and numbers as their shortest text.
    static QStringList rows(const QAbstractItemModel* m, int from = 0, int to = -1) {
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = from; c <= (to < 0 ? m->columnCount() - 1 : to); ++c) {
                const QVariant v = m->index(r, c).data();
                bool number = false;
                const double d = v.toString().toDouble(&number);
                cells << (v.isNull() ? QString() : number ? QString::number(d) : v.toString());
            }
            out << cells.join(u'|');
        }
        return out;
    }
};
