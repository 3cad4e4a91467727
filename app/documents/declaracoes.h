#pragma once

#include "documentos.h"
#include "teladocumento.h"

class QRadioButton;

namespace navelo {

// Self-declaration of special insured: no inputs of its own.
class TForm39 : public TelaDocumento
{
    Q_OBJECT

public:
    explicit TForm39(TDM *dm, QWidget *parent = nullptr);
    relatorio::Documento montar() override;
};

// Declaration of residence, in the ministry's format or as a private one.
class TForm40 : public TelaDocumento
{
    Q_OBJECT

public:
    explicit TForm40(TDM *dm, QWidget *parent = nullptr);
    relatorio::Documento montar() override;

    documentos::Residencia variante() const;
    QRadioButton *opcaoMinisterio() const { return m_ministerio; }
    QRadioButton *opcaoParticular() const { return m_particular; }

private:
    QRadioButton *m_ministerio;
    QRadioButton *m_particular;
};

// Declaration of affiliation to the union.
class TForm41 : public TelaDocumento
{
    Q_OBJECT

public:
    explicit TForm41(TDM *dm, QWidget *parent = nullptr);
    relatorio::Documento montar() override;
};

} // namespace navelo
