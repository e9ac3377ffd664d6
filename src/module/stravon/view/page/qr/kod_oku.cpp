/*
 * Runs the QR scanner page, from camera frames to what a scanned code asks for. KodOkuContent
 * starts the camera once it is first shown; frames go to the preview and, while no code is in
 * hand, to the decoder, whose texts come back through onDetected. qrCodeAction then decides
 * between a turnstile request, a web page and an alert. m_processing ties these steps together: it
 * is set before a code is handled and cleared when there was nothing to handle or when the pause
 * after an alert ends. The page may go during a wait, so the coroutines check a QPointer before
 * they touch it again.
 */
#include "module/stravon/view/page/qr/kod_oku.h"

#include "core/api/api_request.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/geciskontrol/public/entry_control.h"
#include "module/stravon/view/page/qr/qr_camera.h"
#include "module/stravon/view/page/qr/qr_frame_decoder.h"
#include "page/manager.h"
#include "template/icon/material_icon.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/busy_spinner.h"
#include "widget/style/style.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <chrono>
#include <stdexcept>

namespace stravon {

using core::Lang;

namespace {

//! Pops the page that holds `widget` from its navigator, or closes it when it is a window.
void qrClosePageOf(QWidget *widget)
{
    // The nearest navigator decides and ends the search, even when nothing is popped. It pops only
    // if its top page is the widget or holds it, so a late call cannot remove another page that
    // was opened above this one.
    for (QWidget *w = widget->parentWidget(); w; w = w->parentWidget()) {
        if (auto *navigator = qobject_cast<core::Navigator *>(w)) {
            QWidget *top = navigator->topPage();
            if (top && (top == widget || top->isAncestorOf(widget)))
                navigator->pop();
            return;
        }
    }
    // Reached only without a navigator above. A widget embedded in some other parent is left
    // alone.
    if (widget->isWindow())
        widget->close();
}

//! The dark overlay with a spinner while a code is handled.
class QrProcessingOverlay final : public QWidget
{
public:
    explicit QrProcessingOverlay(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("kodOkuOverlay"));
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(new widget::BusySpinner(48, this), 0, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // 255 * 0.38 is 96.9, which rounds to an alpha of 97, so the camera's picture stays
        // visible underneath.
        painter.fillRect(rect(), QColor(0, 0, 0, qRound(255 * 0.38)));
    }
};

// Log lines stay out of the coroutines: a category's local type in a coroutine frame trips
// GCC's linkage warning.
void qrLogFailure(const QString &failure)
{
    qCWarning(lcQrScanner).noquote() << "Scanned code failed: " + failure;
}

void qrLogIncomplete(const QrIncompleteCode &code)
{
    // The kind and the counts only: the fields may be a member's one-time pass.
    qCInfo(lcQrScanner).noquote() << QStringLiteral("Incomplete code of kind %1: %2 of %3 fields")
                                         .arg(code.kind)
                                         .arg(code.fieldsFound)
                                         .arg(code.fieldsNeeded);
}

} // namespace

KodOkuTurnstileCalls KodOkuTurnstileCalls::overApi()
{
    // Both lambdas hold the same client, which lives as long as a copy of either call does. That
    // lets a request outlast the page that started it.
    auto api = std::make_shared<geciskontrol::TurnstileApi>();
    return {[api](QString deviceId, QString requestId, QString secureCode) {
                return api->turnstilePass(std::move(deviceId), std::move(requestId),
                                          std::move(secureCode));
            },
            [api](QString deviceId, QString requestId, QString secureCode) {
                return api->turnstilePassV1(std::move(deviceId), std::move(requestId),
                                            std::move(secureCode));
            }};
}

// ---- preview -----------------------------------------------------------------------------------

QrCameraPreview::QrCameraPreview(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("kodOkuPreview"));
    // Tells Qt not to clear the background before painting, so paintEvent must cover every pixel
    // itself. Its black fill does that before any early return.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void QrCameraPreview::setFrame(const QVideoFrame &frame)
{
    m_frame = frame;
    // Qt merges repeated update() calls into one paint, so a fast camera replaces m_frame several
    // times without queueing paints.
    update();
}

void QrCameraPreview::setShowsWholeFrame(bool whole)
{
    m_wholeFrame = whole;
    update();
}

void QrCameraPreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (!m_frame.isValid() || width() <= 0 || height() <= 0)
        return;
    // Only the frame that is painted is converted: frames that came in between cost nothing.
    const QImage picture = m_frame.toImage();
    // A frame that cannot be converted leaves the area black for this paint; the next setFrame
    // tries again.
    if (picture.isNull())
        return;
    if (m_wholeFrame) {
        // Fits the picture inside the area and leaves black bars: 1280 × 720 in an area of 640 ×
        // 640 is drawn at 640 × 360, with 140 pixels free above and below.
        QSizeF shown = picture.size();
        shown.scale(size(), Qt::KeepAspectRatio);
        QRectF to(QPointF(), shown);
        to.moveCenter(QRectF(rect()).center());
        painter.drawImage(to, picture);
        return;
    }
    // Cover the area: the middle of the picture at the area's proportions.
    QSizeF source = size();
    // Here the area's shape is scaled into the picture, the reverse of the branch above. An area
    // of 400 × 400 over a picture of 1280 × 720 gives a source of 720 × 720 starting at x = 280,
    // so 280 columns are cut off on each side and nothing is distorted.
    source.scale(picture.size(), Qt::KeepAspectRatio);
    QRectF from(QPointF(), source);
    from.moveCenter(QRectF(picture.rect()).center());
    painter.drawImage(QRectF(rect()), picture, from);
}

