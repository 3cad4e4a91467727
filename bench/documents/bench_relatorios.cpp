// Times the reports of "Consultas e Relatórios" on a union's database (any
// Redu.ini; bench/data/generate_union.sh makes one of 50,000 members):
// the list of all members to a PDF file, a month's birthdays (rows, and to
// PDF), one member's situation.
// Budgets: all members to PDF under 10 s; a month's birthdays under 0.5 s.
//
// With --gerar, members without a birth date, locality or telephone get one
// first (the generated union has none), so that the lists have something to
// show.
#include "connectionsettings.h"
#include "consulta.h"
#include "inifile.h"
#include "listagem.h"
#include "relatorios.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextStream>

#include <ctime>

using namespace navelo;

namespace {

// Fills in test data with SQL: 30 localities if that table is empty, then each member's missing
// birth date, locality and telephone, derived from the member's id. coalesce keeps every value
// that is already set. Returns false and prints the errors if either statement fails.
bool gerar(const QString &conexao, QTextStream &out)
{
    // seq_1_to_30 is a MariaDB sequence table that yields 1 to 30. The not exists guard lets the
    // insert run only when localidade is empty.
    Consulta locais(
        QStringLiteral("insert into localidade (localidade) select concat('Localidade ', "
                       "seq) from seq_1_to_30 where not exists (select 1 from "
                       "localidade)"),
        conexao);
    // Birth date is 1 January 1940 plus (id * 7919) % 25000 days, about 68 years of spread; id 1
    // gets 7919 days later, in 1961. Locality is 1 + id % 30, from 1 to 30. For id 7 the telephone
    // becomes (91)90007-0007.
    Consulta socios(
        QStringLiteral("update socio set datanasc = coalesce(datanasc, date '1940-01-01' + "
                       "interval ((id * 7919) % 25000) day), localidade = coalesce(localidade, "
                       "1 + id % 30), telefone = coalesce(telefone, concat('(91)9', lpad(id, 4, "
                       "'0'), '-', lpad(id % 10000, 4, '0')))"),
        conexao);
    if (!locais.exec() || !socios.exec()) {
        // When locais fails, socios never runs because of the short-circuit, so its error stays
        // empty.
        QTextStream(stderr) << locais.erro() << socios.erro() << "\n";
        return false;
    }
    out << "sócios completados: " << socios.afetadas() << "\n";
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        QTextStream(stderr) << "uso: bench_relatorios Redu.ini [--gerar]\n";
        return 2;
    }
    const QString conexao = QStringLiteral("bench");
    const IniFile ini(QString::fromLocal8Bit(argv[1]));
    const ConnectionSettings s = readConnectionSettings(ini);
    QString erro;
    if (!openMySql(conexao, s, s.database, 60000, &erro)) {
        QTextStream(stderr) << erro << "\n";
        return 1;
    }
    QTextStream out(stdout);
    // --gerar is recognised only as the second argument.
    if (argc > 2 && QString::fromLocal8Bit(argv[2]) == u"--gerar" && !gerar(conexao, out))
        return 1;
    const QString pdf = QDir::temp().filePath(QStringLiteral("bench_relatorios.pdf"));
    const QDate hoje = QDate::currentDate();
    QElapsedTimer t;

    for (int vez = 0; vez < 5; ++vez) {
        // Five consecutive months starting with the current one, wrapping past December. In
        // November, mes runs 11, 12, 1, 2, 3.
        const int mes = 1 + (hoje.month() + vez - 1) % 12;
        t.start();
        // Passes a month with two empty dates; the period query below passes month 0 with two
        // dates instead.
        const auto l = relatorios::aniversarios({mes, {}, {}}, hoje, &erro, conexao);
        if (!l) {
            QTextStream(stderr) << erro << "\n";
            return 1;
        }
        // Time for the rows alone; the later total adds the listing and the PDF.
        const qint64 linhas = t.elapsed();
        relatorio::gravarPdf(relatorio::listagem(*l), pdf, &erro);
        out << "aniversariantes do mês " << mes << ": " << l->linhas.size() << " em " << linhas
            << " ms; com o PDF " << t.elapsed() << " ms\n";
    }
    t.start();
    // A range that crosses the year end, from 20 December to 10 January of the next year.
    const auto periodo = relatorios::aniversarios(
        {0, QDate(hoje.year(), 12, 20), QDate(hoje.year() + 1, 1, 10)}, hoje, &erro, conexao);
    // A failed query prints -1 instead of ending the run.
    out << "aniversariantes de 20/12 a 10/01: " << (periodo ? periodo->linhas.size() : -1) << " em "
        << t.elapsed() << " ms\n";

    for (int vez = 0; vez < 2; ++vez) {
        // Processor time is measured beside wall time; the gap between them is time this process
        // spent not computing.
        const std::clock_t cpu = std::clock();
        t.start();
        const auto l = relatorios::socios({}, &erro, conexao);
        if (!l) {
            QTextStream(stderr) << erro << "\n";
            return 1;
        }
        const qint64 leitura = t.elapsed();
        const relatorio::Documento d = relatorio::listagem(*l);
        // The timer keeps running, so page building is printed as paginas - leitura.
        const qint64 paginas = t.elapsed();
        relatorio::gravarPdf(d, pdf, &erro);
        out << "todos os sócios em PDF: " << l->linhas.size() << " sócios, " << d.paginas.size()
            << " páginas em " << t.elapsed() << " ms (leitura " << leitura << " ms, páginas "
            << paginas - leitura << " ms; CPU do programa "
            << (std::clock() - cpu) * 1000 / CLOCKS_PER_SEC << " ms)\n";
    }

    // Takes the highest member id, and the loop then uses id, id - 1000 and id - 2000. When
    // situacao yields nothing, no PDF is written, but the time is still printed.
    const int id = Consulta(QStringLiteral("select max(id) from socio"), conexao).valor().toInt();
    for (int vez = 0; vez < 3; ++vez) {
        t.start();
        const auto situacao = relatorios::situacao(id - vez * 1000, hoje, &erro, conexao);
        if (situacao)
            relatorio::gravarPdf(relatorios::documentoSituacao(*situacao), pdf, &erro);
        out << "situação de um sócio em PDF: " << t.elapsed() << " ms\n";
    }
    out.flush();
    QFile::remove(pdf);
    return 0;
}
