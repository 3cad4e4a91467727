/*
 * Backs one table with a record cursor. The ordered row keys are held in memory, and whole rows
 * are read lazily, a page at a time, into a cache keyed by id. open() checks the select list and
 * each lookup, then loads the keys. Every move first calls checkBrowseMode, which saves or drops a
 * pending edit. Edits go into a buffer with a changed flag per field, and post() writes only the
 * changed stored columns, then reads the row again. A detail dataset reloads its keys whenever its
 * master's row, rows or state change.
 */
#include "dataset.h"

#include "formats.h"
#include "sqlerror.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace navelo {

namespace {

// rowAt reads a window of up to this many keys, starting a quarter page before the missing row:
// for row 500 it asks for rows 450 to 649.
constexpr int kPage = 200;        // rows fetched at once for grids
// Checked only at the start of fetch, so the cache can grow past this by up to a page before it is
// emptied down to the current row.
constexpr int kCacheLimit = 4096; // rows kept before the cache starts over

// Backtick quoting with inner backticks doubled, so a`b becomes `a``b`.
QString quoted(const QString &name)
{
    return u'`' + QString(name).replace(u'`', QStringLiteral("``")) + u'`';
}

// Message for a failed INSERT or UPDATE in post(), joined with the server's error text.
QString writeFailure(const QSqlError &e)
{
    return databaseErrorText(QStringLiteral("Não foi possível gravar o registro."), e);
}

// Null, invalid or empty text counts as blank; a zero number or false does not. Both the required
// check and setValue's "same value" test use this.
bool isBlank(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return true;
    if (v.typeId() == QMetaType::QString)
        return v.toString().isEmpty();
    return false;
}

} // namespace

// Holds the definition (fields, lookups, calculations, master link, hooks) together with the
// cursor state (keys, cache, position, edit buffer).
struct Dataset::Private
{
    struct Lookup
    {
        QString name;
        QString expression;
        QStringList sources;
        // Set by open(); a broken lookup is selected as '' instead of its expression.
        bool broken = false; // its expression fails (a table it reads is missing)
    };
    struct Calc
    {
        QString name;
        Calculator calc;
    };

    // Lets fetch emit fetchFailed on the owning dataset.
    Dataset *self = nullptr;
    QString name;
    QString table;
    QString connection;
    QVector<FieldDef> fields;
    // Makes every field name lookup case-insensitive; a repeated name points at the later field.
    QHash<QString, int> index; // lower-case name -> position in fields
    // Columns for ORDER BY; loadIds always adds id last as a tie-breaker.
    QStringList order;
    QVector<Lookup> lookups;
    QVector<Calc> calcs;
    Dataset *master = nullptr;
    QString linkColumn;
    // Master key the current keys were loaded for; follow skips the reload while the key is
    // unchanged.
    int masterId = -1;
    std::function<void(Dataset &)> beforePost;
    // Returns an empty string to allow the save or delete, or otherwise the refusal text; the bool
    // is true for a delete.
    std::function<QString(Dataset &, bool)> guarda;

    bool open = false;
    // Row keys in display order; row numbers are positions in this vector.
    QVector<int> ids;
    QHash<int, QVector<QVariant>> cache; // id -> values in `fields` order
    // -1 when there are no rows.
    int cur = -1;
    bool bof = true;
    bool eof = true;
    State state = State::Inactive;
    // Values of the row being edited or inserted, in fields order; changed marks the entries
    // post() writes.
    QVector<QVariant> buffer;
    QVector<bool> changed;
    QString error;
    // Name of the required field post() found blank, for the screen to focus.
    QString missingColumn;
    bool failing = false; // the last page of rows could not be read

    QSqlDatabase db() const { return QSqlDatabase::database(connection, false); }

    QString readFailure(const QSqlError &e) const
    {
        return databaseErrorText(
            QStringLiteral("Não foi possível ler os registros de \"%1\".").arg(table), e);
    }