// ---- content -----------------------------------------------------------------------------------

KodOkuContent::KodOkuContent(KodOkuSeams seams, QWidget *parent)
    : QWidget(parent)
    , m_seams(std::move(seams))
{
    setObjectName(QStringLiteral("kodOkuContent"));
    // Each empty call is filled on its own, so one of the two can be replaced while the other
    // still goes to the server.
    if (!m_seams.turnstile.turnstilePass || !m_seams.turnstile.turnstilePassV1) {
        const KodOkuTurnstileCalls api = KodOkuTurnstileCalls::overApi();
        if (!m_seams.turnstile.turnstilePass)
            m_seams.turnstile.turnstilePass = api.turnstilePass;
        if (!m_seams.turnstile.turnstilePassV1)
            m_seams.turnstile.turnstilePassV1 = api.turnstilePassV1;
    }
    // A scheduler that was passed in is only borrowed and must outlive this widget. Otherwise
    // m_ownScheduler owns the one used, and m_seams.scheduler points at it, so later code needs no
    // null check.
    if (!m_seams.scheduler) {
        m_ownScheduler = std::make_unique<core::QtScheduler>();
        m_seams.scheduler = m_ownScheduler.get();
    }

    // The stack shows one of three views: the waiting text, the camera failure or the scanner.
    // Only the camera's signals and a missing camera change it after construction.
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);

    m_waiting = new QLabel(QStringLiteral("Kamera izni bekleniyor..."), this);
    m_waiting->setObjectName(QStringLiteral("kodOkuWaiting"));
    m_waiting->setAlignment(Qt::AlignCenter);
    m_waiting->setWordWrap(true);
    m_stack->addWidget(m_waiting);

    m_failureView = new QWidget(this);
    m_failureView->setObjectName(QStringLiteral("kodOkuCameraFailure"));
    auto *failure = new QVBoxLayout(m_failureView);
    failure->setContentsMargins(24, 24, 24, 24);
    failure->setSpacing(12);
    failure->addStretch(1);
    auto *failureIcon = new QLabel(m_failureView);
    failureIcon->setPixmap(tmpl::MaterialIcon::pixmap(
        QStringLiteral("no_photography"), widget::style::scheme().onSurfaceVariant, 64));
    failure->addWidget(failureIcon, 0, Qt::AlignHCenter);
    m_failureText = new QLabel(m_failureView);
    m_failureText->setObjectName(QStringLiteral("kodOkuCameraFailureText"));
    m_failureText->setAlignment(Qt::AlignCenter);
    m_failureText->setWordWrap(true);
    m_failureText->setFont(widget::style::font(widget::style::titleMedium()));
    failure->addWidget(m_failureText);
    failure->addStretch(1);
    m_stack->addWidget(m_failureView);

    m_scanner = new QWidget(this);
    m_scanner->setObjectName(QStringLiteral("kodOkuScanner"));
    // The preview, the focus frame and the overlay share one grid cell. Siblings created later lie
    // on top, so this order puts the frame over the picture and the overlay over both.
    auto *layers = new QGridLayout(m_scanner);
    layers->setContentsMargins(0, 0, 0, 0);
    m_preview = new QrCameraPreview(m_scanner);
    layers->addWidget(m_preview, 0, 0);
    auto *focus = new QLabel(m_scanner);
    focus->setObjectName(QStringLiteral("kodOkuFocusFrame"));
    focus->setPixmap(tmpl::MaterialIcon::pixmap(QStringLiteral("crop_free"), Qt::white, 150));
    focus->setAttribute(Qt::WA_TranslucentBackground);
    layers->addWidget(focus, 0, 0, Qt::AlignCenter);
    m_overlay = new QrProcessingOverlay(m_scanner);
    m_overlay->hide();
    layers->addWidget(m_overlay, 0, 0);
    m_stack->addWidget(m_scanner);
    m_stack->setCurrentWidget(m_waiting);

    m_decoder = new QrFrameDecoder(this);
    connect(m_decoder, &QrFrameDecoder::detected, this, &KodOkuContent::onDetected);
}

