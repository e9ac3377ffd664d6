// The membership module's readers of server records: package groups (packetGroupFromServer, the
// filters and figures of the groups page, the display keys, the weekly time limits in "data",
// the create and update bodies, the record dates), campaigns (kampanyaFormOf, kampanyaRefusal,
// kampanyaFieldsOf and the body they send, the card's lines) and the time texts of the time-limit
// picker (parsePickerTime, pickerStartTime, formatPickerTime), the rows the category list keeps
// of a reply (its notifier reads them inside its load), the package catalogue's row texts, the
// typed sale price and the membership dashboard's reading.
// Properties:
//   - a group record has exactly its keys, each of the kind it keeps, and reading it again
//     changes nothing; the filters keep the order and let through only what passes them; the
//     figures count what was shown; the display keys follow the gender and the time-limit flag;
//   - a group's update body is a fixed point: the editor's form of a record, sent, stored as the
//     server stores it and loaded into the form again, gives the same body; so is the create
//     body, and neither carries time limits while the time limit is off;
//   - picked times written into the time limits are "HH:mm" texts that read back as the times
//     picked; a time text reads as a real time of day or not at all, and a read time is written
//     as "HH:mm" and reads back as itself; a time that is no time of day is written as "";
//   - a record date is formatted as "dd-MM-yyyy" or not at all, and every ISO text is formatted;
//   - a campaign's stored dates read as valid local times or not at all; its numbers go out
//     within their ranges; a refusal names the input it belongs to; what a campaign sends is a
//     fixed point (stored and read again it sends the same), and a form that could be sent can
//     be sent again after the round trip; the card's discount line follows the kind;
//   - a list keeps exactly the objects of a successful reply's "results", in order, and nothing
//     with a reason after a failed one; every catalogue text of a row is made without failing;
//     a typed price is an amount above zero or refused with a reason; the dashboard's counts are
//     finite, its groups hold no more entries than the reply and its bar weights stay in 0..100.
// Input: JSON. Every object found (the document, its "result", and the objects of a "results"
// list or of a top-level array) is read both as a group and as a campaign, and the input is the
// reply of both lists; every text in the document, and the whole input as text, is read as a
// picker time. The first two bytes of the input (whatever they are) also give a time of day that
// is written and read back.

#include "core/api/api_request.h"
#include "fuzz_support.h"
#include "module/abonelik/api/abonelik_wire.h"
#include "module/abonelik/model/catalogue_texts.h"
#include "module/abonelik/model/group_time_limits.h"
#include "module/abonelik/model/home_dashboard.h"
#include "module/abonelik/model/kampanya_record.h"
#include "module/abonelik/model/packet_group_record.h"
#include "module/abonelik/notifier/packet_group_notifier.h"
#include "module/abonelik/public/paket_kategorileri.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <cmath>
#include <memory>

using namespace abonelik;

namespace {

const QStringList &membershipFuzzGroupKeys()
{
    static const QStringList keys{"objectId",   "name",      "gender",        "useTimeLimit",
                                  "data",       "passlimit", "remove",        "branchIdList",
                                  "createdAt",  "updatedAt", "createdUserId", "updatedUserId",
                                  "__className"};
    return keys;
}

bool membershipFuzzIsHhMm(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]$"));
    return pattern.match(text).hasMatch();
}

// The records of the input: the result map, the objects of its "results" list and of a
// top-level array.
QList<QJsonObject> membershipFuzzRecords(const QJsonDocument &document)
{
    QList<QJsonObject> records;
    QJsonArray list;
    if (document.isArray()) {
        list = document.array();
    } else if (document.isObject()) {
        QJsonObject object = document.object();
        const QJsonValue result = object.value(QLatin1String("result"));
        if (result.isObject())
            object = result.toObject();
        records.append(object);
        list = document.object().value(QLatin1String("results")).toArray();
    }
    for (const QJsonValue &value : std::as_const(list)) {
        if (value.isObject())
            records.append(value.toObject());
    }
    return records;
}

