#pragma once

#include "documentos.h"
#include "teladocumento.h"

class QDateEdit;
class QLineEdit;

namespace navelo {

// Closed-season unemployment-insurance request: the closed season, the vessel
// and the representative entity as typed, pre-filled from the member and the
// union.
class TForm42 : public TelaDocumento
{
    Q_OBJECT

public:
    explicit TForm42(TDM *dm, QWidget *parent = nullptr);
    relatorio::Documento montar() override;

    // The inputs as they stand.
    documentos::DadosDefeso dados() const;
    // An input by its caption ("Nº RGP"); null when there is none.
    QLineEdit *texto(const QString &rotulo) const;
    QDateEdit *data(const QString &rotulo) const;

protected:
    void socioMostrado(bool encontrado, bool aposBusca) override;

private:
    QHash<QString, QLineEdit *> m_textos;
    QHash<QString, QDateEdit *> m_datas;
    int m_socio = 0; // the member the vessel's inputs were taken from
};

// Fisher-licence application form: no inputs of its own; kept between openings.
class TForm44 : public TelaDocumento
{
    Q_OBJECT

public:
    explicit TForm44(TDM *dm, QWidget *parent = nullptr);
    relatorio::Documento montar() override;
};

// Representation term: no inputs of its own; kept between openings.
class TForm45 : public TelaDocumento
{
    Q_OBJECT

public:
    explicit TForm45(TDM *dm, QWidget *parent = nullptr);
    relatorio::Documento montar() override;
};

} // namespace navelo
