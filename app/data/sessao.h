#pragma once

#include <QDate>
#include <QString>

namespace navelo {

// What one screen hands to the next: the caller writes the fields just before
// it opens a screen, and that screen reads them when it is shown. One per run,
// reached through sessao(); the logged-in user is kept here too.
struct Sessao
{
    int id_socio = 0;   // current member (member screen, member search)
    int id_fornece = 0; // supplier chosen in the supplier search
    // Charging context: 1 main window, 10 a member's monthly fee, 910 a
    // member's service, 30 a supplier chosen on the bank-slip screen.
    int imodulo = 1;
    int iregistro = 0;   // id of the fee or service row being charged
    double pixvalor = 0; // its amount
    // Where the photo capture stores its picture: 7 physician, 10 member,
    // 26 union logo (and 9 lawyer).
    int ntabela = 0;
    int numeroparcelas = 1;
    QString tipoboleto;
    QDate basevencto;

    QString nomeusuario, usuario, tipousuario;
};

Sessao &sessao();

} // namespace navelo
