#include "appsetup.h"

#include "mensagens.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QTranslator>

namespace navelo {

namespace {

// Raises every dialog and activates it as it is shown, and once more after
// the window system has mapped it.
class DialogosAFrente : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *dialogo = qobject_cast<QDialog *>(watched);
            if (dialogo && dialogo->isWindow()) {
                trazer(dialogo);
                QMetaObject::invokeMethod(
                    this, [alvo = QPointer<QDialog>(dialogo)] { trazer(alvo); },
                    Qt::QueuedConnection);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static void trazer(QDialog *dialogo)
    {
        if (!dialogo || !dialogo->isVisible())
            return;
        dialogo->raise();
        if (!dialogo->testAttribute(Qt::WA_ShowWithoutActivating))
            dialogo->activateWindow();
    }
};

// Portuguese for the texts that Qt's own dialogs and menus show (file
// choosers, standard buttons, the edit menu of text fields), so that no
// English reaches the person. Qt's translation files are not installed with
// the program; the few texts it shows are kept here.
class TextosDoQt : public QTranslator
{
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char *contexto, const char *texto, const char *, int) const override
    {
        if (!contexto || !texto)
            return {};
        return textos().value(QString::fromUtf8(contexto) + QLatin1Char('|') +
                              QString::fromUtf8(texto));
    }

private:
    static const QHash<QString, QString> &textos()
    {
        static const QHash<QString, QString> t = [] {
            const QList<std::tuple<const char *, const char *, const char *>> lista = {
                {"QFileDialog", "Look in:", "Examinar:"},
                {"QFileDialog", "File &name:", "&Nome do arquivo:"},
                {"QFileDialog", "Files of type:", "Arquivos do tipo:"},
                {"QFileDialog", "&Open", "&Abrir"},
                {"QFileDialog", "&Save", "&Salvar"},
                {"QFileDialog", "&Choose", "&Escolher"},
                {"QFileDialog", "Open", "Abrir"},
                {"QFileDialog", "Save As", "Salvar como"},
                {"QFileDialog", "Find Directory", "Escolher pasta"},
                {"QFileDialog", "Directory:", "Pasta:"},
                {"QFileDialog", "Back", "Voltar"},
                {"QFileDialog", "Forward", "Avançar"},
                {"QFileDialog", "Parent Directory", "Pasta acima"},
                {"QFileDialog", "Create New Folder", "Criar nova pasta"},
                {"QFileDialog", "List View", "Lista"},
                {"QFileDialog", "Detail View", "Detalhes"},
                {"QFileDialog", "Sidebar", "Locais"},
                {"QFileDialog", "Recent Places", "Locais recentes"},
                {"QFileDialog", "&Rename", "&Renomear"},
                {"QFileDialog", "&Delete", "&Excluir"},
                {"QFileDialog", "Show &hidden files", "Mostrar arquivos &ocultos"},
                {"QFileDialog", "&New Folder", "&Nova pasta"},
                {"QFileDialog", "New Folder", "Nova pasta"},
                {"QFileDialog", "All Files (*)", "Todos os arquivos (*)"},
                {"QFileDialog", "%1 already exists.\nDo you want to replace it?",
                 "%1 já existe.\nDeseja substituí-lo?"},
                {"QFileDialog",
                 "%1\nFile not found.\nPlease verify the correct file name was given.",
                 "%1\nArquivo não encontrado.\nConfira o nome do arquivo."},
                {"QFileDialog",
                 "%1\nDirectory not found.\nPlease verify the correct directory name was "
                 "given.",
                 "%1\nPasta não encontrada.\nConfira o nome da pasta."},
                {"QFileDialog", "Are you sure you want to delete '%1'?",
                 "Deseja realmente excluir '%1'?"},
                {"QFileDialog", "Delete", "Excluir"},
                {"QFileSystemModel", "Name", "Nome"},
                {"QFileSystemModel", "Size", "Tamanho"},
                {"QFileSystemModel", "Type", "Tipo"},
                {"QFileSystemModel", "Kind", "Tipo"},
                {"QFileSystemModel", "Date Modified", "Modificado em"},
                {"QFileSystemModel", "Computer", "Computador"},
                {"QFileSystemModel", "My Computer", "Meu computador"},
                {"QAbstractFileIconProvider", "Folder", "Pasta"},
                {"QAbstractFileIconProvider", "Drive", "Unidade"},
                {"QAbstractFileIconProvider", "File", "Arquivo"},
                {"QAbstractFileIconProvider", "%1 File", "Arquivo %1"},
                {"QPlatformTheme", "OK", "OK"},
                {"QPlatformTheme", "Save", "Salvar"},
                {"QPlatformTheme", "Open", "Abrir"},
                {"QPlatformTheme", "Cancel", "Cancelar"},
                {"QPlatformTheme", "Close", "Fechar"},
                {"QPlatformTheme", "&Yes", "&Sim"},
                {"QPlatformTheme", "&No", "&Não"},
                {"QPlatformTheme", "Yes to &All", "Sim para &todos"},
                {"QPlatformTheme", "N&o to All", "Nã&o para todos"},
                {"QPlatformTheme", "Apply", "Aplicar"},
                {"QPlatformTheme", "Help", "Ajuda"},
                {"QPlatformTheme", "Discard", "Descartar"},
                {"QPlatformTheme", "Don't Save", "Não salvar"},
                {"QPlatformTheme", "Abort", "Abortar"},
                {"QPlatformTheme", "Retry", "Tentar de novo"},
                {"QPlatformTheme", "Ignore", "Ignorar"},
                {"QLineEdit", "&Undo", "&Desfazer"},
                {"QLineEdit", "&Redo", "&Refazer"},
                {"QLineEdit", "Cu&t", "Recor&tar"},
                {"QLineEdit", "&Copy", "&Copiar"},
                {"QLineEdit", "&Paste", "C&olar"},
                {"QLineEdit", "Delete", "Excluir"},
                {"QLineEdit", "Select All", "Selecionar tudo"},
                {"QWidgetTextControl", "&Undo", "&Desfazer"},
                {"QWidgetTextControl", "&Redo", "&Refazer"},
                {"QWidgetTextControl", "Cu&t", "Recor&tar"},
                {"QWidgetTextControl", "&Copy", "&Copiar"},
                {"QWidgetTextControl", "&Paste", "C&olar"},
                {"QWidgetTextControl", "Delete", "Excluir"},
                {"QWidgetTextControl", "Select All", "Selecionar tudo"},
                {"QWidgetTextControl", "Copy &Link Location", "Copiar &endereço do link"},
                {"QAbstractSpinBox", "&Select All", "&Selecionar tudo"},
                {"QAbstractSpinBox", "&Step up", "&Aumentar"},
                {"QAbstractSpinBox", "Step &down", "&Diminuir"},
                {"QPrintDialog", "Print", "Imprimir"},
                {"QPrintDialog", "&Print", "&Imprimir"},
                {"QPrintDialog", "&Options >>", "&Opções >>"},
                {"QPrintDialog", "&Options <<", "&Opções <<"},
                {"QPrintDialog", "Print to File (PDF)", "Imprimir em arquivo (PDF)"},
                {"QPrintDialog", "Local file", "Arquivo local"},
                {"QPrintDialog", "Write PDF file", "Gravar arquivo PDF"},
                {"QPrintDialog", "Print all", "Tudo"},
                {"QPrintDialog", "Print selection", "Seleção"},
                {"QPrintDialog", "Print current page", "Página atual"},
                {"QPrintDialog", "Print range", "Páginas"},
                {"QPrintDialog", "Pages from", "Páginas de"},
                {"QPrintDialog", "to", "a"},
                {"QPrintDialog", "Copies", "Cópias"},
                {"QPrintDialog", "Copies:", "Cópias:"},
                {"QPrintDialog", "Collate", "Agrupar"},
                {"QPrintDialog", "Reverse", "Ordem inversa"},
                {"QPrintDialog", "Options", "Opções"},
                {"QPrintDialog", "Printer", "Impressora"},
                {"QPrintDialog", "&Name:", "&Nome:"},
                {"QPrintDialog", "P&roperties", "P&ropriedades"},
                {"QPrintDialog", "Location:", "Local:"},
                {"QPrintDialog", "Type:", "Tipo:"},
                {"QPrintDialog", "Output &file:", "&Arquivo de saída:"},
                {"QPrintDialog", "Print To File ...", "Imprimir em arquivo..."},
            };
            QHash<QString, QString> h;
            for (const auto &[contexto, ingles, portugues] : lista)
                h.insert(QString::fromUtf8(contexto) + QLatin1Char('|') + QString::fromUtf8(ingles),
                         QString::fromUtf8(portugues));
            return h;
        }();
        return t;
    }
};

} // namespace

void prepararAplicacao()
{
    QCoreApplication::setApplicationName(QStringLiteral("Navelo"));
    Mensagens::setTitulo(kTituloPrograma);
    static DialogosAFrente *filtro = nullptr;
    if (!filtro) {
        filtro = new DialogosAFrente(qApp);
        qApp->installEventFilter(filtro);
        QCoreApplication::installTranslator(new TextosDoQt(qApp));
    }
}

} // namespace navelo
