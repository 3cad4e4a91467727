/*
 * Exercises the program's self-update end to end in two ways: replacing the executable from a
 * local update folder, and downloading a signed archive over FTP from a real vsftpd started on
 * loopback. Each test builds fake program files that carry a version record and publishes an
 * archive, either with the release tool or with libzip plus a signed version file. It then writes
 * the FTP settings into Redu.ini in a fresh program folder, runs the update, and checks the result
 * code, the texts captured through the AvisosAtualizacao callbacks, and which files remain.
 * initTestCase creates the signing key pair and starts the shared server once. init gives every
 * test function and data row its own program folder and an empty remote navelo folder.
 */
#include "connectionsettings.h"
#include "fileversion.h"
#include "folderupdate.h"
#include "inifile.h"
#include "networkupdate.h"
#include "updatefeedback.h"
#include "updatemanifest.h"
#include "updatesettings.h"
#include "updatesignature.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <zip.h>

#include <sys/prctl.h>

#include <csignal>

using namespace navelo;

namespace {

// Field name that the tests read back through VerificaVersaoArquivo to get a file's version.
const QString kFileVersion = QStringLiteral("FileVersion");
// Common prefix of the messages for a server that cannot be reached or that refuses the login;
// each serverFailures row adds its own detail after it.
const QString kErroServidor = QStringLiteral("Erro ao acessar o servidor de atualização: ");

QByteArray bytesAleatorios(qsizetype tamanho)
{
    QByteArray bytes(tamanho, Qt::Uninitialized);
    // Fills tamanho / 4 32-bit words from the global generator, so the content differs between
    // calls and between runs.
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), tamanho / 4);
    return bytes;
}

// A program file of the given version (no version record when empty).
QByteArray programaFalso(const QString &versao)
{
    // The bytes start like an ELF executable and continue with a random block, so two calls never
    // give equal files. A byte compare can therefore tell the installed program from the one it
    // replaced.
    QByteArray conteudo = "\x7f"
                          "ELF programa de teste\n" +
                          bytesAleatorios(4096);
    // The version record sits between two random blocks, inside the file rather than at either
    // end.
    if (!versao.isEmpty())
        conteudo += registroDeVersao(versao);
    return conteudo + bytesAleatorios(1024);
}

void gravar(const QString &caminho, const QByteArray &conteudo)
{
    // Creates any missing parent folders, so callers can write nested paths such as
    // sql/criar1_banco_de_dados.sql in one call.
    QDir().mkpath(QFileInfo(caminho).path());
    QFile arquivo(caminho);
    // Uses the path as the failure text, so a failed open names the file.
    QVERIFY2(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(caminho));
    arquivo.write(conteudo);
    arquivo.close();
    // Adds owner-execute and other-read to the permissions the file already has. Every file
    // written here is marked this way, program or not.
    arquivo.setPermissions(arquivo.permissions() | QFileDevice::ExeOwner | QFileDevice::ReadOther);
}

QByteArray ler(const QString &caminho)
{
    QFile arquivo(caminho);
    // A missing or unreadable file reads as empty bytes, so comparing it against expected content
    // fails the check instead of aborting.
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

quint16 portaLivre()
{
    QTcpServer servidor;
    // Port 0 lets the system pick a free loopback port. The listener closes when servidor goes out
    // of scope, leaving that number for the caller to bind.
    servidor.listen(QHostAddress::LocalHost, 0);
    return servidor.serverPort();
}

// One archive entry: the name exactly as stored, which may hold "../", an absolute path or a
// trailing slash for a folder, and the entry's bytes.
struct EntradaZip
{
    QByteArray nome;
    QByteArray conteudo;
};

// An archive with the entries stored uncompressed, so its size and the place
// of each entry's bytes are known.
bool criarZip(const QString &caminho, const QList<EntradaZip> &entradas)
{
    // Callers reuse the same path, so the previous archive is removed before a new one is built.
    QFile::remove(caminho);
    int codigo = 0;
    zip_t *z = zip_open(QFile::encodeName(caminho).constData(), ZIP_CREATE | ZIP_TRUNCATE, &codigo);
    if (!z)
        return false;
    for (const EntradaZip &e : entradas) {
        // With the last argument 0, libzip does not free the bytes. They stay owned by entradas
        // and must live until zip_close reads them.
        zip_source_t *fonte =
            zip_source_buffer(z, e.conteudo.constData(), zip_uint64_t(e.conteudo.size()), 0);
        // ZIP_FL_OVERWRITE makes a later entry with the same name replace the earlier one instead
        // of failing.
        const zip_int64_t indice = zip_file_add(z, e.nome.constData(), fonte, ZIP_FL_OVERWRITE);
        if (indice < 0) {
            // When zip_file_add fails, the source was not taken over, so it is freed here.
            // zip_discard then drops the archive without writing anything.
            zip_source_free(fonte);
            zip_discard(z);
            return false;
        }
        // Stored without compression, so each entry's bytes appear unchanged in the archive.
        // refusedArchive relies on this to find and flip a program byte, and
        // downloadProgressOf2500000Bytes relies on it to pad the archive to an exact size.
        zip_set_file_compression(z, zip_uint64_t(indice), ZIP_CM_STORE, 0);
    }
    // The archive is written to disk only by zip_close, so its result decides success.
    return zip_close(z) == 0;
}

// What the updates showed, in order, as the wait window and the message
// boxes would have received it.
struct Registro
{
    // Holds "espera:" followed by the shown text each time a wait window opens, and "fim" each
    // time it closes, in call order.
    QStringList eventos;
    QStringList mensagens;
    // Each maximum passed to iniciarProgresso, one per progress bar started.
    QList<int> maximos;
    QList<ProgressoDownload> progressos;

    // The lambdas capture this. The Registro must outlive every use of the returned callbacks, and
    // a copy of a Registro would still record into the original.
    AvisosAtualizacao avisos()
    {
        AvisosAtualizacao a;
        a.mostrarEspera = [this](const QString &m) { eventos << QStringLiteral("espera:") + m; };
        a.iniciarProgresso = [this](int maximo) { maximos << maximo; };
        a.progresso = [this](const ProgressoDownload &p) { progressos << p; };
        a.fecharEspera = [this] { eventos << QStringLiteral("fim"); };
        a.informar = [this](const QString &m) { mensagens << m; };
        return a;
    }
};

} // namespace

