#pragma once
#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

// The digest of a database copy's bytes (XXH3, 128 bits), kept in a small owner-only file beside
// the copy once the engine's validation found the copy whole: a copy whose bytes still give the
// digest kept with it is exactly what this program wrote and validated, and needs no second look
// by the engine before it is used. The kept file is read as outside
// input: anything that is not a digest this program writes counts as no digest.
namespace CopyDigest {

struct Digest {
    quint64 high = 0;
    quint64 low = 0;
    qint64 size = -1; // the number of bytes digested
    bool operator==(const Digest&) const = default;
};

// The digest of bytes given piece by piece, in order.
class Hasher {
public:
    Hasher();
    ~Hasher();
    Hasher(const Hasher&) = delete;
    Hasher& operator=(const Hasher&) = delete;
    void add(const char* data, size_t size);
    Digest digest() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
    qint64 m_size = 0;
};

// The name of the digest kept beside `copy`.
QString fileFor(const QString& copy);

// The digest of a regular file's bytes as they are now; none when it cannot be read whole.
std::optional<Digest> ofFile(const QString& file);

// Writes `digest` under fileFor(copy), its owner's alone, on the disk (its folder's entry aside)
// when this returns; false with the reason.
bool write(const QString& copy, const Digest& digest, QString* error);

// The digest kept beside `copy`; none when there is none, it cannot be read, or it is no digest.
std::optional<Digest> read(const QString& copy);

// Removes the digest kept beside `copy` (the copy it named is gone or changed).
void remove(const QString& copy);

} // namespace CopyDigest
