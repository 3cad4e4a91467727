/*
 * Holds the fixed lists that seed the reference tables and writes them into those tables when they
 * are empty. montaTabelas goes through four steps, filling each open, empty table with
 * preencherTabela. Each step reports its weight to the progress callback whether or not it wrote
 * anything. The weights add up to 100.
 */
#include "referencetables.h"

#include "datamodule.h"
#include "dataset.h"

namespace navelo {

using namespace Qt::StringLiterals;

const QStringList &listaUf()
{
    // Each entry is "name;abbreviation", which preencherTabela splits into two columns.
    static const QStringList lista = {
        u"Acre;AC"_s,
        u"Alagoas;AL"_s,
        u"Amapá;AP"_s,
        u"Amazonas;AM"_s,
        u"Bahia;BA"_s,
        u"Ceará;CE"_s,
        u"Distrito Federal;DF"_s,
        u"Espírito Santo;ES"_s,
        u"Goiás;GO"_s,
        u"Maranhão;MA"_s,
        u"Mato Grosso;MT"_s,
        u"Mato Grosso do Sul;MS"_s,
        u"Minas Gerais;MG"_s,
        u"Pará;PA"_s,
        u"Paraíba;PB"_s,
        u"Paraná;PR"_s,
        u"Pernambuco;PE"_s,
        u"Piauí;PI"_s,
        u"Rio de Janeiro;RJ"_s,
        u"Rio Grande do Norte;RN"_s,
        u"Rio Grande do Sul;RS"_s,
        u"Rondônia;RO"_s,
        u"Roraima;RR"_s,
        u"Santa Catarina;SC"_s,
        u"São Paulo;SP"_s,
        u"Sergipe;SE"_s,
        u"Tocantins;TO"_s,
        u"*"_s,
    };
    return lista;
}

const QStringList &listaEnsino()
{
    static const QStringList lista = {
        u"Analfabeto"_s,
        u"Ensino Fundamental completo"_s,
        u"Ensino Fundamental incompleto"_s,
        u"Ensino Médio completo"_s,
        u"Ensino Médio incompleto"_s,
        u"Superior completo"_s,
        u"Superior incompleto"_s,
        u"Pós-graduação"_s,
        u"Mestrado"_s,
        u"Doutorado"_s,
        u"Pós-doutorado"_s,
        u"*"_s,
    };
    return lista;
}

const QStringList &listaGrauParente()
{
    static const QStringList lista = {
        u"Bisneto(a)"_s, u"Companheiro(a)"_s, u"Cônjuge"_s, u"Enteado(a)"_s, u"Filho(a)"_s,
        u"Mãe"_s,        u"Neto(a)"_s,        u"Pai"_s,     u"Sogro(a)"_s,   u"*"_s,
    };
    return lista;
}

const QStringList &listaEstadoCivil()
{
    static const QStringList lista = {
        u"Solteiro(a)"_s,   u"Casado(a)"_s, u"Separado(a)"_s,
        u"Divorciado(a)"_s, u"Viúvo(a)"_s,  u"*"_s,
    };
    return lista;
}

int preencherTabela(Dataset &tabela, const QStringList &lista, const QString &coluna,
                    const QString &colunaNome)
{
    int gravadas = 0;
    for (const QString &entrada : lista) {
        // "*" ends the list; entries after it are never written.
        if (entrada.trimmed() == u"*")
            break;
        // When a row cannot be started, that entry is skipped and the loop goes on.
        if (!tabela.insert())
            continue;
        // Without colunaNome the whole entry goes to coluna; with it, "Acre;AC" puts "Acre" in
        // colunaNome and "AC" in coluna.
        if (colunaNome.isEmpty()) {
            tabela.setValue(coluna, entrada);
        } else {
            tabela.setValue(colunaNome, entrada.section(u';', 0, 0));
            tabela.setValue(coluna, entrada.section(u';', 1, 1));
        }
        // A refused row is cancelled, so the next insert() starts from browsing; the result counts
        // only the rows that were saved.
        if (tabela.post())
            ++gravadas;
        else
            tabela.cancel();
    }
    return gravadas;
}

void montaTabelas(TDM &dm, const std::function<void(int)> &avanco)
{
    struct Passo
    {
        Dataset *tabela;
        // A reference to a function-local static list, valid for the whole run.
        const QStringList &lista;
        QString coluna;
        QString colunaNome;
        int peso;
    };
    const Passo passos[] = {
        {dm.tbluf, listaUf(), u"uf"_s, u"descricao"_s, 40},
        {dm.tblensino, listaEnsino(), u"ensino"_s, QString(), 20},
        {dm.tblgrauparente, listaGrauParente(), u"grauparente"_s, QString(), 20},
        {dm.tblestadocivil, listaEstadoCivil(), u"estadocivil"_s, QString(), 20},
    };
    for (const Passo &p : passos) {
        // Tables that already hold rows are left alone, so running this again does not duplicate
        // entries.
        if (p.tabela->isOpen() && p.tabela->isEmpty())
            preencherTabela(*p.tabela, p.lista, p.coluna, p.colunaNome);
        // The weight is reported even for skipped tables, so the four steps always add 40+20+20+20
        // = 100.
        if (avanco)
            avanco(p.peso);
    }
}

} // namespace navelo