// Each private slot is a test function that QtTest runs in declaration order, with initTestCase
// and cleanupTestCase around the whole run and init and cleanup around every function and data
// row. The helpers above the slots are not run as tests.
class TestUpdate : public QObject
{
    Q_OBJECT

    QTemporaryDir m_base;
    // Folder the FTP server offers as its anonymous root; published files go under its navelo
    // subfolder.
    QString m_raizFtp;
    quint16 m_porta = 0;
    // Server shared by all tests; started once in initTestCase and stopped in cleanupTestCase.
    QProcess m_vsftpd;
    QString m_chavePrivada; // path of the key file
    QString m_chavePublica; // base64

    // Program folder of the current test function or data row. It is created in init and deleted
    // in cleanup, so it is only valid between those two calls.
    QTemporaryDir *m_programa = nullptr;

    QString programa(const QString &nome) const { return m_programa->filePath(nome); }
    QString versao(const QString &nome) const
    {
        // Gives an empty string for a missing file or for one without a version record, as
        // versionStampOfThisProgram checks.
        return VerificaVersaoArquivo(programa(nome), kFileVersion);
    }
    QString remoto(const QString &nome) const
    {
        // Path on disk of the file the server offers as navelo/<nome>.
        return m_raizFtp + QStringLiteral("/navelo/") + nome;
    }

    void escreverRedu(const QString &acessaFtp, quint16 porta, const QString &usuario)
    {
        IniFile ini(programa(QStringLiteral("Redu.ini")));
        ini.writeString(kSecaoAtualizado, kChaveAcessaFtp, acessaFtp);
        ini.writeString(kSecaoAtualizado, kChaveServidorFtp, QStringLiteral("127.0.0.1"));
        ini.writeString(kSecaoAtualizado, kChavePortaFtp, QString::number(porta));
        ini.writeString(kSecaoAtualizado, kChaveUsuarioFtp, usuario);
        ini.writeString(kSecaoAtualizado, kChaveSenhaFtp, QStringLiteral("teste@navelo"));
    }

    ResultadoAtualizacao atualizarPelaRede(Registro *registro, qint32 *tamanhoTotal = nullptr)
    {
        IniFile ini(programa(QStringLiteral("Redu.ini")));
        // Redu.ini is read at call time, so settings a test wrote just before, such as transfer or
        // size limits, take effect.
        AtualizacaoRede atualizacao(lerConfiguracaoAtualizacao(ini), registro->avisos());
        atualizacao.setPastaDoPrograma(m_programa->path());
        atualizacao.setChavePublica(m_chavePublica);
        const ResultadoAtualizacao resultado = atualizacao.executar();
        if (tamanhoTotal)
            *tamanhoTotal = atualizacao.FnTamanhoTotal();
        return resultado;
    }

    // Publishes an archive with the release command, from a folder holding the
    // program file of that version and what ships beside it.
    void publicar(const QString &versaoServidor)
    {
        // The source folder is deleted when publicar returns, so the tool has to be done with it
        // first; waitForFinished below ensures that.
        QTemporaryDir origem;
        gravar(origem.filePath(QStringLiteral("navelo")), programaFalso(versaoServidor));
        gravar(origem.filePath(QStringLiteral("sql/criar1_banco_de_dados.sql")), "-- novo\n");
        // This Redu.ini contains a marker value. networkUpdate checks that the marker never
        // reaches the installed program's Redu.ini.
        gravar(origem.filePath(QStringLiteral("Redu.ini")),
               "[BASE DE DADOS]\r\nServer=fornecedor\r\n");
        QProcess ferramenta;
        // The release tool is found through NAVELO_BIN_DIR. It is given the private key file, the
        // source folder and the remote navelo folder it publishes into.
        ferramenta.start(qEnvironmentVariable("NAVELO_BIN_DIR") +
                             QStringLiteral("/navelo-publicar"),
                         {QStringLiteral("publicar"), m_chavePrivada, origem.path(),
                          m_raizFtp + QStringLiteral("/navelo")});
        // waitForFinished uses QProcess's default timeout of 30 seconds.
        QVERIFY(ferramenta.waitForFinished());
        // The tool's standard error becomes the failure text when it exits with a nonzero code.
        QVERIFY2(ferramenta.exitCode() == 0, ferramenta.readAllStandardError().constData());
    }

    QByteArray zipBytes(const QList<EntradaZip> &entradas)
    {
        // Every call uses the same scratch path, so the bytes are read back before the next call
        // overwrites the file.
        const QString zip = m_base.filePath(QStringLiteral("montagem.zip"));
        // A failed build gives empty bytes.
        if (!criarZip(zip, entradas))
            return {};
        return ler(zip);
    }

    // Serves `servido` as the archive, with a version file naming `numero`
    // and (unless `assinar` is false) the test key's signed manifest of
    // `assinado` as version `numero`.
    void publicarZip(const QString &numero, const QByteArray &assinado, const QByteArray &servido,
                     bool assinar = true)
    {
        // The signed bytes and the served bytes are written separately. The manifest is made from
        // assinado.zip while clients download servido, so a test can serve an archive that does
        // not match its signature.
        const QString paraAssinar = m_base.filePath(QStringLiteral("assinado.zip"));
        gravar(paraAssinar, assinado);
        gravar(remoto(QStringLiteral("Navelo.zip")), servido);
        // Removing the previous version file means no manifest from an earlier publish survives.
        // Without this, the "sem-assinatura" case would still carry a signature.
        QFile::remove(remoto(QStringLiteral("VersaoFTP.ini")));
        IniFile ini(remoto(QStringLiteral("VersaoFTP.ini")));
        QString erro;
        // gravarVersaoPublicada receives the private key's text with surrounding whitespace
        // trimmed, and reports failures through erro.
        if (assinar)
            QVERIFY2(gravarVersaoPublicada(ini, paraAssinar, numero,
                                           QString::fromLatin1(ler(m_chavePrivada)).trimmed(),
                                           &erro),
                     qPrintable(erro));
        else
            ini.writeString(kSecaoVersaoFtp, kChaveNumero, numero);
    }

