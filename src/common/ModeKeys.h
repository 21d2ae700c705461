#pragma once
// Entry pages refuse typing until "추가", "수정" or "삭제" is chosen.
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
