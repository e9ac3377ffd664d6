/*
 * Holds the decisions behind the virtual POS pages, apart from any widget or request. Account and
 * link forms become ordered request bodies, and a link record is read into a state, a share, a
 * remainder and an address. The link functions all read amounts through `linkTutari`, whose empty
 * result means "unreadable" and must be kept apart from 0. The functions change no shared state;
 * `linkAdresiOf` reads the signed-in account and the settings, and the texts and colours come from
 * the language and template layers.
 */
#include "module/sanalPos/model/sanal_pos_rules.h"

#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "core/settings/setting_controller.h"
#include "template/template.h"

#include <QUrl>
#include <algorithm>
#include <cmath>

namespace sanalPos {

namespace {

QString segment(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

// Both secrets are inserted even when empty, unlike in `posGuncelleGovdesi`, and the form's
// `bankAccountId` is not sent.
core::OrderedJsonObject posEkleGovdesi(const PosFormu &form)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("branchId"), form.branchId);
    body.insert(QStringLiteral("name"), form.name.trimmed());
    body.insert(QStringLiteral("merchant"), form.merchant.trimmed());
    body.insert(QStringLiteral("merchantUser"), form.merchantUser.trimmed());
    body.insert(QStringLiteral("merchantPassword"), form.merchantPassword.trimmed());
    body.insert(QStringLiteral("secureToken"), form.secureToken.trimmed());
    return body;
}

core::OrderedJsonObject posGuncelleGovdesi(const PosFormu &form)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("name"), form.name.trimmed());
    body.insert(QStringLiteral("branchId"), form.branchId);
    body.insert(QStringLiteral("merchant"), form.merchant.trimmed());
    body.insert(QStringLiteral("merchantUser"), form.merchantUser.trimmed());
    // A secret goes only when typed again: the form never holds the stored one.
    if (!form.merchantPassword.trimmed().isEmpty())
        body.insert(QStringLiteral("merchantPassword"), form.merchantPassword.trimmed());
    // Judged apart from the password, so either secret can be changed alone. Blanks only count as
    // not typed.
    if (!form.secureToken.trimmed().isEmpty())
        body.insert(QStringLiteral("secureToken"), form.secureToken.trimmed());
    body.insert(QStringLiteral("bankAccountId"), form.bankAccountId);
    return body;
}

// `toString` gives an empty text for a missing, null or non-text value too, so all of these lead
// to the note. What returns is a language key, not the finished text.
QString bankaHesabiRozeti(const QJsonObject &pos)
{
    return pos.value(QStringLiteral("hesapAdi")).toString().isEmpty()
               ? QStringLiteral("banka_hesabi_tanimlayin")
               : QString();
}

// Built on the first call and kept until the program ends, so the returned reference stays valid;
// the other three tables work the same way. Each row pairs a wire value with a language key.
const core::ValueKeys &islemDurumlari()
{
    static const core::ValueKeys table{
        QStringLiteral("sanalpos: card transaction status"),
        {{QStringLiteral("SUCCESS"), QStringLiteral("basarili")},
         {QStringLiteral("FAILED"), QStringLiteral("basarisiz")},
         {QStringLiteral("PENDING"), QStringLiteral("beklemede")},
         {QStringLiteral("CANCELLED"), QStringLiteral("iptal_edildi")}}};
    return table;
}

const core::ValueKeys &islemTipleri()
{
    static const core::ValueKeys table{
        QStringLiteral("sanalpos: card transaction type"),
        {{QStringLiteral("SALE"), QStringLiteral("pos_islem_satis")},
         {QStringLiteral("REFUND"), QStringLiteral("pos_islem_iade")},
         {QStringLiteral("RECURRING"), QStringLiteral("pos_islem_tekrarli")}}};
    return table;
}

const core::ValueKeys &logIslemleri()
{
    static const core::ValueKeys table{
        QStringLiteral("sanalpos: log operation"),
        {{QStringLiteral("odeme_linki"), QStringLiteral("odeme_linki")},
         {QStringLiteral("iade"), QStringLiteral("pos_islem_iade")},
         {QStringLiteral("baglanti"), QStringLiteral("baglanti")}}};
    return table;
}

// Separate from `islemDurumlari`: the log knows "TIMEOUT" but neither "PENDING" nor "CANCELLED".
const core::ValueKeys &logDurumlari()
{
    static const core::ValueKeys table{
        QStringLiteral("sanalpos: log status"),
        {{QStringLiteral("SUCCESS"), QStringLiteral("basarili")},
         {QStringLiteral("FAILED"), QStringLiteral("basarisiz")},
         {QStringLiteral("TIMEOUT"), QStringLiteral("pos_durum_zaman_asimi")}}};
    return table;
}

