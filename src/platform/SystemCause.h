#pragma once
// What the operating system said, in the words of the program's boxes: one Korean phrase per error
// number, so that every box that tells a refused file operation names its cause alike. The system's
// own (English) text goes to the log, never into a box.
#include <QString>

namespace SystemCause {

// A short Korean phrase naming the cause, e.g. "디스크 공간이 부족합니다"; empty for 0. An error
// number without a phrase of its own is told as "시스템 오류 번호 N".
QString text(int err);

// The same with what the user can do about it, one sentence, e.g. "디스크의 공간을 확보한 후 다시
// 실행하세요."; empty when there is no advice beyond trying again.
QString advice(int err);

// The C library's own text of the number, for the log.
QString systemWords(int err);

} // namespace SystemCause
