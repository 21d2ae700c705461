#pragma once
// What a user reads in a window, and the Latin words among it (the Korean sweeps of dialogs).
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTabBar>
#include <QWidget>

namespace VisibleWords {

// Every text shown in a window now: its title, labels, buttons, group titles, tabs, the choices of
// its boxes, inputs, the headers and shown rows of its lists.
inline QStringList texts(QWidget* window) {
    QStringList out{window->windowTitle()};
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window))
            continue;
        if (auto* l = qobject_cast<QLabel*>(w))
            out << l->text();
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            out << b->text();
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            out << g->title();
        else if (auto* t = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < t->count(); ++i)
                out << t->tabText(i);
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < c->count(); ++i)
                out << c->itemText(i);
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            out << e->text() << e->placeholderText();
        } else if (auto* h = qobject_cast<QHeaderView*>(w)) {
            if (h->model())
                for (int s = 0; s < h->count(); ++s)
                    if (!h->isSectionHidden(s))
                        out << h->model()->headerData(s, h->orientation()).toString();
        } else if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
            QAbstractItemModel* m = v->model();
            if (!m || qobject_cast<QComboBox*>(w->parentWidget()))
                continue;
            const QModelIndex root = v->rootIndex();
            for (int r = 0; r < std::min(m->rowCount(root), 200); ++r)
                for (int col = 0; col < m->columnCount(root); ++col)
                    out << m->index(r, col, root).data().toString();
        }
    }
    return out;
}

// Latin words that may stand: the program's name and the kinds of file and units its texts name.
inline QSet<QString> programWords() {
    return {QStringLiteral("ZOVEK"), QStringLiteral("Ver"), QStringLiteral("LIST"), QStringLiteral("JPEG"),
            QStringLiteral("JPG"),   QStringLiteral("BMP"), QStringLiteral("PNG"),  QStringLiteral("PDF"),
            QStringLiteral("SQL"),   QStringLiteral("HTML"), QStringLiteral("KB"),  QStringLiteral("mm"),
            QStringLiteral("pt")};
}

// The Latin words of the texts (each with the text it stands in) that are not `allowed`; the file
// name patterns of a filter ("*.jpg") are file names.
inline QStringList latinWords(const QStringList& texts, const QSet<QString>& allowed) {
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    static const QRegularExpression pattern(QStringLiteral("\\*\\.[A-Za-z0-9*]+"));
    QStringList out;
    for (const QString& text : texts) {
        const QString plain = QString(text).remove(pattern);
        for (auto it = word.globalMatch(plain); it.hasNext();) {
            const QString w = it.next().captured();
            const QString line = w + QStringLiteral(" («") + text.left(60) + QStringLiteral("»)");
            if (!allowed.contains(w) && !out.contains(line))
                out << line;
        }
    }
    return out;
}

} // namespace VisibleWords