    // An anonymous, read-only FTP server on loopback over m_raizFtp, run as
    // this user; `extra` adds lines to its configuration.
    void iniciarVsftpd(QProcess &vsftpd, quint16 porta, const QString &extra)
    {
        // The config file is named after its port, so the shared server and a second, throttled
        // one do not overwrite each other's file.
        const QString config = m_base.filePath(QStringLiteral("vsftpd-%1.conf").arg(porta));
        gravar(config, QStringLiteral("listen=YES\nlisten_ipv6=NO\nlisten_address=127.0.0.1\n"
                                      "listen_port=%1\nbackground=NO\nrun_as_launching_user=YES\n"
                                      "anonymous_enable=YES\nno_anon_password=YES\n"
                                      "anon_root=%2\nanon_world_readable_only=NO\nlocal_enable=NO\n"
                                      "write_enable=NO\n"
                                      "pasv_enable=YES\npasv_address=127.0.0.1\n"
                                      "connect_from_port_20=NO\nxferlog_enable=NO\n"
                                      "seccomp_sandbox=NO\nisolate=NO\nisolate_network=NO\n")
                               .arg(porta)
                               .arg(m_raizFtp)
                               .toUtf8() +
                           extra.toUtf8());
        // Replaces the permissions gravar set, leaving the config readable and writable by its
        // owner only.
        QFile::setPermissions(config, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // Merged output lets the failure text below show everything vsftpd printed.
        vsftpd.setProcessChannelMode(QProcess::MergedChannels);
        // The server goes with the test even when the test crashes.
        vsftpd.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        vsftpd.start(QStringLiteral("/usr/sbin/vsftpd"), {config});
        QVERIFY2(vsftpd.waitForStarted(), "vsftpd (Debian package vsftpd) could not be started");
        bool pronto = false;
        // Waits for the listening socket with up to 100 tries, each a connect of up to 1 s
        // followed by a 100 ms pause on failure. A server that exits ends the wait at once, with
        // its output as the failure text.
        for (int tentativa = 0; tentativa < 100 && !pronto; ++tentativa) {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, porta);
            pronto = socket.waitForConnected(1000);
            if (!pronto) {
                QVERIFY2(vsftpd.state() == QProcess::Running, vsftpd.readAll().constData());
                QThread::msleep(100);
            }
        }
        QVERIFY2(pronto, "vsftpd does not accept connections");
    }

private slots:
    void initTestCase()
    {
        // The default locale pt_BR groups digits with ".", which progressTexts and the download
        // test expect, as in "2.441 KB".
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        qputenv("NAVELO_MACHINE_KEY", m_base.filePath(QStringLiteral("machine.key")).toLocal8Bit());

        const QString ferramenta =
            qEnvironmentVariable("NAVELO_BIN_DIR") + QStringLiteral("/navelo-publicar");
        m_chavePrivada = m_base.filePath(QStringLiteral("fornecedor.key"));
        const QString publica = m_base.filePath(QStringLiteral("fornecedor.pub"));
        QProcess gerar;
        // "gerar-chaves" writes the private key file and the public key file at the given paths.
        gerar.start(ferramenta, {QStringLiteral("gerar-chaves"), m_chavePrivada, publica});
        QVERIFY2(gerar.waitForFinished() && gerar.exitCode() == 0, qPrintable(ferramenta));
        // The private key file the tool writes must not be readable by other users.
        QCOMPARE(QFile::permissions(m_chavePrivada) & QFileDevice::ReadOther, 0);
        // The public key is kept as the file's trimmed text and handed to each update through
        // setChavePublica.
        m_chavePublica = QString::fromLatin1(ler(publica)).trimmed();

        m_raizFtp = m_base.filePath(QStringLiteral("ftp"));
        QVERIFY(QDir().mkpath(m_raizFtp + QStringLiteral("/navelo")));
        // One server on a free port serves every test except the throttled one.
        m_porta = portaLivre();
        iniciarVsftpd(m_vsftpd, m_porta, QString());
    }

    void cleanupTestCase()
    {
        // Only a running server is stopped; waitForFinished waits for the SIGTERM to take effect.
        if (m_vsftpd.state() != QProcess::NotRunning) {
            m_vsftpd.terminate();
            m_vsftpd.waitForFinished();
        }
    }

    void init()
    {
        // A fresh folder for each test function and data row, deleted again in cleanup.
        m_programa = new QTemporaryDir;
        // Empties the remote folder so each test sees only what it publishes itself. The "no
        // version file" row of serverFailures relies on this.
        QDir(m_raizFtp + QStringLiteral("/navelo")).removeRecursively();
        QDir().mkpath(m_raizFtp + QStringLiteral("/navelo"));
    }

    void cleanup()
    {
        delete m_programa;
        m_programa = nullptr;
    }

    void versionStampOfThisProgram()
    {
        // The test binary carries a version stamp of its own. Its FileVersion must equal
        // versaoDoPrograma and consist of four dot-separated numbers.
        const QString proprio = QCoreApplication::applicationFilePath();
        QVERIFY(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$"))
                    .match(versaoDoPrograma())
                    .hasMatch());
        QCOMPARE(VerificaVersaoArquivo(proprio, kFileVersion), versaoDoPrograma());
        QCOMPARE(VerificaVersaoArquivo(proprio, QStringLiteral("ProductName")),
                 QStringLiteral("Navelo"));
        // A field that is not stamped reads as empty.
        QCOMPARE(VerificaVersaoArquivo(proprio, QStringLiteral("Comments")), QString());

        // A file without a version record and a missing file both read as empty.
        gravar(programa(QStringLiteral("sem-versao")), programaFalso(QString()));
        QCOMPARE(versao(QStringLiteral("sem-versao")), QString());
        QCOMPARE(versao(QStringLiteral("nao-existe")), QString());
    }

