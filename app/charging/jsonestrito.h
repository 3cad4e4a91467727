#pragma once

#include <QByteArray>
#include <QString>

namespace navelo::cobranca {

// Checks that the bytes are exactly one JSON object as RFC 8259 writes it,
// before any parser sees them: UTF-8 throughout, no raw control characters in
// strings, only the escapes the standard names (\uXXXX with four hex digits
// and surrogates in pairs), numbers in the standard's form, no key twice in
// one object, nothing after the object, and at most a few levels of nesting.
// Parsers are lenient in different ways; what passes here means the same to
// every one of them. On failure `erro` says what and where, in Portuguese.
bool validarJsonEstrito(const QByteArray &texto, QString &erro);

} // namespace navelo::cobranca
