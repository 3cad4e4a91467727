// "Gerar Remessa" and "Ler Retorno" of the slip screen: the batch to and from the bank by file.
#include "slipscreen.h"

#include "apppaths.h"
#include "lotecnab.h"
#include "mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>

#include <optional>

namespace navelo {

namespace {

// The remittance's number, asked until it is a whole number from 1; nothing on Cancel.
std::optional<int> perguntarNumeroRemessa(QWidget *pai)
{
    // Starts at 1. After a bad entry the dialog shows that entry again, so it can be corrected.
    QString resposta = QStringLiteral("1");
    for (;;) {
        QInputDialog pergunta(pai);
        pergunta.setObjectName(QStringLiteral("NumRemessa"));
        pergunta.setWindowTitle(QStringLiteral("Num. Remessa"));
        pergunta.setLabelText(QStringLiteral("Informe o Numero da Remessa :"));
        pergunta.setOkButtonText(QStringLiteral("OK"));
        pergunta.setCancelButtonText(QStringLiteral("Cancelar"));
        pergunta.setTextValue(resposta);
        // Wide enough for the title in the window's frame.
        if (auto *campo = pergunta.findChild<QLineEdit *>())
            campo->setMinimumWidth(260);
        // Cancel or closing the dialog returns nothing, and gerarRemessa then stops without
        // writing a file.
        if (pergunta.exec() != QDialog::Accepted)
            return std::nullopt;
        resposta = pergunta.textValue().trimmed();
        bool ok = false;
        // toInt fails on empty text or text like "1a". A parse of 0 or a negative number is
        // refused too, so "0" brings back the message and the dialog.
        const int numero = resposta.toInt(&ok);
        if (ok && numero > 0)
            return numero;
        Mensagens::informar(QStringLiteral("Número da remessa inválido: \"%1\". Informe um número "
                                           "inteiro a partir de 1.")
                                .arg(resposta));
    }
}

// A path typed on the screen; a relative one is taken from the program's folder.
QString caminhoDaTela(const QLineEdit *campo)
{
    const QString texto = QDir::fromNativeSeparators(campo->text().trimmed());
    if (texto.isEmpty())
        return {};
    // absoluteFilePath keeps an absolute path as typed and resolves a relative one against the
    // program's folder. An empty field returns empty, so callers can tell "nothing typed".
    return QDir(ObterDiretorioDoExecutavel()).absoluteFilePath(texto);
}

// Boxes are found by caption, so these captions must match the ones created in the TForm29
// constructor exactly. A caption not found reads as unchecked.
bool marcada(const QList<QCheckBox *> &marcas, const QString &legenda)
{
    for (const QCheckBox *c : marcas)
        if (c->text() == legenda)
            return c->isChecked();
    return false;
}

} // namespace

bool TForm29::gerarRemessa()
{
    // m_bancoId stays 0 until escolherBanco has loaded a bank row.
    if (m_bancoId == 0) {
        Mensagens::informar(QStringLiteral("Identifique o banco!"));
        return false;
    }
    const QString pasta = caminhoDaTela(campo(QStringLiteral("Path Arquivo de Remessa")));
    if (pasta.isEmpty()) {
        Mensagens::informar(QStringLiteral("Informe o \"Path Arquivo de Remessa\"."));
        return false;
    }
    // Every screen value is trimmed before it goes into the remittance.
    auto texto = [this](const QString &nome) { return campo(nome)->text().trimmed(); };
    const cobranca::BancoConfig banco = configuracaoBanco();
    const cobranca::Beneficiario beneficiario{texto(QStringLiteral("Beneficiário/Nome")),
                                              texto(QStringLiteral("Beneficiário/CNPJ"))};
    QList<cobranca::TituloRemessa> titulos;
    titulos.reserve(m_lote.size());
    for (const cobranca::TituloFicha &t : m_lote)
        titulos << cobranca::tituloRemessa(t);
    cobranca::ConfiguracaoRemessa config;
    // Any choice other than exactly CNAB240 gives the 400-position layout.
    config.layout = m_versaoCnab->currentText() == QLatin1String("CNAB240") ? 240 : 400;
    // Empty or non-numeric version fields give 0. The validator on these fields allows only
    // digits, but allows empty.
    config.versaoArquivo = texto(QStringLiteral("L.V. Arquivo")).toInt();
    config.versaoLote = texto(QStringLiteral("L.V. Lote")).toInt();
    config.prefixo = texto(QStringLiteral("Prefix Remessa"));
    config.codigoTransmissao = texto(QStringLiteral("Codigo de Transmissão"));
    config.densidade = texto(QStringLiteral("Densidade Gravação"));
    config.removerAcentos = marcada(m_marcas, QStringLiteral("Remover Acentuação Remessa"));

    // What the bank's layout refuses is told before the number is asked for nothing.
    const cobranca::Remessa ensaio = cobranca::gerarRemessa(banco, beneficiario, titulos, config);
    if (!ensaio.ok()) {
        Mensagens::informar(ensaio.erro);
        return false;
    }
    // The number is asked only after the trial build passed, so a refused layout never asks for
    // it.
    const std::optional<int> numero = perguntarNumeroRemessa(this);
    if (!numero)
        return false;
    config.numero = *numero;
    // Built again with the number. It can still fail, and then its own error is the one shown.
    const cobranca::Remessa remessa = cobranca::gerarRemessa(banco, beneficiario, titulos, config);
    QString caminho;
    // erro starts with the build's error, so a failed build and a failed write each report their
    // own text.
    QString erro = remessa.erro;
    if (!remessa.ok() || !cobranca::gravarRemessa(remessa, pasta, caminho, erro)) {
        Mensagens::informar(erro);
        return false;
    }
    Mensagens::informar(QStringLiteral("Remessa gerada em: ") + QDir::toNativeSeparators(caminho));
    return true;
}

bool TForm29::lerRetorno()
{
    QLineEdit *campoRetorno = campo(QStringLiteral("Path de Retorno + Arquivo"));
    QString arquivo = caminhoDaTela(campoRetorno);
    const QFileInfo info(arquivo);
    if (!info.isFile()) {
        // A folder (or nothing yet) on the screen: the person picks the file, from the
        // nearest folder that exists.
        QString inicio = info.isDir() ? arquivo : info.absolutePath();
        // An empty field, or a parent folder that also does not exist, starts the chooser in the
        // program's folder.
        if (arquivo.isEmpty() || !QFileInfo(inicio).isDir())
            inicio = ObterDiretorioDoExecutavel();
        QFileDialog escolha(this, QStringLiteral("Arquivo de retorno"), inicio);
        escolha.setObjectName(QStringLiteral("ArquivoRetorno"));
        escolha.setFileMode(QFileDialog::ExistingFile);
        escolha.setNameFilters({QStringLiteral("Arquivos de retorno (*.ret *.RET *.txt *.TXT)"),
                                QStringLiteral("Todos os arquivos (*)")});
        if (escolha.exec() != QDialog::Accepted || escolha.selectedFiles().isEmpty())
            return false;
        arquivo = escolha.selectedFiles().first();
        // The chosen file goes back into the field, so the next read goes straight to it.
        campoRetorno->setText(QDir::toNativeSeparators(arquivo));
    }
    // Nothing half-read reaches the batch: it changes only once the whole file is good.
    cobranca::Retorno retorno = cobranca::lerArquivoRetorno(arquivo);
    QString erro = retorno.erro;
    if (erro.isEmpty())
        erro = cobranca::conferirRetorno(
            retorno, m_bancoId == 0 ? QString() : m_numeroBanco,
            campo(QStringLiteral("Beneficiário/CNPJ"))->text(),
            marcada(m_marcas, QStringLiteral("Ler Cedente do Arq. Retorno")));
    if (!erro.isEmpty()) {
        Mensagens::informar(erro);
        return false;
    }
    // Nosso número is read whole or not depending on the "Ler Nosso Número Completo" box. This
    // runs before the titles are copied into the batch.
    cobranca::lerNossoNumero(retorno.titulos,
                             marcada(m_marcas, QStringLiteral("Ler Nosso Número Completo")));
    // The batch is replaced by the returned titles, and the slips built before are dropped.
    m_lote.clear();
    for (const cobranca::TituloRetorno &t : retorno.titulos)
        m_lote << cobranca::tituloDoRetorno(t);
    QString caminho;
    // The report goes to m_pasta, the program's folder set in the constructor. If writing it
    // fails, the batch has already been replaced.
    if (!cobranca::gravarRelatorioRetorno(retorno.titulos, m_pasta, caminho, erro)) {
        Mensagens::informar(erro);
        return false;
    }
    Mensagens::informar(QStringLiteral("Retorno processado em: ") + caminho);
    return true;
}

} // namespace navelo
