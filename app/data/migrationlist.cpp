/*
 * Builds, once, the dated list of schema statements that MigracaoEsquema runs. A small builder
 * appends entries that each join a 10-character date to one SQL statement. It offers three shapes:
 * adding a column, creating a keyed table, or any other statement. montaLista calls the builder
 * date block by date block, in date order, and ends the list with "*", which every reader of the
 * list stops at. listaAtualizacao keeps the result in a function-local static that is built on
 * first use.
 */
#include "migrationlist.h"

namespace navelo {

using namespace Qt::StringLiterals;

namespace {

// Builds the entries in list order. A created table is followed at once by the two entries that
// key it, with the same date.
struct Lista
{
    // Calling coluna(d, "socio", "`x` int") appends d followed by "ALTER TABLE `socio` ADD `x`
    // int". When the column already exists, the server refuses this on a re-run.
    void coluna(const QString &data, const QString &tabela, const QString &definicao)
    {
        entradas << data + u"ALTER TABLE `"_s + tabela + u"` ADD "_s + definicao;
    }

    // Tables created here get latin1 explicitly: the server's default character set may differ,
    // and every text column of the database is latin1.
    void tabela(const QString &data, const QString &nome, const QStringList &definicoes)
    {
        // The newline and indent only lay out the statement text and do not change its meaning.
        const QString prefixo = u"ALTER TABLE `"_s + nome + u"`\n  "_s;
        // The `id` column is always put first, so definicoes must not declare it again.
        entradas << data + u"CREATE TABLE `"_s + nome + u"` (`id` int(11) NOT NULL, "_s +
                        definicoes.join(u", "_s) + u") DEFAULT CHARSET=latin1"_s;
        // The key has to exist before the next entry makes `id` auto-increment, because the server
        // only allows an auto-increment column that is part of a key.
        entradas << data + prefixo + u"ADD PRIMARY KEY (`id`)"_s;
        // A call like tabela(d, "t", {a, b}) therefore gives three entries: the CREATE, then the
        // key, then the auto-increment. When the table already exists, the CREATE and the key
        // entry are refused on a re-run.
        entradas << data + prefixo + u"MODIFY `id` int(11) NOT NULL AUTO_INCREMENT"_s;
    }

    // This is for statements that neither add a column nor create a table, such as modifying a
    // column or adding an index.
    void comando(const QString &data, const QString &sql) { entradas << data + sql; }

