/*
 * Runs the mobile payment popup of the sale screen: it registers the cart as a basket, shows a QR
 * code with a countdown, and closes the sale when a push names that code and a user. One shared
 * state object carries the popup through registering, waiting, closing and the final view, and
 * each redraw rebuilds the content from it. The QR panel and a watch owned by the screen both
 * listen to the same push channel. While a live panel holds a code, the watch leaves its pushes
 * alone; once the panel expires or retires, the watch reports a payment for that code as late. The
 * amount due is read once at opening, so the basket and the QR text carry the same figure.
 */
#include "module/norvikmarket/view/page/sale_mobile_qr.h"

#include "core/api/api_log.h"
#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "core/websocket/websocket_notifier.h"
#include "module/norvikmarket/mixin/market_sale_mixin.h"
#include "module/norvikmarket/model/sale_records.h"
#include "module/norvikmarket/notifier/market_notifier.h"
#include "module/norvikmarket/view/page/sale_screen.h"
#include "module/norvikmarket/view/page/sale_style.h"
#include "module/norvikmarket/view/widget/numeric_keyboard.h"
#include "page/manager.h"
#include "page/message_dialog.h"
#include "page/overlay_dialog.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/s_alert.h"
#include "template/theme/theme_access.h"
#include "widget/button/icon_view.h"
#include "widget/button/s_button.h"
#include "widget/display/busy_spinner.h"
#include "widget/model/text_controller.h"
#include "widget/qr/qr_image.h"
#include "widget/style/style.h"

#include <QBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QScrollArea>
#include <chrono>

Q_LOGGING_CATEGORY(lcMarketQr, "stravon.norvikmarket.qr")
//! The member's record of a push: debug only, off by default.
Q_LOGGING_CATEGORY(lcMarketQrPayload, "stravon.norvikmarket.qr.payload", QtWarningMsg)

