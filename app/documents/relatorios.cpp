/*
 * Builds member reports from the database: birthday lists and a filtered member list as Listagem
 * tables, and a per-member situation check that is laid out as a paged document or as CSV rows.
 * Every query goes through Consulta on the named connection, with values bound to placeholders
 * rather than put into the SQL text. The report functions check their filters first and return
 * nullopt with a message in erro when a filter is bad or a query fails. situacao reads the member
 * and related tables into a Situacao: a checklist of items flagged when missing or incomplete,
 * plus Quadro tables. documentoSituacao and linhasCsvSituacao then render that same Situacao, in
 * the same order.
 */
#include "relatorios.h"

#include "consulta.h"
#include "cpf.h"
#include "documentos.h"
#include "money.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <functional>

namespace navelo::relatorios {

using relatorio::ColunaLista;
using relatorio::Listagem;

namespace {

// Day format used for every date shown in these reports, e.g. 05/03/2024.
const QString kDia = QStringLiteral("dd/MM/yyyy");

// A null or unparseable value gives an empty text, so a missing date shows as a blank cell rather
// than as an invalid-date text.
QString data(const QVariant &v)
{
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(kDia) : QString();
}

// A null amount becomes a blank cell. Otherwise the value is read as reais in floating point,
// converted to Centavos and formatted in the Grouped style.
QString valor(const QVariant &v)
{
    return v.isNull()
               ? QString()
               : money::formatAmount(Centavos::fromReais(v.toDouble()), money::Style::Grouped);
}

// Either end may be missing. With only de 01/02/2020 it gives "desde 01/02/2020", with only ate it
// gives "até …", with both "01/02/2020 a 31/12/2020", and with neither an empty text.
QString periodo(const QVariant &de, const QVariant &ate)
{
    const QString a = data(de), b = data(ate);
    if (a.isEmpty() && b.isEmpty())
        return QString();
    if (b.isEmpty())
        return QStringLiteral("desde %1").arg(a);
    if (a.isEmpty())
        return QStringLiteral("até %1").arg(b);
    return QStringLiteral("%1 a %2").arg(a, b);
}

// Linear lookup of a code in a code/name list. A code not in the list, an empty one included, is
// returned unchanged, so "X" shows as "X" instead of failing.
QString codigo(const QVariant &v, const QList<std::pair<QString, QString>> &nomes)
{
    const QString c = v.toString();
    for (const auto &[cod, nome] : nomes)
        if (c == cod)
            return nome;
    return c;
}

// Codes stored in socio.categoria and socio.embarcado. socios accepts only these same letters as
// filter values, so a new code must be added both here and in those checks.
const QList<std::pair<QString, QString>> kCategorias = {
    {QStringLiteral("A"), QStringLiteral("Artesanal")},
    {QStringLiteral("P"), QStringLiteral("Profissional")}};
const QList<std::pair<QString, QString>> kAtuacoes = {
    {QStringLiteral("E"), QStringLiteral("Embarcado")},
    {QStringLiteral("D"), QStringLiteral("Desembarcado")}};

// Runs the query; false with the server's words in `erro`.
bool executar(Consulta &q, QString *erro)
{
    if (q.exec())
        return true;
    // erro may be null; the failure is then reported only by the return value.
    if (erro)
        *erro = QStringLiteral("Não foi possível ler os dados: %1").arg(q.erro());
    return false;
}

// A reference table's name for an id ("(nº 7)" for an id no row has).
QString nomeDe(const QString &sql, int id, const QString &conexao)
{
    // The sql must take the id as :id and return the name in its first column. A null value gives
    // the "(nº id)" text.
    Consulta q(sql, conexao);
    q.bind(QStringLiteral(":id"), id);
    const QVariant v = q.valor();
    return v.isNull() ? QStringLiteral("(nº %1)").arg(id) : v.toString();
}

} // namespace

// --- birthdays ---

QDate aniversarioEm(const QDate &nascimento, int ano)
{
    // An invalid birth date gives an invalid QDate, which aniversarios treats as no birthday.
    if (!nascimento.isValid())
        return {};
    // A 29 February birth moves to 28 February in a non-leap year, so it stays in the same month.
    // In 2024 it is 29/02/2024; in 2023 it becomes 28/02/2023.
    if (nascimento.month() == 2 && nascimento.day() == 29 && !QDate::isLeapYear(ano))
        return QDate(ano, 2, 28);
    return QDate(ano, nascimento.month(), nascimento.day());
}

// Whole years from birth to em. Returns 0 when either date is invalid, so a missing birth date
// reads as age zero.
int idade(const QDate &nascimento, const QDate &em)
{
    if (!nascimento.isValid() || !em.isValid())
        return 0;
    const bool bissexto = nascimento.month() == 2 && nascimento.day() == 29;
    // A leap-day birth counts as completed on 1 March in non-leap years. For a birth on
    // 29/02/2000, on 28/02/2023 completa is 01/03/2023 and em is earlier, giving 2023 - 2000 - 1 =
    // 22; on 01/03/2023 it gives 23.
    const QDate completa = bissexto && !QDate::isLeapYear(em.year())
                               ? QDate(em.year(), 3, 1)
                               : QDate(em.year(), nascimento.month(), nascimento.day());
    return em.year() - nascimento.year() - (em < completa ? 1 : 0);
}

// Lists birthdays for one month (f.mes 1–12) or for a date range of under a year, with each age
// counted on hoje. On a filter error *erro is written without a null check, so callers must pass a
// valid pointer.
std::optional<Listagem> aniversarios(const FiltroAniversarios &f, const QDate &hoje, QString *erro,
                                     const QString &conexao)
{
    Listagem l;
    l.colunas = {{QStringLiteral("Dia")},        {QStringLiteral("Sócio")},
                 {QStringLiteral("Nascimento")}, {QStringLiteral("Idade"), Qt::AlignRight},
                 {QStringLiteral("Telefone")},   {QStringLiteral("Localidade")}};
    l.subtitulo = QStringLiteral("Idade em %1").arg(hoje.toString(kDia));

    // Month and day as one number (1225 is 25 December) select the rows;
    // 229 is always read, and whether it falls in a range is decided here.
    const QString colunas =
        QStringLiteral("select s.nome, s.datanasc, s.telefone, l.localidade from socio s "
                       "left join localidade l on l.id = s.localidade where ");
    const QString md = QStringLiteral("(month(s.datanasc) * 100 + dayofmonth(s.datanasc))");
    QString sql;
    QList<std::pair<QString, QVariant>> valores;
    bool umAno = false;
    // mes 0 means no month was chosen, and then both range dates are required.
    if (f.mes != 0) {
        if (f.mes < 1 || f.mes > 12) {
            *erro = QStringLiteral("Mês inválido.");
            return std::nullopt;
        }
        l.titulo = QStringLiteral("Aniversariantes de %1").arg(documentos::nomeDoMes(f.mes));
        // In month mode the database already orders the rows by day, so they need no sort later.
        // Name and id break ties within a day.
        sql = colunas + QStringLiteral("month(s.datanasc) = :mes order by dayofmonth(s.datanasc), "
                                       "s.nome, s.id");
        valores = {{QStringLiteral(":mes"), f.mes}};
    } else {
        if (!f.de.isValid() || !f.ate.isValid()) {
            *erro = QStringLiteral("Informe o mês ou as duas datas do período.");
            return std::nullopt;
        }
        if (f.ate < f.de) {
            *erro = QStringLiteral("A data final do período é anterior à inicial.");
            return std::nullopt;
        }
        // ate must come before the same day one year later, so de 15/11/2024 allows up to
        // 14/11/2025. This keeps each birthday falling at most once in the range, and keeps ate
        // within de's year or the next, the only two years tried below.
        if (f.ate >= f.de.addYears(1)) {
            *erro = QStringLiteral("O período pode ter no máximo um ano.");
            return std::nullopt;
        }
        l.titulo = QStringLiteral("Aniversariantes de %1 a %2")
                       .arg(f.de.toString(kDia), f.ate.toString(kDia));
        const int a = f.de.month() * 100 + f.de.day(), b = f.ate.month() * 100 + f.ate.day();
        // When the years differ, the month-day range wraps past 31 December. For 15/11/2024 to
        // 10/02/2025, a = 1115 and b = 210, so rows with md >= 1115 or md <= 210 are read. Within
        // one year, between is enough.
        umAno = f.de.year() != f.ate.year();
        sql = colunas + (umAno ? QStringLiteral("s.datanasc is not null and (%1 >= :a or %1 <= :b "
                                                "or %1 = 229) order by s.nome, s.id")
                               : QStringLiteral("s.datanasc is not null and (%1 between :a and :b "
                                                "or %1 = 229) order by s.nome, s.id"))
                            .arg(md);
        valores = {{QStringLiteral(":a"), a}, {QStringLiteral(":b"), b}};
    }
    Consulta q(sql, conexao);
    for (const auto &[nome, v] : valores)
        q.bind(nome, v);
    if (!executar(q, erro))
        return std::nullopt;

    // Keeps the date each birthday falls on beside its cells, so range rows can be sorted by it
    // before only the texts go to the listing.
    struct Linha
    {
        QDate dia;
        QStringList textos;
    };
    QList<Linha> linhas;
    QSqlQuery &r = q.query();
    while (r.next()) {
        const QDate nasc = r.value(1).toDate();
        // Month mode has no "is not null" clause, so rows with no usable date are dropped here.
        if (!nasc.isValid())
            continue;
        QDate dia;
        if (f.mes != 0) {
            dia = nasc;
        } else {
            // Takes the first year whose birthday falls in the range. For 01/02/2023–28/02/2023, a
            // birth on 29/02/2000 is read only through md = 229, since 201–228 excludes it;
            // aniversarioEm gives 28/02/2023, which is inside, so it is listed. For
            // 01/03/2023–31/03/2023, neither 28/02/2023 nor 29/02/2024 fits, so the row is
            // dropped.
            for (int ano : {f.de.year(), f.de.year() + 1}) {
                const QDate d = aniversarioEm(nasc, ano);
                if (d >= f.de && d <= f.ate) {
                    dia = d;
                    break;
                }
            }
            if (!dia.isValid())
                continue; // a 29 February outside the range
        }
        // Cells in column order: dd/MM day, name, full birth date, age on hoje, phone, locality.
        linhas.append(
            {dia,
             {nasc.toString(QStringLiteral("dd/MM")), r.value(0).toString(), nasc.toString(kDia),
              QString::number(idade(nasc, hoje)), r.value(2).toString(), r.value(3).toString()}});
    }
    // The month's rows come ordered by day; a range's by the day they fall on
    // (a stable sort keeps the names in order within a day).
    if (f.mes == 0)
        std::stable_sort(linhas.begin(), linhas.end(),
                         [](const Linha &x, const Linha &y) { return x.dia < y.dia; });
    l.linhas.reserve(linhas.size());
    for (Linha &x : linhas)
        l.linhas.append(std::move(x.textos));
    l.fecho = {{QStringLiteral("Aniversariantes: %1").arg(l.linhas.size())}};
    return l;
}

// --- the member list ---

std::optional<Listagem> socios(const FiltroSocios &f, QString *erro, const QString &conexao)
{
    // Each cadastro bound is optional; only two bounds in reversed order are rejected.
    if (f.cadastroDe.isValid() && f.cadastroAte.isValid() && f.cadastroAte < f.cadastroDe) {
        *erro = QStringLiteral("A data final do cadastro é anterior à inicial.");
        return std::nullopt;
    }
    // An empty category or atuação means no filter; any other value must be one of the codes in
    // kCategorias or kAtuacoes.
    if (!f.categoria.isEmpty() && f.categoria != u"A" && f.categoria != u"P") {
        *erro = QStringLiteral("Categoria inválida.");
        return std::nullopt;
    }
    if (!f.embarcado.isEmpty() && f.embarcado != u"E" && f.embarcado != u"D") {
        *erro = QStringLiteral("Forma de atuação inválida.");
        return std::nullopt;
    }
    Listagem l;
    l.titulo = QStringLiteral("Relação de Sócios");
    l.paisagem = true;
    l.colunas = {{QStringLiteral("Inscrição")},     {QStringLiteral("Sócio")},
                 {QStringLiteral("CPF")},           {QStringLiteral("Telefone")},
                 {QStringLiteral("Localidade")},    {QStringLiteral("Cidade")},
                 {QStringLiteral("Tipo de sócio")}, {QStringLiteral("Cadastro")},
                 {QStringLiteral("Categoria")},     {QStringLiteral("Atuação")}};

    // Each condition is a fixed text with its value bound; only those chosen
    // are put together.
    QString sql = QStringLiteral(
        "select s.inscricao, s.nome, s.cpf, s.telefone, l.localidade, c.cidade, t.tiposocio, "
        "s.datacadastro, s.categoria, s.embarcado from socio s "
        "left join localidade l on l.id = s.localidade left join cidade c on c.id = s.cidade "
        "left join tiposocio t on t.id = s.tipo where 1 = 1");
    // valores pairs each placeholder with its value. pedido collects readable texts of the chosen
    // filters for the subtitle.
    QList<std::pair<QString, QVariant>> valores;
    QStringList pedido;
    if (f.tipo != 0) {
        sql += QStringLiteral(" and s.tipo = :tipo");
        valores.append({QStringLiteral(":tipo"), f.tipo});
        // Each id filter costs one more query to turn the id into a name for the subtitle. An id
        // with no row shows as "(nº id)".
        pedido << QStringLiteral("Tipo de sócio: %1")
                      .arg(nomeDe(QStringLiteral("select tiposocio from tiposocio where id = :id"),
                                  f.tipo, conexao));
    }
    if (f.localidade != 0) {
        sql += QStringLiteral(" and s.localidade = :localidade");
        valores.append({QStringLiteral(":localidade"), f.localidade});
        pedido << QStringLiteral("Localidade: %1")
                      .arg(
                          nomeDe(QStringLiteral("select localidade from localidade where id = :id"),
                                 f.localidade, conexao));
    }
    if (f.cidade != 0) {
        sql += QStringLiteral(" and s.cidade = :cidade");
        valores.append({QStringLiteral(":cidade"), f.cidade});
        pedido << QStringLiteral("Cidade: %1")
                      .arg(nomeDe(QStringLiteral("select cidade from cidade where id = :id"),
                                  f.cidade, conexao));
    }
    if (f.cadastroDe.isValid()) {
        // Both cadastro bounds are inclusive.
        sql += QStringLiteral(" and s.datacadastro >= :de");
        valores.append({QStringLiteral(":de"), f.cadastroDe});
    }
    if (f.cadastroAte.isValid()) {
        sql += QStringLiteral(" and s.datacadastro <= :ate");
        valores.append({QStringLiteral(":ate"), f.cadastroAte});
    }
    if (f.cadastroDe.isValid() && f.cadastroAte.isValid())
        pedido << QStringLiteral("Cadastro de %1 a %2")
                      .arg(f.cadastroDe.toString(kDia), f.cadastroAte.toString(kDia));
    else if (f.cadastroDe.isValid())
        pedido << QStringLiteral("Cadastro a partir de %1").arg(f.cadastroDe.toString(kDia));
    else if (f.cadastroAte.isValid())
        pedido << QStringLiteral("Cadastro até %1").arg(f.cadastroAte.toString(kDia));
    if (!f.categoria.isEmpty()) {
        sql += QStringLiteral(" and s.categoria = :categoria");
        valores.append({QStringLiteral(":categoria"), f.categoria});
        pedido << QStringLiteral("Categoria: %1").arg(codigo(f.categoria, kCategorias));
    }
    if (!f.embarcado.isEmpty()) {
        sql += QStringLiteral(" and s.embarcado = :embarcado");
        valores.append({QStringLiteral(":embarcado"), f.embarcado});
        pedido << QStringLiteral("Atuação: %1").arg(codigo(f.embarcado, kAtuacoes));
    }
    // Name, then id, so members with equal names keep the same order on every run.
    sql += QStringLiteral(" order by s.nome, s.id");
    l.subtitulo =
        pedido.isEmpty() ? QStringLiteral("Todos os sócios") : pedido.join(QStringLiteral(" · "));

    Consulta q(sql, conexao);
    for (const auto &[nome, v] : valores)
        q.bind(nome, v);
    if (!executar(q, erro))
        return std::nullopt;
    QSqlQuery &r = q.query();
    while (r.next()) {
        // Dates are formatted and codes expanded; the other columns are raw text. A left join with
        // no matching reference row gives an empty cell.
        l.linhas.append({r.value(0).toString(), r.value(1).toString(), r.value(2).toString(),
                         r.value(3).toString(), r.value(4).toString(), r.value(5).toString(),
                         r.value(6).toString(), data(r.value(7)), codigo(r.value(8), kCategorias),
                         codigo(r.value(9), kAtuacoes)});
    }
    l.fecho = {{QStringLiteral("Total de sócios: %1").arg(l.linhas.size())}};
    return l;
}

// --- a member's situation ---

int Situacao::faltas() const
{
    // Counts every flagged item, both those shown as FALTA and those shown as CONFERIR.
    return int(
        std::count_if(itens.cbegin(), itens.cend(), [](const ItemSituacao &i) { return i.falta; }));
}

namespace {

// A flagged item with nothing recorded is FALTA. A flagged item that has a value, such as a CPF
// whose check digits fail or an RG without its UF, is CONFERIR.
QString situacaoDoItem(const ItemSituacao &i)
{
    if (!i.falta)
        return QStringLiteral("OK");
    return i.valor.isEmpty() ? QStringLiteral("FALTA") : QStringLiteral("CONFERIR");
}

// Fees and services: past their due date on `hoje` or not. The fee table
// keeps no payment; the member's payments are the finance entries.
QString prazo(const QVariant &vencto, const QDate &hoje)
{
    // Due on hoje still counts as A vencer; only dates strictly before hoje are Vencida.
    const QDate d = vencto.toDate();
    if (!d.isValid())
        return QStringLiteral("Sem vencimento");
    return d < hoje ? QStringLiteral("Vencida") : QStringLiteral("A vencer");
}

// One table's query, which must take the member id as :socio, and the function that turns the
// current result row into that table's cells in column order.
struct Leitura
{
    QString sql;
    std::function<QStringList(const QSqlQuery &)> linha;
};

// Reads the member's rows of one table into a table of the page.
bool lerQuadro(Quadro &quadro, const Leitura &leitura, int id, const QString &conexao,
               QString *erro, int limite = 0, const QString &oQue = QString())
{
    // On a failed query it returns false with erro set, and the caller abandons the whole
    // situation.
    Consulta q(leitura.sql, conexao);
    q.bind(QStringLiteral(":socio"), id);
    if (!executar(q, erro))
        return false;
    QSqlQuery &r = q.query();
    // Counts every row, even past limite, so the note can give the total. With 30 fees and limite
    // 24, the first 24 rows are kept (the most recent, given the desc order) and the note reads
    // "Mostradas as 24 mensalidades mais recentes de 30.". limite 0 keeps all rows and writes no
    // note.
    int total = 0;
    while (r.next()) {
        ++total;
        if (limite == 0 || total <= limite)
            quadro.linhas.append(leitura.linha(r));
    }
    if (limite > 0 && total > limite)
        quadro.nota = QStringLiteral("Mostradas as %1 %2 mais recentes de %3.")
                          .arg(limite)
                          .arg(oQue)
                          .arg(total);
    return true;
}

} // namespace

// Gathers one member's situation: identification, a checklist of documents and data flagged when
// missing or incomplete, and the tables of fees, services, finance entries, fishing periods and
// sub-records. Returns nullopt with *erro set if the id has no row or any query fails.
std::optional<Situacao> situacao(int id, const QDate &hoje, QString *erro, const QString &conexao)
{
    // temfoto and barcos are computed in SQL, so the photo itself is not fetched and boats are
    // counted without another query. uf is joined three times under aliases, for RG, RGP and the
    // address.
    Consulta q(
        QStringLiteral(
            "select s.id, s.nome, s.inscricao, s.datacadastro, s.datafiliacao, t.tiposocio, "
            "l.localidade, s.cpf, s.rg, ufrg.uf as ufrg, s.dtexpedicaorg, s.rgp, s.emissaorgp, "
            "ufrgp.uf as ufrgp, s.nit, s.pis, s.datanasc, s.mae, s.endereco, s.numero, "
            "s.complemento, s.bairro, c.cidade, uf.uf, s.cep, s.telefone, "
            "(s.foto is not null and length(s.foto) > 0) as temfoto, s.embarcado, s.categoria, "
            "s.mar, s.rio, s.lago, s.acude, s.estuario, s.reservatorio, "
            "s.peixe, s.crustaceo, s.marisco, s.alga, s.outro, "
            "(select count(*) from embarcasocio e where e.socio = s.id) as barcos "
            "from socio s left join tiposocio t on t.id = s.tipo "
            "left join localidade l on l.id = s.localidade "
            "left join uf ufrg on ufrg.id = s.ufrg left join uf ufrgp on ufrgp.id = s.ufrgp "
            "left join cidade c on c.id = s.cidade left join uf on uf.id = s.uf "
            "where s.id = :id"),
        conexao);
    q.bind(QStringLiteral(":id"), id);
    if (!executar(q, erro))
        return std::nullopt;
    QSqlQuery &r = q.query();
    if (!r.next()) {
        *erro = QStringLiteral("Sócio não identificado!");
        return std::nullopt;
    }
    // v reads a column by name, the aliases included. t gives trimmed text, so a value of only
    // spaces counts as empty.
    auto v = [&r](const char *coluna) { return r.value(QLatin1String(coluna)); };
    auto t = [&v](const char *coluna) { return v(coluna).toString().trimmed(); };

    Situacao s;
    s.id = id;
    s.nome = t("nome");
    // Six label/value pairs, which documentoSituacao lays out three per line.
    s.identificacao = {{QStringLiteral("Registro"), QString::number(id)},
                       {QStringLiteral("Inscrição"), t("inscricao")},
                       {QStringLiteral("Tipo de sócio"), t("tiposocio")},
                       {QStringLiteral("Localidade"), t("localidade")},
                       {QStringLiteral("Cadastro"), data(v("datacadastro"))},
                       {QStringLiteral("Categoria"), codigo(v("categoria"), kCategorias)}};

    // The order of the item calls below is the order of the checklist in both the document and the
    // CSV.
    auto item = [&s](const QString &nome, const QString &valor, bool falta,
                     const QString &nota = QString()) {
        s.itens.append({nome, valor, falta, nota});
    };
    // A recorded value that lacks parts: what is missing, as a note.
    auto semPartes = [](const QList<std::pair<bool, const char *>> &partes) {
        QStringList faltam;
        for (const auto &[tem, nome] : partes)
            if (!tem)
                faltam << QString::fromUtf8(nome);
        // For example, partes {{false, "UF"}, {true, "data de expedição"}} gives "sem UF"; with
        // every part present the note is empty.
        return faltam.isEmpty() ? QString() : QStringLiteral("sem ") + faltam.join(u", ");
    };

    const QString cpf = t("cpf");
    // The item is flagged whenever cpfValido rejects the text. A note is added only for a
    // non-empty CPF that fails.
    const bool cpfOk = cpfValido(cpf);
    item(QStringLiteral("CPF"), cpf, !cpfOk,
         cpf.isEmpty() || cpfOk ? QString() : QStringLiteral("dígitos verificadores não conferem"));

    const QString rg = t("rg");
    QString textoRg = rg;
    // The text grows only when an RG exists, e.g. "123 - UF, expedido em 01/02/2003".
    if (!rg.isEmpty() && !t("ufrg").isEmpty())
        textoRg += QStringLiteral(" - ") + t("ufrg");
    if (!rg.isEmpty() && !data(v("dtexpedicaorg")).isEmpty())
        textoRg += QStringLiteral(", expedido em ") + data(v("dtexpedicaorg"));
    const QString notaRg =
        rg.isEmpty() ? QString()
                     : semPartes({{!t("ufrg").isEmpty(), "UF"},
                                  {v("dtexpedicaorg").toDate().isValid(), "data de expedição"}});
    // Flagged as FALTA when the RG is absent, or as CONFERIR, with the note, when it lacks its UF
    // or expedition date.
    item(QStringLiteral("RG"), textoRg, rg.isEmpty() || !notaRg.isEmpty(), notaRg);

    const QString rgp = t("rgp");
    QString textoRgp = rgp;
    if (!rgp.isEmpty() && !t("ufrgp").isEmpty())
        textoRgp += QStringLiteral(" - ") + t("ufrgp");
    if (!rgp.isEmpty() && v("emissaorgp").toDate().isValid())
        textoRgp += QStringLiteral(", emitido em ") + data(v("emissaorgp"));
    // The RGP is flagged only for a missing emission date; its UF is shown when present but not
    // required.
    const QString notaRgp =
        rgp.isEmpty() ? QString()
                      : semPartes({{v("emissaorgp").toDate().isValid(), "data de emissão"}});
    item(QStringLiteral("RGP (Registro Geral da Pesca)"), textoRgp,
         rgp.isEmpty() || !notaRgp.isEmpty(), notaRgp);

    QStringList nitPis;
    if (!t("nit").isEmpty())
        nitPis << QStringLiteral("NIT ") + t("nit");
    if (!t("pis").isEmpty())
        nitPis << QStringLiteral("PIS ") + t("pis");
    // Either NIT or PIS is enough to clear the item.
    item(QStringLiteral("NIT/PIS"), nitPis.join(QStringLiteral(" · ")), nitPis.isEmpty());

    const QDate nasc = v("datanasc").toDate();
    item(QStringLiteral("Data de nascimento"),
         nasc.isValid()
             ? QStringLiteral("%1 (%2 anos)").arg(nasc.toString(kDia)).arg(idade(nasc, hoje))
             : QString(),
         !nasc.isValid());
    item(QStringLiteral("Nome da mãe"), t("mae"), t("mae").isEmpty());

    const QString rua = t("endereco");
    QString endereco = rua;
    // Parts are added only after a street. The complemento is optional and never required.
    if (!rua.isEmpty()) {
        if (!t("numero").isEmpty())
            endereco += QStringLiteral(", ") + t("numero");
        if (!t("complemento").isEmpty())
            endereco += QStringLiteral(" ") + t("complemento");
        if (!t("bairro").isEmpty())
            endereco += QStringLiteral(" - ") + t("bairro");
        if (!t("cidade").isEmpty())
            endereco += QStringLiteral(" - ") + t("cidade") +
                        (t("uf").isEmpty() ? QString() : u'/' + t("uf"));
        if (!t("cep").isEmpty())
            endereco += QStringLiteral(" - CEP ") + t("cep");
    }
    // Any of these five parts missing under a recorded street makes the item CONFERIR, with the
    // note naming them.
    const QString notaEndereco = rua.isEmpty() ? QString()
                                               : semPartes({{!t("numero").isEmpty(), "número"},
                                                            {!t("bairro").isEmpty(), "bairro"},
                                                            {!t("cidade").isEmpty(), "cidade"},
                                                            {!t("uf").isEmpty(), "UF"},
                                                            {!t("cep").isEmpty(), "CEP"}});
    item(QStringLiteral("Endereço"), endereco, rua.isEmpty() || !notaEndereco.isEmpty(),
         notaEndereco);
    item(QStringLiteral("Telefone"), t("telefone"), t("telefone").isEmpty());
    const bool foto = v("temfoto").toInt() != 0;
    item(QStringLiteral("Foto"), foto ? QStringLiteral("registrada") : QString(), !foto);
    item(QStringLiteral("Data de filiação"), data(v("datafiliacao")),
         !v("datafiliacao").toDate().isValid());

    const QString atuacao = codigo(v("embarcado"), kAtuacoes);
    const int barcos = v("barcos").toInt();
    // Only atuação "E" needs a boat. With no embarcasocio row the item becomes CONFERIR with this
    // note, while an empty atuação is FALTA.
    const bool semBarco = t("embarcado") == u"E" && barcos == 0;
    item(QStringLiteral("Forma de atuação"), atuacao, atuacao.isEmpty() || semBarco,
         semBarco ? QStringLiteral("embarcado sem embarcação registrada") : QString());

    // A flag column counts as checked only when its trimmed text is exactly "S".
    auto marcados = [&t](const QList<std::pair<const char *, const char *>> &caixas) {
        QStringList sim;
        for (const auto &[coluna, nome] : caixas)
            if (t(coluna) == u"S")
                sim << QString::fromUtf8(nome);
        return sim.join(QStringLiteral(", "));
    };
    const QString locais = marcados({{"mar", "Mar"},
                                     {"rio", "Rio"},
                                     {"lago", "Lago/Lagoa"},
                                     {"acude", "Açude"},
                                     {"estuario", "Estuário"},
                                     {"reservatorio", "Reservatório"}});
    item(QStringLiteral("Local de pesca"), locais, locais.isEmpty());
    const QString produtos = marcados({{"peixe", "Peixes"},
                                       {"crustaceo", "Crustáceos"},
                                       {"marisco", "Marisco"},
                                       {"alga", "Algas"},
                                       {"outro", "Outros"}});
    item(QStringLiteral("Produtos de pesca"), produtos, produtos.isEmpty());

    // The fishing periods: an item of the list and a table of their own.
    Quadro periodos{QStringLiteral("Períodos de atividade de pesca"),
                    {{QStringLiteral("Local")},
                     {QStringLiteral("Situação")},
                     {QStringLiteral("Condição")},
                     {QStringLiteral("Período")}},
                    {},
                    {}};
    // If this read fails, the whole situation is abandoned, as with every later read.
    if (!lerQuadro(periodos,
                   {QStringLiteral("select localpesca, situacao, condicao, datade, dataate from "
                                   "ativpesca where socio = :socio order by datade, id"),
                    [](const QSqlQuery &x) {
                        return QStringList{
                            x.value(0).toString(),
                            codigo(x.value(1),
                                   {{QStringLiteral("I"), QStringLiteral("Individualmente")},
                                    {QStringLiteral("R"), QStringLiteral("Economia familiar")}}),
                            codigo(x.value(2),
                                   {{QStringLiteral("T"), QStringLiteral("Titular")},
                                    {QStringLiteral("C"), QStringLiteral("Componente")}}),
                            periodo(x.value(3), x.value(4))};
                    }},
                   id, conexao, erro))
        return std::nullopt;
    // Periods are read in ascending datade order, so last() is the latest-starting one and
    // value(3) its period text, e.g. "2 registrado(s); o último: desde 01/02/2020".
    item(QStringLiteral("Períodos de atividade de pesca"),
         periodos.linhas.isEmpty() ? QString()
                                   : QStringLiteral("%1 registrado(s); o último: %2")
                                         .arg(periodos.linhas.size())
                                         .arg(periodos.linhas.last().value(3)),
         periodos.linhas.isEmpty());

    // Fees and services with their due dates, the finance entries paid by
    // the member, then the sub-records.
    Quadro mensalidades{QStringLiteral("Mensalidades"),
                        {{QStringLiteral("Mês/Ano")},
                         {QStringLiteral("Vencimento")},
                         {QStringLiteral("Valor (R$)"), Qt::AlignRight},
                         {QStringLiteral("Boleto nº")},
                         {QStringLiteral("Situação")}},
                        {},
                        {}};
    if (!lerQuadro(mensalidades,
                   {QStringLiteral("select mesano, datavencto, valor, numero from mensalidade "
                                   "where socio = :socio order by datavencto desc, id desc"),
                    [hoje](const QSqlQuery &x) {
                        return QStringList{x.value(0).toString(), data(x.value(1)),
                                           valor(x.value(2)), x.value(3).toString(),
                                           prazo(x.value(1), hoje)};
                    }},
                   id, conexao, erro, 24, QStringLiteral("mensalidades")))
        return std::nullopt;
    Quadro servicos{QStringLiteral("Serviços"),
                    {{QStringLiteral("Data")},
                     {QStringLiteral("Serviço")},
                     {QStringLiteral("Vencimento")},
                     {QStringLiteral("Valor (R$)"), Qt::AlignRight},
                     {QStringLiteral("Situação")}},
                    {},
                    {}};
    if (!lerQuadro(servicos,
                   {QStringLiteral("select v.dataservico, t.servico, v.datavencto, v.valor "
                                   "from servicos v left join tabservicos t on t.id = v.servico "
                                   "where v.socio = :socio order by v.dataservico desc, v.id desc"),
                    [hoje](const QSqlQuery &x) {
                        return QStringList{data(x.value(0)), x.value(1).toString(),
                                           data(x.value(2)), valor(x.value(3)),
                                           prazo(x.value(2), hoje)};
                    }},
                   id, conexao, erro, 24, QStringLiteral("serviços")))
        return std::nullopt;
    const QString nota =
        QStringLiteral("Mensalidades e serviços não registram o pagamento; os pagamentos recebidos "
                       "estão nos lançamentos financeiros abaixo.");
    // The note goes under whichever of the two tables prints later and has rows: services if it
    // has any, otherwise fees. Both come just before the finance entries. If a limit note is
    // already there, this one is appended after it.
    if (!mensalidades.linhas.isEmpty() || !servicos.linhas.isEmpty()) {
        Quadro &ultimo = servicos.linhas.isEmpty() ? mensalidades : servicos;
        ultimo.nota = ultimo.nota.isEmpty() ? nota : ultimo.nota + u' ' + nota;
    }

    Quadro lancamentos{QStringLiteral("Lançamentos financeiros do sócio"),
                       {{QStringLiteral("Lançamento")},
                        {QStringLiteral("Vencimento")},
                        {QStringLiteral("Pagamento")},
                        {QStringLiteral("Valor (R$)"), Qt::AlignRight},
                        {QStringLiteral("Situação")},
                        {QStringLiteral("Histórico")}},
                       {},
                       {}};
    {
        // Entries are tied to the member by name, not id: tipopagador 'S' and pagador equal to
        // socio.nome as stored, untrimmed. Reading 25 rows while showing 24 reveals whether more
        // exist without counting them.
        Consulta e(QStringLiteral("select datalanca, datavencto, datapagto, valor, historico "
                                  "from lancamento where tipopagador = 'S' and pagador = :nome "
                                  "order by datalanca desc, id desc limit 25"),
                   conexao);
        e.bind(QStringLiteral(":nome"), v("nome").toString());
        if (!executar(e, erro))
            return std::nullopt;
        QSqlQuery &x = e.query();
        while (x.next()) {
            // Whitespace is collapsed, and a text longer than 60 characters is cut to 57 plus
            // "...", so shown texts never exceed 60.
            QString historico = x.value(4).toString().simplified();
            if (historico.size() > 60)
                historico = historico.left(57) + QStringLiteral("...");
            lancamentos.linhas.append({data(x.value(0)), data(x.value(1)), data(x.value(2)),
                                       valor(x.value(3)),
                                       x.value(2).toDate().isValid() ? QStringLiteral("Pago")
                                                                     : QStringLiteral("Em aberto"),
                                       historico});
        }
        // A 25th row only proves that older entries exist, so it is dropped and the note added.
        if (lancamentos.linhas.size() > 24) {
            lancamentos.linhas.removeLast();
            lancamentos.nota = QStringLiteral("Mostrados os 24 mais recentes.");
        }
    }

    // Codes used for the dependants' grupofamiliar column.
    const QList<std::pair<QString, QString>> simNao = {
        {QStringLiteral("S"), QStringLiteral("Sim")}, {QStringLiteral("N"), QStringLiteral("Não")}};
    // Each sub-record table paired with its reader. They are read after the main tables are placed
    // in s.quadros and appended in this order.
    QList<std::pair<Quadro, Leitura>> sub = {
        {{QStringLiteral("Dependentes / grupo familiar"),
          {{QStringLiteral("Nome")},
           {QStringLiteral("Nascimento")},
           {QStringLiteral("Parentesco")},
           {QStringLiteral("CPF")},
           {QStringLiteral("Grupo familiar")}},
          {},
          {}},
         {QStringLiteral("select d.dependente, d.datanasc, g.grauparente, d.cpf, d.grupofamiliar "
                         "from dependente d left join grauparente g on g.id = d.grauparente "
                         "where d.socio = :socio order by d.dependente, d.id"),
          [simNao](const QSqlQuery &x) {
              return QStringList{x.value(0).toString(), data(x.value(1)), x.value(2).toString(),
                                 x.value(3).toString(), codigo(x.value(4), simNao)};
          }}},
        {{QStringLiteral("Embarcações"),
          {{QStringLiteral("Embarcação")},
           {QStringLiteral("Condição")},
           {QStringLiteral("Titular")},
           {QStringLiteral("Período")},
           {QStringLiteral("Arqueação"), Qt::AlignRight}},
          {},
          {}},
         {QStringLiteral(
              "select t.tipoembarca, e.tipo, e.titular, e.datade, e.dataate, e.arqueacao "
              "from embarcasocio e left join tipoembarca t on t.id = e.embarcacao "
              "where e.socio = :socio order by e.datade, e.id"),
          [](const QSqlQuery &x) {
              return QStringList{
                  x.value(0).toString(), x.value(1).toString(), x.value(2).toString(),
                  periodo(x.value(3), x.value(4)),
                  x.value(5).isNull() ? QString() : money::formatNumber(x.value(5).toDouble(), 7)};
          }}},
        {{QStringLiteral("Condição do pescador nas embarcações"),
          {{QStringLiteral("Embarcação")},
           {QStringLiteral("Condição")},
           {QStringLiteral("Período")},
           {QStringLiteral("Arqueação"), Qt::AlignRight}},
          {},
          {}},
         {QStringLiteral("select t.tipoembarca, a.condicao, a.datade, a.dataate, a.arqueacao "
                         "from ativembarca a left join embarcasocio e on e.id = a.embarcacao "
                         "left join tipoembarca t on t.id = e.embarcacao "
                         "where a.socio = :socio order by a.datade, a.id"),
          [](const QSqlQuery &x) {
              return QStringList{
                  x.value(0).toString(), x.value(1).toString(), periodo(x.value(2), x.value(3)),
                  x.value(4).isNull() ? QString() : money::formatNumber(x.value(4).toDouble(), 7)};
          }}},
        {{QStringLiteral("Atividades pesqueiras"),
          {{QStringLiteral("Atividade")}, {QStringLiteral("Tipo")}},
          {},
          {}},
         {QStringLiteral("select t.atividade, a.tipo from ativpesqueira a "
                         "left join atividades t on t.id = a.atividade "
                         "where a.socio = :socio order by a.id"),
          [](const QSqlQuery &x) {
              return QStringList{
                  x.value(0).toString(),
                  codigo(x.value(1), {{QStringLiteral("S"), QStringLiteral("Subsistência")},
                                      {QStringLiteral("V"), QStringLiteral("Venda")}})};
          }}},
        {{QStringLiteral("Empregados / prestadores de serviço"),
          {{QStringLiteral("Nome")},
           {QStringLiteral("CPF")},
           {QStringLiteral("Período")},
           {QStringLiteral("Tipo")}},
          {},
          {}},
         {QStringLiteral("select nome, cpf, datade, dataate, tipo from socioemprega "
                         "where socio = :socio order by datade, id"),
          [](const QSqlQuery &x) {
              return QStringList{
                  x.value(0).toString(), x.value(1).toString(), periodo(x.value(2), x.value(3)),
                  codigo(x.value(4),
                         {{QStringLiteral("E"), QStringLiteral("Empregado")},
                          {QStringLiteral("P"), QStringLiteral("Prestador de serviço")}})};
          }}},
        {{QStringLiteral("Outras rendas"),
          {{QStringLiteral("Atividade")},
           {QStringLiteral("Período")},
           {QStringLiteral("Renda (R$)"), Qt::AlignRight},
           {QStringLiteral("Descrição")}},
          {},
          {}},
         {QStringLiteral("select atividade, datade, dataate, renda, descricao from outrarenda "
                         "where socio = :socio order by datade, id"),
          [](const QSqlQuery &x) {
              return QStringList{x.value(0).toString(), periodo(x.value(1), x.value(2)),
                                 valor(x.value(3)), x.value(4).toString()};
          }}},
        {{QStringLiteral("Recolhimentos de IPI"),
          {{QStringLiteral("Período")}, {QStringLiteral("Valor (R$)"), Qt::AlignRight}},
          {},
          {}},
         {QStringLiteral("select datade, dataate, valor from impostosipi "
                         "where socio = :socio order by datade, id"),
          [](const QSqlQuery &x) {
              return QStringList{periodo(x.value(0), x.value(1)), valor(x.value(2))};
          }}},
    };

    // The order of tables in both the document and the CSV: fees, services, finance entries,
    // fishing periods, then the sub-records.
    s.quadros = {mensalidades, servicos, lancamentos, periodos};
    // Union name from the lowest-id parametros row. The document heading leaves it out when this
    // text is empty.
    s.sindicato =
        Consulta(QStringLiteral("select sindicato from parametros order by id limit 1"), conexao)
            .valor()
            .toString();
    for (auto &[quadro, leitura] : sub) {
        if (!lerQuadro(quadro, leitura, id, conexao, erro))
            return std::nullopt;
        s.quadros.append(quadro);
    }
    return s;
}

namespace {

const relatorio::Fonte kTitulo{13, true};
const relatorio::Fonte kNome{11, true};
const relatorio::Fonte kSecao{10, true};
const relatorio::Fonte kTexto{9};
const relatorio::Fonte kTextoNegrito{9, true};
const relatorio::Fonte kPequeno{8};

// A section's title with a rule under it.
double tituloDeSecao(relatorio::Faixa &f, double y, double largura, const QString &titulo)
{
    // The title is 5 tall from y, with the rule at y + 5. For y = 2 the rule is at 7 and contents
    // start at 8.5.
    f.texto({0, y, largura, 5}, titulo, kSecao, Qt::AlignLeft, QStringLiteral("secao"));
    f.linha({0, y + 5}, {largura, y + 5});
    return y + 6.5;
}

} // namespace

// Lays out a Situacao as a paged document: a heading with the member's identification, the
// checklist with a summary of what is flagged, then one titled table per Quadro. A non-empty
// emitidoEm replaces the current time in the heading.
relatorio::Documento documentoSituacao(const Situacao &s, const QString &emitidoEm)
{
    using relatorio::Faixa;
    relatorio::Composicao c(QStringLiteral("Situação do Sócio - %1").arg(s.nome));
    // Usable width between the side margins; every horizontal position below is measured from the
    // left margin.
    const double largura = c.documento().papel.width() - 2 * c.documento().margem;
    c.reservarRodape(6);
    const QString emitido =
        emitidoEm.isEmpty()
            ? QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"))
            : emitidoEm;

    // The heading: the report, the union, the member and how it is known here.
    Faixa topo;
    // The title takes the left 65% of the first line and the issue time the right 35%.
    topo.texto({0, 0, largura * 0.65, 6}, QStringLiteral("Situação do Sócio"), kTitulo,
               Qt::AlignLeft, QStringLiteral("titulo"));
    topo.texto({largura * 0.65, 1, largura * 0.35, 4}, QStringLiteral("Emitido em %1").arg(emitido),
               kTexto, Qt::AlignRight);
    double y = 7;
    // The union line takes space only when known; otherwise the name moves up by 5.
    if (!s.sindicato.isEmpty()) {
        topo.texto({0, y, largura, 4.5}, s.sindicato, kTexto);
        y += 5;
    }
    y += 1;
    topo.texto({0, y, largura, 5.5}, s.nome, kNome, Qt::AlignLeft, QStringLiteral("nome"));
    y += 6.5;
    const double coluna = largura / 3;
    for (int i = 0; i < s.identificacao.size(); ++i) {
        const auto &[rotulo, texto] = s.identificacao[i];
        // Three pairs per line: pair i goes in column i % 3 and row i / 3, each row 5 tall, with a
        // gap of 2 before the next column. An empty value shows as a dash.
        topo.trechos({coluna * (i % 3), y + 5 * (i / 3), coluna - 2, 4.5},
                     {{rotulo + QStringLiteral(": ")},
                      {texto.isEmpty() ? QStringLiteral("—") : texto, true}},
                     kTexto);
    }
    // Rounds the row count up: 6 pairs give (6 + 2) / 3 = 2 rows and y grows by 12; 7 pairs would
    // give 3 rows.
    y += 5 * ((s.identificacao.size() + 2) / 3) + 2;
    c.adicionar(topo);

    // Later pages say whose situation they carry on.
    Faixa continua(8);
    continua.texto({0, 0, largura, 5},
                   QStringLiteral("Situação do Sócio - %1 (continuação)").arg(s.nome),
                   kTextoNegrito);
    c.setCabecalho(continua);

    // What the documents need.
    const double wItem = 48, wSituacao = 20, wNota = 45;
    // The value column takes whatever width the three fixed columns leave.
    const double wValor = largura - wItem - wSituacao - wNota;
    Faixa cabeca;
    // A section title at 2 leaves yc = 8.5 for the column titles.
    double yc = tituloDeSecao(cabeca, 2, largura, QStringLiteral("Documentos e dados para o INSS"));
    cabeca.texto({0, yc, wItem - 2, 4.5}, QStringLiteral("Item"), kTextoNegrito);
    cabeca.texto({wItem, yc, wValor - 2, 4.5}, QStringLiteral("Registrado"), kTextoNegrito);
    cabeca.texto({wItem + wValor, yc, wSituacao - 2, 4.5}, QStringLiteral("Situação"),
                 kTextoNegrito);
    cabeca.texto({wItem + wValor + wSituacao, yc, wNota, 4.5}, QStringLiteral("Observação"),
                 kTextoNegrito);
    QList<Faixa> itens;
    for (const ItemSituacao &i : s.itens) {
        Faixa f(5);
        f.texto({0, 0.5, wItem - 2, 4.5}, i.item, kTexto);
        double fim = f.paragrafo({wItem, 0.5, wValor - 2, 4.5},
                                 i.valor.isEmpty() ? QStringLiteral("—") : i.valor, kTexto);
        // Flagged items are set in bold, and the element is tagged with "situacao:" plus the item
        // name.
        f.texto({wItem + wValor, 0.5, wSituacao - 2, 4.5}, situacaoDoItem(i),
                i.falta ? kTextoNegrito : kTexto, Qt::AlignLeft,
                QStringLiteral("situacao:") + i.item);
        if (!i.nota.isEmpty())
            fim = std::max(
                fim, f.paragrafo({wItem + wValor + wSituacao, 0.5, wNota, 4.5}, i.nota, kPequeno));
        Q_UNUSED(fim);
        itens.append(f);
    }
    // FALTA and CONFERIR items are listed together, e.g. "Falta ou deve ser conferido (2): RG,
    // Foto."
    QStringList faltam;
    for (const ItemSituacao &i : s.itens)
        if (i.falta)
            faltam << i.item;
    Faixa resumo(8);
    resumo.paragrafo({0, 2, largura, 5},
                     faltam.isEmpty() ? QStringLiteral("Nada falta nos documentos e dados acima.")
                                      : QStringLiteral("Falta ou deve ser conferido (%1): %2.")
                                            .arg(faltam.size())
                                            .arg(faltam.join(QStringLiteral(", "))),
                     kTextoNegrito, false, Qt::AlignLeft, QStringLiteral("resumo"));
    // The header band, one band per item and the summary band are added as a single list.
    c.lista(cabeca, itens, resumo);

    // The fees, services and sub-records, each a short table.
    for (const Quadro &q : s.quadros) {
        Faixa titulo;
        // The count is the number of rows shown, so with a limit it is 24 even when the note
        // reports more.
        const double yq = tituloDeSecao(
            titulo, 3, largura, QStringLiteral("%1 (%2)").arg(q.titulo).arg(q.linhas.size()));
        QStringList titulos;
        for (const ColunaLista &col : q.colunas)
            titulos << col.titulo;
        // Widths are worked out from this table's columns and all its rows over the full width.
        const QList<double> w = relatorio::largurasDasColunas(q.colunas, q.linhas, largura);
        // An empty table is only its title and "Nenhum registro.".
        if (!q.linhas.isEmpty()) {
            // The column heading row is moved down by yq and merged into the title band, so the
            // title and headings are added as one band.
            const Faixa cabecalhos = relatorio::linhaDaTabela(titulos, q.colunas, w, true);
            for (relatorio::Elemento e : cabecalhos.elementos()) {
                e.area.translate(0, yq);
                titulo.elemento(e);
            }
        }
        QList<Faixa> linhas;
        for (const QStringList &l : q.linhas)
            linhas.append(relatorio::linhaDaTabela(l, q.colunas, w));
        Faixa fim(1);
        if (q.linhas.isEmpty())
            fim.texto({0, 0.5, largura, 4.5}, QStringLiteral("Nenhum registro."), kPequeno);
        if (!q.nota.isEmpty())
            fim.paragrafo({0, q.linhas.isEmpty() ? 5.0 : 0.5, largura, 4}, q.nota, kPequeno);
        c.lista(titulo, linhas, fim);
    }

    relatorio::Documento doc = c.documento();
    // Pages are numbered on the finished document, after every band has been placed.
    relatorio::numerarPaginas(doc);
    return doc;
}

// Matches the five cells of the member and checklist lines written by linhasCsvSituacao.
QStringList titulosCsvSituacao()
{
    return {QStringLiteral("Seção"), QStringLiteral("Item"), QStringLiteral("Registrado"),
            QStringLiteral("Situação"), QStringLiteral("Observação")};
}

// Member lines, then checklist lines, then the tables. Table lines keep their own column counts,
// so rows do not all have five cells.
QList<QStringList> linhasCsvSituacao(const Situacao &s)
{
    QList<QStringList> linhas;
    // Empty cells pad the member lines to the five CSV columns.
    linhas.append({QStringLiteral("Sócio"), QStringLiteral("Nome"), s.nome, {}, {}});
    for (const auto &[rotulo, texto] : s.identificacao)
        linhas.append({QStringLiteral("Sócio"), rotulo, texto, {}, {}});
    for (const ItemSituacao &i : s.itens)
        linhas.append(
            {QStringLiteral("Documentos e dados"), i.item, i.valor, situacaoDoItem(i), i.nota});
    // Each table after one empty line: its title, its column titles, its rows.
    for (const Quadro &q : s.quadros) {
        linhas.append(QStringList());
        linhas.append({q.titulo});
        QStringList titulos;
        for (const ColunaLista &col : q.colunas)
            titulos << col.titulo;
        linhas.append(titulos);
        // Rows go in as stored, with the table's own columns rather than the five above.
        linhas.append(q.linhas);
        if (!q.nota.isEmpty())
            linhas.append({q.nota});
    }
    return linhas;
}

} // namespace navelo::relatorios
