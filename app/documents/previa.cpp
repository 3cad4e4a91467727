/*
 * Shows a relatorio::Documento in a modal dialog with a print preview, page navigation, zoom,
 * printing and PDF saving. The dialog stores the document and one high-resolution printer set to
 * its paper with no margins. The preview widget asks for pages through paintRequested, which draws
 * the stored document onto that printer, and previewChanged refreshes the page label. Printing
 * uses a separate printer set up the same way, and saving goes through relatorio::gravarPdf.
 * mostrar opens the dialog maximised and blocks until it closes.
 */
#include "previa.h"

#include "mensagens.h"

#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QStandardPaths>
#include <QToolBar>
#include <QVBoxLayout>

namespace navelo {

namespace {

// The printer draws on the whole sheet: the document keeps its own margins.
void prepararImpressora(QPrinter &impressora, const relatorio::Documento &documento)
{
    // Full-page mode and zero margins let the document's own margins and millimetre coordinates
    // map straight onto the sheet.
    impressora.setFullPage(true);
    impressora.setPageLayout(QPageLayout(QPageSize(documento.papel, QPageSize::Millimeter),
                                         QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                         QPageLayout::Millimeter));
    impressora.setDocName(documento.titulo);
}

} // namespace

Previa::Previa(const relatorio::Documento &documento, QWidget *parent)
    : QDialog(parent), m_documento(documento), m_impressora(new QPrinter(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("Previa"));
    setWindowTitle(documento.titulo);
    prepararImpressora(*m_impressora, m_documento);
    auto *coluna = new QVBoxLayout(this);
    // A tool bar folds what does not fit behind its arrow instead of
    // squeezing the captions.
    auto *barra = new QToolBar(this);
    barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Each caption is paired with a member slot and connected in the loop below, so adding an
    // entry is enough to add a button.
    const QList<std::pair<QString, void (Previa::*)()>> acoes = {
        {QStringLiteral("Primeira"), &Previa::primeira},
        {QStringLiteral("Anterior"), &Previa::anterior},
        {QStringLiteral("Próxima"), &Previa::proxima},
        {QStringLiteral("Última"), &Previa::ultima},
        {QStringLiteral("Aumentar"), &Previa::aproximar},
        {QStringLiteral("Diminuir"), &Previa::afastar},
        {QStringLiteral("Imprimir"), &Previa::imprimir},
        {QStringLiteral("Salvar PDF"), &Previa::salvarPdf},
    };
    for (const auto &[legenda, acao] : acoes) {
        QAction *a = barra->addAction(legenda);
        connect(a, &QAction::triggered, this, acao);
    }
    m_pagina = new QLabel(barra);
    m_pagina->setContentsMargins(12, 0, 12, 0);
    barra->addWidget(m_pagina);
    // The expanding spacer pushes the "Fecha" action to the far end of the bar.
    auto *mola = new QWidget(barra);
    mola->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    barra->addWidget(mola);
    connect(barra->addAction(QStringLiteral("Fecha")), &QAction::triggered, this, &QDialog::close);
    coluna->addWidget(barra);
    m_visao = new QPrintPreviewWidget(m_impressora, this);
    // The preview calls this each time it renders, handing over its printer, and the stored
    // document is drawn onto it.
    connect(m_visao, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter *p) { relatorio::desenhar(m_documento, *p); });
    connect(m_visao, &QPrintPreviewWidget::previewChanged, this, &Previa::atualizarPagina);
    m_visao->setZoomMode(QPrintPreviewWidget::FitToWidth);
    coluna->addWidget(m_visao, 1);
    // The size it takes where the window system does not maximise it, and
    // when the person restores it: most of the screen, so a page can be read.
    if (const QScreen *tela = parent ? parent->screen() : QGuiApplication::primaryScreen())
        resize(tela->availableGeometry().size() * 0.9);
}

// The preview widget is deleted before the printer it was built on, so it never outlives that
// printer.
Previa::~Previa()
{
    delete m_visao;
    delete m_impressora;
}

int Previa::paginaAtual() const
{
    return m_visao->currentPage();
}

void Previa::atualizarPagina()
{
    // The preview numbers its pages from 1.
    m_pagina->setText(
        QStringLiteral("Página %1 de %2").arg(m_visao->currentPage()).arg(m_visao->pageCount()));
}

void Previa::primeira()
{
    m_visao->setCurrentPage(1);
    atualizarPagina();
}

void Previa::anterior()
{
    // The page is clamped at 1, so "Anterior" on the first page stays there.
    m_visao->setCurrentPage(qMax(1, m_visao->currentPage() - 1));
    atualizarPagina();
}

void Previa::proxima()
{
    // The page is clamped at pageCount, so "Próxima" on the last page stays there.
    m_visao->setCurrentPage(qMin(m_visao->pageCount(), m_visao->currentPage() + 1));
    atualizarPagina();
}

void Previa::ultima()
{
    m_visao->setCurrentPage(m_visao->pageCount());
    atualizarPagina();
}

void Previa::aproximar()
{
    m_visao->zoomIn();
}

void Previa::afastar()
{
    m_visao->zoomOut();
}

void Previa::imprimir()
{
    // A fresh printer keeps the choices made in the print dialog away from the preview's printer.
    QPrinter impressora(QPrinter::HighResolution);
    prepararImpressora(impressora, m_documento);
    QPrintDialog dialogo(&impressora, this);
    if (dialogo.exec() != QDialog::Accepted)
        return;
    if (!relatorio::desenhar(m_documento, impressora))
        Mensagens::informar(QStringLiteral("Não foi possível imprimir o documento."));
}

void Previa::salvarPdf()
{
    const QString pasta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The dialog suggests a file named after the title in the Documents folder. Cancelling returns
    // an empty name, so nothing is written.
    const QString arquivo = QFileDialog::getSaveFileName(
        this, QStringLiteral("Salvar PDF"),
        QDir(pasta).filePath(m_documento.titulo + QStringLiteral(".pdf")),
        QStringLiteral("PDF (*.pdf)"));
    if (!arquivo.isEmpty())
        salvarPdfEm(arquivo);
}

// This returns whether the PDF was written; on failure it shows the error text that gravarPdf
// filled in.
bool Previa::salvarPdfEm(const QString &arquivo)
{
    QString erro;
    if (relatorio::gravarPdf(m_documento, arquivo, &erro))
        return true;
    Mensagens::informar(erro);
    return false;
}

void Previa::mostrar(const relatorio::Documento &documento, QWidget *parent)
{
    Previa previa(documento, parent);
    // The window is maximised before exec, and the 90% size set in the constructor is what it
    // returns to when restored.
    previa.setWindowState(previa.windowState() | Qt::WindowMaximized);
    previa.exec();
}

} // namespace navelo
