/*
 * Reads the stored switch letters into an array of "off" flags and hands the main window the
 * request to apply them.
 */
#include "shell/ModuleSwitches.h"
#include "core/DM.h"
#include "shell/MainWindowLink.h"

namespace ModuleSwitches {

const std::array<const char*, Count>& captions() {
    static const std::array<const char*, Count> c{
        "에너지관리", "설비작업관리", "공사관리", "자재관리",   "설비AS이력관리", "가동시간관리", "도면관리", "트리메뉴",
        "점검주기",   "첨부파일",     "보고서관리", "바코드자재입고", "공지사항",   "상세일지",     "문자메세제"};
    return c;
}

std::array<bool, Count> loadOff() {
    // Starts as all false, so an empty table leaves each module on.
    std::array<bool, Count> off{};
    QSqlQuery q = DM->newQuery();
    // The row applied is fixed by its code, so a second row never changes which one counts.
    if (!DM->OpenQuery(q, QStringLiteral("SELECT FIRST 1 MNU1, MNU2, MNU3, MNU4, MNU5, MNU6, MNU7, MNU8, MNU9, "
                                         "MNU10, MNU11, MNU12, MNU13, MNU14, MNU15 FROM TF_FMSMNU ORDER BY MNU_CD")))
        throw DbError(DM->lastError());
    // Column i fills off[i], so the SELECT list and captions() must keep the same order: value(0)
    // is MNU1, value(14) is MNU15.
    if (q.next())
        for (int i = 0; i < Count; ++i)
            off[static_cast<size_t>(i)] = isOff(q.value(i).toString());
    return off;
}

bool applyToMainWindow() { return MainWindowLink::invoke("ApplyModuleSwitches"); }

} // namespace ModuleSwitches
