/*
 * Edits the trigger API settings, which are an active flag, an address and a token, and shows
 * sample PHP code for the receiving server. The page is a stack of three views (loading, failed,
 * form) selected by `State`, and a load moves it between them. Saving and generating a token are
 * accepted only in the form's state. A save checks the fields against the rules in
 * `core::trigger`, copies them trimmed and sends them from a loader dialog. A generated token goes
 * only into the field and reaches the server with the next save. The coroutines test a guarded
 * pointer after each wait, as the page may be gone.
 */
#include "module/brinvale/view/setting/trigger_api_ayar_page.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "page/awaited_save.h"
#include "page/manager.h"
#include "page/message_dialog.h"
#include "page/overlay_dialog.h"
#include "shell/api_error_widget.h"
#include "template/icon/material_icon.h"
#include "widget/button/s_button.h"
#include "widget/display/busy_bar.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"
#include "widget/viewer/viewers.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>

namespace brinvale {

Q_LOGGING_CATEGORY(lcTriggerApi, "stravon.brinvale.trigger")

using core::Lang;
namespace triggerRule = core::trigger;

namespace {

constexpr QLatin1StringView kTriggerAlphabet{
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"};
// The length has to divide 256 for the modulo in `generateSecureToken` to be even. With 62
// characters, 256 % 62 is 8, so the first eight would each come from five byte values and the
// others from four.
static_assert(kTriggerAlphabet.size() == 64);

constexpr int kTriggerFormWidth = 880;

const QColor kTriggerGreen(0x2e, 0x7d, 0x32);
const QColor kTriggerGrey(0x75, 0x75, 0x75);
const QColor kTriggerOrange(0xef, 0x6c, 0x00);
const QColor kTriggerRed(0xc6, 0x28, 0x28);

// Outside the coroutines: a logging category's guard must not live in a coroutine frame.
void triggerLogFailure(const char *what, const QString &message)
{
    qCWarning(lcTriggerApi).noquote()
        << QString::fromUtf8(what) + QStringLiteral(" hatası: ") + message;
}

// A missing field, null or a value of another type gives an empty string; the number 123 does not
// become "123".
QString triggerText(const QJsonObject &map, const QString &key)
{
    const QJsonValue value = map.value(key);
    return value.isString() ? value.toString() : QString();
}

QLabel *triggerTitle(const char *key)
{
    auto *label = new QLabel(Lang::txt(QString::fromLatin1(key)));
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() + 1);
    label->setFont(font);
    label->setWordWrap(true);
    return label;
}

void triggerSetColour(QLabel *label, const QColor &colour)
{
    // WindowText is the palette role in which a label draws its plain text.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

QString triggerRefusalText(const triggerRule::Refusal &refusal)
{
    return Lang::txt(refusal.key, refusal.args);
}

//! One save, over its own client: the loader dialog may outlive the page.
QCoro::Task<core::RestResult> triggerSaveCall(TriggerApiSettings settings)
{
    shell::SistemApi api;
    // The `co_await` keeps this frame, and with it the local client, alive until the reply is in.
    // Returning the inner task instead would destroy the client first.
    co_return co_await api.triggerapiBilgileriGuncelle(settings.isActive, settings.token,
                                                       settings.url);
}

QWidget *triggerSection(QWidget *content)
{
    auto *box = new QFrame;
    box->setObjectName(QStringLiteral("triggerSection"));
    box->setFrameShape(QFrame::StyledPanel);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(16, 14, 16, 14);
    column->addWidget(content);
    return box;
}

} // namespace

// The settings are read from `result` when it is an object, otherwise from the raw reply. If
// neither is an object the map is empty, which gives an empty address, an empty token and an
// inactive state.
TriggerApiSettings readTriggerApiSettings(const core::RestResult &result)
{
    const QJsonObject map =
        result.result.isObject() ? result.result.toObject() : result.rawData.toObject();
    TriggerApiSettings settings;
    settings.url = triggerText(map, QStringLiteral("url"));
    settings.token = triggerText(map, QStringLiteral("token"));
    // Only a JSON true counts: 1, "true" or a missing field reads as inactive.
    settings.isActive = map.value(QStringLiteral("isActive")) == QJsonValue(true);
    return settings;
}

// Each 32-bit word yields four characters, lowest byte first. The word 0x00014041 has the bytes
// 65, 64, 1 and 0, which modulo 64 are 1, 0, 1 and 0, so it adds "BABA".
QString generateSecureToken()
{
    // 256 is a multiple of 64: a byte modulo 64 is uniform over the alphabet, nothing is redrawn.
    std::array<quint32, triggerRule::kGeneratedTokenLength / 4> words{};
    // With a length that is not a multiple of four, the rounded-down word count would make the
    // token too short.
    static_assert(triggerRule::kGeneratedTokenLength % 4 == 0);
    // `system()` draws on the operating system's random source, as a secret needs; a generator
    // with a fixed seed would repeat its tokens.
    QRandomGenerator::system()->fillRange(words.data(), qsizetype(words.size()));
    QString token;
    token.reserve(triggerRule::kGeneratedTokenLength);
    for (quint32 word : words) {
        for (int i = 0; i < 4; ++i) {
            token.append(kTriggerAlphabet.at((word & 0xff) % 64));
            word >>= 8;
        }
    }
    return token;
}

// The checks run from the broadest to the finest and the first match decides. An empty field is
// thus a warning about a missing token, not an error about a short one, and the characters are
// looked at only once the length is sufficient.
TokenHint tokenStrengthHint(const QString &token)
{
    // Trimmed as `save` does it, so the hint judges and counts the token that would be sent.
    const QString t = token.trimmed();
    if (t.isEmpty())
        return {Lang::txt(QStringLiteral("trigger_api_token_bos_uyari")), TokenHint::Tone::warning};
    if (t.size() < triggerRule::kTokenMinLength)
        return {triggerRefusalText(triggerRule::tokenTooShort()), TokenHint::Tone::error};
    if (!triggerRule::hasOnlyTokenCharacters(t))
        return {Lang::txt(QStringLiteral("trigger_api_token_gecersiz_karakter")),
                TokenHint::Tone::error};
    return {Lang::txt(QStringLiteral("guvenli_token")) + QStringLiteral(" (") +
                QString::number(t.size()) + u' ' + Lang::txt(QStringLiteral("karakter")) + u')',
            TokenHint::Tone::ok};
}

QColor tokenHintColor(TokenHint::Tone tone)
{
    switch (tone) {
    case TokenHint::Tone::warning:
        return kTriggerOrange;
    case TokenHint::Tone::error:
        return kTriggerRed;
    case TokenHint::Tone::ok:
        return kTriggerGreen;
    }
    // Reached only by a value outside the enum.
    return kTriggerOrange;
}

QString phpReceiverCode()
{
    // In the sample the header carries account, time and signature, but the signed text also holds
    // the command, taken from the body. For the header "1001|1700000000|..." and the command
    // "ping" the signed text is "1001|ping|1700000000", so another command no longer fits the
    // signature. With the default of 300 seconds that stamp is accepted up to 1700000300 and
    // refused one second later. Sender and receiver must build this text in exactly the same way.
    QString code = QStringLiteral(R"php(<?php
/*
 * Panelden kulübünüzün sunucusuna gelen "trigger" isteklerini doğrular.
 *
 * Başlık : x-app-secure-token = base64( accountNo|timestamp|signature )
 * Gövde  : { "command": "...", "accountNo": "...", "data": { ... } }
 */

function verifySecureToken(
    $headerValue, $expectedAccountNo, $command, $secret, $expireSeconds = 300
) {
    // Başlık katı base64 olmalı
    $decoded = base64_decode((string) $headerValue, true);
    if ($decoded === false) {
        return false;
    }

    // En fazla üç parçaya böl; tam üç parça olmalı (hesap no, zaman, imza)
    $parts = explode('|', $decoded, 3);
    if (count($parts) !== 3) {
        return false;
    }
    list($accountNo, $timestamp, $signature) = $parts;

    // Hesap numarası gövdedekiyle aynı olmalı (sabit süreli karşılaştırma)
    if (!hash_equals((string) $expectedAccountNo, $accountNo)) {
        return false;
    }

    // Zaman damgası iki yönde de en fazla $expireSeconds saniye sapabilir
    if (!ctype_digit($timestamp)
        || abs(time() - (int) $timestamp) > $expireSeconds) {
        return false;
    }

    // İmza: "accountNo|command|timestamp" metninin token ile HMAC-SHA256'sı
    // (küçük harf onaltılık)
    $signed = $accountNo . '|' . $command . '|' . $timestamp;
    $expected = hash_hmac('sha256', $signed, $secret);
    return hash_equals($expected, $signature);
}

header('Content-Type: application/json; charset=utf-8');

$body = json_decode(file_get_contents('php://input'), true);
if (!is_array($body)) {
    $body = [];
}
$command   = isset($body['command']) ? (string) $body['command'] : '';
$accountNo = isset($body['accountNo']) ? (string) $body['accountNo'] : '';
$data      = array_key_exists('data', $body) ? $body['data'] : null;

$header = isset($_SERVER['HTTP_X_APP_SECURE_TOKEN'])
    ? $_SERVER['HTTP_X_APP_SECURE_TOKEN'] : '';

// Panelde kaydettiğiniz API token'ı. Buraya yazın ya da ortam değişkeninden okuyun;
// bu dosyayı token ile birlikte paylaşmayın.
$secret = '%1';

if (!verifySecureToken($header, $accountNo, $command, $secret)) {
    http_response_code(401);
    echo json_encode(['ok' => false, 'error' => 'invalid_token']);
    exit;
}

switch ($command) {
    case 'ping':
        echo json_encode(['ok' => true, 'pong' => true, 'data' => $data]);
        break;

    // case 'siparis_olustur':
    //     // $data içindeki siparişi kendi sisteminizde oluşturun
    //     echo json_encode(['ok' => true]);
    //     break;

    default:
        http_response_code(400);
        echo json_encode(['ok' => false, 'error' => 'unknown_command']);
        break;
}
)php");
    // `arg` fills every occurrence of the lowest-numbered marker, so the PHP text may hold `%1`
    // only where the secret belongs. The token from the form is not put in: the sample is the same
    // whatever the field holds.
    return code.arg(kTokenPlaceholder);
}

// Both controllers are created before the body runs, because `buildForm` ties the inputs to them
// and reads the token for the first hint.
TriggerApiAyarPage::TriggerApiAyarPage(QWidget *parent)
    : QWidget(parent)
    , m_url(new widget::TextController(QString(), this))
    , m_token(new widget::TextController(QString(), this))
{
    setObjectName(QStringLiteral("triggerApiAyarPage"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedLayout;
    outer->addLayout(m_stack);

    // 0: loading
    auto *loadingPage = new QWidget;
    auto *loadingColumn = new QVBoxLayout(loadingPage);
    auto *progress =
        widget::busyBar(QStringLiteral("triggerLoading"), nullptr, widget::kNativeBusyBar);
    progress->setMaximumWidth(200);
    loadingColumn->addWidget(progress, 0, Qt::AlignCenter);
    m_stack->addWidget(loadingPage);

    // 1: the load failed; nothing to save
    QPointer<TriggerApiAyarPage> self(this);
    // The button holds a guarded pointer to the page, so a late click after the page has gone does
    // nothing.
    auto *retry = shell::retryButton([self] {
        if (self)
            self->reload();
    });
    retry->setObjectName(QStringLiteral("triggerRetry"));
    // The message is the load's, set when it fails.
    auto *failedPage = new shell::ApiErrorWidget(core::RestResult::failure(QString()), retry);
    m_loadError = failedPage->messageLabel();
    m_loadError->setObjectName(QStringLiteral("triggerLoadError"));
    m_stack->addWidget(failedPage);

    // 2: the form
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(buildForm());
    m_stack->addWidget(scroll);

    // `runNewToken` sets the text without refreshing the hint and relies on this connection, as
    // typing does.
    connect(m_token, &widget::TextController::textChanged, this, [this] { updateHint(); });
    // The first load is started directly and not through `reload`, which returns at once while the
    // state is loading.
    setState(State::loading);
    core::fireAndForget(load(), "trigger settings load");
}

// Creates the inputs and labels that `applySettings`, `setActive` and the update methods write to,
// so it has to run before the first load starts.
QWidget *TriggerApiAyarPage::buildForm()
{
    QPointer<TriggerApiAyarPage> self(this);
    auto *page = new QWidget;
    auto *pageColumn = new QVBoxLayout(page);
    pageColumn->setContentsMargins(16, 16, 16, 16);
    auto *form = new QWidget;
    form->setObjectName(QStringLiteral("triggerForm"));
    form->setMaximumWidth(kTriggerFormWidth);
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    // Active switch: saved only with the save button.
    auto *active = new QWidget;
    auto *activeRow = new QHBoxLayout(active);
    activeRow->setContentsMargins(0, 0, 0, 0);
    auto *activeTexts = new QVBoxLayout;
    activeTexts->addWidget(triggerTitle("trigger_api_aktif"));
    m_activeText = new QLabel;
    m_activeText->setObjectName(QStringLiteral("triggerActiveText"));
    m_activeText->setWordWrap(true);
    activeTexts->addWidget(m_activeText);
    activeRow->addLayout(activeTexts, 1);
    m_switch = new QCheckBox;
    m_switch->setObjectName(QStringLiteral("triggerActive"));
    m_switch->setAccessibleName(Lang::txt(QStringLiteral("trigger_api_aktif")));
    m_switch->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 22px; height: 22px; }"));
    // `toggled` comes for a change made by code as well as for a click, so `m_active` follows the
    // box in both cases.
    connect(m_switch, &QCheckBox::toggled, this, [this](bool on) {
        m_active = on;
        updateActiveText();
    });
    activeRow->addWidget(m_switch, 0, Qt::AlignVCenter);
    column->addWidget(triggerSection(active));

    // Address
    auto *address = new QWidget;
    auto *addressColumn = new QVBoxLayout(address);
    addressColumn->setContentsMargins(0, 0, 0, 0);
    addressColumn->addWidget(triggerTitle("trigger_api_url"));
    m_urlInput = new widget::STextInput(m_url, {.keyboardType = Qt::ImhUrlCharactersOnly});
    m_urlInput->setObjectName(QStringLiteral("triggerUrl"));
    if (QLineEdit *edit = m_urlInput->lineEdit()) {
        edit->setPlaceholderText(QStringLiteral("https://ornek-kulup.com/trigger"));
        // Limits what can be typed; `applySettings` raises the limit when the stored address is
        // longer.
        edit->setMaxLength(triggerRule::kUrlMaxLength);
        // An address reads from left to right even when the interface runs the other way.
        edit->setLayoutDirection(Qt::LeftToRight);
    }
    addressColumn->addWidget(m_urlInput);
    column->addWidget(triggerSection(address));

    // Token: masked, with a reveal toggle and a generator.
    auto *tokenBox = new QWidget;
    auto *tokenColumn = new QVBoxLayout(tokenBox);
    tokenColumn->setContentsMargins(0, 0, 0, 0);
    auto *tokenTitleRow = new QHBoxLayout;
    tokenTitleRow->addWidget(triggerTitle("trigger_api_token"), 1);
    auto *generate = new widget::SIconButton(
        widget::IconData{tmpl::MaterialIcon::codePoint(QStringLiteral("autorenew"))},
        [self](bool, const QString &) {
            if (self)
                self->newToken();
        });
    generate->setObjectName(QStringLiteral("guvenliTokenOlustur"));
    generate->setToolTip(Lang::txt(QStringLiteral("guvenli_token_olustur")));
    tokenTitleRow->addWidget(generate);
    tokenColumn->addLayout(tokenTitleRow);

    m_reveal = new QToolButton;
    m_reveal->setObjectName(QStringLiteral("tokenReveal"));
    m_reveal->setCheckable(true);
    m_reveal->setAutoRaise(true);
    m_reveal->setCursor(Qt::PointingHandCursor);
    // Icon, tooltip and echo mode change together here, so the button cannot offer to hide a token
    // that is already masked.
    const auto showRevealState = [this](bool shown) {
        const QColor colour = widget::style::scheme().onSurface;
        m_reveal->setIcon(tmpl::MaterialIcon::icon(
            shown ? QStringLiteral("visibility_off") : QStringLiteral("visibility"), colour, 20));
        m_reveal->setToolTip(Lang::txt(shown ? QStringLiteral("gizle") : QStringLiteral("goster")));
        if (QLineEdit *edit = tokenEdit())
            edit->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
    };
    m_tokenInput =
        new widget::STextInput(m_token, {.hintText = QStringLiteral("trigger_api_token_hint"),
                                         .suffixIcon = m_reveal,
                                         .obscureText = true});
    m_tokenInput->setObjectName(QStringLiteral("triggerToken"));
    if (QLineEdit *edit = m_tokenInput->lineEdit()) {
        edit->setMaxLength(triggerRule::kTokenMaxLength);
        edit->setLayoutDirection(Qt::LeftToRight);
    }
    // The page is the connection's context, which ends the connection before the captured `this`
    // becomes invalid.
    connect(m_reveal, &QToolButton::toggled, this, showRevealState);
    // A new button is unchecked and has sent no signal, so the first icon and the masking are set
    // by hand. This has to come after `m_tokenInput` is created, because `tokenEdit` reads it.
    showRevealState(false);
    tokenColumn->addWidget(m_tokenInput);
    m_hint = new QLabel;
    m_hint->setObjectName(QStringLiteral("tokenHint"));
    m_hint->setWordWrap(true);
    tokenColumn->addWidget(m_hint);
    column->addWidget(triggerSection(tokenBox));

    auto *saveButton = new widget::SButton(
        Lang::txt(QStringLiteral("kaydet")),
        {.onTab =
             [self] {
                 // The returned refusal can be dropped, since `validate` has already shown it.
                 if (self)
                     self->save();
             },
         .width = widget::SButton::fill,
         .iconData = widget::IconData{tmpl::MaterialIcon::codePoint(QStringLiteral("save"))}});
    saveButton->setObjectName(QStringLiteral("kaydet"));
    column->addWidget(saveButton);

    // The sample receiver: the token's place holds a placeholder.
    auto *sampleBox = new QWidget;
    auto *sampleColumn = new QVBoxLayout(sampleBox);
    sampleColumn->setContentsMargins(0, 0, 0, 0);
    sampleColumn->addWidget(triggerTitle("php_ornek_alici_kodu"));
    auto *explanation = new QLabel(Lang::txt(QStringLiteral("php_ornek_alici_kodu_aciklama")));
    explanation->setWordWrap(true);
    sampleColumn->addWidget(explanation);
    m_sample = new widget::CodeBlock(phpReceiverCode());
    m_sample->setObjectName(QStringLiteral("phpOrnekKod"));
    // Program text reads left to right in every language; long lines scroll sideways inside the
    // box rather than widening the form.
    m_sample->setLayoutDirection(Qt::LeftToRight);
    auto *sampleScroll = new QScrollArea;
    sampleScroll->setObjectName(QStringLiteral("phpOrnekKodScroll"));
    sampleScroll->setFrameShape(QFrame::NoFrame);
    sampleScroll->setLayoutDirection(Qt::LeftToRight);
    sampleScroll->setWidgetResizable(true);
    sampleScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sampleScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    sampleScroll->setWidget(m_sample);
    // The vertical bar is switched off, so the box must be high enough for all the text and the
    // horizontal bar, or the last lines would be out of reach. Text 600 pixels high and a bar of
    // 14 give a minimum of 614.
    sampleScroll->setMinimumHeight(m_sample->sizeHint().height() +
                                   sampleScroll->horizontalScrollBar()->sizeHint().height());
    sampleColumn->addWidget(sampleScroll);
    column->addWidget(triggerSection(sampleBox));
    column->addStretch();

    pageColumn->addWidget(form, 0, Qt::AlignHCenter | Qt::AlignTop);
    pageColumn->addStretch();
    // Both labels were created empty; this gives them a first text from the values held before any
    // load.
    updateActiveText();
    updateHint();
    return page;
}

// The index is the enum's own value, so the order of `State` must match the order in which the
// constructor adds the views: loading 0, failed 1, form 2. A view inserted between them has to be
// added in both places.
void TriggerApiAyarPage::setState(State state)
{
    m_state = state;
    m_stack->setCurrentIndex(static_cast<int>(state));
}

// A call during a load is ignored, so two loads do not overlap and `load` need not tell their
// replies apart. A reload of a ready form replaces what was typed with the server's values.
void TriggerApiAyarPage::reload()
{
    if (m_state == State::loading)
        return;
    setState(State::loading);
    core::fireAndForget(load(), "trigger settings load");
}

// Ends in exactly one of two states, ready or failed, and then reports through `loadFinished`; if
// the page has gone in the meantime it does neither.
QCoro::Task<> TriggerApiAyarPage::load()
{
    QPointer<TriggerApiAyarPage> self(this);
    std::optional<TriggerApiSettings> loaded;
    QString failure;
    QCoro::Task<core::CallOutcome> loading =
        core::awaitCall(this, [this] { return m_api.triggerApiBilgileriAl(); });
    const core::CallOutcome reply = co_await std::move(loading);
    if (!reply.ownerAlive || !self)
        co_return;
    if (reply.ok())
        loaded = readTriggerApiSettings(reply.result);
    else
        failure = reply.failureNotice();
    if (loaded) {
        // The fields are filled before the state becomes ready, because from then on `save`
        // accepts them as the server's values.
        applySettings(*loaded);
        setState(State::ready);
    } else {
        triggerLogFailure("Trigger API bilgileri alma", failure);
        m_loadError->setText(failure);
        setState(State::failed);
    }
    emit loadFinished();
}

void TriggerApiAyarPage::applySettings(const TriggerApiSettings &settings)
{
    // A stored value longer than a field takes is shown whole, so the check can name it.
    if (QLineEdit *edit = m_urlInput->lineEdit())
        edit->setMaxLength(std::max(triggerRule::kUrlMaxLength, int(settings.url.size())));
    if (QLineEdit *edit = tokenEdit())
        edit->setMaxLength(std::max(triggerRule::kTokenMaxLength, int(settings.token.size())));
    m_url->setText(settings.url);
    m_token->setText(settings.token);
    setActive(settings.isActive);
    // Called directly as well, since a token equal to the present one need not cause a change
    // signal.
    updateHint();
}

bool TriggerApiAyarPage::isActive() const
{
    return m_active;
}

void TriggerApiAyarPage::setActive(bool active)
{
    m_active = active;
    // `setChecked` sends `toggled` only when the box changes, so the text is refreshed once more
    // below for the case where it already had this value.
    m_switch->setChecked(active);
    updateActiveText();
}

QString TriggerApiAyarPage::urlText() const
{
    return m_url->text();
}

QString TriggerApiAyarPage::tokenText() const
{
    return m_token->text();
}

// Null until the token input has been built, or if that input has no line edit; callers have to
// test the result.
QLineEdit *TriggerApiAyarPage::tokenEdit() const
{
    return m_tokenInput ? m_tokenInput->lineEdit() : nullptr;
}

void TriggerApiAyarPage::updateActiveText()
{
    if (!m_activeText)
        return;
    m_activeText->setText(Lang::txt(m_active ? QStringLiteral("trigger_api_aktif_aciklama")
                                             : QStringLiteral("trigger_api_pasif_aciklama")));
    triggerSetColour(m_activeText, m_active ? kTriggerGreen : kTriggerGrey);
}

void TriggerApiAyarPage::updateHint()
{
    if (!m_hint)
        return;
    const TokenHint hint = tokenStrengthHint(m_token->text());
    m_hint->setText(hint.text);
    triggerSetColour(m_hint, tokenHintColor(hint.tone));
}

// Checks the fields as typed, untrimmed, together with the active flag. A refusal is shown in a
// dialog and also returned, so the caller must not show it again.
std::optional<triggerRule::Refusal> TriggerApiAyarPage::validate()
{
    const std::optional<triggerRule::Refusal> refusal =
        triggerRule::settingsRefusal(m_url->text(), m_token->text(), m_active);
    if (refusal)
        core::MessageDialog::show(triggerRefusalText(*refusal), core::MessageDialogType::error);
    return refusal;
}

// Returns a refusal if a rule stops the save. An empty result does not mean success: the save has
// either been started or been ignored, because the form is not ready or another save is running.
// The outcome comes later with `saveFinished`.
std::optional<triggerRule::Refusal> TriggerApiAyarPage::save()
{
    // Only over what the server sent: a form whose load failed would save an empty setting.
    if (m_state != State::ready || m_saving)
        return std::nullopt;
    const std::optional<triggerRule::Refusal> refusal = validate();
    if (refusal)
        return refusal;
    // Set before the coroutine starts, so a second press is turned away at once; from then on the
    // `set` hook in `runSave` changes it.
    m_saving = true;
    // The coroutine gets a copy of the trimmed values, so edits made while the dialog is open do
    // not change what is sent.
    core::fireAndForget(runSave({m_url->text().trimmed(), m_token->text().trimmed(), m_active}),
                        "trigger settings save");
    return std::nullopt;
}

QCoro::Task<> TriggerApiAyarPage::runSave(TriggerApiSettings settings)
{
    QPointer<TriggerApiAyarPage> self(this);
    // The loader dialog runs the call and shows its failure with a retry; the save is what the
    // dialog closed with.
    QCoro::Task<std::optional<core::RestResult>> saving = core::awaitedSave(
        this,
        {.set =
             [self](bool on) {
                 if (self)
                     self->m_saving = on;
             }},
        [self, settings]() -> QCoro::Task<core::RestResult> {
            core::LoaderDialogOptions options;
            // Captured by value, so a retry from the dialog sends the same values again.
            options.onExec = [settings] { return triggerSaveCall(settings); };
            QCoro::Task<bool> shown = core::Manager::loaderDialog(self.data(), options);
            const bool saved = co_await std::move(shown);
            // The dialog answers only yes or no, so a failure carries no message of its own here;
            // the wording is supplied in the `SaveFailure` below.
            co_return saved ? core::RestResult::ok() : core::RestResult::failure(QString());
        },
        core::SaveFailure{.text = Lang::txt(QStringLiteral("guncelleme_hatasi")),
                          .show =
                              [](const QString &text) {
                                  core::MessageDialog::show(text, core::MessageDialogType::error);
                              },
                          .seen =
                              [](const QString &, bool) {
                                  // The hook's own text is ignored and a fixed one logged in its
                                  // place.
                                  triggerLogFailure("Trigger API bilgi güncelleme",
                                                    QStringLiteral("kaydedilemedi"));
                              }});
    const std::optional<core::RestResult> saved = co_await std::move(saving);
    if (!self)
        co_return;
    if (saved)
        core::MessageDialog::show(Lang::txt(QStringLiteral("guncellendi")),
                                  core::MessageDialogType::success);
    // Sent for a success and for a failure, but not when the page was destroyed during the save.
    emit saveFinished(saved.has_value());
}

// Ignored until the form is ready, since the reply of a running load would overwrite the new
// token.
void TriggerApiAyarPage::newToken()
{
    if (m_state != State::ready)
        return;
    core::fireAndForget(runNewToken(), "trigger token renewal");
}

QCoro::Task<> TriggerApiAyarPage::runNewToken()
{
    QPointer<TriggerApiAyarPage> self(this);
    // A field that is empty or holds only spaces has nothing to lose, so it gets its token without
    // a question.
    if (!m_token->text().trimmed().isEmpty()) {
        core::DialogOptions options;
        options.title = Lang::txt(QStringLiteral("token_yenile_onay_baslik"));
        options.mode = core::DialogMode::warning;
        options.autoSize = true;
        options.constraints = QSize(480, 320);
        core::DialogBodyBuilder body = [](core::Context, core::DialogRefresh) -> QWidget * {
            auto *box = new QWidget;
            auto *column = new QVBoxLayout(box);
            column->setContentsMargins(16, 16, 16, 16);
            column->setSpacing(16);
            auto *text = new QLabel(Lang::txt(QStringLiteral("token_yenile_onay_aciklama")));
            text->setWordWrap(true);
            column->addWidget(text);
            // The body does not know its dialog while it is being built. The button therefore
            // looks for it when pressed, going up through the parents to the first OverlayDialog.
            // The guard is null once the body has been deleted, and the loop then does not run.
            QPointer<QWidget> guard(box);
            auto *confirm = new widget::SButton(
                Lang::txt(QStringLiteral("yenile")),
                {.onTab =
                     [guard] {
                         // The request is confirmed only by this button.
                         for (QObject *object = guard; object; object = object->parent()) {
                             if (auto *dialog = qobject_cast<core::OverlayDialog *>(object)) {
                                 dialog->closeWith(true);
                                 return;
                             }
                         }
                     },
                 .iconData =
                     widget::IconData{tmpl::MaterialIcon::codePoint(QStringLiteral("autorenew"))}});
            confirm->setObjectName(QStringLiteral("tokenYenileOnay"));
            column->addWidget(confirm, 0, Qt::AlignHCenter);
            return box;
        };
        QCoro::Task<QVariant> asked = core::Manager::openDialog(body, this, options);
        const QVariant answer = co_await std::move(asked);
        // Any answer but true, such as an invalid QVariant, keeps the present token.
        if (!self || answer != QVariant(true))
            co_return;
    }
    // Only the field changes here; the server keeps the former token until the form is saved,
    // which is why the message that follows reminds the user to save.
    m_token->setText(generateSecureToken());
    core::MessageDialog::show(
        Lang::txt(QStringLiteral("yeni_token_olusturuldu_kaydetmeyi_unutmayin")),
        core::MessageDialogType::alert);
}

QWidget *createTriggerApiAyarPage(QWidget *parent)
{
    // Without a parent the caller owns the page.
    return new TriggerApiAyarPage(parent);
}

} // namespace brinvale
