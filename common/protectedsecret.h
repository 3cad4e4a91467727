#pragma once

#include <QString>

namespace navelo {

// Passwords kept in Redu.ini and in `parametros` are stored encrypted with a
// key that belongs to this machine, never beside the file that holds them, so
// a copy of the file taken elsewhere does not reveal them. The text form is
// "{protegido}" followed by base64; anything without that marker is a plain
// password typed by hand.
namespace protectedsecret {

inline constexpr auto kMarker = "{protegido}";

bool isProtected(const QString &value);

// Encrypts a plain password. Returns an empty string with a message in
// *error when the machine key cannot be had.
QString protect(const QString &plain, QString *error = nullptr);

// Reads either form: a protected value is decrypted, anything else is
// returned as it is. A protected value that this machine cannot open (copied
// from another machine, or tampered with) gives false, an empty result and a
// message asking for the password again: it is never a password itself.
bool reveal(const QString &stored, QString *plain, QString *error = nullptr);

// Checks the machine key file before anything relies on it: true when it is
// usable or not there yet (the first protect() makes it, readable by its
// owner only); false with a Portuguese message when it exists but cannot be
// read or has the wrong size. Such a file is never replaced.
bool verificarChave(QString *error);

// Where the machine key lives: NAVELO_MACHINE_KEY when set, otherwise
// /var/lib/navelo/machine.key when that folder can be used, otherwise the
// user's data folder.
QString machineKeyPath();

} // namespace protectedsecret
} // namespace navelo
