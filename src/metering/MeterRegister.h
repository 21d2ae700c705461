#pragma once
#include "common/registration/LookupDialog.h"
#include "common/registration/RegistrationScreen.h"
#include "metering/MeterSide.h"

#include <QList>
#include <QStringList>

class QComboBox;
class QLabel;

// The register of one side: the meter points (TFEG1011_F) or the logged equipment (TEOP1011_F).
// What the twins differ in beyond their side is this description; MeterRegister builds the
// registration screen's declaration from it.
struct RegisterSide {
    const Metering::Side& side;
    const char* screenClass;               // "TFEG1011_F": the caller the lookups write into
    QString caption;                       // window title
    QString tableLabel;                    // "에너지 검침정보": the failure boxes name it
    QString titles[3];                     // title bars of "입력", "조회" and "인쇄"
    QStringList schemeLines;               // the code scheme beside the inputs
    bool printLike;                        // print filters match anywhere (LIKE), else exactly
    bool sheetListSuffix;                  // the sheet's title row ends in " LIST"
    QString nameTitle;                     // the name column's title in both grids
    int queryRemarkWidth;                  // the remark column of the query grid
    QString reportTitle;                   // "에너지 검침 정보 등록 LIST"
    QString reportCodeTitle;               // "코드"
    QList<QPair<int, double>> sheetWidths; // sheet column (1 = A) and its fixed width
    int callerSlots[3]; // the register lookup's caller slots: entry (-1 none), query, print
    bool focusName;     // the name edit takes the first focus, else the code edit
    // The report form of the register prints this list spec (TFEG10111_F::spec ...).
    ListSpec (*report)(const QStringList& conditions);
};

// The department lookup's caller slots of the energy register: entry, query, print.
inline constexpr int RegisterDepartmentSlots[3] = {19, 20, 21};

// The declaration and list report of a register, from its side.
RegistrationDecl MeterRegisterDecl(const RegisterSide& r);
ListSpec MeterRegisterReport(const RegisterSide& r, const QStringList& conditions);
// The caller slots of a register's lookup (CallerSlots rows).
QList<CallerSlots::Slot> MeterRegisterCallers(const RegisterSide& r);

// The list report form of a register (TFEG10111_F, TEOP10111_F).
template <const RegisterSide& (*side)()> struct RegisterReportForm {
    static ListSpec spec(const QStringList& conditions) { return MeterRegisterReport(side(), conditions); }
};

class MeterRegister : public RegistrationScreen {
    Q_OBJECT
public:
    explicit MeterRegister(const RegisterSide& side);

    const RegisterSide& side() const { return m_side; }
    ListSpec listSpec(bool excel) const override;

    // The lookup buttons of the entry page (meter point) and the three department edits.
    void SP_CODEClick();
    void DepartmentLookupClick(int which); // 0 entry, 1 query, 2 print

protected:
    void ProposeNextCode() override {} // the user types every code
    bool checkInputs() override;
    void queryFilter(QStringList& where, QVariantList& binds) const override;
    void printFilter(QStringList& where, QVariantList& binds) const override;
    void queryScope(QStringList& where, QVariantList& binds) const override;

private:
    void addNameList(int tab);
    void addDepartment(int tab);
    void fillNameLists();
    void arrangeGrids();
    QString nameFilter(int tab) const;
    QString departmentFilter(int tab) const;
    QLabel* departmentName(int tab) const;
    void filterPieces(int tab, bool like, QStringList& where, QVariantList& binds) const;

    const RegisterSide& m_side;
    QComboBox* m_names[2] = {};
    QLineEdit* m_departments[3] = {};
    QLabel* m_departmentNames[3] = {};
};
