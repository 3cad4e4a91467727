/*
 * Three declaration screens, each passing the data module and the issue date to a documentos
 * builder. Only the residence declaration adds inputs of its own: two radio buttons that choose
 * its format.
 */
#include "declaracoes.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace navelo {

TForm39::TForm39(TDM *dm, QWidget *parent)
    : TelaDocumento(dm, QStringLiteral("TForm39"),
                    QStringLiteral("Autodeclaração de Segurado Especial"), parent)
{
}

relatorio::Documento TForm39::montar()
{
    return documentos::autodeclaracao(*dm(), emissao());
}

TForm40::TForm40(TDM *dm, QWidget *parent)
    : TelaDocumento(dm, QStringLiteral("TForm40"), QStringLiteral("Declaração de Residência"),
                    parent)
{
    auto *grupo = new QGroupBox(QStringLiteral("Tipo de dcelaração"), this);
    auto *grade = new QGridLayout(grupo);
    m_ministerio = new QRadioButton(QStringLiteral("Declaração Ministério da Agricultura"), grupo);
    m_particular = new QRadioButton(QStringLiteral("Declaração Particular"), grupo);
    // The ministry format is the default. Both buttons share one group box, so they are exclusive
    // and one of them stays checked.
    m_ministerio->setChecked(true);
    grade->addWidget(m_ministerio, 0, 0);
    grade->addWidget(m_particular, 0, 1);
    entradas()->addWidget(grupo);
}

documentos::Residencia TForm40::variante() const
{
    // Unless Particular is checked, the ministry format is used.
    return m_particular->isChecked() ? documentos::Residencia::Particular
                                     : documentos::Residencia::Ministerio;
}

relatorio::Documento TForm40::montar()
{
    return documentos::residencia(*dm(), variante(), emissao());
}

TForm41::TForm41(TDM *dm, QWidget *parent)
    : TelaDocumento(dm, QStringLiteral("TForm41"), QStringLiteral("Declaração de Filiação"), parent)
{
}

relatorio::Documento TForm41::montar()
{
    return documentos::filiacao(*dm(), emissao());
}

} // namespace navelo
