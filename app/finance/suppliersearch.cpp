/*
 * A search dialog over suppliers. Each filter run builds SQL and its values from the typed text,
 * runs them into a formatted model and sizes the grid columns. Picking a row stores its id in the
 * session, moves the supplier dataset there, empties the model and accepts. Every show reruns the
 * filter.
 */
#include "suppliersearch.h"

#include "componentes.h"
#include "contas.h"
#include "datamodule.h"
#include "formkit.h"
#include "sessao.h"

#include <QLineEdit>
#include <QTableView>

namespace navelo {

TForm31::TForm31(TDM *dm, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_filtro(new QLineEdit(this)), m_grade(new QTableView(this)),
      m_modelo(new financeiro::ModeloFormatado(this))
{
    setObjectName(QStringLiteral("Form31"));
    setWindowTitle(QStringLiteral("Consulta Fornecedor"));
    resize(980, 520);

    m_modelo->setTitulos({QStringLiteral("Registro"), QStringLiteral("Fornecedor"),
                          QStringLiteral("CNPJ/CPF"), QStringLiteral("IE"),
                          QStringLiteral("Dt Cadastro"), QStringLiteral("Telefone"),
                          QStringLiteral("E-mail")});
    m_grade->setModel(m_modelo);
    kit::janelaDeBusca(
        this, QStringLiteral("CONSULTA FORNECEDOR"), m_grade,
        QStringLiteral("Filtro (pode ser utilizado nome, apelido, cpf ou IE)"), m_filtro,
        [this](int linha) { escolher(linha); }, [this] { filtrar(); });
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
    // Widths come from sample strings, one per column in title order; E-mail has none.
    financeiro::larguraColunas(
        m_grade, {QStringLiteral("00000"), QString(34, u'a'), QStringLiteral("00.000.000/0000-00"),
                  QStringLiteral("000.000.000.000"), QStringLiteral("00/00/0000"),
                  QStringLiteral("(00)00000-0000")});
}

void TForm31::escolher(int linha)
{
    // A row with no id value leaves the dialog open and the session unchanged.
    const QVariant id = m_modelo->valorEm(linha, QStringLiteral("id"));
    if (!id.isValid())
        return;
    sessao().id_fornece = id.toInt();
    if (m_dm)
        m_dm->tblfornecedor->locate(id.toInt());
    // Emptied so the next show starts from a fresh query.
    m_modelo->limpar();
    accept();
}

} // namespace navelo
