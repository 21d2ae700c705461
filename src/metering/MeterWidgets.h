#pragma once
// Small pieces the metering screens build their tabs from.
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

class QComboBox;
class QLayout;
class QToolButton;

namespace Metering {

template <class W> W* named(W* w, const QString& name) {
    w->setObjectName(name);
    return w;
}

// A tool button of a screen's bars, with its hint, running `onClick` when clicked.
QToolButton* toolButton(const QString& name, const QString& text, const QString& hint = {},
                        std::function<void()> onClick = {});

// Adds each row's first column of the select to the combo boxes once (letter case ignored), in
// the order the rows come; no current item afterwards. Nothing when the select fails.
void fillNameLists(const QString& sql, const QList<QComboBox*>& combos);

// The widget between two stretches in both directions: a box that stays centred on its page.
QLayout* centred(QWidget* box);

} // namespace Metering
