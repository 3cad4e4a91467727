#pragma once

#include "formkit.h"

namespace navelo {

class TDM;

// The supplier register: the fields of one supplier, a grid of all of them,
// the navigator bar, "Mostra" (the search) and "Fecha". Leaving an empty
// registration date fills in today.
class TForm30 : public kit::TelaCadastro
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm30)

public:
    explicit TForm30(TDM *dm, QWidget *parent = nullptr);

    QPushButton *botaoMostra() const { return m_mostra; }
    // The control bound to a column, in whichever part of the screen it is.
    QWidget *controle(const QString &coluna) const;
    template <class T> T *controle(const QString &coluna) const
    {
        return qobject_cast<T *>(controle(coluna));
    }
    // Stores the supplier, opens the search and shows the supplier chosen there.
    void mostra();

private:
    void datacadastroDeixada();

    TDM *m_dm;
    QPushButton *m_mostra;
    kit::Formulario *m_documentos; // box "DOCUMENTAÇÃO"
    kit::Formulario *m_observacoes;
};

} // namespace navelo
