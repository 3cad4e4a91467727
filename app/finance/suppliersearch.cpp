#include "suppliersearch.h"

#include "componentes.h"
#include "contas.h"
#include "datamodule.h"
#include "entercomotab.h"
#include "formkit.h"
#include "sessao.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace navelo {

TForm31::TForm31(TDM *dm, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_filtro(new QLineEdit(this)), m_grade(new QTableView(this)),
      m_modelo(new financeiro::ModeloFormatado(this)),
      m_fecha(new QPushButton(QStringLiteral("Fecha"), this))
{
    setObjectName(QStringLiteral("Form31"));
    setWindowTitle(QStringLiteral("Consulta Fornecedor"));
    resize(860, 520);
    auto *coluna = new QVBoxLayout(this);
    coluna->addWidget(kit::banner(QStringLiteral("CONSULTA FORNECEDOR"), this));

    m_modelo->setTitulos({QStringLiteral("Registro"), QStringLiteral("Fornecedor"),
                          QStringLiteral("CNPJ/CPF"), QStringLiteral("IE"),
                          QStringLiteral("Dt Cadastro"), QStringLiteral("Telefone"),
                          QStringLiteral("E-mail")});
    kit::gradeDeConsulta(m_grade);
    m_grade->setModel(m_modelo);
    coluna->addWidget(m_grade, 1);
    connect(m_grade, &QTableView::doubleClicked, this,
            [this](const QModelIndex &index) { escolher(index.row()); });

    auto *rotulo =
        new QLabel(QStringLiteral("Filtro (pode ser utilizado nome, apelido, cpf ou IE)"), this);
    rotulo->setBuddy(m_filtro);
    coluna->addWidget(rotulo);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(m_filtro, 1);
    m_fecha->setAutoDefault(false);
    rodape->addWidget(m_fecha);
    coluna->addLayout(rodape);
    connect(m_fecha, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_filtro, &QLineEdit::textChanged, this, &TForm31::filtrar);
    instalarEnterComoTab(this);
}

void TForm31::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    filtrar();
    m_filtro->setFocus();
}

void TForm31::filtrar()
{
    financeiro::Valores valores;
    const QString sql = financeiro::sqlBuscaFornecedores(m_filtro->text(), &valores);
    m_modelo->executar(sql, valores); // a failure leaves the list empty
    financeiro::larguraColunas(
        m_grade, {QStringLiteral("00000"), QString(24, u'a'), QStringLiteral("00.000.000/0000-00"),
                  QStringLiteral("000.000.000.000"), QStringLiteral("00/00/0000"),
                  QStringLiteral("(00)00000-0000")});
}

void TForm31::escolher(int linha)
{
    const QVariant id = m_modelo->valorEm(linha, QStringLiteral("id"));
    if (!id.isValid())
        return;
    sessao().id_fornece = id.toInt();
    if (m_dm)
        m_dm->tblfornecedor->locate(id.toInt());
    m_modelo->limpar();
    accept();
}

} // namespace navelo