    // The stored columns and the looked-up names, as the row query selects them.
    QString selectList() const
    {
        // Calculated fields are never selected. Lookups come last, in lookup order, which fetch
        // relies on to place result columns.
        QStringList parts;
        for (const FieldDef &f : fields) {
            if (!f.computed) {
                parts << QStringLiteral("t.") + quoted(f.name);
            }
        }
        // A name that cannot be looked up shows empty; it never stops the row.
        for (const Lookup &l : lookups)
            parts << QStringLiteral("(%1) AS %2")
                         .arg(l.broken ? QStringLiteral("''") : l.expression, quoted(l.name));
        return parts.join(QStringLiteral(", "));
    }

    bool isLookup(int fieldPos) const
    {
        const QString &n = fields[fieldPos].name;
        for (const Lookup &l : lookups)
            if (l.name == n)
                return true;
        return false;
    }

    // 0 while the master is inserting, and also when it has no row (-1 clamped), so the detail
    // loads the rows whose link column is 0. A master on id 17 gives 17.
    int masterKey() const
    {
        if (!master)
            return -1;
        return master->state() == State::Insert ? 0 : qMax(0, master->currentId());
    }

    // Replaces all keys and clears the whole cache, so every row is read again on its next use. On
    // failure the old keys stay, and error holds the reason.
    bool loadIds()
    {
        QString sql = QStringLiteral("SELECT t.`id` FROM %1 t").arg(quoted(table));
        if (master)
            sql += QStringLiteral(" WHERE t.%1 = ?").arg(quoted(linkColumn));
        QStringList by;
        for (const QString &o : order)
            by << QStringLiteral("t.") + quoted(o);
        by << QStringLiteral("t.`id`");
        sql += QStringLiteral(" ORDER BY ") + by.join(QStringLiteral(", "));
        QSqlQuery q(db());
        q.setForwardOnly(true);
        q.prepare(sql);
        if (master) {
            // Recorded here so follow compares against the key actually used.
            masterId = masterKey();
            q.addBindValue(masterId);
        }
        if (!q.exec()) {
            error = readFailure(q.lastError());
            return false;
        }
        QVector<int> fresh;
        // size() can be -1 on forward-only queries, hence the fallback.
        fresh.reserve(q.size() > 0 ? q.size() : 16);
        while (q.next())
            fresh.append(q.value(0).toInt());
        ids = std::move(fresh);
        cache.clear();
        return true;
    }

    // Reads the rows of the given keys into the cache.
    bool fetch(const QVector<int> &wanted)
    {
        if (wanted.isEmpty())
            return true;
        // Trims the cache but keeps the current row's values, so the row being shown survives.
        if (cache.size() > kCacheLimit) {
            const int keep = (cur >= 0 && cur < ids.size()) ? ids[cur] : -1;
            const QVector<QVariant> kept = cache.value(keep);
            cache.clear();
            if (keep >= 0 && !kept.isEmpty())
                cache.insert(keep, kept);
        }
        // One placeholder per wanted key.
        QStringList marks(wanted.size(), QStringLiteral("?"));
        QSqlQuery q(db());
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT t.`id`, %1 FROM %2 t WHERE t.`id` IN (%3)")
                      .arg(selectList(), quoted(table), marks.join(u',')));
        for (int id : wanted)
            q.addBindValue(id);
        if (!q.exec()) {
            error = readFailure(q.lastError());
            // Told once, not on every row a grid paints while the server is away.
            if (!failing) {
                failing = true;
                emit self->fetchFailed(error);
            }
            return false;
        }
        // Cleared on success so the next outage is reported again.
        failing = false;
        // Column positions in the result: stored fields first, then lookups.
        QVector<int> column(fields.size(), -1);
        // Starts at 1 because result column 0 is the id.
        int c = 1;
        for (int i = 0; i < fields.size(); ++i)
            if (!fields[i].computed)
                column[i] = c++;
        // Lookups are fields too (addLookup adds them), so the index finds their position.
        for (const Lookup &l : lookups)
            column[index.value(l.name.toLower())] = c++;
        while (q.next()) {
            QVector<QVariant> row(fields.size());
            for (int i = 0; i < fields.size(); ++i) {
                // Calculated fields have no column and stay invalid in the cached row.
                if (column[i] < 0)
                    continue;
                QVariant v = q.value(column[i]);
                if (isLookup(i) && v.isNull())
                    v = QString(); // a link to nothing shows an empty name
                row[i] = v;
            }
            // A key whose row is gone from the table gets no cache entry, and rowAt then returns
            // null for it.
            cache.insert(q.value(0).toInt(), row);
        }
        return true;
    }

    // On a cache miss, reads the page around r while skipping keys already cached. For r = 10 it
    // reads rows 0 to 199, or fewer if there are fewer rows.
    const QVector<QVariant> *rowAt(int r)
    {
        if (r < 0 || r >= ids.size())
            return nullptr;
        auto it = cache.constFind(ids[r]);
        if (it == cache.constEnd()) {
            QVector<int> wanted;
            const int from = qMax(0, r - kPage / 4);
            const int to = qMin(int(ids.size()), from + kPage);
            for (int i = from; i < to; ++i)
                if (!cache.contains(ids[i]))
                    wanted << ids[i];
            // The result is ignored; the second cache lookup decides.
            fetch(wanted);
            it = cache.constFind(ids[r]);
            if (it == cache.constEnd())
                return nullptr;
        }
        return &it.value();
    }

    // Passes a getter to the calculation so it reads other fields from the same source: the edit
    // buffer or a given row.
    QVariant calculated(int fieldPos, const Getter &get) const
    {
        const QString &n = fields[fieldPos].name;
        for (const Calc &c : calcs)
            if (c.name == n)
                return c.calc(get);
        return {};
    }
};

