#pragma once

#include "relatorio.h"

#include <QDate>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace navelo {
class TDM;
}

// The member documents, computed from the data module: the member is the
// current row of `tblsocio` (its sub-record datasets follow it) and the
// union the first row of `tblparametros`. Each builder returns the whole
// document; the screens preview it and navelo-documento writes it as PDF.
namespace navelo::documentos {

// "janeiro" .. "dezembro"; empty outside 1..12.
QString nomeDoMes(int mes);
// "Santarém/PA, 01 de janeiro de 2025.": the city, "/", the state, and the
// emission date with the month written out.
QString linhaLocalData(const QString &cidade, const QString &uf, const QDate &emissao);
// A picture of the program's "Logos" folder (null when it is not there).
QImage logo(const QString &arquivo);
inline const QString kBrasao = QStringLiteral("brasao.png"); // national coat of arms
inline const QString kLogoInss = QStringLiteral("inss.png"); // social-security institute

relatorio::Documento autodeclaracao(TDM &dm, const QDate &emissao);

enum class Residencia
{
    Ministerio,
    Particular
};
// The variant's template with the member's values in place of its
// placeholders; one paragraph a line, "" for an empty line.
QStringList textoResidencia(TDM &dm, Residencia variante);
relatorio::Documento residencia(TDM &dm, Residencia variante, const QDate &emissao);
relatorio::Documento filiacao(TDM &dm, const QDate &emissao);

// One member card of a batch, with what it prints.
struct Cartao
{
    int numero = 0;
    QString matricula, nome, cpf, pai, mae, rgp, pis, cei, nit;
    QString nprofissao, nlocaltrabalho, ntiposocio;
    QDate datacadastro, datanasc, emissaorgp, dtemissao, validadecart;
    QByteArray foto;
};
// The member's id as eight digits, zeros in front (57 gives "00000057").
QString matricula(int id);
// The card's validity: the issue date plus `dias` days (0 or less: the issue date).
QDate validade(const QDate &emissao, int dias);
// `validadecarteira` of the union (days; empty counts as 0).
int diasDeValidade(TDM &dm);
// The card of member `id` issued on `emissao`; nothing when there is no
// such member or it lacks the registration date or the member type.
std::optional<Cartao> cartao(TDM &dm, int id, const QDate &emissao, int diasValidade);
// Cards of the batch, three a page, in order.
relatorio::Documento carteiras(TDM &dm, const QList<Cartao> &lote);

// What the closed-season request prints beyond the member's record: the
// closed season as the user types it, the vessel and the representative entity.
struct DadosDefeso
{
    QString publicacao;
    QDate dataPublicacao;
    QString area;
    QDate inicio1, fim1, inicio2, fim2;
    QString especies;
    QString rgp, uf, ab, tripulantes, cpfProprietario;
    QString entidade, cnpj;
};
// The inputs as the screen opens: the dates at `hoje`, the vessel's RGP, its
// state and the owner's CPF from the current member, the entity from the union.
DadosDefeso dadosDefeso(TDM &dm, const QDate &hoje);
// Only the member's part of the inputs taken again (after "Busca").
void dadosDoSocio(TDM &dm, DadosDefeso &dados);
relatorio::Documento seguroDefeso(TDM &dm, const DadosDefeso &dados, const QDate &emissao);

// The fisher-licence application form, two pages.
relatorio::Documento licenca(TDM &dm, const QDate &emissao);
// "Brasileira" of the form: the nationality begins with BRASIL in any case.
bool nacionalidadeBrasileira(const QString &nacionalidade);

// Replaces each placeholder of `modelo` by its value in one pass from left to
// right: the text a value puts in is never searched again.
QString substituirMarcadores(const QString &modelo,
                             const QList<std::pair<QString, QString>> &valores);
// The representation term's paragraph for the current member and the union.
QString textoRepresentacao(TDM &dm);
relatorio::Documento representacao(TDM &dm, const QDate &emissao);

} // namespace navelo::documentos
