/*
 * Numbering, labels and entry queries for the chart of accounts and the ledger. montarCondicoes
 * turns a filter into a where clause and named values. sqlListaLancamentos embeds that clause for
 * the list, and somarLancamentos embeds it and binds the values for the totals. Both use the same
 * centavos expression, so the list and the totals round alike. sqlBuscaFornecedores builds the
 * supplier search in the same clause-plus-values way.
 */
#include "contas.h"

#include "consulta.h"
#include "datamodule.h"
#include "formats.h"

#include <QDate>

namespace navelo::financeiro {

int proximoNumero(const QVariant &maximo)
{
    // A null maximum, meaning no matching row, gives 1; a maximum of 7 gives 8.
    return (maximo.isNull() ? 0 : maximo.toInt()) + 1;
}

int proximaClassificacao(int grupo, int subgrupo)
{
    Consulta q(QStringLiteral("select max(classifica) as sequencia from classconta "
                              "where grupo = :grupo and subgrupo = :subgrupo"));
    q.bind(QStringLiteral(":grupo"), grupo).bind(QStringLiteral(":subgrupo"), subgrupo);
    return proximoNumero(q.valor()); // a failure reads as no row: 1
}

int proximaConta(int grupo, int subgrupo, int classifica)
{
    Consulta q(QStringLiteral("select max(sequencia) as sequencia from conta where grupo = :grupo "
                              "and subgrupo = :subgrupo and classifica = :classifica"));
    q.bind(QStringLiteral(":grupo"), grupo)
        .bind(QStringLiteral(":subgrupo"), subgrupo)
        .bind(QStringLiteral(":classifica"), classifica);
    return proximoNumero(q.valor());
}

bool excluirContasDaClassificacao(int grupo, int subgrupo, int classifica)
{
    Consulta q(QStringLiteral("delete from conta where grupo = :grupo and subgrupo = :subgrupo "
                              "and classifica = :classifica"));
    q.bind(QStringLiteral(":grupo"), grupo)
        .bind(QStringLiteral(":subgrupo"), subgrupo)
        .bind(QStringLiteral(":classifica"), classifica);
    // Returns whether the delete ran; a classification with no accounts still succeeds.
    return q.exec();
}

QString textoGrupo(int grupo)
{
    // Only groups 1 to 4 have a text, e.g. 2 gives "2 - " followed by nomeGrupo(2); any other
    // number gives an empty string.
    if (grupo < 1 || grupo > 4)
        return {};
    return QStringLiteral("%1 - %2").arg(grupo).arg(nomeGrupo(grupo));
}

QString textoSubgrupo(int grupo, int subgrupo)
{
    // Sub-groups exist only as 1.1, 1.2, 2.1, 2.2 and 2.3; groups 3 and 4 and any other pair give
    // an empty string.
    const bool existe = (grupo == 1 && (subgrupo == 1 || subgrupo == 2)) ||
                        (grupo == 2 && subgrupo >= 1 && subgrupo <= 3);
    if (!existe)
        return {};
    return QStringLiteral("%1.%2 - %3").arg(grupo).arg(subgrupo).arg(nomeSubgrupo(grupo, subgrupo));
}

QString rotuloClassificacao(int grupo, int subgrupo, int classifica, const QString &descricao)
{
    return QStringLiteral("%1.%2.%3 - %4").arg(grupo).arg(subgrupo).arg(classifica).arg(descricao);
}

std::optional<GrupoContabil> grupoDoTipo(const QString &tipo)
{
    // Only the exact upper-case codes match: "R" maps to group 4 and "P" to group 3, both with
    // sub-group 0; anything else, lower case included, has no group.
    if (tipo == u"R")
        return GrupoContabil{4, 0};
    if (tipo == u"P")
        return GrupoContabil{3, 0};
    return std::nullopt;
}

QString nomeTipoMovto(const QString &tipo)
{
    // "R" is named Pagamento and "P" Recebimento, the same pairing somarLancamentos uses when it
    // sorts totals.
    if (tipo == u"R")
        return QStringLiteral("Pagamento");
    if (tipo == u"P")
        return QStringLiteral("Recebimento");
    return {};
}

QString nomeEspecie(const QString &especie)
{
    if (especie == u"D")
        return QStringLiteral("Depósito");
    if (especie == u"E")
        return QStringLiteral("Dinheiro");
    if (especie == u"O")
        return QStringLiteral("Outro");
    return {};
}

QString nomeTipoPagador(const QString &tipo)
{
    if (tipo == u"S")
        return QStringLiteral("Sócio");
    if (tipo == u"F")
        return QStringLiteral("Fornecedor");
    if (tipo == u"O")
        return QStringLiteral("Outro");
    return {};
}

namespace {

Centavos centavos(const QVariant &v)
{
    // A null column contributes a default Centavos; any other value is read as a double of reais
    // and converted.
    return v.isNull() ? Centavos() : Centavos::fromReais(v.toDouble());
}

// A masked date field counts as filled when its first character is typed.
bool preenchido(const QString &texto)
{
    return !texto.isEmpty() && !texto.at(0).isSpace() && texto.at(0) != u'_';
}

} // namespace

Centavos valorFinal(const QVariant &valor, const QVariant &acrescimo, const QVariant &desconto)
{
    // E.g. valor 100.00, acrescimo 5.50 and desconto 10.00 give 95.50; a null acrescimo or
    // desconto drops out of the sum.
    return centavos(valor) + centavos(acrescimo) - centavos(desconto);
}

CondicoesLancamentos montarCondicoes(const FiltroLancamentos &filtro)
{
    CondicoesLancamentos c;
    // An empty filter returns the default conditions, with no where clause and no values.
    if (filtro.texto.isEmpty())
        return c;
    c.where = QStringLiteral("where l.id > 0");
    // Text that starts with a space skips the payer condition, so only the date periods filter.
    if (!filtro.texto.at(0).isSpace()) {
        // The tables' latin1 collation compares without case, so "mar" finds
        // MARIA and Amaral without upper-casing every row.
        c.where += QStringLiteral(" and (l.pagador like :pagador)");
        // The pattern is the trimmed, upper-cased text between wildcards, e.g. "mar " binds
        // "%MAR%".
        c.valores.append(
            {QStringLiteral(":pagador"), u'%' + filtro.texto.trimmed().toUpper() + u'%'});
    }
    struct Intervalo
    {
        const Periodo &periodo;
        const char *coluna;
        const char *nome;
    };
    const Intervalo intervalos[] = {
        {filtro.lancamento, "datalanca", "Período de lançamento"},
        {filtro.vencimento, "datavencto", "Período de vencto"},
        {filtro.pagamento, "datapagto", "Período de pagamento"},
    };
    for (const Intervalo &i : intervalos) {
        // A period counts only when both ends are filled; a half-filled one is ignored, not
        // reported.
        if (!preenchido(i.periodo.de) || !preenchido(i.periodo.ate))
            continue;
        const QString coluna = QString::fromLatin1(i.coluna);
        for (const QString &texto : {i.periodo.de, i.periodo.ate}) {
            bool ok = false;
            const QDate d = parseDate(texto, &ok);
            // Any unreadable end discards everything built so far, earlier periods included, and
            // returns Invalida with a message naming the text and the period.
            if (!ok || !d.isValid()) {
                c = {};
                c.situacao = CondicoesLancamentos::Situacao::Invalida;
                c.erro = QStringLiteral("\"%1\" não é uma data válida (%2).\r"
                                        "Digite dia, mês e ano, como em 05/03/2024.")
                             .arg(texto.trimmed(), QString::fromUtf8(i.nome));
                return c;
            }
        }
        // Parameter names come from the column, e.g. datavencto gives :datavenctode and
        // :datavenctoate, so the three periods never clash.
        c.where += QStringLiteral(" and l.%1 >= :%1de and l.%1 <= :%1ate").arg(coluna);
        c.valores.append({u':' + coluna + QStringLiteral("de"), parseDate(i.periodo.de, nullptr)});
        c.valores.append(
            {u':' + coluna + QStringLiteral("ate"), parseDate(i.periodo.ate, nullptr)});
    }
    c.situacao = CondicoesLancamentos::Situacao::Pronta;
    return c;
}

namespace {

// Amounts summed exactly: each part rounded to centavos first.
const char *const kResultadoCentavos =
    "(round(l.valor * 100) + round(coalesce(l.acrescimo, 0) * 100) - "
    "round(coalesce(l.desconto, 0) * 100))";

} // namespace

QString sqlListaLancamentos(const QString &where)
{
    // The classification and account names come from subselects by id, and resultado_centavos is
    // the final amount in whole centavos; an empty where lists every entry, ordered by entry date
    // and then payer.
    return QStringLiteral(
               "select l.id, l.datalanca, l.datavencto, l.tipo, "
               "(select c.descricao from classconta c where c.id = l.classconta) as nclassconta, "
               "(select c.descricao from conta c where c.id = l.conta) as nconta, "
               "l.especie, l.datapagto, l.tipopagador, l.pagador, l.valor, l.acrescimo, "
               "l.desconto, %1 as resultado_centavos from lancamento l %2 "
               "order by l.datalanca, l.pagador")
        .arg(QString::fromLatin1(kResultadoCentavos), where);
}

Parcela &Parcela::operator+=(const Parcela &outra)
{
    quantidade += outra.quantidade;
    valor = valor + outra.valor;
    resultado = resultado + outra.resultado;
    return *this;
}

Parcela Totais::recebimentos() const
{
    // Open and settled receipts summed; pagamentos does the same for payments.
    Parcela p = recebimentosAbertos;
    return p += recebimentosQuitados;
}

Parcela Totais::pagamentos() const
{
    Parcela p = pagamentosAbertos;
    return p += pagamentosQuitados;
}

std::optional<Totais> somarLancamentos(const CondicoesLancamentos &condicoes, QString *erro)
{
    Totais t;
    // Conditions that are not Pronta give default totals rather than nullopt, so only a failing
    // query returns nullopt.
    if (condicoes.situacao != CondicoesLancamentos::Situacao::Pronta)
        return t;
    // One row per upper-cased type and paid state, where "datapagto is null" reads 1 for an open
    // entry; the value sum holds only the rounded valor, while the result also carries acrescimo
    // and desconto.
    Consulta q(QStringLiteral("select upper(l.tipo), l.datapagto is null, count(*), "
                              "sum(round(l.valor * 100)), sum(%1) from lancamento l %2 "
                              "group by upper(l.tipo), l.datapagto is null")
                   .arg(QString::fromLatin1(kResultadoCentavos), condicoes.where));
    for (const auto &[nome, valor] : condicoes.valores)
        q.bind(nome, valor);
    if (!q.exec()) {
        if (erro)
            *erro = q.erro();
        return std::nullopt;
    }
    QSqlQuery &r = q.query();
    while (r.next()) {
        const Parcela p{r.value(2).toInt(), Centavos(r.value(3).toLongLong()),
                        Centavos(r.value(4).toLongLong())};
        const QString tipo = r.value(0).toString();
        const bool aberto = r.value(1).toInt() != 0;
        // "P" rows go to the receipts and "R" rows to the payments; rows of any other type count
        // only in geral, which takes every row.
        if (tipo == u"P")
            (aberto ? t.recebimentosAbertos : t.recebimentosQuitados) += p;
        else if (tipo == u"R")
            (aberto ? t.pagamentosAbertos : t.pagamentosQuitados) += p;
        t.geral += p;
    }
    return t;
}

QString sqlBuscaFornecedores(const QString &filtro, Valores *valores)
{
    // The output values are cleared first, so an empty filter leaves nothing to bind.
    valores->clear();
    const QString texto = filtro.trimmed().toUpper();
    if (texto.isEmpty())
        return QStringLiteral(
            "select id,nome,cnpjcpf,ie,datacadastro,telefone,email from fornecedor order by nome");
    // The same pattern is bound under three distinct names, one for each column searched.
    const QString padrao = u'%' + texto + u'%';
    *valores = {{QStringLiteral(":filtro1"), padrao},
                {QStringLiteral(":filtro2"), padrao},
                {QStringLiteral(":filtro3"), padrao}};
    // One pass, each supplier once however many ways it matches: the rows of
    // a union of the three selections.
    return QStringLiteral("select id,nome,cnpjcpf,ie,datacadastro,telefone,email from fornecedor "
                          "where (nome like :filtro1) or (cnpjcpf like :filtro2) "
                          "or (ie like :filtro3) order by nome");
}

} // namespace navelo::financeiro
