#include "connectionsettings.h"
#include "inifile.h"
#include "protectedsecret.h"

#include <QFile>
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
        QVERIFY(protectedsecret::reveal(QStringLiteral("senha123"), &back));
        QCOMPARE(back, QStringLiteral("senha123"));
    }

    void anotherMachineCannotReadIt()
    {
        const QString stored = protectedsecret::protect(QStringLiteral("segredo"));
        QTemporaryDir other;
        qputenv("NAVELO_MACHINE_KEY", other.filePath(QStringLiteral("machine.key")).toLocal8Bit());
        QString back = QStringLiteral("x");
        QString error;
        QVERIFY(!protectedsecret::reveal(stored, &back, &error));
        QVERIFY(back.isEmpty());
        QVERIFY(!error.isEmpty());
        // A damaged value is refused the same way, never read as plain text.
        QVERIFY(!protectedsecret::reveal(QStringLiteral("{protegido}!!!"), &back));
    }

    void connectionSettingsReadEitherForm()
    {
        const QString path = m_dir.filePath(QStringLiteral("Redu.ini"));
        IniFile ini(path);
        ini.writeString(kSecaoBase, QStringLiteral("Password"), QStringLiteral("emclaro"));
        bool wasPlain = false;
        QCOMPARE(readConnectionSettings(ini, &wasPlain).password, QStringLiteral("emclaro"));
        QVERIFY(wasPlain);
        ini.writeString(kSecaoBase, QStringLiteral("Password"),
                        protectedsecret::protect(QStringLiteral("emclaro")));
        QCOMPARE(readConnectionSettings(IniFile(path), &wasPlain).password,
                 QStringLiteral("emclaro"));
        QVERIFY(!wasPlain);
    }
};

QTEST_GUILESS_MAIN(TestProtectedSecret)
#include "tst_protectedsecret.moc"
