#pragma once

#include "listagem.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The reports of "Consultas e Relatórios", computed from the database with
// prepared queries and no window: the birthday list, the member list and a
// member's situation. A list report is a relatorio::Listagem, the same rows
// for the printed list and for the CSV file; the situation has a page of its
// own. Each reader fails with a Portuguese message in `erro` (a choice that
// cannot be used, a query the server refused) and nothing else.
namespace navelo::relatorios {

// --- birthdays ---

// The day a birth date comes round in `ano`; 29 February falls on
// 28 February in a common year, with the other February birthdays.
QDate aniversarioEm(const QDate &nascimento, int ano);
// Whole years lived on `em`; one born on 29 February completes a year on
// 1 March in a common year (the legal count of years).
int idade(const QDate &nascimento, const QDate &em);

// The members born in one month (any year), or whose birthday comes round
// between two dates (at most one year apart; they may cross the year's end).
struct FiltroAniversarios
{
    int mes = 0; // 1..12; 0 uses the dates
    QDate de, ate;
};
// By day (in a range, by the date the birthday falls on), then by name;
// the age on `hoje`, the day of the report.
std::optional<relatorio::Listagem> aniversarios(const FiltroAniversarios &filtro, const QDate &hoje,
                                                QString *erro, const QString &conexao = QString());

// --- the member list ---

// Each choice is optional and they all hold together.
struct FiltroSocios
{
    int tipo = 0;                  // tiposocio.id; 0: any
    int localidade = 0;            // localidade.id; 0: any
    int cidade = 0;                // cidade.id; 0: any
    QDate cadastroDe, cadastroAte; // registration date; a null date leaves that side open
    QString categoria;             // "A" artesanal, "P" profissional; empty: any
    QString embarcado;             // "E" embarcado, "D" desembarcado; empty: any
};
// Ordered by name, with the count in the closing line.
std::optional<relatorio::Listagem> socios(const FiltroSocios &filtro, QString *erro,
                                          const QString &conexao = QString());

// --- a member's situation ---

// One thing the documents need: what is recorded, or empty and missing.
struct ItemSituacao
{
    QString item;
    QString valor;
    bool falta = false;
    QString nota; // why it is missing or doubtful ("dígitos não conferem")
};

// A short table of the member's records (fees, services, sub-records).
struct Quadro
{
    QString titulo;
    QList<relatorio::ColunaLista> colunas;
    QList<QStringList> linhas;
    QString nota; // printed under the table
};

struct Situacao
{
    int id = 0;
    QString nome;
    QString sindicato; // the union, as the heading prints it
    // Caption and value pairs printed under the name.
    QList<std::pair<QString, QString>> identificacao;
    QList<ItemSituacao> itens;
    QList<Quadro> quadros;

    int faltas() const;
};

// The situation of member `id` on `hoje` (which fees and services are past
// their due date); nothing with "Sócio não identificado!" when there is none.
std::optional<Situacao> situacao(int id, const QDate &hoje, QString *erro,
                                 const QString &conexao = QString());
// The page printed before sending the member to the INSS. `emitidoEm`
// empty: now.
relatorio::Documento documentoSituacao(const Situacao &situacao,
                                       const QString &emitidoEm = QString());
// The situation as rows for a spreadsheet: section, item, value, situation.
QStringList titulosCsvSituacao();
QList<QStringList> linhasCsvSituacao(const Situacao &situacao);

} // namespace navelo::relatorios