// Every text of the document, keys included, to a bounded depth.
void membershipFuzzTexts(const QJsonValue &value, QStringList &texts, int depth = 0)
{
    if (depth > 8 || texts.size() > 256)
        return;
    if (value.isString()) {
        texts.append(value.toString());
    } else if (value.isArray()) {
        for (const QJsonValue &item : value.toArray())
            membershipFuzzTexts(item, texts, depth + 1);
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            texts.append(it.key());
            membershipFuzzTexts(it.value(), texts, depth + 1);
        }
    }
}

// ---- time texts

void membershipFuzzTimeText(const QString &text)
{
    const std::optional<QTime> read = parsePickerTime(text);
    const QTime fallback(9, 30);
    if (!read) {
        FUZZ_CHECK(pickerStartTime(text, fallback) == fallback);
        return;
    }
    FUZZ_CHECK(read->isValid() && read->second() == 0 && read->msec() == 0);
    FUZZ_CHECK(pickerStartTime(text, fallback) == *read);
    const QString written = formatPickerTime(*read);
    FUZZ_CHECK(membershipFuzzIsHhMm(written));
    FUZZ_CHECK(parsePickerTime(written) == read);
}

void membershipFuzzTimeOfDay(uint8_t hour, uint8_t minute)
{
    const QTime time(hour, minute);
    const QString written = formatPickerTime(time);
    if (!QTime::isValid(hour, minute, 0)) {
        FUZZ_CHECK(written.isEmpty());
        return;
    }
    FUZZ_CHECK(membershipFuzzIsHhMm(written));
    FUZZ_CHECK(parsePickerTime(written) == time);
}

void membershipFuzzDayKey(const QString &key)
{
    const bool isDay = groupDayKeys().contains(key);
    FUZZ_CHECK((getDayName(key) != key) == isDay);
    FUZZ_CHECK((getDayShort(key) != key) == isDay);
}

// ---- package groups

void membershipFuzzRecordDate(const QJsonValue &value)
{
    const QString text = formatPacketGroupDate(value);
    if (value.isString() &&
        QDateTime::fromString(value.toString().trimmed(), Qt::ISODateWithMs).isValid())
        FUZZ_CHECK(!text.isEmpty());
    if (text.isEmpty())
        return;
    // A year of four digits reads back; local time may carry the very first or last day
    // of Qt's ISO range into a year of another width.
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{2}-[0-9]{2}-(-?[0-9]+)$"));
    const QRegularExpressionMatch match = pattern.match(text);
    FUZZ_CHECK(match.hasMatch());
    if (match.captured(1).size() == 4 && match.captured(1) != QLatin1String("0000"))
        FUZZ_CHECK(QDate::fromString(text, QStringLiteral("dd-MM-yyyy")).isValid());
}

void membershipFuzzGroupRecord(const QJsonObject &server, const QJsonObject &record)
{
    FUZZ_CHECK(record.keys().size() == membershipFuzzGroupKeys().size());
    for (const QString &key : membershipFuzzGroupKeys())
        FUZZ_CHECK(record.contains(key));
    FUZZ_CHECK(record.value(QLatin1String("name")).isString());
    FUZZ_CHECK(record.value(QLatin1String("useTimeLimit")).isBool());
    FUZZ_CHECK(record.value(QLatin1String("remove")).isBool());
    for (const char *key : {"data", "passlimit"}) {
        const QJsonValue value = record.value(QLatin1String(key));
        FUZZ_CHECK(value.isObject() || value.isNull());
    }
    const QJsonValue branches = record.value(QLatin1String("branchIdList"));
    FUZZ_CHECK(branches.isArray() || branches.isNull());
    for (const char *key :
         {"objectId", "createdAt", "updatedAt", "createdUserId", "updatedUserId", "__className"}) {
        const QJsonValue value = record.value(QLatin1String(key));
        FUZZ_CHECK(value.isString() || value.isNull());
    }
    FUZZ_CHECK(packetGroupFromServer(record) == record);

    const std::optional<QString> gender = packetGroupGender(record.value(QLatin1String("gender")));
    FUZZ_CHECK(!gender || *gender == QLatin1String("true") || *gender == QLatin1String("false"));
    const QString textKey = genderTextKey(record.value(QLatin1String("gender")));
    const QString iconName = genderIconName(record.value(QLatin1String("gender")));
    if (!gender)
        FUZZ_CHECK(textKey == QLatin1String("tumu") && iconName == QLatin1String("people"));
    else if (*gender == QLatin1String("true"))
        FUZZ_CHECK(textKey == QLatin1String("kadin") && iconName == QLatin1String("female"));
    else
        FUZZ_CHECK(textKey == QLatin1String("erkek") && iconName == QLatin1String("male"));
    FUZZ_CHECK((timeLimitTextKey(record.value(QLatin1String("useTimeLimit"))) ==
                QLatin1String("var")) == record.value(QLatin1String("useTimeLimit")).toBool());

    const std::optional<QJsonObject> passlimit = packetGroupPasslimit(record);
    FUZZ_CHECK(passlimit.has_value() == record.value(QLatin1String("data"))
                                            .toObject()
                                            .value(QLatin1String("passlimit"))
                                            .isObject());

    membershipFuzzRecordDate(server.value(QLatin1String("createdAt")));
    membershipFuzzRecordDate(server.value(QLatin1String("updatedAt")));
}

