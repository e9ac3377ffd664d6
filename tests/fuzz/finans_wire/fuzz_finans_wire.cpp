// The finance wire forms on any input. Properties:
//   - addServerAmount takes a number or a plain decimal text and nothing else: refused, the
//     total stays as it was; accepted, the total moves by the nearest kuruş of the value;
//   - moneyWireText of any amount is "-?digits.dd" and reads back (Money::parse) as the amount;
//   - encodeQuery writes every key once, in order, and decodes back to the keys and values it
//     was given (an empty value as the bare key).
// Input: the first 8 bytes are an amount in kuruş; the rest, read as UTF-8, is both the server
// value and, split at '\n', the query's keys and values.

#include "fuzz_support.h"
#include "module/finans/api/finans_wire.h"
#include "module/finans/model/finans_report_models.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QRegularExpression>
#include <QUrl>

using core::Money;

namespace {

constexpr qint64 kKurusLimit = 100'000'000'000'000'000LL;

void checkWireText(qint64 kurus)
{
    const Money money = Money::fromKurus(kurus % kKurusLimit);
    const QString text = finans::moneyWireText(money);
    static const QRegularExpression form(QStringLiteral("^-?(0|[1-9][0-9]*)\\.[0-9]{2}$"));
    FUZZ_CHECK(form.match(text).hasMatch());
    const core::MoneyParse back = Money::parse(text);
    // "1.23" style texts never group: every one of them reads back exactly.
    FUZZ_CHECK(back.ok() && *back.value == money);
}

void checkServerAmount(const QJsonValue &value)
{
    Money total = Money::fromKurus(4200);
    const bool accepted = finans::addServerAmount(total, value);
    if (!accepted) {
        FUZZ_CHECK(total == Money::fromKurus(4200));
        return;
    }
    FUZZ_CHECK(value.isDouble() || value.isString());
    const double number =
        value.isDouble() ? value.toDouble() : value.toString().trimmed().toDouble();
    const std::optional<Money> expected = Money::fromDouble(number);
    FUZZ_CHECK(expected && total == Money::fromKurus(4200) + *expected);
}

void checkQuery(const QByteArray &bytes)
{
    finans::WireQuery query;
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype i = 0; i + 1 < lines.size() && query.size() < 16; i += 2) {
        const QString key = QString::fromUtf8(lines.at(i));
        if (key.isEmpty())
            continue;
        query.append({key, QString::fromUtf8(lines.at(i + 1))});
    }
    const QString encoded = finans::encodeQuery(query);
    const QStringList pairs = encoded.isEmpty() ? QStringList() : encoded.split(u'&');
    FUZZ_CHECK(pairs.size() == query.size());
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        const QString &pair = pairs.at(i);
        const qsizetype equals = pair.indexOf(u'=');
        const QString key =
            QUrl::fromPercentEncoding(pair.left(equals < 0 ? pair.size() : equals).toUtf8());
        FUZZ_CHECK(key == query.at(i).key);
        const QString value =
            equals < 0 ? QString() : QUrl::fromPercentEncoding(pair.mid(equals + 1).toUtf8());
        FUZZ_CHECK(value == query.at(i).value.value_or(QString()));
        FUZZ_CHECK((equals < 0) == query.at(i).value.value_or(QString()).isEmpty());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    fuzz::Input input(data, size);
    checkWireText(qint64(input.uint64()));

    const QByteArray rest = input.rest();
    const QString text = QString::fromUtf8(rest);
    checkServerAmount(QJsonValue(text));
    // The same bytes as a JSON document's value: numbers, texts, anything else.
    const QJsonDocument document = QJsonDocument::fromJson("[" + rest + "]");
    if (document.isArray() && !document.array().isEmpty())
        checkServerAmount(document.array().first());
    checkQuery(rest);
    return 0;
}
