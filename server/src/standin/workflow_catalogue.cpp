/*
 * Holds the fixed lists of triggers, schedules and actions that a workflow may name, and checks a
 * workflow document against them. checkDocument() works from the outside in: shape and size, then
 * the event according to its kind, then the tree of steps, where checkChildren() and checkNode()
 * call each other. The first problem ends the check by throwing a Refusal, with status 400 for a
 * wrong shape and 422 for an unknown name or an unaccepted schedule; a normal return means that
 * the document passed. generatedDocument() builds a document of a wanted size from names in the
 * same lists.
 */
#include "standin/workflow_catalogue.h"

#include "standin/envelope.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace standin::workflowcatalogue {

namespace {

const QStringList &refusedPatterns()
{
    static const QStringList patterns = {
        QStringLiteral("* * * * * *"),    QStringLiteral("0 * * * * *"),
        QStringLiteral("0 */5 * * * *"),  QStringLiteral("0 */10 * * * *"),
        QStringLiteral("0 */15 * * * *"), QStringLiteral("0 */30 * * * *"),
        QStringLiteral("0 0 * * * *"),    QStringLiteral("0 0 */2 * * *"),
        QStringLiteral("0 0 */3 * * *"),  QStringLiteral("0 0 */6 * * *"),
        QStringLiteral("0 0 */12 * * *"),
    };
    return patterns;
}

// The result points into the list passed in, so the list must outlive it. The callers here pass
// the static lists, which last until the program ends. The match is exact and case-sensitive, and
// an empty key, as read from a missing field, finds nothing in them.
const Entry *findEntry(const QList<Entry> &entries, const QString &key)
{
    for (const Entry &entry : entries) {
        if (entry.key == key)
            return &entry;
    }
    return nullptr;
}

[[noreturn]] void refuseShape(const QString &text)
{
    throw Refusal(400, text);
}

[[noreturn]] void refuseUnknown(const QString &text)
{
    throw Refusal(422, text);
}

QJsonArray childList(const QJsonObject &node, const QString &key)
{
    const QJsonValue value = node.value(key);
    // An absent or null list counts as empty, so a step without followers may leave the key out;
    // any other value that is not an array is refused.
    if (value.isUndefined() || value.isNull())
        return {};
    if (!value.isArray())
        refuseShape(QStringLiteral("Akış belgesinde \"%1\" bir liste olmalı.").arg(key));
    return value.toArray();
}

void checkChildren(const QJsonArray &children, int depth);

void checkNode(const QJsonValue &value, int depth)
{
    // Checked before descending, which bounds the recursion. The event's own children are at depth
    // 1, and a step at exactly kMaxDepth still passes.
    if (depth > kMaxDepth)
        refuseShape(QStringLiteral("Akış en fazla %1 adım derinliğinde olabilir.").arg(kMaxDepth));
    if (!value.isObject())
        refuseShape(QStringLiteral("Akış belgesindeki her adım bir nesne olmalı."));
    const QJsonObject node = value.toObject();
    const QString type = node.value(QStringLiteral("type")).toString();
    const QJsonValue config = node.value(QStringLiteral("config"));
    if (!config.isUndefined() && !config.isNull() && !config.isObject())
        refuseShape(QStringLiteral("Akış adımının ayarları (config) bir nesne olmalı."));
    if (type == u"condition") {
        // Both branches sit one level below the condition, so the depth limit applies to each path
        // from the event, not to the number of steps.
        checkChildren(childList(node, QStringLiteral("trueChildren")), depth + 1);
        checkChildren(childList(node, QStringLiteral("falseChildren")), depth + 1);
    } else if (type == u"wait") {
        checkChildren(childList(node, QStringLiteral("children")), depth + 1);
    } else if (type == u"action") {
        // Without a config, toObject() gives an empty object and the name reads as empty, so the
        // action is refused as unknown.
        const QString actionName = config.toObject().value(QStringLiteral("actionName")).toString();
        if (!findEntry(actions(), actionName))
            refuseUnknown(QStringLiteral("Bilinmeyen işlem: \"%1\".").arg(actionName));
    } else {
        refuseUnknown(QStringLiteral("Bilinmeyen adım türü: \"%1\".").arg(type));
    }
}

void checkChildren(const QJsonArray &children, int depth)
{
    for (const QJsonValue &child : children)
        checkNode(child, depth);
}

} // namespace