    void folderUpdate_data()
    {
        QTest::addColumn<QString>("local");
        QTest::addColumn<QString>("novo"); // "-": no program file in the update folder
        QTest::addColumn<bool>("atualiza");

        QTest::newRow("1.4.10.0 is less than 1.4.9.0 as text") << "1.4.9.0"
                                                               << "1.4.10.0" << false;
        QTest::newRow("1.4.1.0 to 1.4.2.0") << "1.4.1.0"
                                            << "1.4.2.0" << true;
        QTest::newRow("same version") << "1.4.2.0"
                                      << "1.4.2.0" << false;
        QTest::newRow("update folder without program file") << "1.4.1.0"
                                                            << "-" << false;
        // A local program without a version, given as an empty string, is replaced by a versioned
        // one.
        QTest::newRow("local file without version") << ""
                                                    << "1.4.2.0" << true;
    }

    void folderUpdate()
    {
        QFETCH(QString, local);
        QFETCH(QString, novo);
        QFETCH(bool, atualiza);

        QTemporaryDir pastaAtualizacao;
        gravar(programa(QStringLiteral("navelo")), programaFalso(local));
        if (novo != QLatin1String("-"))
            gravar(pastaAtualizacao.filePath(QStringLiteral("navelo")), programaFalso(novo));
        const QByteArray antes = ler(programa(QStringLiteral("navelo")));

        Registro registro;
        // AtualizarExecutavel returns Continuar when it replaces nothing and Encerrar after
        // replacing the program.
        const auto resultado =
            AtualizarExecutavel(m_programa->path(), pastaAtualizacao.path(), registro.avisos());

        // Neither outcome shows a message to the user.
        QVERIFY(registro.mensagens.isEmpty());
        if (!atualiza) {
            QCOMPARE(resultado, ResultadoAtualizacao::Continuar);
            QCOMPARE(ler(programa(QStringLiteral("navelo"))), antes);
            QVERIFY(!QFile::exists(programa(QStringLiteral("OLD-navelo"))));
            QVERIFY(registro.eventos.isEmpty());
            return;
        }
        QCOMPARE(resultado, ResultadoAtualizacao::Encerrar);
        QCOMPARE(registro.eventos,
                 QStringList({QStringLiteral("espera:Aguarde, atualizando executável..."),
                              QStringLiteral("fim")}));
        QCOMPARE(versao(QStringLiteral("navelo")), novo);
        QVERIFY(QFileInfo(programa(QStringLiteral("navelo"))).isExecutable());
        // The previous program stays beside the new one as OLD-navelo, with its exact bytes.
        QCOMPARE(ler(programa(QStringLiteral("OLD-navelo"))), antes);

        // The next start clears the old file away.
        QVERIFY(removerProgramaAntigo(m_programa->path()));
        QVERIFY(!QFile::exists(programa(QStringLiteral("OLD-navelo"))));
        QCOMPARE(versao(QStringLiteral("navelo")), novo);
    }

    void networkUpdate_data()
    {
        QTest::addColumn<QString>("acessaFtp");
        QTest::addColumn<QString>("local");
        QTest::addColumn<QString>("servidor");
        QTest::addColumn<bool>("atualiza");

        QTest::newRow("1410 < 1420") << "sim"
                                     << "1.4.1.0"
                                     << "1.4.2.0" << true;
        QTest::newRow("14100 > 1500") << "sim"
                                      << "1.4.10.0"
                                      << "1.5.0.0" << false;
        // The switch is compared case-sensitively; only "sim" turns the check on.
        QTest::newRow("\"Sim\" is not \"sim\"") << "Sim"
                                                << "1.4.1.0"
                                                << "1.4.2.0" << false;
        QTest::newRow("local without version") << "sim"
                                               << ""
                                               << "1.4.2.0" << true;
    }

    void networkUpdate()
    {
        QFETCH(QString, acessaFtp);
        QFETCH(QString, local);
        QFETCH(QString, servidor);
        QFETCH(bool, atualiza);

        publicar(servidor);
        escreverRedu(acessaFtp, m_porta, QStringLiteral("anonymous"));
        gravar(programa(QStringLiteral("navelo")), programaFalso(local));
        const QByteArray antes = ler(programa(QStringLiteral("navelo")));

        Registro registro;
        const auto resultado = atualizarPelaRede(&registro);

        QVERIFY2(registro.mensagens.isEmpty(), qPrintable(registro.mensagens.join(u'\n')));
        // The downloaded archive is deleted whether or not the program was updated.
        QVERIFY(!QFile::exists(programa(QStringLiteral("Navelo.zip"))));
        // The password typed in clear is now kept protected.
        QVERIFY(IniFile(programa(QStringLiteral("Redu.ini")))
                    .readString(kSecaoAtualizado, kChaveSenhaFtp)
                    .startsWith(QLatin1String("{protegido}")));
        if (!atualiza) {
            QCOMPARE(resultado, ResultadoAtualizacao::Continuar);
            QCOMPARE(ler(programa(QStringLiteral("navelo"))), antes);
            QVERIFY(!QFile::exists(programa(QStringLiteral("navelo_Backup"))));
            QVERIFY(registro.eventos.isEmpty());
            // Switched off, the server is not even asked.
            QCOMPARE(QFile::exists(programa(QStringLiteral("VersaoFTP.ini"))), acessaFtp == "sim");
            return;
        }
        // A network install returns Reiniciar, where the folder update returns Encerrar.
        QCOMPARE(resultado, ResultadoAtualizacao::Reiniciar);
        QCOMPARE(registro.eventos.value(0),
                 QStringLiteral("espera:Aguarde, existe uma versão mais recente. O sistema será "
                                "atualizado!"));
        QCOMPARE(versao(QStringLiteral("navelo")), servidor);
        QVERIFY(QFileInfo(programa(QStringLiteral("navelo"))).isExecutable());
        // navelo_Backup holds the exact bytes of the replaced program.
        QCOMPARE(ler(programa(QStringLiteral("navelo_Backup"))), antes);
        // The downloaded VersaoFTP.ini stays behind and names the installed number.
        QCOMPARE(IniFile(programa(QStringLiteral("VersaoFTP.ini")))
                     .readString(kSecaoVersaoFtp, kChaveNumero),
                 servidor);
        // Files shipped beside the program, including those in subfolders, are installed too.
        QCOMPARE(ler(programa(QStringLiteral("sql/criar1_banco_de_dados.sql"))),
                 QByteArray("-- novo\n"));
        // The publisher's own settings never ship.
        QVERIFY(!ler(programa(QStringLiteral("Redu.ini"))).contains("fornecedor"));
    }

