// Times the member documents on a union's database (any Redu.ini; see
// bench/data/generate_union.sh for a large one): one self-declaration from
// the data to the PDF file, and 300 member cards into one PDF.
// Budgets: under 0.3 s and under 5 s.
#include "connectionsettings.h"
#include "datamodule.h"
#include "documentos.h"
#include "inifile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextStream>

using namespace navelo;

int main(int argc, char *argv[])
{
    // Uses Qt's offscreen platform so the bench runs without a display, unless QT_QPA_PLATFORM is
    // already set.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        QTextStream(stderr) << "uso: bench_documents Redu.ini\n";
        return 2;
    }
    const IniFile ini(QString::fromLocal8Bit(argv[1]));
    const ConnectionSettings s = readConnectionSettings(ini);
    QString erro;
    if (!openMySql(QStringLiteral("bench"), s, s.database, 60000, &erro)) {
        QTextStream(stderr) << erro << "\n";
        return 1;
    }
    QTextStream out(stdout);
    TDM dm(QStringLiteral("bench"));
    // Failures reported by openAll are ignored here.
    dm.openAll();
    if (dm.tblsocio->isEmpty()) {
        QTextStream(stderr) << "a base não tem sócios\n";
        return 1;
    }
    const QString pdf = QDir::temp().filePath(QStringLiteral("bench_documents.pdf"));
    const QDate hoje = QDate::currentDate();

    QElapsedTimer t;
    for (int i = 0; i < 5; ++i) {
        t.start();
        // Five members at 1/6 through 5/6 of the table; with 600 members, rows 100, 200, …, 500.
        // The timed part includes moving to the member.
        dm.tblsocio->moveTo((dm.tblsocio->recordCount() * (i + 1)) / 6);
        // The result of gravarPdf is not checked, and each run overwrites the same file.
        relatorio::gravarPdf(documentos::autodeclaracao(dm, hoje), pdf, &erro);
        out << "autodeclaração em PDF (com a leitura do sócio): " << t.elapsed() << " ms\n";
    }

    QList<int> ids;
    // 300 ids that wrap around when there are fewer members, so a small database still gives 300
    // ids, with repeats.
    for (int i = 0; i < 300; ++i)
        ids << dm.tblsocio->idAt(i % dm.tblsocio->recordCount());
    for (int vez = 0; vez < 3; ++vez) {
        t.start();
        // Read inside the timed block, so it counts toward the data time.
        const int dias = documentos::diasDeValidade(dm);
        QList<documentos::Cartao> lote;
        for (int id : ids)
            if (const auto c = documentos::cartao(dm, id, hoje, dias))
                lote << *c;
        // Time spent assembling the data; the printed total also includes building and writing the
        // PDF.
        const qint64 dados = t.elapsed();
        relatorio::gravarPdf(documentos::carteiras(dm, lote), pdf, &erro);
        out << lote.size() << " carteiras em PDF: " << t.elapsed() << " ms (dados " << dados
            << " ms)\n";
    }
    out.flush();
    QFile::remove(pdf);
    return 0;
}
