#pragma once
#include "common/RegistrationScreen.h"

// The short code lists of the equipment module (A/S work types, inspection divisions) share one
// screen: a proposed code, a name, an optional description and a remark, listed, queried by
// code and name, printed and exported. What differs between them is declared here.
struct EquipCodeTexts {
    QString caption;
    QString table;
    QString tableLabel; // the failure boxes: "<label> 테이블 추가도중 ERROR 발생!!!"
    Reg::CodeRule code;
    Reg::Field codeField;
    Reg::Field nameField;
    Reg::Field descField; // no objectName: the list has no description
    Reg::Field remarkField;
    QString titles[3];
    Reg::FilterPair query;
    Reg::FilterPair print;
    bool printLike;          // print filters match any part (else exactly)
    QString printNameSort;   // the print tab's name sort item
    QString reportTitle;
    QString excelNote;       // row 3 of the Excel list: note + "(" + name filter + ")"
    double remarkSheetWidth; // the remark's fixed width in the Excel list
    Reg::RowCap rowCap;
    QString lookupClass;
    QString listName;        // the register list; the query list adds "1"
    Reg::ButtonNames names;
    QString note;            // under the inputs after "※."; empty for none
};

class EquipCodeScreen : public RegistrationScreen {
    Q_OBJECT
public:
    explicit EquipCodeScreen(const EquipCodeTexts& texts);
};
