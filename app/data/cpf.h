#pragma once

#include <QString>

namespace navelo {

// Whether a CPF's two check digits are right. Punctuation is ignored; eleven
// digits are needed, and eleven equal digits (000.000.000-00) are no CPF.
bool cpfValido(const QString &cpf);

} // namespace navelo