// The filters let through, in order, exactly the groups that pass them.
void membershipFuzzFilters(const QList<QJsonObject> &groups, const PacketGroupFilters &filters)
{
    const QList<QJsonObject> shown = filterPacketGroups(groups, filters);
    qsizetype next = 0;
    for (const QJsonObject &group : groups) {
        const QString name = group.value(QLatin1String("name")).toString();
        const bool passes =
            (filters.searchQuery.isEmpty() ||
             name.toLower().contains(filters.searchQuery.toLower())) &&
            (!filters.gender ||
             packetGroupGender(group.value(QLatin1String("gender"))) == filters.gender) &&
            (!filters.timeLimit ||
             group.value(QLatin1String("useTimeLimit")).toBool(false) == *filters.timeLimit);
        if (passes) {
            FUZZ_CHECK(next < shown.size() && shown.at(next) == group);
            ++next;
        }
    }
    FUZZ_CHECK(next == shown.size());

    const PacketGroupStats stats = packetGroupStats(groups, shown);
    FUZZ_CHECK(stats.total == groups.size() && stats.shown == shown.size());
    FUZZ_CHECK(stats.women >= 0 && stats.women <= stats.shown);
    FUZZ_CHECK(stats.timeLimited >= 0 && stats.timeLimited <= stats.shown);
    if (filters.gender == QStringLiteral("false"))
        FUZZ_CHECK(stats.women == 0);
    if (filters.gender == QStringLiteral("true"))
        FUZZ_CHECK(stats.women == stats.shown);
    if (filters.timeLimit)
        FUZZ_CHECK(stats.timeLimited == (*filters.timeLimit ? stats.shown : 0));
}

// The record as the server keeps it after a create or an update with `body`: a carried key
// replaces the stored value, null removes it.
QJsonObject membershipFuzzStored(QJsonObject stored, const core::OrderedJsonObject &body)
{
    const QJsonObject sent = body.toObject();
    for (auto it = sent.begin(); it != sent.end(); ++it) {
        if (it.value().isNull())
            stored.remove(it.key());
        else
            stored.insert(it.key(), it.value());
    }
    return stored;
}

void membershipFuzzBody(const QJsonObject &form, const core::OrderedJsonObject &body, bool isUpdate)
{
    const QStringList keys = body.keys();
    FUZZ_CHECK(keys.size() >= 3 && keys.at(0) == QLatin1String("name") &&
               keys.at(1) == QLatin1String("gender") &&
               keys.at(2) == QLatin1String("useTimeLimit"));
    FUZZ_CHECK(keys.size() == 3 || (keys.size() == 4 && keys.at(3) == QLatin1String("data")));
    FUZZ_CHECK(!isUpdate || keys.size() == 4);
    const QJsonObject sent = body.toObject();
    const QJsonValue gender = sent.value(QLatin1String("gender"));
    FUZZ_CHECK(gender.isString() || gender.isNull());
    const QJsonValue data = sent.value(QLatin1String("data"));
    FUZZ_CHECK(data.isObject() || data.isNull() || data.isUndefined());
    if (data.isObject())
        FUZZ_CHECK(!data.toObject().isEmpty());
    const bool useTimeLimit = sent.value(QLatin1String("useTimeLimit")).toBool();
    const QJsonValue sentLimits = data.toObject().value(QLatin1String("passlimit"));
    const QJsonValue formLimits = form.value(QLatin1String("passlimit"));
    if (useTimeLimit && formLimits.isObject())
        FUZZ_CHECK(sentLimits == formLimits);
    else
        FUZZ_CHECK(sentLimits.isUndefined());
}

