#include <QJsonValue>
#include <QString>
#include <QTextStream>

#include <string>
// Doubles formatted by Qt or the standard library ("2e+05"), seen in the object file whatever the
// source says.
QString plantedShownRate(double rate) { return QString::number(rate); }
QString plantedStreamed(double rate) {
    QString out;
    QTextStream(&out) << rate;
    return out;
}
QJsonValue plantedJson(double rate) { return QJsonValue(rate); }
std::string plantedStd(double rate) { return std::to_string(rate); }
