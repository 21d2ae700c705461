#pragma once
#include <QString>

// Every energy screen has an operating-hours twin that works the same way on its own tables:
// the meter points (TF_ENG_LOCA) and their readings (TF_ENG_USE) on one side, the logged
// equipment (TF_EOP_LOCA) and its operating hours (TF_EOP_USE) on the other. A side names the
// tables, columns and words that tell the two apart; a twin screen is one class given a side.
namespace Metering {

struct Side {
    const char* stem;     // "ENG" / "EOP": the stem of the code, name, date-part and time columns
    QString master;       // the register: "TF_ENG_LOCA"
    QString readings;     // the dated rows: "TF_ENG_USE"
    QString analyses;     // the monthly cause analyses: "TF_ENG_ALY"
    bool departments;     // registers and readings carry a department (TF_PART)
    bool meterReadings;   // a row holds a previous and today's reading, its amount their difference
    QString what;         // "에너지" / "장비"
    QString amount;       // what EPM_QTY holds: "사용량" / "가동시간"
    QString codeCaption;  // "에너지코드" / "장비코드"
    QString nameCaption;  // "에너지명" / "장비명"
    QString placeCaption; // "검침장소" / "설치장소"
    QString dateCaption;  // "검침일자" / "가동일자"
    QString unitText;     // "단위 : 전력[㎾] 가스,수도[㎥]" / "단위 : hr"
    QString totalUnit;    // the unit of a total of amounts: "루배" / "시간"
    QString lookupClass;  // the register's lookup dialog: "TENG_CODE_F"

    // A column of the stem: column("CODE") is "ENG_CODE", column("YRMH") "ENG_YRMH".
    QString column(const char* suffix) const;
    QString code() const { return column("CODE"); }
    QString name() const { return column("NM"); }
    QString time() const { return column("TIME"); }
    // An object name with the stem in place of %1: objectName("ED_%1_CODE") is "ED_ENG_CODE".
    QString objectName(const char* pattern) const;
};

// The place of a register row and the amount of a reading keep one name on both sides.
inline constexpr const char* PlaceColumn = "MTR_LOC";
inline constexpr const char* AmountColumn = "EPM_QTY";

const Side& Energy();
const Side& Hours();

// A lasting Latin-1 copy of a name made from a side, for the declarations that hold names as
// C strings; one copy per distinct name.
const char* Latin(const QString& name);

} // namespace Metering
