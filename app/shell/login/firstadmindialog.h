#pragma once

#include <QDialog>

#include <optional>

class QLineEdit;
class QPushButton;

namespace navelo {

// The first start on an empty `usuario` table when the installation supplies
// no administrator password: the person at the keyboard defines it, typed
// twice. Confirming checks that it is not empty and that both match; a
// refused password is explained and nothing closes.
class FirstAdminDialog : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FirstAdminDialog)

public:
    explicit FirstAdminDialog(QWidget *parent = nullptr);

    // The password, once the dialog was confirmed.
    QString senha() const;

    QLineEdit *campoSenha() const { return m_senha; }
    QLineEdit *campoConfirmacao() const { return m_confirmacao; }
    QPushButton *botaoConfirmar() const { return m_confirmar; }
    QPushButton *botaoCancelar() const { return m_cancelar; }

    // Shows the dialog modally; the password when confirmed, nothing when
    // the person gave up.
    static std::optional<QString> pedirSenha(QWidget *parent);

public slots:
    void accept() override;

private:
    QLineEdit *m_senha;
    QLineEdit *m_confirmacao;
    QPushButton *m_confirmar;
    QPushButton *m_cancelar;
};

} // namespace navelo
