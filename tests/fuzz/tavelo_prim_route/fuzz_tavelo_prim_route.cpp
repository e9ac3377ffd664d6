// The stand-in's reader of a bonus rule's value ("tavelo/prim/"), through the package rule and
// the exceptions routes in process, over the demo club (tests/fuzz/standin_club.h). Properties:
//   - a body is accepted (200) or refused with 400 or 404 and a text; no other answer, no other
//     failure;
//   - an accepted rate is stored in millionths from 0 to 1000000, and the answer carries it back
//     exactly: the rule's "primValue" times 10000 and each exception's "deger" read as a decimal
//     are the stored millionths;
//   - a rate of five or more decimals is never stored, and its refusal names the field.
// Input: the first byte chooses the route (the package rule, or its exceptions), the rest is the
// JSON body.

#include "fuzz_support.h"
#include "standin_club.h"

#include <QJsonArray>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace {

const QString kRule = QStringLiteral("TaveloPaketPrim");
const QString kPackage = QStringLiteral("gymAile");

// A rate text's millionths, as the decimal it writes; none for any other text.
std::optional<qint64> millionthsOf(const QString &text)
{
    static const QRegularExpression decimal(QStringLiteral("^([0-9]{1,3})(?:\\.([0-9]{1,4}))?$"));
    const QRegularExpressionMatch match = decimal.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toLongLong() * 10000 +
           match.captured(2).leftJustified(4, u'0').toLongLong();
}

// Whether a value as sent carries five or more decimals: a text with a point or a comma, or a
// number whose shortest text does.
bool tooPrecise(const QJsonValue &value)
{
    static const QRegularExpression longFraction(QStringLiteral("^\\s*[0-9]+[.,][0-9]{5,}\\s*$"));
    const QString text =
        value.isDouble() ? QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest)
                         : value.toString();
    return (value.isString() || value.isDouble()) && longFraction.match(text).hasMatch();
}

void checkRate(qint64 stored)
{
    FUZZ_CHECK(stored >= 0 && stored <= 1000000);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    fuzz::StandinClub &club = fuzz::StandinClub::instance();
    fuzz::Input input(data, size);
    const bool exceptions = input.flag();
    const QJsonObject body = QJsonDocument::fromJson(input.rest()).object();
    const QString path =
        exceptions ? QStringLiteral("tavelo/prim/paket-prim-istisnalar-guncelle/") + kPackage
                   : QStringLiteral("tavelo/prim/paket-prim-guncelle/") + kPackage;
    club.call("PATCH", path, body, [&](const standin::Reply &reply) {
        if (reply.status != 200) {
            FUZZ_CHECK(reply.status == 400 || reply.status == 404);
            const QString error = reply.body.value(QStringLiteral("error")).toString();
            FUZZ_CHECK(!error.isEmpty());
            if (!exceptions && body.value(QStringLiteral("type")).toString() == u"oran" &&
                tooPrecise(body.value(QStringLiteral("value"))))
                FUZZ_CHECK(error.contains(QStringLiteral("\"value\"")));
            return;
        }
        const auto rule = club.store().get(fuzz::StandinClub::kAccountNo, kRule, kPackage);
        FUZZ_CHECK(rule.has_value());
        const QJsonObject row = reply.body.value(QStringLiteral("result")).toObject();
        if (!exceptions) {
            FUZZ_CHECK(!tooPrecise(body.value(QStringLiteral("value"))));
            if (rule->fields.value(QStringLiteral("primType")).toString() != u"oran")
                return;
            const qint64 stored = rule->fields.value(QStringLiteral("primOranPpm")).toInteger();
            checkRate(stored);
            FUZZ_CHECK(std::llround(row.value(QStringLiteral("primValue")).toDouble() * 10000) ==
                       stored);
            return;
        }
        const QJsonArray entries = rule->fields.value(QStringLiteral("primIstisnalar")).toArray();
        const QJsonArray shown = row.value(QStringLiteral("primIstisnalar")).toArray();
        const QJsonArray sent = body.value(QStringLiteral("istisnaData")).toArray();
        FUZZ_CHECK(entries.size() == shown.size() && entries.size() == sent.size());
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const QJsonObject entry = entries.at(i).toObject();
            if (entry.value(QStringLiteral("type")).toString() != u"oran")
                continue;
            FUZZ_CHECK(!tooPrecise(sent.at(i).toObject().value(QStringLiteral("deger"))));
            const qint64 stored = entry.value(QStringLiteral("oranPpm")).toInteger();
            checkRate(stored);
            FUZZ_CHECK(
                millionthsOf(shown.at(i).toObject().value(QStringLiteral("deger")).toString()) ==
                stored);
        }
    });
    return 0;
}
