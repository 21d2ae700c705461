/*
 * Supplies the two fixed side descriptions, and builds column and object names from a side's stem.
 * Each description is a function-local static, built on the first call, so references and pointers
 * to it, such as the one MonthGraphDecl holds, stay valid while the program runs.
 */
#include "metering/MeterSide.h"

#include <set>
#include <string>

using namespace Qt::StringLiterals;

namespace Metering {

QString Side::column(const char* suffix) const {
    return QString::fromLatin1(stem) + u'_' + QString::fromLatin1(suffix);
}

QString Side::objectName(const char* pattern) const {
    return QString::fromLatin1(pattern).arg(QString::fromLatin1(stem));
}

// The values are positional and follow the member order of Side, so a member added or moved there
// has to be matched in both descriptions.
const Side& Energy() {
    static const Side s{"ENG",
                        u"TF_ENG_LOCA"_s,
                        u"TF_ENG_USE"_s,
                        u"TF_ENG_ALY"_s,
                        true,
                        true,
                        u"에너지"_s,
                        u"사용량"_s,
                        u"에너지코드"_s,
                        u"에너지명"_s,
                        u"검침장소"_s,
                        u"검침일자"_s,
                        u"단위 : 전력[㎾] 가스,수도[㎥]"_s,
                        u"루배"_s,
                        u"TENG_CODE_F"_s};
    return s;
}

const Side& Hours() {
    static const Side s{"EOP",         u"TF_EOP_LOCA"_s, u"TF_EOP_USE"_s, u"TF_EOP_ALY"_s, false,
                        false,         u"장비"_s,        u"가동시간"_s,   u"장비코드"_s,   u"장비명"_s,
                        u"설치장소"_s, u"가동일자"_s,    u"단위 : hr"_s,  u"시간"_s,       u"TEOP_CODE_F"_s};
    return s;
}

// A std::set does not move its elements on insertion and nothing is erased here, so a returned
// pointer stays valid as more names come in. A repeated name gets the pointer of its first copy.
const char* Latin(const QString& name) {
    static std::set<std::string> names;
    return names.insert(name.toLatin1().toStdString()).first->c_str();
}

} // namespace Metering
