/*
 * Sets up the PIX key register on the kit's generic register screen and adds a step that turns the
 * current row's key into a static PIX code and its QR picture. definicao describes the table,
 * fields and grid to kit::TelaCadastro. The constructor then reshapes the base layout so the code
 * and picture sit beside the grid, and it adds a "Gerar QRCode" button before the close button.
 * gerarQRCode takes the receiver from recebedorPix and the key from the current row. It writes the
 * payload and a PNG back into that row's pix and qrcode columns and leaves saving the row to the
 * register.
 */
#include "pixkeyscreen.h"

#include "datamodule.h"
#include "dbimage.h"
#include "dbmemo.h"
#include "desenho.h"
#include "mensagens.h"
#include "pix.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace navelo {

using kit::Campo;
using kit::Controle;

namespace {

// The tipochave options store one letter per key type (A, C, P, E). gerarQRCode and the slip
// screen hand that letter to PixEstatico as tipoChave. Each Campo's coluna must name a column of
// dm.tblpix.
kit::Cadastro definicao(TDM &dm)
{
    return {
        .classe = QStringLiteral("TForm27"),
        .titulo = QStringLiteral("Cadastramento de PIX"),
        .faixa = QStringLiteral("Cadastramento de PIX"),
        .dataset = dm.tblpix,
        .campos = {Campo{.rotulo = QStringLiteral("Registro"),
                         .coluna = QStringLiteral("id"),
                         .controle = Controle::Leitura},
                   Campo{.rotulo = QStringLiteral("Banco"),
                         .coluna = QStringLiteral("banco"),
                         .controle = Controle::Lista,
                         .largura = 44,
                         .lista = dm.tblbanco,
                         .colunaLista = QStringLiteral("banco"),
                         .tela = QStringLiteral("TForm22"),
                         .limpar = false},
                   Campo{.rotulo = QStringLiteral("Tipo de chave"),
                         .coluna = QStringLiteral("tipochave"),
                         .controle = Controle::Opcoes,
                         .opcoes = {{QStringLiteral("Aleatória"), QStringLiteral("A")},
                                    {QStringLiteral("Celular"), QStringLiteral("C")},
                                    {QStringLiteral("CNPJ"), QStringLiteral("P")},
                                    {QStringLiteral("E-mail"), QStringLiteral("E")}},
                         .colunas = 4},
                   Campo{.rotulo = QStringLiteral("Chave"),
                         .coluna = QStringLiteral("chave"),
                         .controle = Controle::Memo,
                         .largura = 70,
                         .novaLinha = true,
                         .linhas = 2}},
        .grade = {{QStringLiteral("id"), QStringLiteral("Registro")},
                  {QStringLiteral("nbanco"), QStringLiteral("Banco")},
                  {QStringLiteral("ntipochave"), QStringLiteral("Tipo Chave")}},
        .barra = kit::barraCurta(),
        .tamanho = {900, 620},
    };
}

} // namespace

// When the parameters table is closed, its refresh fails or it has no first row, name, CEP and
// city stay as default-constructed. Key, key type, amount and txid are not touched here; callers
// fill them.
cobranca::PixEstatico recebedorPix(const TDM &dm)
{
    cobranca::PixEstatico pix;
    Dataset *p = dm.tblparametros;
    // The union's data as stored now: another station may have changed it since start.
    if (p->isOpen() && p->refresh() && p->first()) {
        pix.nome = p->value(QStringLiteral("sindicato")).toString();
        pix.cep = p->value(QStringLiteral("cep")).toString();
        pix.cidade = p->value(QStringLiteral("ncidade")).toString();
    }
    return pix;
}

TForm27::TForm27(TDM &dm, QWidget *parent)
    : kit::TelaCadastro(definicao(dm), parent), m_dm(dm),
      m_gerar(new QPushButton(QStringLiteral("Gerar QRCode"), this))
{
    // The code text and its QR picture beside the grid.
    auto *coluna = static_cast<QVBoxLayout *>(layout()); // banner, fields, grid, bar
    // The grid is taken out of the base column so it can share a row with the code memo and the
    // picture. The stretches 3 and 2 give the grid three fifths of the width left after the
    // fixed-size picture.
    coluna->removeWidget(grade());
    auto *lado = new QHBoxLayout;
    lado->addWidget(grade(), 3);
    auto *codigo = new DBMemo(dm.tblpix, QStringLiteral("pix"), this);
    codigo->setReadOnly(true);
    codigo->setObjectName(QStringLiteral("codigoPix"));
    lado->addWidget(codigo, 2);
    auto *qr = new DBImage(dm.tblpix, QStringLiteral("qrcode"), this);
    qr->setObjectName(QStringLiteral("qrcodePix"));
    qr->setFixedSize(220, 220);
    lado->addWidget(qr, 0, Qt::AlignTop);
    // Index 2 puts the new row where the grid was, after the banner and the fields. This depends
    // on the base layout's order noted above.
    coluna->insertLayout(2, lado, 1);

    // The cast assumes the column's last item is the button bar's horizontal layout; if the kit's
    // layout order changes, this is no longer true.
    auto *rodape = static_cast<QHBoxLayout *>(coluna->itemAt(coluna->count() - 1)->layout());
    // Not auto-default, so it does not become the button that Enter presses when it has focus.
    m_gerar->setAutoDefault(false);
    rodape->insertWidget(rodape->indexOf(botaoFecha()), m_gerar);
    connect(m_gerar, &QPushButton::clicked, this, &TForm27::gerarQRCode);
}

bool TForm27::gerarQRCode()
{
    Dataset *ds = m_dm.tblpix;
    // There is nothing to encode when the table is closed, or when it is empty and no row is being
    // inserted.
    if (!ds->isOpen() || (ds->isEmpty() && ds->state() != Dataset::State::Insert))
        return false;
    // The key being typed counts.
    if (DataLink *digitando = DataLink::focused(ds); digitando && !digitando->commit())
        return false;
    // The receiver comes from the parameters row, the key and its type from the current pix row.
    // No amount is set, so the code lets the payer type one.
    cobranca::PixEstatico pix = recebedorPix(m_dm);
    pix.chave = ds->value(QStringLiteral("chave")).toString();
    pix.tipoChave = ds->value(QStringLiteral("tipochave")).toString();
    const cobranca::ResultadoPix r = pix.gerar();
    // On a build error the message is shown and the row is left untouched.
    if (!r.ok()) {
        Mensagens::informar(r.erro);
        return false;
    }
    QString erro;
    const QImage imagem = cobranca::imagemQrCode(r.payload.toUtf8(), 8, &erro);
    // A null image is the failure signal, with erro filled by imagemQrCode.
    if (imagem.isNull()) {
        Mensagens::informar(erro);
        return false;
    }
    // The picture is stored as PNG bytes in the qrcode column.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "PNG");
    // Both columns are set only after the code and the picture are both built, so a failure at any
    // step leaves the row as it was. Nothing is posted here.
    ds->setValue(QStringLiteral("pix"), r.payload);
    ds->setValue(QStringLiteral("qrcode"), png);
    return true;
}

} // namespace navelo
