/*
 * Builds the data module: one Dataset per table on the module's connection, each with a sort order
 * and the fields the schema declares, some of them with a mask, a currency flag or a title. On top
 * of those it adds lookup fields that fetch names by id from other tables, in-memory calculated
 * fields, a guard that keeps the last administrator, before-post hooks, and master links that tie
 * member detail tables to tblsocio. Datasets are registered by name and by data-source name, both
 * case-insensitive, and openAll opens them in creation order. The constructor also makes the
 * module's connection the default one for Consulta.
 */
#include "datamodule.h"

#include "consulta.h"
#include "schema.h"

namespace navelo {

// Starts null; the screen factories dereference it, so it must be set before any of them runs.
TDM *DM = nullptr;

// Any group outside 1 to 4 shows as "N/A".
QString nomeGrupo(int grupo)
{
    switch (grupo) {
    case 1:
        return QStringLiteral("Ativo");
    case 2:
        return QStringLiteral("Passivo");
    case 3:
        return QStringLiteral("Receitas");
    case 4:
        return QStringLiteral("Despesas e Custos");
    default:
        return QStringLiteral("N/A");
    }
}

// Only five pairs have names: grupo 2, subgrupo 3 gives "Patrimônio Social", while grupo 1,
// subgrupo 3 gives "N/A".
QString nomeSubgrupo(int grupo, int subgrupo)
{
    if (grupo == 1 && subgrupo == 1)
        return QStringLiteral("Ativo Circulante");
    if (grupo == 1 && subgrupo == 2)
        return QStringLiteral("Ativo Não-circulante");
    if (grupo == 2 && subgrupo == 1)
        return QStringLiteral("Passivo Circulante");
    if (grupo == 2 && subgrupo == 2)
        return QStringLiteral("Passivo Não-circulante");
    if (grupo == 2 && subgrupo == 3)
        return QStringLiteral("Patrimônio Social");
    return QStringLiteral("N/A");
}

// Codes compare case-sensitively; an unknown code gives an empty string rather than "N/A".
QString nomeTipoChave(const QString &tipochave)
{
    if (tipochave == u"A")
        return QStringLiteral("Aleatória");
    if (tipochave == u"E")
        return QStringLiteral("E-mail");
    if (tipochave == u"P")
        return QStringLiteral("CNPJ");
    if (tipochave == u"C")
        return QStringLiteral("Celular");
    return {};
}

namespace {

// Input masks; the punctuation is stored with the text.
const QString kMaskCpf = QStringLiteral("999.999.999-99");
const QString kMaskCnpj = QStringLiteral("99.999.999/9999-99");
const QString kMaskCep = QStringLiteral("99999-999");
const QString kMaskTelefone = QStringLiteral("(99)99999-9999");
const QString kMaskMesAno = QStringLiteral("99/9999");

// Correlated subquery with alias x against the dataset's row alias t: lookup("uf", "descricao",
// "ufrg") gives select x.`descricao` from `uf` x where x.id = t.`ufrg`. The names are spliced into
// the SQL text, and every caller here passes literals.
QString lookup(const QString &table, const QString &column, const QString &link)
{
    return QStringLiteral("select x.`%2` from `%1` x where x.id = t.`%3`").arg(table, column, link);
}

// Display names for grupo and subgrupo, computed from the row's own values through get; accounts,
// classifications and entries share them.
void addGroupNames(Dataset *ds)
{
    ds->addCalculated(
        QStringLiteral("ngrupo"), FieldKind::Text, 40,
        [](const Dataset::Getter &get) { return nomeGrupo(get(QStringLiteral("grupo")).toInt()); });
    ds->addCalculated(QStringLiteral("nsubgrupo"), FieldKind::Text, 40,
                      [](const Dataset::Getter &get) {
                          return nomeSubgrupo(get(QStringLiteral("grupo")).toInt(),
                                              get(QStringLiteral("subgrupo")).toInt());
                      });
}

} // namespace

TDM::TDM(const QString &connectionName, QObject *parent)
    : QObject(parent), m_connection(connectionName)
{
    setObjectName(QStringLiteral("DM"));
    // The screens' own queries run on the module's connection.
    setConexaoPrincipal(connectionName);
    // none means a dataset with no sort order; by() turns one column name into a one-column order.
    const QStringList none;
    auto by = [](const char *c) { return QStringList{QString::fromLatin1(c)}; };

    tblparametros =
        make(QStringLiteral("tblparametros"), QStringLiteral("parametros"), by("sindicato"));
    // Users sort by login, then senha, under the source "dsusuarios"; datasets with no explicit
    // source get "ds" plus the table, e.g. "dsparametros".
    tblusuarios =
        make(QStringLiteral("tblusuarios"), QStringLiteral("usuario"),
             {QStringLiteral("login"), QStringLiteral("senha")}, QStringLiteral("dsusuarios"));
    tblbanco = make(QStringLiteral("tblbanco"), QStringLiteral("banco"), by("banco"));
    tbladvogado = make(QStringLiteral("tbladvogado"), QStringLiteral("advogado"), by("advogado"));
    tblcategoria =
        make(QStringLiteral("tblcategoria"), QStringLiteral("categoria"), by("categoria"));
    tblcidade = make(QStringLiteral("tblcidade"), QStringLiteral("cidade"), by("cidade"));
    // Accounts sort by the four parts of their code, in that order.
    tblconta = make(QStringLiteral("tblconta"), QStringLiteral("conta"),
                    {QStringLiteral("grupo"), QStringLiteral("subgrupo"),
                     QStringLiteral("classifica"), QStringLiteral("sequencia")});
    tbldependente =
        make(QStringLiteral("tbldependente"), QStringLiteral("dependente"), by("dependente"));
    tblensino = make(QStringLiteral("tblensino"), QStringLiteral("ensino"), by("ensino"));
    tblestadocivil =
        make(QStringLiteral("tblestadocivil"), QStringLiteral("estadocivil"), by("estadocivil"));
    tblgrauparente =
        make(QStringLiteral("tblgrauparente"), QStringLiteral("grauparente"), by("grauparente"));
    tblhistorico = make(QStringLiteral("tblhistorico"), QStringLiteral("historico"), by("id"));
    tbllancamento = make(QStringLiteral("tbllancamento"), QStringLiteral("lancamento"), by("id"));
    tbllocalidade =
        make(QStringLiteral("tbllocalidade"), QStringLiteral("localidade"), by("localidade"));
    tblmedico = make(QStringLiteral("tblmedico"), QStringLiteral("medico"), by("medico"));
    tblmensalidade =
        make(QStringLiteral("tblmensalidade"), QStringLiteral("mensalidade"), by("id"));
    tblnacionalidade = make(QStringLiteral("tblnacionalidade"), QStringLiteral("nacionalidade"),
                            by("nacionalidade"));
    tblprofissao =
        make(QStringLiteral("tblprofissao"), QStringLiteral("profissao"), by("profissao"));
    tblsocio = make(QStringLiteral("tblsocio"), QStringLiteral("socio"), by("nome"));
    tblclassconta =
        make(QStringLiteral("tblclassconta"), QStringLiteral("classconta"), by("classifica"));
    tbltabservicos = make(QStringLiteral("tbltabservicos"), QStringLiteral("tabservicos"), none);
    tbluf = make(QStringLiteral("tbluf"), QStringLiteral("uf"), by("uf"));
    tbltimpoembarca = make(QStringLiteral("tbltimpoembarca"), QStringLiteral("tipoembarca"),
                           by("tipoembarca"), QStringLiteral("dstipoembarca"));
    tbltiposocio =
        make(QStringLiteral("tbltiposocio"), QStringLiteral("tiposocio"), by("tiposocio"));
    // Explicit source names such as "DSLocaltrabalho" are matched case-insensitively by
    // dataSource().
    tbllocaltrabalho = make(QStringLiteral("tbllocaltrabalho"), QStringLiteral("localtrabalho"),
                            by("localtrabalho"), QStringLiteral("DSLocaltrabalho"));
    tblservicos = make(QStringLiteral("tblservicos"), QStringLiteral("servicos"), by("servico"));
    tblembarcasocio =
        make(QStringLiteral("tblembarcasocio"), QStringLiteral("embarcasocio"), by("embarcacao"));
    tblpix =
        make(QStringLiteral("tblpix"), QStringLiteral("pix"), by("banco"), QStringLiteral("DSPix"));
    tbltipocobranca =
        make(QStringLiteral("tbltipocobranca"), QStringLiteral("tipocobranca"), by("tipocobranca"));
    tblfornecedor = make(QStringLiteral("tblfornecedor"), QStringLiteral("fornecedor"), none);
    tblatividades = make(QStringLiteral("tblatividades"), QStringLiteral("atividades"), none);
    tblimpostosipi = make(QStringLiteral("tblimpostosipi"), QStringLiteral("impostosipi"), none);
    tblsocioemprega = make(QStringLiteral("tblsocioemprega"), QStringLiteral("socioemprega"), none);
    tblpescaoutra = make(QStringLiteral("tblpescaoutra"), QStringLiteral("pescaoutra"), none);
    tbloutrarenda = make(QStringLiteral("tbloutrarenda"), QStringLiteral("outrarenda"), none);
    tbltitembarca = make(QStringLiteral("tbltitembarca"), QStringLiteral("titembarca"), none);
    tblativpesca = make(QStringLiteral("tblativpesca"), QStringLiteral("ativpesca"), none);
    tblativembarca = make(QStringLiteral("tblativembarca"), QStringLiteral("ativembarca"), none);
    tblativpesqueira =
        make(QStringLiteral("tblativpesqueira"), QStringLiteral("ativpesqueira"), none);
    tblpatrimonio = make(QStringLiteral("tblpatrimonio"), QStringLiteral("patrimonio"), none);

    // Computed names.
    const QString uf = QStringLiteral("uf"), cidade = QStringLiteral("cidade");
    // Parameters, suppliers and members store city and state ids; ncidade and nuf show their
    // names, e.g. cidade.cidade where cidade.id = t.cidade.
    for (Dataset *ds : {tblparametros, tblfornecedor, tblsocio}) {
        ds->addLookup(QStringLiteral("ncidade"), 40, lookup(cidade, cidade, cidade), {cidade});
        ds->addLookup(QStringLiteral("nuf"), 2, lookup(uf, uf, uf), {uf});
    }
    // Shorthand for member lookups whose link column is also the lookup's only source column.
    auto socioLookup = [this](const char *name, int size, const char *table, const char *column,
                              const char *link) {
        tblsocio->addLookup(QString::fromLatin1(name), size,
                            lookup(QString::fromLatin1(table), QString::fromLatin1(column),
                                   QString::fromLatin1(link)),
                            {QString::fromLatin1(link)});
    };
    // nufrg takes uf.descricao (30 wide) while nufrgp and nuffiliado take uf.uf (2 wide).
    socioLookup("nufrg", 30, "uf", "descricao", "ufrg");
    socioLookup("nnacionalidade", 30, "nacionalidade", "nacionalidade", "nacionalidade");
    socioLookup("nprofissao", 40, "profissao", "profissao", "profissao");
    socioLookup("nestadocivil", 25, "estadocivil", "estadocivil", "estadocivil");
    socioLookup("nufrgp", 2, "uf", "uf", "ufrgp");
    socioLookup("nlocaltrabalho", 50, "localtrabalho", "localtrabalho", "localtrabalho");
    socioLookup("nuffiliado", 2, "uf", "uf", "uffiliado");

    tbldependente->addLookup(QStringLiteral("ngrauparente"), 30,
                             lookup(QStringLiteral("grauparente"), QStringLiteral("grauparente"),
                                    QStringLiteral("grauparente")),
                             {QStringLiteral("grauparente")});
    tbldependente->addLookup(QStringLiteral("nestadocivil"), 25,
                             lookup(QStringLiteral("estadocivil"), QStringLiteral("estadocivil"),
                                    QStringLiteral("estadocivil")),
                             {QStringLiteral("estadocivil")});
    tblservicos->addLookup(
        QStringLiteral("sservico"), 50,
        lookup(QStringLiteral("tabservicos"), QStringLiteral("servico"), QStringLiteral("servico")),
        {QStringLiteral("servico")});
    // Here embarcacao points at tipoembarca directly; in tblativembarca below it points at an
    // embarcasocio row, so that name takes two hops.
    tblembarcasocio->addLookup(QStringLiteral("nembarcacao"), 40,
                               lookup(QStringLiteral("tipoembarca"), QStringLiteral("tipoembarca"),
                                      QStringLiteral("embarcacao")),
                               {QStringLiteral("embarcacao")});
    // The vessel of a period is one of the member's vessels; its name is that
    // vessel's type.
    tblativembarca->addLookup(
        QStringLiteral("nembarcacao"), 40,
        QStringLiteral("select te.tipoembarca from tipoembarca te where te.id = "
                       "(select es.embarcacao from embarcasocio es where es.id = t.embarcacao)"),
        {QStringLiteral("embarcacao")});
    tblativpesqueira->addLookup(QStringLiteral("natividade"), 50,
                                lookup(QStringLiteral("atividades"), QStringLiteral("atividade"),
                                       QStringLiteral("atividade")),
                                {QStringLiteral("atividade")});
    // Computed in memory from tipochave, without a query; an unknown code shows empty.
    tblpix->addCalculated(QStringLiteral("ntipochave"), FieldKind::Text, 15,
                          [](const Dataset::Getter &get) {
                              return nomeTipoChave(get(QStringLiteral("tipochave")).toString());
                          });

    // The office keeps at least one administrator, or nobody could reach the
    // settings again: the last one can be neither deleted nor made an
    // operator. The database is asked at that moment, as another station may
    // have changed the accounts meanwhile.
    tblusuarios->setGuarda([this](Dataset &ds, bool excluindo) {
        // A row being inserted has no stored account to lose, and an edit that keeps tipo "A"
        // loses no admin, so both pass with an empty message.
        const int id = ds.state() == Dataset::State::Insert ? -1 : ds.currentId();
        if (id < 0 || (!excluindo && ds.value(QStringLiteral("tipo")).toString() == u"A"))
            return QString();
        Consulta eraAdmin(QStringLiteral("select count(*) from usuario where id = :id and "
                                         "tipo = 'A'"),
                          m_connection);
        eraAdmin.bind(QStringLiteral(":id"), id);
        Consulta outros(QStringLiteral("select count(*) from usuario where id <> :id and "
                                       "tipo = 'A'"),
                        m_connection);
        outros.bind(QStringLiteral(":id"), id);
        // Example: turning user 5 into an operator when 5 is the only stored 'A' gives eraAdmin 1
        // and outros 0, so the refusal is returned; if user 5 was not 'A' in the database,
        // eraAdmin is 0 and the change passes.
        if (eraAdmin.valor().toInt() == 0 || outros.valor().toInt() > 0)
            return QString();
        return excluindo ? QStringLiteral("Este é o único administrador: cadastre outro "
                                          "administrador antes de excluí-lo.")
                         : QStringLiteral("Este é o único administrador: cadastre outro "
                                          "administrador antes de torná-lo operador.");
    });

    // A key row keeps a copy of its bank's name for the lists that show keys.
    tblpix->setBeforePost([this](Dataset &ds) {
        // rowOf looks among tblbanco's loaded rows; a bank id not found there stores null in
        // nbanco instead of stopping the post.
        const int linha = tblbanco->rowOf(ds.value(QStringLiteral("banco")).toInt());
        ds.setValue(QStringLiteral("nbanco"),
                    linha < 0 ? QVariant() : tblbanco->valueAt(linha, QStringLiteral("banco")));
    });

    addGroupNames(tblconta);
    // Matches grupo, subgrupo and classifica together; duplicates resolve to the lowest cc.id
    // through limit 1, and no match gives null.
    tblconta->addLookup(
        QStringLiteral("nclassifica"), 50,
        QStringLiteral("select cc.descricao from classconta cc where cc.grupo = "
                       "t.grupo and cc.subgrupo = t.subgrupo and cc.classifica = "
                       "t.classifica order by cc.id limit 1"),
        {QStringLiteral("grupo"), QStringLiteral("subgrupo"), QStringLiteral("classifica")});
    addGroupNames(tblclassconta);
    addGroupNames(tbllancamento);
    tbllancamento->addCalculated(QStringLiteral("resultado"), FieldKind::Double, 0,
                                 [](const Dataset::Getter &get) {
                                     return get(QStringLiteral("valor")).toDouble() +
                                            get(QStringLiteral("acrescimo")).toDouble() -
                                            get(QStringLiteral("desconto")).toDouble();
                                 });

    // Member-bound datasets.
    for (Dataset *ds : {tbldependente, tblhistorico, tblmensalidade, tblservicos})
        followMember(ds, true);
    // The four datasets just above also fill socio before posting; these nine only get the master
    // link, without that fill.
    for (Dataset *ds :
         {tblembarcasocio, tblimpostosipi, tblsocioemprega, tblpescaoutra, tbloutrarenda,
          tbltitembarca, tblativpesca, tblativembarca, tblativpesqueira})
        followMember(ds, false);

    // Read at post time, so a detail posted while tblsocio stands on another row takes that row's
    // id.
    idSocio = [this] { return tblsocio->currentId(); };
}

// The module owns each dataset through the QObject parent; a table unknown to schemaTable gets no
// declared fields. Keys are stored lowercased, so a later duplicate name replaces the earlier
// entry in the lookup maps while both stay in m_datasets.
Dataset *TDM::make(const QString &name, const QString &table, const QStringList &order,
                   const QString &dataSource)
{
    auto *ds = new Dataset(name, table, this);
    ds->setConnectionName(m_connection);
    ds->setOrder(order);
    // Keys are "table.column": lancamento.valor gets the currency flag, socio.cpf the CPF mask; a
    // column absent from these tables gets no flag, an empty mask and an empty title.
    static const QSet<QString> currency = {
        QStringLiteral("lancamento.valor"),    QStringLiteral("lancamento.acrescimo"),
        QStringLiteral("lancamento.desconto"), QStringLiteral("mensalidade.valor"),
        QStringLiteral("socio.mensalidade"),   QStringLiteral("tiposocio.mensalidade"),
        QStringLiteral("servicos.valor"),      QStringLiteral("tabservicos.valor"),
        QStringLiteral("impostosipi.valor"),   QStringLiteral("outrarenda.renda")};
    static const QHash<QString, QString> masks = {
        {QStringLiteral("socio.cpf"), kMaskCpf},
        {QStringLiteral("dependente.cpf"), kMaskCpf},
        {QStringLiteral("embarcasocio.cpf"), kMaskCpf},
        {QStringLiteral("socioemprega.cpf"), kMaskCpf},
        {QStringLiteral("parametros.cpfpres"), kMaskCpf},
        {QStringLiteral("socio.cep"), kMaskCep},
        {QStringLiteral("parametros.cep"), kMaskCep},
        {QStringLiteral("fornecedor.cep"), kMaskCep},
        {QStringLiteral("socio.telefone"), kMaskTelefone},
        {QStringLiteral("parametros.cnpj"), kMaskCnpj},
        {QStringLiteral("mensalidade.mesano"), kMaskMesAno}};
    static const QHash<QString, QString> titles = {
        {QStringLiteral("medico.id"), QStringLiteral("Código")},
        {QStringLiteral("medico.medico"), QStringLiteral("Nome")},
        {QStringLiteral("medico.crm"), QStringLiteral("CRM")},
        {QStringLiteral("medico.descricao"), QStringLiteral("Observações")}};

    if (const TableDef *def = schemaTable(table)) {
        for (const ColumnDef &c : def->columns) {
            FieldDef f;
            f.name = QString::fromLatin1(c.name);
            f.kind = c.kind;
            f.size = c.size;
            f.required = c.required;
            const QString key = table + u'.' + f.name;
            f.currency = currency.contains(key);
            f.mask = masks.value(key);
            f.title = titles.value(key);
            ds->addField(f);
        }
    }
    const QString source = dataSource.isEmpty() ? QStringLiteral("ds") + table : dataSource;
    m_datasets.append(ds);
    m_byName.insert(name.toLower(), ds);
    m_bySource.insert(source.toLower(), ds);
    m_sourceOf.insert(ds, source);
    return ds;
}

void TDM::followMember(Dataset *detail, bool fillBeforeSave)
{
    // Every detail follows tblsocio through its socio column; only with fillBeforeSave does it
    // also get a before-post hook.
    detail->setMaster(tblsocio, QStringLiteral("socio"));
    if (!fillBeforeSave)
        return;
    detail->setBeforePost([this](Dataset &ds) {
        // socio is filled only when null and the current member id is positive, so an explicit
        // value, or no member selected, is left as it is.
        if (ds.isNull(QStringLiteral("socio")) && idSocio) {
            const int id = idSocio();
            if (id > 0)
                ds.setValue(QStringLiteral("socio"), id);
        }
    });
}

QVector<TDM::OpenFailure> TDM::openAll()
{
    QVector<OpenFailure> failures;
    // Opening goes on past failures; each one is kept with the dataset's object name and error,
    // and an empty result means every dataset opened.
    for (Dataset *ds : m_datasets) {
        if (!ds->open())
            failures.append({ds->objectName(), ds->lastError()});
    }
    return failures;
}

Dataset *TDM::dataset(const QString &name) const
{
    // Ignores case: dataset("TBLSOCIO") finds tblsocio; an unknown name gives null.
    return m_byName.value(name.toLower());
}

Dataset *TDM::dataSource(const QString &name) const
{
    return m_bySource.value(name.toLower());
}

QString TDM::dataSourceName(const Dataset *dataset) const
{
    // The source as given to make, in its own case, e.g. "DSLocaltrabalho"; empty for a dataset
    // not made here.
    return m_sourceOf.value(dataset);
}

} // namespace navelo
