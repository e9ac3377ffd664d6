/*
 * Turns a typed amount and note into a wallet gift or deduction and reports the result as an
 * Outcome. Both public operations run through send(), which checks the amount, picks the form's
 * server call and idempotency key, and awaits the save. A key is replaced only after its own
 * booking succeeds, so a retry after a failure carries the same key. Both forms share m_sending,
 * so while one is being sent the other is turned away too.
 */
#include "module/finans/notifier/page/sanal_cuzdan_islem_notifier.h"

#include "core/api/api_request.h"
#include "core/i18n/lang.h"
#include "module/finans/api/sanal_cuzdan_api.h"
#include "page/awaited_save.h"

#include <memory>

namespace finans {

using core::Lang;
using core::Money;
using core::RestResult;

const QStringList &SanalCuzdanIslemNotifier::actions()
{
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid. The first entry is also the initial m_action.
    static const QStringList list = {QStringLiteral("kredi_yukle"), QStringLiteral("kredi_dusur"),
                                     QStringLiteral("hediye_kredi"), QStringLiteral("kasaya_aktar"),
                                     QStringLiteral("cuzdan_hareketleri")};
    return list;
}

SanalCuzdanIslemNotifier::Calls SanalCuzdanIslemNotifier::serverCalls()
{
    Calls calls;
    calls.gift = [](QString userId, Money kredi, QString message, QString key) {
        // The key goes to sendKeyed, not to the API method. The inner lambda copies its values, so
        // it doesn't depend on this call's parameters staying alive.
        return sendKeyed<SanalCuzdanApi>(
            std::move(key), [userId, kredi, message](SanalCuzdanApi &api) {
                return api.sanalCuzdanHediyeKredi(userId, kredi, message);
            });
    };
    calls.deduct = [](QString userId, Money kredi, QString message, QString key) {
        return sendKeyed<SanalCuzdanApi>(std::move(key),
                                         [userId, kredi, message](SanalCuzdanApi &api) {
                                             return api.sanalCuzdanEksilt(userId, kredi, message);
                                         });
    };
    return calls;
}

SanalCuzdanIslemNotifier::SanalCuzdanIslemNotifier(core::ServerRecord member, QObject *parent)
    : core::BaseNotifier(parent)
    , m_member(std::move(member))
    , m_calls(serverCalls())
    , m_giftKey(::core::ApiRequest::newIdempotencyKey())
    , m_deductKey(::core::ApiRequest::newIdempotencyKey())
{}

void SanalCuzdanIslemNotifier::start()
{
    setLoadingStatus(false);
}

// Stores the text without checking it against actions().
void SanalCuzdanIslemNotifier::setAction(const QString &action)
{
    m_action = action;
    notifyListeners();
}

std::optional<QString> SanalCuzdanIslemNotifier::amountRefusal(const QString &amountText)
{
    const core::MoneyParse parsed = Money::parse(amountText);
    // An empty field gets the "must be above zero" text instead of the parser's own message.
    if (parsed.error == core::AmountError::Empty)
        return Lang::txt(QStringLiteral("tutar_sifirdan_buyuk_olmali"));
    if (!parsed.ok() || !parsed.value)
        return parsed.message();
    // Text can parse and still be refused: "0" ends here.
    if (*parsed.value <= Money())
        return Lang::txt(QStringLiteral("tutar_sifirdan_buyuk_olmali"));
    return std::nullopt;
}

QCoro::Task<SanalCuzdanIslemNotifier::Outcome>
SanalCuzdanIslemNotifier::hediyeKredi(QString amountText, QString message)
{
    auto sending = send(true, std::move(amountText), std::move(message));
    co_return co_await std::move(sending);
}

QCoro::Task<SanalCuzdanIslemNotifier::Outcome>
SanalCuzdanIslemNotifier::krediDusur(QString amountText, QString message)
{
    auto sending = send(false, std::move(amountText), std::move(message));
    co_return co_await std::move(sending);
}

QCoro::Task<SanalCuzdanIslemNotifier::Outcome>
SanalCuzdanIslemNotifier::send(bool gift, QString amountText, QString message)
{
    // A second call during a send returns a default Outcome: not saved, no message and refusedHere
    // false.
    if (m_sending)
        co_return Outcome{};
    if (const std::optional<QString> refusal = amountRefusal(amountText))
        co_return Outcome{.saved = false, .message = *refusal, .refusedHere = true};
    // amountRefusal has passed this same text, so the value is present and above zero.
    const Money amount = *Money::parse(amountText).value;
    const QString key = gift ? m_giftKey : m_deductKey;
    Outcome outcome;
    // The dialog closes under the loading layer after a booking; it tells a failure itself.
    const core::SaveBusy busy{.set =
                                  [this](bool on) {
                                      m_sending = on;
                                      setLoadingStatus(on);
                                  },
                              .keepOnSuccess = true};
    // The reference to outcome holds across the await because outcome lives in this coroutine's
    // frame.
    const core::SaveFailure failure{
        .show = [&outcome](const QString &text) { outcome.message = text; }};
    auto sending = core::awaitedSave(
        this, busy,
        [call = gift ? m_calls.gift : m_calls.deduct, member = m_member.objectId(), amount,
         note = message.trimmed(), key] { return call(member, amount, note, key); },
        failure);
    const std::optional<RestResult> saved = co_await std::move(sending);
    // On failure the key stays as it was, and outcome carries the text given to the failure
    // callback.
    if (!saved)
        co_return outcome;
    // keepOnSuccess leaves the busy state on, so the guard is cleared by hand; otherwise every
    // later send would return at the first check. The loading flag is left alone.
    m_sending = false;
    outcome.saved = true;
    outcome.message = Lang::txt(gift ? QStringLiteral("hediye_kredi_yuklendi")
                                     : QStringLiteral("kredi_dusuruldu"));
    // Another gift would be another booking.
    (gift ? m_giftKey : m_deductKey) = ::core::ApiRequest::newIdempotencyKey();
    co_return outcome;
}

} // namespace finans
