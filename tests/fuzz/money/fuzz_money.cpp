// Money::parse on any text, and Money's own text form. Properties:
//   - a text is either an amount or refused with a reason, never both, never neither;
//   - an amount formats ("1.234,56") and parses back to itself, survives the wire as a number,
//     ignores blanks around it, and its negation reads as its negative;
//   - every amount of at most 15 integer digits formats and parses back to itself, and its
//     shares add up to it.
// Input: the first 9 bytes drive the formatting checks, the whole input read as UTF-8 is the
// typed text.

#include "core/money/money.h"
#include "fuzz_support.h"

#include <QStringList>

using core::Money;

namespace {

// 15 integer digits and 2 fraction digits: the largest magnitude Money::parse accepts, plus one.
constexpr qint64 kKurusLimit = 100'000'000'000'000'000LL;

void checkText(const QString &text)
{
    const core::MoneyParse parsed = Money::parse(text);
    FUZZ_CHECK(parsed.ok() == parsed.value.has_value());
    if (!parsed.ok()) {
        FUZZ_CHECK(!parsed.message().isEmpty());
        // Blanks around a refused text do not make it an amount.
        FUZZ_CHECK(!Money::parse(u' ' + text + u'\t').ok());
        return;
    }
    const Money money = *parsed.value;
    FUZZ_CHECK(money.kurus() > -kKurusLimit && money.kurus() < kKurusLimit);

    const core::MoneyParse again = Money::parse(money.toString());
    FUZZ_CHECK(again.ok() && *again.value == money);
    FUZZ_CHECK(Money::parse(u' ' + text + u'\n').value == parsed.value);

    const QString trimmed = text.trimmed();
    if (!trimmed.startsWith(u'-')) {
        const core::MoneyParse negative = Money::parse(u'-' + trimmed);
        FUZZ_CHECK(negative.ok() && *negative.value == -money);
    }
    if (money.kurus() > -1'000'000'000'000'000LL && money.kurus() < 1'000'000'000'000'000LL)
        FUZZ_CHECK(Money::fromDouble(money.toDouble()) == money);
}

void checkAmount(qint64 kurus, int parts)
{
    const Money money = Money::fromKurus(kurus % kKurusLimit);
    const QString text = money.toString();
    const core::MoneyParse parsed = Money::parse(text);
    FUZZ_CHECK(parsed.ok() && *parsed.value == money);
    // Two fraction digits always, "." groups of three, "," before the fraction.
    FUZZ_CHECK(text.size() >= 4 && text.at(text.size() - 3) == u',');

    const QList<Money> shares = money.split(parts);
    FUZZ_CHECK(shares.size() == parts);
    Money sum;
    for (const Money share : shares)
        sum += share;
    FUZZ_CHECK(sum == money);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    fuzz::Input input(data, size);
    const qint64 kurus = qint64(input.uint64());
    const int parts = 1 + input.byte() % 64;
    checkAmount(kurus, parts);

    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    checkText(QString::fromUtf8(bytes));
    // Each line on its own too: short texts reach the separators' rules more often.
    if (bytes.contains('\n')) {
        for (const QByteArray &line : bytes.split('\n'))
            checkText(QString::fromUtf8(line));
    }
    return 0;
}
