/*
 * Issues a static PIX charge: the user picks a registered key by its bank and types an optional
 * amount, transaction identifier and additional information, and gerarQRCode builds the BR Code
 * with cobranca::PixEstatico and renders its QR image. escolherChave reads the chosen key's text,
 * type and bank from the `pix` table into members, and m_temChave records whether that read
 * succeeded. The built code and the page fields live in m_pagina. A non-empty payload there
 * enables copying, printing and PDF output, and user edits of the inputs or a change of list index
 * discard it through descartarCodigo.
 */
#include "pixcharge.h"

#include "consulta.h"
#include "datamodule.h"
#include "desenho.h"
#include "entercomotab.h"
#include "formkit.h"
#include "kiticons.h"
#include "listas.h"
#include "mensagens.h"
#include "pix.h"
#include "pixkeyscreen.h"
#include "sessao.h"
#include "telas.h"

#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace navelo {

TForm28::TForm28(TDM &dm, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_chaves(new QComboBox(this)), m_valor(new QLineEdit(this)),
      m_identificador(new QLineEdit(this)), m_informacao(new QLineEdit(this)),
      m_codigo(new QPlainTextEdit(this)), m_qrcode(new QLabel(this)),
      m_gerar(new QPushButton(QStringLiteral("Gerar QRCode"), this)),
      m_copiar(new QPushButton(QStringLiteral("Copiar"), this)),
      m_imprimir(new QPushButton(QStringLiteral("Imprimir"), this)),
      m_pdf(new QPushButton(QStringLiteral("Gerar PDF"), this)),
      m_fecha(new QPushButton(QStringLiteral("Fecha"), this))
{
    setObjectName(QStringLiteral("Form28"));
    setWindowTitle(QStringLiteral("Emissão de PIX"));
    resize(820, 560);
    auto *coluna = new QVBoxLayout(this);
    coluna->addWidget(kit::banner(QStringLiteral("Emissão de PIX"), this));

    // The keys by their bank's name; the list follows the key register.
    m_chaves->setModel(ListaReferencia::de(dm.tblpix, QStringLiteral("nbanco")));
    m_chaves->setCurrentIndex(-1);
    m_chaves->setMinimumContentsLength(40);
    m_chaves->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    auto *adicionar = new QToolButton(this);
    adicionar->setIcon(kit::addIcon());
    adicionar->setToolTip(QStringLiteral("Cadastrar chave PIX"));
    adicionar->setAutoRaise(true);
    adicionar->setFocusPolicy(Qt::NoFocus);
    // The register button is enabled only when the TForm27 screen is available.
    adicionar->setEnabled(Telas::existe(QStringLiteral("TForm27")));
    const int letra = fontMetrics().averageCharWidth();
    m_valor->setAlignment(Qt::AlignRight);
    m_valor->setFixedWidth(16 * letra + 14);
    // Prefilled with the session's default PIX amount, converted from reais to cents and shown
    // grouped.
    m_valor->setText(
        money::formatAmount(Centavos::fromReais(sessao().pixvalor), money::Style::Grouped));
    // 25 matches the transaction identifier limit that PixEstatico keeps.
    m_identificador->setMaxLength(25);
    m_identificador->setFixedWidth(40 * letra + 14);

    auto *linha1 = new QHBoxLayout;
    linha1->setSpacing(10);
    auto *celulaBanco = new QWidget(this);
    // Focus given to the cell, as through its label, passes on to the key list.
    celulaBanco->setFocusProxy(m_chaves);
    auto *banco = new QHBoxLayout(celulaBanco);
    banco->setContentsMargins(0, 0, 0, 0);
    banco->setSpacing(2);
    banco->addWidget(m_chaves);
    banco->addWidget(adicionar);
    linha1->addLayout(kit::comRotulo(QStringLiteral("Banco"), celulaBanco, this));
    linha1->addLayout(kit::comRotulo(QStringLiteral("Valor"), m_valor, this));
    linha1->addStretch();
    coluna->addLayout(linha1);
    auto *linha2 = new QHBoxLayout;
    linha2->setSpacing(10);
    linha2->addLayout(kit::comRotulo(QStringLiteral("Identificador da Transação (sem espaços, "
                                                    "caracteres especiais ou acentos)"),
                                     m_identificador, this));
    linha2->addLayout(kit::comRotulo(QStringLiteral("Informação Adicional"), m_informacao, this),
                      1);
    coluna->addLayout(linha2);

    m_qrcode->setFixedSize(260, 260);
    m_qrcode->setAlignment(Qt::AlignCenter);
    m_qrcode->setFrameShape(QFrame::StyledPanel);
    m_codigo->setReadOnly(true);
    auto *codigo = new QHBoxLayout;
    codigo->addWidget(m_qrcode, 0, Qt::AlignTop);
    QVBoxLayout *celulaCodigo = kit::comRotulo(QStringLiteral("PIX copia e cola"), m_codigo, this);
    celulaCodigo->setStretchFactor(m_codigo, 1); // the text fills the height left
    codigo->addLayout(celulaCodigo, 1);
    coluna->addLayout(codigo, 1);

    auto *rodape = new QHBoxLayout;
    for (QPushButton *b : {m_gerar, m_copiar, m_imprimir, m_pdf})
        rodape->addWidget(b);
    rodape->addStretch();
    rodape->addWidget(m_fecha);
    coluna->addLayout(rodape);
    // No button is auto-default, so pressing Enter in a field triggers none of them.
    for (QPushButton *b : {m_gerar, m_copiar, m_imprimir, m_pdf, m_fecha})
        b->setAutoDefault(false);
    // These act on a built code and stay disabled until gerarQRCode succeeds.
    for (QPushButton *b : {m_copiar, m_imprimir, m_pdf})
        b->setEnabled(false);

    connect(m_chaves, &QComboBox::activated, this, &TForm28::escolherChave);
    connect(adicionar, &QToolButton::clicked, this, [this] {
        // The register may add or remove rows before the chosen one: the list keeps showing
        // the chosen key where it is still there.
        const QVariant escolhida = m_chaves->currentData(Qt::UserRole);
        Telas::abrir(QStringLiteral("TForm27"));
        // findData gives -1 when the key was removed, leaving the list blank; relerChave then
        // reads the key again, because the register may have changed it.
        if (escolhida.isValid())
            m_chaves->setCurrentIndex(m_chaves->findData(escolhida, Qt::UserRole));
        relerChave();
    });
    m_chaves->installEventFilter(this);
    connect(m_gerar, &QPushButton::clicked, this, &TForm28::gerarQRCode);
    // textEdited fires only on typing, not on setText, so only user edits drop the code.
    for (QLineEdit *e : {m_valor, m_identificador, m_informacao})
        connect(e, &QLineEdit::textEdited, this, &TForm28::descartarCodigo);
    connect(m_chaves, &QComboBox::currentIndexChanged, this, &TForm28::descartarCodigo);
    connect(m_copiar, &QPushButton::clicked, this, &TForm28::copiar);
    connect(m_imprimir, &QPushButton::clicked, this, &TForm28::imprimir);
    connect(m_pdf, &QPushButton::clicked, this, &TForm28::perguntarPdf);
    connect(m_fecha, &QPushButton::clicked, this, &QDialog::close);
    instalarEnterComoTab(this);
}

bool TForm28::escolherChave(int indice)
{
    // Cleared first, so a failed lookup leaves no key to build with.
    m_temChave = false;
    const int id = m_chaves->itemData(indice, Qt::UserRole).toInt();
    Consulta q(QStringLiteral("select chave, tipochave, nbanco from pix where id = :id"));
    q.bind(QStringLiteral(":id"), id);
    const QVector<QVariantList> linhas = q.linhas();
    if (linhas.isEmpty()) {
        // An empty result is either a failed query, shown with its error, or an id that is no
        // longer in `pix`.
        Mensagens::informar(q.falhou() ? q.erro() : QStringLiteral("Chave PIX não encontrado!"));
        return false;
    }
    m_chave = linhas.first().value(0).toString();
    m_tipoChave = linhas.first().value(1).toString();
    m_banco = linhas.first().value(2).toString();
    m_temChave = true;
    return true;
}

void TForm28::relerChave()
{
    // With no selection there is no key; otherwise the row is read again, which picks up changes
    // made in the meantime.
    if (m_chaves->currentIndex() < 0)
        m_temChave = false;
    else
        escolherChave(m_chaves->currentIndex());
}

bool TForm28::eventFilter(QObject *watched, QEvent *event)
{
    // On leaving the list the key is read again, except when focus moves to the list's own popup.
    if (watched == m_chaves && event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
        relerChave();
    return QDialog::eventFilter(watched, event);
}

void TForm28::descartarCodigo()
{
    // The payload marks a built code; with none shown there is nothing to clear.
    if (m_pagina.payload.isEmpty())
        return;
    m_pagina = {};
    m_codigo->clear();
    m_qrcode->clear();
    for (QPushButton *b : {m_copiar, m_imprimir, m_pdf})
        b->setEnabled(false);
}

bool TForm28::gerarQRCode()
{
    // Any previous code is dropped first, so a failed attempt leaves nothing shown.
    descartarCodigo();
    if (!m_temChave) {
        Mensagens::informar(
            QStringLiteral("Escolha em \"Banco\" a chave PIX antes de gerar o QRCode."));
        return false;
    }
    // A blank amount stays 0, which builds a code without an amount, so the payer types it.
    Centavos valor(0);
    const QString digitado = m_valor->text().trimmed();
    if (!digitado.isEmpty()) {
        QString erro;
        const auto lido = money::parseAmount(digitado, money::Syntax::Brazilian, &erro);
        // Parse failures show the parser's message; a negative amount gets its own message.
        if (!lido || *lido < Centavos(0)) {
            Mensagens::informar(lido ? QStringLiteral("O valor do PIX não pode ser negativo.")
                                     : erro);
            m_valor->setFocus();
            return false;
        }
        valor = *lido;
    }
    // The receiver data come from recebedorPix; the key, amount, identifier and information are
    // then set from this screen.
    cobranca::PixEstatico pix = recebedorPix(m_dm);
    pix.chave = m_chave;
    pix.tipoChave = m_tipoChave;
    pix.valorCentavos = valor;
    pix.txid = m_identificador->text();
    pix.info = m_informacao->text();
    // gerar validates the fields and builds the payload; its Portuguese error is shown as it is.
    const cobranca::ResultadoPix r = pix.gerar();
    if (!r.ok()) {
        Mensagens::informar(r.erro);
        return false;
    }
    QString erro;
    const QImage imagem = cobranca::imagemQrCode(r.payload.toUtf8(), 6, &erro);
    if (imagem.isNull()) {
        Mensagens::informar(erro);
        return false;
    }
    m_codigo->setPlainText(r.payload);
    m_qrcode->setPixmap(QPixmap::fromImage(imagem.scaled(
        m_qrcode->size() - QSize(8, 8), Qt::KeepAspectRatio, Qt::FastTransformation)));
    // m_pagina keeps what copy, print and PDF need; the identifier and information are stored
    // trimmed, although they went into the code untrimmed.
    m_pagina = {.entidade = pix.nome,
                .banco = m_banco,
                .valorCentavos = valor,
                .identificador = m_identificador->text().trimmed(),
                .informacao = m_informacao->text().trimmed(),
                .payload = r.payload};
    for (QPushButton *b : {m_copiar, m_imprimir, m_pdf})
        b->setEnabled(true);
    return true;
}

void TForm28::copiar()
{
    if (!m_pagina.payload.isEmpty())
        QGuiApplication::clipboard()->setText(m_pagina.payload);
}

// Returns false when there is no code, or when writing fails, in which case the failure is shown
// to the user.
bool TForm28::salvarPdf(const QString &arquivo)
{
    if (m_pagina.payload.isEmpty())
        return false;
    QString erro;
    if (!cobranca::salvarPaginaPixPdf(arquivo, m_pagina, &erro)) {
        Mensagens::informar(erro);
        return false;
    }
    return true;
}

void TForm28::perguntarPdf()
{
    // Suggests pix.pdf in the program's folder; a cancelled dialog returns an empty name and
    // nothing is saved.
    const QString arquivo = QFileDialog::getSaveFileName(
        this, QStringLiteral("Salvar cobrança PIX"),
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("pix.pdf")),
        QStringLiteral("PDF (*.pdf)"));
    if (!arquivo.isEmpty())
        salvarPdf(arquivo);
}

void TForm28::imprimir()
{
    if (m_pagina.payload.isEmpty())
        return;
    // Prints on A4 at high resolution; the page is drawn only after the print dialog is accepted.
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setPageSize(QPageSize(QPageSize::A4));
    QPrintDialog dialogo(&impressora, this);
    if (dialogo.exec() != QDialog::Accepted)
        return;
    QPainter painter;
    if (!painter.begin(&impressora)) {
        Mensagens::informar(QStringLiteral("Não foi possível imprimir."));
        return;
    }
    QString erro;
    const bool ok = cobranca::desenharPaginaPix(
        painter, QRectF(QPointF(0, 0), impressora.pageRect(QPrinter::DevicePixel).size()),
        impressora.resolution() / 25.4, m_pagina, &erro);
    // The painter is ended before any message is shown, so the print job is finished first.
    painter.end();
    if (!ok)
        Mensagens::informar(erro);
}

} // namespace navelo
