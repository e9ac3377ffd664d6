/*
 * Filters, labels and checks special-code and template records held as raw JSON. The refusal
 * checks return a translation key for bad input and nothing for good input, so an empty optional
 * means accepted. dayCountOf parses without checking, so dayCountRefusal has to accept the text
 * first.
 */
#include "module/evraktakip/model/evrak_kod_rules.h"

#include "core/i18n/lang.h"

namespace evraktakip {

bool isRemovedRecord(const QJsonObject &record)
{
    // Compares with the JSON value true, so the text "true" or the number 1 leaves the record
    // live.
    return record.value(QStringLiteral("remove")) == QJsonValue(true);
}

QList<QJsonObject> liveRecords(const QList<QJsonObject> &records)
{
    QList<QJsonObject> live;
    for (const QJsonObject &record : records) {
        if (!isRemovedRecord(record))
            live.append(record);
    }
    return live;
}

QList<recordlist::Choice> ozelKodDropdownList(const QList<QJsonObject> &codes)
{
    QList<recordlist::Choice> choices{{QString(), core::Lang::txt(QStringLiteral("seciniz"))}};
    for (const QJsonObject &code : codes) {
        const QJsonValue id = code.value(QStringLiteral("objectId"));
        // The first choice already uses the empty id for "nothing chosen", so a code with an empty
        // id could not be told apart from it.
        if (isRemovedRecord(code) || !id.isString() || id.toString().isEmpty())
            continue;
        const QJsonValue name = code.value(QStringLiteral("name"));
        choices.append(
            {id.toString(), name.isString() ? name.toString() : QStringLiteral("Bilinmeyen Kod")});
    }
    return choices;
}

std::optional<QString> nameRefusal(const QString &name, const QString &emptyKey,
                                   const QString &shortKey)
{
    // Trimming comes first so that spaces cannot make up the length: " a " counts as 1 and is
    // refused with shortKey.
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return emptyKey;
    if (trimmed.size() < 2)
        return shortKey;
    return std::nullopt;
}

std::optional<QString> dayCountRefusal(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // Read as the form reads a whole number: a run of digits too long for it is no number.
    bool ok = false;
    const int count = trimmed.toInt(&ok);
    // "12.5" and "99999999999" both stop here, the second because it overflows an int; "10000"
    // parses and is refused further down as too large.
    if (!ok)
        return QStringLiteral("gecerli_sayi_girin");
    if (count < 0)
        return QStringLiteral("negatif_sayi_olamaz");
    if (count > 9999)
        return QStringLiteral("cok_buyuk_sayi");
    return std::nullopt;
}

int dayCountOf(const QString &text)
{
    // toInt gives 0 when it fails, which turns a blank text into 0 but does the same to "abc".
    return text.trimmed().toInt();
}

namespace {

bool holds(const QJsonObject &record, const QString &key, const QString &lowered)
{
    // Expects `lowered` to be lower-cased already; a value that is not a text reads as empty and
    // so matches nothing.
    return record.value(key).toString().toLower().contains(lowered);
}

} // namespace

bool nameMatches(const QJsonObject &record, const QString &text)
{
    const QString lowered = text.trimmed().toLower();
    return lowered.isEmpty() || holds(record, QStringLiteral("name"), lowered);
}

bool nameOrDescriptionMatches(const QJsonObject &record, const QString &text)
{
    const QString lowered = text.trimmed().toLower();
    return lowered.isEmpty() || holds(record, QStringLiteral("name"), lowered) ||
           holds(record, QStringLiteral("description"), lowered);
}

QString idText(const QJsonObject &record)
{
    // A cut id names nothing (the club's codes share their first letters): whole or none.
    const QString id = record.value(QStringLiteral("objectId")).toString();
    return id.isEmpty() ? QString() : QStringLiteral("ID: ") + id;
}

} // namespace evraktakip