// Turns an exception from `toDate` into an empty result, so `linkDurumu` can judge any record
// without handling errors itself.
std::optional<QDateTime> linkTarihi(const QJsonValue &value)
{
    try {
        return tmpl::Template::toDate(value);
    } catch (const std::exception &) {
        // A date the server wrote otherwise reads as none: the link then never expires.
        return std::nullopt;
    }
}

std::optional<core::Money> linkTutari(const QJsonObject &link, const QString &key)
{
    const QJsonValue value = link.value(key);
    // Absent and null both mean 0, so a link without `odenen` counts as unpaid and not as
    // unreadable.
    if (value.isUndefined() || value.isNull())
        return core::Money();
    if (value.isDouble())
        return core::Money::fromDouble(value.toDouble());
    // The parser's `value` is itself optional, so a text it rejects leaves here as "unreadable".
    if (value.isString())
        return core::Money::parse(value.toString()).value;
    return std::nullopt;
}

QString linkTutariMetni(const std::optional<core::Money> &amount)
{
    return amount ? amount->toString() : QStringLiteral("-");
}

// The order of the checks decides the result. A link of 100 with 100 paid whose expiry has passed
// is `suresiDoldu`, not `odendi`, and a cancelled link is never judged by its date or amounts.
LinkDurumu linkDurumu(const QJsonObject &link, const QDateTime &now)
{
    if (link.value(QStringLiteral("iptal")).toBool())
        return LinkDurumu::iptalEdildi;
    const std::optional<QDateTime> expiry = linkTarihi(link.value(QStringLiteral("expiryDate")));
    // The comparison is strict, so a link is still open at the very moment of its expiry. Qt
    // compares instants, so the two times may be in different zones.
    if (expiry && *expiry < now)
        return LinkDurumu::suresiDoldu;
    const std::optional<core::Money> amount = linkTutari(link, QStringLiteral("amount"));
    const std::optional<core::Money> paid = linkTutari(link, QStringLiteral("odenen"));
    // An amount that does not read is never taken for 0: the link would show as paid.
    if (!amount || !paid)
        return LinkDurumu::okunamadi;
    if (*paid >= *amount)
        return LinkDurumu::odendi;
    return LinkDurumu::bekliyor;
}

// Expired, paid and unreadable links keep their actions.
bool linkEylemleriAcik(LinkDurumu durum)
{
    return durum != LinkDurumu::iptalEdildi;
}

QString linkDurumuMetni(LinkDurumu durum)
{
    // There is no `default`, so a compiler that checks switches can point out a state added later.
    // The waiting state shares the return below with any value outside the enum.
    switch (durum) {
    case LinkDurumu::iptalEdildi:
        return core::Lang::txt(QStringLiteral("iptal_edildi"));
    case LinkDurumu::suresiDoldu:
        return QStringLiteral("Süresi Doldu");
    case LinkDurumu::odendi:
        return QStringLiteral("Ödendi");
    case LinkDurumu::okunamadi:
        return core::Lang::txt(QStringLiteral("link_tutari_okunamadi"));
    case LinkDurumu::bekliyor:
        break;
    }
    return QStringLiteral("Bekliyor");
}

QColor linkDurumuRengi(LinkDurumu durum)
{
    switch (durum) {
    case LinkDurumu::iptalEdildi:
    case LinkDurumu::suresiDoldu:
        return tmpl::Template::colorRed();
    case LinkDurumu::odendi:
        return tmpl::Template::colorGreen();
    case LinkDurumu::okunamadi:
        return tmpl::Template::colorRed();
    case LinkDurumu::bekliyor:
        break;
    }
    return tmpl::Template::colorOrange();
}

// Divides whole kuruş: 25.00 paid of 100.00 is 2500 / 10000 = 0.25. The test for an amount of 0 or
// less prevents a division by zero and a share with a negative base.
double odenmeOrani(const QJsonObject &link)
{
    const std::optional<core::Money> amount = linkTutari(link, QStringLiteral("amount"));
    const std::optional<core::Money> paid = linkTutari(link, QStringLiteral("odenen"));
    if (!amount || !paid || amount->kurus() <= 0)
        return 0;
    return double(paid->kurus()) / double(amount->kurus());
}

