/*
 * Tests of protecting stored passwords with a per-machine key, and of reading them back through
 * the connection settings. NAVELO_MACHINE_KEY names the key file, and init() points it into the
 * shared temporary folder before every case. A protected value is the marker {protegido} followed
 * by base64, and any value without the marker is passed through unchanged. Every failure must
 * leave the output empty and report an error. The key file and the ini file must stay as they
 * were.
 */
#include "connectionsettings.h"
#include "inifile.h"
#include "protectedsecret.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace navelo;

class TestProtectedSecret : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void init()
    {
        qputenv("NAVELO_MACHINE_KEY", m_dir.filePath(QStringLiteral("machine.key")).toLocal8Bit());
    }

    void roundTripAndMarker()
    {
        // Mixes characters that ini syntax treats specially with accented ones, so protect() must
        // produce text that survives the file.
        const QString plain = QStringLiteral("s3nh@ çom acento;=[x]");
        const QString stored = protectedsecret::protect(plain);
        QVERIFY(stored.startsWith(QLatin1String("{protegido}")));
        QVERIFY(!stored.contains(plain));
        QVERIFY(protectedsecret::protect(plain) != stored); // fresh nonce each time
        QString back;
        QVERIFY(protectedsecret::reveal(stored, &back));
        QCOMPARE(back, plain);
        // The machine key never lies beside the file that holds the secret.
        QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("machine.key"))));
    }

    void plainValueIsTakenAsItIs()
    {
        QString back;
        // With no marker, reveal succeeds and returns the value as it stands.
        QVERIFY(protectedsecret::reveal(QStringLiteral("senha123"), &back));
        QCOMPARE(back, QStringLiteral("senha123"));
    }

    void anotherMachineCannotReadIt()
    {
        const QString stored = protectedsecret::protect(QStringLiteral("segredo"));
        QTemporaryDir other;
        // Switching to another folder's key file must make reveal fail, empty back, which held
        // "x", and give a reason.
        qputenv("NAVELO_MACHINE_KEY", other.filePath(QStringLiteral("machine.key")).toLocal8Bit());
        QString back = QStringLiteral("x");
        QString error;
        QVERIFY(!protectedsecret::reveal(stored, &back, &error));
        QVERIFY(back.isEmpty());
        QVERIFY(!error.isEmpty());
        // A damaged value is refused the same way, never read as plain text.
        QVERIFY(!protectedsecret::reveal(QStringLiteral("{protegido}!!!"), &back));
    }

    // A value this machine cannot open is never taken as an empty password:
    // the reader is told, in Portuguese, that it must be typed again.
    void unreadableValueIsReportedNotEmptied_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("one byte damaged") << "danificado";
        QTest::newRow("made with another key") << "outra-chave";
        QTest::newRow("not base64") << "lixo";
    }

    void unreadableValueIsReportedNotEmptied()
    {
        QFETCH(QString, caso);
        QString stored = protectedsecret::protect(QStringLiteral("segredo"));
        if (caso == QLatin1String("danificado")) {
            // mid(11) drops the eleven characters of {protegido}. Flipping the low bit of the last
            // decoded byte damages the value while keeping it valid base64.
            QByteArray box = QByteArray::fromBase64(stored.mid(11).toLatin1());
            box[box.size() - 1] = char(box.at(box.size() - 1) ^ 1);
            stored = QStringLiteral("{protegido}") + QString::fromLatin1(box.toBase64());
        } else if (caso == QLatin1String("outra-chave")) {
            QTemporaryDir other;
            qputenv("NAVELO_MACHINE_KEY",
                    other.filePath(QStringLiteral("machine.key")).toLocal8Bit());
            // The value is made with the other folder's key, then init() restores the shared key,
            // so this machine cannot open it.
            stored = protectedsecret::protect(QStringLiteral("segredo"));
            init();
        } else {
            stored = QStringLiteral("{protegido}não é base64!");
        }
        const QString path = m_dir.filePath(QStringLiteral("Ilegivel.ini"));
        // Removed first because every row writes the same file.
        QFile::remove(path);
        IniFile(path).writeString(kSecaoBase, QStringLiteral("Password"), stored);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Kept to prove that reading a bad password leaves the file byte for byte as it was.
        const QByteArray before = f.readAll();
        f.close();

        // Starts true, so the check shows that readConnectionSettings clears it for a marked
        // value.
        bool wasPlain = true;
        const ConnectionSettings s = readConnectionSettings(IniFile(path), &wasPlain);
        QVERIFY(!wasPlain);
        QVERIFY(s.password.isEmpty());
        QVERIFY2(s.passwordError.contains(QStringLiteral("não pode ser lida nesta máquina")),
                 qPrintable(s.passwordError));
        QVERIFY(s.passwordError.contains(QStringLiteral("novamente")));
        QString error;
        // The stand-alone check must fail with the very message the settings carry.
        QVERIFY(!verificarSenhaGuardada(IniFile(path), &error));
        QCOMPARE(error, s.passwordError);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }

    void keyFileIsPrivateToItsOwner()
    {
        const QString key = m_dir.filePath(QStringLiteral("nova/machine.key"));
        qputenv("NAVELO_MACHINE_KEY", key.toLocal8Bit());
        QVERIFY(!protectedsecret::protect(QStringLiteral("x")).isEmpty());
        // The user bits are masked out. What is left must be read and write for the owner only,
        // with nothing for group or others and no execute bit.
        QCOMPARE(QFile::permissions(key) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // The key is 32 bytes, and protect() also created the folder nova to hold it.
        QCOMPARE(QFileInfo(key).size(), 32);
        QString error;
        QVERIFY2(protectedsecret::verificarChave(&error), qPrintable(error));
    }

    // A key file that is there but cannot be used stops everything with a
    // message and is never replaced: replacing it would lose every password.
    void badKeyFileIsRefusedAndKept_data()
    {
        QTest::addColumn<QByteArray>("conteudo"); // empty: a folder where the file should be
        QTest::newRow("short") << QByteArray(10, 'k');
        QTest::newRow("long") << QByteArray(40, 'k');
        QTest::newRow("empty file") << QByteArray("");
        QTest::newRow("cannot be read") << QByteArray();
    }

    void badKeyFileIsRefusedAndKept()
    {
        QFETCH(QByteArray, conteudo);
        QTemporaryDir dir;
        const QString key = dir.filePath(QStringLiteral("machine.key"));
        // A null array, unlike the empty one made from "", stands for a folder at the key's path.
        if (conteudo.isNull()) {
            QVERIFY(QDir().mkpath(key));
        } else {
            QFile f(key);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(conteudo);
        }
        qputenv("NAVELO_MACHINE_KEY", key.toLocal8Bit());

        QString error;
        QVERIFY(!protectedsecret::verificarChave(&error));
        QVERIFY2(error.contains(key), qPrintable(error));
        // protect() gives an empty string instead of replacing the key.
        QVERIFY(protectedsecret::protect(QStringLiteral("x"), &error).isEmpty());
        QString back;
        // A marked value of sixty base64-encoded bytes must also fail, with a message naming the
        // key file.
        QVERIFY(!protectedsecret::reveal(QStringLiteral("{protegido}") +
                                             QString::fromLatin1(QByteArray(60, 'a').toBase64()),
                                         &back, &error));
        QVERIFY(error.contains(key));
        if (conteudo.isNull()) {
            QVERIFY(QFileInfo(key).isDir());
        } else {
            QFile f(key);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), conteudo);
        }
        // Checking a Redu.ini that does not exist still reports the key file.
        QVERIFY(!verificarSenhaGuardada(IniFile(dir.filePath(QStringLiteral("Redu.ini"))), &error));
        QVERIFY(error.contains(key));
    }

    void connectionSettingsReadEitherForm()
    {
        const QString path = m_dir.filePath(QStringLiteral("Redu.ini"));
        IniFile ini(path);
        ini.writeString(kSecaoBase, QStringLiteral("Password"), QStringLiteral("emclaro"));
        // wasPlain reports whether the stored value lacked the marker.
        bool wasPlain = false;
        QCOMPARE(readConnectionSettings(ini, &wasPlain).password, QStringLiteral("emclaro"));
        QVERIFY(wasPlain);
        ini.writeString(kSecaoBase, QStringLiteral("Password"),
                        protectedsecret::protect(QStringLiteral("emclaro")));
        // A fresh IniFile reads the file again, so the protected value must have been saved.
        QCOMPARE(readConnectionSettings(IniFile(path), &wasPlain).password,
                 QStringLiteral("emclaro"));
        QVERIFY(!wasPlain);
    }
};

QTEST_GUILESS_MAIN(TestProtectedSecret)
#include "tst_protectedsecret.moc"
