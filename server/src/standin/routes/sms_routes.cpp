// SMS, module path "sms": the dashboard, the log, the provider settings, the bulk send to
// filtered members (its choices, its preparation) and to a spreadsheet's numbers, the single
// send to a member, the credit and the provider's blacklist.
//
// Nothing leaves the machine: the provider is simulated. A send writes one outbox row a number
// ("SmsOutbox"), one log row ("SmsLog": the seven fields of the log report) and takes its
// credit ("SmsSaglayici"), all in one write transaction, once per "x-idempotency-key" (a repeat
// answers the first send; the key with another body is refused, 422). Blacklisted numbers are
// skipped and cost nothing. The SMS a message takes follow the client's own length rule
// (core/text/sms_text.h) on the trimmed text. A send is refused with nothing sent (400 or 409)
// for an empty message, no recipient, a number that is no Turkish mobile number, too little
// credit or the service switched off; the provider refusing (test control) answers 502.
//
// The settings need the club's update code (403 when it does not match). The provider password
// is stored only as a hash, never answered ("sifreKayitli" says one is stored) nor logged; an
// empty or missing "sifre" keeps it.
//
// In test mode "/__control/sms-provider" {accountNo, credit?, refuseNext?} sets the simulated
// provider's credit and makes its next send fail, and GET "/__control/sms-outbox" lists what
// every club has sent.

#include "core/text/sms_text.h"
#include "standin/body_readers.h"
#include "standin/guard.h"
#include "standin/idempotency.h"
#include "standin/password.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/bulk_recipients.h"
#include "standin/routes/stock_shared.h"
#include "standin/security_code.h"
#include "standin/standin_server.h"
#include "standin/users.h"
#include "standin/write_transaction.h"

#include <QDate>
#include <QJsonArray>
#include <QSet>
#include <algorithm>

