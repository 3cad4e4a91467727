/*
 * Turns a QSqlError into the Portuguese text shown to the person. The text is joined by carriage
 * returns from three parts: what was being done, a short reason chosen from the server's native
 * error code, and the server's own words. Where the reason concerns a column, that column's name
 * is pulled out of the message text.
 */
#include "sqlerror.h"

#include <QRegularExpression>
#include <QSqlError>

namespace navelo {

namespace {

// The column a MariaDB message names: "for column 'x'", "Column 'x'",
// "for column `db`.`t`.`x`".
QString columnIn(const QString &text)
{
    // Any dotted, quoted qualifiers before the last name are skipped. So "for column `db`.`t`.`x`"
    // captures x, and "Column 'x'" also captures x.
    static const QRegularExpression quoted(
        QStringLiteral("[Cc]olumn [`']?(?:[^`'.]+[`']?\\.[`']?)*([^`'.]+)[`']"));
    // This is tried only when no "column" wording matched.
    static const QRegularExpression field(QStringLiteral("Field '([^']+)'"));
    if (const auto m = quoted.match(text); m.hasMatch())
        return m.captured(1);
    if (const auto m = field.match(text); m.hasMatch())
        return m.captured(1);
    return {};
}

QString reason(const QSqlError &error)
{
    const QString text = error.databaseText();
    const QString column = columnIn(text);
    // A native code that is not a number converts to 0 and falls to the default branch.
    switch (error.nativeErrorCode().toInt()) {
    case 1406: // data too long
        return QStringLiteral("O valor é longo demais para o campo \"%1\".").arg(column);
    case 1264: // out of range
        return QStringLiteral("O valor está fora do que o campo \"%1\" aceita.").arg(column);
    case 1265: // data truncated
    case 1366: // incorrect value
    case 1292: // incorrect date
        return QStringLiteral("O valor do campo \"%1\" não é do tipo que o campo guarda.")
            .arg(column);
    case 1048: // cannot be null
    case 1364: // no default value
        return QStringLiteral("O campo \"%1\" precisa ser preenchido.").arg(column);
    case 1062:
        return QStringLiteral("Já existe um registro com este valor.");
    case 1451:
    case 1217:
        return QStringLiteral("O registro está em uso em outros cadastros.");
    case 1452:
    case 1216:
        return QStringLiteral("O registro aponta para outro que não existe.");
    case 1044:
    case 1045:
    case 1142:
    case 1143:
        return QStringLiteral("O usuário do banco de dados não tem permissão para isto.");
    case 1146:
        return QStringLiteral("Uma tabela necessária não existe no banco de dados.");
    case 1054:
        return QStringLiteral("O campo \"%1\" não existe no banco de dados.").arg(column);
    case 1205:
    case 1213:
        return QStringLiteral("O registro está sendo alterado em outro computador; tente de "
                              "novo.");
    case 2002:
    case 2003:
    case 2006:
    case 2013:
    case 4031:
        return QStringLiteral("A conexão com o banco de dados foi perdida.");
    default:
        break;
    }
    // For an unlisted code, the reason depends only on whether Qt classed the failure as a
    // connection error.
    return error.type() == QSqlError::ConnectionError
               ? QStringLiteral("A conexão com o banco de dados falhou.")
               : QStringLiteral("O banco de dados recusou a operação.");
}

} // namespace

QString databaseErrorText(const QString &what, const QSqlError &error)
{
    // When the server gave no text, Qt's combined text is used instead. When both are blank, the
    // third part is left out.
    QString detail = error.databaseText().trimmed();
    if (detail.isEmpty())
        detail = error.text().trimmed();
    // For example, what "Gravar" with a refused duplicate gives "Gravar", then the
    // duplicate-record reason, then "Resposta do banco de dados:" followed by the server's
    // message, with a carriage return between each part.
    QString out = what + u'\r' + reason(error);
    if (!detail.isEmpty())
        out += QStringLiteral("\rResposta do banco de dados: ") + detail;
    return out;
}

} // namespace navelo
