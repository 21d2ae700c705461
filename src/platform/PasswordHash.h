#pragma once
#include <QString>

// Salted password hashes (PBKDF2-HMAC-SHA256) for operator and administrator passwords.
// A stored hash reads "pbkdf2$<iterations>$<salt base64>$<hash base64>" and fits in 100 characters.
namespace PasswordHash {

QString make(const QString& password);
bool verify(const QString& password, const QString& stored);
// True when the text has the form make() writes (so that a clear text is never taken for a hash).
bool isHash(const QString& stored);

} // namespace PasswordHash
