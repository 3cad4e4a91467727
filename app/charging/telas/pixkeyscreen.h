#pragma once

#include "formkit.h"

class QPushButton;

namespace navelo {

class TDM;

namespace cobranca {
struct PixEstatico;
}

// The receiver of the union's PIX codes, from the first `parametros` row: name, CEP and city.
cobranca::PixEstatico recebedorPix(const TDM &dm);

// The union's PIX keys, one row per key with the bank that holds the account. "Gerar QRCode"
// puts the key's static code without amount into `pix` and its QR picture into `qrcode`,
// stored with the row's next save.
class TForm27 : public kit::TelaCadastro
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm27)

public:
    explicit TForm27(TDM &dm, QWidget *parent = nullptr);

    QPushButton *botaoGerar() const { return m_gerar; }
    // False, with the reason shown, when no code could be built.
    bool gerarQRCode();

private:
    TDM &m_dm;
    QPushButton *m_gerar;
};

} // namespace navelo
