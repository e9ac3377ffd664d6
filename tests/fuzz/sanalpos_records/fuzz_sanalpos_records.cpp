// The virtual POS pages' readers of server records: the payment link's dates, amounts, state,
// paid share and remainder (model/sanal_pos_rules.h), and the recurring payments' status,
// frequency, execution line, token mask and card brand (model/tekrarli_rules.h), with the form
// checks that take the same texts (expiry, e-mail, amounts) and the bodies built from them.
// Properties:
//   - a link's state is the first rule that holds (expired, paid, waiting) over its own read
//     date and amounts; the remainder is the amount less the paid amount; the paid share is 0
//     without an amount and never negative for amounts of at least 0; the shown share is "%",
//     a whole number of the share's sign and " ödendi";
//   - the link's address is empty only for an empty base and otherwise the base and six
//     segments that decode to the account, the path and the link's member and token;
//   - a status text of a vocabulary is the value as it came when the vocabulary has no key for
//     it; a plan is cancelled exactly for INACTIVE and CANCELLED in any case;
//   - a frequency reads "-" when blank, as it came when not a count and D, M or Y, else with the
//     count the text's digits hold;
//   - a masked token keeps its length and shows at most its last four characters;
//   - an amount read is the kuruş Money::parse gives, at least 0 (above 0 when asked); a refusal
//     names its reason; the plan and link bodies carry the amounts read;
//   - the expiry and e-mail checks answer one of their keys, an accepted expiry a valid month.
// Input: the first byte holds flags (whether the amounts must be above 0, the moment's offset
// in days), the rest is a JSON array of records, each read as a link and as a plan, its
// texts also as the form's fields.

#include "core/money/money.h"
#include "fuzz_support.h"
#include "module/sanalPos/model/sanal_pos_rules.h"
#include "module/sanalPos/model/tekrarli_rules.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QUrl>

using namespace sanalPos;

