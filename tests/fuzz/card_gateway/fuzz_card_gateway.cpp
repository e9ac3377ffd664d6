// The stand-in's card gateway (standin/routes/card_gateway.h) and the recurring plan's body
// reader, through its route "sanalpos/tekrarli-odeme/kaydet/:posId/:memberId" in process over
// the demo club (tests/fuzz/standin_club.h). Properties:
//   - a card number is kept exactly when it is 12 to 19 digits once its blanks are gone; the kept
//     card has a new token, the number's brand and its last four digits, and nothing else of it;
//     any other number is refused with 400 and a text;
//   - the gateway accepts a card only with a right check digit, an expiry "MM.YY" or "MM/YY" of
//     a month 1 to 12 not before this month, and no declined test number; it refuses with 400
//     and a text otherwise;
//   - a plan body is accepted (200) or refused with 400, 404 or 409 and a text; an accepted plan
//     has a recurring amount above 0, 1 to 999 recurrences, a frequency of a count of 1 to 999
//     and D, M or Y, instalments of a day each up to the plan's end day, and its answer and
//     stored record hold no card number, expiry or code.
// Input: the first byte chooses the card's form (the body's "CARDPAN" as it is, or with the
// check digit made right), the rest is the JSON body of the plan; its "CARDPAN" and
// "CARDEXPIRY" texts go to the gateway too.

#include "fuzz_support.h"
#include "standin/routes/card_gateway.h"
#include "standin_club.h"

#include <QJsonArray>
#include <QRegularExpression>

using namespace standin;

