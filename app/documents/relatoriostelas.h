#pragma once

#include "relatorio.h"
#include "relatorios.h"

#include <QDialog>

#include <functional>
#include <optional>

class QComboBox;
class QDateEdit;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace navelo {

class TDM;

// What the report screens share: the caption as a banner, the screen's
// choices, and "Visualizar" (the preview, from which it is printed or saved),
// "Gerar PDF", "Exportar CSV" and "Fecha". Each button computes the report
// afresh from the choices as they stand; a choice that cannot be used is
// told and nothing is written.
class TelaRelatorio : public QDialog
{
    Q_OBJECT

public:
    // What a report gives: its printed document (made only when asked) and
    // its rows for a spreadsheet.
    struct Conteudo
    {
        std::function<relatorio::Documento()> documento;
        QStringList titulos;
        QList<QStringList> linhas;
    };

    TelaRelatorio(TDM *dm, const QString &classe, const QString &titulo, QWidget *parent);

    QPushButton *botaoVisualizar() const { return m_visualizar; }
    QPushButton *botaoPdf() const { return m_pdf; }
    QPushButton *botaoCsv() const { return m_csv; }
    QPushButton *botaoFecha() const { return m_fecha; }

    // The report from the choices now; nothing after telling the person why.
    virtual std::optional<Conteudo> calcular() = 0;

    void visualizar();
    // Write the report at `arquivo`; false after telling the person why.
    bool gerarPdfEm(const QString &arquivo);
    bool exportarCsvEm(const QString &arquivo);

protected:
    // The grid where a screen puts its choices, captions above the fields.
    QGridLayout *escolhas() const { return m_escolhas; }
    TDM *dm() const { return m_dm; }
    // The file name proposed when saving ("aniversarios"), without extension.
    virtual QString nomeDoArquivo() const = 0;

private:
    void gerarPdf();
    void exportarCsv();
    QString perguntarArquivo(const QString &titulo, const QString &extensao, const QString &filtro);

    TDM *m_dm;
    QGridLayout *m_escolhas;
    QPushButton *m_visualizar;
    QPushButton *m_pdf;
    QPushButton *m_csv;
    QPushButton *m_fecha;
};

// Birthdays of a month or of a period, by day, with the age on the day of
// the report.
class TForm50 : public TelaRelatorio
{
    Q_OBJECT

public:
    explicit TForm50(TDM *dm, QWidget *parent = nullptr);
    std::optional<Conteudo> calcular() override;

    QRadioButton *porMes() const { return m_porMes; }
    QRadioButton *porPeriodo() const { return m_porPeriodo; }
    QComboBox *mes() const { return m_mes; }
    QDateEdit *de() const { return m_de; }
    QDateEdit *ate() const { return m_ate; }

protected:
    QString nomeDoArquivo() const override;

private:
    QRadioButton *m_porMes;
    QRadioButton *m_porPeriodo;
    QComboBox *m_mes;
    QDateEdit *m_de;
    QDateEdit *m_ate;
};

// The member list with its filters, each optional, all holding together.
class TForm51 : public TelaRelatorio
{
    Q_OBJECT

public:
    explicit TForm51(TDM *dm, QWidget *parent = nullptr);
    std::optional<Conteudo> calcular() override;

    QComboBox *tipo() const { return m_tipo; }
    QComboBox *localidade() const { return m_localidade; }
    QComboBox *cidade() const { return m_cidade; }
    QLineEdit *cadastroDe() const { return m_de; }
    QLineEdit *cadastroAte() const { return m_ate; }
    QComboBox *categoria() const { return m_categoria; }
    QComboBox *atuacao() const { return m_atuacao; }
    // The filter as the choices stand; nothing after telling what is wrong.
    std::optional<relatorios::FiltroSocios> filtro();

protected:
    QString nomeDoArquivo() const override;

private:
    QComboBox *m_tipo;
    QComboBox *m_localidade;
    QComboBox *m_cidade;
    QLineEdit *m_de;
    QLineEdit *m_ate;
    QComboBox *m_categoria;
    QComboBox *m_atuacao;
};

// One member's situation: what the documents need and is missing, fees and
// services, the sub-records. The member is the one handed over in
// `id_socio` (else the current member row), or the one chosen with "Busca".
class TForm52 : public TelaRelatorio
{
    Q_OBJECT

public:
    explicit TForm52(TDM *dm, QWidget *parent = nullptr);
    std::optional<Conteudo> calcular() override;

    QLineEdit *nomeSocio() const { return m_nome; }
    QPushButton *botaoBusca() const { return m_busca; }
    int socio() const { return m_id; }

protected:
    void showEvent(QShowEvent *event) override;
    QString nomeDoArquivo() const override;

private:
    void mostrarSocio(bool aposBusca);

    QLineEdit *m_nome;
    QPushButton *m_busca;
    int m_id = 0;
};

} // namespace navelo
