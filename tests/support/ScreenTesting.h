#pragma once
// Reaching a screen's controls by their object names, as the screen tests do.
#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QList>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

namespace ScreenTesting {

template <class T = QWidget> T* child(const QWidget* screen, const QString& name) {
    T* w = screen->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
}
inline QLineEdit* ed(const QWidget* screen, const QString& name) {
    return child<QLineEdit>(screen, name);
}
inline void click(const QWidget* screen, const QString& name) {
    QTest::mouseClick(child<QAbstractButton>(screen, name), Qt::LeftButton);
}
// Sets edits' texts: (object name, text) pairs.
inline void fill(const QWidget* screen, std::initializer_list<std::pair<QString, QString>> texts) {
    for (const auto& [name, text] : texts)
        ed(screen, name)->setText(text);
}
// Checks the radio button at `index` of a radio group box.
inline void setRadio(const QWidget* screen, const QString& group, int index) {
    child(screen, group)->findChildren<QRadioButton*>().at(index)->setChecked(true);
}
// The texts of one column of a list.
inline QStringList column(const QAbstractItemModel* m, int col = 0) {
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, col).data().toString();
    return out;
}
// The text of a PDF as pdftotext reads it back, without spaces: the report font's space reads
// back as a control character, and pdftotext drops some of the others.
inline QString pdfWords(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput()).remove(QChar(1)).remove(QLatin1Char(' '));
}

// One run of a registration screen's query tab: its two filters, the sort item and order, and
// the codes expected in the query list.
struct QueryCase {
    QString code, name;
    int item, type;
    QStringList expect;
};
// Runs each case through "확인" (btnOk2) and compares the first column of `list`.
inline void expectQueryCases(const QWidget* screen, const QString& codeEdit, const QString& nameEdit,
                             const QAbstractItemModel* list, const QList<QueryCase>& cases) {
    for (const QueryCase& c : cases) {
        fill(screen, {{codeEdit, c.code}, {nameEdit, c.name}});
        setRadio(screen, QStringLiteral("Rg_SortItem"), c.item);
        setRadio(screen, QStringLiteral("Rg_SortType"), c.type);
        click(screen, QStringLiteral("btnOk2"));
        EXPECT_EQ(column(list), c.expect) << c.code.toStdString() << c.name.toStdString();
    }
}

} // namespace ScreenTesting
