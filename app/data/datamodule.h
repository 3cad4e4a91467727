#pragma once

#include "dataset.h"

#include <QObject>
#include <QVector>

#include <functional>

namespace navelo {

// Names of the chart-of-accounts groups and sub-groups ("N/A" when the code
// has none), shared by the data module and the finance screens.
QString nomeGrupo(int grupo);
QString nomeSubgrupo(int grupo, int subgrupo);
// Kind of a PIX key as the office says it; empty for an unknown code.
QString nomeTipoChave(const QString &tipochave);

// The shared data module: one dataset per table, in the order they are
// opened at start, with their row order, computed names and save rules.
// Screens bind to these datasets (or to their data sources by name).
class TDM : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TDM)

public:
    explicit TDM(const QString &connectionName, QObject *parent = nullptr);

    struct OpenFailure
    {
        QString dataset;
        QString error;
    };
    // Opens every dataset in order, going on past failures.
    QVector<OpenFailure> openAll();

    const QVector<Dataset *> &datasets() const { return m_datasets; }
    Dataset *dataset(const QString &name) const;    // "tblsocio"
    Dataset *dataSource(const QString &name) const; // "dssocio", "DSPix", ...
    QString dataSourceName(const Dataset *dataset) const;

    // The member new member-bound rows belong to when they come without one
    // (the main window's current member). Defaults to the current `tblsocio` row.
    std::function<int()> idSocio;

    Dataset *tblparametros, *tblusuarios, *tblbanco, *tbladvogado, *tblcategoria, *tblcidade,
        *tblconta, *tbldependente, *tblensino, *tblestadocivil, *tblgrauparente, *tblhistorico,
        *tbllancamento, *tbllocalidade, *tblmedico, *tblmensalidade, *tblnacionalidade,
        *tblprofissao, *tblsocio, *tblclassconta, *tbltabservicos, *tbluf, *tbltimpoembarca,
        *tbltiposocio, *tbllocaltrabalho, *tblservicos, *tblembarcasocio, *tblpix, *tbltipocobranca,
        *tblfornecedor, *tblatividades, *tblimpostosipi, *tblsocioemprega, *tblpescaoutra,
        *tbloutrarenda, *tbltitembarca, *tblativpesca, *tblativembarca, *tblativpesqueira,
        *tblpatrimonio;

private:
    Dataset *make(const QString &name, const QString &table, const QStringList &order,
                  const QString &dataSource = QString());
    void followMember(Dataset *detail, bool fillBeforeSave);

    QString m_connection;
    QVector<Dataset *> m_datasets;
    QHash<QString, Dataset *> m_byName;
    QHash<QString, Dataset *> m_bySource;
    QHash<const Dataset *, QString> m_sourceOf;
};

// The one data module of a run (created by the main window).
extern TDM *DM;

} // namespace navelo
