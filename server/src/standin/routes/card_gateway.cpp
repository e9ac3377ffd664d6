#include "standin/routes/card_gateway.h"

#include "standin/envelope.h"
#include "standin/record_store.h"

#include <QRegularExpression>
#include <algorithm>

namespace standin::cardgateway {

namespace {

QString textBadCard()
{
    return QStringLiteral("Kart bilgileri geçersiz.");
}

QString textBadCheckDigit()
{
    return QStringLiteral("Kart numarası hatalı.");
}

QString textBadExpiry()
{
    return QStringLiteral("Kartın son kullanma tarihi geçersiz.");
}

QString textExpired()
{
    return QStringLiteral("Kartın süresi dolmuş.");
}

bool luhnValid(const QString &digits)
{
    int sum = 0;
    bool doubled = false;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        int digit = digits.at(i).unicode() - '0';
        if (doubled) {
            digit *= 2;
            if (digit > 9)
                digit -= 9;
        }
        sum += digit;
        doubled = !doubled;
    }
    return sum % 10 == 0;
}

} // namespace

QString brandOf(const QString &pan)
{
    if (pan.isEmpty())
        return QStringLiteral("DIGER");
    switch (pan.at(0).unicode()) {
    case '4':
        return QStringLiteral("VISA");
    case '5':
    case '2':
        return QStringLiteral("MASTERCARD");
    case '3':
        return QStringLiteral("AMEX");
    case '9':
        return QStringLiteral("TROY");
    default:
        return QStringLiteral("DIGER");
    }
}

KeptCard keepCard(QString pan)
{
    pan.remove(u' ');
    const bool digits =
        std::all_of(pan.cbegin(), pan.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!digits || pan.size() < 12 || pan.size() > 19)
        throw Refusal(400, textBadCard());
    return {QStringLiteral("tok_") + RecordStore::newObjectId(), brandOf(pan), pan.right(4)};
}

QString declineOf(const QString &digits)
{
    if (digits == QLatin1String("4000000000000002"))
        return QStringLiteral("Kart reddedildi.");
    if (digits == QLatin1String("4000000000009995"))
        return QStringLiteral("Banka yanıtı: 51 Yetersiz bakiye");
    return {};
}

KeptCard checkAsGateway(const QString &pan, const QString &expiry, const QDate &today)
{
    QString digits = pan;
    digits.remove(u' ');
    KeptCard kept = keepCard(digits);
    if (!luhnValid(digits))
        throw Refusal(400, textBadCheckDigit());
    static const QRegularExpression shape(QStringLiteral("^(\\d{2})[./](\\d{2})$"));
    const QRegularExpressionMatch match = shape.match(expiry.trimmed());
    if (!match.hasMatch())
        throw Refusal(400, textBadExpiry());
    const int month = match.captured(1).toInt();
    const int year = 2000 + match.captured(2).toInt();
    if (month < 1 || month > 12)
        throw Refusal(400, textBadExpiry());
    if (QDate(year, month, 1) < QDate(today.year(), today.month(), 1))
        throw Refusal(400, textExpired());
    if (const QString declined = declineOf(digits); !declined.isEmpty())
        throw Refusal(400, declined);
    return kept;
}

} // namespace standin::cardgateway
