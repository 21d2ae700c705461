/*
 * Puts errno values into words for the user: text names the cause and advice says what to do about
 * it. inWords goes the other way and finds the number behind a message that has only the system's
 * words, so that the other two can be used on it. The functions work on the number they are given
 * and do not read errno, so a caller must save it before another call changes it. Zero means no
 * error, or none recognized.
 */
#include "platform/SystemCause.h"

#include <cerrno>
#include <cstring>

namespace SystemCause {

QString text(int err, Doing doing) {
    switch (err) {
    case 0: return {};
    case ENOSPC:
    case EDQUOT: return QStringLiteral("디스크 공간이 부족합니다");
    case EFBIG: return QStringLiteral("파일 크기 제한을 넘었습니다");
    case EROFS: return QStringLiteral("읽기 전용 디스크라 쓸 수 없습니다");
    case EACCES:
    case EPERM:
        // `doing` changes the words for these two numbers only.
        return doing == Doing::Reading   ? QStringLiteral("읽을 권한이 없습니다")
               : doing == Doing::Writing ? QStringLiteral("쓸 권한이 없습니다")
                                         : QStringLiteral("권한이 없습니다");
    case ENOENT: return QStringLiteral("파일이나 폴더가 없습니다");
    case ENOTDIR: return QStringLiteral("경로 중에 폴더가 아닌 것이 있습니다");
    case EISDIR: return QStringLiteral("파일이 아닌 폴더입니다");
    case EEXIST: return QStringLiteral("같은 이름이 이미 있습니다");
    case EIO: return QStringLiteral("디스크를 읽거나 쓰는 중 입출력 오류가 났습니다");
    case ENOMEM: return QStringLiteral("메모리가 부족합니다");
    case EMFILE:
    case ENFILE: return QStringLiteral("열린 파일이 너무 많습니다");
    case ENAMETOOLONG: return QStringLiteral("경로가 너무 깁니다");
    case ELOOP: return QStringLiteral("바로가기(링크)가 너무 여러 번 이어집니다");
    case EXDEV: return QStringLiteral("다른 디스크로는 이름을 바꿀 수 없습니다");
    case ETXTBSY:
    case EBUSY: return QStringLiteral("다른 프로그램이 사용 중입니다");
    case EINTR: return QStringLiteral("프로그램이 끝나는 중이라 멈추었습니다");
    case ENODEV:
    case ENXIO: return QStringLiteral("장치를 찾을 수 없습니다");
    case ESTALE:
    case ENOTCONN:
    case EHOSTUNREACH:
    case ETIMEDOUT: return QStringLiteral("네트워크 드라이브에 연결할 수 없습니다");
    // A number without words of its own is still shown, so the cause can be looked up.
    default: return QStringLiteral("시스템 오류 번호 %1").arg(err);
    }
}

QString advice(int err) {
    switch (err) {
    case ENOSPC:
    case EDQUOT: return QStringLiteral("디스크의 공간을 확보한 후 다시 실행하세요.");
    case EFBIG: return QStringLiteral("파일 크기 제한(ulimit -f)을 확인하세요.");
    case EROFS: return QStringLiteral("쓸 수 있는 디스크인지 확인하세요.");
    case EACCES:
    case EPERM: return QStringLiteral("파일과 폴더의 권한을 확인하세요.");
    case ENOENT:
    case ENOTDIR: return QStringLiteral("경로가 맞는지 확인하세요.");
    case EIO: return QStringLiteral("디스크가 고장 나고 있을 수 있습니다. 디스크의 상태를 확인하세요.");
    case ENOMEM: return QStringLiteral("다른 프로그램을 닫은 후 다시 실행하세요.");
    case ESTALE:
    case ENOTCONN:
    case EHOSTUNREACH:
    case ETIMEDOUT: return QStringLiteral("네트워크 연결을 확인하세요.");
    // Some causes that text names, such as EEXIST and EISDIR, have no advice, so callers must
    // expect an empty text.
    default: return {};
    }
}

QString systemWords(int err) {
    // Zero is caught first because strerror has words for success too. The result is copied at
    // once, as a later strerror call may overwrite its buffer.
    return err == 0 ? QString() : QString::fromLocal8Bit(std::strerror(err));
}

int inWords(const QString& words) {
    // The C library's texts of the numbers that tell something. Of several found the longest, so
    // that a text inside another ("No such device" in "No such device or address") is not taken.
    static const int numbers[] = {ENOSPC, EDQUOT,   EFBIG,     EROFS,        EACCES, EPERM,
                                  ENOENT, ENOTDIR,  EISDIR,    EIO,          ENOMEM, EMFILE,
                                  ENFILE, ENXIO,    ENODEV,    ENAMETOOLONG, ELOOP,  EBUSY,
                                  ESTALE, ENOTCONN, ETIMEDOUT, EHOSTUNREACH};
    int found = 0;
    qsizetype longest = 0;
    for (const int n : numbers) {
        const QString system = systemWords(n);
        // strerror follows the process's locale, so only words in that language are found. Of two
        // texts equally long the number listed first stays.
        if (system.size() > longest && words.contains(system, Qt::CaseInsensitive)) {
            found = n;
            longest = system.size();
        }
    }
    return found;
}

} // namespace SystemCause
