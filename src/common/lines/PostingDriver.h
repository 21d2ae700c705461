#pragma once
// Posting a line of one screen into another screen: the target is opened through its opener,
// driven as the user would (mode, texts, save) with all its own checks and boxes, freed at once
// and the driving screen brought forward again.
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class QWidget;

using DrivenTexts = QList<QPair<QString, QString>>; // (object name of an edit, text)

// Sets the texts of a screen's edits by their object names, as typing them would.
void SetDrivenTexts(QWidget* screen, const DrivenTexts& texts);

// Opens the target, runs the drive on it and frees it, whatever the drive did. When the user has
// the target open with typed, unsaved input, asks first ("<caption> 화면에 저장하지 않은 입력이
// 있습니다 ...") and does nothing on No. Then brings the driving screen forward. Returns what
// the drive returned (false when it did not run).
bool DriveScreen(const QString& targetClass, const std::function<bool(QWidget* target)>& drive,
                 const std::function<void()>& bringBack);

// One movement posted through the receipt or issue screen: its kind's screen, its inputs.
struct MovementPosting {
    QString targetClass; // "TFRM4021_F" receipts, "TFRM4022_F" issues
    bool remove = false; // "삭제정리": the day's movement of the item is fetched and deleted
    DrivenTexts keys;    // date, supplier, item: set before the movement is looked for
    DrivenTexts values;  // quantity, memo, change time and operator
};

// Posts through the target's own save. A removal whose day holds no movement of that item
// deletes nothing and says so in a box. True when the target saved.
bool PostMovement(const MovementPosting& posting, const std::function<void()>& bringBack);

// The box of a removal that found nothing to remove.
inline const QString NothingToRemoveText =
    QStringLiteral("해당 일자에 그 자재의 처리 내역이 없어 삭제할 자료가 없습니다.");
