#pragma once

#include "datalink.h"
#include "dbgrid.h"
#include "dbnavigator.h"

#include <QDialog>
#include <QHash>
#include <QLabel>
#include <QList>
#include <QTabWidget>
#include <QWidget>

#include <functional>
#include <utility>

class QLineEdit;
class QProgressDialog;
class QTableView;
class QToolButton;
class QVBoxLayout;

namespace navelo {

class DBImage;
class ListaEscolha;

namespace kit {

enum class Controle
{
    Texto,   // one line; numbers, masks and lengths come from the column
    Leitura, // shown, never typed into
    Data,
    Moeda,
    Lista,  // lookup list of a reference dataset
    Opcoes, // titled group of options storing a code each
    Marca,  // check box "S"/"N"
    Memo,   // several lines; Enter makes a new line
    Combo,  // drop-down of texts that also takes a text typed by hand
    Foto,   // picture with camera and delete buttons
    Senha,  // password: never shown, stored in the form `cifra` gives
};

// One control of a form, as a row of a table: caption, column, kind and the
// particulars of its kind. Fields of a form are laid out in lines, in the
// order given, which is also the order Enter and Tab follow.
struct Campo
{
    QString rotulo; // caption above the control; group title of Opcoes; text of Marca
    QString coluna;
    Controle controle = Controle::Texto;
    int largura = 0;        // characters; 0: from the column
    bool novaLinha = false; // starts a new line of the form
    // Lista: the reference dataset, its text column, the screen that adds rows.
    Dataset *lista = nullptr;
    QString colunaLista = {};
    QString tela = {};
    ListaEscolha *escolhas = nullptr; // Lista: rows of a query in place of a dataset
    bool limpar = true;               // Lista: a clear button beside it
    // Opcoes: caption and stored code; Combo: the texts offered.
    QList<std::pair<QString, QString>> opcoes = {};
    int colunas = 1;         // Opcoes: columns of options
    bool maiusculas = false; // Texto: typed in upper case
    int linhas = 4;          // Memo: height in lines
    // Foto: where the capture stores the picture, and the column that names the
    // row in the delete question (or the whole question in `pergunta`).
    int ntabela = 0;
    QString colunaNome = {};
    QString pergunta = {};
    // Marca: boxes in a row with the same group title share one titled frame.
    QString grupo = {};
    QString sufixo = {}; // a word right after the control ("dias")
    // Senha: what is typed, as the column keeps it; empty, with *erro, when it cannot be.
    std::function<QString(const QString &digitada, QString *erro)> cifra = {};
};

// A banner across the top of a screen: bold 16-pixel type, centred.
QLabel *banner(const QString &texto, QWidget *parent);

// The look of a read-only grid over a query (searches, lists): whole rows
// selected, no editing, Tab leaves the grid, no row numbers.
void gradeDeConsulta(QTableView *grade);

// The body of a search window: the banner, the grid of what was found, and
// under it the filter's caption over the filter with "Fecha" beside it.
// "Fecha" closes the window choosing nothing; a double click on a row calls
// `escolher` with the row; every keystroke in the filter calls `filtrar`.
// Enter moves on as Tab does.
void janelaDeBusca(QDialog *janela, const QString &titulo, QTableView *grade,
                   const QString &rotuloFiltro, QLineEdit *filtro,
                   const std::function<void(int linha)> &escolher,
                   const std::function<void()> &filtrar);

// A progress window over `passos` steps of a long operation, modal to `parent` and shown at
// once, with "Cancelar": the operation reads wasCanceled() between steps and stops there.
// Not closed or reset by the last step; the caller deletes it.
QProgressDialog *janelaDeAndamento(const QString &titulo, int passos, QWidget *parent);

// A caption above a control placed by hand, as the forms place theirs (in bold for a value
// that must be filled); the caption's mnemonic goes to the control.
QVBoxLayout *comRotulo(const QString &rotulo, QWidget *controle, QWidget *parent,
                       bool obrigatorio = false);

// A column of the current row shown as text (read-only), restyled as the
// caller likes: the member's name over every tab is one.
class DBText : public QLabel, public DataLink
{
    Q_OBJECT

public:
    DBText(Dataset *dataset, const QString &column, QWidget *parent = nullptr);

protected:
    void load() override;
};

// The photo of a row with a camera button (opens the capture screen with
// `ntabela` as its target, after saving the row) and a delete button (asks
// "Deseja realmente excluir a imagem do <name> ?", or the question given,
// and empties the column, saved with the row's next save).
class CaixaFoto : public QWidget
{
    Q_OBJECT

public:
    // `nameColumn` may be empty when a question of its own is set.
    CaixaFoto(Dataset *dataset, const QString &column, const QString &nameColumn, int ntabela,
              QWidget *parent = nullptr);

    DBImage *imagem() const { return m_imagem; }
    QToolButton *botaoCamera() const { return m_camera; }
    QToolButton *botaoExcluir() const { return m_excluir; }

