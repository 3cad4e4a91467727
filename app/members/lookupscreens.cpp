/*
 * Describes the reference-table register screens as data: each kit::Cadastro names the screen
 * class, window title, banner, dataset, form fields, grid columns and navigator bar, and the
 * shared register kit builds the screen from it. Local builders cut the repetition: simples for
 * tables with one text column, profissional for physicians and lawyers with a photo and notes, and
 * written-out entries for the rest. The returned list holds one entry per class name.
 */
#include "lookupscreens.h"

#include "datamodule.h"

namespace navelo {

using kit::Campo;
using kit::Controle;

// Takes the data module by reference; each Cadastro keeps the dataset pointers it is given.
QList<kit::Cadastro> cadastrosDeReferencia(TDM &dm)
{
    // Every screen opens with this read-only id field, which is copied into each field list.
    const Campo registro{.rotulo = QStringLiteral("Registro"),
                         .coluna = QStringLiteral("id"),
                         .controle = Controle::Leitura};
    // Labels are read as UTF-8 for accented letters, column names as Latin-1; the width is 0 when
    // not given.
    auto texto = [](const char *rotulo, const char *coluna, int largura = 0) {
        return Campo{.rotulo = QString::fromUtf8(rotulo),
                     .coluna = QString::fromLatin1(coluna),
                     .largura = largura};
    };
    // Grid columns pair a dataset column with its heading.
    auto coluna = [](const char *nome, const char *titulo) {
        return DBGrid::Column{QString::fromLatin1(nome), QString::fromUtf8(titulo)};
    };
    // Captures the local helpers and the shared id field by reference and is called only within
    // this function. Example: simples("TForm11", ..., "localidade", "Localidade") yields the
    // fields Registro and Localidade, the grid columns id and localidade, and the short bar.
    auto simples = [&](const char *classe, const char *titulo, const char *faixa, Dataset *ds,
                       const char *rotulo, const char *col, const char *tituloGrade) {
        return kit::Cadastro{
            .classe = QString::fromLatin1(classe),
            .titulo = QString::fromUtf8(titulo),
            .faixa = QString::fromUtf8(faixa),
            .dataset = ds,
            .campos = {registro, texto(rotulo, col)},
            .grade = {coluna("id", "Registro"), coluna(col, tituloGrade)},
            .barra = kit::barraCurta(),
        };
    };
    // Physicians and lawyers: name, registration, photo and notes.
    struct Registro
    {
        // The registration number of a professional: its column, its form label and its grid
        // heading, e.g. {"crm", "CRM", "CRM"} for physicians.
        const char *coluna, *rotulo, *titulo;
    };
    // The same title serves as window title and banner. The name column is also passed to the
    // photo field as colunaNome, and ntabela goes to that field unchanged: 7 for the physician, 9
    // for the lawyer. Both screens get the wide bar, a notes memo on its own line and a 760 by 600
    // size.
    auto profissional = [&](const char *classe, const char *titulo, Dataset *ds, const char *nome,
                            const char *tituloNome, Registro numero, int ntabela) {
        // Built once because only the photo field needs the name column as a QString.
        const QString colunaNome = QString::fromLatin1(nome);
        return kit::Cadastro{
            .classe = QString::fromLatin1(classe),
            .titulo = QString::fromUtf8(titulo),
            .faixa = QString::fromUtf8(titulo),
            .dataset = ds,
            .campos = {registro, texto("Nome", nome), texto(numero.rotulo, numero.coluna),
                       Campo{.rotulo = QStringLiteral("Foto"),
                             .coluna = QStringLiteral("foto"),
                             .controle = Controle::Foto,
                             .ntabela = ntabela,
                             .colunaNome = colunaNome},
                       Campo{.rotulo = QStringLiteral("Descrição"),
                             .coluna = QStringLiteral("descricao"),
                             .controle = Controle::Memo,
                             .largura = 80,
                             .novaLinha = true}},
            .grade = {coluna("id", "Registro"), coluna(nome, tituloNome),
                      coluna(numero.coluna, numero.titulo)},
            .barra = kit::barraLarga(),
            .tamanho = {760, 600},
        };
    };

    // The entries follow the class numbers in ascending order. Only TForm15 and TForm16 set
    // gradeEditavel. TForm14's CBO has a field but no grid column. TForm32 stores "S" or "N" for
    // the fishing question from two options laid out in two columns. TForm49 marks its numero
    // field maiusculas and is the only non-professional entry with a fixed size, 720 by 480.
    return {
        profissional("TForm7", "Cadastramento de Médicos", dm.tblmedico, "medico", "Nome",
                     {"crm", "CRM", "CRM"}, 7),
        // The lawyer's photo is taken like the physician's (capture target 9).
        profissional("TForm9", "Cadastramento de Advogados", dm.tbladvogado, "advogado", "advogado",
                     {"oab", "OAB", "oab"}, 9),
        simples("TForm11", "Cadastramento de Localidades", "Cadastramento de Localidades",
                dm.tbllocalidade, "Localidade", "localidade", "Localidade"),
        simples("TForm12", "Cadastramento de Nacionalidades", "Cadastramento de Nacionalidades",
                dm.tblnacionalidade, "Nacionalidade", "nacionalidade", "Nacionalidade"),
        simples("TForm13", "Cadastramento de Cidades", "Cadastramento de Cidades", dm.tblcidade,
                "Cidade", "cidade", "Cidade"),
        {.classe = QStringLiteral("TForm14"),
         .titulo = QStringLiteral("Cadastramento de Profissões"),
         .faixa = QStringLiteral("Cadastramento de Profissões"),
         .dataset = dm.tblprofissao,
         .campos = {registro, texto("Profissão", "profissao"), texto("CBO", "cbo")},
         .grade = {coluna("id", "Registro"), coluna("profissao", "Profissão")},
         .barra = kit::barraCurta()},
        {.classe = QStringLiteral("TForm15"),
         .titulo = QStringLiteral("Cadastramento Locais de Trabalho"),
         .faixa = QStringLiteral("Cadastramento de Locais de Trabalho"),
         .dataset = dm.tbllocaltrabalho,
         .campos = {registro, texto("Local de trabalho", "localtrabalho")},
         .grade = {coluna("id", "Registro"), coluna("localtrabalho", "Local de Trabalho")},
         .barra = kit::barraCurta(),
         .gradeEditavel = true},
        {.classe = QStringLiteral("TForm16"),
         .titulo = QStringLiteral("Cadastramento de Tipos de Sócio"),
         .faixa = QStringLiteral("Cadastramento de Tipo de Sócio"),
         .dataset = dm.tbltiposocio,
         .campos = {registro, texto("Tipo de sócio", "tiposocio"),
                    Campo{.rotulo = QStringLiteral("Mensalidade"),
                          .coluna = QStringLiteral("mensalidade"),
                          .controle = Controle::Moeda}},
         .grade = {coluna("id", "Registro"), coluna("tiposocio", "Tipo de sócio"),
                   coluna("mensalidade", "Mensalidade")},
         .barra = kit::barraCurta(),
         .gradeEditavel = true},
        simples("TForm18", "Tipo de embarcação", "Cadastramento de Embarcação", dm.tbltimpoembarca,
                "Tipo de embarcação", "tipoembarca", "Tipo de embarcação"),
        {.classe = QStringLiteral("TForm19"),
         .titulo = QStringLiteral("Tabela de Serviços"),
         .faixa = QStringLiteral("Cadastramento da Tabela de Serviços"),
         .dataset = dm.tbltabservicos,
         .campos = {registro, texto("Serviço", "servico"),
                    Campo{.rotulo = QStringLiteral("Valor"),
                          .coluna = QStringLiteral("valor"),
                          .controle = Controle::Moeda}},
         .grade = {coluna("id", "Registro"), coluna("servico", "Serviço"),
                   coluna("valor", "Valor")},
         .barra = kit::barraCurta()},
        {.classe = QStringLiteral("TForm32"),
         .titulo = QStringLiteral("Atividades Econômicas"),
         .faixa = QStringLiteral("Cadastramento de Atividades Econômicas"),
         .dataset = dm.tblatividades,
         .campos = {registro, texto("Atividade", "atividade"),
                    Campo{.rotulo = QStringLiteral("Atividade ligada a Pesca ?"),
                          .coluna = QStringLiteral("tipo"),
                          .controle = Controle::Opcoes,
                          .opcoes = {{QStringLiteral("Sim, ligada a PESCA"), QStringLiteral("S")},
                                     {QStringLiteral("Não, OUTRA"), QStringLiteral("N")}},
                          .colunas = 2}},
         .grade = {coluna("id", "Registro"), coluna("atividade", "Atividade"),
                   coluna("tipo", "Ligada a Pesca")},
         .barra = kit::barraCurta()},
        {.classe = QStringLiteral("TForm49"),
         .titulo = QStringLiteral("Cadastramento de Patrimônio"),
         .faixa = QStringLiteral("Cadastramento do Patrimônio"),
         .dataset = dm.tblpatrimonio,
         .campos = {registro, texto("Item", "item"),
                    Campo{.rotulo = QStringLiteral("Número"),
                          .coluna = QStringLiteral("numero"),
                          .maiusculas = true},
                    Campo{.rotulo = QStringLiteral("Data aquisição"),
                          .coluna = QStringLiteral("dataaquisicao"),
                          .controle = Controle::Data},
                    Campo{.rotulo = QStringLiteral("Data remoção"),
                          .coluna = QStringLiteral("dataremocao"),
                          .controle = Controle::Data}},
         .grade = {coluna("id", "Registro"), coluna("item", "Item"), coluna("numero", "Número"),
                   coluna("dataaquisicao", "Dt Aquisição"), coluna("dataremocao", "Dt Remoção")},
         .barra = kit::barraCurta(),
         .tamanho = {720, 480}},
    };
}

} // namespace navelo
