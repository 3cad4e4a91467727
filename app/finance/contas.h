#pragma once

#include "csv.h"
#include "money.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <utility>

namespace navelo::financeiro {

using Valores = QList<std::pair<QString, QVariant>>;

// --- chart of accounts ---

// Next number of a classification or account: the highest in use + 1, so a
// deleted number leaves a gap unless it was the highest. An empty maximum
// (none yet) counts as 0.
int proximoNumero(const QVariant &maximo);
// The same, read from the database; a failing query gives 1.
int proximaClassificacao(int grupo, int subgrupo);
int proximaConta(int grupo, int subgrupo, int classifica);
// Deletes the accounts filed under one classification (same group,
// sub-group and number); false when the server refused.
bool excluirContasDaClassificacao(int grupo, int subgrupo, int classifica);
// "1 - Ativo", "4 - Despesas e Custos"; "" for no group.
QString textoGrupo(int grupo);
// "1.2 - Ativo Não-circulante"; "" where the group has no such sub-group.
QString textoSubgrupo(int grupo, int subgrupo);
// "3.0.2 - Mensalidades"
QString rotuloClassificacao(int grupo, int subgrupo, int classifica, const QString &descricao);

// --- entries ---

struct GrupoContabil
{
    int grupo = 0;
    int subgrupo = 0;
};
// Where an entry of a type is filed: "R" (a payment) under expenses, group 4;
// "P" (a receipt) under income, group 3; any other type has no group.
std::optional<GrupoContabil> grupoDoTipo(const QString &tipo);

// The codes of an entry as words; "" for a code that is none of them.
QString nomeTipoMovto(const QString &tipo);   // "R" Pagamento, "P" Recebimento
QString nomeEspecie(const QString &especie);  // "D" Depósito, "E" Dinheiro, "O" Outro
QString nomeTipoPagador(const QString &tipo); // "S" Sócio, "F" Fornecedor, "O" Outro

// Value + addition - discount, exact in centavos; empty parts count as 0.
Centavos valorFinal(const QVariant &valor, const QVariant &acrescimo, const QVariant &desconto);

// The filter of the entry query as typed.
struct Periodo
{
    QString de, ate; // as in the masked fields ("01/03/2024", "  /  /    " when blank)
};
struct FiltroLancamentos
{
    QString texto; // part of the payer's name; a leading blank lists every payer
    Periodo lancamento, vencimento, pagamento;
};

// The conditions of a filter, with its values bound, to put after
// "from lancamento l".
struct CondicoesLancamentos
{
    enum class Situacao
    {
        Vazia,   // nothing asked yet: the list stays empty
        Pronta,  // `where` and `valores` select the entries
        Invalida // a date typed is no date: `erro` says which
    };
    Situacao situacao = Situacao::Vazia;
    QString where;
    Valores valores;
    QString erro;
};
CondicoesLancamentos montarCondicoes(const FiltroLancamentos &filtro);

// The list of the entry query: one row per entry, with the codes as words,
// the names of classification and account, and the result in centavos
// (column "resultado_centavos"); ordered by entry date, then payer.
QString sqlListaLancamentos(const QString &where);

// Counts and sums of the entries listed, split by kind and settlement.
struct Parcela
{
    int quantidade = 0;
    Centavos valor;
    Centavos resultado;

    Parcela &operator+=(const Parcela &outra);
    bool operator==(const Parcela &) const = default;
};
struct Totais
{
    Parcela recebimentosAbertos, recebimentosQuitados; // "P", without / with payment date
    Parcela pagamentosAbertos, pagamentosQuitados;     // "R"
    Parcela geral;                                     // every entry listed, any type
    Parcela recebimentos() const;
    Parcela pagamentos() const;
};
// Sums the entries the conditions select; nullopt with `erro` when the
// server refused.
std::optional<Totais> somarLancamentos(const CondicoesLancamentos &condicoes,
                                       QString *erro = nullptr);

// The entry list as CSV (common/csv.h).
using csv::paraCsv;

// --- suppliers ---

// The supplier search: every supplier by name when the filter is empty,
// otherwise those whose name, CNPJ/CPF or state registration holds the text
// (any case), each once, by name.
QString sqlBuscaFornecedores(const QString &filtro, Valores *valores);

} // namespace navelo::financeiro
