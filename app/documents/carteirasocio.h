#pragma once

#include "documentos.h"
#include "teladocumento.h"

class QTableWidget;

namespace navelo {

// Member cards: members are added to a batch (one card each, with the issue
// date and validity of the moment they were added) and printed three a page.
// The batch lives as long as the screen.
class TForm48 : public TelaDocumento
{
    Q_OBJECT

public:
    explicit TForm48(TDM *dm, QWidget *parent = nullptr);
    relatorio::Documento montar() override;

    // "Adicionar": the current member joins the batch (nothing when no
    // member is shown or it lacks the registration date or member type).
    void adicionar();
    // "<<": the batch's current row leaves it; nothing on an empty batch.
    void remover();

    const QList<documentos::Cartao> &lote() const { return m_lote; }
    QTableWidget *grade() const { return m_grade; }
    QPushButton *botaoAdicionar() const { return m_adicionar; }
    QPushButton *botaoRemover() const { return m_remover; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void mostrarLote();

    QList<documentos::Cartao> m_lote;
    int m_diasValidade = 0;
    QTableWidget *m_grade;
    QPushButton *m_adicionar;
    QPushButton *m_remover;
};

} // namespace navelo
