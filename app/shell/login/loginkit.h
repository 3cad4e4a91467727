#pragma once

class QLineEdit;
class QWidget;

namespace navelo {

// A password field: each character shown as "*", at most `maximo` of them.
void prepararCampoSenha(QLineEdit *campo, int maximo);

} // namespace navelo
