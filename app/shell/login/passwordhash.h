#pragma once

#include <QString>

namespace navelo {

// Passwords of `usuario.senha`: a salted Argon2id hash written as text that
// fits the column's 50 characters, "$nv1$" + salt + "$" + hash (both base64
// without padding). Anything without the marker is a plain password left by
// an older installation or a database script, compared as it is.
namespace passwordhash {

inline constexpr auto kMarker = "$nv1$";
// Passwords are typed with at most this many characters.
inline constexpr int kMaxSenha = 10;

// True for a value in the hashed form.
bool ehHash(const QString &stored);

// The stored form of a password, with a fresh random salt; empty only when
// the machine cannot spare the memory the hash needs.
QString gerarHash(const QString &plain);

// Whether `plain` is the password kept in `stored` (hashed or plain). A value
// that carries the marker but is damaged matches nothing.
bool conferir(const QString &plain, const QString &stored);

} // namespace passwordhash

} // namespace navelo