// Kept apart from schedules(): "customer_birthday" is accepted as a croneEvent but refused as an
// eventType. The list is built on the first call and returned by reference, so entries found in it
// keep their address.
const QList<Entry> &events()
{
    static const QList<Entry> entries = {
        {QStringLiteral("musteri"), QStringLiteral("create_customer")},
        {QStringLiteral("abonelik"), QStringLiteral("abonelik_eklendi")},
        {QStringLiteral("finans"), QStringLiteral("add_payment")},
        {QStringLiteral("finans"), QStringLiteral("tahakkuk_gonder")},
        {QStringLiteral("geciskontrol"), QStringLiteral("turnstile_pass")},
        {QStringLiteral("sanalpos"), QStringLiteral("online_sale")},
        {QStringLiteral("sozlesme"), QStringLiteral("sozlesme_onaylandi")},
        {QStringLiteral("brinvale"), QStringLiteral("yetkili_onayi")},
    };
    return entries;
}

const QList<Entry> &schedules()
{
    static const QList<Entry> entries = {
        {QStringLiteral("musteri"), QStringLiteral("customer_birthday")},
        {QStringLiteral("abonelik"),
         QStringLiteral("paket_azalma"),
         {QStringLiteral("paketBitisGunLimit"), QStringLiteral("paketKrediLimit")}},
        {QStringLiteral("finans"),
         QStringLiteral("borc_hatirlatma"),
         {QStringLiteral("balance_limit")}},
        {QStringLiteral("finans"), QStringLiteral("tahakkuk_sorgula")},
        {QStringLiteral("geciskontrol"),
         QStringLiteral("gecilmeyen_gun_sorgusu"),
         {QStringLiteral("gunLimiti"), QStringLiteral("maxGunLimiti")}},
    };
    return entries;
}

const QList<Entry> &actions()
{
    static const QList<Entry> entries = {
        {QStringLiteral("notification"), QStringLiteral("send_notification")},
        {QStringLiteral("notification"), QStringLiteral("send_admin_notification")},
        {QStringLiteral("sms"), QStringLiteral("send_sms")},
        {QStringLiteral("brinvale"), QStringLiteral("send_api")},
    };
    return entries;
}

bool isPatternAllowed(const QString &pattern)
{
    if (refusedPatterns().contains(pattern))
        return false;
    // Splitting keeps empty parts, so a doubled space shows up as a field of its own: "0  9 * * *"
    // gives six fields with an empty second one, which the loop refuses.
    const QStringList fields = pattern.split(u' ');
    if (fields.size() != 6 || fields.at(0) != u"0")
        return false;
    // Fields 1 and 2 are the minute and the hour. "0 30 9 * * *" passes, while "0 0,30 9 * * *"
    // fails on the comma.
    for (int i : {1, 2}) {
        const QString &field = fields.at(i);
        if (field.isEmpty() || field.contains(u'*') || field.contains(u','))
            return false;
    }
    return fields.at(3) == u"*" && fields.at(4) == u"*" && fields.at(5) == u"*";
}