    void progressTexts_data()
    {
        QTest::addColumn<qint64>("transferidos");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("porcentagem");
        QTest::addColumn<QString>("transmitidos");

        // 1250000 / 1024 gives 1220 KB after truncation, and 2500000 / 1024 gives 2441 KB. 1250000
        // * 100 / 2500000 gives 50%.
        QTest::newRow("half") << qint64(1250000) << 2500000 << "Porcentagem: 50%"
                              << "Transmitidos: 1.220 KB de 2.441 KB";
        // 1000 bytes is 0 KB and 0%.
        QTest::newRow("start") << qint64(1000) << 2500000 << "Porcentagem: 0%"
                               << "Transmitidos: 0 KB de 2.441 KB";
        // 1073741824 * 100 does not fit in 32 bits, so this row needs 64-bit arithmetic to reach
        // 50%. 2147483647 / 1024 truncates to 2097151.
        QTest::newRow("millions") << qint64(1073741824) << 2147483647 << "Porcentagem: 50%"
                                  << "Transmitidos: 1.048.576 KB de 2.097.151 KB";
        // With a total of 1000 bytes, under 1 KB, no texts are returned; the empty strings in the
        // row stand for that.
        QTest::newRow("under 1 KB shows nothing") << qint64(500) << 1000 << ""
                                                  << "";
    }

    void progressTexts()
    {
        QFETCH(qint64, transferidos);
        QFETCH(int, total);
        QFETCH(QString, porcentagem);
        QFETCH(QString, transmitidos);

        const auto textos = textosProgresso(transferidos, total);
        // An empty expected percentage means textosProgresso must return no value.
        QCOMPARE(textos.has_value(), !porcentagem.isEmpty());
        if (textos) {
            QCOMPARE(textos->porcentagem, porcentagem);
            QCOMPARE(textos->transmitidos, transmitidos);
        }
    }

    void downloadProgressOf2500000Bytes()
    {
        // Pad the archive until it is exactly 2,500,000 bytes long.
        const QByteArray navelo = programaFalso(QStringLiteral("1.4.2.0"));
        const QString zip = m_base.filePath(QStringLiteral("medida.zip"));
        // Starts the padding at 2500000 minus the program's size. Each pass adds the gap between
        // 2500000 and the archive just built. Stored entries grow byte for byte with the padding,
        // so once the header overhead is known the next pass lands on the target.
        qsizetype preenchimento = 2500000 - navelo.size();
        for (int i = 0; i < 3; ++i) {
            QVERIFY(
                criarZip(zip, {{"navelo", navelo}, {"dados.bin", QByteArray(preenchimento, 'x')}}));
            preenchimento += 2500000 - QFileInfo(zip).size();
        }
        const QByteArray arquivo =
            zipBytes({{"navelo", navelo}, {"dados.bin", bytesAleatorios(preenchimento)}});
        publicarZip(QStringLiteral("1.4.2.0"), arquivo, arquivo);
        QCOMPARE(QFileInfo(remoto(QStringLiteral("Navelo.zip"))).size(), 2500000);
        escreverRedu(QStringLiteral("sim"), m_porta, QStringLiteral("anonymous"));
        gravar(programa(QStringLiteral("navelo")), programaFalso(QStringLiteral("1.4.1.0")));

        Registro registro;
        qint32 tamanhoTotal = 0;
        QCOMPARE(atualizarPelaRede(&registro, &tamanhoTotal), ResultadoAtualizacao::Reiniciar);

        // FnTamanhoTotal reports the archive's size in bytes.
        QCOMPARE(tamanhoTotal, 2500000);
        // The progress maximum is in KB: 2500000 / 1024 is 2441 after truncation, and it is set
        // once.
        QCOMPARE(registro.maximos, QList<int>{2441});
        QVERIFY(!registro.progressos.isEmpty());
        for (const ProgressoDownload &p : std::as_const(registro.progressos))
            QVERIFY2(p.transmitidos.endsWith(QLatin1String(" KB de 2.441 KB")),
                     qPrintable(p.transmitidos));
        // The last report is at the full 2441 KB and 100%.
        QCOMPARE(registro.progressos.last().posicao, 2441);
        QCOMPARE(registro.progressos.last().transmitidos,
                 QStringLiteral("Transmitidos: 2.441 KB de 2.441 KB"));
        QCOMPARE(registro.progressos.last().porcentagem, QStringLiteral("Porcentagem: 100%"));
        QCOMPARE(versao(QStringLiteral("navelo")), QStringLiteral("1.4.2.0"));
    }

    void refusedArchive_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensagem");