namespace norvikmarket {

using core::Lang;

namespace {

constexpr int qrSaleQrSize = 250;
constexpr int qrSaleRedBelow = 30;
constexpr int qrCodePanelWidth = 270;
constexpr int qrCodePanelHeight = 520;
constexpr int qrOdeHeight = 50;
// Object name by which MarketQrLateWatch::of finds the existing watch of a screen; the constructor
// sets the same name.
const QString qrWatchName = QStringLiteral("marketQrLateWatch");

QLabel *qrHeavyLabel(const QString &text, int pointSize, const QColor &colour, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPointSize(pointSize);
    font.setWeight(QFont::Black);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

// The microsecond field (0..999) of the local time now.
int qrMicrosecondNow()
{
    // Only the last three digits of the microsecond count are kept: a count ending in 1234567
    // gives 567. The value repeats every millisecond, so it does not make a code unique by itself.
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return int(std::chrono::duration_cast<std::chrono::microseconds>(since).count() % 1000);
}

//! The state of one popup; it lives while the popup is open.
struct QrPopupState
{
    // Guarded reference: the screen can go while a coroutine waits, so it is tested again after
    // each wait.
    SaleScreenRef page;
    QPointer<MarketQrLateWatch> watch;
    //! The code field's text (not read further: paying by a typed code is not offered).
    widget::TextController codeInput;
    // Read when the popup opens and not updated afterwards; both the basket request and the QR
    // text use it.
    core::Money remaining;
    QString qrText;
    bool busy = false;
    bool done = false;
    bool closed = false;
    // Set when registering the basket fails. Nothing clears it, so the popup shows the error until
    // it is closed.
    std::optional<QString> error;
    int validity = kMarketQrDefaultTtl;
    //! The QR panel now shown, if any.
    QPointer<MarketQrSale> panel;
    // Redraw callback handed over by the dialog at each build of the body; emptied after closing.
    core::DialogRefresh refresh;

    void rerender()
    {
        // A coroutine may finish after the dialog has closed, so both the flag and the callback
        // are tested before a redraw.
        if (!closed && refresh)
            refresh({});
    }
};

using QrState = std::shared_ptr<QrPopupState>;

// Runs as the dialog's onInit. It posts the cart lines and the amount due, then builds the QR text
// from the basket id in the reply. On failure it only sets the error text, leaving qrText empty
// and the late watch without a new code. The state is taken by value so that the coroutine keeps
// it alive across the wait.
QCoro::Task<> qrRegisterBasket(QrState state)
{
    SaleScreenRef page = state->page;
    if (!page)
        co_return;
    // The request is a replaceable call that may be unset; without it the popup shows the general
    // failure text.
    if (!page->calls().qrSepetHazirla) {
        state->error = Lang::txt(QStringLiteral("islem_basarisiz_oldu"));
        co_return;
    }
    QJsonArray items;
    for (const CartItemModel &line : page->sale().cart().items)
        items.append(line.toJson());
    const QJsonObject body{{QStringLiteral("items"), items},
                           {QStringLiteral("kalanTutar"), moneyJson(state->remaining)}};
    QCoro::Task<core::RestResult> registering = page->calls().qrSepetHazirla(body);
    const core::RestResult result = co_await std::move(registering);
    // The reply may arrive after the screen was closed; nothing below may touch it then.
    if (!page)
        co_return;
    if (!result.success) {
        state->error = result.messageOr(Lang::txt(QStringLiteral("islem_basarisiz_oldu")));
        co_return;
    }
    const QJsonObject reply = result.result.toObject();
    const QString basketId = reply.value(QStringLiteral("id")).toString();
    const QJsonValue ttl = reply.value(QStringLiteral("ttl"));
    // toInt falls back to the default for a number that is not whole: 90 gives 90, while 90.5, a
    // text or a missing field gives kMarketQrDefaultTtl.
    state->validity = ttl.isDouble() ? ttl.toInt(kMarketQrDefaultTtl) : kMarketQrDefaultTtl;
    const std::optional<core::AccountModel> &account = core::AppContext::instance().currentAccount;
    const QString staffId = account ? account->userData.objectId() : QString();
    state->qrText = marketQrText(staffId, qrMicrosecondNow(), state->remaining, basketId);
    // The watch must know the code to recognise a late payment for it. It belongs to the screen,
    // not to the popup, so it still knows the code after the popup has closed.
    if (state->watch)
        state->watch->addCode(state->qrText);
}

// Closes the sale for the user named in the push. State and user are passed by value because the
// caller returns at the first wait. The busy flag is raised before that wait, which makes
// qrOnPayment turn down a second push while this closing runs.
QCoro::Task<> qrCloseSale(QrState state, QJsonObject user)
{
    SaleScreenRef page = state->page;
    if (!page)
        co_return;
    qCInfo(lcMarketQr) << "user active";
    state->busy = true;
    state->rerender();
    const std::optional<core::AccountModel> &account = core::AppContext::instance().currentAccount;
    CariModel cari;
    cari.accountNo = account ? account->accountNo.trimmed() : QString();
    cari.objectId = user.value(QStringLiteral("objectId")).toString();
    cari.nameSurname = user.value(QStringLiteral("nameSurname")).toString();
    // The customer must be on the sale before satisKapat runs. Both outcomes below clear it again,
    // so the next sale does not start with this customer.
    page->sale().setActiveCari(std::move(cari));
    SaleCloseResult result;
    std::optional<QString> thrown;
    try {
        QCoro::Task<SaleCloseResult> closing = page->sale().satisKapat();
        result = co_await std::move(closing);
    } catch (const std::exception &error) {
        // The exception is kept as text, so a thrown error and an error in the result share the
        // failure path below.
        thrown = QString::fromUtf8(error.what());
    }
    if (!page)
        co_return;
    if (!thrown && result.posted()) {
        core::MessageDialog::show(QVariant(Lang::txt(QStringLiteral("satis_kapatildi"))),
                                  core::MessageDialogType::success);
        // Printing comes before clearCart, because the receipt falls back to the screen's cart
        // when the result carries no sale.
        if (page->settings().siparisKapatildigindaFisBas())
            page->printReceipt(result.sale ? result.sale->cartModel : page->sale().cart(), page);
        page->onSuccess();
        // onSuccess is the screen's own callback and may end the screen, so the reference is
        // tested again before the cart is cleared.
        if (!page)
            co_return;
        // busy has to fall before the redraw: qrPopupContent tests it first and would go on
        // showing the spinner even with done set.
        state->busy = false;
        page->sale().clearActiveCari();
        page->sale().clearCart();
        state->done = true;
        state->rerender();
        page->onUpdate();
        co_return;
    }
    state->busy = false;
    page->sale().clearActiveCari();
    const QString message = thrown                   ? *thrown
                            : result.error.isEmpty() ? QStringLiteral("islem_basarisiz_oldu")
                                                     : result.error;
    ToastController::showToastAlert(Lang::txt(message), QStringLiteral("error"));
    // With busy down and done unset, this redraw builds a new QR panel for the same code, since
    // the previous one was retired when the push came in.
    state->rerender();
    page->onUpdate();
}

void qrOnPayment(const QrState &state, const QJsonValue &user)
{
    // The panel retires before any test, so it stops listening and counting down even when the
    // payment is turned down below.
    if (state->panel)
        state->panel->retire();
    // A push may come twice; one closing at a time.
    if (!user.isObject() || state->busy || state->done || state->closed)
        return;
    core::fireAndForget(qrCloseSale(state, user.toObject()), "mobile QR sale");
}

QWidget *qrCodePanel(const QrState &state)
{
    // The scroll area has no parent here; the layout that receives it takes ownership. Its size is
    // fixed, so taller content scrolls instead of stretching the dialog.
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("marketQrCodePanel"));
    scroll->setFixedSize(qrCodePanelWidth, qrCodePanelHeight);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(10);
    // The keypad of the till, with a field that takes digits and "." only and is read-only on a
    // narrow window.
    auto *keypad =
        new NumericKeyboardWidget(state->codeInput.text(), false, {}, &state->codeInput, inner);
    keypad->setObjectName(QStringLiteral("marketQrKeypad"));
    keypad->lineEdit()->setObjectName(QStringLiteral("marketQrCodeField"));
    keypad->lineEdit()->setPlaceholderText(Lang::txt(QStringLiteral("mobil_odeme_kodunu_girin")));
    // A code has no decimal point: the "." key stays without effect.
    if (QPushButton *dot = keypad->keyButton(QStringLiteral(".")))
        QObject::disconnect(dot, &QPushButton::clicked, keypad, nullptr);
    column->addWidget(keypad, 1);
    // Paying by a typed code is not offered yet: the button is shown but cannot be used.
    widget::SButton::Options look;
    look.width = widget::SButton::fill;
    look.height = qrOdeHeight;
    look.bgColor = QColor(0x9e, 0x9e, 0x9e);
    auto *ode = new widget::SButton(Lang::txt(QStringLiteral("ode")), look, inner);
    ode->setObjectName(QStringLiteral("marketQrOde"));
    ode->setEnabled(false);
    column->addWidget(ode);
    scroll->setWidget(inner);
    QPointer<QLineEdit> field = keypad->lineEdit();
    // Focus is set from the event loop, after the builder has returned and the panel can be in its
    // dialog. With scroll as the context object the call is dropped if the panel is deleted first,
    // and the guarded field covers the keypad going alone.
    QMetaObject::invokeMethod(
        scroll,
        [field] {
            if (field)
                field->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
    return scroll;
}

// Picks one view in a fixed order: busy, error, done, then the QR code with the keypad. The order
// matters when several flags hold, as busy hides everything else.
QWidget *qrPopupContent(const QrState &state)
{
    SaleScreen *page = state->page;
    if (state->busy) {
        auto *holder = new QWidget;
        holder->setObjectName(QStringLiteral("marketQrBusy"));
        auto *centre = new QVBoxLayout(holder);
        centre->setContentsMargins(40, 40, 40, 40);
        centre->addWidget(new widget::BusySpinner(48, holder), 0, Qt::AlignCenter);
        return holder;
    }
    if (state->error) {
        auto *label = new QLabel(*state->error);
        label->setObjectName(QStringLiteral("marketQrError"));
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        label->setContentsMargins(24, 24, 24, 24);
        return label;
    }
    if (state->done) {
        auto *holder = new QWidget;
        holder->setObjectName(QStringLiteral("marketQrDone"));
        auto *column = new QVBoxLayout(holder);
        column->setContentsMargins(40, 24, 40, 24);
        column->addWidget(new widget::IconView(salestyle::icon("verified"), 100,
                                               QColor(0x2e, 0x7d, 0x32), holder),
                          0, Qt::AlignCenter);
        column->addWidget(qrHeavyLabel(Lang::txt(QStringLiteral("satis_tamamlandi")), 22,
                                       tmpl::getColors().onSurface, holder));
        return holder;
    }
    auto *holder = new QWidget;
    holder->setObjectName(QStringLiteral("marketQrContent"));
    // The layout choice and the timer's scheduler both come from the screen, so without it an
    // empty widget is returned.
    if (!page)
        return holder;
    const bool narrow = Responsive::isMobileView(page);
    QBoxLayout *columns = narrow ? static_cast<QBoxLayout *>(new QVBoxLayout(holder))
                                 : static_cast<QBoxLayout *>(new QHBoxLayout(holder));
    columns->setContentsMargins(12, 12, 12, 12);
    columns->setSpacing(16);
    // The panel's callback holds the state weakly, so a panel that is deleted late does not keep
    // the popup's state alive; its push is then simply dropped.
    std::weak_ptr<QrPopupState> weak = state;
    auto *qr = new MarketQrSale(
        state->qrText, state->validity,
        [weak](const QJsonValue &user) {
            if (QrState alive = weak.lock())
                qrOnPayment(alive, user);
        },
        page->scheduler(), state->watch, holder);
    // qrOnPayment and qrRunPopup retire the panel through this pointer, so it must name the one
    // built last.
    state->panel = qr;
    columns->addWidget(qr, 0, Qt::AlignCenter);
    columns->addWidget(qrCodePanel(state), 0, Qt::AlignCenter);
    return holder;
}

QCoro::Task<> qrRunPopup(SaleScreen &page)
{
    // The guard lives in the coroutine frame, so key capture stays suspended until the dialog has
    // closed and this function ends.
    KeyCaptureGuard guard = page.suspendKeyCapture();
    auto state = std::make_shared<QrPopupState>();
    state->page = &page;
    state->watch = &MarketQrLateWatch::of(page);
    state->remaining = page.sale().getRemainingPayment();

    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("mobil_odeme"));
    options.titleIcon = tmpl::MaterialIcon::icon(QStringLiteral("qr_code_scanner"), Qt::white, 24);
    options.autoSize = true;
    options.constraints = QSize(1000, 900);
    options.onInit = [state]() -> QCoro::Task<> { return qrRegisterBasket(state); };
    core::DialogBodyBuilder body = [state](core::Context, core::DialogRefresh refresh) {
        state->refresh = std::move(refresh);
        return qrPopupContent(state);
    };
    QCoro::Task<QVariant> shown =
        core::Manager::openDialog(std::move(body), &page, std::move(options));
    // After this wait only the state is used, not the page reference, because the screen may have
    // gone with the dialog.
    co_await std::move(shown);
    // Closed is set first: from here qrOnPayment refuses a payment and rerender does nothing,
    // whatever still holds the state. Emptying the callback releases what it had captured.
    state->closed = true;
    state->refresh = {};
    // From now on a payment for this code is a late one, whenever the dialog is deleted.
    if (state->panel)
        state->panel->retire();
}

} // namespace

// ----- QR text -----------------------------------------------------------------------------------

QString marketQrAmountText(core::Money amount)
{
    const qint64 kurus = amount.kurus();
    // The sign is split off because integer division would lose it for small amounts: -5 kuruş
    // gives 0 and 5, and so "-0.05". 1250 gives "12.50". The text does not depend on the locale.
    const qint64 magnitude = kurus < 0 ? -kurus : kurus;
    return (kurus < 0 ? QStringLiteral("-") : QString()) + QString::number(magnitude / 100) +
           QLatin1Char('.') + QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

// Joins six parts with "-". Staff "s1", microsecond 42, 12.50 and basket "k7" give
// "3m-s1-42-12.50-k7-b". The push must return exactly this text, since the panel and the watch
// compare whole codes.
QString marketQrText(const QString &staffId, int microsecond, core::Money amount,
                     const QString &basketId)
{
    return QStringList{QStringLiteral("3m"),       staffId,  QString::number(microsecond),
                       marketQrAmountText(amount), basketId, QStringLiteral("b")}
        .join(QLatin1Char('-'));
}

// ----- Popup -------------------------------------------------------------------------------------

QCoro::Task<> mobilOdemePopup(SaleScreen &page)
{
    return qrRunPopup(page);
}

// ----- QR panel ----------------------------------------------------------------------------------

MarketQrSale::MarketQrSale(QString code, int validitySeconds, Payment onPayment,
                           core::Scheduler &scheduler, MarketQrLateWatch *watch, QWidget *parent)
    : QWidget(parent)
    , m_code(std::move(code))
    , m_remaining(validitySeconds)
    , m_onPayment(std::move(onPayment))
    , m_subscriptionId(tmpl::Template::getUUID())
    , m_watch(watch)
{
    setObjectName(QStringLiteral("marketQrSale"));
    // A QWidget subclass needs this attribute to paint the background from its style sheet.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#marketQrSale{background:#ffffff;border-radius:12px;}"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);

    // The valid and the expired view both exist from the start; showState only switches which one
    // is visible.
    m_valid = new QWidget(this);
    auto *validColumn = new QVBoxLayout(m_valid);
    validColumn->setContentsMargins(0, 0, 0, 0);
    validColumn->setSpacing(10);
    m_qr = new widget::QrImage(m_code, m_valid);
    m_qr->setObjectName(QStringLiteral("marketQrImage"));
    m_qr->setFixedSize(qrSaleQrSize, qrSaleQrSize);
    validColumn->addWidget(m_qr, 0, Qt::AlignCenter);
    m_time = qrHeavyLabel(QString(), 24, Qt::black, m_valid);
    m_time->setObjectName(QStringLiteral("marketQrTime"));
    // Minutes before seconds in every language.
    m_time->setLayoutDirection(Qt::LeftToRight);
    validColumn->addWidget(m_time);
    auto *hint = qrHeavyLabel(Lang::txt(QStringLiteral("qr_okutun")), 14, Qt::black, m_valid);
    hint->setFont(widget::style::font(14, 500));
    validColumn->addWidget(hint);
    column->addWidget(m_valid);

    m_expiredView = new QWidget(this);
    m_expiredView->setObjectName(QStringLiteral("marketQrExpired"));
    auto *expiredColumn = new QVBoxLayout(m_expiredView);
    expiredColumn->setContentsMargins(0, 0, 0, 0);
    expiredColumn->setSpacing(10);
    expiredColumn->addStretch(1);
    expiredColumn->addWidget(
        new widget::IconView(salestyle::icon("timer_off"), 80, Qt::red, m_expiredView), 0,
        Qt::AlignCenter);
    expiredColumn->addWidget(
        qrHeavyLabel(Lang::txt(QStringLiteral("sure_doldu")), 24, Qt::red, m_expiredView));
    auto *renew = new QLabel(Lang::txt(QStringLiteral("yeni_qr_olusturun")), m_expiredView);
    renew->setAlignment(Qt::AlignCenter);
    renew->setWordWrap(true);
    renew->setStyleSheet(QStringLiteral("color:#000000;"));
    expiredColumn->addWidget(renew);
    expiredColumn->addStretch(1);
    // The expired view is at least as large as the QR image, so the panel does not shrink below
    // that size when the code runs out.
    m_expiredView->setMinimumSize(qrSaleQrSize, qrSaleQrSize);
    column->addWidget(m_expiredView);

    if (m_watch) {
        // The hold is taken before the panel subscribes, so the watch never treats a payment as
        // late while this panel can still accept it. The flag pairs each hold with one release.
        m_watch->holdCode(m_code);
        m_holdsWatch = true;
    }
    QPointer<MarketQrSale> self(this);
    // The scheduler's callback may outlive the widget, hence the guarded pointer.
    m_timer = scheduler.periodic(std::chrono::seconds(1), [self] {
        if (self)
            self->tick();
    });
    subscribe();
    showState();
}

MarketQrSale::~MarketQrSale()
{
    // Covers a panel deleted without an explicit retire, as when a redraw replaces it; after an
    // earlier retire this does nothing.
    retire();
}

QString MarketQrSale::timeText() const
{
    // Shows 125 as "02:05". A negative value is shown as "00:00", and minutes are not turned into
    // hours, so 3600 gives "60:00".
    const int seconds = std::max(m_remaining, 0);
    return QStringLiteral("%1:%2")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QColor MarketQrSale::timeColor() const
{
    // The change is at 30 seconds: 30 is still black, 29 is red.
    return m_remaining >= qrSaleRedBelow ? QColor(Qt::black) : QColor(Qt::red);
}

void MarketQrSale::subscribe()
{
    if (m_subscribed || m_retired)
        return;
    core::WebSocketNotifier &socket = core::WebSocketNotifier::instance();
    m_notifier = &socket;
    QPointer<MarketQrSale> self(this);
    socket.subscribeWithId(m_subscriptionId, QString(kMarketQrSaleModule),
                           [self](const QJsonValue &value) {
                               if (self)
                                   self->onPush(value);
                           });
    m_subscribed = true;
}

// Final stop of the panel: no more ticks, no more pushes, and the hold on the code is given back.
// Payment, popup closing and the destructor can all reach it, so the flag is tested and set first
// to make repeated calls harmless. A retired panel cannot subscribe again.
void MarketQrSale::retire()
{
    if (m_retired)
        return;
    m_retired = true;
    m_timer.reset();
    if (m_subscribed && m_notifier)
        m_notifier->unsubscribeWithId(m_subscriptionId);
    m_subscribed = false;
    releaseWatch();
}

// Expiry and retirement both come here, and the flag lets only the first one release. A second
// release would take away the hold of another panel showing the same code.
void MarketQrSale::releaseWatch()
{
    if (m_holdsWatch && m_watch)
        m_watch->releaseCode(m_code);
    m_holdsWatch = false;
}

void MarketQrSale::tick()
{
    if (m_retired) {
        m_timer.reset();
        return;
    }
    // The test comes before the decrement, so "00:00" stays visible for one tick. A validity of 2
    // shows 2, 1 and 0, and the third tick expires the code.
    if (m_remaining < 1) {
        // Set before the hold is released: from here onPush ignores the code, and the watch
        // becomes the one to report it.
        m_expired = true;
        m_timer.reset();
        // From now on a payment for this code is a late one.
        releaseWatch();
        showState();
        emit expired();
        return;
    }
    --m_remaining;
    showState();
}

void MarketQrSale::showState()
{
    m_valid->setVisible(!m_expired);
    m_expiredView->setVisible(m_expired);
    m_time->setText(timeText());
    QPalette palette = m_time->palette();
    palette.setColor(QPalette::WindowText, timeColor());
    m_time->setPalette(palette);
}

void MarketQrSale::onPush(const QJsonValue &value)
{
    if (m_retired)
        return;
    qCInfo(lcMarketQr) << "push" << QString(kMarketQrSaleModule);
    qCDebug(lcMarketQrPayload).noquote() << "push" << core::redactedJson(value);
    const QString code = value.toObject().value(QStringLiteral("code")).toString();
    // The channel also brings pushes for other codes, so only an exact match counts.
    if (code != m_code || m_expired)
        return;
    const QJsonValue user = value.toObject().value(QStringLiteral("user"));
    if (!user.isObject())
        return;
    // The code is marked before the callback, because the callback retires the panel and releases
    // the hold. Otherwise the watch could take this same push, or a repeat of it, for a late
    // payment.
    if (m_watch)
        m_watch->markTaken(m_code);
    if (m_onPayment)
        m_onPayment(user);
}

// ----- Late payments -----------------------------------------------------------------------------

MarketQrLateWatch &MarketQrLateWatch::of(SaleScreen &page)
{
    // One watch serves every popup of a screen. The first call creates it as a child of the
    // screen, which also deletes it; later calls find it by name.
    if (auto *watch = page.findChild<MarketQrLateWatch *>(qrWatchName, Qt::FindDirectChildrenOnly))
        return *watch;
    return *new MarketQrLateWatch(page);
}

MarketQrLateWatch::MarketQrLateWatch(SaleScreen &page)
    : QObject(&page)
    , m_page(&page)
    , m_subscriptionId(tmpl::Template::getUUID())
{
    setObjectName(qrWatchName);
}

MarketQrLateWatch::~MarketQrLateWatch()
{
    if (m_subscribed && m_notifier)
        m_notifier->unsubscribeWithId(m_subscriptionId);
}

void MarketQrLateWatch::addCode(const QString &code)
{
    if (code.isEmpty())
        return;
    // Codes are never removed here, so a payment is recognised for as long as the screen exists.
    // The subscription is made with the first code and kept until the watch is destroyed.
    m_codes.insert(code);
    if (m_subscribed)
        return;
    core::WebSocketNotifier &socket = core::WebSocketNotifier::instance();
    m_notifier = &socket;
    QPointer<MarketQrLateWatch> self(this);
    socket.subscribeWithId(m_subscriptionId, QString(kMarketQrSaleModule),
                           [self](const QJsonValue &value) {
                               if (self)
                                   self->onPush(value);
                           });
    m_subscribed = true;
}

QStringList MarketQrLateWatch::codes() const
{
    return m_codes.values();
}

void MarketQrLateWatch::holdCode(const QString &code)
{
    // A count rather than a flag, because a redraw may build the new panel before the old one is
    // deleted: the count goes 1, 2, 1 and the code stays held throughout. A missing entry starts
    // at 0.
    ++m_held[code];
}

void MarketQrLateWatch::releaseCode(const QString &code)
{
    // The entry is removed at zero because onPush only asks whether the code is present.
    if (--m_held[code] <= 0)
        m_held.remove(code);
}

void MarketQrLateWatch::markTaken(const QString &code)
{
    m_taken.insert(code);
}

void MarketQrLateWatch::onPush(const QJsonValue &value)
{
    const QJsonObject push = value.toObject();
    const QString code = push.value(QStringLiteral("code")).toString();
    // Another screen's basket, one a valid panel is waiting for, or one already told.
    if (!m_codes.contains(code) || m_held.contains(code) || m_taken.contains(code))
        return;
    const QJsonValue user = push.value(QStringLiteral("user"));
    if (!user.isObject())
        return;
    // Recorded before the signal and the notice, so a repeated push for the same code is reported
    // once.
    m_taken.insert(code);
    QString name = user.toObject().value(QStringLiteral("nameSurname")).toString().trimmed();
    // Without a name the notice shows the user's id, so the cashier still has something to
    // identify the payment by.
    if (name.isEmpty())
        name = user.toObject().value(QStringLiteral("objectId")).toString();
    qCWarning(lcMarketQr) << "a mobile payment arrived after its QR code was no longer shown";
    emit latePayment(code, name);
    warn(name);
}

void MarketQrLateWatch::warn(const QString &memberName)
{
    if (!m_page)
        return;
    SaleScreen &page = *m_page;
    QString text =
        Lang::txt(QStringLiteral("qr_odeme_gec_geldi"), {{QStringLiteral("name"), memberName}});
    // The name is what the cashier must see, even with a text that has no place for it.
    if (!memberName.isEmpty() && !text.contains(memberName))
        text += QStringLiteral(": ") + memberName;
    // The lambda is a coroutine and captures nothing: captures would live in the notice object,
    // which is gone when warn returns, whereas parameters are kept in the coroutine frame until
    // the dialog closes.
    auto notice = [](SaleScreenRef page, QString text) -> QCoro::Task<> {
        if (!page)
            co_return;
        // Over another dialog of the screen (the popup that has just expired) capture is off
        // already, and that dialog turns it on again when it goes.
        KeyCaptureGuard guard;
        if (page->keyCapture())
            guard = page->suspendKeyCapture();
        core::DialogOptions options;
        options.title = Lang::txt(QStringLiteral("dikkat"));
        options.mode = core::DialogMode::warning;
        options.autoSize = true;
        options.onBottomWidget = [](core::Context, core::DialogRefresh) {
            auto *footer = new QWidget;
            auto *row = new QHBoxLayout(footer);
            row->addStretch(1);
            widget::SButton::Options look;
            QPointer<QWidget> where = footer;
            // The dialog is looked up at the press, not now, because the footer is not placed in
            // it yet.
            look.onTab = [where] {
                if (core::OverlayDialog *dialog = salestyle::dialogOf(where))
                    dialog->closeWith(true);
            };
            auto *ok = new widget::SButton(Lang::txt(QStringLiteral("tamam")), look, footer);
            ok->setObjectName(QStringLiteral("marketQrLateOk"));
            row->addWidget(ok);
            row->addStretch(1);
            return footer;
        };
        core::DialogBodyBuilder body = [text](core::Context, core::DialogRefresh) -> QWidget * {
            // The text contains a name taken from the push, so it is escaped: a "<" in it is
            // passed on as "&lt;" and not as markup.
            auto *alert = new tmpl::SAlert(text.toHtmlEscaped(), tmpl::AlertType::warning);
            alert->setObjectName(QStringLiteral("marketQrLateNotice"));
            alert->setMinimumWidth(360);
            return alert;
        };
        QCoro::Task<QVariant> shown =
            core::Manager::openDialog(std::move(body), page.data(), std::move(options));
        co_await std::move(shown);
    };
    // Not awaited: the push handler returns at once while the notice stays open.
    core::fireAndForget(notice(&page, text), "late mobile payment notice");
}

} // namespace norvikmarket
