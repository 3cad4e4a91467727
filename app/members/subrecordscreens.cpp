/*
 * Builds the table of the eight screens that edit a member's sub-records. Each entry is a
 * kit::SubRegistro giving the screen class, its titles, the dataset it edits (read from the TDM
 * passed in), the fields of its form and the columns of its grid. Small lambdas turn each field
 * into one call, and the option lists are shared between screens. Two entries also carry a rule
 * function, embarcacaoDoProprio or atividadesDePesca, which takes the built screen and works on
 * its form controls. The table is built anew on every call, so it always uses the data module's
 * datasets of that moment.
 */
#include "subrecordscreens.h"

#include "datamodule.h"
#include "dbchoice.h"
#include "dblookup.h"
#include "listas.h"

namespace navelo {

using kit::Campo;
using kit::Controle;

namespace {

using Opcoes = QList<std::pair<QString, QString>>;

// The seven conditions of a fisher on a vessel, in the order offered.
Opcoes condicoes()
{
    // Each entry is a shown text with an empty second member, the same shape the locais list uses
    // for its combo. fromUtf8 is needed because the literals hold accented letters.
    Opcoes textos;
    for (const char *c : {"Arrendatário", "Comodatário", "Mariscador sem embarcação", "Meeiro",
                          "Parceiro", "Pescador Artesanal", "Proprietário"})
        textos.append({QString::fromUtf8(c), QString()});
    // A new list is returned on each call. TForm21 and TForm38 both use it, so the two screens
    // offer the same seven texts in the same order.
    return textos;
}

// Pairs a shown text with the code that is stored ("S" or "N"). The dependants' "grupo familiar"
// and the other incomes' "tipo especial" use it.
const Opcoes kSimNao = {{QStringLiteral("Sim"), QStringLiteral("S")},
                        {QStringLiteral("Não"), QStringLiteral("N")}};

// The owner of a vessel is the member: leaving "Tipo de propriedade" with
// "Proprietário" puts the member's name and CPF in the holder's fields.
void embarcacaoDoProprio(kit::TelaSubRegistro &tela)
{
    // "tipo" is the column of the "Tipo de propriedade" combo in the TForm21 entry below. Renaming
    // that column means changing this lookup too.
    auto *tipo = tela.formulario()->controle<DBComboBox>(QStringLiteral("tipo"));
    // The handler runs on leaving the combo, not on every change of selection. The lambda captures
    // the screen by reference. Because the screen is also the connection's context object, Qt
    // drops the connection when the screen is destroyed, so the reference is never used after
    // that.
    QObject::connect(tipo, &DBComboBox::exited, &tela, [&tela, tipo] {
        // The text must match the "Proprietário" entry of condicoes() exactly. With any other
        // condition, the holder fields keep whatever was typed.
        if (tipo->currentText() != u"Proprietário")
            return;
        Dataset *embarcacao = tela.dataset();
        // If the row cannot be put into edit mode, nothing is written and the user's values stay
        // as they are.
        if (!embarcacao->edit())
            return;
        // The values come from the member row the screen belongs to. They overwrite the holder's
        // name and CPF each time the user leaves the combo with "Proprietário" chosen.
        embarcacao->setValue(QStringLiteral("titular"),
                             tela.socio()->value(QStringLiteral("nome")));
        embarcacao->setValue(QStringLiteral("cpf"), tela.socio()->value(QStringLiteral("cpf")));
    });
}

// The fishing activities are read when the screen opens; the add button
// reads them again when the activities screen closes.
void atividadesDePesca(kit::TelaSubRegistro &tela)
{
    // The choices of the "atividade" lookup come from the atividades query built in
    // subRegistrosDoSocio. This reload fills them each time a TForm35 screen is built with this
    // rule.
    tela.formulario()->controle<DBLookupCombo>(QStringLiteral("atividade"))->reload();
}

} // namespace

QList<kit::SubRegistro> subRegistrosDoSocio(TDM &dm)
{
    // Shared by all eight screens as their first field: the id column, shown read-only. Every grid
    // below likewise starts with the id column titled "Registro".
    const Campo registro{.rotulo = QStringLiteral("Registro"),
                         .coluna = QStringLiteral("id"),
                         .controle = Controle::Leitura};
    // Labels go through fromUtf8 because they carry accents; column names are plain ASCII, so
    // fromLatin1 is enough. The control type and novaLinha are passed through as given.
    auto campo = [](const char *rotulo, const char *coluna, Controle controle = Controle::Texto,
                    bool novaLinha = false) {
        return Campo{.rotulo = QString::fromUtf8(rotulo),
                     .coluna = QString::fromLatin1(coluna),
                     .controle = controle,
                     .novaLinha = novaLinha};
    };
    // Builds a Controle::Opcoes field from shown-text and stored-code pairs. The number of columns
    // defaults to 1. For example, "Tipo de vínculo" uses both defaults, while "Pertence ao Grupo
    // Familiar ?" asks for 2 columns and novaLinha.
    auto opcoes = [](const char *rotulo, const char *coluna, const Opcoes &escolhas,
                     int colunas = 1, bool novaLinha = false) {
        return Campo{.rotulo = QString::fromUtf8(rotulo),
                     .coluna = QString::fromLatin1(coluna),
                     .controle = Controle::Opcoes,
                     .novaLinha = novaLinha,
                     .opcoes = escolhas,
                     .colunas = colunas};
    };
    // Every combo gets the same width, 28. Its text list may have empty codes, as in condicoes()
    // and locais.
    auto combo = [](const char *rotulo, const char *coluna, const Opcoes &textos,
                    bool novaLinha = false) {
        return Campo{.rotulo = QString::fromUtf8(rotulo),
                     .coluna = QString::fromLatin1(coluna),
                     .controle = Controle::Combo,
                     .largura = 28,
                     .novaLinha = novaLinha,
                     .opcoes = textos};
    };
    // A grid column: the dataset column to read and the header to show it under.
    auto coluna = [](const char *nome, const char *titulo) {
        return DBGrid::Column{QString::fromLatin1(nome), QString::fromUtf8(titulo)};
    };
    // The six places offered by TForm34's "Local" combo, in alphabetical order.
    const Opcoes locais = {{QStringLiteral("Açude"), {}},   {QStringLiteral("Estuário"), {}},
                           {QStringLiteral("Lagoa"), {}},   {QStringLiteral("Mar"), {}},
                           {QStringLiteral("Represa"), {}}, {QStringLiteral("Rio"), {}}};
    // Feeds the choices of TForm35's "Atividade" field. The query keeps only activities whose tipo
    // is "S", bound through :tipo, sorted by name. The atividadesDePesca rule reloads the field
    // from it.
    ListaEscolha *atividades = ListaConsulta::de(
        &dm,
        QStringLiteral("select id, atividade from atividades where tipo = :tipo order by "
                       "atividade"),
        {{QStringLiteral(":tipo"), QStringLiteral("S")}});

    // The registration code finds entries by .classe and takes the first match, so each class name
    // must appear only once. Lista fields take their choices either from another dataset (.lista
    // with .colunaLista) or from a query (.escolhas in TForm35); .tela names another registered
    // screen, TForm18 or TForm32. The grids read columns such as ngrauparente, nestadocivil,
    // nembarcacao and natividade, while the fields write grauparente, estadocivil, embarcacao and
    // atividade. TForm38 takes its vessel choices from tblembarcasocio, the dataset TForm21 edits.
    // Only TForm17 has an editable grid.
    return {
        {.classe = QStringLiteral("TForm17"),
         .titulo = QStringLiteral("Cadastramento de Dependentes"),
         .faixa = QStringLiteral("Cadastramento de Dependentes"),
         .dataset = dm.tbldependente,
         .campos = {registro, campo("Nome", "dependente"),
                    campo("Data Nasc", "datanasc", Controle::Data),
                    Campo{.rotulo = QStringLiteral("Grau Parentesco"),
                          .coluna = QStringLiteral("grauparente"),
                          .controle = Controle::Lista,
                          .novaLinha = true,
                          .lista = dm.tblgrauparente,
                          .colunaLista = QStringLiteral("grauparente")},
                    campo("CPF nº", "cpf"),
                    opcoes("Pertence ao Grupo Familiar ?", "grupofamiliar", kSimNao, 2, true),
                    Campo{.rotulo = QStringLiteral("Estado Civil"),
                          .coluna = QStringLiteral("estadocivil"),
                          .controle = Controle::Lista,
                          .lista = dm.tblestadocivil,
                          .colunaLista = QStringLiteral("estadocivil")}},
         .grade = {coluna("id", "Registro"), coluna("dependente", "Nome"),
                   coluna("grupofamiliar", "GF"), coluna("datanasc", "Data Nasc"),
                   coluna("ngrauparente", "Grau Parentesco"), coluna("cpf", "CPF"),
                   coluna("nestadocivil", "Estado Civil")},
         .gradeEditavel = true,
         .rotuloSocio = true,
         .tamanho = {800, 520}},
        {.classe = QStringLiteral("TForm21"),
         .titulo = QStringLiteral("Cadastramento de Embarcações"),
         .faixa = QStringLiteral("Cadastramento de Embarcações"),
         .dataset = dm.tblembarcasocio,
         .campos = {registro,
                    Campo{.rotulo = QStringLiteral("Embarcação"),
                          .coluna = QStringLiteral("embarcacao"),
                          .controle = Controle::Lista,
                          .lista = dm.tbltimpoembarca,
                          .colunaLista = QStringLiteral("tipoembarca"),
                          .tela = QStringLiteral("TForm18")},
                    combo("Tipo de propriedade", "tipo", condicoes()),
                    campo("Titular", "titular", Controle::Texto, true), campo("CPF", "cpf"),
                    campo("Data de", "datade", Controle::Data, true),
                    campo("Data até", "dataate", Controle::Data),
                    campo("Arqueação Bruta (AB)", "arqueacao"),
                    Campo{.rotulo = QStringLiteral("Descrição"),
                          .coluna = QStringLiteral("descricao"),
                          .controle = Controle::Memo,
                          .largura = 70,
                          .novaLinha = true,
                          .linhas = 3}},
         .grade = {coluna("id", "Registro"), coluna("nembarcacao", "Embarcação"),
                   coluna("tipo", "Tipo"), coluna("titular", "Titular"), coluna("cpf", "CPF"),
                   coluna("datade", "Data de"), coluna("dataate", "Data até")},
         .rotuloSocio = true,
         .tamanho = {860, 600},
         .regras = embarcacaoDoProprio},
        {.classe = QStringLiteral("TForm33"),
         .titulo =
             QStringLiteral("Registro de Empregados / Prestadores que trabalham para o sócio"),
         .faixa = QStringLiteral("Registro de Empregados  / Prestadores de Serviço"),
         .dataset = dm.tblsocioemprega,
         .campos = {registro, campo("Nome", "nome"), campo("CPF nº", "cpf"),
                    campo("Período de", "datade", Controle::Data, true),
                    campo("até", "dataate", Controle::Data),
                    opcoes("Tipo de vínculo", "tipo",
                           {{QStringLiteral("Empregado"), QStringLiteral("E")},
                            {QStringLiteral("Prestador de Serviço"), QStringLiteral("P")}})},
         .grade = {coluna("id", "Registro"), coluna("nome", "Nome"), coluna("cpf", "CPF"),
                   coluna("datade", "Data de"), coluna("dataate", "Data Até"),
                   coluna("tipo", "Tipo")}},
        {.classe = QStringLiteral("TForm34"),
         .titulo = QStringLiteral("Registro de Períodos de Atividades de Pesca"),
         .faixa = QStringLiteral("Registro de Períodos de Atividade de Pesca"),
         .dataset = dm.tblativpesca,
         .campos = {registro, combo("Local", "localpesca", locais),
                    campo("Período de", "datade", Controle::Data),
                    campo("até", "dataate", Controle::Data),
                    opcoes("Situação ", "situacao",
                           {{QStringLiteral("Individualmente"), QStringLiteral("I")},
                            {QStringLiteral("Regime de Economia Familiar"), QStringLiteral("R")}},
                           1, true),
                    opcoes("Condição", "condicao",
                           {{QStringLiteral("Titular"), QStringLiteral("T")},
                            {QStringLiteral("Componente"), QStringLiteral("C")}})},
         .grade = {coluna("id", "Registro"), coluna("localpesca", "Local"),
                   coluna("situacao", "Situação"), coluna("condicao", "Condição"),
                   coluna("datade", "Data de"), coluna("dataate", "Data até")}},
        {.classe = QStringLiteral("TForm35"),
         .titulo = QStringLiteral("Registro de Atividade Pesqueira"),
         .faixa = QStringLiteral("Registro de Atividades Pesqueira"),
         .dataset = dm.tblativpesqueira,
         .campos = {registro,
                    Campo{.rotulo = QStringLiteral("Atividade"),
                          .coluna = QStringLiteral("atividade"),
                          .controle = Controle::Lista,
                          .largura = 40,
                          .tela = QStringLiteral("TForm32"),
                          .escolhas = atividades,
                          .limpar = false},
                    opcoes("Tipo ", "tipo",
                           {{QStringLiteral("Subsistência"), QStringLiteral("S")},
                            {QStringLiteral("Venda"), QStringLiteral("V")}},
                           2, true)},
         .grade = {coluna("id", "Registro"), coluna("natividade", "Atividade"),
                   coluna("tipo", "Tipo")},
         .regras = atividadesDePesca},
        {.classe = QStringLiteral("TForm36"),
         .titulo = QStringLiteral("Registra Ouutras Rendas"),
         .faixa = QStringLiteral("Registro de Outras Rendas"),
         .dataset = dm.tbloutrarenda,
         .campos = {registro, campo("Atividade", "atividade"),
                    campo("Período de", "datade", Controle::Data, true),
                    campo("até", "dataate", Controle::Data), campo("Local", "localidade"),
                    campo("Valor", "renda", Controle::Moeda, true), campo("Descrição", "descricao"),
                    opcoes("Tipo especial", "tipo", kSimNao, 2, true)},
         .grade = {coluna("id", "Registro"), coluna("atividade", "Atividade"),
                   coluna("localidade", "Local"), coluna("datade", "Data de"),
                   coluna("dataate", "Data até"), coluna("renda", "Renda"),
                   coluna("descricao", "Descrição")},
         .notas = {QStringLiteral("Tipo Especial: atividade turística, artística, artesanal, "
                                  "dirigente sindical ou de cooperativa ou mandato de vereador"),
                   QStringLiteral("No campo descrição: Para atividade artesanal, informar a "
                                  "origem da matéria prima"),
                   QStringLiteral("Para mandato de vereador, informar o Município"),
                   QStringLiteral("Para exploração de atividade turística na propriedade, "
                                  "indicar os dias de hospedagem por exercício.")},
         .tamanho = {760, 600}},
        {.classe = QStringLiteral("TForm37"),
         .titulo = QStringLiteral("Registro de Recolhimento IPI"),
         .faixa = QStringLiteral("Registro de Recolhimento de IPI"),
         .dataset = dm.tblimpostosipi,
         .campos = {registro, campo("Período de", "datade", Controle::Data),
                    campo("até", "dataate", Controle::Data),
                    campo("Valor", "valor", Controle::Moeda)},
         .grade = {coluna("id", "Registro"), coluna("datade", "Data de"),
                   coluna("dataate", "Date até"), coluna("valor", "Valor")},
         .rotuloSocio = true,
         .tamanho = {640, 480}},
        {.classe = QStringLiteral("TForm38"),
         .titulo = QStringLiteral("Registro de Condição do Pescador em relação a Embarcação "),
         .faixa = QStringLiteral("Registro de Condição do Pescador em relação a Embarcação"),
         .dataset = dm.tblativembarca,
         .campos = {registro,
                    Campo{.rotulo = QStringLiteral("Embarcação"),
                          .coluna = QStringLiteral("embarcacao"),
                          .controle = Controle::Lista,
                          .lista = dm.tblembarcasocio,
                          .colunaLista = QStringLiteral("nembarcacao"),
                          .limpar = false},
                    campo("Período de", "datade", Controle::Data, true),
                    campo("até", "dataate", Controle::Data),
                    combo("Condição", "condicao", condicoes(), true),
                    campo("Arqueação", "arqueacao")},
         .grade = {coluna("id", "Registro"), coluna("nembarcacao", "Embarcação"),
                   coluna("condicao", "Condição"), coluna("datade", "Data de"),
                   coluna("dataate", "Data até"), coluna("arqueacao", "Arqueação")}},
    };
}

} // namespace navelo