        const QString recusada =
            QStringLiteral("A atualização foi recusada e o arquivo baixado foi apagado: ");
        const QString naoInstalada = QStringLiteral("A atualização não pôde ser instalada: ");
        QTest::newRow("tampered archive")
            << "alterado" << recusada + "o arquivo baixado não confere com a assinatura publicada";
        const QString recusadaAntes = QStringLiteral("A atualização foi recusada: ");
        QTest::newRow("missing signature")
            << "sem-assinatura"
            << recusadaAntes + "o servidor não publicou a assinatura da atualização";
        QTest::newRow("signed by another key")
            << "outra-chave"
            << recusadaAntes + "a versão publicada não confere com a assinatura do fornecedor";
        QTest::newRow("no archive on the server")
            << "sem-arquivo"
            << "Erro ao baixar a atualização: arquivo \"navelo/Navelo.zip\" não encontrado no "
               "servidor (";
        QTest::newRow("program built without a key")
            << "sem-chave"
            << "A atualização não pode ser instalada: este programa não tem a chave pública";
        QTest::newRow("entry with ../")
            << "sai-da-pasta"
            << naoInstalada +
                   "a entrada \"../fora.txt\" do arquivo compactado sairia da pasta do programa";
        QTest::newRow("entry with absolute path") << "absoluto" << naoInstalada + "a entrada";
        QTest::newRow("no program file")
            << "sem-programa"
            << naoInstalada + "o arquivo compactado não contém o programa \"navelo\"";
        QTest::newRow("damaged entry: backup put back")
            << "danificado" << naoInstalada + "não foi possível extrair \"navelo\"";
        // Unpacked into a folder beside the program first: a file that came
        // before the damaged entry has not replaced the installed one.
        QTest::newRow("damaged entry after another file: nothing mixed")
            << "danificado-no-fim" << naoInstalada + "não foi possível extrair \"navelo\"";
        // A file that cannot take its place after others moved: every move is undone, the
        // backup of the earlier update included.
        QTest::newRow("a move fails half-way")
            << "falha-ao-mover" << naoInstalada + "\"zz-pasta\" não pôde ser substituído";
        QTest::newRow("only a folder named like the program")
            << "pasta-programa"
            << naoInstalada + "o arquivo compactado não contém o programa \"navelo\"";
        // Installing it would offer the same update again at every start.
        QTest::newRow("program of another version than published")
            << "outra-versao"
            << naoInstalada + "o programa do arquivo compactado é da versão \"1.4.2.0\", não da "
                              "1.4.3.0 publicada";
    }

    void refusedArchive()
    {
        QFETCH(QString, caso);
        QFETCH(QString, mensagem);

        const QByteArray novo = programaFalso(QStringLiteral("1.4.2.0"));
        const QString fora = m_base.filePath(QStringLiteral("fora.txt"));
        // Baseline archive: the program, then a text file.
        QList<EntradaZip> entradas{{"navelo", novo}, {"leiame.txt", "nova versão\n"}};
        if (caso == QLatin1String("sai-da-pasta"))
            entradas.prepend({"../fora.txt", "escapou\n"});
        if (caso == QLatin1String("absoluto"))
            entradas.prepend({QFile::encodeName(fora), "escapou\n"});
        if (caso == QLatin1String("sem-programa"))
            entradas.removeFirst();
        if (caso == QLatin1String("danificado-no-fim")) {
            // Moves the program after leiame.txt and installs a leiame.txt with other text. The
            // damaged program entry is then met after leiame.txt has already been unpacked.
            entradas.move(0, 1);
            gravar(programa(QStringLiteral("leiame.txt")), "versão instalada\n");
        }
        if (caso == QLatin1String("falha-ao-mover")) {
            // zz-pasta is a folder in the program folder while the archive holds a file by that
            // name, placed last. A navelo_Backup from an earlier update must survive.
            entradas.append(EntradaZip{"zz-pasta", "arquivo\n"});
            QVERIFY(QDir().mkpath(programa(QStringLiteral("zz-pasta"))));
            gravar(programa(QStringLiteral("navelo_Backup")), "atualização anterior\n");
        }
        if (caso == QLatin1String("pasta-programa"))
            entradas = {{"navelo/", ""}, {"navelo/navelo", novo}, {"leiame.txt", "nova versão\n"}};
        const QByteArray original = zipBytes(entradas);
        QByteArray alterado = original;
        // Flips one bit of the program's bytes, which the archive stores as they are.
        if (const qsizetype inicio = original.indexOf(novo); inicio >= 0)
            alterado[inicio + 100] ^= 1;
        if (caso == QLatin1String("alterado"))
            publicarZip(QStringLiteral("1.4.2.0"), original, alterado);
        else if (caso.startsWith(QLatin1String("danificado"))) // signed as it is: unpacking fails
            publicarZip(QStringLiteral("1.4.2.0"), alterado, alterado);
        else if (caso == QLatin1String("outra-versao"))
            publicarZip(QStringLiteral("1.4.3.0"), original, original);
        else
            publicarZip(QStringLiteral("1.4.2.0"), original, original, caso != "sem-assinatura");
        if (caso == QLatin1String("sem-arquivo"))
            QFile::remove(remoto(QStringLiteral("Navelo.zip")));

        escreverRedu(QStringLiteral("sim"), m_porta, QStringLiteral("anonymous"));
        gravar(programa(QStringLiteral("navelo")), programaFalso(QStringLiteral("1.4.1.0")));
        const QByteArray antes = ler(programa(QStringLiteral("navelo")));

        Registro registro;
        IniFile ini(programa(QStringLiteral("Redu.ini")));
        // Built by hand instead of through atualizarPelaRede, so the public key can be changed per
        // case.
        AtualizacaoRede atualizacao(lerConfiguracaoAtualizacao(ini), registro.avisos());
        atualizacao.setPastaDoPrograma(m_programa->path());
        QString chave = m_chavePublica;
        if (caso == QLatin1String("outra-chave")) {
            QString privada, erro;
            // A fresh key pair whose public key does not match the key that signed the manifest.
            QVERIFY(assinatura::gerarParDeChaves(&privada, &chave, &erro));
        }
        if (caso == QLatin1String("sem-chave"))
            chave.clear();
        atualizacao.setChavePublica(chave);
        // Every refusal returns Continuar, and the start goes on with the old program.
        QCOMPARE(atualizacao.executar(), ResultadoAtualizacao::Continuar);

        QCOMPARE(registro.mensagens.size(), 1);
        QVERIFY2(registro.mensagens.first().startsWith(mensagem),
                 qPrintable(registro.mensagens.first()));
        // The wait window, when it was shown, is gone again.
        QVERIFY(registro.eventos.isEmpty() || registro.eventos.last() == QStringLiteral("fim"));
        QCOMPARE(ler(programa(QStringLiteral("navelo"))), antes);
        // After a failed move, the earlier backup is back and the folder is in place again.
        if (caso == QLatin1String("falha-ao-mover")) {
            QCOMPARE(ler(programa(QStringLiteral("navelo_Backup"))),
                     QByteArray("atualização anterior\n"));
            QVERIFY(QFileInfo(programa(QStringLiteral("zz-pasta"))).isDir());
        } else {
            QVERIFY(!QFile::exists(programa(QStringLiteral("navelo_Backup"))));
        }
        QVERIFY(!QFile::exists(programa(QStringLiteral("Navelo.zip"))));
        if (caso == QLatin1String("danificado-no-fim"))
            QCOMPARE(ler(programa(QStringLiteral("leiame.txt"))), QByteArray("versão instalada\n"));
        else
            QVERIFY(!QFile::exists(programa(QStringLiteral("leiame.txt"))));
        // No leftovers: no nested program, no staging folder and no "-substituidos" companion.
        QVERIFY(!QFileInfo::exists(programa(QStringLiteral("navelo/navelo"))));
        QVERIFY(!QFileInfo::exists(programa(kPastaPreparacao)));
        QVERIFY(!QFileInfo::exists(programa(kPastaPreparacao + QStringLiteral("-substituidos"))));
        // Neither escaping entry wrote its file outside the program folder.
        QVERIFY(!QFile::exists(fora));
    }

    // What decides an update is signed: an older release, properly signed,
    // served under a higher "Numero" installs nothing; a manifest edited to
    // name a higher version is refused.
    void olderReleaseUnderHigherNumber_data()
    {
        QTest::addColumn<bool>("editarManifesto");
        QTest::newRow("only Numero raised") << false;
        QTest::newRow("manifest's version raised") << true;
    }

    void olderReleaseUnderHigherNumber()
    {
        QFETCH(bool, editarManifesto);
        publicar(QStringLiteral("1.4.1.0"));
        IniFile versaoFtp(remoto(QStringLiteral("VersaoFTP.ini")));
        versaoFtp.writeString(kSecaoVersaoFtp, kChaveNumero, QStringLiteral("9.9.9.9"));
        if (editarManifesto) {
            // The manifest is stored base64-encoded in the version file; the test decodes it,
            // replaces its versao line and encodes it again.
            QByteArray manifesto = QByteArray::fromBase64(
                versaoFtp.readString(kSecaoVersaoFtp, kChaveManifesto).toLatin1());
            QVERIFY(manifesto.contains("versao=1.4.1.0\n"));
            manifesto.replace("versao=1.4.1.0\n", "versao=9.9.9.9\n");
            versaoFtp.writeString(kSecaoVersaoFtp, kChaveManifesto,
                                  QString::fromLatin1(manifesto.toBase64()));
        }
        escreverRedu(QStringLiteral("sim"), m_porta, QStringLiteral("anonymous"));
        gravar(programa(QStringLiteral("navelo")), programaFalso(QStringLiteral("1.4.2.0")));
        const QByteArray antes = ler(programa(QStringLiteral("navelo")));

        Registro registro;
        QCOMPARE(atualizarPelaRede(&registro), ResultadoAtualizacao::Continuar);
        if (editarManifesto)
            QCOMPARE(registro.mensagens,
                     QStringList{QStringLiteral(
                         "A atualização foi recusada: a versão publicada não confere com a "
                         "assinatura do fornecedor. O sistema continua na versão atual.")});
        else
            QVERIFY2(registro.mensagens.isEmpty(), qPrintable(registro.mensagens.join(u'\n')));
        QCOMPARE(ler(programa(QStringLiteral("navelo"))), antes);
        QVERIFY(!QFile::exists(programa(QStringLiteral("Navelo.zip"))));
        QVERIFY(!QFile::exists(programa(QStringLiteral("navelo_Backup"))));
    }

    // The program the update installed is the version offered: the next
    // start finds nothing newer and goes on.
    void updatedProgramDoesNotUpdateAgain()
    {
        publicar(QStringLiteral("1.4.2.0"));
        escreverRedu(QStringLiteral("sim"), m_porta, QStringLiteral("anonymous"));
        gravar(programa(QStringLiteral("navelo")), programaFalso(QStringLiteral("1.4.1.0")));
        Registro primeira;
        QCOMPARE(atualizarPelaRede(&primeira), ResultadoAtualizacao::Reiniciar);
        const QByteArray instalado = ler(programa(QStringLiteral("navelo")));

        Registro segunda;
        // The second run finds the published version equal to the installed one and neither shows
        // anything nor changes the program.
        QCOMPARE(atualizarPelaRede(&segunda), ResultadoAtualizacao::Continuar);
        QVERIFY(segunda.mensagens.isEmpty());
        QVERIFY(segunda.eventos.isEmpty());
        QCOMPARE(ler(programa(QStringLiteral("navelo"))), instalado);
    }

    // A server that crawls (vsftpd held to 512 bytes/s) is given up after
    // the limits set in Redu.ini; the start goes on with the failed-update
    // message and no partial archive is left.
    void stalledTransferIsGivenUp_data()
    {
        // Each row names the Redu.ini key to set and the value written for it.
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("valor");
        QTest::newRow("too slow for too long") << kChaveSemProgressoFtp << "2";
        QTest::newRow("overall limit") << kChaveTempoMaximoFtp << "3";
    }

    void stalledTransferIsGivenUp()
    {
        QFETCH(QString, chave);
        QFETCH(QString, valor);
        QProcess lento;
        const quint16 porta = portaLivre();
        // A second, throttled server on its own port: 2048 bytes/s for the overall-limit row and
        // 512 for the other. With over 256 KB of data, the download would take more than 128 s
        // even at 2048 bytes/s, so only the configured limits can end it within 60 s.
        iniciarVsftpd(
            lento, porta,
            QStringLiteral("anon_max_rate=%1\n").arg(chave == kChaveTempoMaximoFtp ? 2048 : 512));
        const QByteArray arquivo = zipBytes({{"navelo", programaFalso(QStringLiteral("1.4.2.0"))},
                                             {"dados.bin", bytesAleatorios(256 * 1024)}});
        publicarZip(QStringLiteral("1.4.2.0"), arquivo, arquivo);
        escreverRedu(QStringLiteral("sim"), porta, QStringLiteral("anonymous"));
        IniFile(programa(QStringLiteral("Redu.ini"))).writeString(kSecaoAtualizado, chave, valor);
        gravar(programa(QStringLiteral("navelo")), programaFalso(QStringLiteral("1.4.1.0")));
        const QByteArray antes = ler(programa(QStringLiteral("navelo")));

        QElapsedTimer relogio;
        relogio.start();
        Registro registro;
        QCOMPARE(atualizarPelaRede(&registro), ResultadoAtualizacao::Continuar);
        QVERIFY2(relogio.elapsed() < 60000, "the transfer limits did not stop the download");
        QCOMPARE(registro.mensagens.size(), 1);
        QVERIFY2(registro.mensagens.first().startsWith(
                     QStringLiteral("Erro ao baixar a atualização: o servidor não respondeu a "
                                    "tempo")),
                 qPrintable(registro.mensagens.first()));
        // The wait window was open when the transfer was given up, and it is closed again.
        QCOMPARE(registro.eventos.last(), QStringLiteral("fim"));
        QVERIFY(!QFile::exists(programa(QStringLiteral("Navelo.zip"))));
        QCOMPARE(ler(programa(QStringLiteral("navelo"))), antes);
        // Stops the throttled server before the next test. The parent-death signal only covers the
        // end of the test process.
        lento.terminate();
        lento.waitForFinished();
    }

    // An archive above the size limit is refused before it is downloaded:
    // one the server announces (a sparse 1.5 GB file), one the signed
    // manifest itself names (over a limit of 1 MB set in Redu.ini).
    void oversizedArchiveIsRefused_data()
    {
        QTest::addColumn<bool>("anunciado");
        QTest::newRow("server announces 1.5 GB") << true;
        QTest::newRow("manifest names more than the limit") << false;
    }

    void oversizedArchiveIsRefused()
    {
        QFETCH(bool, anunciado);
        const QByteArray arquivo =
            zipBytes({{"navelo", programaFalso(QStringLiteral("1.4.2.0"))},
                      {"dados.bin", bytesAleatorios(anunciado ? 1024 : 2 * 1024 * 1024)}});
        publicarZip(QStringLiteral("1.4.2.0"), arquivo, arquivo);
        escreverRedu(QStringLiteral("sim"), m_porta, QStringLiteral("anonymous"));
        QString mensagem;
        if (anunciado) {
            QFile enorme(remoto(QStringLiteral("Navelo.zip")));
            QVERIFY(enorme.open(QIODevice::ReadWrite));
            // Extends the served file to 1536 * 1024 * 1024 = 1610612736 bytes without writing
            // data. The signed manifest still names the small archive.
            QVERIFY(enorme.resize(qint64(1536) * 1024 * 1024));
            mensagem = QStringLiteral("Erro ao baixar a atualização: o servidor anuncia "
                                      "1610612736 bytes para \"navelo/Navelo.zip\"");
        } else {
            IniFile(programa(QStringLiteral("Redu.ini")))
                .writeString(kSecaoAtualizado, kChaveTamanhoMaximoFtp, QStringLiteral("1"));
            mensagem = QStringLiteral("A atualização foi recusada: a atualização tem %1 bytes, "
                                      "acima do limite de 1048576 bytes")
                           .arg(arquivo.size());
        }
        gravar(programa(QStringLiteral("navelo")), programaFalso(QStringLiteral("1.4.1.0")));
        const QByteArray antes = ler(programa(QStringLiteral("navelo")));

        Registro registro;
        QCOMPARE(atualizarPelaRede(&registro), ResultadoAtualizacao::Continuar);
        QCOMPARE(registro.mensagens.size(), 1);
        QVERIFY2(registro.mensagens.first().startsWith(mensagem),
                 qPrintable(registro.mensagens.first()));
        // No progress was reported, so the archive was refused before any download.
        QVERIFY(registro.progressos.isEmpty());
        QVERIFY(!QFile::exists(programa(QStringLiteral("Navelo.zip"))));
        QCOMPARE(ler(programa(QStringLiteral("navelo"))), antes);
        // Removes the enlarged file as soon as the test is done.
        QFile::remove(remoto(QStringLiteral("Navelo.zip")));
    }

    void serverFailures_data()
    {
        QTest::addColumn<bool>("semServidor");
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("mensagem");

        QTest::newRow("nothing listening")
            << true << "anonymous"
            << kErroServidor + "não foi possível conectar a 127.0.0.1, porta ";
        // local_enable=NO in the server config refuses any login other than anonymous, such as
        // "fulano".
        QTest::newRow("login refused")
            << false << "fulano" << kErroServidor + "usuário ou senha recusados pelo servidor (";
        // init emptied the remote folder and nothing is published, so VersaoFTP.ini is absent.
        QTest::newRow("no version file")
            << false << "anonymous"
            << "Não foi possível ler a versão disponível no servidor de atualização: arquivo "
               "\"navelo/VersaoFTP.ini\" não encontrado no servidor (";
    }

    void serverFailures()
    {
        QFETCH(bool, semServidor);
        QFETCH(QString, usuario);
        QFETCH(QString, mensagem);

        escreverRedu(QStringLiteral("sim"), semServidor ? portaLivre() : m_porta, usuario);
        gravar(programa(QStringLiteral("navelo")), programaFalso(QStringLiteral("1.4.1.0")));
        const QByteArray antes = ler(programa(QStringLiteral("navelo")));

        Registro registro;
        QCOMPARE(atualizarPelaRede(&registro), ResultadoAtualizacao::Continuar);

        QCOMPARE(registro.mensagens.size(), 1);
        QVERIFY2(registro.mensagens.first().startsWith(mensagem),
                 qPrintable(registro.mensagens.first()));
        // Each message ends with the detail in parentheses.
        QVERIFY(registro.mensagens.first().endsWith(u')'));
        // No wait window opens when the server cannot be used.
        QVERIFY(registro.eventos.isEmpty());
        QCOMPARE(ler(programa(QStringLiteral("navelo"))), antes);
    }
};

// Supplies a main with a QCoreApplication and no GUI that runs every private slot of TestUpdate.
QTEST_GUILESS_MAIN(TestUpdate)
#include "tst_update.moc"