KodOkuContent::~KodOkuContent()
{
    // The camera first: no frame may reach a half-destroyed page.
    m_camera.reset();
    // The timer goes while m_ownScheduler, which may have made it, still exists.
    m_pause.reset();
}

void KodOkuContent::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A show event comes again whenever the page is shown after being hidden; the flag keeps that
    // from creating a second camera.
    if (m_cameraStarted)
        return;
    m_cameraStarted = true;
    // After the first paint, so that the page is on screen while the camera is asked for.
    QTimer::singleShot(0, this, &KodOkuContent::initCamera);
}

void KodOkuContent::initCamera()
{
    // A camera factory may return null, which is reported like a computer without a camera.
    m_camera = m_seams.camera ? m_seams.camera() : std::make_unique<MultimediaQrCamera>();
    if (!m_camera) {
        showCameraFailure(QStringLiteral("kamera_bulunamadi"));
        return;
    }
    QrCamera *camera = m_camera.get();
    // All three connections come before start(), because a camera may report failure from inside
    // that call, as MultimediaQrCamera does when it finds no device. Connected later, the page
    // would go on showing the waiting text.
    connect(camera, &QrCamera::ready, this, [this] {
        m_cameraReady = true;
        m_stack->setCurrentWidget(m_scanner);
    });
    connect(camera, &QrCamera::failed, this, &KodOkuContent::showCameraFailure);
    connect(camera, &QrCamera::frameArrived, this, &KodOkuContent::onFrame);
    camera->start();
}

void KodOkuContent::showCameraFailure(const QString &reasonKey)
{
    // A failure can also come after the camera was ready. Clearing the flag makes onFrame drop
    // frames that still arrive.
    m_cameraReady = false;
    m_cameraFailure = reasonKey;
    m_failureText->setText(Lang::txt(reasonKey));
    m_stack->setCurrentWidget(m_failureView);
}

void KodOkuContent::onFrame(const QVideoFrame &frame)
{
    // Frames from before ready() or after a failure reach neither the preview nor the decoder.
    if (!m_cameraReady)
        return;
    m_preview->setFrame(frame);
    // While a code is handled further codes are ignored: nothing to decode for.
    if (!m_processing)
        m_decoder->submit(frame);
}

void KodOkuContent::onDetected(const QStringList &texts)
{
    // The task runs at once up to its first real wait, so m_processing can already be false again
    // when the loop continues. If the first of two texts turns out to be QrNoCode, the second
    // still gets its turn; if the first raised an alert or started a request, the loop stops.
    for (const QString &text : texts) {
        if (m_processing)
            return;
        setProcessing(true);
        core::fireAndForget(handleDetection(QPointer<KodOkuContent>(this), text),
                            "KodOku: handling a scanned code");
    }
}

void KodOkuContent::setProcessing(bool processing)
{
    // The flag, the overlay and the decoder's queue change together here. Setting m_processing
    // elsewhere would leave the overlay out of step or let a waiting frame be decoded.
    m_processing = processing;
    m_overlay->setVisible(processing);
    if (processing) {
        m_decoder->dropPending();
    } else {
        m_pause.reset();
    }
}