    // Entries are kept in the order the calls are made, and that order is the order they run in.
    QStringList entradas;
};

QStringList montaLista()
{
    // These column definitions are shared by several of the tables created below, so those tables
    // declare the columns identically.
    const QString socio = u"`socio` int(11) NOT NULL"_s;
    const QString datade = u"`datade` date DEFAULT NULL"_s;
    const QString dataate = u"`dataate` date DEFAULT NULL"_s;
    Lista l;

    // Every entry below takes the current value of d until d is reassigned. Each block must keep a
    // date no earlier than the block before it, because readers assume date order.
    QString d = u"14/02/2023"_s;
    l.coluna(d, u"lancamento"_s, u"`grupo` int(11) DEFAULT NULL"_s);
    l.coluna(d, u"lancamento"_s, u"`subgrupo` int(11) DEFAULT NULL"_s);

    d = u"21/04/2023"_s;
    l.coluna(d, u"socio"_s, u"`cooperativa` varchar(1) DEFAULT 'N'"_s);
    l.coluna(d, u"socio"_s, u"`n_cooperativa` varchar(50) DEFAULT NULL"_s);
    l.coluna(d, u"socio"_s, u"`cnpjcoopera` varchar(20) DEFAULT NULL"_s);
    l.coluna(d, u"socio"_s, u"`tipcoopera` varchar(2) DEFAULT NULL"_s);
    l.tabela(d, u"titembarca"_s,
             {socio, u"`nome` varchar(50) DEFAULT NULL"_s, u"`cpf` varchar(20) DEFAULT NULL"_s,
              datade, dataate});
    l.tabela(d, u"ativpesca"_s,
             {socio, u"`localpesca` varchar(50) DEFAULT NULL"_s,
              u"`situacao` varchar(1) DEFAULT 'I'"_s, u"`condicao` varchar(1) DEFAULT 'T'"_s,
              datade, dataate});
    l.tabela(d, u"ativembarca"_s,
             {socio, datade, dataate, u"`condicao` varchar(30) DEFAULT 'Proprietário'"_s});
    l.tabela(d, u"atividades"_s,
             {u"`atividade` varchar(50) DEFAULT NULL"_s, u"`tipo` varchar(1) DEFAULT 'S'"_s});
    l.tabela(d, u"impostosipi"_s, {socio, datade, dataate, u"`valor` float DEFAULT NULL"_s});
    l.tabela(d, u"socioemprega"_s,
             {socio, u"`nome` varchar(50) DEFAULT NULL"_s, u"`cpf` varchar(20) DEFAULT NULL"_s,
              datade, dataate, u"`tipo` varchar(1) DEFAULT 'P'"_s});
    l.tabela(d, u"pescaoutra"_s,
             {socio, u"`atividade` int(11) NOT NULL"_s, u"`localidade` int(11) DEFAULT NULL"_s,
              datade, dataate});
    l.tabela(d, u"outrarenda"_s,
             {socio, u"`atividade` varchar(30) DEFAULT NULL"_s, datade, dataate,
              u"`renda` float DEFAULT NULL"_s, u"`descricao` varchar(50) DEFAULT NULL"_s});
    l.coluna(d, u"dependente"_s, u"`cpf` varchar(20) DEFAULT NULL"_s);
    l.coluna(d, u"dependente"_s, u"`estadocivil` int(11) DEFAULT NULL"_s);
    l.coluna(d, u"dependente"_s, u"`grupofamiliar` varchar(1) DEFAULT 'S'"_s);
    l.coluna(d, u"socio"_s, u"`possuiempregado` varchar(1) DEFAULT 'N'"_s);
    l.tabela(d, u"ativpesqueira"_s,
             {socio, u"`atividade` int(11) NOT NULL"_s, u"`tipo` varchar(1) DEFAULT 'S'"_s});
    // This comes after ativembarca is created in the same block, so on a fresh run the table
    // already exists when the column is added.
    l.coluna(d, u"ativembarca"_s, u"`arqueacao` float DEFAULT NULL"_s);
    l.coluna(d, u"embarcasocio"_s, u"`tipo` varchar(30) DEFAULT 'Proprietário'"_s);
    // The shared date definitions are reused here as plain added columns.
    l.coluna(d, u"embarcasocio"_s, datade);
    l.coluna(d, u"embarcasocio"_s, dataate);
    l.coluna(d, u"embarcasocio"_s, u"`arqueacao` float DEFAULT NULL"_s);
    l.coluna(d, u"ativembarca"_s, u"`embarcacao` int(11) DEFAULT NULL"_s);

    d = u"22/04/2023"_s;
    l.coluna(d, u"embarcasocio"_s, u"`titular` varchar(50) DEFAULT NULL"_s);
    l.coluna(d, u"embarcasocio"_s, u"`cpf` varchar(20) DEFAULT NULL"_s);
    // outrarenda was created under the earlier date, so it exists by the time this block runs.
    l.coluna(d, u"outrarenda"_s, u"`localidade` varchar(40) DEFAULT NULL"_s);
    l.coluna(d, u"outrarenda"_s, u"`tipo` varchar(1) DEFAULT 'N'"_s);

    d = u"24/04/2023"_s;
    l.coluna(d, u"socio"_s, u"`datafiliacao` date DEFAULT NULL"_s);
    l.coluna(d, u"socio"_s, u"`ufrgp` int(11) DEFAULT NULL"_s);
    l.coluna(d, u"parametros"_s, u"`tipoentidade` varchar(15) DEFAULT 'Sindicato'"_s);

    d = u"25/04/2023"_s;
    l.coluna(d, u"socio"_s, u"`estrangeiro` varchar(1) DEFAULT 'N'"_s);
    l.coluna(d, u"socio"_s, u"`naturalizado` varchar(1) DEFAULT 'N'"_s);
    l.coluna(d, u"socio"_s, u"`categoria` varchar(1) DEFAULT 'A'"_s);
    l.coluna(d, u"socio"_s, u"`embarcado` varchar(1) DEFAULT 'D'"_s);
    l.coluna(d, u"socio"_s, u"`peixe` varchar(1) DEFAULT 'N'"_s);
    l.coluna(d, u"socio"_s, u"`crustaceo` varchar(1) DEFAULT 'N'"_s);
    l.coluna(d, u"socio"_s, u"`marisco` varchar(1) DEFAULT 'N'"_s);
    l.coluna(d, u"socio"_s, u"`alga` varchar(1) DEFAULT 'N'"_s);
    l.coluna(d, u"socio"_s, u"`outro` varchar(1) DEFAULT 'N'"_s);
    l.coluna(d, u"socio"_s, u"`mar` varchar(1) DEFAULT 'N'"_s);
    l.coluna(d, u"socio"_s, u"`rio` varchar(1) DEFAULT 'N'"_s);
    l.coluna(d, u"socio"_s, u"`lago` varchar(1) DEFAULT 'N'"_s);
    l.coluna(d, u"socio"_s, u"`acude` varchar(1) DEFAULT 'N'"_s);
    l.coluna(d, u"socio"_s, u"`estuario` varchar(1) DEFAULT 'N'"_s);
    l.coluna(d, u"socio"_s, u"`reservatorio` varchar(1) DEFAULT 'N'"_s);
    l.coluna(d, u"socio"_s, u"`vinculoemprego` varchar(1) DEFAULT 'N'"_s);
    l.coluna(d, u"socio"_s, u"`aposentado` varchar(1) DEFAULT 'N'"_s);
    l.coluna(d, u"socio"_s, u"`assinarnome` varchar(1) DEFAULT 'N'"_s);
    l.coluna(d, u"socio"_s, u"`analfabeto` varchar(1) DEFAULT 'N'"_s);
    l.coluna(d, u"socio"_s, u"`filiado` varchar(1) DEFAULT 'S'"_s);
    l.coluna(d, u"socio"_s, u"`tipofiliado` varchar(1) DEFAULT 'S'"_s);
    l.coluna(d, u"socio"_s, u"`entfiliado` varchar(50) DEFAULT NULL"_s);
    l.coluna(d, u"socio"_s, u"`cnpjfiliado` varchar(20) DEFAULT NULL"_s);
    l.coluna(d, u"socio"_s, u"`uffiliado` int(11) DEFAULT NULL"_s);

    d = u"27/04/2023"_s;
    l.coluna(d, u"parametros"_s, u"`larguralogo` int(11) DEFAULT NULL"_s);
    l.coluna(d, u"parametros"_s, u"`alturalogo` int(11) DEFAULT NULL"_s);

    d = u"30/04/2023"_s;
    l.coluna(d, u"lancamento"_s, u"`tipo` varchar(1) DEFAULT 'R'"_s);
    l.coluna(d, u"lancamento"_s, u"`datavencto` date DEFAULT NULL"_s);
    l.coluna(d, u"lancamento"_s, u"`datapagto` date DEFAULT NULL"_s);
    l.coluna(d, u"lancamento"_s, u"`acrescimo` float DEFAULT NULL"_s);
    l.coluna(d, u"lancamento"_s, u"`desconto` float DEFAULT NULL"_s);
    l.coluna(d, u"lancamento"_s, u"`especie` varchar(1) DEFAULT 'D'"_s);
    l.coluna(d, u"lancamento"_s, u"`pagador` varchar(50) DEFAULT NULL"_s);
    l.coluna(d, u"lancamento"_s, u"`tipopagador` varchar(1) DEFAULT 'S'"_s);

    d = u"21/05/2023"_s;
    l.coluna(d, u"parametros"_s, u"`validadecarteira` int(11) DEFAULT 720"_s);
    l.tabela(d, u"patrimonio"_s,
             {u"`item` varchar(60) NOT NULL"_s, u"`dataaquisicao` date DEFAULT NULL"_s,
              u"`dataremocao` date DEFAULT NULL"_s, u"`numero` varchar(15) DEFAULT NULL"_s});
    // The mail password is now kept in a protected form, longer than the 15 characters that
    // older databases allow.
    l.comando(d, u"ALTER TABLE `parametros` MODIFY `mailsenha` varchar(255) DEFAULT NULL"_s);
    // The member search reads name, nickname and CPF of every member at each keystroke: an
    // index holding just those columns is read instead of the whole table.
    l.comando(d, u"ALTER TABLE `socio` ADD INDEX IF NOT EXISTS `socio_busca` (`nome`, `apelido`, "
                 u"`cpf`)"_s);

    // Readers stop at the first entry that starts with "*", so this mark must stay last.
    l.entradas << u"*"_s;
    return l.entradas;
}

} // namespace

const QStringList &listaAtualizacao()
{
    // The list is built on the first call only, and every later call returns that same list.
    static const QStringList lista = montaLista();
    return lista;
}

} // namespace navelo