// Picked time windows written into the time limits of the editor's form, as the picker does.
void membershipFuzzPickTimes(PacketGroupNotifier &editor, const QStringList &texts)
{
    if (!editor.formData.value(QLatin1String("passlimit")).isObject() || texts.isEmpty())
        return;
    const QTime start = pickerStartTime(texts.first(), QTime(8, 0));
    const QTime expiry = pickerStartTime(texts.last(), QTime(22, 0));
    const QString startText = formatPickerTime(start);
    const QString expiryText = formatPickerTime(expiry);
    FUZZ_CHECK(membershipFuzzIsHhMm(startText) && membershipFuzzIsHhMm(expiryText));
    editor.applyTimeToAllDays(startText, expiryText);
    const QString &dayKey = groupDayKeys().at(qsizetype(texts.size() % 7));
    editor.updateDayTimeLimit(dayKey, expiryText, startText, true, false);

    const QJsonObject picked = editor.formData.value(QLatin1String("passlimit")).toObject();
    FUZZ_CHECK(!picked.isEmpty());
    for (const QString &key : groupDayKeys() + QStringList{grouplimit::kAll}) {
        const QJsonValue day = picked.value(key);
        if (!day.isObject())
            continue;
        const QString dayStart = day.toObject().value(grouplimit::kStart).toString();
        const QString dayExpiry = day.toObject().value(grouplimit::kExpiry).toString();
        FUZZ_CHECK(membershipFuzzIsHhMm(dayStart) && membershipFuzzIsHhMm(dayExpiry));
        const bool swapped = key == dayKey;
        FUZZ_CHECK(parsePickerTime(dayStart) == (swapped ? expiry : start));
        FUZZ_CHECK(parsePickerTime(dayExpiry) == (swapped ? start : expiry));
    }
}

void membershipFuzzGroupRoundTrip(PacketGroupNotifier &editor, const QJsonObject &server,
                                  const QJsonObject &record, const QStringList &texts)
{
    editor.loadFormDataFromGroup(record);
    membershipFuzzPickTimes(editor, texts);
    const QJsonObject form = editor.formData;

    for (const bool isUpdate : {true, false}) {
        const core::OrderedJsonObject body = packetGroupBody(form, isUpdate);
        membershipFuzzBody(form, body, isUpdate);
        const QJsonObject stored = membershipFuzzStored(isUpdate ? server : QJsonObject(), body);
        editor.loadFormDataFromGroup(packetGroupFromServer(stored));
        const core::OrderedJsonObject again = packetGroupBody(editor.formData, isUpdate);
        FUZZ_CHECK(again.keys() == body.keys());
        FUZZ_CHECK(again.toJson() == body.toJson());
    }
}

// ---- campaigns

bool membershipFuzzDateInRange(const std::optional<QDateTime> &date)
{
    return !date || (date->date().year() >= 1 && date->date().year() <= 9999);
}