    void setPergunta(const QString &pergunta) { m_pergunta = pergunta; }
    // How the row is saved before the capture; a plain save when not set.
    void setGravar(std::function<void()> gravar) { m_gravar = std::move(gravar); }

    void capturar();
    void excluir();

signals:
    void capturada(); // the capture screen closed

private:
    Dataset *m_dataset;
    QString m_nome;
    QString m_pergunta;
    int m_ntabela;
    std::function<void()> m_gravar;
    DBImage *m_imagem;
    QToolButton *m_camera;
    QToolButton *m_excluir;
};

// A form built from a table of fields over one dataset. Each field gets the
// control of its kind, bound to its column (an unknown column stops the
// program at once, naming it), with the caption above it; required columns
// have their captions in bold.
class Formulario : public QWidget
{
    Q_OBJECT

public:
    Formulario(Dataset *dataset, const QList<Campo> &campos, QWidget *parent = nullptr);

    // The control bound to `coluna` (the composite for Lista and Foto).
    QWidget *controle(const QString &coluna) const;
    template <class T> T *controle(const QString &coluna) const
    {
        return qobject_cast<T *>(controle(coluna));
    }
    bool tem(const QString &coluna) const { return m_controles.contains(coluna.toLower()); }
    QLabel *rotulo(const QString &coluna) const { return m_rotulos.value(coluna.toLower()); }

private:
    QWidget *criar(const Campo &campo);
    void comSufixo(QVBoxLayout *celula, QWidget *controle, const QString &sufixo);

    Dataset *m_dataset;
    QHash<QString, QWidget *> m_controles;
    QHash<QString, QLabel *> m_rotulos;
};

// The shape of the small register screens: banner, the fields of one row,
// a grid of all rows, the navigator bar and "Fecha".
struct Cadastro
{
    QString classe; // "TForm11"
    QString titulo; // window caption
    QString faixa;  // banner
    Dataset *dataset = nullptr;
    QList<Campo> campos = {};
    QList<DBGrid::Column> grade = {};
    QList<DBNavigator::Button> barra = {};
    bool gradeEditavel = false;
    QSize tamanho = {640, 480};
};

// Tabs in a column on the left with their captions written across, as a
// side index (the column is as wide as the longest caption).
class AbasLaterais : public QTabWidget
{
    Q_OBJECT

public:
    explicit AbasLaterais(QWidget *parent = nullptr);
};

// The navigator bars the register screens use.
QList<DBNavigator::Button> barraCurta(); // Novo .. Cancelar
QList<DBNavigator::Button> barraLarga(); // Anterior, Próximo, Novo .. Atualizar

class TelaCadastro : public QDialog
{
    Q_OBJECT

public:
    TelaCadastro(const Cadastro &definicao, QWidget *parent = nullptr);

    Formulario *formulario() const { return m_form; }
    DBGrid *grade() const { return m_grade; }
    DBNavigator *barra() const { return m_barra; }
    QPushButton *botaoFecha() const { return m_fecha; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    Formulario *m_form;
    DBGrid *m_grade;
    DBNavigator *m_barra;
    QPushButton *m_fecha;
};

class TelaSubRegistro;

// The shape of the screens that edit one member's rows of a table: banner,
// the member's name, the fields of one row, a grid of the member's rows, the
// bar "Novo" .. "Cancelar" and "Fecha".
struct SubRegistro
{
    QString classe;
    QString titulo;
    QString faixa;
    Dataset *dataset = nullptr; // follows the member dataset through `socio`
    QList<Campo> campos = {};
    QList<DBGrid::Column> grade = {};
    bool gradeEditavel = false;
    bool rotuloSocio = false; // the member's name box is captioned "Sócio"
    QStringList notas = {};   // lines of guidance under the fields
    QSize tamanho = {720, 520};
    // The screen's own rules, set up once it is built.
    std::function<void(TelaSubRegistro &)> regras = {};
};

// A screen over one member's rows. When shown it makes the member of
// `id_socio` the current one and shows the name; when there is no such
// member it says "Sócio não identificado!" and closes. After "Novo" and
// "Editar" the row is given to that member (`socio`), so every row saved here
// belongs to the member at the top, wherever it was started.
class TelaSubRegistro : public TelaCadastro
{
    Q_OBJECT

public:
    TelaSubRegistro(const SubRegistro &definicao, QWidget *parent = nullptr);

    Dataset *dataset() const { return m_dataset; }
    Dataset *socio() const { return m_socio; }
    QLineEdit *nomeSocio() const { return m_nome; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool identificarSocio();
    void darAoSocio(DBNavigator::Button botao);

    Dataset *m_dataset;
    Dataset *m_socio;
    QLineEdit *m_nome;
    bool m_identificado = false;
    QString m_motivo; // why the screen closes at once
};

} // namespace kit
} // namespace navelo