// Uses the default connection until setConnectionName is called.
Dataset::Dataset(const QString &name, const QString &table, QObject *parent)
    : QObject(parent), d(new Private)
{
    setObjectName(name);
    d->self = this;
    d->name = name;
    d->table = table;
    d->connection = QLatin1String(QSqlDatabase::defaultConnection);
}

Dataset::~Dataset()
{
    delete d;
}

void Dataset::setConnectionName(const QString &name)
{
    d->connection = name;
}

QString Dataset::connectionName() const
{
    return d->connection;
}

QString Dataset::table() const
{
    return d->table;
}

// Must run before open(), since the select list is built from the fields.
void Dataset::addField(const FieldDef &field)
{
    d->index.insert(field.name.toLower(), int(d->fields.size()));
    d->fields.append(field);
}

void Dataset::setOrder(const QStringList &columns)
{
    d->order = columns;
}

// Adds a computed text field filled by the SQL expression. Editing any of its source columns
// computes the name again in setValue.
void Dataset::addLookup(const QString &name, int size, const QString &expression,
                        const QStringList &sources)
{
    FieldDef f;
    f.name = name;
    f.kind = FieldKind::Text;
    f.size = size;
    f.computed = true;
    addField(f);
    d->lookups.append({name, expression, sources});
}

// The calculator is run on every read and is never stored in the cache.
void Dataset::addCalculated(const QString &name, FieldKind kind, int size, Calculator calc)
{
    FieldDef f;
    f.name = name;
    f.kind = kind;
    f.size = size;
    f.computed = true;
    addField(f);
    d->calcs.append({name, std::move(calc)});
}

// Also follows state changes, so the detail reloads when the master starts an insert (key 0) and
// again after it posts. A pending detail edit is saved first, or dropped if the save fails. A
// failed load leaves no rows and emits fetchFailed.
void Dataset::setMaster(Dataset *master, const QString &linkColumn)
{
    d->master = master;
    d->linkColumn = linkColumn;
    auto follow = [this] {
        if (!d->open || d->masterKey() == d->masterId)
            return;
        if (!checkBrowseMode())
            cancel();
        const int before = int(d->ids.size());
        Q_UNUSED(before);
        if (!d->loadIds()) {
            d->ids.clear();
            emit fetchFailed(d->error);
        }
        d->cur = d->ids.isEmpty() ? -1 : 0;
        d->bof = true;
        d->eof = d->ids.isEmpty();
        emit rowsReset();
        emit currentChanged();
    };
    connect(master, &Dataset::currentChanged, this, follow);
    connect(master, &Dataset::rowsReset, this, follow);
    connect(master, &Dataset::stateChanged, this, follow);
}

Dataset *Dataset::master() const
{
    return d->master;
}

void Dataset::setBeforePost(std::function<void(Dataset &)> hook)
{
    d->beforePost = std::move(hook);
}

void Dataset::setGuarda(std::function<QString(Dataset &, bool excluindo)> guarda)
{
    d->guarda = std::move(guarda);
}

