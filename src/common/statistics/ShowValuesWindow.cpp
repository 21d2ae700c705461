/*
 * Lists the notes behind one figure of a statistics grid in a modal window. A caller fills a
 * DrillDown with a source and conditions, and ShowDrillDown turns away blank and "0" cells before
 * any query runs. DrillDownLines then executes the statement built by sql(), DrillDownText sets
 * the cell position and heading above the result, and ShowValuesWindow displays it. The binds are
 * positional, so conditions and binds have to grow in the same order.
 */
#include "common/statistics/ShowValuesWindow.h"
#include "common/base/Screens.h"
#include "core/DM.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSqlQuery>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

void ShowValuesWindow(const QString& text) {
    // Owned by the application's main window while it is shown, freed when it closes.
    QWidget* main = Screens::mdiArea() ? Screens::mdiArea()->window() : QApplication::activeWindow();
    auto* w = new QDialog(main);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowTitle(u"Values"_s);
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto* memo = new QPlainTextEdit(w);
    memo->setObjectName(u"Memo"_s);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The copy is needed because replace() works in place and text is const.
    memo->setPlainText(QString(text).replace(u"\r\n"_s, u"\n"_s));
    v->addWidget(memo, 1);
    auto* panel = new QWidget(w);
    panel->setObjectName(u"Panel"_s);
    panel->setFixedHeight(37);
    auto* h = new QHBoxLayout(panel);
    h->setContentsMargins(0, 0, 0, 0);
    h->addStretch();
    auto* ok = new QPushButton(u"&OK"_s, panel);
    ok->setObjectName(u"OK"_s);
    ok->setFixedWidth(75);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, w, &QDialog::accept);
    h->addWidget(ok);
    v->addWidget(panel);
    w->resize(400, 350);
    // The offset 200, 175 is half of the 400 x 350 size above, so the two change together. A main
    // window at (0, 0) of 1000 x 800 has its centre at (499, 399), which puts the dialog at (299,
    // 224).
    const QRect around = main ? main->frameGeometry()
                              : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry()
                                                                  : QRect(0, 0, 400, 350));
    w->move(around.center() - QPoint(200, 175));
    ok->setFocus();
    // Blocks until the dialog closes; WA_DeleteOnClose then frees it, so w must not be used after
    // this call.
    w->exec();
}

// The values must match the "?" marks of the condition in number and order.
void DrillDown::where(const QString& condition, const QVariantList& values) {
    conditions << condition;
    binds << values;
}

void DrillDown::whereKey(const QString& column, const QVariant& value) {
    // In SQL "= NULL" matches no row. This branch adds no bind, because its condition has no
    // placeholder.
    if (value.isNull())
        conditions << column + u" IS NULL"_s;
    else
        where(column + u" = ?"_s, {value});
}

// Conditions are joined bare, so one containing OR needs its own parentheses.
QString DrillDown::sql() const {
    QString s = u"SELECT COALESCE("_s + note + u", ''), COUNT(*) FROM "_s + source;
    if (!conditions.isEmpty())
        s += u" WHERE "_s + conditions.join(u" AND "_s);
    return s + u" GROUP BY 1 ORDER BY 1"_s;
}

bool DrillDownLines(const DrillDown& d, QString* lines) {
    lines->clear();
    QSqlQuery q = DM->newQuery();
    if (!DM->OpenQuery(q, d.sql(), d.binds))
        return false;
    while (q.next())
        *lines += q.value(0).toString() + u"("_s + q.value(1).toString() + u")\r\n"_s;
    return !lines->isEmpty();
}

QString DrillDownText(int col, int row, const QString& value, const QString& heading, const QString& lines) {
    return u"StringGird의 Cell 정보 : ("_s + QString::number(col) + u","_s + QString::number(row) + u") "_s +
           u"값 : "_s + value + u"\r\n"_s + heading + u"\r\n"_s + lines;
}

bool ShowDrillDown(const DrillDown& d, int col, int row, const QString& value, const QString& heading) {
    const QString v = value.trimmed();
    // Only the test uses the trimmed text; the window shows the value as passed. The comparison is
    // textual, so "0.0" still runs the query.
    if (v.isEmpty() || v == u"0"_s)
        return false;
    QString lines;
    if (!DrillDownLines(d, &lines))
        return false;
    ShowValuesWindow(DrillDownText(col, row, value, heading, lines));
    return true;
}