namespace standin {
namespace sms {
namespace {

const QString kModule = QStringLiteral("sms");
const QString kPath = QStringLiteral("sms/");
const QString kSettingsClass = QStringLiteral("SmsAyar");
const QString kProviderClass = QStringLiteral("SmsSaglayici");
const QString kBlacklistClass = QStringLiteral("SmsKaraListe");
const QString kLogClass = QStringLiteral("SmsLog");
const QString kOutboxClass = QStringLiteral("SmsOutbox");
//! The one settings and provider record of a club.
const QString kClubRecord = QStringLiteral("club");

//! The months of the dashboard's chart, the present one included.
constexpr int kChartMonths = 6;
//! The longest message a send takes, in characters (far beyond six SMS).
constexpr int kMaxMessageLength = 2000;
//! The most numbers one send takes.
constexpr int kMaxRecipients = 100000;
//! Far above what a club sends; the store's queries need a limit.
constexpr int kMaxRows = 1'000'000;

// ---- the guards
// ----------------------------------------------------------------------------------

Guard permission(const QString &code)
{
    return Guard::permission(kModule, code, QStringLiteral("Bu SMS işlemi için yetkiniz yok."));
}

//! The credit answers the sending pages too: each shows it before a send.
Guard creditGuard()
{
    return Guard::anyPermission(kModule,
                                {QStringLiteral("smsKrediSorgula"), QStringLiteral("topluSms"),
                                 QStringLiteral("bireyselSms")},
                                QStringLiteral("Bu SMS işlemi için yetkiniz yok."));
}

// ---- the club's records
// --------------------------------------------------------------------------

QList<Record> allOf(const RequestContext &context, const QString &className)
{
    ListQuery query;
    query.limit = kMaxRows;
    return context.store->list(context.accountNo, className, query);
}

QJsonObject settingsOf(const RequestContext &context)
{
    const auto record = context.store->get(context.accountNo, kSettingsClass, kClubRecord);
    return record ? record->fields : QJsonObject();
}

qint64 creditOf(const RequestContext &context)
{
    const auto record = context.store->get(context.accountNo, kProviderClass, kClubRecord);
    return record ? record->fields.value(QStringLiteral("kredi")).toInteger() : 0;
}

bool serviceOn(const RequestContext &context)
{
    return settingsOf(context).value(QStringLiteral("status")).toBool(false);
}

QSet<QString> blacklistOf(const RequestContext &context)
{
    QSet<QString> numbers;
    for (const Record &entry : allOf(context, kBlacklistClass))
        numbers.insert(entry.fields.value(QStringLiteral("gsmNo")).toString());
    return numbers;
}

std::optional<Record> blacklistEntry(const RequestContext &context, const QString &gsmNo)
{
    for (const Record &entry : allOf(context, kBlacklistClass)) {
        if (entry.fields.value(QStringLiteral("gsmNo")).toString() == gsmNo)
            return entry;
    }
    return std::nullopt;
}

//! A member's mobile number as the record holds it: "gsmNo", else "phone".
QString numberOf(const QJsonObject &member)
{
    const QString gsmNo = member.value(QStringLiteral("gsmNo")).toString().trimmed();
    return gsmNo.isEmpty() ? member.value(QStringLiteral("phone")).toString().trimmed() : gsmNo;
}

//! When a log row was written: a seeded row's days from the seeding, else its creation.
QDateTime sentAt(const Record &row)
{
    return stock::skTime(row);
}

// ---- the rules of a send
// -------------------------------------------------------------------------

//! The trimmed message; 400 for an empty one.
QString requireMessage(const RequestContext &context)
{
    // The reader refuses a value that is no text and one that is too long; missing, empty or
    // blank is the one refusal the pages show.
    const QString message =
        optionalText(context.body, QStringLiteral("message"), {.maxLength = kMaxMessageLength})
            .value_or(QString());
    if (message.isEmpty())
        throw Refusal(400, QStringLiteral("Mesaj boş olamaz."));
    return message;
}

int smsCountOf(const QString &trimmedMessage)
{
    return core::SmsText::measure(trimmedMessage).smsCount;
}

void requireServiceOn(const RequestContext &context)
{
    if (!serviceOn(context))
        throw Refusal(409, QStringLiteral("SMS servisi kapalı; ayarlardan etkinleştirin."));
}

//! A number as the spreadsheet rule reads it; 400 for one it refuses, naming its place in the
//! list (`position` from 1; 0 for a single number), never the number itself.
QString requireMobile(const QString &text, qsizetype position = 0)
{
    const QString number = core::SmsText::mobileNumberOf(text);
    if (number.isEmpty())
        throw Refusal(
            400,
            position > 0
                ? QStringLiteral("Geçersiz cep telefonu numarası (%1. sıradaki).").arg(position)
                : QStringLiteral("Geçersiz cep telefonu numarası."));
    return number;
}

struct Sent
{
    int recipients = 0;
    int skipped = 0;
    qint64 creditUsed = 0;
};

//! The simulated provider's send, inside the caller's transaction: checks the credit for the
//! numbers not blacklisted, writes their outbox rows and the log row, takes the credit.
//! `numbers` are normal forms, each once.
Sent deliver(const RequestContext &context, const QString &message, const QStringList &numbers,
             const QString &kind, const QString &memberId = {})
{
    requireServiceOn(context);
    const QSet<QString> blacklist = blacklistOf(context);
    QStringList delivered;
    for (const QString &number : numbers) {
        if (!blacklist.contains(number))
            delivered.append(number);
    }
    if (delivered.isEmpty())
        throw Refusal(409, QStringLiteral("Numaraların tümü SMS kara listesinde; mesaj "
                                          "gönderilmedi."));
    const int perMessage = smsCountOf(message);
    const qint64 needed = qint64(perMessage) * delivered.size();
    const qint64 credit = creditOf(context);
    if (credit < needed)
        throw Refusal(409, QStringLiteral("SMS krediniz yetersiz: %1 SMS gerekiyor, %2 SMS "
                                          "krediniz var.")
                               .arg(needed)
                               .arg(credit));
    const auto provider = context.store->get(context.accountNo, kProviderClass, kClubRecord);
    const Record log = context.store->create(
        context.accountNo, kLogClass,
        {{QStringLiteral("message"), message},
         {QStringLiteral("status"), QStringLiteral("gonderildi")},
         {QStringLiteral("result"), QStringLiteral("%1 numaraya gönderildi, %2 numara kara listede")
                                        .arg(delivered.size())
                                        .arg(numbers.size() - delivered.size())},
         {QStringLiteral("aliciSayisi"), delivered.size()},
         {QStringLiteral("messageLength"), core::SmsText::measure(message).charCount},
         {QStringLiteral("kullanilanKredi"), needed},
         {QStringLiteral("tur"), kind},
         {QStringLiteral("sentBy"), context.caller.objectId}});
    for (const QString &number : delivered) {
        QJsonObject row{{QStringLiteral("gsmNo"), number},
                        {QStringLiteral("message"), message},
                        {QStringLiteral("logId"), log.objectId}};
        if (!memberId.isEmpty())
            row.insert(QStringLiteral("userId"), memberId);
        context.store->create(context.accountNo, kOutboxClass, row);
    }
    const QJsonObject spent{{QStringLiteral("kredi"), credit - needed}};
    if (provider)
        context.store->update(context.accountNo, kProviderClass, kClubRecord, spent);
    else
        context.store->create(context.accountNo, kProviderClass, spent, kClubRecord);
    return {.recipients = int(delivered.size()),
            .skipped = int(numbers.size() - delivered.size()),
            .creditUsed = needed};
}

//! The provider's refusal that a test asked for: spent at once, before any write, so that the
//! send it refuses leaves nothing behind and the same send may be tried again.
void refuseWhenAsked(const RequestContext &context)
{
    WriteTransaction transaction(*context.store);
    const auto provider = context.store->get(context.accountNo, kProviderClass, kClubRecord);
    if (!provider || !provider->fields.value(QStringLiteral("refuseNext")).toBool())
        return;
    context.store->update(context.accountNo, kProviderClass, kClubRecord,
                          {{QStringLiteral("refuseNext"), false}});
    transaction.commit();
    throw Refusal(502,
                  QStringLiteral("SMS sağlayıcısı gönderimi reddetti; hiçbir mesaj gönderilmedi."));
}

Reply sentReply(const Sent &sent)
{
    return ok({{QStringLiteral("aliciSayisi"), sent.recipients},
               {QStringLiteral("karaListedeAtlanan"), sent.skipped},
               {QStringLiteral("kullanilanKredi"), sent.creditUsed}});
}

Reply once(const RequestContext &context, const QString &route,
           const std::function<Reply(const WriteTransaction &)> &write)
{
    return idempotency::runIdempotent(context, idempotency::keyOf(context), route, write);
}

// ---- the dashboard and the log
// -------------------------------------------------------------------

QString monthName(int month)
{
    static const QStringList kNames{
        QStringLiteral("Ocak"),   QStringLiteral("Şubat"),   QStringLiteral("Mart"),
        QStringLiteral("Nisan"),  QStringLiteral("Mayıs"),   QStringLiteral("Haziran"),
        QStringLiteral("Temmuz"), QStringLiteral("Ağustos"), QStringLiteral("Eylül"),
        QStringLiteral("Ekim"),   QStringLiteral("Kasım"),   QStringLiteral("Aralık")};
    return kNames.value(month - 1);
}

Reply home(const RequestContext &context)
{
    const QDate today = QDate::currentDate();
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(1 - kChartMonths);
    QList<qint64> months(kChartMonths, 0);
    qint64 total = 0;
    for (const Record &row : allOf(context, kLogClass)) {
        const qint64 used = row.fields.value(QStringLiteral("kullanilanKredi")).toInteger();
        total += used;
        const QDate day = sentAt(row).date();
        const int index = (day.year() - first.year()) * 12 + day.month() - first.month();
        if (index >= 0 && index < kChartMonths)
            months[index] += used;
    }
    QJsonArray chart;
    for (int i = 0; i < kChartMonths; ++i)
        chart.append(
            QJsonObject{{QStringLiteral("month_name"), monthName(first.addMonths(i).month())},
                        {QStringLiteral("total_sms"), months.at(i)}});
    return ok({{QStringLiteral("kredi"), QString::number(creditOf(context))},
               {QStringLiteral("toplam"), QString::number(total)},
               {QStringLiteral("altiaylik"), chart}});
}

//! A period bound of the query: none for an empty or bare key, 400 for one that is no date.
QDateTime periodBound(const RequestContext &context, const QString &key)
{
    const QString text = context.query.queryItemValue(key, QUrl::FullyDecoded).trimmed();
    if (text.isEmpty() || text == u"null")
        return {};
    const QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!moment.isValid())
        throw Refusal(400, QStringLiteral("Tarih okunamadı: ISO-8601 biçiminde olmalıdır."));
    return moment;
}

Reply log(const RequestContext &context)
{
    const QueryPage page = queryPage(context.query);
    const QDateTime start = periodBound(context, QStringLiteral("startDate"));
    const QDateTime end = periodBound(context, QStringLiteral("expiryDate"));
    QList<std::pair<QDateTime, Record>> rows;
    for (const Record &row : allOf(context, kLogClass)) {
        const QDateTime at = sentAt(row);
        if ((!start.isValid() || at >= start) && (!end.isValid() || at <= end))
            rows.append({at, row});
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto &a, const auto &b) { return a.first > b.first; });
    QJsonArray items;
    for (qsizetype i = page.begin(rows.size()); i < page.end(rows.size()); ++i) {
        const Record &row = rows.at(i).second;
        QJsonObject item{
            {QStringLiteral("__className"), kLogClass},
            {QStringLiteral("objectId"), row.objectId},
            {QStringLiteral("createdAt"), rows.at(i).first.toUTC().toString(Qt::ISODateWithMs)}};
        for (const QString &key :
             {QStringLiteral("message"), QStringLiteral("status"), QStringLiteral("result"),
              QStringLiteral("aliciSayisi"), QStringLiteral("messageLength"),
              QStringLiteral("kullanilanKredi")}) {
            if (row.fields.contains(key))
                item.insert(key, row.fields.value(key));
        }
        items.append(item);
    }
    return ok({{QStringLiteral("items"), items}, {QStringLiteral("totalCount"), rows.size()}});
}

// ---- the provider settings
// -----------------------------------------------------------------------

Reply settings(const RequestContext &context)
{
    const QJsonObject stored = settingsOf(context);
    const QJsonObject config{
        {QStringLiteral("status"), stored.value(QStringLiteral("status")).toBool(false)},
        {QStringLiteral("baslik"), stored.value(QStringLiteral("baslik")).toString()},
        {QStringLiteral("kullaniciAdi"), stored.value(QStringLiteral("kullaniciAdi")).toString()},
        {QStringLiteral("redSmsKod"), stored.value(QStringLiteral("redSmsKod")).toString()},
        {QStringLiteral("redSmsNumara"), stored.value(QStringLiteral("redSmsNumara")).toString()},
        {QStringLiteral("sifreKayitli"),
         !stored.value(QStringLiteral("sifreHash")).toString().isEmpty()}};
    return ok({{QStringLiteral("config"), config}});
}

Reply updateSettings(const RequestContext &context)
{
    const QJsonObject &body = context.body;
    const QString code = body.value(QStringLiteral("updateCode")).toString().trimmed();
    const QString storedCode =
        settingsOf(context).value(QStringLiteral("updateKodHash")).toString();
    requireSecurityCode(context, code, storedCode, 403, QStringLiteral("Güncelleme kodu hatalı."));
    const bool status = requireBool(body, QStringLiteral("status"));
    QJsonObject changes{{QStringLiteral("status"), status}};
    // A key left out keeps its stored value; an empty text clears it.
    for (const QString &key : {QStringLiteral("baslik"), QStringLiteral("kullaniciAdi"),
                               QStringLiteral("redSmsKod"), QStringLiteral("redSmsNumara")}) {
        if (const std::optional<QString> sent =
                optionalText(body, key, {.maxLength = textlimit::kName}))
            changes.insert(key, *sent);
    }
    const std::optional<QString> secret =
        optionalText(body, QStringLiteral("sifre"), {.maxLength = textlimit::kName});
    if (secret && !secret->isEmpty())
        changes.insert(QStringLiteral("sifreHash"), password::hash(*secret));
    WriteTransaction transaction(*context.store);
    if (context.store->get(context.accountNo, kSettingsClass, kClubRecord))
        context.store->update(context.accountNo, kSettingsClass, kClubRecord, changes);
    else
        context.store->create(context.accountNo, kSettingsClass, changes, kClubRecord);
    transaction.commit();
    return ok();
}

// ---- bulk: to filtered members and to a spreadsheet's numbers
// ---------------------------------

Reply bulkChoices(const RequestContext &context)
{
    const QJsonObject stored = settingsOf(context);
    return ok({{QStringLiteral("meslekler"), bulk::recordsJson(context, bulk::kProfessionClass)},
               {QStringLiteral("gruplar"), bulk::recordsJson(context, bulk::kCustomerGroupClass)},
               {QStringLiteral("paketler"), bulk::recordsJson(context, bulk::kPackageClass)},
               {QStringLiteral("redSmsKod"), stored.value(QStringLiteral("redSmsKod")).toString()},
               {QStringLiteral("redSmsNumara"),
                stored.value(QStringLiteral("redSmsNumara")).toString()}});
}

Reply bulkPrepare(const RequestContext &context)
{
    const QString message = requireMessage(context);
    const bulk::BulkFilter filter = bulk::BulkFilter::read(context.body);
    requireServiceOn(context);
    QJsonArray recipients;
    for (const Record &user : bulk::matchingMembers(context, filter)) {
        // The number as the member record holds it; the page marks a member without one.
        recipients.append(QJsonObject{{QStringLiteral("objectId"), user.objectId},
                                      {QStringLiteral("name"), bulk::memberName(user.fields)},
                                      {QStringLiteral("gsmNo"), numberOf(user.fields)},
                                      {QStringLiteral("__className"), users::kClassName}});
    }
    return ok({{QStringLiteral("smsCount"), smsCountOf(message)},
               {QStringLiteral("creditCount"), creditOf(context)},
               {QStringLiteral("users"), recipients}});
}

Reply sheetPrepare(const RequestContext &context)
{
    const QString message = requireMessage(context);
    requireServiceOn(context);
    return ok({{QStringLiteral("smsCount"), smsCountOf(message)},
               {QStringLiteral("creditCount"), creditOf(context)}});
}

Reply bulkSend(const RequestContext &context)
{
    const QString message = requireMessage(context);
    const QJsonArray list =
        requireList(context.body, QStringLiteral("phoneNumbers"),
                    {.nonEmpty = true,
                     .refusal = QStringLiteral("SMS gönderilecek en az bir numara olmalıdır.")});
    if (list.size() > kMaxRecipients)
        return error(400, QStringLiteral("Bir seferde en fazla %1 numaraya SMS gönderilebilir.")
                              .arg(kMaxRecipients));
    QStringList numbers;
    QSet<QString> seen;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QJsonValue entry = list.at(i);
        if (!entry.isString())
            return error(400, QStringLiteral("Telefon numaraları metin olmalıdır."));
        const QString number = requireMobile(entry.toString(), i + 1);
        if (!seen.contains(number)) {
            seen.insert(number);
            numbers.append(number);
        }
    }
    refuseWhenAsked(context);
    return once(context, QStringLiteral("POST sms/toplu-sms-gonder"),
                [&](const WriteTransaction &) {
                    return sentReply(deliver(context, message, numbers, QStringLiteral("toplu")));
                });
}

