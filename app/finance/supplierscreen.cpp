#include "supplierscreen.h"

#include "datamodule.h"
#include "dbedit.h"
#include "sessao.h"
#include "telas.h"

#include <QBoxLayout>
#include <QDate>
#include <QPushButton>

namespace navelo {

namespace {

kit::Cadastro definicao(TDM *dm)
{
    using kit::Campo;
    using kit::Controle;
    auto texto = [](const char *rotulo, const char *coluna, int largura = 0,
                    bool novaLinha = false) {
        return Campo{.rotulo = QString::fromUtf8(rotulo),
                     .coluna = QString::fromLatin1(coluna),
                     .largura = largura,
                     .novaLinha = novaLinha};
    };
    auto coluna = [](const char *nome, const char *titulo) {
        return DBGrid::Column{QString::fromLatin1(nome), QString::fromUtf8(titulo)};
    };
    return {
        .classe = QStringLiteral("TForm30"),
        .titulo = QStringLiteral("Cadastramento de Fornecedores"),
        .faixa = QStringLiteral("Cadastramento de Fornecedores"),
        .dataset = dm->tblfornecedor,
        .campos =
            {
                {.rotulo = QStringLiteral("Registro"),
                 .coluna = QStringLiteral("id"),
                 .controle = Controle::Leitura},
                texto("Fornecedor", "nome", 50),
                {.rotulo = QStringLiteral("Data Cadastro"),
                 .coluna = QStringLiteral("datacadastro"),
                 .controle = Controle::Data},
                texto("Logradouro", "endereco", 50, true),
                texto("Número", "numero", 8),
                texto("Complemento", "complemento", 20),
                texto("Bairro", "bairro", 30, true),
                {.rotulo = QStringLiteral("Cidade"),
                 .coluna = QStringLiteral("cidade"),
                 .controle = Controle::Lista,
                 .lista = dm->tblcidade,
                 .colunaLista = QStringLiteral("cidade"),
                 .tela = QStringLiteral("TForm13")},
                {.rotulo = QStringLiteral("UF"),
                 .coluna = QStringLiteral("uf"),
                 .controle = Controle::Lista,
                 .largura = 20,
                 .lista = dm->tbluf,
                 .colunaLista = QStringLiteral("descricao")},
                texto("CEP", "cep", 11),
                texto("Telefone", "telefone", 20, true),
                texto("E-mail", "email", 45),
                texto("CNPJ/CPF", "cnpjcpf", 20, true),
                texto("Inscrição Estadual", "ie", 20),
                {.rotulo = QStringLiteral("Observações"),
                 .coluna = QStringLiteral("observacoes"),
                 .controle = Controle::Memo,
                 .largura = 80,
                 .novaLinha = true,
                 .linhas = 3},
            },
        .grade = {coluna("id", "Registro"), coluna("nome", "Fornecedor"),
                  coluna("cnpjcpf", "CNPJ/CPF"), coluna("datacadastro", "Data Cadastro"),
                  coluna("telefone", "Telefone")},
        .barra = kit::barraCurta(),
        .tamanho = {780, 640},
    };
}

} // namespace

TForm30::TForm30(TDM *dm, QWidget *parent)
    : kit::TelaCadastro(definicao(dm), parent), m_dm(dm),
      m_mostra(new QPushButton(QStringLiteral("Mostra"), this))
{
    m_mostra->setAutoDefault(false);
    // "Mostra" stands before "Fecha" at the foot of the screen.
    auto *coluna = static_cast<QBoxLayout *>(layout());
    auto *rodape = static_cast<QBoxLayout *>(coluna->itemAt(coluna->count() - 1)->layout());
    rodape->insertWidget(rodape->indexOf(botaoFecha()), m_mostra);
    connect(m_mostra, &QPushButton::clicked, this, &TForm30::mostra);
    auto *data = formulario()->controle<DBDateEdit>(QStringLiteral("datacadastro"));
    connect(data, &DBLineEdit::exited, this, &TForm30::datacadastroDeixada);
}

void TForm30::datacadastroDeixada()
{
    Dataset *ds = m_dm->tblfornecedor;
    const bool editando =
        ds->state() == Dataset::State::Edit || ds->state() == Dataset::State::Insert;
    if ((editando || !ds->isEmpty()) && ds->isNull(QStringLiteral("datacadastro")))
        ds->setValue(QStringLiteral("datacadastro"), QDate::currentDate());
}

void TForm30::mostra()
{
    Dataset *ds = m_dm->tblfornecedor;
    if (ds->state() == Dataset::State::Edit || ds->state() == Dataset::State::Insert)
        ds->post(); // a supplier that cannot be stored stays as it is
    Telas::abrir(QStringLiteral("TForm31"));
    const int id = sessao().id_fornece;
    if (id > 0 && ds->rowOf(id) >= 0)
        ds->locate(id);
}

} // namespace navelo
