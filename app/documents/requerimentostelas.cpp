/*
 * Builds the three request screens on top of TelaDocumento. TForm42 lays out its closed-season,
 * vessel and entity inputs from a table of captions, widget kinds and grid cells, and keeps each
 * input reachable by its caption. It turns those inputs back into a DadosDefeso, and montar hands
 * that and the emission date to documentos::seguroDefeso. The base class calls socioMostrado when
 * the screen is shown and after a search, and TForm42 uses it to refill its inputs from
 * documentos::dadosDefeso. TForm44 and TForm45 add only the document they build.
 */
#include "requerimentostelas.h"

#include "datamodule.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace navelo {

namespace {

// Chooses the widget an input gets: a QLineEdit for Texto, and for Data a QDateEdit shown as
// dd/MM/yyyy with a calendar popup.
enum class Tipo
{
    Texto,
    Data
};

// One input of the table. linha is a logical row laid out as two grid rows, caption above and
// input below. coluna plus largura must stay within the four stretched columns.
struct Entrada
{
    const char *rotulo;
    Tipo tipo;
    int linha;
    int coluna;
    int largura = 1; // columns it spans
};

} // namespace

TForm42::TForm42(TDM *dm, QWidget *parent)
    : TelaDocumento(dm, QStringLiteral("TForm42"),
                    QStringLiteral("Requerimento de Seguro Desemprego - Pescador Artesanal"),
                    parent, QStringLiteral("Requerimento de Seguro desemprego"))
{
    // Each group becomes a QGroupBox. "Área" at column 2 with span 2 covers columns 2 and 3, and
    // "Espécies capturadas proibidas" spans all four columns on row 2.
    const QList<std::pair<const char *, QList<Entrada>>> grupos = {
        {"Período de Defeso e atividade do requerente",
         {{"Nº Publicação", Tipo::Texto, 0, 0},
          {"Data da Publicação", Tipo::Data, 0, 1},
          {"Área", Tipo::Texto, 0, 2, 2},
          {"1º Período (Início)", Tipo::Data, 1, 0},
          {"1º Período (Fim)", Tipo::Data, 1, 1},
          {"2º Período (Início)", Tipo::Data, 1, 2},
          {"2º Período (Fim)", Tipo::Data, 1, 3},
          {"Espécies capturadas proibidas", Tipo::Texto, 2, 0, 4}}},
        {"Embarcação",
         {{"Nº RGP", Tipo::Texto, 0, 0},
          {"UF", Tipo::Texto, 0, 1},
          {"AB", Tipo::Texto, 0, 2},
          {"Nº Tripulantes", Tipo::Texto, 0, 3},
          {"CPF Proprietário", Tipo::Texto, 1, 0, 2}}},
        {"Entidade representativa",
         {{"Entidade", Tipo::Texto, 0, 0, 3}, {"CNPJ nº", Tipo::Texto, 0, 3}}},
    };
    // Tab and Enter go from the emission date through the inputs, in the
    // order they are shown, to "Imprimir".
    QWidget *anterior = dataEmissao();
    for (const auto &[titulo, entradasDoGrupo] : grupos) {
        auto *grupo = new QGroupBox(QString::fromUtf8(titulo), this);
        auto *grade = new QGridLayout(grupo);
        // Equal stretch gives the four columns the same width in every group, so spans line up
        // from one group to the next.
        for (int c = 0; c < 4; ++c)
            grade->setColumnStretch(c, 1);
        for (const Entrada &e : entradasDoGrupo) {
            const QString rotulo = QString::fromUtf8(e.rotulo);
            QWidget *campo;
            if (e.tipo == Tipo::Data) {
                auto *d = new QDateEdit(QDate::currentDate(), grupo);
                d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
                d->setCalendarPopup(true);
                // Inputs are keyed by caption. A second entry with the same caption would replace
                // the first in the hash while both widgets stay on screen.
                m_datas.insert(rotulo, d);
                campo = d;
            } else {
                auto *t = new QLineEdit(grupo);
                m_textos.insert(rotulo, t);
                campo = t;
            }
            // The caption doubles as the object name, so the input can also be found by name among
            // the dialog's children.
            campo->setObjectName(rotulo);
            auto *legenda = new QLabel(rotulo, grupo);
            legenda->setBuddy(campo);
            // Logical row r uses grid rows 2r and 2r+1. "CPF Proprietário" is on row 1, so its
            // caption goes in grid row 2 and its input in grid row 3, both spanning 2 columns.
            grade->addWidget(legenda, e.linha * 2, e.coluna, 1, e.largura);
            grade->addWidget(campo, e.linha * 2 + 1, e.coluna, 1, e.largura);
            setTabOrder(anterior, campo);
            anterior = campo;
        }
        entradas()->addWidget(grupo);
    }
    // Ends the chain at the last input, then "Imprimir", then "Fecha". The base showEvent sets
    // these same two links again on the first show.
    setTabOrder(anterior, botaoImprimir());
    setTabOrder(botaoImprimir(), botaoFecha());
    // Room for a whole CNPJ or date in each of the four columns.
    setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00.000.000/0000-00")) * 4 +
                    160);
}

