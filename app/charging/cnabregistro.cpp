#include "cnabregistro.h"

namespace navelo::cobranca::detalhe {

QString soNumeros(const QString &texto)
{
    QString s;
    s.reserve(texto.size());
    for (QChar c : texto) {
        if (c >= u'0' && c <= u'9')
            s.append(c);
    }
    return s;
}

QByteArray textoRemessa(const QString &texto, bool semAcentos)
{
    const QString maiusculo = texto.toUpper();
    QByteArray saida;
    saida.reserve(maiusculo.size());
    const QString fonte =
        semAcentos ? maiusculo.normalized(QString::NormalizationForm_D) : maiusculo;
    for (QChar c : fonte) {
        const char16_t u = c.unicode();
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0))
            saida.append(' ');
        else if (u < 0x80)
            saida.append(char(u));
        else if (u <= 0xFF && !semAcentos)
            saida.append(char(u)); // Latin-1 letters keep their Windows-1252 byte
        else
            saida.append(' ');
    }
    return saida;
}

Registro::Registro(int tamanho, bool semAcentos, QString &erro)
    : m_linha(tamanho, ' '), m_semAcentos(semAcentos), m_erro(erro)
{
}

void Registro::texto(int pos, int tam, const QString &valor)
{
    const QByteArray b = textoRemessa(valor, m_semAcentos).left(tam);
    m_linha.replace(pos - 1, b.size(), b);
}

void Registro::numero(int pos, int tam, const QString &digitos, const QString &campo)
{
    QString d = digitos;
    while (d.size() > tam && d.startsWith(u'0'))
        d.remove(0, 1);
    if (d.size() > tam) {
        if (m_erro.isEmpty())
            m_erro = QStringLiteral("%1 \"%2\" não cabe nas %3 posições do arquivo.")
                         .arg(campo, digitos)
                         .arg(tam);
        return;
    }
    const QByteArray b = d.rightJustified(tam, u'0').toLatin1();
    m_linha.replace(pos - 1, tam, b);
}

void Registro::numero(int pos, int tam, qint64 valor, const QString &campo)
{
    numero(pos, tam, QString::number(valor < 0 ? 0 : valor), campo);
}

void Registro::valor(int pos, int tam, Centavos v, const QString &campo)
{
    numero(pos, tam, v.value(), campo);
}

void Registro::data8(int pos, const QDate &d)
{
    fixo(pos,
         d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")).toLatin1().constData() : "00000000");
}

void Registro::data6(int pos, const QDate &d)
{
    fixo(pos, d.isValid() ? d.toString(QStringLiteral("ddMMyy")).toLatin1().constData() : "000000");
}

void Registro::fixo(int pos, const char *literal)
{
    const QByteArray b(literal);
    m_linha.replace(pos - 1, b.size(), b);
}

LinhaRetorno::LinhaRetorno(const QByteArray &linha, int numero, QString &erro)
    : m_linha(linha), m_numero(numero), m_erro(erro)
{
}

QString LinhaRetorno::texto(int pos, int tam) const
{
    return QString::fromLatin1(m_linha.constData() + pos - 1, tam).trimmed();
}

bool LinhaRetorno::falha(const QString &mensagem) const
{
    if (m_erro.isEmpty())
        m_erro = QStringLiteral("Linha %1: %2").arg(m_numero).arg(mensagem);
    return false;
}

bool LinhaRetorno::numero(int pos, int tam, qint64 &saida, const QString &campo) const
{
    qint64 v = 0;
    bool vazio = true;
    for (int i = 0; i < tam; ++i) {
        const char c = m_linha[pos - 1 + i];
        if (c == ' ' && vazio)
            continue;
        if (c < '0' || c > '9')
            return falha(QStringLiteral("%1 (posições %2 a %3) não é numérico.")
                             .arg(campo)
                             .arg(pos)
                             .arg(pos + tam - 1));
        vazio = false;
        v = v * 10 + (c - '0');
    }
    saida = v;
    return true;
}

bool LinhaRetorno::valor(int pos, int tam, Centavos &saida, const QString &campo) const
{
    qint64 v = 0;
    if (!numero(pos, tam, v, campo))
        return false;
    saida = Centavos(v);
    return true;
}

namespace {

bool lerData(const LinhaRetorno &l, const QByteArray &linha, int pos, int tam, QDate &saida,
             const QString &campo)
{
    const QByteArray t = linha.mid(pos - 1, tam);
    if (t.count('0') == tam || t.count(' ') == tam) {
        saida = QDate();
        return true;
    }
    qint64 n = 0;
    if (!l.numero(pos, tam, n, campo))
        return false;
    const int dia = t.left(2).toInt();
    const int mes = t.mid(2, 2).toInt();
    int ano = t.mid(4).toInt();
    if (tam == 6)
        ano += ano < 70 ? 2000 : 1900;
    saida = QDate(ano, mes, dia);
    if (!saida.isValid())
        return l.falha(
            QStringLiteral("%1 \"%2\" não é uma data válida.").arg(campo, QString::fromLatin1(t)));
    return true;
}

} // namespace

bool LinhaRetorno::data8(int pos, QDate &saida, const QString &campo) const
{
    return lerData(*this, m_linha, pos, 8, saida, campo);
}

bool LinhaRetorno::data6(int pos, QDate &saida, const QString &campo) const
{
    return lerData(*this, m_linha, pos, 6, saida, campo);
}

} // namespace navelo::cobranca::detalhe