// ---- one member
// ----------------------------------------------------------------------------------

Reply singleSend(const RequestContext &context)
{
    const QString message = requireMessage(context);
    const QString memberId = context.param(QStringLiteral("userId"));
    const auto member = context.store->get(context.accountNo, users::kClassName, memberId);
    if (!member || !bulk::isMember(*member))
        return error(404, QStringLiteral("Üye bulunamadı."));
    Guard::requireBranch(context, bulk::referenceId(member->fields, QStringLiteral("branchId")));
    const QString number = core::SmsText::mobileNumberOf(numberOf(member->fields));
    if (number.isEmpty())
        return error(400, QStringLiteral("Üyenin geçerli bir cep telefonu numarası yok."));
    refuseWhenAsked(context);
    return once(context, QStringLiteral("POST sms/gonder"), [&](const WriteTransaction &) {
        if (blacklistOf(context).contains(number))
            throw Refusal(409, QStringLiteral("Üyenin numarası SMS kara listesinde; mesaj "
                                              "gönderilmedi."));
        return sentReply(
            deliver(context, message, {number}, QStringLiteral("bireysel"), member->objectId));
    });
}

// ---- the credit
// ----------------------------------------------------------------------------------

Reply credit(const RequestContext &context)
{
    const QJsonObject stored = settingsOf(context);
    return ok({{QStringLiteral("kredi"), QString::number(creditOf(context))},
               {QStringLiteral("redSmsKod"), stored.value(QStringLiteral("redSmsKod")).toString()},
               {QStringLiteral("redSmsNumara"),
                stored.value(QStringLiteral("redSmsNumara")).toString()}});
}

