/*
 * Stores what issuing slips needs in the database, each statement run through a Consulta on the
 * named `conexao`. reservarNossoNumero runs an update and then a select, and both must use the
 * same connection because LAST_INSERT_ID is kept per connection. garantirMensalidade inserts a
 * monthly fee row only after checking that no row already exists for that member, month and due
 * date.
 */
#include "emissao.h"

#include "consulta.h"

namespace navelo::cobranca {

std::optional<qint64> reservarNossoNumero(QString *erro, const QString &conexao)
{
    // LAST_INSERT_ID(expr) remembers the new value for this connection alone.
    Consulta aumentar(QStringLiteral("update parametros set seqboleto = "
                                     "LAST_INSERT_ID(seqboleto + 1) order by id limit 1"),
                      conexao);
    // An update that succeeded yet touched no row means `parametros` has no row at all, so that
    // case gets its own message instead of the server error.
    if (!aumentar.exec() || aumentar.afetadas() != 1) {
        if (erro)
            *erro = aumentar.falhou()
                        ? QStringLiteral("Não foi possível reservar o nosso número: %1")
                              .arg(aumentar.erro())
                        : QStringLiteral("Não foi possível reservar o nosso número: os "
                                         "parâmetros do sindicato não estão cadastrados.");
        return std::nullopt;
    }
    Consulta ler(QStringLiteral("select LAST_INSERT_ID()"), conexao);
    const QVariant v = ler.valor();
    // A null reading counts as a failure, so a caller never receives a number that the counter did
    // not hand out.
    if (ler.falhou() || v.isNull()) {
        if (erro)
            *erro =
                QStringLiteral("Não foi possível ler o nosso número reservado: %1").arg(ler.erro());
        return std::nullopt;
    }
    return v.toLongLong();
}

QDate vencimentoDaParcela(const QDate &primeiro, int i)
{
    // QDate::addMonths keeps the day or falls back to the month's last day.
    return primeiro.addMonths(i);
}

bool garantirMensalidade(int socio, const QDate &vencimento, Centavos valor,
                         const QString &nossoNumero, QString *erro, const QString &conexao)
{
    // The "MM/yyyy" text is both the key of the duplicate check and the end of the description: a
    // March due date gives "03/" followed by the year.
    const QString mesano = vencimento.toString(QStringLiteral("MM/yyyy"));
    Consulta existe(QStringLiteral("select count(id) as total from mensalidade where socio = "
                                   ":socio and mesano = :mesano and datavencto = :vencto "),
                    conexao);
    existe.bind(QStringLiteral(":socio"), socio)
        .bind(QStringLiteral(":mesano"), mesano)
        .bind(QStringLiteral(":vencto"), vencimento);
    // An existing row makes the call return false while leaving `erro` untouched, so callers can
    // tell "already there" apart from a refused insert by checking `erro`.
    if (existe.valor().toInt() > 0)
        return false;
    Consulta inserir(QStringLiteral("insert into mensalidade (socio, mesano, descricao, valor, "
                                    "datacriada, datavencto, numero) values (:socio, :mesano, "
                                    ":descricao, :valor, :criada, :vencto, :numero)"),
                     conexao);
    inserir.bind(QStringLiteral(":socio"), socio)
        .bind(QStringLiteral(":mesano"), mesano)
        .bind(QStringLiteral(":descricao"), QStringLiteral("Mensalidade referente a ") + mesano)
        .bind(QStringLiteral(":valor"), valor.toReais())
        .bind(QStringLiteral(":criada"), QDate::currentDate())
        .bind(QStringLiteral(":vencto"), vencimento)
        .bind(QStringLiteral(":numero"), nossoNumero);
    if (!inserir.exec()) {
        if (erro)
            *erro = QStringLiteral("Não foi possível gravar a mensalidade de %1: %2")
                        .arg(mesano, inserir.erro());
        return false;
    }
    return true;
}

} // namespace navelo::cobranca
