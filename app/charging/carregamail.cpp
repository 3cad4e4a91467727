/*
 * Reads the mail settings from the first parameters row into a ConfiguracaoMail, decrypts the
 * stored password and adds the CA file path from the deployment settings. It then runs
 * validarConfiguracao before returning. Each failure path returns nullopt and writes a Portuguese
 * message through erro.
 */
#include "correio.h"

#include "consulta.h"
#include "deployment.h"
#include "protectedsecret.h"

namespace navelo::correio {

std::optional<ConfiguracaoMail> carregarMail(QString *erro)
{
    Consulta q(QStringLiteral("select mailadmin, mailnome, mailhost, mailporta, mailuser, "
                              "mailsenha from parametros order by id limit 1"));
    const auto linhas = q.linhas();
    // An empty result means either the query failed, whose own error is passed on, or no
    // parameters row exists yet.
    if (linhas.isEmpty()) {
        *erro = q.falhou() ? q.erro()
                           : QStringLiteral("Os Parâmetros do Sistema não estão cadastrados.");
        return std::nullopt;
    }
    const QVariantList &p = linhas.first();
    ConfiguracaoMail c;
    c.remetente = p.value(0).toString().trimmed();
    c.nomeRemetente = p.value(1).toString().trimmed();
    c.servidor = p.value(2).toString().trimmed();
    // An empty port takes the usual submission port, as a new parameters row does.
    c.porta = p.value(3).isNull() || p.value(3).toInt() == 0 ? 587 : p.value(3).toInt();
    // Only port 465 is taken as implicit TLS; any other port, including the default 587, leaves it
    // false.
    c.tlsImplicito = c.porta == 465;
    c.usuario = p.value(4).toString().trimmed();
    QString motivo;
    if (!protectedsecret::reveal(p.value(5).toString(), &c.senha, &motivo)) {
        *erro = QStringLiteral("A senha do e-mail em Parâmetros do Sistema não pôde ser lida: ") +
                motivo;
        return std::nullopt;
    }
    c.arquivoCa = Deployment::setting("NAVELO_CA_ARQUIVO", QStringLiteral("ArquivoCA"));
    if (const QString falta = validarConfiguracao(c); !falta.isEmpty()) {
        *erro = falta;
        return std::nullopt;
    }
    return c;
}

} // namespace navelo::correio