void membershipFuzzCampaign(const QJsonObject &record)
{
    const KampanyaForm form = kampanyaFormOf(record);
    for (const std::optional<QDateTime> &date : {form.startDate, form.expiryDate}) {
        if (date)
            FUZZ_CHECK(date->isValid() && date->timeSpec() == Qt::LocalTime);
    }

    const std::optional<KampanyaRefusal> refusal = kampanyaRefusal(form);
    if (refusal) {
        switch (refusal->input) {
        case KampanyaInput::name:
            FUZZ_CHECK(refusal->key == QLatin1String("kampanya_adi_bos_olamaz") &&
                       form.name.trimmed().isEmpty());
            break;
        case KampanyaInput::dates:
            FUZZ_CHECK(!form.allTime);
            FUZZ_CHECK(refusal->key == QLatin1String("tarihler_bos_olamaz") ||
                       refusal->key == QLatin1String("bitis_tarihi_baslangictan_once_olamaz"));
            break;
        case KampanyaInput::percent:
            FUZZ_CHECK(form.kind == kKampanyaYuzde);
            FUZZ_CHECK(refusal->key == QLatin1String("indirim_orani_bos_olamaz") ||
                       refusal->key == QLatin1String("indirim_orani_gecersiz"));
            break;
        case KampanyaInput::amount:
            FUZZ_CHECK(form.kind == kKampanyaSabit);
            FUZZ_CHECK(refusal->key == QLatin1String("indirim_tutari_bos_olamaz") ||
                       refusal->key == QLatin1String("indirim_tutari_gecersiz"));
            break;
        }
    } else {
        FUZZ_CHECK(!form.name.trimmed().isEmpty());
        if (!form.allTime)
            FUZZ_CHECK(form.startDate && form.expiryDate && *form.startDate <= *form.expiryDate);
    }

    const CampaignFields fields = kampanyaFieldsOf(form);
    FUZZ_CHECK(fields.indirimOran >= 0 && fields.indirimOran <= kKampanyaMaxPercent);
    FUZZ_CHECK(fields.indirimTutar >= 0);
    const core::OrderedJsonObject body = wire::campaignBody(fields);
    FUZZ_CHECK(body.keys().size() == 8);

    const QString discount = kampanyaDiscountText(record);
    if (form.kind == kKampanyaYuzde)
        FUZZ_CHECK(discount.startsWith(u'%') && discount.endsWith(QLatin1String(" indirim")));
    else if (form.kind == kKampanyaSabit)
        FUZZ_CHECK(discount.endsWith(QStringLiteral(" ₺ indirim")));
    else
        FUZZ_CHECK(discount.isEmpty());
    const QString period = kampanyaPeriodText(record);
    if (!form.allTime)
        FUZZ_CHECK(period.contains(QLatin1String(" - ")) && period.size() <= 23);

    // Stored as sent and read again. Local time carries the first and last instants of Qt's
    // ISO range outside the years an ISO text can name: those dates are left out.
    if (!membershipFuzzDateInRange(form.startDate) || !membershipFuzzDateInRange(form.expiryDate))
        return;
    const KampanyaForm again = kampanyaFormOf(body.toObject());
    FUZZ_CHECK(again.startDate.has_value() == form.startDate.has_value());
    FUZZ_CHECK(again.expiryDate.has_value() == form.expiryDate.has_value());
    if (!refusal)
        FUZZ_CHECK(!kampanyaRefusal(again));
    const core::OrderedJsonObject bodyAgain = wire::campaignBody(kampanyaFieldsOf(again));
    FUZZ_CHECK(bodyAgain.toJson() == body.toJson());
}

// ---- category and catalogue lists

QCoro::Task<core::RestResult> membershipFuzzReply(core::RestResult reply)
{
    co_return reply;
}

// The objects of a reply's "results", in order: the rows a list shows.
QList<QJsonObject> membershipFuzzRows(const core::RestResult &reply)
{
    QList<QJsonObject> rows;
    for (const QJsonValue &value : reply.results) {
        if (value.isObject())
            rows.append(value.toObject());
    }
    return rows;
}