// An overpaid link gives a negative remainder: 100 with 130 paid leaves -30.
std::optional<core::Money> kalanTutar(const QJsonObject &link)
{
    const std::optional<core::Money> amount = linkTutari(link, QStringLiteral("amount"));
    const std::optional<core::Money> paid = linkTutari(link, QStringLiteral("odenen"));
    if (!amount || !paid)
        return std::nullopt;
    return *amount - *paid;
}

QString odenmeYuzdesi(double oran)
{
    // A share far beyond any payment (a link of 1 kuruş paid in billions) stops at the largest
    // whole number rather than wrapping round to a negative one.
    constexpr double kLimit = 9.0e18;
    // Finiteness is tested first because `clamp` would let NaN through, and `llround` has no
    // defined result for it. The limit lies below the largest 64-bit integer, about 9.22e18.
    // `llround` rounds to the nearest whole number, so 0.125 shows as 13 and 0.996 already as 100.
    const double percent = std::isfinite(oran) ? std::clamp(oran * 100, -kLimit, kLimit) : 0.0;
    // The figure in the client's number form ("%1.200 ödendi"), its Western digits in every
    // language; the sign and the word are the card's own text.
    const QString figure = tmpl::Template::toMoney(double(std::llround(percent)),
                                                   tmpl::MoneyFormat{.decimalDigits = 0});
    return u'%' + figure + QStringLiteral(" ödendi");
}

// A UTC moment is converted first: 06:07 UTC shows as 09:07 on a machine at UTC+3.
QString linkZamani(const QDateTime &moment)
{
    return moment.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

QString linkAdresi(const QString &base, const QString &accountNo, const QString &userId,
                   const QString &publicToken)
{
    if (base.trimmed().isEmpty())
        return QString();
    // The account number follows the base directly, so the base must bring its own closing slash.
    // Account "42", member "7" and token "a/b" append "42/sanalpos/link/odeme/7/a%2Fb".
    return base.trimmed() + segment(accountNo) + QStringLiteral("/sanalpos/link/odeme/") +
           segment(userId) + u'/' + segment(publicToken);
}

QString linkAdresiOf(const QJsonObject &link)
{
    // Without a signed-in account the account number is empty, yet an address is still built.
    const auto &account = core::AppContext::instance().currentAccount;
    return linkAdresi(core::SettingController::configuredPaymentLinkBaseUrl(),
                      account ? account->accountNo : QString(),
                      link.value(QStringLiteral("userId")).toString(),
                      link.value(QStringLiteral("publicToken")).toString());
}

// This constructor takes the time as local. An invalid day gives an invalid moment, which is why
// `linkGovdesi` tests the day before it calls this.
QDateTime gunSonu(const QDate &day)
{
    return QDateTime(day, QTime(23, 59, 59, 999));
}

// Stops at the first failing check, so the user sees one message at a time, in the order amount,
// name, day. A `toast` refusal carries a language key, while an `amount` refusal carries the
// parser's finished message, so the caller must tell them apart by `where`.
std::variant<core::OrderedJsonObject, LinkRet> linkGovdesi(const LinkGirdisi &girdi)
{
    const QString amountText = girdi.amountText.trimmed();
    if (amountText.isEmpty())
        return LinkRet{LinkRet::Where::toast, QStringLiteral("tutar_girin")};
    const core::MoneyParse amount = core::Money::parse(amountText);
    // `value` is dereferenced further down, so it has to be present as well as free of a parse
    // error.
    if (!amount.ok() || !amount.value)
        return LinkRet{LinkRet::Where::amount, amount.message()};
    if (girdi.name.trimmed().isEmpty())
        return LinkRet{LinkRet::Where::toast, QStringLiteral("cekim_gozukecek_ismi_girin")};
    if (!girdi.sonGun.isValid())
        return LinkRet{LinkRet::Where::toast, QStringLiteral("son_tarih_secin")};
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("customerId"), girdi.customerId);
    // Sent as a JSON number, not as the typed text: "1.250,50" goes out as 1250.5.
    body.insert(QStringLiteral("amount"), amount.value->toDouble());
    body.insert(QStringLiteral("sanalPosId"), girdi.sanalPosId);
    body.insert(QStringLiteral("expiryDate"),
                gunSonu(girdi.sonGun).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")));
    body.insert(QStringLiteral("parcaliOdeme"), girdi.parcaliOdeme);
    body.insert(QStringLiteral("taksitYapilabilir"), girdi.taksitYapilabilir);
    body.insert(QStringLiteral("aciklama"), girdi.aciklama.trimmed());
    body.insert(QStringLiteral("name"), girdi.name.trimmed());
    return body;
}

} // namespace sanalPos
