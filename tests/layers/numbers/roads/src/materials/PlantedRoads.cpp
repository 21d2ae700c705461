// Computed figures written past the rule, one road a line.
void plantedRoads(QLineEdit* e, double price, double qty, QSqlQuery& q) {
    e->setText(QString::asprintf("%g", price * qty));
    e->setToolTip(QString::fromStdString(std::to_string(price)));
    e->setWhatsThis(QVariant(price * qty).toString());
    // Whole numbers are fine: QString::asprintf("%02d", 7) and QVariant(qty).toString() of a fetched figure.
    e->setAccessibleName(QString::asprintf("%02d:%02d", 7, 30));
}

// A figure held in a QVariant and written on a later line: given it when made, and given it later.
void plantedHeld(QLineEdit* e, double price, double qty, QSqlQuery& q) {
    const QVariant total = price * qty;
    e->setPlaceholderText(total.toString());
    QVariant shown;
    shown.setValue(price);
    e->setStatusTip(shown.toString());
    // A fetched value is its stored digits: fine.
    const QVariant fetched = q.value(0);
    e->setAccessibleDescription(fetched.toString());
}
