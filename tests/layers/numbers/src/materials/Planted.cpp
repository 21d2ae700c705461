// Three numbers written past the rule.
void planted(QSqlQuery& q, QLineEdit* price, QLineEdit* stock, double rate) {
    price->setText(record.value(u"IN_PRICE"_s).toString());
    stock->setText(NumericText(q.value(6).toString()));
    stock->setToolTip(QString::number(rate * 100.0, 'f', 1));
    // A count is a whole number: QString::number(record.value(u"SEQ"_s).toString()) is fine.
    stock->setAccessibleName(QString::number(q.value(0).toInt()));
}
