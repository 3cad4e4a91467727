/*
 * Member-card screen: it builds a batch of cards one member at a time and hands the batch to
 * documentos::carteiras when the document is assembled. adicionar asks documentos::cartao for the
 * card of the session's current member, using the validity days read each time the screen is
 * shown. remover drops the selected row. Both treat m_lote as the only source and rebuild the
 * table from it through mostrarLote, so table row i shows m_lote[i].
 */
#include "carteirasocio.h"

#include "sessao.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace navelo {

TForm48::TForm48(TDM *dm, QWidget *parent)
    : TelaDocumento(dm, QStringLiteral("TForm48"), QStringLiteral("Carteira de Sócio"), parent,
                    QStringLiteral("Emissão de Carteira de Sócio"))
{
    m_adicionar = new QPushButton(QStringLiteral("Adicionar"), this);
    // Keeps the button from becoming the dialog's default when it has focus, so Enter does not add
    // a member.
    m_adicionar->setAutoDefault(false);
    connect(m_adicionar, &QPushButton::clicked, this, &TForm48::adicionar);
    auto *linha = new QHBoxLayout;
    linha->addWidget(m_adicionar);
    linha->addStretch();
    entradas()->addLayout(linha);
    entradas()->addWidget(new QLabel(QStringLiteral("SÓCIO(S) PARA A EMISSÃO DA CARTEIRA"), this));
    auto *lista = new QHBoxLayout;
    m_grade = new QTableWidget(0, 4, this);
    m_grade->setHorizontalHeaderLabels({QStringLiteral("Matrícula"), QStringLiteral("Sócio"),
                                        QStringLiteral("DT Emissão"), QStringLiteral("Validade")});
    // Read-only, because the rows only mirror m_lote and are rebuilt from it.
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->verticalHeader()->hide();
    m_grade->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    lista->addWidget(m_grade, 1);
    m_remover = new QPushButton(QStringLiteral("<<"), this);
    m_remover->setToolTip(QStringLiteral("Remove sócio da lista para emissão de carteira"));
    m_remover->setAutoDefault(false);
    connect(m_remover, &QPushButton::clicked, this, &TForm48::remover);
    lista->addWidget(m_remover, 0, Qt::AlignTop);
    entradas()->addLayout(lista, 1);
    resize(640, 480);
}

void TForm48::showEvent(QShowEvent *event)
{
    // Read again on every show, so a changed validity setting applies to the next cards. Cards
    // already in the batch keep their dates.
    m_diasValidade = documentos::diasDeValidade(*dm());
    TelaDocumento::showEvent(event);
}

void TForm48::adicionar()
{
    // An empty member name means no member is shown, so no one is added.
    if (nomeSocio()->text().isEmpty())
        return;
    const std::optional<documentos::Cartao> c =
        documentos::cartao(*dm(), sessao().id_socio, emissao(), m_diasValidade);
    // cartao gives nothing when the member cannot get a card, and the batch stays unchanged.
    if (!c)
        return;
    m_lote.append(*c);
    mostrarLote();
    // Selects the new last row so that "<<" acts on it.
    m_grade->selectRow(int(m_lote.size()) - 1);
}

void TForm48::remover()
{
    const int linha = m_grade->currentRow();
    // currentRow is -1 with no selection or with an empty table.
    if (linha < 0 || linha >= m_lote.size())
        return;
    m_lote.removeAt(linha);
    mostrarLote();
    // Keeps the selection at the same place, or on the new last row when the last one went.
    // Removing row 2 of 3 leaves 2 rows, and qMin(2, 1) selects row 1.
    if (!m_lote.isEmpty())
        m_grade->selectRow(qMin(linha, int(m_lote.size()) - 1));
}

void TForm48::mostrarLote()
{
    // setRowCount drops surplus rows with their items, and setItem replaces the items of the rest,
    // so the whole table follows the batch.
    m_grade->setRowCount(int(m_lote.size()));
    const QString formato = QStringLiteral("dd/MM/yyyy");
    for (int i = 0; i < m_lote.size(); ++i) {
        const documentos::Cartao &c = m_lote[i];
        const QStringList valores = {c.matricula, c.nome, c.dtemissao.toString(formato),
                                     c.validadecart.toString(formato)};
        for (int j = 0; j < valores.size(); ++j)
            m_grade->setItem(i, j, new QTableWidgetItem(valores[j]));
    }
}

relatorio::Documento TForm48::montar()
{
    return documentos::carteiras(*dm(), m_lote);
}

} // namespace navelo