// ---- the blacklist
// -------------------------------------------------------------------------------

QString requireBlacklistNumber(const QJsonValue &value)
{
    const QString text = value.isString()   ? value.toString().trimmed()
                         : value.isDouble() ? QString::number(value.toInteger())
                                            : QString();
    if (text.isEmpty())
        throw Refusal(400, QStringLiteral("GSM numarası boş olamaz."));
    return requireMobile(text);
}

Reply blacklist(const RequestContext &context)
{
    QStringList numbers;
    for (const Record &entry : allOf(context, kBlacklistClass))
        numbers.append(entry.fields.value(QStringLiteral("gsmNo")).toString());
    numbers.sort();
    return ok({{QStringLiteral("status"), true},
               {QStringLiteral("items"), QJsonArray::fromStringList(numbers)}});
}

Reply blacklistAdd(const RequestContext &context)
{
    const QString number = requireBlacklistNumber(context.body.value(QStringLiteral("gsmNo")));
    WriteTransaction transaction(*context.store);
    if (blacklistEntry(context, number))
        return error(409, QStringLiteral("Bu numara zaten kara listede."));
    context.store->create(
        context.accountNo, kBlacklistClass,
        {{QStringLiteral("gsmNo"), number}, {QStringLiteral("addedBy"), context.caller.objectId}});
    transaction.commit();
    return ok();
}

