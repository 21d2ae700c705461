/*
 * Turns a password into one text that holds what a later check needs, and checks typed passwords
 * against it. make() writes the iteration count and salt beside the derived key; verify() reads
 * both from the stored text, so changing Iterations leaves older hashes usable.
 */
#include "platform/PasswordHash.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace PasswordHash {

namespace {
constexpr int Iterations = 20000;
// verify() derives this length as well and refuses a stored key of another size, so a change here
// invalidates hashes already stored.
constexpr int KeyLength = 32;

QByteArray derive(const QString& password, const QByteArray& salt, int iterations) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations,
                                              KeyLength);
}
} // namespace

QString make(const QString& password) {
    QByteArray salt(16, Qt::Uninitialized);
    // Filled as 32-bit words, 16 / 4 = 4 of them; a size not divisible by 4 would leave the last
    // bytes uninitialized.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), salt.size() / 4);
    return QStringLiteral("pbkdf2$%1$%2$%3")
        .arg(Iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(derive(password, salt, Iterations).toBase64()));
}

bool isHash(const QString& stored) {
    const QStringList parts = stored.split(QLatin1Char('$'));
    // toInt() gives 0 for a count that is no number or overflows, so that is refused too.
    return parts.size() == 4 && parts[0] == QLatin1String("pbkdf2") && parts[1].toInt() > 0;
}

bool verify(const QString& password, const QString& stored) {
    if (!isHash(stored))
        return false;
    const QStringList parts = stored.split(QLatin1Char('$'));
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
    const QByteArray got = derive(password, salt, parts[1].toInt());
    if (got.size() != expected.size())
        return false;
    unsigned char diff = 0; // compare in constant time
    for (int i = 0; i < got.size(); ++i)
        diff |= static_cast<unsigned char>(got[i] ^ expected[i]);
    return diff == 0;
}

} // namespace PasswordHash