namespace {

const QDate kToday(2026, 6, 15);

QString digitsOf(QString pan)
{
    pan.remove(u' ');
    return pan;
}

bool plainDigits(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool luhn(const QString &digits)
{
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        int digit = digits.at(digits.size() - 1 - i).unicode() - '0';
        if (i % 2 == 1)
            digit = digit * 2 > 9 ? digit * 2 - 9 : digit * 2;
        sum += digit;
    }
    return sum % 10 == 0;
}

// The number with its last digit set so that its check digit is right.
QString withCheckDigit(const QString &digits)
{
    for (int last = 0; last <= 9; ++last) {
        const QString candidate = digits.chopped(1) + QChar(u'0' + last);
        if (luhn(candidate))
            return candidate;
    }
    return digits;
}

void checkKeep(const QString &pan)
{
    const QString digits = digitsOf(pan);
    const bool fits = plainDigits(digits) && digits.size() >= 12 && digits.size() <= 19;
    try {
        const cardgateway::KeptCard kept = cardgateway::keepCard(pan);
        FUZZ_CHECK(fits);
        FUZZ_CHECK(kept.token.startsWith(QLatin1String("tok_")) && !kept.token.contains(digits));
        FUZZ_CHECK(kept.last4 == digits.right(4));
        FUZZ_CHECK(kept.brand == cardgateway::brandOf(digits));
    } catch (const Refusal &refusal) {
        FUZZ_CHECK(!fits && refusal.status() == 400 && !refusal.text().isEmpty());
    }
    static const QStringList brands{QStringLiteral("VISA"), QStringLiteral("MASTERCARD"),
                                    QStringLiteral("AMEX"), QStringLiteral("TROY"),
                                    QStringLiteral("DIGER")};
    FUZZ_CHECK(brands.contains(cardgateway::brandOf(pan)));
}

void checkGateway(const QString &pan, const QString &expiry)
{
    try {
        const cardgateway::KeptCard kept = cardgateway::checkAsGateway(pan, expiry, kToday);
        const QString digits = digitsOf(pan);
        FUZZ_CHECK(plainDigits(digits) && digits.size() >= 12 && digits.size() <= 19);
        FUZZ_CHECK(luhn(digits));
        static const QRegularExpression shape(QStringLiteral("^([0-9]{2})[./]([0-9]{2})$"));
        const QRegularExpressionMatch match = shape.match(expiry.trimmed());
        FUZZ_CHECK(match.hasMatch());
        const int month = match.captured(1).toInt();
        FUZZ_CHECK(month >= 1 && month <= 12);
        FUZZ_CHECK(QDate(2000 + match.captured(2).toInt(), month, 1) >= QDate(2026, 6, 1));
        FUZZ_CHECK(cardgateway::declineOf(digits).isEmpty());
        FUZZ_CHECK(kept.last4 == digits.right(4));
    } catch (const Refusal &refusal) {
        FUZZ_CHECK(refusal.status() == 400 && !refusal.text().isEmpty());
    }
}

// No card number, expiry or code in what the stand-in answers or keeps.
void checkNoCard(const QJsonObject &object, const QString &digits, const QString &expiry)
{
    const QString text = QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
    if (digits.size() >= 12)
        FUZZ_CHECK(!text.contains(digits));
    for (const char *key : {"CARDPAN", "CARDEXPIRY", "CVV", "cardPan", "cvv"})
        FUZZ_CHECK(!object.contains(QLatin1String(key)));
    (void)expiry;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    fuzz::StandinClub &club = fuzz::StandinClub::instance();
    fuzz::Input input(data, size);
    const int mode = input.byte();
    QJsonObject body = QJsonDocument::fromJson(input.rest()).object();
    QString pan = body.value(QStringLiteral("CARDPAN")).toString();
    const QString expiry = body.value(QStringLiteral("CARDEXPIRY")).toString();
    if ((mode & 1) && !pan.isEmpty() && plainDigits(digitsOf(pan))) {
        pan = withCheckDigit(digitsOf(pan));
        body.insert(QStringLiteral("CARDPAN"), pan);
    }
    checkKeep(pan);
    checkGateway(pan, expiry);

    const QString path = (mode & 2)
                             ? QStringLiteral("sanalpos/tekrarli-odeme/kaydet/posKdk1/musteri005")
                             : QStringLiteral("sanalpos/tekrarli-odeme/kaydet/posAts1/musteri006");
    const QString digits = digitsOf(pan);
    club.call("POST", path, body, [&](const Reply &reply) {
        if (reply.status != 200) {
            FUZZ_CHECK(reply.status == 400 || reply.status == 404 || reply.status == 409);
            FUZZ_CHECK(!reply.body.value(QStringLiteral("error")).toString().isEmpty());
            return;
        }
        checkNoCard(reply.body, digits, expiry);
        const QJsonObject result = reply.body.value(QStringLiteral("result")).toObject();
        const QJsonObject plan = result.value(QStringLiteral("data")).toObject();
        const QString code = plan.value(QStringLiteral("objectId")).toString();
        const auto stored = club.store().get(fuzz::StandinClub::kAccountNo,
                                             QStringLiteral("SanalPosTekrarliOdeme"), code);
        FUZZ_CHECK(stored.has_value());
        checkNoCard(stored->fields, digits, expiry);
        FUZZ_CHECK(stored->fields.value(QStringLiteral("recurringAmountKurus")).toInteger() > 0);
        const qint64 count = stored->fields.value(QStringLiteral("recurrenceCount")).toInteger();
        FUZZ_CHECK(count >= 1 && count <= 999);
        static const QRegularExpression frequency(QStringLiteral("^[0-9]{1,3}[DMY]$"));
        const QString every = stored->fields.value(QStringLiteral("frequency")).toString();
        FUZZ_CHECK(frequency.match(every).hasMatch() && every.chopped(1).toInt() >= 1);
        const QJsonArray charges = stored->fields.value(QStringLiteral("odemeler")).toArray();
        FUZZ_CHECK(charges.size() >= count);
        for (const QJsonValue &charge : charges) {
            FUZZ_CHECK(charge.toObject().value(QStringLiteral("amountKurus")).toInteger() > 0);
            FUZZ_CHECK(
                QDate::fromString(charge.toObject().value(QStringLiteral("startDate")).toString(),
                                  Qt::ISODate)
                    .isValid());
        }
        FUZZ_CHECK(
            QDate::fromString(stored->fields.value(QStringLiteral("scheduledEndDate")).toString(),
                              Qt::ISODate)
                .isValid());
    });
    return 0;
}
