#include "membersearch.h"

#include "consulta.h"
#include "datamodule.h"
#include "entercomotab.h"
#include "formkit.h"
#include "sessao.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace navelo {

TForm20::TForm20(QWidget *parent)
    : QDialog(parent), m_filtro(new QLineEdit(this)), m_grade(new QTableView(this)),
      m_modelo(new ModeloConsulta(this)), m_fecha(new QPushButton(QStringLiteral("Fecha"), this))
{
    setObjectName(QStringLiteral("Form20"));
    setWindowTitle(QStringLiteral("Consulta Sócios cadastrados"));
    resize(760, 520);

    auto *coluna = new QVBoxLayout(this);
    coluna->addWidget(kit::banner(QStringLiteral("CONSULTA SÓCIOS"), this));

    m_modelo->setTitulos({QStringLiteral("Registro"), QStringLiteral("Nome"),
                          QStringLiteral("Apelido"), QStringLiteral("CPF")});
    m_grade->setModel(m_modelo);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setTabKeyNavigation(false);
    m_grade->setWordWrap(false);
    m_grade->verticalHeader()->hide();
    m_grade->verticalHeader()->setDefaultSectionSize(m_grade->fontMetrics().height() + 6);
    m_grade->horizontalHeader()->setStretchLastSection(true);
    m_grade->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    coluna->addWidget(m_grade, 1);
    connect(m_grade, &QTableView::doubleClicked, this,
            [this](const QModelIndex &index) { escolher(index.row()); });

    auto *rotulo =
        new QLabel(QStringLiteral("Filtro (pode ser utilizado nome, apelido ou cpf)"), this);
    rotulo->setBuddy(m_filtro);
    coluna->addWidget(rotulo);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(m_filtro, 1);
    m_fecha->setAutoDefault(false);
    rodape->addWidget(m_fecha);
    coluna->addLayout(rodape);
    connect(m_fecha, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_filtro, &QLineEdit::textChanged, this, &TForm20::filtrar);
    instalarEnterComoTab(this);
}

void TForm20::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    filtrar();
    m_filtro->setFocus();
}

void TForm20::filtrar()
{
    const QString texto = m_filtro->text().trimmed().toUpper();
    // An error leaves the grid empty; the office just types on.
    if (texto.isEmpty()) {
        m_modelo->executar(QStringLiteral("select id,nome,apelido,cpf from socio order by nome"));
    } else {
        // One pass over the members, each listed once however many ways it
        // matches (the same rows as a union of the three selections). The
        // tables' latin1 collation already compares without case, so the
        // columns are not upper-cased row by row.
        const QString padrao = u'%' + texto + u'%';
        m_modelo->executar(
            QStringLiteral("select id,nome,apelido,cpf from socio where (nome LIKE :filtro1) "
                           "or (apelido LIKE :filtro2) or (cpf LIKE :filtro3) order by nome"),
            {{QStringLiteral(":filtro1"), padrao},
             {QStringLiteral(":filtro2"), padrao},
             {QStringLiteral(":filtro3"), padrao}});
    }
    const int chars = m_grade->fontMetrics().averageCharWidth();
    m_grade->setColumnWidth(0, 9 * chars);
    m_grade->setColumnWidth(1, 42 * chars);
    m_grade->setColumnWidth(2, 22 * chars);
}

void TForm20::escolher(int linha)
{
    const QVariant id = m_modelo->valorEm(linha, QStringLiteral("id"));
    if (!id.isValid())
        return;
    sessao().id_socio = id.toInt();
    if (DM)
        DM->tblsocio->locate(id.toInt());
    m_modelo->limpar();
    accept();
}

} // namespace navelo
