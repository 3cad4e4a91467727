#include "loginkit.h"

#include <QLineEdit>

namespace navelo {

void prepararCampoSenha(QLineEdit *campo, int maximo)
{
    campo->setEchoMode(QLineEdit::Password);
    campo->setMaxLength(maximo);
    // The field reads its password character again only when its style
    // changes; a style sheet given before the field is polished is missed
    // while the application has a style sheet of its own.
    campo->ensurePolished();
    campo->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
}

} // namespace navelo
