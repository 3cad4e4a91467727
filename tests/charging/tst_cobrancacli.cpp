/*
 * Runs the navelo-cobranca program from NAVELO_BIN_DIR as a child process, writes a JSON request
 * to its standard input, and checks the exit status and the JSON object it prints. executar is the
 * shared path for every case but the last: it starts the program with the subcommand arguments,
 * closes standard input, waits, and parses standard output into a Saida. Successful pix, boleto,
 * boletos, remessa and retorno runs are compared against fixed expected values. Files the program
 * writes are read back with pdftotext, pdftoppm, the zbar readers or as raw bytes. The data-driven
 * groups expect exit status 2 and a lone "erro" key, while the /dev/full case expects status 1.
 */
#include "leitorcodigos.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Runs the built navelo-cobranca as integrations do: JSON in, JSON out, exit status.
class TestCobrancaCli : public QObject
{
    Q_OBJECT

private:
    // What one run left behind; the defaults mark a run that never got as far as producing output.
    struct Saida
    {
        // Stays -1 when the program could not start or did not finish within 60 seconds, so such
        // runs fail every QCOMPARE against 0 or 2.
        int status = -1;
        // Empty when standard output is not a JSON object, which makes the keys() checks fail
        // instead of crashing.
        QJsonObject json;
    };