// Returns true at once if already open. Probes with WHERE 1 = 0, which returns no rows but still
// fails on a bad column. Every lookup is marked broken first, so that probe checks only stored
// columns; then each lookup is probed alone.
bool Dataset::open()
{
    if (d->open)
        return true;
    d->error.clear();
    // A column the table lacks makes the dataset refuse to open; a lookup that
    // cannot run only leaves its name empty.
    QSqlQuery probe(d->db());
    for (Private::Lookup &l : d->lookups)
        l.broken = true;
    if (!probe.exec(QStringLiteral("SELECT %1 FROM %2 t WHERE 1 = 0")
                        .arg(d->selectList(), quoted(d->table)))) {
        d->error = probe.lastError().text();
        return false;
    }
    for (Private::Lookup &l : d->lookups)
        l.broken = !probe.exec(QStringLiteral("SELECT (%1) FROM %2 t WHERE 1 = 0")
                                   .arg(l.expression, quoted(d->table)));
    // A failed key load leaves the dataset closed, with error set.
    if (!d->loadIds())
        return false;
    d->open = true;
    d->cur = d->ids.isEmpty() ? -1 : 0;
    d->bof = true;
    d->eof = d->ids.isEmpty();
    d->state = State::Browse;
    emit stateChanged(d->state);
    emit rowsReset();
    emit currentChanged();
    return true;
}

// Drops keys and cache and returns to Inactive; listeners reset on the signals.
void Dataset::close()
{
    if (!d->open)
        return;
    d->open = false;
    d->ids.clear();
    d->cache.clear();
    d->cur = -1;
    d->state = State::Inactive;
    emit stateChanged(d->state);
    emit rowsReset();
    emit currentChanged();
}

bool Dataset::isOpen() const
{
    return d->open;
}

// Saves a pending edit first and fails if that fails. Stays on the same key if it still exists;
// otherwise keeps the old position clamped. Example: cur 5, its row deleted by someone else, 3
// rows left, gives cur 2.
bool Dataset::refresh()
{
    if (!d->open)
        return false;
    if (!checkBrowseMode())
        return false;
    const int keep = currentId();
    if (!d->loadIds())
        return false;
    const int at = d->ids.indexOf(keep);
    d->cur = at >= 0 ? at : (d->ids.isEmpty() ? -1 : qMin(qMax(d->cur, 0), int(d->ids.size()) - 1));
    d->bof = d->cur <= 0;
    d->eof = d->ids.isEmpty();
    emit rowsReset();
    emit currentChanged();
    return true;
}

QString Dataset::lastError() const
{
    return d->error;
}

QString Dataset::lastMissingColumn() const
{
    return d->missingColumn;
}

int Dataset::recordCount() const
{
    return int(d->ids.size());
}

int Dataset::recNo() const
{
    return d->cur;
}

// Not empty while inserting, even with no stored rows.
bool Dataset::isEmpty() const
{
    return d->ids.isEmpty() && d->state != State::Insert;
}

// Always true with no rows, whatever the flag says.
bool Dataset::bof() const
{
    return d->ids.isEmpty() || d->bof;
}

bool Dataset::eof() const
{
    return d->ids.isEmpty() || d->eof;
}

// Clears both edge flags and signals only when the row actually changes.
bool Dataset::moveTo(int row)
{
    if (!d->open || row < 0 || row >= d->ids.size())
        return false;
    if (!checkBrowseMode())
        return false;
    const bool moved = row != d->cur;
    d->cur = row;
    d->bof = false;
    d->eof = false;
    if (moved)
        emit currentChanged();
    return true;
}

// With no rows it returns whether the pending edit could be saved; with rows, a false from moveTo
// means that save failed.
bool Dataset::first()
{
    if (!moveTo(0))
        return !d->ids.isEmpty() ? false : checkBrowseMode();
    d->bof = true;
    emit currentChanged(); // listeners read bof/eof again
    return true;
}

bool Dataset::last()
{
    if (!moveTo(int(d->ids.size()) - 1))
        return !d->ids.isEmpty() ? false : checkBrowseMode();
    d->eof = true;
    emit currentChanged();
    return true;
}

