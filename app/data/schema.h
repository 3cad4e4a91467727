#pragma once

#include "dataset.h"

#include <QString>
#include <QVector>

namespace navelo {

struct ColumnDef
{
    const char *name;
    FieldKind kind;
    int size; // characters of a varchar column
    bool required;
};

struct TableDef
{
    const char *name;
    QVector<ColumnDef> columns;
};

// The 40 tables of the database with their columns in table order.
const QVector<TableDef> &schemaTables();
const TableDef *schemaTable(const QString &name);

} // namespace navelo
