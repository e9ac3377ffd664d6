#pragma once

// The desk's QR scanner page: the camera's picture with a focus frame, and what a scanned code
// asks for: a member-app turnstile pass (asked of the server here), or a web-panel page for
// shop payments, session attendance, lockers and vending machines. The page opens without the
// framework's app bar and draws its own.

#include "core/model/rest_result.h"
#include "core/websocket/scheduler.h"
#include "module/stravon/model/qr_code.h"
#include "module/stravon/public/qr_scanner.h"

#include <QCoroTask>
#include <QPointer>
#include <QVideoFrame>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QStackedLayout;
class QToolButton;

namespace stravon {

class QrCamera;
class QrFrameDecoder;

//! The two member-app pass calls, with the device id, the request id and the security code.
struct KodOkuTurnstileCalls
{
    using Call = std::function<QCoro::Task<core::RestResult>(QString deviceId, QString requestId,
                                                             QString secureCode)>;
    //! Third-generation devices ("3t").
    Call turnstilePass;
    //! First-generation devices ("p").
    Call turnstilePassV1;

    //! Both over one entry-control turnstile client of their own.
    static KodOkuTurnstileCalls overApi();
};

//! What the tests replace; every empty member takes the program's own.
struct KodOkuSeams
{
    //! Empty: the system's camera.
    std::function<std::unique_ptr<QrCamera>()> camera;
    //! Empty members: the entry-control turnstile client.
    KodOkuTurnstileCalls turnstile;
    //! Empty: the opener the program installed.
    QrWebPageOpener openWebPage;
    //! The one-second pause after a refused or unreadable code; null: the event loop's timers.
    core::Scheduler *scheduler = nullptr;
};

//! The camera's picture: the newest frame, scaled to cover the whole area (the scanner), or
//! whole inside it (a picture about to be taken).
class QrCameraPreview final : public QWidget
{
    Q_OBJECT
public:
    explicit QrCameraPreview(QWidget *parent = nullptr);
    void setFrame(const QVideoFrame &frame);
    const QVideoFrame &frame() const { return m_frame; }
    void setShowsWholeFrame(bool whole);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVideoFrame m_frame;
    bool m_wholeFrame = false;
};

//! The scanner's state: the camera, the busy flag and the handling of one code at a time.
class KodOkuContent final : public QWidget
{
    Q_OBJECT
public:
    explicit KodOkuContent(KodOkuSeams seams = {}, QWidget *parent = nullptr);
    ~KodOkuContent() override;

    //! Handles one scanned text (see qr_code.h): completes once a turnstile pass has been asked
    //! for (its answer is handled later), once an opened web page has closed, or at once.
    QCoro::Task<> parseQrCode(QString text);
    //! Opens the web-panel page with the theme's dark flag; completes when it closes.
    QCoro::Task<> openWebView(QrWebPage page);

    //! A code is being handled: the overlay shows and further codes are ignored.
    bool isProcessing() const { return m_processing; }
    //! The camera runs; until then the waiting text shows.
    bool isCameraReady() const { return m_cameraReady; }
    //! Why the camera cannot be used (a translation key); empty while it can.
    const QString &cameraFailure() const { return m_cameraFailure; }
    QrCamera *camera() const { return m_camera.get(); }
    QrFrameDecoder *decoder() const { return m_decoder; }
    QrCameraPreview *preview() const { return m_preview; }
    QWidget *processingOverlay() const { return m_overlay; }

public slots:
    //! The codes of one camera frame: the first is handled unless one is already.
    void onDetected(const QStringList &texts);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void initCamera();
    void onFrame(const QVideoFrame &frame);
    void showCameraFailure(const QString &reasonKey);
    void setProcessing(bool processing);
    //! Scanning resumes one second from now.
    void resumeAfterPause();
    void alert(const QString &text);
    void closeScanner();
    static QCoro::Task<> handleDetection(QPointer<KodOkuContent> self, QString text);
    static QCoro::Task<> runTurnstilePass(QPointer<KodOkuContent> self, QrTurnstilePass pass,
                                          KodOkuTurnstileCalls calls);

    KodOkuSeams m_seams;
    std::unique_ptr<core::Scheduler> m_ownScheduler;
    std::unique_ptr<QrCamera> m_camera;
    QrFrameDecoder *m_decoder = nullptr;
    std::unique_ptr<core::Scheduler::Timer> m_pause;
    bool m_processing = false;
    bool m_cameraReady = false;
    bool m_cameraStarted = false;
    QString m_cameraFailure;

    QStackedLayout *m_stack = nullptr;
    QLabel *m_waiting = nullptr;
    QWidget *m_failureView = nullptr;
    QLabel *m_failureText = nullptr;
    QWidget *m_scanner = nullptr;
    QrCameraPreview *m_preview = nullptr;
    QWidget *m_overlay = nullptr;
};

//! The scanner page: its app bar (title "kod_oku", a close button) over `KodOkuContent`.
class KodOku : public QWidget
{
    Q_OBJECT
public:
    explicit KodOku(QWidget *parent = nullptr);
    explicit KodOku(KodOkuSeams seams, QWidget *parent = nullptr);

    KodOkuContent *content() const { return m_content; }
    QWidget *appBar() const { return m_appBar; }
    QToolButton *closeButton() const { return m_close; }
    QLabel *titleLabel() const { return m_title; }

private:
    void buildAppBar();

    QWidget *m_appBar = nullptr;
    QToolButton *m_close = nullptr;
    QLabel *m_title = nullptr;
    KodOkuContent *m_content = nullptr;
};

} // namespace stravon
