#pragma once
#include "common/registration/RegistrationScreen.h"

// The two department registers (reception and processing departments) share one layout: code,
// name, telephone and remark, with code and name filters on the query and print tabs. The
// controls are named after the columns (ED_<code>, ED_Q<code>, Sp_Q<code>, ED_P<code> ...).
struct DepartmentTexts {
    QString caption, table, tableLabel, prefix;
    int firstCode;
    const char* codeColumn;
    const char* nameColumn;
    const char* telColumn;
    int remarkFlags;
    QString title; // the register tab's title; the query and print tabs end in 조회 and 인쇄
    QString checkWord; // "접수부서": the save checks name its code and name
    QString printWord; // the print conditions' labels: "<word>코드 : ", "<word>명 : "
    QString reportTitle;
    QString excelNote;
    QString lookupClass;
    QString listName;
    QList<int> gridWidths; // code, name, telephone, time, operator, remark
    int remarkChars;       // the remark column of the Excel list
};

RegistrationDecl departmentDecl(const DepartmentTexts& t);
