#pragma once
#include <QSqlRecord>
#include <QString>

// The name of the organisation that uses the system (EPM_PRC of the company record), printed at
// the foot of every report page. The first record in key order; "" when there is none.
QString CompanyName();

// The whole first record in the same order (the logo screen's line, the order sheet); empty
// when there is none.
QSqlRecord CompanyRecord();
