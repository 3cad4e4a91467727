#include "fileversion.h"

#include "buildinfo.h"

#include <QByteArrayView>
#include <QFile>

#include <cstring>

#ifndef __has_attribute
#define __has_attribute(x) 0
#endif
#if __has_attribute(retain)
#define NAVELO_RETAIN __attribute__((used, retain))
#else
#define NAVELO_RETAIN __attribute__((used))
#endif

constexpr qsizetype kTamanhoMarca = 16;
constexpr qsizetype kTamanhoDados = 240;

struct NaveloRegistroVersao
{
    char marca[kTamanhoMarca];
    // "key\0value\0" pairs, ended by an empty key.
    char dados[kTamanhoDados];
};

// Not const: the compiler may then neither fold the record into the code nor
// drop it, and the marker bytes exist once in the file, here. The reader takes
// the marker from this record instead of spelling it a second time.
extern "C" {
NAVELO_RETAIN NaveloRegistroVersao navelo_registro_versao = {
    {'\xAB', 'N', 'V', 'L', '-', 'V', 'E', 'R', 'S', 'A', 'O', '-', '\x01', '\x02', '\xCD', '\xEF'},
    "FileVersion\0" NAVELO_VERSAO_ARQUIVO "\0"
    "ProductVersion\0" NAVELO_VERSAO_ARQUIVO "\0"
    "ProductName\0Navelo\0"};
}

namespace navelo {
namespace {

QByteArrayView marca()
{
    return QByteArrayView(navelo_registro_versao.marca, kTamanhoMarca);
}

// Looks the entry up in the data part of a record; false when the data is not
// a well-formed list of pairs.
bool lerEntrada(QByteArrayView dados, QByteArrayView entrada, QString *valor)
{
    qsizetype pos = 0;
    while (pos < dados.size()) {
        const qsizetype fimChave = dados.indexOf('\0', pos);
        if (fimChave < 0)
            return false;
        if (fimChave == pos)
            return true;
        const qsizetype fimValor = dados.indexOf('\0', fimChave + 1);
        if (fimValor < 0)
            return false;
        if (dados.sliced(pos, fimChave - pos) == entrada) {
            *valor = QString::fromLatin1(dados.sliced(fimChave + 1, fimValor - fimChave - 1));
            return true;
        }
        pos = fimValor + 1;
    }
    return false;
}

} // namespace

QString VerificaVersaoArquivo(const QString &path, const QString &entry)
{
    QFile file(path);
    if (entry.isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() == 0)
        return {};
    const uchar *mapped = file.map(0, file.size());
    QByteArray lido;
    QByteArrayView conteudo;
    if (mapped) {
        conteudo = QByteArrayView(mapped, file.size());
    } else {
        lido = file.readAll();
        conteudo = lido;
    }
    const QByteArray chave = entry.toLatin1();
    for (qsizetype pos = conteudo.indexOf(marca()); pos >= 0;
         pos = conteudo.indexOf(marca(), pos + 1)) {
        const qsizetype inicio = pos + kTamanhoMarca;
        if (inicio + kTamanhoDados > conteudo.size())
            break;
        QString valor;
        if (lerEntrada(conteudo.sliced(inicio, kTamanhoDados), chave, &valor))
            return valor;
    }
    return {};
}

QString versaoDoPrograma()
{
    return QString::fromLatin1(NAVELO_VERSAO_ARQUIVO);
}

QByteArray registroDeVersao(const QString &versao)
{
    QByteArray dados;
    for (const char *nome : {"FileVersion", "ProductVersion"}) {
        dados += nome;
        dados += '\0';
        dados += versao.toLatin1();
        dados += '\0';
    }
    dados += QByteArray("ProductName\0Navelo\0", 19);
    dados = dados.left(kTamanhoDados - 1);
    dados += QByteArray(kTamanhoDados - dados.size(), '\0');
    return marca().toByteArray() + dados;
}

qint16 numeroVersao(const QString &versao)
{
    bool ok = false;
    const int numero = QString(versao).remove(u'.').toInt(&ok);
    return ok ? static_cast<qint16>(numero) : 0;
}

} // namespace navelo
