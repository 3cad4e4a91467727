/*
 * Takes a photo from a webcam or an image file and stores it as a bitmap in a column of the
 * dataset chosen by the session's ntabela. Frames flow from the QCamera through the capture
 * session into the video sink, whose connection, guarded by a generation count, hands them to
 * quadroNovo and on to the PreviaCamera panel. The camera starts when the dialog is shown and is
 * stopped by desconectaWebCam in done and in the destructor. A capture takes what the panel paints
 * and a file load takes the decoded file; both are resized by resizeBitmap to kLargura by kAltura,
 * then shown in the label, written and posted by guardar.
 */
#include "photocapture.h"

#include "datamodule.h"
#include "dbimage.h"
#include "entercomotab.h"
#include "mensagens.h"
#include "redimensiona.h"
#include "sessao.h"

#include <QCamera>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPainter>
#include <QPushButton>
#include <QVideoFrame>
#include <QVideoSink>

namespace navelo {

namespace {

// Notices drawn in the preview in place of a picture: no camera at all, camera stopped, and camera
// started with no frame yet.
const QString kSemCamera = QStringLiteral("Nenhuma câmera encontrada.\n"
                                          "Use \"Capturar de arquivo\" para carregar uma foto.");
const QString kDesconectada = QStringLiteral("WebCam desconectada.");
const QString kAguardando = QStringLiteral("Aguardando a imagem da câmera...");

} // namespace

// The preview panel: the camera's live picture stretched to the panel over a
// silver background, or, without one, a line saying why. What it paints is
// also what a capture takes.
class PreviaCamera : public QWidget
{
public:
    explicit PreviaCamera(QWidget *parent) : QWidget(parent)
    {
        // The fixed size means imagem() always renders 384 by 467 pixels, whatever the camera's
        // resolution, before resizeBitmap scales it.
        setFixedSize(384, 467);
        // pintar fills the whole area first, so Qt need not clear the background before painting.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    void setQuadro(const QImage &quadro)
    {
        // A real frame clears the notice; a null frame keeps it, so the old notice shows again.
        m_quadro = quadro;
        if (!quadro.isNull())
            m_aviso.clear();
        update();
    }
    void setAviso(const QString &aviso)
    {
        // The frame is dropped because pintar draws a frame in preference to any notice.
        m_quadro = QImage();
        m_aviso = aviso;
        update();
    }
    bool temQuadro() const { return !m_quadro.isNull(); }
    // Reports the notice only while no frame is held, matching what pintar draws.
    QString aviso() const { return m_quadro.isNull() ? m_aviso : QString(); }

    // The panel's whole area as it is shown.
    QImage imagem() const
    {
        // Rendered by the same pintar as the screen, so a capture is exactly what is shown,
        // stretched frame and background included.
        QImage saida(size(), QImage::Format_RGB32);
        QPainter p(&saida);
        pintar(p);
        return saida;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        pintar(p);
    }

private:
    void pintar(QPainter &p) const
    {
        const QRect area(QPoint(0, 0), size());
        p.fillRect(area, QColor(0xC0, 0xC0, 0xC0));
        if (!m_quadro.isNull()) {
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            // Drawing into the whole area stretches the frame to the panel without keeping its
            // aspect ratio.
            p.drawImage(area, m_quadro);
        } else if (!m_aviso.isEmpty()) {
            p.setPen(QColor(0x40, 0x40, 0x40));
            p.drawText(area.adjusted(16, 16, -16, -16), Qt::AlignCenter | Qt::TextWordWrap,
                       m_aviso);
        }
    }

    QImage m_quadro;
    QString m_aviso;
};

TForm117::TForm117(TDM *dm, QWidget *parent)
    : QDialog(parent, Qt::Tool), m_dm(dm), m_previa(new PreviaCamera(this)),
      m_imagem(new QLabel(this)), m_sessao(new QMediaCaptureSession(this)),
      m_sink(new QVideoSink(this))
{
    setObjectName(QStringLiteral("Form117"));
    setWindowTitle(QStringLiteral("Captura imagem de webcam"));
    resize(861, 496);

    m_imagem->setFixedSize(297, 376);
    m_imagem->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    m_imagem->setScaledContents(true);

    auto *botoes = new QGridLayout;
    const QStringList textos = {QStringLiteral("Iniciar WebCam"),
                                QStringLiteral("Desconecta WebCam"),
                                QStringLiteral("Capturar para tabela"),
                                QStringLiteral("Capturar de arquivo"), QStringLiteral("Fecha")};
    // Buttons go two per row: index i lands at row i/2, column i%2, so "Fecha" (4) sits alone at
    // row 2, column 0.
    for (int i = 0; i < textos.size(); ++i) {
        auto *b = new QPushButton(textos[i], this);
        // Keeps any of these buttons from becoming the dialog's default button.
        b->setAutoDefault(false);
        botoes->addWidget(b, i / 2, i % 2);
        m_botoes << b;
    }
    // The slots are tied to positions in textos, so reordering that list changes what each button
    // runs.
    connect(m_botoes[0], &QPushButton::clicked, this, &TForm117::iniciarWebCam);
    connect(m_botoes[1], &QPushButton::clicked, this, &TForm117::desconectaWebCam);
    connect(m_botoes[2], &QPushButton::clicked, this, &TForm117::capturarParaTabela);
    connect(m_botoes[3], &QPushButton::clicked, this, &TForm117::capturarDeArquivo);
    connect(m_botoes[4], &QPushButton::clicked, this, &TForm117::close);

    auto *direita = new QVBoxLayout;
    direita->addWidget(m_imagem, 0, Qt::AlignHCenter);
    direita->addLayout(botoes);
    direita->addStretch();

    auto *linha = new QHBoxLayout(this);
    // The bottom margin is the thin empty strip along the lower edge.
    linha->setContentsMargins(8, 8, 8, 12);
    linha->setSpacing(12);
    linha->addWidget(m_previa, 0, Qt::AlignTop);
    linha->addLayout(direita, 1);

    // The sink is attached before any camera, so frames reach it as soon as setCamera is called.
    m_sessao->setVideoSink(m_sink);
    ligarQuadros();
    m_previa->setAviso(kDesconectada);
    instalarEnterComoTab(this);
}

TForm117::~TForm117()
{
    desconectaWebCam();
}

QPushButton *TForm117::botao(const QString &texto) const
{
    // The first button whose text is exactly equal; nullptr when none is.
    for (QPushButton *b : m_botoes)
        if (b->text() == texto)
            return b;
    return nullptr;
}

QString TForm117::avisoDaPrevia() const
{
    return m_previa->aviso();
}

QPair<Dataset *, QString> TForm117::alvo(TDM *dm, int ntabela)
{
    // Traced: 10 gives tblsocio's "foto" and 26 gives tblparametros's "logo"; any other value
    // gives a null dataset, and guardar then only shows the image.
    switch (ntabela) {
    case 7:
        return {dm->tblmedico, QStringLiteral("foto")};
    case 9:
        return {dm->tbladvogado, QStringLiteral("foto")};
    case 10:
        return {dm->tblsocio, QStringLiteral("foto")};
    case 26:
        return {dm->tblparametros, QStringLiteral("logo")};
    default:
        return {nullptr, QString()};
    }
}

void TForm117::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    iniciarWebCam();
}

void TForm117::done(int result)
{
    desconectaWebCam();
    QDialog::done(result);
}

void TForm117::iniciarWebCam()
{
    // A second show or click while the camera runs would otherwise open it twice.
    if (m_camera)
        return;
    const QList<QCameraDevice> cameras = QMediaDevices::videoInputs();
    if (cameras.isEmpty()) {
        m_previa->setAviso(kSemCamera);
        return;
    }
    // The first listed device is the one used.
    m_camera = new QCamera(cameras.first(), this);
    // On an error the notice replaces the picture; the camera stays in m_camera until
    // desconectaWebCam.
    connect(m_camera, &QCamera::errorOccurred, this, [this](QCamera::Error, const QString &texto) {
        m_previa->setAviso(QStringLiteral("Não foi possível usar a câmera.\n%1").arg(texto));
    });
    m_sessao->setCamera(m_camera);
    m_previa->setAviso(kAguardando);
    m_camera->start();
}

void TForm117::desconectaWebCam()
{
    if (m_camera) {
        // m_camera is cleared before stopping, so a frame handled meanwhile shows the disconnected
        // notice rather than the waiting one.
        QCamera *camera = m_camera;
        m_camera = nullptr;
        camera->stop();
        m_sessao->setCamera(nullptr);
        delete camera;
        // Reconnecting raises m_geracao, so frames still queued from the stopped camera are
        // ignored.
        ligarQuadros();
    }
    // Set whether or not a camera was running, so the notice also replaces a no-camera or error
    // message.
    m_previa->setAviso(kDesconectada);
}

void TForm117::ligarQuadros()
{
    // Frames come from the camera's own thread, queued; one still on its way
    // when the camera stops must not bring the picture back, so each
    // connection drops what an earlier one sent.
    disconnect(m_sink, &QVideoSink::videoFrameChanged, this, nullptr);
    // Each lambda keeps its own generation; only the newest equals m_geracao.
    const int geracao = ++m_geracao;
    connect(m_sink, &QVideoSink::videoFrameChanged, this,
            [this, geracao](const QVideoFrame &quadro) {
                if (geracao == m_geracao)
                    quadroNovo(quadro);
            });
}

void TForm117::quadroNovo(const QVideoFrame &quadro)
{
    // An invalid frame clears the picture, then the notice says whether the camera is still live.
    m_previa->setQuadro(quadro.isValid() ? quadro.toImage() : QImage());
    if (!quadro.isValid())
        m_previa->setAviso(m_camera ? kAguardando : kDesconectada);
}

bool TForm117::capturarParaTabela()
{
    // Without a live picture the panel shows only a notice; storing that
    // would replace a real photo with it.
    if (!m_previa->temQuadro()) {
        Mensagens::informar(QStringLiteral("Não há imagem da câmera para capturar.\r"
                                           "Inicie a WebCam ou use \"Capturar de arquivo\"."));
        return false;
    }
    guardar(resizeBitmap(m_previa->imagem(), kLargura, kAltura));
    return true;
}

bool TForm117::capturarDeArquivo()
{
    const QString caminho = QFileDialog::getOpenFileName(this, QStringLiteral("Abrir imagem"),
                                                         QString(), DBImage::filtroImagens());
    // A cancelled dialog returns an empty path, giving false without any message.
    return !caminho.isEmpty() && carregarArquivo(caminho);
}

bool TForm117::carregarArquivo(const QString &caminho)
{
    const QString nome = QFileInfo(caminho).fileName();
    // Checked before reading so a missing path gets its own message, apart from an unreadable
    // image.
    if (!QFileInfo(caminho).isFile()) {
        Mensagens::informar(QStringLiteral("Não foi possível abrir o arquivo \"%1\".").arg(nome));
        return false;
    }
    QImageReader leitor(caminho);
    // Applies the orientation stored in the file, so a photo taken sideways shows upright.
    leitor.setAutoTransform(true);
    const QImage imagem = leitor.read();
    if (imagem.isNull()) {
        Mensagens::informar(
            QStringLiteral("O arquivo \"%1\" não é uma imagem que o sistema consiga ler.")
                .arg(nome));
        return false;
    }
    mostrar(imagem);
    guardar(resizeBitmap(imagem, kLargura, kAltura));
    return true;
}

void TForm117::mostrar(const QImage &imagem)
{
    // m_ultima keeps the last image shown in the label.
    m_ultima = imagem;
    m_imagem->setPixmap(QPixmap::fromImage(imagem));
}

void TForm117::guardar(const QImage &reduzida)
{
    mostrar(reduzida);
    const auto [dataset, coluna] = alvo(m_dm, sessao().ntabela);
    // Without a target table the image is only shown, nothing is stored.
    if (!dataset)
        return;
    // A refused save is left alone: the picture stays in the row's pending
    // edit, for the calling screen to save or cancel.
    if (dataset->setValue(coluna, bytesBmp(reduzida)))
        dataset->post();
}

} // namespace navelo
