#pragma once

class QString;

namespace navelo::testing {

// A throwaway self-signed certificate for a server on loopback (127.0.0.1 and localhost, one
// day): writes `base`.pem and `base`.key with openssl. A test trusts the .pem as its CA.
bool gerarCertificado(const QString &base, QString *erro);

} // namespace navelo::testing