void checkDocument(const QJsonValue &document)
{
    if (!document.isObject())
        refuseShape(QStringLiteral("Akış belgesi (workflow) bir nesne olmalı."));
    // Measures the document written out again in compact form, so the sender's spacing and
    // indentation do not count. The size is in UTF-8 bytes, not characters: "ş" counts as two. A
    // document of exactly kMaxDocumentBytes passes.
    if (QJsonDocument(document.toObject()).toJson(QJsonDocument::Compact).size() >
        kMaxDocumentBytes)
        refuseShape(QStringLiteral("Akış belgesi 1 MB'tan büyük olamaz."));
    const QJsonValue eventValue = document.toObject().value(QStringLiteral("event"));
    if (!eventValue.isObject())
        refuseShape(QStringLiteral("Akış belgesinde tetik (event) bir nesne olmalı."));
    const QJsonObject event = eventValue.toObject();
    // A kind that is missing or not a string counts as "trigger", so such a document must carry a
    // known eventType.
    const QString kind = event.value(QStringLiteral("kind")).toString(QStringLiteral("trigger"));
    if (kind == u"cron") {
        const QString key = event.value(QStringLiteral("croneEvent")).toString();
        if (!findEntry(schedules(), key))
            refuseUnknown(QStringLiteral("Bilinmeyen zamanlanmış tetik: \"%1\".").arg(key));
        const QString pattern = event.value(QStringLiteral("cronePattern")).toString();
        if (!isPatternAllowed(pattern))
            refuseUnknown(QStringLiteral("Zamanlama günde bir kez olmalı; \"%1\" kabul edilmiyor.")
                              .arg(pattern));
        const QJsonValue payloads = event.value(QStringLiteral("payloads"));
        if (!payloads.isUndefined() && !payloads.isNull() && !payloads.isObject())
            refuseShape(QStringLiteral("Zamanlama değerleri (payloads) bir nesne olmalı."));
    } else if (kind == u"trigger") {
        const QString key = event.value(QStringLiteral("eventType")).toString();
        if (!findEntry(events(), key))
            refuseUnknown(QStringLiteral("Bilinmeyen tetik: \"%1\".").arg(key));
    } else {
        refuseUnknown(QStringLiteral("Bilinmeyen tetik türü: \"%1\".").arg(kind));
    }
    // Both kinds of event end here, so their steps follow the same rules, and an event without
    // steps is accepted.
    checkChildren(childList(event, QStringLiteral("children")), 1);
}

QJsonObject generatedDocument(int nodeCount)
{
    // Wait nodes under the event, each with an action below it, in rows of twenty pairs.
    QJsonArray children;
    // Each round adds two nodes, so an odd count is rounded down: 5 gives i = 0 and 2, which makes
    // two pairs or four nodes, while the name still says 5. A count below 2 gives an event without
    // children.
    for (int i = 0; i + 1 < nodeCount; i += 2) {
        const int pair = i / 2;
        // The integer remainder and quotient pick column and row. Pair 23 lands in column 3 of row
        // 1, at x = 100 + 3 * 240 = 820 and y = 500 + 330 = 830, with its action 160 lower at 990,
        // still above the next row at 1160.
        const double x = 100.0 + (pair % 20) * 240.0;
        const double y = 500.0 + (pair / 20) * 330.0;
        const QJsonObject action{
            {QStringLiteral("type"), QStringLiteral("action")},
            {QStringLiteral("label"), QStringLiteral("Bildirim %1").arg(pair + 1)},
            {QStringLiteral("config"),
             QJsonObject{{QStringLiteral("actionName"), QStringLiteral("send_notification")},
                         {QStringLiteral("actionModule"), QStringLiteral("notification")},
                         {QStringLiteral("params"),
                          QJsonObject{{QStringLiteral("userId"), QStringLiteral("{{userId}}")},
                                      {QStringLiteral("title"), QStringLiteral("Hoş geldiniz")},
                                      {QStringLiteral("message"),
                                       QStringLiteral("Merhaba {{nameSurname}}")}}}}},
            {QStringLiteral("x"), x},
            {QStringLiteral("y"), y + 160.0}};
        // The action is nested in its wait, so the tree stays two steps deep however large
        // nodeCount is; it grows in width only. Durations repeat from 1 to 5: pair 7 waits 1 + 7 %
        // 5 = 3 hours.
        children.append(
            QJsonObject{{QStringLiteral("type"), QStringLiteral("wait")},
                        {QStringLiteral("label"), QString()},
                        {QStringLiteral("config"),
                         QJsonObject{{QStringLiteral("duration"), 1 + pair % 5},
                                     {QStringLiteral("unit"), QStringLiteral("hours")}}},
                        {QStringLiteral("x"), x},
                        {QStringLiteral("y"), y},
                        {QStringLiteral("children"), QJsonArray{action}}});
    }
    return {{QStringLiteral("name"), QStringLiteral("Büyük akış (%1 adım)").arg(nodeCount)},
            {QStringLiteral("event"),
             QJsonObject{{QStringLiteral("kind"), QStringLiteral("trigger")},
                         {QStringLiteral("x"), 2400.0},
                         {QStringLiteral("y"), 150.0},
                         {QStringLiteral("children"), children},
                         {QStringLiteral("eventType"), QStringLiteral("create_customer")},
                         {QStringLiteral("eventModule"), QStringLiteral("musteri")}}}};
}

} // namespace standin::workflowcatalogue
