/*
 * Builds the supplier register on the shared register-screen base from a declarative definition,
 * then adds a "Mostra" button in the footer, a "DOCUMENTAÇÃO" box with the tax numbers and a notes
 * memo. Each added part is a further form bound to the same supplier dataset. Looking up a control
 * by column searches the main form, then the documents form, then the notes form. "Mostra" stores
 * a pending edit, opens the supplier search by class name and then moves the dataset to the id the
 * search left in the session.
 */
#include "supplierscreen.h"

#include "datamodule.h"
#include "dbedit.h"
#include "sessao.h"
#include "telas.h"

#include <QBoxLayout>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace navelo {

namespace {

// The grid lists cnpjcpf although no field here edits it; the constructor adds that field in the
// documents box. Of the two lookup lists only Cidade names a register screen (TForm13), and UF
// shows the state's description.
kit::Cadastro definicao(TDM *dm)
{
    using kit::Campo;
    using kit::Controle;
    // Labels are read as UTF-8 for their accented letters, column names as Latin-1.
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
    // With auto-default on, a focused QDialog push button becomes the default button and Enter
    // would press it.
    m_mostra->setAutoDefault(false);
    // "Mostra" stands before "Fecha" at the foot of the screen.
    auto *coluna = static_cast<QBoxLayout *>(layout());
    // Both casts take the base's top layout to be a box column whose last item is the footer row.
    auto *rodape = static_cast<QBoxLayout *>(coluna->itemAt(coluna->count() - 1)->layout());
    // Inserting at Fecha's index shifts Fecha one place right, leaving Mostra just before it.
    rodape->insertWidget(rodape->indexOf(botaoFecha()), m_mostra);
    connect(m_mostra, &QPushButton::clicked, this, &TForm30::mostra);
    auto *data = formulario()->controle<DBDateEdit>(QStringLiteral("datacadastro"));
    connect(data, &DBLineEdit::exited, this, &TForm30::datacadastroDeixada);

    // The tax numbers in their box, then the notes, under the address.
    Dataset *ds = dm->tblfornecedor;
    auto *caixa = new QGroupBox(QStringLiteral("DOCUMENTAÇÃO"), this);
    auto *dentro = new QVBoxLayout(caixa);
    dentro->setContentsMargins(8, 4, 8, 4);
    // Bound to the same dataset, so these controls follow the same current supplier as the main
    // form.
    m_documentos = new kit::Formulario(
        ds,
        {{.rotulo = QStringLiteral("CNPJ/CPF"), .coluna = QStringLiteral("cnpjcpf"), .largura = 20},
         {.rotulo = QStringLiteral("Inscrição Estadual"),
          .coluna = QStringLiteral("ie"),
          .largura = 20}},
        caixa);
    dentro->addWidget(m_documentos);
    m_observacoes = new kit::Formulario(ds,
                                        {{.rotulo = QStringLiteral("Observações"),
                                          .coluna = QStringLiteral("observacoes"),
                                          .controle = kit::Controle::Memo,
                                          .largura = 80,
                                          .linhas = 3}},
                                        this);
    auto *linha = new QHBoxLayout;
    linha->addWidget(caixa);
    linha->addStretch();
    coluna->insertLayout(2, linha); // banner, fields, here, grid, foot
    // Inserting the row at 2 moved the grid to 3; the notes now take 3 and push the grid to 4.
    coluna->insertWidget(3, m_observacoes);
    // Enter and Tab go through them after the e-mail, before the grid.
    QWidget *antes = formulario()->controle(QStringLiteral("email"));
    // Each setTabOrder(a, b) makes b follow a; carrying antes forward chains the three controls
    // one after another.
    for (const char *c : {"cnpjcpf", "ie", "observacoes"}) {
        QWidget *w = controle(QString::fromLatin1(c));
        setTabOrder(antes, w);
        antes = w;
    }
}

QWidget *TForm30::controle(const QString &coluna) const
{
    // A column found in several forms resolves to the first form in this order.
    for (kit::Formulario *f : {formulario(), m_documentos, m_observacoes})
        if (f->tem(coluna))
            return f->controle(coluna);
    return formulario()->controle(coluna); // stops the program, naming the column
}

void TForm30::datacadastroDeixada()
{
    Dataset *ds = m_dm->tblfornecedor;
    const bool editando =
        ds->state() == Dataset::State::Edit || ds->state() == Dataset::State::Insert;
    // Browsing an empty dataset has no row, so nothing is written. For example, a new supplier
    // left with an empty date gets today, while a typed date stays.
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
    // id_fornece keeps the last choice of any search, so closing the search without choosing goes
    // back to that earlier supplier if it is still in the dataset.
    if (id > 0 && ds->rowOf(id) >= 0)
        ds->locate(id);
}

} // namespace navelo