    // Runs the program once with args as its command line and entrada as its whole standard input,
    // returning the exit code and the parsed output.
    static Saida executar(const QStringList &args, const QByteArray &entrada)
    {
        QProcess p;
        p.start(qEnvironmentVariable("NAVELO_BIN_DIR") + "/navelo-cobranca", args);
        Saida s;
        if (!p.waitForStarted())
            return s;
        p.write(entrada);
        // Closing the write end gives the program end of input; a program that reads standard
        // input to its end would otherwise wait until the timeout.
        p.closeWriteChannel();
        if (!p.waitForFinished(60000))
            return s;
        s.status = p.exitCode();
        // Output is read only after the process ends, so the object reflects everything the
        // program printed.
        s.json = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
        return s;
    }

private slots:
    void pix()
    {
        // Minimal PIX request with no amount and no txid; the expected payload is compared as a
        // whole, so any change in field order or checksum shows up here.
        const Saida s =
            executar({"pix"}, R"({"chave":"123e4567-e12b-12d1-a456-426655440000","tipochave":"A",
                         "nome":"Fulano de Tal","cidade":"BRASILIA"})");
        QCOMPARE(s.status, 0);
        // Comparing the key list makes sure no extra fields appear beside "payload".
        QCOMPARE(s.json.keys(), QStringList{"payload"});
        QCOMPARE(s.json["payload"].toString(),
                 QString("00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-"
                         "4266554400005204000053039865802BR5913Fulano de Tal6008BRASILIA"
                         "62070503***63041D3D"));
    }

    // Same command with --qr: the PNG written to the temporary directory must decode to exactly
    // the payload printed on standard output.
    void pixComQrCode()
    {
        QTemporaryDir dir;
        const QString arquivo = dir.filePath("pix.png");
        const Saida s = executar({"pix", "--qr", arquivo},
                                 R"({"chave":"11.222.333/0001-81","tipochave":"P",
                                     "nome":"Sindicato dos Pescadores","cidade":"Itajaí",
                                     "cep":"88301-000","valor":"1234.56","txid":"PED17"})");
        QCOMPARE(s.status, 0);
        const QString payload = s.json["payload"].toString();
        // "1234.56" has seven characters, so the amount appears after the field tag 54 and the
        // length 07.
        QVERIFY(payload.contains("54071234.56"));
        // The CEP "88301-000" loses its hyphen and becomes eight digits, giving tag 61, length 08,
        // then 88301000.
        QVERIFY(payload.contains("610888301000"));
        QCOMPARE(lerCodigoComZbar(arquivo), payload);
    }

    void boleto()
    {
        // A single slip for bank 341 with layout number 6; every derived field below follows from
        // these inputs.
        const Saida s = executar({"boleto"}, R"({
            "banco": {"numero": "341", "agencia": "0057", "digagencia": "", "conta": "12345",
                      "digconta": "7", "codcedente": "", "convenio": "", "carteira": "110",
                      "modalidade": "", "operacao": "", "vinculo": 6},
            "titulo": {"nossonumero": "12345678", "numerodocumento": "2",
                       "vencimento": "2025-03-01", "valor": "100.00", "parcela": 1}})");
        QCOMPARE(s.status, 0);
        QCOMPARE(s.json["codigo_barras"].toString(),
                 QString("34191100700000100001101234567880057123457000"));
        QCOMPARE(s.json["linha_digitavel"].toString(),
                 QString("34191.10121 34567.880058 71234.570001 1 10070000010000"));
        // Carteira 110 and nosso número 12345678, with the check digit 8 computed by the program.
        QCOMPARE(s.json["nosso_numero"].toString(), QString("110/12345678-8"));
        QCOMPARE(s.json["agencia_codigo"].toString(), QString("0057 / 12345-7"));
        QCOMPARE(s.json["campo_livre"].toString(), QString("1101234567880057123457000"));
    }

    // A batch of slips into one PDF as the slip screen writes it: the numbers printed on
    // standard output, each linha digitável in the PDF's text, each barcode read back, the PIX
    // code of the title that has one; bad input writes no file.
    void boletosEmPdf()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("lote.pdf");
        const QByteArray entrada = R"({"layout": "lPadraoPIX",
            "banco": {"numero": "341", "agencia": "0057", "digagencia": "", "conta": "12345",
                      "digconta": "7", "codcedente": "", "convenio": "", "carteira": "110",
                      "modalidade": "", "operacao": "", "vinculo": 6,
                      "localpagto": "Pagável em qualquer banco"},
            "beneficiario": {"nome": "Colônia de Pescadores Z-1", "cnpj": "12.345.678/0001-95",
                             "cidade": "Itajaí", "uf": "SC", "cep": "88301-000"},
            "titulos": [
              {"nossonumero": "12345678", "numerodocumento": "2", "vencimento": "2025-03-01",
               "valor": "100.00", "emissao": "2025-02-01", "aceite": "N",
               "mensagem": "Mensalidade de março",
               "pagador": {"nome": "João da Silva", "cpfcnpj": "529.982.247-25",
                           "cidade": "Itajaí", "uf": "SC"}},
              {"nossonumero": "12345679", "numerodocumento": "3", "vencimento": "2025-04-01",
               "valor": "1234.56", "especie": "DS", "aceite": "S",
               "pagador": {"nome": "Maria Conceição", "cpfcnpj": "52998224725"},
               "pix": {"chave": "pix@colonia.org.br", "tipochave": "E"}}]})";
        // The --pdf path is inside the temporary directory, so the file is removed with it.
        const Saida s = executar({"boletos", "--pdf", pdf}, entrada);
        QCOMPARE(s.status, 0);
        // One page per title: two titles give two pages.
        QCOMPARE(s.json["paginas"].toInt(), 2);
        const QJsonArray titulos = s.json["titulos"].toArray();
        QCOMPARE(titulos.size(), 2);
        QCOMPARE(titulos[0]["codigo_barras"].toString(),
                 QString("34191100700000100001101234567880057123457000"));
        QCOMPARE(titulos[0]["nosso_numero"].toString(), QString("110/12345678-8"));

        // pdftotext with "-" writes the extracted text to its standard output, so no second file
        // is needed.
        QProcess texto;
        texto.start("pdftotext", {"-layout", pdf, "-"});
        QVERIFY(texto.waitForFinished(60000));
        const QString lido = QString::fromUtf8(texto.readAllStandardOutput());
        for (const QJsonValue &t : titulos)
            QVERIFY2(lido.contains(t["linha_digitavel"].toString()),
                     qPrintable(t["linha_digitavel"].toString()));
        // Accepts the payer name either uppercased or as given, so the test does not fix the case
        // used in the PDF.
        QVERIFY(lido.contains("JOÃO DA SILVA") || lido.contains("João da Silva"));
        // Only the second title carries a "pix" object, so this text can come only from its PIX
        // code.
        QVERIFY(lido.contains("br.gov.bcb.pix"));
        // Each page is rendered on its own at 300 dpi in grayscale, and the barcode of the title
        // with the same index is looked for on it.
        for (int pagina = 1; pagina <= 2; ++pagina) {
            const QString base = dir.filePath(QString("p%1").arg(pagina));
            QProcess imagem;
            imagem.start("pdftoppm",
                         {"-r", "300", "-gray", "-png", "-singlefile", "-f",
                          QString::number(pagina), "-l", QString::number(pagina), pdf, base});
            QVERIFY(imagem.waitForFinished(60000));
            // Every code found on the page is joined with '|', so contains() passes if any one of
            // them is the expected barcode.
            const QString lidos = lerCodigosComZbar(base + ".png").join(u'|');
            QVERIFY2(lidos.contains(titulos[pagina - 1]["codigo_barras"].toString()),
                     qPrintable(lidos));
        }

        // A layout that does not exist: refused, and no file left behind.
        const QString outro = dir.filePath("nada.pdf");
        // Same batch with only the layout name changed, so the layout is the one thing that can be
        // refused.
        QByteArray ruim = entrada;
        ruim.replace("lPadraoPIX", "lPadraoXYZ");
        const Saida r = executar({"boletos", "--pdf", outro}, ruim);
        // Exit status 2 is the code for refused input; the message must name the unknown layout.
        QCOMPARE(r.status, 2);
        QVERIFY(r.json["erro"].toString().contains("lPadraoXYZ"));
        QVERIFY(!QFile::exists(outro));
    }

    // CNAB 400 remessa for bank 237 with --numero 7, written into the temporary folder; the
    // program picks the file name itself.
    void remessaEscreveOArquivoDoBanco()
    {
        QTemporaryDir dir;
        const QByteArray entrada = R"({"banco":{"numero":"237","agencia":"1234","conta":"0012345",
            "digconta":"6","carteira":"09","codcedente":"4567890","vinculo":5},
          "beneficiario":{"nome":"Colônia de Pescadores Z-1","documento":"11.222.333/0001-81"},
          "remessa":{"remover_acentos":true},
          "titulos":[{"nossonumero":"123","vencimento":"2026-12-20","valor":"45.50",
            "pagador":{"nome":"José da Conceição","documento":"123.456.789-09",
              "endereco":"Rua das Redes, 10","cep":"88301-000","cidade":"Itajaí","uf":"SC"}},
            {"nossonumero":"124","vencimento":"2026-12-20","valor":"12.00","multa":"2.5",
            "abatimento":"1.00",
            "pagador":{"nome":"Ana","documento":"11.222.333/0001-81","cep":"88301000"}}]})";
        const Saida s =
            executar({"remessa", "--cnab", "400", "--numero", "7", "--pasta", dir.path()}, entrada);
        QCOMPARE(s.status, 0);
        const QString nome =
            "CB" + QDate::currentDate().toString("ddMM") + "07.REM"; // Bradesco's own naming
        // Four records: a header, one per title and a trailer.
        QCOMPARE(s.json, (QJsonObject{{"arquivo", dir.filePath(nome)}, {"registros", 4}}));
        QFile f(dir.filePath(nome));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray texto = f.readAll();
        // Each record is 400 characters plus a two-byte line end, the same shape the retorno test
        // builds, so four records are 1608 bytes.
        QCOMPARE(texto.size(), 4 * 402);
        // Offset 234 in the second record, the first title: "José da Conceição" comes out
        // uppercase and without accents because remover_acentos is true.
        QCOMPARE(texto.mid(402 + 234, 17), QByteArray("JOSE DA CONCEICAO"));
        QCOMPARE(texto.mid(2 * 402 + 65, 5), QByteArray("20250")); // fine of 2.5%
        // The 1.00 abatimento of the second title is written in cents, zero-padded to 13 digits:
        // 100 becomes 0000000000100.
        QCOMPARE(texto.mid(2 * 402 + 205, 13), QByteArray("0000000000100"));
    }

    void retornoListaOsTitulos()
    {
        QTemporaryDir dir;
        // Builds a 400-column line of spaces, placing each value at its 1-based column (hence pos
        // - 1), and ends it with CRLF.
        auto linha = [](std::initializer_list<std::pair<int, const char *>> campos) {
            QByteArray l(400, ' ');
            for (const auto &[pos, valor] : campos)
                l.replace(pos - 1, qstrlen(valor), valor);
            return l + "\r\n";
        };
        QFile f(dir.filePath("RET.TXT"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Header line; the bank number at column 77 is what the program reports as "banco".
        f.write(linha({{1, "02RETORNO01COBRANCA"}, {77, "341BANCO ITAU SA"}}));
        f.write(linha({{1, "1"},
                       {63, "00000123"},
                       {109, "06"},
                       {111, "211226"},
                       {117, "MENS-0123"},
                       {147, "201226"},
                       {153, "0000000004550"},
                       {176, "0000000000210"},
                       {228, "0000000000000"},
                       {241, "0000000000000"},
                       {254, "0000000004600"},
                       {267, "0000000000050"},
                       {296, "221226"}}));
        // Trailer line with only its record type.
        f.write(linha({{1, "9"}}));
        f.close();
        // retorno takes the file path as an argument and reads nothing from standard input, so an
        // empty input is passed.
        const Saida s = executar({"retorno", f.fileName()}, {});
        QCOMPARE(s.status, 0);
        // The amounts are the columns read as cents (0000000004550 becomes 45.50, 210 becomes
        // 2.10) and the dates as ddmmyy (211226 becomes 2026-12-21).
        const QJsonObject titulo{{"nosso_numero", "00000123"},
                                 {"numero_documento", "MENS-0123"},
                                 {"ocorrencia", "06"},
                                 {"ocorrencia_texto", "Liquidação Normal"},
                                 {"data_ocorrencia", "2026-12-21"},
                                 {"vencimento", "2026-12-20"},
                                 {"valor_documento", "45.50"},
                                 {"valor_pago", "46.00"},
                                 {"juros_multa", "0.50"},
                                 {"desconto", "0.00"},
                                 {"abatimento", "0.00"},
                                 {"tarifa", "2.10"},
                                 {"data_credito", "2026-12-22"}};
        QCOMPARE(
            s.json,
            (QJsonObject{{"banco", "341"}, {"layout", "400"}, {"titulos", QJsonArray{titulo}}}));
    }

    // Each row gives the command line, the input and the text the error message must start with.
    void remessaERetornoRecusados_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("entrada");
        QTest::addColumn<QString>("erro");
        // Valid enough to parse but with an empty title list, so only the argument checks or the
        // empty-list check can refuse it.
        const QByteArray semTitulos = R"({"banco":{"numero":"237","vinculo":5},
            "beneficiario":{"nome":"X","documento":"11222333000181"},"titulos":[]})";
        QTest::newRow("retorno inexistente")
            << QStringList{"retorno", "/nao/existe.ret"} << QByteArray()
            << "Não foi possível abrir o arquivo de retorno /nao/existe.ret.";
        // Both missing --pasta and a CNAB width other than 400 are usage errors.
        QTest::newRow("remessa sem pasta")
            << QStringList{"remessa", "--cnab", "400", "--numero", "1"} << semTitulos << "Uso";
        QTest::newRow("remessa com layout 500")
            << QStringList{"remessa", "--cnab", "500", "--numero", "1", "--pasta", "/tmp"}
            << semTitulos << "Uso";
        QTest::newRow("remessa sem títulos")
            << QStringList{"remessa", "--cnab", "400", "--numero", "1", "--pasta", "/tmp"}
            << semTitulos << "Não há títulos para a remessa.";
        QTest::newRow("campo desconhecido no pagador")
            << QStringList{"remessa", "--cnab", "400", "--numero", "1", "--pasta", "/tmp"}
            << QByteArray(R"({"banco":{"numero":"237","vinculo":5},
                  "beneficiario":{"nome":"X","documento":"11222333000181"},
                  "titulos":[{"nossonumero":"1","vencimento":"2026-12-20","valor":"1.00",
                    "pagador":{"nome":"A","cpf":"1"}}]})")
            << "Título 1: Campo desconhecido \"cpf\".";
        QTest::newRow("multa acima de 100%")
            << QStringList{"remessa", "--cnab", "400", "--numero", "1", "--pasta", "/tmp"}
            << QByteArray(R"({"banco":{"numero":"237","vinculo":5},
                  "beneficiario":{"nome":"X","documento":"11222333000181"},
                  "titulos":[{"nossonumero":"1","vencimento":"2026-12-20","valor":"1.00",
                    "multa":"120.00","pagador":{"nome":"A"}}]})")
            << "Título 1: Multa \"120.00\" inválida: informe o percentual, como 2.00.";
    }

    // Every refused row must exit with status 2 and print only an "erro" key whose text starts
    // with the expected sentence.
    void remessaERetornoRecusados()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, entrada);
        QFETCH(QString, erro);
        const Saida s = executar(args, entrada);
        QCOMPARE(s.status, 2);
        QCOMPARE(s.json.keys(), QStringList{"erro"});
        QVERIFY2(s.json["erro"].toString().startsWith(erro), qPrintable(s.json["erro"].toString()));
    }

    // Each row gives the command line, the input and a fragment the error message must contain
    // anywhere.
    void entradaInvalida_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("entrada");
        QTest::addColumn<QString>("trecho");
        // Opens the "banco" object without closing it; each row appends its own "vinculo" and the
        // rest of the request.
        const QByteArray banco = R"("banco":{"agencia":"0057","conta":"12345","carteira":"110",)";
        QTest::newRow("not json") << QStringList{"pix"} << QByteArray("chave=1") << "JSON";
        QTest::newRow("amount with comma")
            << QStringList{"pix"}
            << QByteArray(R"({"chave":"a@b.com","tipochave":"E","nome":"N","cidade":"C",
                              "valor":"12,50"})")
            << "Valor";
        // The amount must be a JSON string; a number is refused and the message names the field.
        QTest::newRow("amount as number")
            << QStringList{"pix"}
            << QByteArray(R"({"chave":"a@b.com","tipochave":"E","nome":"N","cidade":"C",
                              "valor":12.5})")
            << "\"valor\"";
        QTest::newRow("bad key") << QStringList{"pix"}
                                 << QByteArray(R"({"chave":"a@","tipochave":"E","nome":"N",
                                                   "cidade":"C"})")
                                 << "e-mail";
        QTest::newRow("unsupported layout")
            << QStringList{"boleto"}
            << QByteArray(R"({"banco":{"vinculo":12},"titulo":{"nossonumero":"1",
                              "vencimento":"2025-03-01","valor":"1.00"}})")
            << "cobHSBC";
        QTest::newRow("date not iso")
            << QStringList{"boleto"}
            << QByteArray("{") + banco +
                   R"("vinculo":6},"titulo":{"nossonumero":"1","vencimento":"01/03/2025",
                          "valor":"1.00"}})"
            << "AAAA-MM-DD";
        QTest::newRow("value too large")
            << QStringList{"boleto"}
            << QByteArray("{") + banco +
                   R"("vinculo":6},"titulo":{"nossonumero":"1","vencimento":"2025-03-01",
                      "valor":"100000000.00"}})"
            << "99999999.99";
        QTest::newRow("layout as text")
            << QStringList{"boleto"}
            << QByteArray("{") + banco +
                   R"("vinculo":"6"},"titulo":{"nossonumero":"1","vencimento":"2025-03-01",
                      "valor":"1.00"}})"
            << "\"vinculo\"";
        // Common PIX fields with the object left open for one more key per row.
        const QByteArray pix = R"({"chave":"a@b.com","tipochave":"E","nome":"N","cidade":"C",)";
        // Closes "banco" with layout 6 and opens "titulo" with its number and amount; rows add the
        // dates.
        const QByteArray titulo = R"("vinculo":6},"titulo":{"nossonumero":"1","valor":"1.00",)";
        QTest::newRow("date with slashes")
            << QStringList{"boleto"}
            << QByteArray("{") + banco + titulo + R"("vencimento":"2025/03/01"}})"
            << "AAAA-MM-DD";
        QTest::newRow("date with dots")
            << QStringList{"boleto"}
            << QByteArray("{") + banco + titulo +
                   R"("vencimento":"2025-03-01","emissao":"2025.02.01"}})"
            << "AAAA-MM-DD";
        QTest::newRow("instalment 0")
            << QStringList{"boleto"}
            << QByteArray("{") + banco + titulo + R"("vencimento":"2025-03-01","parcela":0}})"
            << "\"parcela\"";
        // 1e300 is a JSON number far outside any int, so it must be refused rather than converted.
        QTest::newRow("integer out of range")
            << QStringList{"boleto"}
            << QByteArray("{") + banco + R"("vinculo":1e300},"titulo":{"nossonumero":"1",
                   "valor":"1.00","vencimento":"2025-03-01"}})"
            << "\"vinculo\"";
        QTest::newRow("misspelt amount") << QStringList{"pix"} << pix + R"("valr":"1.00"})"
                                         << "\"valr\"";
        QTest::newRow("unknown key in a nested object")
            << QStringList{"boleto"}
            << QByteArray("{") + banco + R"("agencai":"1",)" + titulo +
                   R"("vencimento":"2025-03-01"}})"
            << "\"agencai\"";
        QTest::newRow("unknown key at the top")
            << QStringList{"boleto"}
            << QByteArray("{") + banco + titulo + R"("vencimento":"2025-03-01"},"extra":1})"
            << "\"extra\"";
        // The literal is split after \x01 because a C++ hex escape would otherwise take the
        // following "b" as a further hex digit.
        QTest::newRow("raw control character in a string") << QStringList{"pix"}
                                                           << pix + "\"info\":\"a\x01"
                                                                    "b\"}"
                                                           << "JSON";
        QTest::newRow("raw line break in a string")
            << QStringList{"pix"} << pix + "\"info\":\"a\nb\"}"
            << "JSON";
        QTest::newRow("unknown escape") << QStringList{"pix"} << pix + R"("info":"a\qb"})"
                                        << "JSON";
        // A backslash followed by a lone UTF-8 lead byte, so the escape is neither valid JSON nor
        // valid UTF-8.
        QTest::newRow("invalid UTF-8 after a backslash")
            << QStringList{"pix"} << pix + "\"info\":\"a\\\xc3\"}"
            << "JSON";
        QTest::newRow("invalid UTF-8 in a string")
            << QStringList{"pix"} << pix + "\"info\":\"a\xff\"}"
            << "JSON";
        QTest::newRow("short unicode escape") << QStringList{"pix"} << pix + R"("info":"\u12"})"
                                              << "JSON";
        // The same key twice is refused and named, rather than one of the values being kept.
        QTest::newRow("duplicate key")
            << QStringList{"pix"} << pix + R"("valor":"1.00","valor":"2.00"})"
            << "\"valor\"";
        QTest::newRow("trailing text") << QStringList{"pix"} << pix + R"("info":"x"} x)"
                                       << "JSON";
        // Usage errors for boletos are found before the JSON body matters, so "{}" is enough.
        QTest::newRow("boletos without --pdf")
            << QStringList{"boletos"} << QByteArray("{}") << "Uso";
        // A batch left open at "titulos", so each row supplies only the array.
        const QByteArray lote =
            R"({"banco":{"numero":"341","agencia":"0057","conta":"12345","digconta":"7",
                "carteira":"110","vinculo":6},"beneficiario":{"nome":"Z-1"},"titulos":)";
        QTest::newRow("boletos without titles")
            << QStringList{"boletos", "--pdf", "/tmp/x.pdf"} << lote + "[]}"
            << "vazia";
        QTest::newRow("boletos with a bad acceptance")
            << QStringList{"boletos", "--pdf", "/tmp/x.pdf"}
            << lote + R"([{"nossonumero":"1","vencimento":"2025-03-01","valor":"1.00",
                          "aceite":"X","pagador":{"nome":"A"}}]})"
            << "aceite";
        QTest::newRow("boletos without a payer")
            << QStringList{"boletos", "--pdf", "/tmp/x.pdf"}
            << lote + R"([{"nossonumero":"1","vencimento":"2025-03-01","valor":"1.00"}]})"
            << "pagador";
        QTest::newRow("no command") << QStringList{} << QByteArray("{}") << "Uso";
        QTest::newRow("unknown command") << QStringList{"duplicata"} << QByteArray("{}") << "Uso";
    }
    // Same contract as remessaERetornoRecusados but with a contains() match, so the fragment can
    // sit anywhere in the message.
    void entradaInvalida()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, entrada);
        QFETCH(QString, trecho);
        const Saida s = executar(args, entrada);
        QCOMPARE(s.status, 2);
        QCOMPARE(s.json.keys(), QStringList{"erro"});
        QVERIFY2(s.json["erro"].toString().contains(trecho), qPrintable(s.json["erro"].toString()));
    }

    // A full disk (here /dev/full) must not pass for a result.
    void saidaQueNaoPodeSerEscrita()
    {
        // Standard output goes straight to /dev/full, where every write fails because the device
        // reports it is full, so the program cannot deliver its result.
        QProcess p;
        p.setStandardOutputFile(QStringLiteral("/dev/full"));
        p.start(qEnvironmentVariable("NAVELO_BIN_DIR") + "/navelo-cobranca", {"pix"});
        QVERIFY(p.waitForStarted());
        p.write(R"({"chave":"a@b.com","tipochave":"E","nome":"N","cidade":"C"})");
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(60000));
        // The program must end on its own, not crash, and exit with 1, which is kept apart from
        // the 2 used for refused input.
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 1);
        // The failure is reported on standard error, the one channel still writable.
        QVERIFY(!p.readAllStandardError().isEmpty());
    }
};

// QTEST_GUILESS_MAIN builds a QCoreApplication, enough for QProcess and QTemporaryDir without a
// display.
QTEST_GUILESS_MAIN(TestCobrancaCli)
#include "tst_cobrancacli.moc"
