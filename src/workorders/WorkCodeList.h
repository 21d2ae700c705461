#pragma once
#include "common/registration/LookupDialog.h"
#include "common/registration/RegistrationScreen.h"

// The short lists that classify work orders by a code of a prefix and a number (work types,
// unprocessed reasons) share one screen and one lookup: code, name and remark, with code and
// name filters on the query and print tabs. The texts that differ between them are declared here.
struct WorkCodeTexts {
    QString caption;
    QString table;
    QString prefix; // "EQJOB-": the codes are the prefix and a number
    const char* codeColumn;
    const char* nameColumn;
    const char* codeEdit;
    const char* nameEdit;
    int codeLength; // characters of the code edit; 0 = as the column holds
    const char* queryCode;
    const char* queryName;
    const char* queryButton;
    const char* printCode;
    const char* printName;
    const char* printButton;
    QString codeLabel;      // register, query and print labels, sort items, print conditions
    QString nameLabel;
    QString queryNameLabel; // the query tab's name filter
    QString printNameSort;  // the print tab's name sort item
    QString gridCode;       // grid titles of code and name
    QString gridName;
    QString checkCode;      // "<check> 를 지정후 작업하시요..." of the save
    QString checkName;
    QString stem;           // title bars: stem + " 정보 등록 ", " 정보 조회", " 정보 인쇄"
    QString tableLabel;
    QString modeLabels[3];
    QString listLabel;
    Reg::RowCap rowCap;
    QString reportTitle;
    QString excelNote;
    int sheetColumn;        // the Excel list's column of fixed width
    double sheetWidth;
    QString lookupClass;
    QString listName;
    const char* noteMark;   // "※." and the note beside the inputs
    const char* noteName;
    QString note;
};

class WorkCodeScreen : public RegistrationScreen {
    Q_OBJECT
public:
    explicit WorkCodeScreen(const WorkCodeTexts& texts);

protected:
    // A placeholder code, or one that work orders hold, is not deleted: the work-order lists
    // join the list by code and would lose those orders.
    bool checkInputs() override;

private:
    const WorkCodeTexts& m_texts;
};

// The lookup of one of these lists: searched by name, ordered by code, listing code, name and remark.
LookupDecl workCodeLookup(const WorkCodeTexts& texts, const QString& caption, const QString& searchWord,
                          const QString& foundWord, const QString& tableLabel);
