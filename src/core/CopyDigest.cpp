#include "core/CopyDigest.h"
#include "core/DatabaseCopies.h"

#include <QFile>
#include <QRegularExpression>

#include <xxhash.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace CopyDigest {

namespace {

// "XXH3-128 <32 hex digits> <size>\n": the only form read back.
const QByteArray kTag = "XXH3-128";
// A digest file is a line; anything longer was not written by this program.
constexpr qint64 kMaxFile = 128;

} // namespace

struct Hasher::State {
    XXH3_state_t* xxh = XXH3_createState();
    ~State() { XXH3_freeState(xxh); }
};

Hasher::Hasher() : m_state(std::make_unique<State>()) {
    XXH3_128bits_reset(m_state->xxh);
}

Hasher::~Hasher() = default;

void Hasher::add(const char* data, size_t size) {
    XXH3_128bits_update(m_state->xxh, data, size);
    m_size += qint64(size);
}

Digest Hasher::digest() const {
    const XXH128_hash_t h = XXH3_128bits_digest(m_state->xxh);
    return Digest{h.high64, h.low64, m_size};
}

// Written only once the engine's validation found the copy whole: a digest of the bytes alone
// (under the name an earlier version used) says nothing about that and counts as none.
QString fileFor(const QString& copy) {
    return copy + u".whole.xxh128"_s;
}

std::optional<Digest> ofFile(const QString& file) {
    QString error;
    const int fd = DatabaseCopies::openRegular(file, &error);
    if (fd < 0)
        return std::nullopt;
    constexpr size_t kBlock = size_t(1) << 20;
    const std::unique_ptr<char[]> block(new char[kBlock]);
    Hasher hasher;
    for (;;) {
        const ssize_t n = ::read(fd, block.get(), kBlock);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        hasher.add(block.get(), size_t(n));
    }
    ::close(fd);
    return hasher.digest();
}

bool write(const QString& copy, const Digest& digest, QString* error) {
    const QString path = fileFor(copy);
    const QByteArray name = QFile::encodeName(path);
    const QByteArray line = kTag + ' ' + QByteArray::number(digest.high, 16).rightJustified(16, '0') +
                            QByteArray::number(digest.low, 16).rightJustified(16, '0') + ' ' +
                            QByteArray::number(digest.size) + '\n';
    ::unlink(QFile::encodeName(copy + u".xxh128"_s).constData()); // an earlier version's, which means less
    // A new file each time: whatever mode an older one had, this one is its owner's alone.
    if (::unlink(name.constData()) != 0 && errno != ENOENT) {
        *error = DatabaseCopies::refusal(errno, path, SystemCause::Doing::Writing);
        return false;
    }
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    bool ok =
        fd >= 0 && ::write(fd, line.constData(), size_t(line.size())) == line.size() && ::fsync(fd) == 0;
    const int saved = errno;
    if (fd >= 0)
        ::close(fd);
    if (!ok) {
        *error = DatabaseCopies::refusal(saved, path, SystemCause::Doing::Writing);
        ::unlink(name.constData());
    }
    return ok;
}

std::optional<Digest> read(const QString& copy) {
    QString error;
    const int fd = DatabaseCopies::openRegular(fileFor(copy), &error);
    if (fd < 0)
        return std::nullopt;
    QFile f;
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    const QByteArray text = f.read(kMaxFile + 1);
    if (text.size() > kMaxFile || !f.atEnd())
        return std::nullopt;
    static const QRegularExpression form(
        u"^XXH3-128 ([0-9a-f]{16})([0-9a-f]{16}) (0|[1-9][0-9]{0,17})\n\\z"_s);
    const QRegularExpressionMatch m = form.match(QString::fromLatin1(text));
    if (!m.hasMatch())
        return std::nullopt;
    bool okHigh = false, okLow = false, okSize = false;
    Digest d{m.captured(1).toULongLong(&okHigh, 16), m.captured(2).toULongLong(&okLow, 16),
             m.captured(3).toLongLong(&okSize)};
    if (!okHigh || !okLow || !okSize)
        return std::nullopt;
    return d;
}

void remove(const QString& copy) {
    QFile::remove(fileFor(copy));
    QFile::remove(copy + u".xxh128"_s); // an earlier version's
}

} // namespace CopyDigest
