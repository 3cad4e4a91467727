/*
 * Builds the fixed-size About dialog: a drawn picture on the left and a column of text labels on
 * the right. The dialog deletes itself when closed. Its destructor resets the global Form24 only
 * if that pointer still refers to this dialog.
 */
#include "aboutscreen.h"

#include "shellicons.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace navelo {

TForm24 *Form24 = nullptr;

TForm24::TForm24(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Form24"));
    setWindowTitle(QStringLiteral("Sobre"));
    setFixedSize(652, 458);
    // Closing the dialog destroys it, which runs the destructor that resets Form24.
    setAttribute(Qt::WA_DeleteOnClose);

    auto *picture = new QLabel(this);
    picture->setPixmap(imagemShell(QStringLiteral("sobre_imagem"), QSize(220, 300)));
    picture->setAlignment(Qt::AlignCenter);

    // The size is set in pixels and word wrap is on, so long lines break within the column beside
    // the picture instead of widening the fixed-size window.
    auto label = [this](const QString &text, int px, bool bold) {
        auto *l = new QLabel(text, this);
        QFont f = l->font();
        f.setPixelSize(px);
        f.setBold(bold);
        l->setFont(f);
        l->setWordWrap(true);
        return l;
    };
    auto *text = new QVBoxLayout;
    text->setSpacing(6);
    for (const char *line : {"Gestão de", "Sindicato de", "Pescadores"})
        text->addWidget(label(QString::fromUtf8(line), 30, true));
    text->addSpacing(14);
    auto *heading = label(QStringLiteral("SOBRE"), 20, true);
    // palette(highlight) makes the heading follow the current style's highlight colour.
    heading->setStyleSheet(QStringLiteral("color: palette(highlight);"));
    text->addWidget(heading);
    text->addWidget(
        label(QStringLiteral("Navelo - Sistema de Gestão de Associações e Sindicatos de "
                             "Pescadores: sócios, documentos do INSS e da pesca, "
                             "mensalidades, plano de contas, boletos e PIX."),
              13, false));
    text->addWidget(label(QStringLiteral("Autor: Equipe Navelo"), 13, false));
    text->addWidget(
        label(QStringLiteral("Contato: suporte pelo e-mail informado na instalação"), 13, false));
    text->addWidget(
        label(QStringLiteral("© 2026 Equipe Navelo. Todos os direitos reservados."), 12, false));
    text->addStretch(1);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(24);
    layout->addWidget(picture);
    // Stretch 1 gives the text column all the leftover width; the picture keeps the width of its
    // 220 × 300 pixmap.
    layout->addLayout(text, 1);
}

TForm24::~TForm24()
{
    // If the global already points to a different About dialog, it is left unchanged.
    if (Form24 == this)
        Form24 = nullptr;
}

} // namespace navelo