// At the last row it sets eof and signals instead of moving, so a loop that calls next until eof
// ends there.
bool Dataset::next()
{
    if (d->cur >= d->ids.size() - 1) {
        if (!checkBrowseMode())
            return false;
        d->eof = true;
        emit currentChanged();
        return true;
    }
    return moveTo(d->cur + 1);
}

bool Dataset::prior()
{
    if (d->cur <= 0) {
        if (!checkBrowseMode())
            return false;
        d->bof = true;
        emit currentChanged();
        return true;
    }
    return moveTo(d->cur - 1);
}

// Any move saves a pending edit first, so a failed save makes locate return false.
bool Dataset::locate(int id)
{
    int at = int(d->ids.indexOf(id));
    // A row another station added after the keys were read: read them again
    // (which saves a pending change first, as any move does).
    if (at < 0 && id > 0 && d->open) {
        if (!refresh())
            return false;
        at = int(d->ids.indexOf(id));
    }
    if (at < 0)
        return false;
    return moveTo(at);
}

int Dataset::rowOf(int id) const
{
    return int(d->ids.indexOf(id));
}

int Dataset::currentId() const
{
    return (d->cur >= 0 && d->cur < d->ids.size()) ? d->ids[d->cur] : -1;
}

Dataset::State Dataset::state() const
{
    return d->state;
}

bool Dataset::canModify() const
{
    return d->open;
}

// Saves any pending edit, then starts a blank buffer. The link column is filled from the master's
// current id when positive, and lookups start as empty text. The new row joins the keys only in
// post().
bool Dataset::insert()
{
    if (!d->open)
        return false;
    if (!checkBrowseMode())
        return false;
    d->buffer = QVector<QVariant>(d->fields.size());
    d->changed = QVector<bool>(d->fields.size(), false);
    if (d->master) {
        const int link = fieldIndex(d->linkColumn);
        if (link >= 0 && d->master->currentId() > 0) {
            d->buffer[link] = d->master->currentId();
            d->changed[link] = true;
        }
    }
    for (int i = 0; i < d->fields.size(); ++i)
        if (d->isLookup(i))
            d->buffer[i] = QString();
    d->state = State::Insert;
    emit stateChanged(d->state);
    emit currentChanged();
    return true;
}

// Already editing returns true; with no rows it starts an insert instead. The buffer is copied
// from the cached row, so calculated entries in it are invalid and value() computes them.
bool Dataset::edit()
{
    if (!d->open)
        return false;
    if (d->state == State::Edit || d->state == State::Insert)
        return true;
    if (d->ids.isEmpty())
        return insert();
    const QVector<QVariant> *row = d->rowAt(d->cur);
    if (!row)
        return false;
    d->buffer = *row;
    d->changed = QVector<bool>(d->fields.size(), false);
    d->state = State::Edit;
    emit stateChanged(d->state);
    return true;
}

bool Dataset::isModified() const
{
    if (d->state != State::Edit && d->state != State::Insert)
        return false;
    return d->changed.contains(true);
}

