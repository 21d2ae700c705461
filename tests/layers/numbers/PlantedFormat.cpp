#include <QString>
// A double formatted by Qt itself ("2e+05"), seen in the object file whatever the source says.
QString plantedShownRate(double rate) { return QString::number(rate); }
