/*
 * Runs the member search dialog and the in-memory list behind its grid. TForm20 builds its window
 * through kit::janelaDeBusca, handing it one callback that chooses a row and one that refilters,
 * and on each show reloads the list from the socio table and reapplies the typed filter.
 * ListaDeSocios keeps every loaded member in m_todos with a folded search key, while m_listados
 * holds the indexes of the rows matching m_procurado; the grid reads only through those indexes.
 * Choosing a row sets the session's id_socio, moves the member dataset to it when DM exists, and
 * empties the list before accepting.
 */
#include "membersearch.h"

#include "consulta.h"
#include "datamodule.h"
#include "formkit.h"
#include "sessao.h"

#include <QLineEdit>
#include <QStringMatcher>
#include <QTableView>

#include <numeric>

namespace navelo {

TForm20::TForm20(QWidget *parent)
    : QDialog(parent), m_filtro(new QLineEdit(this)), m_grade(new QTableView(this)),
      m_modelo(new ListaDeSocios(this))
{
    setObjectName(QStringLiteral("Form20"));
    setWindowTitle(QStringLiteral("Consulta Sócios cadastrados"));
    resize(760, 520);

    m_grade->setModel(m_modelo);
    kit::janelaDeBusca(
        this, QStringLiteral("CONSULTA SÓCIOS"), m_grade,
        QStringLiteral("Filtro (pode ser utilizado nome, apelido ou cpf)"), m_filtro,
        [this](int linha) { escolher(linha); }, [this] { filtrar(); });
}

void TForm20::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // An error leaves the grid empty; the office just types on.
    m_modelo->carregar();
    // Needed after carregar, which clears m_listados and m_procurado and so leaves the grid empty
    // until the text in the filter box is applied again.
    filtrar();
    m_filtro->setFocus();
}

void TForm20::filtrar()
{
    m_modelo->filtrar(m_filtro->text());
    // Widths are counted in average characters of the grid's font, so 9, 42 and 22 characters keep
    // their proportions at any font size.
    const int chars = m_grade->fontMetrics().averageCharWidth();
    m_grade->setColumnWidth(0, 9 * chars);
    m_grade->setColumnWidth(1, 42 * chars);
    m_grade->setColumnWidth(2, 22 * chars);
}

void TForm20::escolher(int linha)
{
    // valorEm gives an invalid QVariant for a row outside the listed range, so a stale or negative
    // row leaves the current member untouched.
    const QVariant id = m_modelo->valorEm(linha, QStringLiteral("id"));
    if (!id.isValid())
        return;
    sessao().id_socio = id.toInt();
    if (DM)
        DM->tblsocio->locate(id.toInt());
    // Drops the loaded rows once a member is chosen; showEvent reads them again the next time the
    // dialog opens.
    m_modelo->limpar();
    accept();
}

ListaDeSocios::ListaDeSocios(QObject *parent) : QAbstractTableModel(parent) {}

QString ListaDeSocios::chave(const QString &texto)
{
    // Pure ASCII text has no accents to strip, so lowercasing is enough: "JOAO" gives "joao".
    bool simples = true;
    for (const QChar c : texto)
        simples = simples && c.unicode() < 128;
    if (simples)
        return texto.toLower();
    // Form D splits "ã" into "a" plus a combining tilde, a non-spacing mark the loop drops, and
    // case folding then turns "João" into "joao".
    const QString decomposto = texto.normalized(QString::NormalizationForm_D);
    QString chave;
    chave.reserve(decomposto.size());
    for (const QChar c : decomposto)
        if (c.category() != QChar::Mark_NonSpacing)
            chave.append(c);
    return chave.toCaseFolded();
}

bool ListaDeSocios::carregar()
{
    Consulta q(QStringLiteral("select id,nome,apelido,cpf from socio order by nome"));
    const bool ok = q.exec();
    QVector<Socio> todos;
    // A failed query skips the loop, so the model is still reset, now to empty, and false is
    // returned.
    while (ok && q.query().next()) {
        Socio s{q.query().value(0).toInt(),
                q.query().value(1).toString(),
                q.query().value(2).toString(),
                q.query().value(3).toString(),
                {}};
        // The newlines keep a search from matching across the end of one field and the start of
        // the next.
        s.chave = chave(s.nome + u'\n' + s.apelido + u'\n' + s.cpf);
        todos.append(std::move(s));
    }
    // The reset comes only after all rows are read, so a view never sees a half-filled list.
    beginResetModel();
    m_todos = std::move(todos);
    m_listados.clear();
    m_procurado.clear();
    endResetModel();
    return ok;
}

void ListaDeSocios::filtrar(const QString &texto)
{
    // The typed text is trimmed and folded by the same chave as the rows, so both sides compare
    // alike.
    const QString procurado = chave(texto.trimmed());
    // Typing on narrows the list: only the rows listed for the text before
    // can match a text that contains it.
    const bool estreita = !m_procurado.isEmpty() && procurado.contains(m_procurado);
    QVector<int> listados;
    // An empty search lists every member in load order: iota fills 0, 1, ..., n-1.
    if (procurado.isEmpty()) {
        listados.resize(m_todos.size());
        std::iota(listados.begin(), listados.end(), 0);
    } else {
        // The matcher prepares the pattern once and is reused for every row scanned.
        const QStringMatcher busca(procurado);
        auto confere = [&](int i) {
            if (busca.indexIn(QStringView(m_todos[i].chave)) >= 0)
                listados.append(i);
        };
        // Typing "jo" and then "joa": "joa" contains "jo", so only the rows listed for "jo" are
        // scanned; erasing back to "j" scans all of m_todos again.
        if (estreita) {
            for (const int i : std::as_const(m_listados))
                confere(i);
        } else {
            for (int i = 0; i < m_todos.size(); ++i)
                confere(i);
        }
    }
    beginResetModel();
    m_listados = std::move(listados);
    m_procurado = procurado;
    endResetModel();
}

void ListaDeSocios::limpar()
{
    beginResetModel();
    m_todos.clear();
    m_listados.clear();
    m_procurado.clear();
    endResetModel();
}

QVariant ListaDeSocios::valorEm(int linha, const QString &coluna) const
{
    static const QStringList colunas = {QStringLiteral("id"), QStringLiteral("nome"),
                                        QStringLiteral("apelido"), QStringLiteral("cpf")};
    // The column name is lowercased first, so "ID" also works; an unknown name or a row outside
    // the list gives an invalid QVariant.
    const int c = colunas.indexOf(coluna.toLower());
    if (linha < 0 || linha >= m_listados.size() || c < 0)
        return {};
    return data(index(linha, c));
}

int ListaDeSocios::rowCount(const QModelIndex &parent) const
{
    // A flat table: only the invisible root has rows.
    return parent.isValid() ? 0 : int(m_listados.size());
}

int ListaDeSocios::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant ListaDeSocios::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_listados.size())
        return {};
    // View rows map through m_listados, so row 0 is the first matching member, not the first one
    // loaded.
    const Socio &s = m_todos[m_listados[index.row()]];
    // The Registro column is right-aligned, checked before other roles are turned away.
    if (role == Qt::TextAlignmentRole && index.column() == 0)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case 0:
        return s.id;
    case 1:
        return s.nome;
    case 2:
        return s.apelido;
    case 3:
        return s.cpf;
    }
    return {};
}

QVariant ListaDeSocios::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const QStringList titulos = {QStringLiteral("Registro"), QStringLiteral("Nome"),
                                        QStringLiteral("Apelido"), QStringLiteral("CPF")};
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return titulos.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace navelo
