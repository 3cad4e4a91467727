#pragma once

#include <QDialog>
#include <QImage>

class QCamera;
class QLabel;
class QMediaCaptureSession;
class QPushButton;
class QVideoFrame;
class QVideoSink;

namespace navelo {

class Dataset;
class TDM;
class PreviaCamera;

// The capture screen: a small portrait picture from the first camera or
// from a picture file, shrunk to 104 × 120 and stored as a BMP in the
// picture column the caller chose through sessao().ntabela (7 physician,
// 9 lawyer, 10 member, 26 union logo; any other value: shown, stored
// nowhere), whose row is then saved. The camera starts when the screen is
// shown and stops when it closes.
class TForm117 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm117)

public:
    static constexpr int kLargura = 104;
    static constexpr int kAltura = 120;

    explicit TForm117(TDM *dm, QWidget *parent = nullptr);
    ~TForm117() override;

    // The buttons, public so that each can be driven alone.
    void iniciarWebCam();      // does nothing while the camera runs
    void desconectaWebCam();   // a later start begins anew
    bool capturarParaTabela(); // the picture the preview shows
    bool capturarDeArquivo();  // asks for a picture file
    bool carregarArquivo(const QString &caminho);

    bool cameraLigada() const { return m_camera != nullptr; }
    // What the preview says when it shows no live picture; empty while it does.
    QString avisoDaPrevia() const;
    // The picture in the image box (the last one taken or loaded).
    QImage imagemMostrada() const { return m_ultima; }
    // The frames of the camera arrive here.
    QVideoSink *videoSink() const { return m_sink; }
    QPushButton *botao(const QString &texto) const;

    // Where sessao().ntabela sends the picture: the dataset and its column;
    // null for a value without a target.
    static QPair<Dataset *, QString> alvo(TDM *dm, int ntabela);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void ligarQuadros();
    void quadroNovo(const QVideoFrame &quadro);
    void guardar(const QImage &reduzida);
    void mostrar(const QImage &imagem);

    TDM *m_dm;
    PreviaCamera *m_previa;
    QLabel *m_imagem;
    QImage m_ultima;
    QMediaCaptureSession *m_sessao;
    QVideoSink *m_sink;
    QCamera *m_camera = nullptr;
    int m_geracao = 0;
    QList<QPushButton *> m_botoes;
};

} // namespace navelo