// The number comes in the query, as a DELETE's parameters do; one left in a body is not read.
Reply blacklistRemove(const RequestContext &context)
{
    const QString number = requireBlacklistNumber(
        context.query.queryItemValue(QStringLiteral("gsmNo"), QUrl::FullyDecoded));
    WriteTransaction transaction(*context.store);
    const auto entry = blacklistEntry(context, number);
    if (!entry)
        return error(409, QStringLiteral("Bu numara kara listede değil."));
    context.store->remove(context.accountNo, kBlacklistClass, entry->objectId);
    transaction.commit();
    return ok();
}

// ---- test control
// --------------------------------------------------------------------------------

// {"accountNo", "credit"?: whole number >= 0, "refuseNext"?: bool} → {"credit", "refuseNext"}
Reply controlProvider(StandinServer &server, const QJsonObject &body)
{
    const QString accountNo = requireClub(server.store(), body);
    QJsonObject changes;
    if (const auto amount = optionalInt(body, QStringLiteral("credit"), {.min = 0}))
        changes.insert(QStringLiteral("kredi"), *amount);
    if (const auto refuse = optionalBool(body, QStringLiteral("refuseNext")))
        changes.insert(QStringLiteral("refuseNext"), *refuse);
    RecordStore &store = server.store();
    WriteTransaction transaction(store);
    std::optional<Record> provider = store.get(accountNo, kProviderClass, kClubRecord);
    if (provider)
        provider = store.update(accountNo, kProviderClass, kClubRecord, changes);
    else
        provider = store.create(accountNo, kProviderClass, changes, kClubRecord);
    transaction.commit();
    return ok(
        {{QStringLiteral("credit"), provider->fields.value(QStringLiteral("kredi")).toInteger()},
         {QStringLiteral("refuseNext"),
          provider->fields.value(QStringLiteral("refuseNext")).toBool()}});
}