// The input as the reply of the category list and of the package catalogue (whose rows show
// category names read from the same reply). The calls answer at once, so a load ends before it
// returns.
void membershipFuzzLists(const QByteArray &bytes, const QStringList &texts)
{
    const core::RestResult reply = core::readEnvelope(200, bytes, QStringLiteral("fuzz"));
    const QList<QJsonObject> rows = membershipFuzzRows(reply);

    const std::unique_ptr<recordlist::RecordListNotifier> source(
        recordlist::makeSource(paketKategorileriDescriptor()));
    recordlist::RecordListNotifier &categories = *source;
    categories.setCalls({.list = [reply] { return membershipFuzzReply(reply); }});
    QCoro::Task<> categoryLoad = categories.load();
    FUZZ_CHECK(categoryLoad.isReady() && !categories.isLoading());
    FUZZ_CHECK(categories.loadError().has_value() == !reply.success);
    FUZZ_CHECK(categories.records() == (reply.success ? rows : QList<QJsonObject>()));
    if (categories.loadError())
        FUZZ_CHECK(!categories.loadError()->trimmed().isEmpty());

    // The catalogue's rows and the dashboard's entries: every text is made of the row as it
    // came, without throwing, and the dashboard's counts are finite.
    for (const QJsonObject &row : rows) {
        FUZZ_CHECK(!katalog::currency(row).isEmpty());
        FUZZ_CHECK(!katalog::branchName(row).isEmpty());
        FUZZ_CHECK(!katalog::kindText(row, QStringLiteral("seans")).isEmpty());
        FUZZ_CHECK(katalog::durationText(row).contains(u' '));
        FUZZ_CHECK(!katalog::statusText(row).isEmpty());
        FUZZ_CHECK(katalog::priceText(row).endsWith(katalog::currency(row)));
        FUZZ_CHECK(!katalog::serviceText(row).isEmpty());
    }
    const home::Figures figures = home::readHomePage(reply.result.toObject());
    FUZZ_CHECK(std::isfinite(figures.aktifSayisi) && std::isfinite(figures.kadin) &&
               std::isfinite(figures.erkek));
    qint64 grouped = 0;
    for (const home::CategoryGroup &group : home::groupPackages(figures.paketler)) {
        FUZZ_CHECK(!group.key.isEmpty() && !group.paketler.isEmpty());
        grouped += group.paketler.size();
    }
    FUZZ_CHECK(grouped <= figures.paketler.size());
    for (const QJsonObject &entry : figures.paketler) {
        const home::BarWeights weights =
            home::barWeights(home::memberCount(entry.value(QLatin1String("userCount"))),
                             home::memberCount(entry.value(QLatin1String("womanCount"))),
                             home::memberCount(entry.value(QLatin1String("manCount"))));
        FUZZ_CHECK(weights.women >= 0 && weights.women <= 100 && weights.men >= 0 &&
                   weights.men <= 100);
    }
    // A typed price is either read as an amount of zero or more or refused with a reason.
    for (const QString &typed : texts.mid(0, 8)) {
        const katalog::PriceReading reading = katalog::readPrice(typed);
        FUZZ_CHECK(reading.price ? reading.price->kurus() >= 0 && reading.refusal.isEmpty()
                                 : !reading.refusal.isEmpty());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    fuzz::Input front(data, size);
    const uint8_t hour = front.byte();
    const uint8_t minute = front.byte();
    membershipFuzzTimeOfDay(hour % 32, minute % 64);

    const QString whole = QString::fromUtf8(bytes);
    membershipFuzzTimeText(whole);
    membershipFuzzDayKey(whole);

    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    QStringList texts;
    membershipFuzzTexts(
        document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object()), texts);
    for (const QString &text : std::as_const(texts)) {
        membershipFuzzTimeText(text);
        membershipFuzzDayKey(text);
    }

    const QList<QJsonObject> servers = membershipFuzzRecords(document);
    QList<QJsonObject> groups;
    for (const QJsonObject &server : servers) {
        const QJsonObject record = packetGroupFromServer(server);
        membershipFuzzGroupRecord(server, record);
        groups.append(record);
        membershipFuzzCampaign(server);
    }

    PacketGroupFilters filters;
    membershipFuzzFilters(groups, filters);
    filters.searchQuery = texts.isEmpty() ? QString() : texts.first().toLower();
    filters.gender = QStringLiteral("true");
    membershipFuzzFilters(groups, filters);
    filters.gender = QStringLiteral("false");
    filters.timeLimit = true;
    membershipFuzzFilters(groups, filters);
    filters.searchQuery.clear();
    filters.gender.reset();
    filters.timeLimit = false;
    membershipFuzzFilters(groups, filters);

    static PacketGroupNotifier *editor = new PacketGroupNotifier; // for the process, as setUp's
    for (qsizetype i = 0; i < servers.size() && i < 8; ++i)
        membershipFuzzGroupRoundTrip(*editor, servers.at(i), groups.at(i), texts);

    membershipFuzzLists(bytes, texts);
    return 0;
}