namespace {

QString textOf(const QJsonObject &record, const char *key)
{
    const QJsonValue value = record.value(QLatin1String(key));
    return value.isString() ? value.toString() : value.toVariant().toString();
}

bool utf8Stable(const QString &text)
{
    return QString::fromUtf8(text.toUtf8()) == text;
}

void checkLink(const QJsonObject &link, const QDateTime &now)
{
    const std::optional<QDateTime> expiry = linkTarihi(link.value(QStringLiteral("expiryDate")));
    FUZZ_CHECK(!expiry || expiry->isValid());
    const std::optional<core::Money> readAmount = linkTutari(link, QStringLiteral("amount"));
    const std::optional<core::Money> readPaid = linkTutari(link, QStringLiteral("odenen"));
    const QJsonValue rawAmount = link.value(QStringLiteral("amount"));
    if (rawAmount.isUndefined() || rawAmount.isNull())
        FUZZ_CHECK(readAmount && readAmount->kurus() == 0);
    if (rawAmount.isBool() || rawAmount.isArray() || rawAmount.isObject())
        FUZZ_CHECK(!readAmount);
    const LinkDurumu state = linkDurumu(link, now);
    FUZZ_CHECK(linkEylemleriAcik(state) == (state != LinkDurumu::iptalEdildi));
    if (link.value(QStringLiteral("iptal")).toBool())
        FUZZ_CHECK(state == LinkDurumu::iptalEdildi);
    else if (expiry && *expiry < now)
        FUZZ_CHECK(state == LinkDurumu::suresiDoldu);
    else if (!readAmount || !readPaid)
        FUZZ_CHECK(state == LinkDurumu::okunamadi);
    else
        FUZZ_CHECK(state == (*readPaid >= *readAmount ? LinkDurumu::odendi : LinkDurumu::bekliyor));
    FUZZ_CHECK(!linkDurumuMetni(state).isEmpty() && linkDurumuRengi(state).isValid());
    const std::optional<core::Money> remainder = kalanTutar(link);
    FUZZ_CHECK(remainder.has_value() == (readAmount && readPaid));
    const core::Money amount = readAmount.value_or(core::Money());
    const core::Money paid = readPaid.value_or(core::Money());
    if (remainder)
        FUZZ_CHECK(remainder->kurus() == amount.kurus() - paid.kurus());
    FUZZ_CHECK(linkTutariMetni(remainder) ==
               (remainder ? remainder->toString() : QStringLiteral("-")));
    const double share = odenmeOrani(link);
    if (amount.kurus() <= 0 || !remainder)
        FUZZ_CHECK(share == 0);
    if (amount.kurus() >= 0 && paid.kurus() >= 0)
        FUZZ_CHECK(share >= 0);
    const QString shown = odenmeYuzdesi(share);
    // The whole share in the number form: its thousands grouped with ".".
    static const QRegularExpression shareShape(
        QStringLiteral("^%(-?\\d{1,3}(?:\\.\\d{3})*) ödendi$"));
    const QRegularExpressionMatch match = shareShape.match(shown);
    FUZZ_CHECK(match.hasMatch());
    FUZZ_CHECK(share < 0 || !match.captured(1).startsWith(u'-'));
    if (expiry)
        FUZZ_CHECK(!linkZamani(*expiry).isEmpty());

    const QString base = textOf(link, "base");
    const QString account = textOf(link, "accountNo");
    const QString user = link.value(QStringLiteral("userId")).toString();
    const QString token = link.value(QStringLiteral("publicToken")).toString();
    const QString address = linkAdresi(base, account, user, token);
    if (base.trimmed().isEmpty()) {
        FUZZ_CHECK(address.isEmpty());
    } else {
        FUZZ_CHECK(address.startsWith(base.trimmed()));
        const QStringList parts = address.mid(base.trimmed().size()).split(u'/');
        FUZZ_CHECK(parts.size() == 6);
        FUZZ_CHECK(parts.at(1) == QLatin1String("sanalpos") &&
                   parts.at(2) == QLatin1String("link") && parts.at(3) == QLatin1String("odeme"));
        const auto decoded = [](const QString &part) {
            return QUrl::fromPercentEncoding(part.toLatin1());
        };
        if (utf8Stable(account))
            FUZZ_CHECK(decoded(parts.at(0)) == account);
        if (utf8Stable(user))
            FUZZ_CHECK(decoded(parts.at(4)) == user);
        if (utf8Stable(token))
            FUZZ_CHECK(decoded(parts.at(5)) == token);
    }
    (void)bankaHesabiRozeti(link);
}

void checkStatus(const core::ValueKeys &table, const tekrarli::DurumGorunumu &shown,
                 const QString &status)
{
    FUZZ_CHECK(shown.color.isValid());
    if (table.keyOf(status).isEmpty())
        FUZZ_CHECK(shown.text == status);
    else
        FUZZ_CHECK(!shown.text.isEmpty());
}

void checkPlan(const QJsonObject &plan, bool aboveZero, const QDate &today)
{
    using namespace sanalPos::tekrarli;
    const QString status = textOf(plan, "status");
    checkStatus(listeDurumlari(), listeDurumu(status),
                status.isEmpty() ? QStringLiteral("ACTIVE") : status);
    checkStatus(detayDurumlari(), detayDurumu(status), status);
    checkStatus(odemeDurumlari(), odemeDurumu(status), status);
    const QString upper = status.trimmed().toUpper();
    FUZZ_CHECK(planIptal(status) ==
               (upper == QLatin1String("INACTIVE") || upper == QLatin1String("CANCELLED")));

    const QString frequency = textOf(plan, "frequency");
    const QString every = siklikMetni(frequency);
    static const QRegularExpression frequencyShape(QStringLiteral("^(\\d+)([DMY])$"));
    const QRegularExpressionMatch match = frequencyShape.match(frequency.trimmed());
    if (frequency.trimmed().isEmpty()) {
        FUZZ_CHECK(every == QLatin1String("-"));
    } else if (!match.hasMatch()) {
        FUZZ_CHECK(every == frequency);
    } else {
        bool fits = false;
        const qlonglong count = match.captured(1).toLongLong(&fits);
        if (fits)
            FUZZ_CHECK(every.startsWith(QString::number(count) + u' '));
        else
            FUZZ_CHECK(every == frequency);
    }

    const QString executed = textOf(plan, "executionDate");
    const auto line = icraSatiri(status, executed);
    FUZZ_CHECK(line.has_value() == !executed.isEmpty());
    if (line) {
        FUZZ_CHECK(line->paid == (status == QLatin1String("PAID")));
        FUZZ_CHECK(line->warning == (status == QLatin1String("STOPPED")));
        FUZZ_CHECK(line->text.endsWith(executed));
    }

    const QString token = textOf(plan, "session");
    const QString masked = maskeliToken(token);
    FUZZ_CHECK(masked.size() == token.size());
    const qsizetype hidden = token.size() <= 4 ? token.size() : token.size() - 4;
    FUZZ_CHECK(masked.left(hidden) == QString(hidden, u'*'));
    FUZZ_CHECK(masked.mid(hidden) == token.mid(hidden));

    static const QStringList brands{QStringLiteral("VISA"), QStringLiteral("MASTERCARD"),
                                    QStringLiteral("AMEX"), QStringLiteral("TROY"),
                                    QStringLiteral("CARD")};
    FUZZ_CHECK(brands.contains(bagliKartMarkasi(textOf(plan, "cardBin")).text));

    const QString expiry = textOf(plan, "cardExpiry");
    const QString expiryError = sonKullanmaHatasi(expiry, today);
    static const QStringList expiryKeys{QString(), QStringLiteral("son_kullanma_tarihi_zorunlu"),
                                        QStringLiteral("tarih_format_hatasi"),
                                        QStringLiteral("gecersiz_ay"),
                                        QStringLiteral("kartin_suresi_dolmus")};
    FUZZ_CHECK(expiryKeys.contains(expiryError));
    if (expiryError.isEmpty()) {
        FUZZ_CHECK(expiry.size() == 5 && expiry.at(2) == u'/');
        const int month = expiry.left(2).toInt();
        FUZZ_CHECK(month >= 1 && month <= 12);
    }
    static const QStringList emailKeys{QString(), QStringLiteral("eposta_zorunlu"),
                                       QStringLiteral("gecerli_eposta_girin")};
    FUZZ_CHECK(emailKeys.contains(epostaHatasi(textOf(plan, "customerEmail"))));

    const QString amountText = textOf(plan, "recurringAmount");
    const auto read = tutarOku(amountText, aboveZero);
    if (const qint64 *kurus = std::get_if<qint64>(&read)) {
        FUZZ_CHECK(*kurus >= 0 && (!aboveZero || *kurus > 0));
        const core::MoneyParse parsed = core::Money::parse(amountText.trimmed());
        FUZZ_CHECK(parsed.ok() && parsed.value && parsed.value->kurus() == *kurus);
    } else {
        FUZZ_CHECK(!std::get<QString>(read).isEmpty());
    }

    PlanGirdisi input;
    input.recurringAmount = amountText;
    input.firstAmount = textOf(plan, "firstAmount");
    input.recurrenceCount = textOf(plan, "recurrenceCount");
    input.frequencyCount = textOf(plan, "frequencyCount");
    input.email = textOf(plan, "customerEmail");
    const auto body = planGovdesi(input);
    if (const auto *values = std::get_if<core::OrderedJsonObject>(&body)) {
        FUZZ_CHECK(std::holds_alternative<qint64>(tutarOku(amountText, true)));
        FUZZ_CHECK(!values->value(QStringLiteral("RECURRINGAMOUNT")).toString().isEmpty());
        FUZZ_CHECK(values->value(QStringLiteral("RECURRENCECOUNT")).toString().toInt() >= 1);
        FUZZ_CHECK(!values->keys().contains(QStringLiteral("CVV")));
    } else {
        FUZZ_CHECK(!std::get<PlanHatasi>(body).text.isEmpty());
    }

    LinkGirdisi link;
    link.amountText = amountText;
    link.name = textOf(plan, "name");
    link.sonGun = today;
    const auto linkBody = linkGovdesi(link);
    if (const auto *values = std::get_if<core::OrderedJsonObject>(&linkBody)) {
        const core::MoneyParse parsed = core::Money::parse(amountText.trimmed());
        FUZZ_CHECK(parsed.value &&
                   values->value(QStringLiteral("amount")).toDouble() == parsed.value->toDouble());
        FUZZ_CHECK(linkTarihi(values->value(QStringLiteral("expiryDate"))).has_value());
    } else {
        const LinkRet &refusal = std::get<LinkRet>(linkBody);
        FUZZ_CHECK(refusal.where == LinkRet::Where::toast || !refusal.text.isEmpty() ||
                   !core::Money::parse(amountText.trimmed()).ok());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    fuzz::Input input(data, size);
    const int flags = input.byte();
    const bool aboveZero = flags & 1;
    const QDateTime now = QDateTime(QDate(2025, 3, 5), QTime(9, 7)).addDays((flags >> 1) - 64);
    const QJsonDocument document = QJsonDocument::fromJson(input.rest());
    QJsonArray records = document.array();
    if (document.isObject())
        records.append(document.object());
    for (const QJsonValue &value : std::as_const(records)) {
        const QJsonObject record = value.toObject();
        checkLink(record, now);
        checkPlan(record, aboveZero, now.date());
    }
    return 0;
}
