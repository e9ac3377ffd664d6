/*
 * Takes one SMS to one member from the typed text to the server call. init stores the member and
 * awaits smsKrediSorgula; the m_kredi it reads then decides how the confirmation looks, whether
 * its send button works and whether sendSms goes on. showSendConfirmationDialog builds body and
 * buttons from the current state and calls sendSms only after a true answer. The coroutines keep a
 * QPointer to the notifier and test it after a wait before they touch a member again, since the
 * notifier may be destroyed meanwhile.
 */
#include "module/sms/notifier/sv_bireysel_sms_notifier.h"

#include "core/api/api_request.h"
#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/sms/api/sv_sms_api.h"
#include "page/message_dialog.h"
#include "page/overlay_dialog.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "widget/button/s_button.h"
#include "widget/display/busy_spinner.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

Q_LOGGING_CATEGORY(lcBireyselSms, "stravon.sms.bireysel")

namespace sms {

using core::Lang;

// Helpers of this file; named, as the module builds its files together in one unit.
namespace bireysel {

QString tr(const char *key)
{
    return Lang::txt(QLatin1String(key));
}

// The console lines of the page; never the member's number. Plain functions: a logging macro's
// local type may not live in a coroutine's frame.
void logInfo(const QString &line)
{
    qCInfo(lcBireyselSms).noquote() << line;
}

void logWarning(const QString &line)
{
    qCWarning(lcBireyselSms).noquote() << line;
}

QString hex(const QColor &color)
{
    // HexArgb writes the alpha first, so opaque red is "#ffff0000"; the plain form would lose the
    // opacity that the card's background needs.
    return color.name(QColor::HexArgb);
}

//! A labelled value of the confirmation dialog.
QWidget *labelled(const QString &label, const QString &value, const QString &objectName)
{
    // Made without a parent: the layout that the caller adds it to gives it one, and with that an
    // owner.
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *caption = new QLabel(label + u':', row);
    caption->setFont(widget::style::font(13, 600));
    layout->addWidget(caption);
    auto *shown = new QLabel(value, row);
    shown->setObjectName(objectName);
    shown->setFont(widget::style::font(13));
    layout->addWidget(shown, 1);
    return row;
}

} // namespace bireysel

SvBireyselSmsNotifier::SvBireyselSmsNotifier(QObject *parent)
    : core::BaseNotifier(parent)
    , m_message(new widget::TextController({}, this))
{}

SvBireyselSmsNotifier::~SvBireyselSmsNotifier() = default;

void SvBireyselSmsNotifier::setContext(QWidget *context)
{
    // Held as a QPointer, so a destroyed widget reads as null and the two message methods fall
    // silent by themselves.
    m_context = context;
}

// The member is taken by value because a coroutine's frame can outlive the caller's object. A
// failed credit query is reported by smsKrediSorgula itself and returns normally, so the loading
// state ends in that case too.
QCoro::Task<> SvBireyselSmsNotifier::init(core::ServerRecord member)
{
    QPointer<SvBireyselSmsNotifier> self = this;
    setLoadingStatus(true);
    // The unique connection lets init run again for another member; a second plain connection
    // would measure each change of the text twice.
    connect(m_message, &widget::TextController::textChanged, this,
            &SvBireyselSmsNotifier::updateSmsInfo, Qt::UniqueConnection);
    m_user = member;
    const QJsonValue gsmNo = member.get(QStringLiteral("gsmNo"));
    // The number may come as a JSON number or as a string, and toString() on a JSON number gives
    // an empty text. toInteger() is 64 bits wide, which a value such as 5321234567 needs, as a
    // 32-bit int ends at 2147483647.
    m_phoneNumber = gsmNo.isDouble() ? QString::number(gsmNo.toInteger()) : gsmNo.toString();
    const QString name = member.get(QStringLiteral("nameSurname")).toString();
    // The fallback wording stands in for the name everywhere m_userName is used: in the templates
    // and in the recipient line of the confirmation.
    m_userName = name.isEmpty() ? bireysel::tr("degerli_musteri") : name;
    QCoro::Task<> credit = smsKrediSorgula();
    co_await std::move(credit);
    if (!self)
        co_return;
    // The member's number stays out of the log.
    bireysel::logInfo(QStringLiteral("Kullanıcı bilgileri yüklendi"));
    setLoadingStatus(false);
}

QCoro::Task<> SvBireyselSmsNotifier::smsKrediSorgula()
{
    QPointer<SvBireyselSmsNotifier> self = this;
    // Set before the first wait. A QCoro task runs at once up to its first suspension, so a caller
    // sees the flag as soon as the call returns, and the refresh button relies on that.
    m_krediLoading = true;
    notifyListeners();
    // The call's lambda holds its own share of the api object, so the object lasts as long as the
    // call needs it, even if this coroutine has ended.
    auto api = std::make_shared<SvSmsApi>();
    QCoro::Task<core::CallOutcome> call =
        core::awaitCall(this, [api] { return api->smsKrediSorgula(); });
    const core::CallOutcome outcome = co_await std::move(call);
    if (!outcome.ownerAlive || !self)
        co_return;
    if (outcome.ok()) {
        const QJsonValue result = outcome.result.result;
        m_kredi = SvSmsApi::krediKeyOf(result);
        // A reply that is not an object gives an empty map here, so after a successful query a
        // missing code or number becomes an empty string instead of keeping its earlier value.
        const QJsonObject map = result.toObject();
        m_redSmsKod = map.value(QLatin1String("redSmsKod")).toString();
        m_redSmsNumara = map.value(QLatin1String("redSmsNumara")).toString();
        bireysel::logInfo(QStringLiteral("SMS kredisi sorgulandı: ") + QString::number(m_kredi));
    } else {
        const QString text = outcome.failureText();
        showErrorMessage(bireysel::tr("sms_kredi_sorgulanamadi") + QStringLiteral(": ") + text);
        bireysel::logWarning((outcome.thrown ? QStringLiteral("SMS kredi sorgu API hatası: ")
                                             : QStringLiteral("SMS kredi sorgu hatası: ")) +
                             text);
    }
    // Reached after success and failure alike; if it stayed true, the refresh and send buttons
    // would remain blocked.
    m_krediLoading = false;
    notifyListeners();
}

// The texts are filled in at each call from the member held at that moment, so a list taken before
// init has nothing where the name and the number belong.
QStringList SvBireyselSmsNotifier::getMessageTemplates() const
{
    QStringList templates;
    for (const char *key : {"template_ozel_teklif", "template_odeme_hatirlatma",
                            "template_antrenman_guncelleme", "template_dogum_gunu"}) {
        QString text = bireysel::tr(key);
        text.replace(QStringLiteral("{userName}"), m_userName);
        text.replace(QStringLiteral("{phoneNumber}"), m_phoneNumber);
        templates.append(text);
    }
    return templates;
}

void SvBireyselSmsNotifier::setMessageFromTemplate(const QString &text)
{
    m_message->setText(text);
    notifyListeners();
}

// The slot that init connects to textChanged; until a change after that, m_measure keeps its
// default value.
void SvBireyselSmsNotifier::updateSmsInfo()
{
    m_measure = core::SmsText::measure(m_message->text());
    notifyListeners();
}

void SvBireyselSmsNotifier::showSuccessMessage(const QString &text)
{
    // The context is only a switch here: the call itself is given no widget, but without a page
    // there is nobody to show the message to.
    if (m_context)
        core::MessageDialog::show(text, core::MessageDialogType::success);
}

void SvBireyselSmsNotifier::showErrorMessage(const QString &text)
{
    if (m_context)
        core::MessageDialog::show(text, core::MessageDialogType::error);
}

// For example, "+90 (532) 123-45-67" becomes "+905321234567", loses its plus and passes with 12
// digits, while "0212 12" is left with 6 and fails.
bool SvBireyselSmsNotifier::validatePhoneNumber(const QString &text)
{
    QString digits;
    digits.reserve(text.size());
    for (const QChar c : text) {
        if (c.isSpace() || c == u'-' || c == u'(' || c == u')')
            continue;
        digits.append(c);
    }
    // Only one plus at the very front is dropped. One in any other place stays in `digits` and
    // fails the test of the characters below.
    if (digits.startsWith(u'+'))
        digits.remove(0, 1);
    if (digits.size() < 7 || digits.size() > 15)
        return false;
    // Compared with '0' to '9' directly, because QChar::isDigit() would also accept the digits of
    // other scripts.
    return std::all_of(digits.cbegin(), digits.cend(),
                       [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString SvBireyselSmsNotifier::sendKey()
{
    const QString message = m_message->text().trimmed();
    // Compares the trimmed text, the same form that sendSms sends, so a space added at the end
    // keeps the key. After a failed "Merhaba", a repeat gets the same key, while "Merhaba!" gets a
    // new one.
    if (m_sendKey.isEmpty() || m_sendKeyMessage != message) {
        m_sendKey = core::ApiRequest::newIdempotencyKey();
        m_sendKeyMessage = message;
    }
    return m_sendKey;
}

// Reads the state once, while it is being built; nothing in it listens for changes, so a new
// credit or a started query shows only in a newly built body.
QWidget *SvBireyselSmsNotifier::confirmationBody()
{
    const widget::SchemeColors scheme = widget::style::scheme();
    // The same limit as the send button and sendSms use, so the red card, the warning and the
    // disabled button appear together. A negative credit counts as none.
    const bool noCredit = m_kredi < 1;
    const QColor tone = noCredit ? tmpl::Template::colorRed() : scheme.primary;
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("smsGonderOnay"));
    body->setMinimumWidth(420);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);

    auto *card = new QWidget(body);
    card->setObjectName(QStringLiteral("smsKrediKarti"));
    card->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps background and border on the card itself; without it the labels inside
    // would take them over too.
    card->setStyleSheet(
        QStringLiteral("#smsKrediKarti{background:%1;border:1px solid %2;border-radius:8px;}")
            .arg(bireysel::hex(widget::style::withOpacity(tone, 0.1)), bireysel::hex(tone)));
    auto *cardRow = new QHBoxLayout(card);
    cardRow->setContentsMargins(12, 10, 12, 10);
    auto *icon = new QLabel(card);
    icon->setPixmap(tmpl::MaterialIcon::pixmap(noCredit ? QStringLiteral("warning_amber")
                                                        : QStringLiteral("account_balance_wallet"),
                                               tone, 28, body->devicePixelRatioF()));
    cardRow->addWidget(icon);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(new QLabel(bireysel::tr("kalan_sms_kredisi"), card));
    auto *credit = new QLabel(QString::number(m_kredi) + QStringLiteral(" SMS"), card);
    credit->setObjectName(QStringLiteral("smsKalanKredi"));
    credit->setFont(widget::style::font(20, 700));
    credit->setStyleSheet(QStringLiteral("color:%1;").arg(bireysel::hex(tone)));
    texts->addWidget(credit);
    cardRow->addLayout(texts, 1);
    // Seen only when the body is built during a query, which the first of the two refreshes in the
    // refresh button's handler brings about.
    if (m_krediLoading) {
        auto *busy = new widget::BusySpinner(24, card);
        busy->setObjectName(QStringLiteral("smsKrediYukleniyor"));
        cardRow->addWidget(busy);
    }
    column->addWidget(card);

    auto *recipient = new QWidget(body);
    auto *recipientColumn = new QVBoxLayout(recipient);
    recipientColumn->setContentsMargins(0, 0, 0, 0);
    recipientColumn->addWidget(
        bireysel::labelled(bireysel::tr("alici"), m_userName, QStringLiteral("smsOnayAlici")));
    recipientColumn->addWidget(bireysel::labelled(bireysel::tr("telefon"),
                                                  tmpl::Template::phoneInText(m_phoneNumber),
                                                  QStringLiteral("smsOnayTelefon")));
    column->addWidget(recipient);

    auto *messageCaption = new QLabel(bireysel::tr("mesaj"), body);
    messageCaption->setFont(widget::style::font(13, 600));
    column->addWidget(messageCaption);
    auto *message = new QLabel(m_message->text(), body);
    message->setObjectName(QStringLiteral("smsOnayMesaj"));
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    message->setMinimumHeight(80);
    message->setMargin(10);
    message->setAttribute(Qt::WA_StyledBackground);
    message->setStyleSheet(QStringLiteral("#smsOnayMesaj{background:%1;border-radius:6px;}")
                               .arg(bireysel::hex(scheme.primaryContainerOrPrimary())));
    column->addWidget(message);

    if (noCredit) {
        auto *warning = new QLabel(bireysel::tr("yetersiz_sms_kredisi_uyari"), body);
        warning->setObjectName(QStringLiteral("smsYetersizKredi"));
        warning->setWordWrap(true);
        warning->setStyleSheet(
            QStringLiteral("color:%1;").arg(bireysel::hex(tmpl::Template::colorRed())));
        column->addWidget(warning);
    }
    return body;
}

// Builds the row from the state of the moment, like the body. Its handlers may run after the
// notifier or the dialog has gone, so they reach both through QPointers.
QWidget *SvBireyselSmsNotifier::confirmationButtons(QWidget *dialog, core::DialogRefresh refresh)
{
    QPointer<SvBireyselSmsNotifier> self = this;
    QPointer<QWidget> guarded = dialog;
    // Only its buttons end the confirmation: a stray tap beside it is no answer.
    if (auto *overlay = qobject_cast<core::OverlayDialog *>(dialog ? dialog->window() : nullptr))
        overlay->setDismissible(false);
    // Looks up the overlay at the time of the click and does nothing if the dialog has gone. The
    // bool is the answer that showSendConfirmationDialog waits for.
    const auto close = [guarded](bool value) {
        if (auto *overlay =
                qobject_cast<core::OverlayDialog *>(guarded ? guarded->window() : nullptr))
            overlay->closeWith(value);
    };
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    const QColor textColor = widget::style::scheme().textColor();

    auto *cancel = new QPushButton(bireysel::tr("iptal"), row);
    cancel->setObjectName(QStringLiteral("smsOnayIptal"));
    cancel->setMinimumHeight(40);
    // With `row` as the context object the connection ends together with this row of buttons.
    QObject::connect(cancel, &QPushButton::clicked, row, [close] { close(false); });
    layout->addWidget(cancel);

    auto *refreshButton =
        new QPushButton(tmpl::MaterialIcon::icon(QStringLiteral("refresh"), textColor, 18),
                        bireysel::tr("kredi_yenile"), row);
    refreshButton->setObjectName(QStringLiteral("smsKrediYenile"));
    refreshButton->setMinimumHeight(40);
    refreshButton->setEnabled(!m_krediLoading);
    QObject::connect(refreshButton, &QPushButton::clicked, row, [self, refresh] {
        // Asked again at the click, since the button's enabled state dates from when the row was
        // built and a query may have started since.
        if (!self || self->m_krediLoading)
            return;
        // The dialog shows the query from its start to its end.
        auto run = [](QPointer<SvBireyselSmsNotifier> self,
                      core::DialogRefresh refresh) -> QCoro::Task<> {
            // The query is started first and awaited later: by the time of the refresh below it
            // has already set m_krediLoading, so the dialog is drawn with the spinner and the
            // blocked buttons.
            QCoro::Task<> query = self->smsKrediSorgula();
            refresh({});
            co_await std::move(query);
            if (self)
                refresh({});
        };
        // The pointer and the refresh function go in as parameters, which are copied into the
        // coroutine's frame. Captures would live in `run`, which ends with this handler while the
        // query is still under way.
        core::fireAndForget(run(self, refresh), "single sms credit refresh");
    });
    layout->addWidget(refreshButton);
    layout->addStretch(1);

    const bool sendable = m_kredi >= 1 && !m_krediLoading && !isLoading();
    auto *send = new widget::SButton(bireysel::tr("gonder"),
                                     {.onTab =
                                          [self, close] {
                                              // The same conditions as `sendable`, tested at the
                                              // press: that value was fixed when the row was
                                              // built, and a query or a send may have begun since.
                                              if (self && self->m_kredi >= 1 &&
                                                  !self->m_krediLoading && !self->isLoading())
                                                  close(true);
                                          },
                                      .width = 140,
                                      .height = 40,
                                      .iconData = widget::IconData{0xe163}});
    send->setObjectName(QStringLiteral("smsOnayGonder"));
    send->setEnabled(sendable);
    layout->addWidget(send);
    return row;
}

QCoro::Task<> SvBireyselSmsNotifier::showSendConfirmationDialog(QWidget *context)
{
    // A context set earlier stays; the one passed in serves only when there is none, so that the
    // messages of the send can be shown.
    if (!m_context)
        setContext(context);
    QPointer<SvBireyselSmsNotifier> self = this;
    core::DialogOptions options;
    options.title = bireysel::tr("sms_gonder_onay");
    options.titleIcon = tmpl::MaterialIcon::icon(QStringLiteral("sms"), Qt::white, 24);
    options.footerStyle = core::DialogHeaderStyle::minimal;
    // The card takes the body's size: the body is short and must not scroll.
    options.scrollable = false;
    options.onBottomWidget = [self](core::Context dialog,
                                    core::DialogRefresh refresh) -> QWidget * {
        return self ? self->confirmationButtons(dialog, std::move(refresh)) : nullptr;
    };
    // Body and buttons are built through a QPointer, because the dialog can ask for them after the
    // notifier has gone; it then gets no widget.
    core::DialogBodyBuilder body = [self](core::Context, core::DialogRefresh) -> QWidget * {
        return self ? self->confirmationBody() : nullptr;
    };
    QCoro::Task<QVariant> shown = openDialog(std::move(body), context, std::move(options));
    const QVariant answer = co_await std::move(shown);
    // A dialog closed without an answer gives an empty QVariant, which counts as false. The credit
    // is tested again because a refresh inside the dialog may have changed it.
    if (!self || answer.toBool() != true || self->m_kredi <= 0)
        co_return;
    QCoro::Task<> sending = self->sendSms();
    co_await std::move(sending);
}

// Makes its checks again and does not depend on the dialog, so it can also be called directly.
// Nothing is sent and no loading state is set when one of them fails.
QCoro::Task<> SvBireyselSmsNotifier::sendSms()
{
    QPointer<SvBireyselSmsNotifier> self = this;
    const QString message = m_message->text().trimmed();
    // The first check that fails names the text to show, so an empty message is reported before a
    // missing member. The checks also guarantee that m_user holds a value when its objectId() is
    // read below.
    const char *refusal = nullptr;
    if (message.isEmpty())
        refusal = "mesaj_bos_olamaz";
    else if (!m_user)
        refusal = "kullanici_bulunamadi";
    else if (m_phoneNumber.trimmed().isEmpty())
        refusal = "telefon_numarasi_bos";
    else if (!validatePhoneNumber(m_phoneNumber))
        refusal = "gecersiz_telefon_numarasi";
    else if (m_kredi < 1)
        refusal = "yetersiz_sms_kredisi";
    if (refusal) {
        showErrorMessage(bireysel::tr(refusal));
        co_return;
    }
    setLoadingStatus(true);
    auto api = std::make_shared<SvSmsApi>();
    // Id, text and key are copied into the lambda, which therefore needs nothing of the notifier
    // while the call runs.
    const QString memberId = m_user->objectId();
    // Taken with no wait since `message` was read, so the key belongs to exactly the text that is
    // sent.
    const QString key = sendKey();
    QCoro::Task<core::CallOutcome> call = core::awaitCall(this, [api, message, memberId, key] {
        return api->bireyselSmsGonder(message, memberId, key);
    });
    const core::CallOutcome outcome = co_await std::move(call);
    if (!outcome.ownerAlive || !self)
        co_return;
    if (outcome.ok()) {
        // This message has gone: the next one is another send with its own key.
        m_sendKey.clear();
        m_sendKeyMessage.clear();
        showSuccessMessage(bireysel::tr("sms_basariyla_gonderildi"));
        // Emptied only after success; after a failure the text stays, and repeating it unchanged
        // uses the same key.
        m_message->clear();
        notifyListeners();
        bireysel::logInfo(QStringLiteral("SMS başarıyla gönderildi"));
    } else {
        // The key stays with the message: when the answer was lost, the repeat is answered by
        // the server instead of sent again.
        const QString text = outcome.thrown
                                 ? *outcome.thrown
                                 : outcome.result.messageOr(QStringLiteral("Bilinmeyen hata"));
        showErrorMessage(bireysel::tr("sms_gonderilirken_hata") + QStringLiteral(": ") + text);
        bireysel::logWarning((outcome.thrown ? QStringLiteral("SMS gönderim API hatası: ")
                                             : QStringLiteral("SMS gönderim hatası: ")) +
                             text);
    }
    // Ends the loading state for both outcomes, so that a failed send can be repeated from the
    // dialog.
    setLoadingStatus(false);
}

} // namespace sms
