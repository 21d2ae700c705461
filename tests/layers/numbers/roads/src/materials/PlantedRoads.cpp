// Computed figures written past the rule, one road a line.
void plantedRoads(QLineEdit* e, double price, double qty) {
    e->setText(QString::asprintf("%g", price * qty));
    e->setToolTip(QString::fromStdString(std::to_string(price)));
    e->setWhatsThis(QVariant(price * qty).toString());
    // Whole numbers are fine: QString::asprintf("%02d", 7) and QVariant(qty).toString() of a fetched figure.
    e->setAccessibleName(QString::asprintf("%02d:%02d", 7, 30));
}