void KodOkuContent::resumeAfterPause()
{
    const QPointer<KodOkuContent> self(this);
    // The busy flag stays set during this second. Without it, a code still held before the camera
    // would be read again at once and raise its alert over and over.
    m_pause = m_seams.scheduler->singleShot(std::chrono::seconds(1), [self] {
        if (self)
            self->setProcessing(false);
    });
}

void KodOkuContent::alert(const QString &text)
{
    // An error without a message still gets a general failure text. Translation is off because the
    // text is already in its final form, not a key.
    widget::Template::showToastAlert(
        this, text.isEmpty() ? Lang::txt(QStringLiteral("islem_basarisiz_oldu")) : text,
        {.type = QStringLiteral("alert"), .useTranslate = false});
}

void KodOkuContent::closeScanner()
{
    // The content can stand inside a KodOku page or alone. Starting from the page matters when it
    // is a window of its own: the content inside it is no window, so asking for that to be closed
    // would do nothing.
    for (QWidget *w = this; w; w = w->parentWidget()) {
        if (qobject_cast<KodOku *>(w)) {
            qrClosePageOf(w);
            return;
        }
    }
    qrClosePageOf(this);
}

// Static, with the pointer and the text taken by value: the coroutine's frame then owns both and
// does not depend on the widget or the caller's list surviving a wait.
QCoro::Task<> KodOkuContent::handleDetection(QPointer<KodOkuContent> self, QString text)
{
    if (!self)
        co_return;
    QString failure;
    // Catches what parseQrCode throws, such as openWebView finding no opener. Errors of a
    // turnstile call do not arrive here, since runTurnstilePass handles its own.
    try {
        QCoro::Task<> handled = self->parseQrCode(std::move(text));
        co_await std::move(handled);
        co_return;
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    // The widget may have been destroyed while the code was handled; then there is nobody to alert
    // and no scanning to resume.
    if (!self)
        co_return;
    qrLogFailure(failure);
    self->alert(failure);
    self->resumeAfterPause();
}

QCoro::Task<> KodOkuContent::parseQrCode(QString text)
{
    const QPointer<KodOkuContent> self(this);
    const QrAction action = qrCodeAction(text, configuredQrServiceHosts());
    if (std::holds_alternative<QrNoCode>(action)) {
        // Nothing to handle: scanning goes on at once, without an alert or a pause.
        setProcessing(false);
        co_return;
    }
    // onDetected has set this already, but parseQrCode is public and may be called directly.
    // Setting it twice does no harm.
    setProcessing(true);
    if (const auto *pass = std::get_if<QrTurnstilePass>(&action)) {
        // Not awaited: the answer closes the page or resumes scanning by itself.
        core::fireAndForget(runTurnstilePass(self, *pass, m_seams.turnstile),
                            "KodOku: turnstile pass");
        // The busy flag stays set on return, so no second pass is requested while the first awaits
        // its answer.
        co_return;
    }
    if (const auto *page = std::get_if<QrWebPage>(&action)) {
        QCoro::Task<> opened = openWebView(*page);
        co_await std::move(opened);
        // Members are out of reach if the widget went while the web page was open, hence the
        // check. An exception from openWebView skips this and leaves the scanner open.
        if (self)
            closeScanner();
        co_return;
    }
    if (const auto *incomplete = std::get_if<QrIncompleteCode>(&action)) {
        qrLogIncomplete(*incomplete);
        alert(Lang::txt(QStringLiteral("qr_kod_eksik")));
    } else {
        alert(Lang::txt(QStringLiteral("gecersiz_qr_kod")));
    }
    // Both alerts above end here, so the member can present another code after the pause.
    resumeAfterPause();
}

QCoro::Task<> KodOkuContent::openWebView(QrWebPage page)
{
    const QrWebPageOpener opener =
        m_seams.openWebPage ? m_seams.openWebPage : installedQrWebPages();
    // The message is already translated, since handleDetection shows the exception's text as the
    // alert.
    if (!opener)
        throw std::runtime_error(Lang::txt(QStringLiteral("sayfa_acilamiyor")).toStdString());
    const QString url = core::ApiRequest().getWebViewUrl(
        qrWebPagePath(page), qrWebPageParams(page, widget::style::isDarkMode()));
    // The page's result is dropped; only the moment it closes matters to the caller.
    QCoro::Task<QVariant> shown = opener(this, url, Lang::txt(page.titleKey));
    co_await std::move(shown);
}

// The calls are passed as a copy, not read from m_seams, so they and the client they hold stay
// alive until the answer even if the widget goes first.
QCoro::Task<> KodOkuContent::runTurnstilePass(QPointer<KodOkuContent> self, QrTurnstilePass pass,
                                              KodOkuTurnstileCalls calls)
{
    QrPassOutcome outcome;
    try {
        QCoro::Task<core::RestResult> call =
            pass.firstGeneration
                ? calls.turnstilePassV1(pass.deviceId, pass.requestId, pass.secureCode)
                : calls.turnstilePass(pass.deviceId, pass.requestId, pass.secureCode);
        const core::RestResult reply = co_await std::move(call);
        outcome = readTurnstilePassReply(reply);
    } catch (const std::exception &error) {
        // A call that throws is treated as a refused pass, with the error's text as its message.
        outcome = {false, QString::fromUtf8(error.what())};
    }
    // Closing the page does not take the request back; its answer is simply not shown.
    if (!self)
        co_return;
    if (outcome.passed) {
        widget::Template::showToastAlert(
            self,
            outcome.message.isEmpty() ? Lang::txt(QStringLiteral("gecis_onaylandi"))
                                      : outcome.message,
            {.type = QStringLiteral("success"), .useTranslate = false});
        // The busy flag is left set, so no further code is handled while the page closes.
        self->closeScanner();
        co_return;
    }
    self->alert(outcome.message);
    self->resumeAfterPause();
}

// ---- page --------------------------------------------------------------------------------------

KodOku::KodOku(QWidget *parent)
    : KodOku(KodOkuSeams{}, parent)
{}

KodOku::KodOku(KodOkuSeams seams, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("kodOku"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Creates m_appBar, so it must run before the bar is added to the column.
    buildAppBar();
    column->addWidget(m_appBar);
    m_content = new KodOkuContent(std::move(seams), this);
    // The stretch gives the content all the height the fixed bar leaves.
    column->addWidget(m_content, 1);
}

void KodOku::buildAppBar()
{
    const widget::SchemeColors colors = widget::style::scheme();
    const QColor background = colors.primaryContainerOrPrimary();
    const QColor foreground = colors.textColor();
    m_appBar = new QWidget(this);
    m_appBar->setObjectName(QStringLiteral("kodOkuAppBar"));
    m_appBar->setAttribute(Qt::WA_StyledBackground);
    m_appBar->setFixedHeight(core::Manager::pageAppBarHeight());
    // A hairline under the bar: several templates' primary container is as light as the page.
    const QColor line = widget::style::withOpacity(
        colors.outline.isValid() ? colors.outline : colors.onSurface, 0.2);
    // The arguments fill %1, %2 and %3 in the order background, text, line, although %3 appears
    // before %2. HexArgb keeps the alpha: with the plain form of name() the hairline would lose
    // its 0.2 opacity and be drawn solid.
    m_appBar->setStyleSheet(
        QStringLiteral("#kodOkuAppBar{background:%1;border-bottom:1px solid %3;}"
                       " QToolButton{border:none;} QLabel{color:%2;}")
            .arg(background.name(QColor::HexArgb), foreground.name(QColor::HexArgb),
                 line.name(QColor::HexArgb)));
    auto *row = new QHBoxLayout(m_appBar);
    row->setContentsMargins(8, 0, 16, 0);
    row->setSpacing(8);
    m_close = new QToolButton(m_appBar);
    m_close->setObjectName(QStringLiteral("kodOkuClose"));
    m_close->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("close"), foreground));
    m_close->setIconSize(QSize(24, 24));
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setToolTip(Lang::txt(QStringLiteral("kapat")));
    row->addWidget(m_close);
    m_title = new QLabel(Lang::txt(QStringLiteral("kod_oku")), m_appBar);
    m_title->setObjectName(QStringLiteral("kodOkuTitle"));
    m_title->setFont(widget::style::font(widget::style::titleMedium()));
    row->addWidget(m_title, 1);
    // This widget is the page itself, so the search of closeScanner() is not needed.
    connect(m_close, &QToolButton::clicked, this, [this] { qrClosePageOf(this); });
}

} // namespace stravon