// Order matters: beforePost may set values, then required stored fields (except id) are checked,
// then guarda runs, then the SQL. An Edit with nothing changed runs no SQL but still returns to
// Browse.
bool Dataset::post()
{
    if (d->state != State::Edit && d->state != State::Insert)
        return true;
    d->error.clear();
    d->missingColumn.clear();
    if (d->beforePost)
        d->beforePost(*this);

    for (int i = 0; i < d->fields.size(); ++i) {
        const FieldDef &f = d->fields[i];
        if (f.required && !f.computed && f.name != u"id" && isBlank(d->buffer[i])) {
            d->error = QStringLiteral("Field '%1' must have a value").arg(f.name);
            d->missingColumn = f.name;
            return false;
        }
    }
    if (d->guarda) {
        d->error = d->guarda(*this, false);
        if (!d->error.isEmpty())
            return false;
    }

    QStringList columns;
    QVariantList values;
    for (int i = 0; i < d->fields.size(); ++i) {
        const FieldDef &f = d->fields[i];
        if (f.computed || f.name == u"id" || !d->changed[i])
            continue;
        columns << quoted(f.name);
        values << d->buffer[i];
    }

    QSqlQuery q(d->db());
    int id = currentId();
    if (d->state == State::Insert) {
        if (columns.isEmpty()) {
            // With no changed columns, the server's defaults fill the whole row.
            q.prepare(QStringLiteral("INSERT INTO %1 () VALUES ()").arg(quoted(d->table)));
        } else {
            q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(quoted(d->table), columns.join(QStringLiteral(", ")),
                               QStringList(columns.size(), QStringLiteral("?"))
                                   .join(QStringLiteral(", "))));
        }
        for (const QVariant &v : values)
            q.addBindValue(v);
        if (!q.exec()) {
            d->error = writeFailure(q.lastError());
            return false;
        }
        // The new row's key comes from the server's generated id.
        id = q.lastInsertId().toInt();
    } else if (!columns.isEmpty()) {
        QStringList sets;
        for (const QString &c : columns)
            sets << c + QStringLiteral(" = ?");
        q.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE `id` = ?")
                      .arg(quoted(d->table), sets.join(QStringLiteral(", "))));
        for (const QVariant &v : values)
            q.addBindValue(v);
        q.addBindValue(id);
        if (!q.exec()) {
            d->error = writeFailure(q.lastError());
            return false;
        }
    }

    const bool inserted = d->state == State::Insert;
    // Drops the stale cache entry and reads the row again, so defaults and lookup names come from
    // the server.
    d->cache.remove(id);
    d->fetch({id});
    int row = d->cur;
    if (inserted) {
        // The new row takes the current position (the old current row moves down one), or 0 when
        // empty; it is not placed by sort order until a refresh.
        row = d->cur < 0 ? 0 : d->cur;
        d->ids.insert(row, id);
        d->cur = row;
        d->bof = false;
        d->eof = false;
    }
    d->state = State::Browse;
    d->buffer.clear();
    d->changed.clear();
    emit stateChanged(d->state);
    if (inserted) {
        emit rowInserted(row);
        emit currentChanged();
    } else {
        // Every field is signalled, since lookups and calculations may change with the saved row.
        emit rowUpdated(row);
        for (const FieldDef &f : d->fields)
            emit valueChanged(f.name);
    }
    return true;
}

// An insert leaves no row behind, so listeners get currentChanged; an edit signals each field so
// the shown values go back to the stored ones.
void Dataset::cancel()
{
    if (d->state != State::Edit && d->state != State::Insert)
        return;
    const bool wasInsert = d->state == State::Insert;
    d->state = State::Browse;
    d->buffer.clear();
    d->changed.clear();
    emit stateChanged(d->state);
    if (wasInsert)
        emit currentChanged();
    else
        for (const FieldDef &f : d->fields)
            emit valueChanged(f.name);
}

// An unchanged edit is cancelled silently; a changed one is posted. A false result stops the
// caller's move.
bool Dataset::checkBrowseMode()
{
    if (d->state != State::Edit && d->state != State::Insert)
        return true;
    if (!isModified()) {
        cancel();
        return true;
    }
    return post();
}

// A pending insert is just cancelled and counts as success; a pending edit is discarded before the
// delete. Afterwards the cursor keeps its index, which is now the next row, or moves to the new
// last row: deleting index 4 of 5 rows leaves cur 3.
bool Dataset::remove()
{
    if (!d->open)
        return false;
    if (d->state == State::Insert) {
        cancel();
        return true;
    }
    if (d->state == State::Edit)
        cancel();
    const int id = currentId();
    if (id < 0)
        return false;
    if (d->guarda) {
        d->error = d->guarda(*this, true);
        if (!d->error.isEmpty())
            return false;
    }
    QSqlQuery q(d->db());
    q.prepare(QStringLiteral("DELETE FROM %1 WHERE `id` = ?").arg(quoted(d->table)));
    q.addBindValue(id);
    if (!q.exec()) {
        d->error = databaseErrorText(QStringLiteral("Não foi possível excluir o registro."),
                                     q.lastError());
        return false;
    }
    const int row = d->cur;
    d->ids.removeAt(row);
    d->cache.remove(id);
    d->cur = d->ids.isEmpty() ? -1 : qMin(row, int(d->ids.size()) - 1);
    d->eof = d->ids.isEmpty();
    emit rowRemoved(row);
    emit currentChanged();
    return true;
}

const QVector<FieldDef> &Dataset::fields() const
{
    return d->fields;
}

