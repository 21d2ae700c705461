#pragma once
// Entry pages refuse typing until "추가", "수정" or "삭제" is chosen, and say when a save of a
// mode found nothing to do.
#include <QString>

class QEvent;
class QKeyEvent;
class QWidget;

inline const QString ModeFirstText = QStringLiteral("먼저 추가,수정,삭제버튼중 하나를 선택하세요!");

// A key that types a character (not Enter, Tab, Backtab or Escape).
bool IsTypedKey(const QKeyEvent* key);

// A typed key while no mode is chosen: the box, then the focus on `focus` (when given). True
// when the key was refused.
bool RefuseKeyBeforeMode(QEvent* event, int editMode, QWidget* focus);

// The box of an update or a delete that matched no row: `where` + `action` + "할 자료가 없습니다. "
// + `advice` ("분석정보 테이블에 ", "삭제"). Nothing was written; the caller keeps the inputs.
void NoRowBox(const QString& where, const QString& action,
              const QString& advice = QStringLiteral("다른 PC에서 삭제되었는지 확인후 작업하세요..."));
