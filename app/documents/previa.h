#pragma once

#include "relatorio.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPrintPreviewWidget;
class QPrinter;

namespace navelo {

// The preview of a computed document, opened maximised: page through, zoom,
// print, save as PDF, close. The document is drawn again for each of them,
// never stored elsewhere.
class Previa : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Previa)

public:
    explicit Previa(const relatorio::Documento &documento, QWidget *parent = nullptr);
    ~Previa() override;

    const relatorio::Documento &documento() const { return m_documento; }
    QPrintPreviewWidget *visao() const { return m_visao; }
    int paginaAtual() const;

    void primeira();
    void anterior();
    void proxima();
    void ultima();
    void aproximar();
    void afastar();
    void imprimir();
    // Asks where to save (proposing the document's title) and writes the PDF.
    void salvarPdf();
    // Writes the PDF at `arquivo`; false after telling the person why.
    bool salvarPdfEm(const QString &arquivo);

    // Shows the document modally, maximised, and returns when it is closed.
    static void mostrar(const relatorio::Documento &documento, QWidget *parent);

private:
    void atualizarPagina();

    relatorio::Documento m_documento;
    QPrinter *m_impressora;
    QPrintPreviewWidget *m_visao;
    QLabel *m_pagina;
};

} // namespace navelo