// Every club's outbox, oldest first: {"accountNo", "gsmNo", "message", "logId", "userId"?}.
Reply controlOutbox(StandinServer &server, const QJsonObject &)
{
    QList<Record> rows = server.store().listInAnyTenant(kOutboxClass);
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Record &a, const Record &b) { return a.createdAt < b.createdAt; });
    QJsonArray list;
    for (const Record &row : rows) {
        QJsonObject entry = row.fields;
        entry.insert(QStringLiteral("accountNo"), row.tenant);
        list.append(entry);
    }
    return okList(list);
}

void registerSmsRoutes(RouteSetup &setup)
{
    Router &routes = setup.routes;
    routes.add("GET", kPath + QStringLiteral("home"), home,
               permission(QStringLiteral("homeContent")));
    routes.add("GET", kPath + QStringLiteral("log"), log,
               Guard::permission(QStringLiteral("svsms"), QStringLiteral("smsLog"),
                                 QStringLiteral("SMS loglarını görme yetkiniz yok.")));
    routes.add("GET", kPath + QStringLiteral("sms-ayar-sorgula"), settings,
               permission(QStringLiteral("smsAyarlari")));
    routes.add("PATCH", kPath + QStringLiteral("sms-ayar-guncelle"), updateSettings,
               permission(QStringLiteral("smsAyarlari")));
    routes.add("GET", kPath + QStringLiteral("toplu-sms-hazirla"), bulkChoices,
               permission(QStringLiteral("topluSms")));
    routes.add("POST", kPath + QStringLiteral("toplu-sms-gonderim-hazirla"), bulkPrepare,
               permission(QStringLiteral("topluSms")));
    routes.add("POST", kPath + QStringLiteral("excel-toplu-sms-gonderim-hazirla"), sheetPrepare,
               permission(QStringLiteral("topluSms")));
    routes.add("POST", kPath + QStringLiteral("toplu-sms-gonder"), bulkSend,
               permission(QStringLiteral("topluSms")));
    routes.add("POST", kPath + QStringLiteral("gonder/:userId"), singleSend,
               permission(QStringLiteral("bireyselSms")));
    routes.add("GET", kPath + QStringLiteral("kredi-sorgula"), credit, creditGuard());
    // The home page's blacklist entry asks for the credit key, so the routes do too.
    routes.add("GET", kPath + QStringLiteral("kara-liste-sorgulama"), blacklist,
               permission(QStringLiteral("smsKrediSorgula")));
    routes.add("POST", kPath + QStringLiteral("kara-liste-ekle"), blacklistAdd,
               permission(QStringLiteral("smsKrediSorgula")));
    routes.add("DELETE", kPath + QStringLiteral("kara-liste-cikart"), blacklistRemove,
               permission(QStringLiteral("smsKrediSorgula")));

    setup.registerTestControlAction(QStringLiteral("sms-provider"), "POST", controlProvider);
    setup.registerTestControlAction(QStringLiteral("sms-outbox"), "GET", controlOutbox);
}

const RouteFile registered{"sms", &registerSmsRoutes};

} // namespace
} // namespace sms
} // namespace standin
