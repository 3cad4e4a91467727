/*
 * Lays out printable bank slips for a batch of titles. montarFichas first works out each title's
 * numbers with calcularBoleto, the bank code with its check digit and, in the PIX layout, a QR
 * image; it stops at the first title that fails. Each title becomes a Ficha that the drawing
 * helpers only read. Each section builder draws into a Faixa from a top y in millimetres and
 * returns the y below what it drew, so passing that y on stacks the sections. The LayoutBoleto
 * picks which sections are stacked and in what order, and each title's Faixa is added to one
 * relatorio::Composicao.
 */
#include "fichaboleto.h"

#include "desenho.h"

namespace navelo::cobranca {

namespace {

// CPF, CNPJ and CEP as people read them ("123.456.789-09", "88790-000"),
// whether they came with their punctuation or as bare digits; anything else
// is printed as given.
QString comMascara(const QString &valor, const QList<std::pair<int, QChar>> &cortes, int tamanho)
{
    // Digits are kept while blanks, points, hyphens and slashes are dropped. Any other character
    // means the text is not a bare number, so it comes back as given.
    QString digitos;
    for (const QChar c : valor) {
        if (c.isDigit())
            digitos.append(c);
        else if (!c.isSpace() && c != u'.' && c != u'-' && c != u'/')
            return valor;
    }
    // A wrong digit count also returns the input unchanged, which is how documentoLegivel tells
    // that a mask did not apply.
    if (digitos.size() != tamanho)
        return valor;
    // Cuts are inserted from the last position backwards so that each insert leaves the earlier
    // offsets valid. For "12345678909": '-' at 9, then '.' at 6, then '.' at 3 gives
    // "123.456.789-09".
    for (auto it = cortes.crbegin(); it != cortes.crend(); ++it)
        digitos.insert(it->first, it->second);
    return digitos;
}

QString documentoLegivel(const QString &documento)
{
    // The 11-digit CPF mask is tried first, and an unchanged result sends the text to the 14-digit
    // CNPJ mask. A CPF that already carries its mask comes back equal, and the CNPJ try then
    // returns it unchanged as well.
    const QString s = comMascara(documento, {{3, u'.'}, {6, u'.'}, {9, u'-'}}, 11);
    return s != documento
               ? s
               : comMascara(documento, {{2, u'.'}, {5, u'.'}, {8, u'/'}, {12, u'-'}}, 14);
}

QString cepLegivel(const QString &cep)
{
    return comMascara(cep, {{5, u'-'}}, 8);
}

using relatorio::Faixa;
using relatorio::Fonte;

const Fonte kLegenda{5.5};
const Fonte kValor{8};
const Fonte kValorNegrito{8, true};
// Monospaced, so fixed-width lines such as the invoice detail and the broken PIX code keep their
// columns.
const Fonte kMono{6.5, false, QStringLiteral("DejaVu Sans Mono")};

// A4 with the kit's margins leaves 197.3 mm; the slips use 196 of it.
constexpr double kLargura = 196.0;
constexpr double kLinha = 7.5; // height of one captioned box

QString brl(Centavos c)
{
    return money::formatAmount(c, money::Style::Grouped);
}

QString data(const QDate &d)
{
    // An invalid date prints as an empty box.
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Everything one slip prints, worked out once.
struct Ficha
{
    // Both pointers borrow from the LoteFichas given to montarFichas, so a Ficha must not outlive
    // that batch.
    const LoteFichas *lote = nullptr;
    const TituloFicha *t = nullptr;
    ResultadoBoleto numeros;
    QString codigoBanco; // "001-9"
    // Null unless the layout is lPadraoPIX and the title has a PIX code; partePix prints a notice
    // in its place when it is null.
    QImage qr;
    // Box heights: booklets use smaller ones so that three fit an A4 page.
    double linha = kLinha;
    double instrucao = 6.0;
    double pagador = 14.0;
};

// A box with its small caption at the top and its value at the bottom.
void campo(Faixa &f, double x, double y, double w, double h, const QString &legenda,
           const QString &valor, bool negrito = false, Qt::Alignment alinhamento = Qt::AlignLeft,
           const QString &nome = QString())
{
    f.caixa({x, y, w, h});
    f.texto({x + 0.8, y + 0.3, w - 1.6, 2.4}, legenda, kLegenda);
    // The value sits 4 mm above the box's bottom but never closer than 2.5 mm to its top. A 7.5 mm
    // box puts it at 3.5 mm; a 6.2 mm booklet box gives 2.2, raised to 2.5 mm.
    f.texto({x + 0.8, y + qMax(2.5, h - 4.0), w - 1.6, 3.7}, valor,
            negrito ? kValorNegrito : kValor, alinhamento | Qt::AlignTop, nome);
}

// Logo (or the bank's name), the bank's code and a text on the right.
void cabecalhoBanco(Faixa &f, const Ficha &c, double x, double y, double w, const QString &direita,
                    const Fonte &fonteDireita, const QString &nomeDireita = QString())
{
    const BancoFicha &b = c.lote->banco;
    if (!b.logo.isNull()) {
        const double altura = 7.0;
        // The logo is scaled to 7 mm high with its aspect ratio kept, and capped at 38 mm so it
        // stays left of the divider at 39 mm; qMax guards against a zero height. A 300×100 logo
        // comes out 21 mm wide.
        const double largura = qMin(38.0, altura * b.logo.width() / qMax(1, b.logo.height()));
        f.figura({x, y, largura, altura}, b.logo);
    } else {
        f.texto({x, y + 2.5, 38, 5}, b.nome, {9, true});
    }
    // Fixed columns: a divider at 39 mm, an 18 mm bank-code cell, a divider at 57 mm, then the
    // right text out to `w`. Callers rely on the header being 8 mm tall when they advance y.
    f.linha({x + 39, y + 1}, {x + 39, y + 8});
    f.texto({x + 39, y + 2.2, 18, 6}, c.codigoBanco, {13, true}, Qt::AlignHCenter,
            QStringLiteral("codigo_banco"));
    f.linha({x + 57, y + 1}, {x + 57, y + 8});
    f.texto({x + 58, y + 3.2, w - 58, 5}, direita, fonteDireita, Qt::AlignRight, nomeDireita);
    f.linha({x, y + 8}, {x + w, y + 8});
}

// A frame around parts already placed: four lines, since a box would paint over them.
void moldura(Faixa &f, const QRectF &r)
{
    f.linha(r.topLeft(), r.topRight());
    f.linha(r.topRight(), r.bottomRight());
    f.linha(r.bottomLeft(), r.bottomRight());
    f.linha(r.topLeft(), r.bottomLeft());
}

QString beneficiarioLinha(const Pessoa &b)
{
    QString s = b.nome;
    if (!b.documento.isEmpty())
        s += QStringLiteral(" - CNPJ/CPF: ") + documentoLegivel(b.documento);
    return s;
}

QString enderecoDe(const Pessoa &p)
{
    QStringList partes;
    QString rua = p.endereco;
    if (!p.numero.isEmpty())
        rua += QStringLiteral(", ") + p.numero;
    if (!p.complemento.isEmpty())
        rua += QStringLiteral(" ") + p.complemento;
    // Street, number and complement form the first part and the neighbourhood the second, joined
    // by " - ".
    partes << rua.trimmed();
    if (!p.bairro.isEmpty())
        partes << p.bairro;
    return partes.join(QStringLiteral(" - "));
}

QString cidadeDe(const Pessoa &p)
{
    QString s;
    if (!p.cep.isEmpty())
        s = QStringLiteral("CEP: ") + cepLegivel(p.cep) + QStringLiteral(" ");
    s += p.cidade;
    if (!p.uf.isEmpty())
        s += QStringLiteral(" - ") + p.uf;
    // The CEP comes first, then city and state; the trim removes the blank left at either end when
    // a part is missing.
    return s.trimmed();
}

QString instrucoes(const TituloFicha &t)
{
    QStringList linhas;
    // The interest line counts from dataMoraJuros when that date is set and from the due date
    // otherwise. The computed lines come before the free-text instructions and the message.
    if (t.moraJuros > Centavos(0))
        linhas << QStringLiteral("Após %1, cobrar juros de R$ %2 ao mês.")
                      .arg(data(t.dataMoraJuros.isValid() ? t.dataMoraJuros : t.titulo.vencimento),
                           brl(t.moraJuros));
    if (t.percentualMulta > 0)
        linhas << QStringLiteral("Após o vencimento, cobrar multa de %1%.")
                      .arg(money::formatNumber(t.percentualMulta, 6));
    if (t.desconto > Centavos(0))
        linhas << QStringLiteral("Conceder desconto de R$ %1.").arg(brl(t.desconto));
    if (t.abatimento > Centavos(0))
        linhas << QStringLiteral("Conceder abatimento de R$ %1.").arg(brl(t.abatimento));
    // Free-text instructions are trimmed and blank ones are dropped, so the paragraph has no empty
    // lines.
    for (const QString &s : {t.instrucao1, t.instrucao2})
        if (!s.trimmed().isEmpty())
            linhas << s.trimmed();
    if (!t.mensagem.trimmed().isEmpty())
        linhas << t.mensagem.trimmed();
    return linhas.join(u'\n');
}

// A text with no blanks (the PIX code) broken every `n` characters.
QString quebrado(const QString &s, int n)
{
    QStringList partes;
    // `n` must be positive. A 200-character code with n = 80 gives lines of 80, 80 and 40
    // characters.
    for (int i = 0; i < s.size(); i += n)
        partes << s.mid(i, n);
    return partes.join(u'\n');
}

void barras(Faixa &f, const Ficha &c, double x, double y, const MedidasCodigoBarras &m = {})
{
    // The box is sized from the same MedidasCodigoBarras used to draw the bars, so narrower bars
    // also shrink the area reserved for them.
    const QSizeF tamanho = tamanhoCodigoBarrasMm(m);
    f.barras({x, y, tamanho.width(), tamanho.height()},
             barrasCodigoBarras(c.numeros.codigoBarras, nullptr, m), QStringLiteral("barras"));
}

double rodape(Faixa &f, const Ficha &c, double x, double y, double w)
{
    // With no software-house text nothing is drawn and y comes back unchanged.
    if (c.lote->softwareHouse.isEmpty())
        return y;
    return f.texto({x, y, w, 2.5}, c.lote->softwareHouse, {5}, Qt::AlignRight);
}

// The FEBRABAN "ficha de compensação" in width `w` (the right column narrower on booklets).
double fichaCompensacao(Faixa &f, const Ficha &c, double x, double y, double w)
{
    const TituloFicha &t = *c.t;
    const Pessoa &b = c.lote->beneficiario;
    // The right column is 48 mm when the width is 180 mm or more, and 40 mm in the booklet. The
    // booklet ficha gets 196 − 45 − 4 = 147 mm, and there the line also uses a smaller font.
    const double dir = w >= 180 ? 48 : 40;
    const double esq = w - dir;
    cabecalhoBanco(f, c, x, y, w, c.numeros.linhaDigitavel, {w >= 180 ? 10.5 : 8.5, true},
                   QStringLiteral("linha_digitavel"));
    y += 8;
    campo(f, x, y, esq, c.linha, QStringLiteral("Local de pagamento"),
          c.lote->banco.localPagamento);
    campo(f, x + esq, y, dir, c.linha, QStringLiteral("Vencimento"), data(t.titulo.vencimento),
          true, Qt::AlignRight);
    y += c.linha;
    campo(f, x, y, esq, c.linha, QStringLiteral("Beneficiário"), beneficiarioLinha(b));
    campo(f, x + esq, y, dir, c.linha, QStringLiteral("Agência / Código do beneficiário"),
          c.numeros.agenciaCodigo, false, Qt::AlignRight);
    y += c.linha;
    // The left column is split into five equal cells: at full width esq is 148 mm, so each cell is
    // 29.6 mm.
    const double q = esq / 5;
    campo(f, x, y, q, c.linha, QStringLiteral("Data do documento"), data(t.titulo.emissao));
    campo(f, x + q, y, q, c.linha, QStringLiteral("Nº do documento"), t.titulo.numeroDocumento);
    campo(f, x + 2 * q, y, q, c.linha, QStringLiteral("Espécie doc."), t.especieDoc);
    campo(f, x + 3 * q, y, q, c.linha, QStringLiteral("Aceite"),
          t.aceite ? QStringLiteral("S") : QStringLiteral("N"));
    campo(f, x + 4 * q, y, q, c.linha, QStringLiteral("Data processamento"), data(t.processamento));
    campo(f, x + esq, y, dir, c.linha, QStringLiteral("Nosso número"), c.numeros.nossoNumero, false,
          Qt::AlignRight);
    y += c.linha;
    campo(f, x, y, q, c.linha, QStringLiteral("Uso do banco"), QString());
    campo(f, x + q, y, q, c.linha, QStringLiteral("Carteira"), c.lote->banco.config.carteira);
    campo(f, x + 2 * q, y, q, c.linha, QStringLiteral("Espécie"), QStringLiteral("R$"));
    campo(f, x + 3 * q, y, q, c.linha, QStringLiteral("Quantidade"), QString());
    campo(f, x + 4 * q, y, q, c.linha, QStringLiteral("Valor"), QString());
    campo(f, x + esq, y, dir, c.linha, QStringLiteral("(=) Valor do documento"),
          brl(t.titulo.valorCentavos), true, Qt::AlignRight);
    y += c.linha;
    // The instruction box is as tall as the five right-column boxes stacked beside it: 5 × 6 = 30
    // mm normally, 5 × 4.8 = 24 mm in a booklet.
    const double blocoInstrucoes = 5 * c.instrucao;
    f.caixa({x, y, esq, blocoInstrucoes});
    f.texto({x + 0.8, y + 0.3, esq - 1.6, 2.4},
            QStringLiteral("Instruções (texto de responsabilidade do beneficiário)"), kLegenda);
    f.paragrafo({x + 0.8, y + 3.2, esq - 1.6, 0}, instrucoes(t), {7});
    const QStringList direita = {
        QStringLiteral("(-) Desconto / Abatimento"), QStringLiteral("(-) Outras deduções"),
        QStringLiteral("(+) Mora / Multa"), QStringLiteral("(+) Outros acréscimos"),
        QStringLiteral("(=) Valor cobrado")};
    for (int i = 0; i < direita.size(); ++i)
        campo(f, x + esq, y + i * c.instrucao, dir, c.instrucao, direita[i], QString());
    y += blocoInstrucoes;
    const Pessoa &p = t.pagador;
    f.caixa({x, y, w, c.pagador});
    f.texto({x + 0.8, y + 0.3, 20, 2.4}, QStringLiteral("Pagador"), kLegenda);
    // The payer's name starts at 12 mm, beside the caption and not below it, so that three text
    // lines fit in the box.
    f.texto({x + 12, y + 0.6, w - 13, 3.5},
            p.nome + (p.documento.isEmpty()
                          ? QString()
                          : QStringLiteral(" - CPF/CNPJ: ") + documentoLegivel(p.documento)),
            kValorNegrito, Qt::AlignLeft, QStringLiteral("pagador"));
    f.texto({x + 12, y + 4.0, w - 13, 3.5}, enderecoDe(p), kValor);
    f.texto({x + 12, y + 7.3, w - 13, 3.5}, cidadeDe(p), kValor);
    f.texto({x + w * 0.6, y + c.pagador - 3.0, 30, 2.4}, QStringLiteral("Sacador/Avalista"),
            kLegenda);
    y += c.pagador;
    f.texto({x + w - 90, y + 0.5, 90, 2.5},
            QStringLiteral("Autenticação mecânica - Ficha de Compensação"), kLegenda,
            Qt::AlignRight);
    barras(f, c, x, y + 3.5);
    // This advance must match the default measures, because barras() above was called with a
    // default MedidasCodigoBarras.
    y += 3.5 + tamanhoCodigoBarrasMm().height() + 1;
    return rodape(f, c, x, y, w);
}

// The payer's receipt ("recibo do pagador").
double reciboPagador(Faixa &f, const Ficha &c, double x, double y, double w)
{
    const TituloFicha &t = *c.t;
    // The receipt always uses full-size boxes (kLinha, not c.linha), since booklets never draw it.
    const double dir = 48;
    const double esq = w - dir;
    cabecalhoBanco(f, c, x, y, w, QStringLiteral("Recibo do Pagador"), {10, true});
    y += 8;
    campo(f, x, y, esq, kLinha, QStringLiteral("Beneficiário"),
          beneficiarioLinha(c.lote->beneficiario));
    campo(f, x + esq, y, dir, kLinha, QStringLiteral("Vencimento"), data(t.titulo.vencimento), true,
          Qt::AlignRight);
    y += kLinha;
    campo(f, x, y, esq, kLinha, QStringLiteral("Pagador"), t.pagador.nome);
    campo(f, x + esq, y, dir, kLinha, QStringLiteral("Nosso número"), c.numeros.nossoNumero, false,
          Qt::AlignRight);
    y += kLinha;
    // Four cells across the left column: 148 / 4 = 37 mm each at full width.
    const double q = esq / 4;
    campo(f, x, y, q, kLinha, QStringLiteral("Agência / Código do beneficiário"),
          c.numeros.agenciaCodigo);
    campo(f, x + q, y, q, kLinha, QStringLiteral("Nº do documento"), t.titulo.numeroDocumento);
    campo(f, x + 2 * q, y, q, kLinha, QStringLiteral("Espécie"), QStringLiteral("R$"));
    campo(f, x + 3 * q, y, q, kLinha, QStringLiteral("Data do documento"), data(t.titulo.emissao));
    campo(f, x + esq, y, dir, kLinha, QStringLiteral("(=) Valor do documento"),
          brl(t.titulo.valorCentavos), true, Qt::AlignRight);
    y += kLinha;
    f.caixa({x, y, esq, 14});
    f.texto({x + 0.8, y + 0.3, esq - 1.6, 2.4}, QStringLiteral("Demonstrativo"), kLegenda);
    f.paragrafo({x + 0.8, y + 3.2, esq - 1.6, 0}, t.mensagem.trimmed(), {7});
    campo(f, x + esq, y, dir, 14, QStringLiteral("Autenticação mecânica"), QString());
    // The 14 mm Demonstrativo row plus a 1 mm gap.
    return y + 14 + 1;
}

double corte(Faixa &f, double x, double y, double w)
{
    // Dashes are 1.5 mm long every 3 mm, with the last one clipped at the right edge. The 6 mm
    // returned leaves room for the caption under the line.
    for (double d = x; d < x + w; d += 3)
        f.linha({d, y + 2}, {qMin(d + 1.5, x + w), y + 2});
    f.texto({x + w - 40, y + 2.4, 40, 2.4}, QStringLiteral("Corte na linha pontilhada"), kLegenda,
            Qt::AlignRight);
    return y + 6;
}

// The beneficiary's name and address above an invoice or a statement.
double cabecalhoBeneficiario(Faixa &f, const Ficha &c, double x, double y, double w)
{
    const Pessoa &b = c.lote->beneficiario;
    f.texto({x, y, w, 5}, b.nome, {12, true});
    y += 5.5;
    QStringList linhas;
    if (!b.documento.isEmpty())
        linhas << QStringLiteral("CNPJ: ") + documentoLegivel(b.documento);
    linhas << enderecoDe(b) << cidadeDe(b);
    if (!b.telefone.isEmpty())
        linhas << QStringLiteral("Telefone: ") + b.telefone;
    // Empty parts are removed so the join leaves no doubled "·" separators.
    linhas.removeAll(QString());
    f.texto({x, y, w, 3.5}, linhas.join(QStringLiteral("  ·  ")), kValor);
    return y + 5;
}

double fatura(Faixa &f, const Ficha &c, double x, double y, double w, bool detalhada)
{
    const TituloFicha &t = *c.t;
    // The top is remembered so the frame can be drawn around the contents once their height is
    // known; the contents are inset by 2 mm.
    const double topo = y;
    y = cabecalhoBeneficiario(f, c, x + 2, y + 2, w - 4);
    f.texto({x + 2, y, w - 4, 5}, QStringLiteral("FATURA"), {12, true}, Qt::AlignHCenter);
    y += 6;
    // The box is drawn with an empty value. The name and the address are placed by hand at 3.3 and
    // 6.8 mm so that two lines fit in 11 mm.
    campo(f, x + 2, y, w - 4, 11, QStringLiteral("Pagador"), QString());
    f.texto({x + 3, y + 3.3, w - 6, 3.5},
            t.pagador.nome +
                (t.pagador.documento.isEmpty()
                     ? QString()
                     : QStringLiteral(" - CPF/CNPJ: ") + documentoLegivel(t.pagador.documento)),
            kValorNegrito);
    f.texto({x + 3, y + 6.8, w - 6, 3.5},
            enderecoDe(t.pagador) + QStringLiteral("  ") + cidadeDe(t.pagador), kValor);
    y += 11;
    const double q = (w - 4) / 4;
    campo(f, x + 2, y, q, kLinha, QStringLiteral("Nº do documento"), t.titulo.numeroDocumento);
    campo(f, x + 2 + q, y, q, kLinha, QStringLiteral("Emissão"), data(t.titulo.emissao));
    campo(f, x + 2 + 2 * q, y, q, kLinha, QStringLiteral("Vencimento"), data(t.titulo.vencimento));
    campo(f, x + 2 + 3 * q, y, q, kLinha, QStringLiteral("Valor"), brl(t.titulo.valorCentavos),
          true, Qt::AlignRight);
    y += kLinha + 1.5;
    if (detalhada) {
        // Each detail line takes 3 mm in the monospaced font.
        for (const QString &l : t.detalhe) {
            f.texto({x + 3, y, w - 6, 3}, l, kMono);
            y += 3;
        }
        y += 1;
    }
    if (!t.mensagem.trimmed().isEmpty())
        y = f.paragrafo({x + 3, y, w - 6, 0}, t.mensagem.trimmed(), {8}) + 1;
    moldura(f, {x, topo, w, y - topo});
    return y + 1;
}

double comprovanteEntrega(Faixa &f, const Ficha &c, double x, double y, double w)
{
    const TituloFicha &t = *c.t;
    cabecalhoBanco(f, c, x, y, w, QStringLiteral("Comprovante de Entrega"), {10, true});
    y += 8;
    // Quarter columns: the first field of each row spans two quarters, the others one each.
    const double q = w / 4;
    campo(f, x, y, 2 * q, kLinha, QStringLiteral("Beneficiário"), c.lote->beneficiario.nome);
    campo(f, x + 2 * q, y, q, kLinha, QStringLiteral("Nosso número"), c.numeros.nossoNumero);
    campo(f, x + 3 * q, y, q, kLinha, QStringLiteral("Vencimento"), data(t.titulo.vencimento));
    y += kLinha;
    campo(f, x, y, 2 * q, kLinha, QStringLiteral("Pagador"), t.pagador.nome);
    campo(f, x + 2 * q, y, q, kLinha, QStringLiteral("Nº do documento"), t.titulo.numeroDocumento);
    campo(f, x + 3 * q, y, q, kLinha, QStringLiteral("(=) Valor do documento"),
          brl(t.titulo.valorCentavos), true, Qt::AlignRight);
    y += kLinha;
    campo(f, x, y, 2 * q, 10, QStringLiteral("Recebi(emos) o boleto com as características acima."),
          QString());
    // Blank date slots, meant to be filled in by hand.
    campo(f, x + 2 * q, y, q, 10, QStringLiteral("Data"), QStringLiteral("____/____/________"));
    campo(f, x + 3 * q, y, q, 10, QStringLiteral("Assinatura"), QString());
    return y + 10 + 1;
}

double prestacaoServicos(Faixa &f, const Ficha &c, double x, double y, double w)
{
    const TituloFicha &t = *c.t;
    const double topo = y;
    y = cabecalhoBeneficiario(f, c, x + 2, y + 2, w - 4);
    f.texto({x + 2, y, w - 4, 5}, QStringLiteral("DEMONSTRATIVO DE PRESTAÇÃO DE SERVIÇOS"),
            {11, true}, Qt::AlignHCenter);
    y += 6;
    campo(f, x + 2, y, w - 4, kLinha, QStringLiteral("Tomador dos serviços"),
          t.pagador.nome +
              (t.pagador.documento.isEmpty()
                   ? QString()
                   : QStringLiteral(" - CPF/CNPJ: ") + documentoLegivel(t.pagador.documento)));
    y += kLinha;
    f.caixa({x + 2, y, w - 4, 16});
    f.texto({x + 2.8, y + 0.3, w - 6, 2.4}, QStringLiteral("Discriminação dos serviços"), kLegenda);
    f.paragrafo({x + 2.8, y + 3.2, w - 6, 0}, t.mensagem.trimmed(), {8});
    y += 16;
    const double q = (w - 4) / 3;
    campo(f, x + 2, y, q, kLinha, QStringLiteral("Nº do documento"), t.titulo.numeroDocumento);
    campo(f, x + 2 + q, y, q, kLinha, QStringLiteral("Vencimento"), data(t.titulo.vencimento));
    campo(f, x + 2 + 2 * q, y, q, kLinha, QStringLiteral("Valor dos serviços"),
          brl(t.titulo.valorCentavos), true, Qt::AlignRight);
    y += kLinha + 2;
    moldura(f, {x, topo, w, y - topo});
    return y + 1;
}

double partePix(Faixa &f, const Ficha &c, double x, double y, double w)
{
    // A 34 mm square for the QR. The box is 5 mm taller than the QR, and the returned y adds 2 mm
    // more.
    const double lado = 34;
    f.caixa({x, y, w, lado + 5});
    f.texto({x + 0.8, y + 0.3, 60, 2.4}, QStringLiteral("Pague com PIX"), kLegenda);
    if (c.qr.isNull()) {
        f.texto({x + 4, y + 12, w - 8, 4}, QStringLiteral("PIX não informado para este boleto."),
                kValor);
    } else {
        f.figura({x + 2, y + 3, lado, lado}, c.qr, QStringLiteral("qrcode"));
        f.texto(
            {x + lado + 6, y + 3, w - lado - 8, 4},
            QStringLiteral("Aponte a câmera do aplicativo do seu banco ou use o PIX copia e cola:"),
            kValor);
        // The code has no blanks for the paragraph to wrap at, so it is broken every 80 characters
        // first.
        f.paragrafo({x + lado + 6, y + 8, w - lado - 8, 0}, quebrado(c.t->pix, 80), kMono, false,
                    Qt::AlignLeft, QStringLiteral("pix"));
    }
    return y + lado + 5 + 2;
}

// The booklet stub kept by the payer, beside the ficha.
double canhoto(Faixa &f, const Ficha &c, double x, double y, double w)
{
    const TituloFicha &t = *c.t;
    // The stub shows the bank's name as text rather than its logo, since the column is only 45 mm
    // wide.
    f.texto({x, y + 1, w, 3}, c.lote->banco.nome, {7, true});
    f.texto({x, y + 4, w, 3.5}, c.codigoBanco + QStringLiteral("  Recibo do Pagador"), {7, true});
    y += 8;
    const QList<QPair<QString, QString>> campos = {
        {QStringLiteral("Vencimento"), data(t.titulo.vencimento)},
        {QStringLiteral("Agência / Código do beneficiário"), c.numeros.agenciaCodigo},
        {QStringLiteral("Nosso número"), c.numeros.nossoNumero},
        {QStringLiteral("Nº do documento"), t.titulo.numeroDocumento},
        {QStringLiteral("Parcela"), QString::number(t.titulo.parcela)},
        {QStringLiteral("(=) Valor do documento"), brl(t.titulo.valorCentavos)},
        {QStringLiteral("(-) Desconto / Abatimento"), QString()},
        {QStringLiteral("(+) Mora / Multa"), QString()},
        {QStringLiteral("(=) Valor cobrado"), QString()},
        {QStringLiteral("Pagador"), t.pagador.nome},
    };
    // Ten boxes, each c.linha tall: 62 mm in a booklet, plus the 8 mm header and 4 mm for the
    // caption below.
    for (const auto &[legenda, valor] : campos) {
        campo(f, x, y, w, c.linha, legenda, valor);
        y += c.linha;
    }
    f.texto({x, y + 0.5, w, 2.5}, QStringLiteral("Autenticação mecânica"), kLegenda);
    return y + 4;
}

double carne(Faixa &f, const Ficha &c, double x, double y, double w)
{
    // The helpers work on a copy, so the smaller box heights apply only to this booklet slip.
    Ficha k = c;
    k.linha = 6.2;
    k.instrucao = 4.8;
    k.pagador = 11.0;
    const double largCanhoto = 45;
    const double fim1 = canhoto(f, k, x, y, largCanhoto);
    // An 86 mm vertical dotted cut line, 2 mm right of the stub, separating the stub from the
    // ficha.
    for (double d = y; d < y + 86; d += 3)
        f.linha({x + largCanhoto + 2, d}, {x + largCanhoto + 2, qMin(d + 1.5, y + 86)});
    const double fim2 = fichaCompensacao(f, k, x + largCanhoto + 4, y, w - largCanhoto - 4);
    // The next cut goes below whichever of stub and ficha is taller.
    return qMax(fim1, fim2);
}

// The 80 mm roll: one column of captioned lines, the barcode with narrower bars so that it
// fits the paper's width.
double termica(Faixa &f, const Ficha &c, double x, double y, double w)
{
    const TituloFicha &t = *c.t;
    // The header has no right text. The 9 mm advance leaves 1 mm below the header's 8 mm rule.
    cabecalhoBanco(f, c, x, y, w, QString(), kValor);
    y += 9;
    // Drawn as a paragraph so the digitable line can wrap within the narrow column.
    f.paragrafo({x, y, w, 0}, c.numeros.linhaDigitavel, {8, true}, false, Qt::AlignLeft,
                QStringLiteral("linha_digitavel"));
    y += 8;
    const QList<QPair<QString, QString>> campos = {
        {QStringLiteral("Beneficiário"), c.lote->beneficiario.nome},
        {QStringLiteral("Agência / Código do beneficiário"), c.numeros.agenciaCodigo},
        {QStringLiteral("Pagador"), t.pagador.nome},
        {QStringLiteral("CPF/CNPJ"), documentoLegivel(t.pagador.documento)},
        {QStringLiteral("Nosso número"), c.numeros.nossoNumero},
        {QStringLiteral("Nº do documento"), t.titulo.numeroDocumento},
        {QStringLiteral("Data do documento"), data(t.titulo.emissao)},
        {QStringLiteral("Vencimento"), data(t.titulo.vencimento)},
        {QStringLiteral("(=) Valor do documento"), brl(t.titulo.valorCentavos)},
    };
    // Each field takes 6.5 mm: a 2.5 mm caption over a 3.5 mm bold value, with 0.5 mm to spare.
    for (const auto &[legenda, valor] : campos) {
        f.texto({x, y, w, 2.5}, legenda, kLegenda);
        f.texto({x, y + 2.5, w, 3.5}, valor, kValorNegrito);
        y += 6.5;
    }
    const QString inst = instrucoes(t);
    if (!inst.isEmpty())
        y = f.paragrafo({x, y, w, 0}, inst, {7}) + 1;
    f.texto({x, y, w, 2.5}, QStringLiteral("Local de pagamento: ") + c.lote->banco.localPagamento,
            kLegenda);
    y += 3;
    MedidasCodigoBarras m;
    // Narrower bars and a smaller quiet zone make the code fit the 74 mm column. It is centred
    // using the width computed from the same measures.
    m.estreitaMm = 0.165;
    m.silencioMm = 2.5;
    barras(f, c, x + (w - tamanhoCodigoBarrasMm(m).width()) / 2, y + 1, m);
    y += 1 + m.alturaMm + 1;
    return rodape(f, c, x, y, w) + 2;
}

} // namespace

// Each of the eleven names corresponds to a case of the switch in montarFichas.
QStringList nomesLayoutBoleto()
{
    return {QStringLiteral("lPadrao"),      QStringLiteral("lCarne"),
            QStringLiteral("lFatura"),      QStringLiteral("lPadraoEntrega"),
            QStringLiteral("lReciboTopo"),  QStringLiteral("lPadraoEntrega2"),
            QStringLiteral("lFaturaDetal"), QStringLiteral("lTermica80mm"),
            QStringLiteral("lPadraoPIX"),   QStringLiteral("lPrestaServicos"),
            QStringLiteral("lCarneA5")};
}

QString codigoBancoComDigito(const QString &banco3)
{
    // Modulo 11 with weights 2 to 9 from the right; 10 is printed "X" by Sicredi, "0" elsewhere.
    int soma = 0;
    int peso = 2;
    for (int i = banco3.size() - 1; i >= 0; --i) {
        // Worked case for "001": 1×2 + 0×3 + 0×4 = 2, and 11 − 2 = 9, so the result is "001-9".
        soma += banco3[i].digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int dv = 11 - soma % 11;
    QString digito;
    if (dv == 10)
        digito = banco3 == QLatin1String("748") ? QStringLiteral("X") : QStringLiteral("0");
    else
        digito = QString::number(dv == 11 ? 0 : dv);
    return banco3 + u'-' + digito;
}

QStringList detalheFatura(Centavos valor)
{
    const QString base = QStringLiteral("Descrição Produto/Serviço ");
    // Each of the four lines shows a quarter of the value, truncated by integer division: 1001
    // centavos gives 250 on each line.
    const Centavos quarto(valor.value() / 4);
    QStringList linhas;
    for (int n = 0; n < 4; ++n) {
        const QString inicio = base + QString::number(n);
        // The dots pad every label to 79 characters and the amount is right-justified to 18, so
        // "Valor:" and the amounts line up in the monospaced font.
        linhas << inicio + u' ' + QString(79 - inicio.size(), u'.') + QStringLiteral(" Valor:   ") +
                      money::formatAmount(quarto).rightJustified(18, u' ');
    }
    for (int n = 0; n < 4; ++n)
        linhas << QString();
    linhas << QStringLiteral("Desconto ........................................................"
                             "................... Valor: R$ 0,00");
    return linhas;
}

ResultadoFichas montarFichas(const LoteFichas &lote)
{
    ResultadoFichas r;
    QList<Ficha> fichas;
    // The first title that fails ends the whole batch: the result carries only `erro` and the
    // numbers of the titles before it, with no document.
    for (int i = 0; i < lote.titulos.size(); ++i) {
        Ficha c;
        c.lote = &lote;
        c.t = &lote.titulos[i];
        c.numeros = calcularBoleto(lote.banco.config, c.t->titulo);
        if (!c.numeros.ok()) {
            r.erro = QStringLiteral("Boleto %1 (nosso número %2): %3")
                         .arg(i + 1)
                         .arg(c.t->titulo.nossoNumero, c.numeros.erro);
            return r;
        }
        // The bank's three digits are the start of the computed barcode.
        c.codigoBanco = codigoBancoComDigito(c.numeros.codigoBarras.left(3));
        if (lote.layout == LayoutBoleto::lPadraoPIX && !c.t->pix.isEmpty()) {
            QString erro;
            c.qr = imagemQrCode(c.t->pix.toUtf8(), 4, &erro);
            if (c.qr.isNull()) {
                r.erro = QStringLiteral("Boleto %1: %2").arg(i + 1).arg(erro);
                return r;
            }
        }
        r.numeros << c.numeros;
        fichas << c;
    }

    const bool termica80 = lote.layout == LayoutBoleto::lTermica80mm;
    const bool a5 = lote.layout == LayoutBoleto::lCarneA5;
    QSizeF papel(210.0, 297.0);
    double margem = 6.35;
    // The thermal roll is 80 mm wide with 3 mm margins, which leaves the 74 mm width used below;
    // A5 keeps the default 6.35 mm margin.
    if (termica80) {
        papel = {80.0, 200.0};
        margem = 3.0;
    } else if (a5) {
        papel = {210.0, 148.0};
    }
    relatorio::Composicao comp(QStringLiteral("Boletos"), papel, margem);
    const double w = termica80 ? 74.0 : kLargura;
    for (const Ficha &c : fichas) {
        Faixa f;
        double y = 0;
        switch (lote.layout) {
        case LayoutBoleto::lPadrao:
            y = cabecalhoBeneficiario(f, c, 0, y, w);
            y = reciboPagador(f, c, 0, y, w);
            y = corte(f, 0, y, w);
            fichaCompensacao(f, c, 0, y, w);
            break;
        case LayoutBoleto::lReciboTopo:
            y = reciboPagador(f, c, 0, y, w);
            y = corte(f, 0, y, w);
            fichaCompensacao(f, c, 0, y, w);
            break;
        case LayoutBoleto::lCarne:
        case LayoutBoleto::lCarneA5:
            y = carne(f, c, 0, y, w);
            corte(f, 0, y, w);
            break;
        case LayoutBoleto::lFatura:
        case LayoutBoleto::lFaturaDetal:
            y = fatura(f, c, 0, y, w, lote.layout == LayoutBoleto::lFaturaDetal);
            y = corte(f, 0, y, w);
            fichaCompensacao(f, c, 0, y, w);
            break;
        case LayoutBoleto::lPadraoEntrega:
            y = reciboPagador(f, c, 0, y, w);
            y = corte(f, 0, y, w);
            y = comprovanteEntrega(f, c, 0, y, w);
            y = corte(f, 0, y, w);
            fichaCompensacao(f, c, 0, y, w);
            break;
        case LayoutBoleto::lPadraoEntrega2:
            y = comprovanteEntrega(f, c, 0, y, w);
            y = corte(f, 0, y, w);
            y = reciboPagador(f, c, 0, y, w);
            y = corte(f, 0, y, w);
            fichaCompensacao(f, c, 0, y, w);
            break;
        case LayoutBoleto::lPrestaServicos:
            y = prestacaoServicos(f, c, 0, y, w);
            y = corte(f, 0, y, w);
            fichaCompensacao(f, c, 0, y, w);
            break;
        case LayoutBoleto::lPadraoPIX:
            y = reciboPagador(f, c, 0, y, w);
            y = partePix(f, c, 0, y, w);
            y = corte(f, 0, y, w);
            fichaCompensacao(f, c, 0, y, w);
            break;
        case LayoutBoleto::lTermica80mm:
            termica(f, c, 0, y, w);
            break;
        }
        // Three booklet slips share an A4 page; every other layout gives each title a page.
        if (lote.layout != LayoutBoleto::lCarne && !comp.documento().paginas.isEmpty())
            comp.novaPagina();
        comp.adicionar(f);
    }
    r.documento = comp.documento();
    return r;
}

} // namespace navelo::cobranca
