#pragma once

class QLineEdit;
class QWidget;

namespace navelo {

// Enter on a focused button of `screen` presses it, as it always has on
// Windows. Without this the screen-wide Enter-as-Tab would only move the
// focus past "Acessa" or "Confirmar". Call after instalarEnterComoTab.
void instalarEnterNosBotoes(QWidget *screen);

// A password field: each character shown as "*", at most `maximo` of them.
void prepararCampoSenha(QLineEdit *campo, int maximo);

} // namespace navelo