QLineEdit *TForm42::texto(const QString &rotulo) const
{
    return m_textos.value(rotulo);
}

QDateEdit *TForm42::data(const QString &rotulo) const
{
    return m_datas.value(rotulo);
}

void TForm42::socioMostrado(bool encontrado, bool aposBusca)
{
    // The defaults are read for today's date from the data module, whose tblsocio localizarSocio
    // has just positioned. They are read even when no member was found.
    documentos::DadosDefeso d = documentos::dadosDefeso(*dm(), QDate::currentDate());
    // A search closed without choosing another member keeps what was typed.
    const int id = encontrado ? dm()->tblsocio->currentId() : 0;
    // Vessel inputs are refilled on every show, but after a search only when it lands on another
    // member. With m_socio 7, a search that returns member 7 gives outro false and the typed RGP
    // stays; member 9 gives true.
    const bool outro = !aposBusca || id != m_socio;
    // The id is stored even when it is 0 (no member found), so the next search compares against
    // it.
    m_socio = id;
    if (encontrado && outro) {
        texto(QStringLiteral("Nº RGP"))->setText(d.rgp);
        texto(QStringLiteral("UF"))->setText(d.uf);
        texto(QStringLiteral("CPF Proprietário"))->setText(d.cpfProprietario);
    }
    // Entity inputs are filled only when the screen is shown, even when no member was found; a
    // search leaves them as typed.
    if (!aposBusca) {
        texto(QStringLiteral("Entidade"))->setText(d.entidade);
        texto(QStringLiteral("CNPJ nº"))->setText(d.cnpj);
    }
}

documentos::DadosDefeso TForm42::dados() const
{
    // Both helpers dereference the lookup without a check, so every caption used here must match
    // one in the constructor's table exactly.
    auto t = [this](const char *rotulo) { return texto(QString::fromUtf8(rotulo))->text(); };
    auto d = [this](const char *rotulo) { return data(QString::fromUtf8(rotulo))->date(); };
    documentos::DadosDefeso r;
    r.publicacao = t("Nº Publicação");
    r.dataPublicacao = d("Data da Publicação");
    r.area = t("Área");
    r.inicio1 = d("1º Período (Início)");
    r.fim1 = d("1º Período (Fim)");
    r.inicio2 = d("2º Período (Início)");
    r.fim2 = d("2º Período (Fim)");
    r.especies = t("Espécies capturadas proibidas");
    r.rgp = t("Nº RGP");
    r.uf = t("UF");
    r.ab = t("AB");
    r.tripulantes = t("Nº Tripulantes");
    r.cpfProprietario = t("CPF Proprietário");
    r.entidade = t("Entidade");
    r.cnpj = t("CNPJ nº");
    return r;
}

relatorio::Documento TForm42::montar()
{
    // The document is built afresh on each call, from the inputs as they stand and the emission
    // date chosen.
    return documentos::seguroDefeso(*dm(), dados(), emissao());
}

// Has no inputs of its own; the base layout is all it shows.
TForm44::TForm44(TDM *dm, QWidget *parent)
    : TelaDocumento(dm, QStringLiteral("TForm44"),
                    QStringLiteral("Formulário de requerimento de Licença de Pescador"), parent)
{
}

relatorio::Documento TForm44::montar()
{
    // This document needs only the data module and the emission date.
    return documentos::licenca(*dm(), emissao());
}

TForm45::TForm45(TDM *dm, QWidget *parent)
    : TelaDocumento(dm, QStringLiteral("TForm45"), QStringLiteral("Termo de Representação"), parent)
{
}

relatorio::Documento TForm45::montar()
{
    // Like the licence form, this document is built from the data module and the emission date
    // alone.
    return documentos::representacao(*dm(), emissao());
}

} // namespace navelo
