#pragma once
// What the operating system said, in the words of the program's boxes: one Korean phrase per error
// number, so that every box that tells a refused file operation names its cause alike. The system's
// own (English) text goes to the log, never into a box.
#include <QString>

namespace SystemCause {

// What was being done when the system refused: a refusal of rights reads differently for a file
// that could not be read and one that could not be written.
enum class Doing { Any, Reading, Writing };

// A short Korean phrase naming the cause, e.g. "디스크 공간이 부족합니다"; empty for 0. An error
// number without a phrase of its own is told as "시스템 오류 번호 N".
QString text(int err, Doing doing = Doing::Any);

// The same with what the user can do about it, one sentence, e.g. "디스크의 공간을 확보한 후 다시
// 실행하세요."; empty when there is no advice beyond trying again.
QString advice(int err);

// The C library's own text of the number, for the log.
QString systemWords(int err);

// The error number whose system text another program printed into `words` (a tool reports the
// system's refusal in the C library's words); 0 when none is there.
int inWords(const QString& words);

} // namespace SystemCause