// -1 for an unknown name.
int Dataset::fieldIndex(const QString &name) const
{
    return d->index.value(name.toLower(), -1);
}

const FieldDef *Dataset::field(const QString &name) const
{
    const int i = fieldIndex(name);
    return i < 0 ? nullptr : &d->fields[i];
}

// While editing, values come from the buffer and calculations read other buffered values;
// otherwise they come from the current cached row.
QVariant Dataset::value(const QString &name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        return {};
    if (d->state == State::Edit || d->state == State::Insert) {
        if (d->fields[i].computed && !d->isLookup(i))
            return d->calculated(i, [this](const QString &n) { return value(n); });
        return d->buffer.value(i);
    }
    return valueAt(d->cur, name);
}

bool Dataset::isNull(const QString &name) const
{
    return isBlank(value(name));
}

// Text is turned into the field's kind by fieldValue, and a refusal becomes the error. Editing
// starts automatically, possibly as an insert on an empty dataset. Two blanks count as equal, so
// "" over null marks nothing changed.
bool Dataset::setValue(const QString &name, const QVariant &value)
{
    const int i = fieldIndex(name);
    if (i < 0) {
        d->error = QStringLiteral("Field '%1' not found").arg(name);
        return false;
    }
    QVariant v = value;
    if (v.typeId() == QMetaType::QString) {
        // Text typed for a date or number column becomes a value of that
        // kind here, before it reaches the row: the server takes no "12,5".
        QString refusal;
        if (!fieldValue(d->fields[i], v.toString(), &v, &refusal)) {
            d->error = refusal;
            return false;
        }
    }
    if (d->state != State::Edit && d->state != State::Insert && !edit())
        return false;
    const QVariant old = d->buffer[i];
    const bool same = (isBlank(old) && isBlank(v)) || (!isBlank(old) && !isBlank(v) && old == v);
    if (same)
        return true;
    d->buffer[i] = v;
    d->changed[i] = true;
    emit valueChanged(d->fields[i].name);

    // Names that depend on this column follow it while editing.
    for (const Private::Lookup &l : d->lookups) {
        if (!l.sources.contains(d->fields[i].name, Qt::CaseInsensitive))
            continue;
        // Runs the lookup expression over a one-row table of buffered source values, for example
        // SELECT (expr) FROM (SELECT ? AS `idcidade`) t; a failed query leaves the name empty.
        QStringList cols;
        for (const QString &s : l.sources)
            cols << QStringLiteral("? AS ") + quoted(s);
        QSqlQuery q(d->db());
        q.prepare(
            QStringLiteral("SELECT (%1) FROM (SELECT %2) t").arg(l.expression, cols.join(u',')));
        for (const QString &s : l.sources)
            q.addBindValue(d->buffer.value(fieldIndex(s)));
        QString text;
        if (q.exec() && q.next())
            text = q.value(0).toString();
        d->buffer[fieldIndex(l.name)] = text;
        emit valueChanged(l.name);
    }
    for (const Private::Calc &c : d->calcs)
        emit valueChanged(c.name);
    return true;
}

// During an Edit the current row reads the buffer; during an Insert, row cur still shows its
// stored values.
QVariant Dataset::valueAt(int row, const QString &name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        return {};
    // A row being inserted is not among the rows yet: row `cur` keeps its own values.
    if (row == d->cur && d->state == State::Edit)
        return value(name);
    if (d->fields[i].computed && !d->isLookup(i))
        return d->calculated(i, [this, row](const QString &n) { return valueAt(row, n); });
    const QVector<QVariant> *values = d->rowAt(row);
    return values ? values->value(i) : QVariant();
}

int Dataset::idAt(int row) const
{
    return (row >= 0 && row < d->ids.size()) ? d->ids[row] : -1;
}

// Formats the current value with fieldText for the field's kind; an unknown name gives empty text.
QString Dataset::displayText(const QString &name) const
{
    const FieldDef *f = field(name);
    return f ? fieldText(*f, value(name)) : QString();
}

QString Dataset::displayTextAt(int row, const QString &name) const
{
    const FieldDef *f = field(name);
    return f ? fieldText(*f, valueAt(row, name)) : QString();
}

} // namespace navelo
