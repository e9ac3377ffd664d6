// The customer lists of module path "musteri": all customers (by registration date, profession,
// group), birthdays, prospects, A to Z, deleted customers, RFID card and mobile-app users, the
// multi-criteria query with its option lists, and the lists by blood group.
//
// Every list answers {items, totalCount}: "limit" and "skip" (decimal texts or numbers; a limit
// of 0 or none is every record), "orderBy" "ASC"/"DESC" by registration moment, "branch" (one
// id or a JSON array text of ids), "gender" ("kadin", "erkek", none for both). Deleted members
// are left out of every list but their own; staff only with "personeliDahilEt".

#include "core/session/permission_rule.h"
#include "standin/body_readers.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/musteri_list_query.h"
#include "standin/routes/musteri_records.h"
#include "standin/standin_server.h"
#include "standin/texts.h"
#include "standin/users.h"
#include "standin/write_transaction.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <algorithm>
#include <functional>

namespace standin {

namespace {

using musteri::flag;
using musteri::genderOf;
using musteri::phoneOf;
using Filters = musteri::ListFilters;
using Predicate = std::function<bool(const Record &)>;

QString queryText(const RequestContext &context, const QString &key)
{
    return context.query.queryItemValue(key, QUrl::FullyDecoded).trimmed();
}

Guard listGuard(const QString &code)
{
    return Guard::permission(musteri::kModule, code, texts::customerListNotPermitted());
}

// ---------------------------------------------------------------------------------------------
// Filters

// Members of the club that are not deleted; staff too when the filters ask for them.
bool listedCustomer(const Record &user, bool withStaff)
{
    if (musteri::isDeleted(user))
        return false;
    return musteri::isMember(user) || (withStaff && users::isStaff(user));
}

// A chosen profession, group, channel, representative or trainer must be one of the club's:
// an id that names nothing would only give an empty list without saying why.
void checkReferences(const RequestContext &context, const Filters &filters)
{
    const RecordStore &store = *context.store;
    const QString &club = context.accountNo;
    const auto known = [&](const QString &id, const QString &className, const QString &text) {
        if (!id.isEmpty() && !store.get(club, className, id))
            throw Refusal(400, text);
    };
    known(filters.professionId, musteri::kProfessionClass,
          QStringLiteral("Seçilen meslek bulunamadı."));
    known(filters.groupId, musteri::kGroupClass,
          QStringLiteral("Seçilen müşteri grubu bulunamadı."));
    known(filters.channelId, musteri::kChannelClass,
          QStringLiteral("Seçilen satış kanalı bulunamadı."));
    const auto staff = [&](const QString &id, bool (*kind)(const Record &), const QString &text) {
        if (id.isEmpty())
            return;
        const std::optional<Record> user = store.get(club, users::kClassName, id);
        if (!user || !kind(*user))
            throw Refusal(400, text);
    };
    staff(filters.representativeId, &musteri::isRepresentative,
          QStringLiteral("Seçilen satış temsilcisi bulunamadı."));
    staff(filters.trainerId, &musteri::isCoach, QStringLiteral("Seçilen antrenör bulunamadı."));
}

// The filters of a list request, every chosen reference checked.
Filters readFilters(const RequestContext &context)
{
    Filters filters = Filters::read(context.query);
    checkReferences(context, filters);
    return filters;
}

// ---------------------------------------------------------------------------------------------
// Rows and paging

// One row of a customer list: what the list pages read.
QJsonObject rowOf(const RequestContext &context, const Record &user,
                  QHash<QString, QString> &branchNames)
{
    const QJsonObject &fields = user.fields;
    const QString branchId = musteri::referenceId(fields, QStringLiteral("branchId"));
    if (!branchNames.contains(branchId))
        branchNames.insert(branchId,
                           musteri::branchName(*context.store, context.accountNo, branchId));
    const QString branchName = branchNames.value(branchId);
    QString uname = fields.value(QStringLiteral("uname")).toString();
    if (uname.isEmpty())
        uname = fields.value(QStringLiteral("nameSurname")).toString();
    QString nationalId = fields.value(QStringLiteral("vatandaslikNo")).toString();
    for (const QString &key : {QStringLiteral("tcNo"), QStringLiteral("vergiNo")}) {
        if (nationalId.isEmpty())
            nationalId = fields.value(key).toString();
    }
    QJsonObject row{
        {QStringLiteral("objectId"), user.objectId},
        {QStringLiteral("__className"), users::kClassName},
        {QStringLiteral("createdAt"),
         musteri::registeredAt(user).toUTC().toString(Qt::ISODateWithMs)},
        {QStringLiteral("uname"), uname},
        {QStringLiteral("nameSurname"), fields.value(QStringLiteral("nameSurname"))},
        {QStringLiteral("branchId"), branchId},
        {QStringLiteral("branchname"), branchName},
        {QStringLiteral("branchName"), branchName},
        {QStringLiteral("avatarUrl"), fields.value(QStringLiteral("avatarUrl")).toString()},
        {QStringLiteral("isWoman"), genderOf(user) == QStringLiteral("kadin")},
        {QStringLiteral("gsmNo"), phoneOf(user)},
        {QStringLiteral("vatandaslikNo"), nationalId},
        {QStringLiteral("isCustomer"), !musteri::isProspect(user)},
        {QStringLiteral("isPremium"), flag(user, QStringLiteral("isPremium"))},
        {QStringLiteral("isCompany"), flag(user, QStringLiteral("isCompany"))},
    };
    for (const QString &key :
         {QStringLiteral("name"), QStringLiteral("surname"), QStringLiteral("birthday"),
          QStringLiteral("adres"), QStringLiteral("email"), QStringLiteral("kanGrubu"),
          QStringLiteral("gorusmetarih"), QStringLiteral("songorusmekayitusername"),
          QStringLiteral("songorusmekayitmesaji")}) {
        if (fields.contains(key))
            row.insert(key, fields.value(key));
    }
    return row;
}

// The matching records, in registration order, one page of them as rows, and their count.
QJsonObject pageOf(const RequestContext &context, const Predicate &matches,
                   const std::function<void(const Record &, QJsonObject &)> &extend = {})
{
    const musteri::ListPaging paging = musteri::ListPaging::read(context.query);
    QList<Record> matching;
    for (const Record &user : users::all(*context.store, context.accountNo)) {
        if (matches(user))
            matching.append(user);
    }
    std::stable_sort(matching.begin(), matching.end(), [](const Record &a, const Record &b) {
        const QDateTime first = musteri::registeredAt(a);
        const QDateTime second = musteri::registeredAt(b);
        return first != second ? first < second : a.objectId < b.objectId;
    });
    if (!paging.ascending)
        std::reverse(matching.begin(), matching.end());
    QJsonArray items;
    QHash<QString, QString> branchNames;
    const qint64 end = paging.limit == 0
                           ? matching.size()
                           : std::min<qint64>(matching.size(), paging.skip + paging.limit);
    for (qint64 index = paging.skip; index < end; ++index) {
        QJsonObject row = rowOf(context, matching.at(index), branchNames);
        if (extend)
            extend(matching.at(index), row);
        items.append(row);
    }
    return {{QStringLiteral("items"), items},
            {QStringLiteral("totalCount"), qint64(matching.size())}};
}

// ---------------------------------------------------------------------------------------------
// The lists

// All customers, by registration date too; the profession page asks the same list with a
// profession, under its own permission.
Reply allCustomers(const RequestContext &context)
{
    const Filters filters = readFilters(context);
    const QJsonObject &caller = context.caller.fields;
    const bool allowed = core::modulePermissionGranted(caller, musteri::kModule,
                                                       QStringLiteral("st_tum_aboneler")) ||
                         (!filters.professionId.isEmpty() &&
                          core::modulePermissionGranted(caller, musteri::kModule,
                                                        QStringLiteral("mesleklerMusteriler")));
    if (!allowed)
        return error(403, texts::customerListNotPermitted());
    return ok(pageOf(context, [&filters](const Record &user) {
        return listedCustomer(user, filters.withStaff) && filters.matches(user);
    }));
}

std::optional<QDate> birthdayOf(const Record &user)
{
    for (const QString &key : {QStringLiteral("birthday"), QStringLiteral("birthDate")}) {
        const QString text = user.fields.value(key).toString();
        const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
        if (date.isValid())
            return date;
    }
    return std::nullopt;
}

// Customers whose birthday falls in the range, whatever the year they were born.
Reply birthdays(const RequestContext &context)
{
    Filters filters = readFilters(context);
    if (!filters.start || !filters.end || *filters.end < *filters.start)
        return error(400,
                     QStringLiteral("Doğum günü listesi için bir tarih aralığı seçilmelidir."));
    const QDate from = filters.start->date();
    const QDate to = filters.end->date();
    filters.start.reset();
    filters.end.reset();
    return ok(pageOf(context, [&](const Record &user) {
        const std::optional<QDate> birthday = birthdayOf(user);
        return listedCustomer(user, filters.withStaff) && filters.matches(user) && birthday &&
               musteri::birthdayIn(*birthday, from, to);
    }));
}

Reply groupCustomers(const RequestContext &context)
{
    const Filters filters = readFilters(context);
    return ok(pageOf(context, [&filters](const Record &user) {
        return listedCustomer(user, filters.withStaff) && filters.matches(user);
    }));
}

Reply prospects(const RequestContext &context)
{
    const Filters filters = readFilters(context);
    return ok(pageOf(context, [&filters](const Record &user) {
        return listedCustomer(user, false) && musteri::isProspect(user) && filters.matches(user);
    }));
}

Reply byInitial(const RequestContext &context)
{
    const Filters filters = readFilters(context);
    const QString letter = musteri::initialOf(queryText(context, QStringLiteral("str")));
    if (letter.isEmpty())
        return error(400, QStringLiteral("Bir harf seçilmelidir."));
    return ok(pageOf(context, [&](const Record &user) {
        const QString uname = user.fields.value(QStringLiteral("uname")).toString();
        const QString shown =
            uname.isEmpty() ? user.fields.value(QStringLiteral("nameSurname")).toString() : uname;
        return listedCustomer(user, false) && filters.matches(user) &&
               musteri::initialOf(shown) == letter;
    }));
}

Reply deletedCustomers(const RequestContext &context)
{
    const Filters filters = readFilters(context);
    return ok(pageOf(context, [&filters](const Record &user) {
        return musteri::isMember(user) && musteri::isDeleted(user) && filters.matches(user);
    }));
}

Reply cardUsers(const RequestContext &context)
{
    const Filters filters = readFilters(context);
    QSet<QString> holders;
    for (const Record &card :
         musteri::listAll(*context.store, context.accountNo, musteri::kCardClass)) {
        if (flag(card, QStringLiteral("active")))
            holders.insert(card.fields.value(QStringLiteral("userId")).toString());
    }
    return ok(pageOf(context, [&](const Record &user) {
        return listedCustomer(user, false) && holders.contains(user.objectId) &&
               filters.matches(user);
    }));
}

// Members with the mobile application: the premium ones.
Reply mobileUsers(const RequestContext &context)
{
    const Filters filters = readFilters(context);
    return ok(pageOf(context, [&filters](const Record &user) {
        return listedCustomer(user, false) && flag(user, QStringLiteral("isPremium")) &&
               filters.matches(user);
    }));
}

Reply bloodGroupCustomers(const RequestContext &context)
{
    const Filters filters = readFilters(context);
    const QString group = queryText(context, QStringLiteral("kanGrubu"));
    return ok(pageOf(context, [&](const Record &user) {
        return listedCustomer(user, false) && filters.matches(user) &&
               (group.isEmpty() ||
                user.fields.value(QStringLiteral("kanGrubu")).toString() == group);
    }));
}

Reply bloodGroupList(const RequestContext &context)
{
    QJsonArray results;
    for (const QString &name : musteri::bloodGroups(*context.store, context.accountNo)) {
        results.append(QJsonObject{{QStringLiteral("objectId"), name},
                                   {QStringLiteral("name"), name},
                                   {QStringLiteral("__className"), musteri::kBloodGroupWireClass}});
    }
    return okList(results);
}

// ---------------------------------------------------------------------------------------------
// The multi-criteria query

QJsonArray activeCustomFields(const RequestContext &context)
{
    QList<Record> fields;
    for (const Record &field :
         musteri::listAll(*context.store, context.accountNo, musteri::kCustomFieldClass)) {
        if (field.fields.value(QStringLiteral("isActive")).toBool(true))
            fields.append(field);
    }
    std::stable_sort(fields.begin(), fields.end(), [](const Record &a, const Record &b) {
        return a.fields.value(QStringLiteral("order")).toDouble() <
               b.fields.value(QStringLiteral("order")).toDouble();
    });
    QJsonArray json;
    for (const Record &field : std::as_const(fields))
        json.append(field.toJson());
    return json;
}

Reply queryOptions(const RequestContext &context)
{
    const RecordStore &store = *context.store;
    const QString &club = context.accountNo;
    return ok({
        {QStringLiteral("meslekler"),
         musteri::sortedByName(musteri::listAll(store, club, musteri::kProfessionClass))},
        {QStringLiteral("gruplar"),
         musteri::sortedByName(musteri::listAll(store, club, musteri::kGroupClass))},
        {QStringLiteral("kanallar"),
         musteri::sortedByName(musteri::listAll(store, club, musteri::kChannelClass))},
        {QStringLiteral("temsilciler"),
         musteri::staffChoices(store, club, &musteri::isRepresentative)},
        {QStringLiteral("antrenorler"), musteri::staffChoices(store, club, &musteri::isCoach)},
        {QStringLiteral("customFields"), activeCustomFields(context)},
    });
}

QString nestedName(const QJsonObject &fields, const QString &key, const QString &display)
{
    return fields.value(key).toObject().value(display).toString();
}

Reply queryCustomers(const RequestContext &context)
{
    const Filters filters = readFilters(context);
    const QJsonObject criteria =
        musteri::readCriteria(queryText(context, QStringLiteral("customFields")));
    QHash<QString, QString> types;
    QHash<QString, musteri::CriterionField> defined;
    for (const Record &field :
         musteri::listAll(*context.store, context.accountNo, musteri::kCustomFieldClass)) {
        const QString key = field.fields.value(QStringLiteral("fieldKey")).toString();
        musteri::CriterionField criterion{
            field.fields.value(QStringLiteral("fieldType")).toString(),
            field.fields.value(QStringLiteral("fieldLabel")).toString(),
            {}};
        for (const QJsonValue option : field.fields.value(QStringLiteral("options")).toArray())
            criterion.options.append(option.toObject().value(QStringLiteral("value")).toString());
        types.insert(key, criterion.type);
        defined.insert(key, criterion);
    }
    for (auto it = criteria.begin(); it != criteria.end(); ++it) {
        const auto field = defined.constFind(it.key());
        musteri::checkCriterion(
            it.key(),
            field == defined.cend() ? std::nullopt : std::optional<musteri::CriterionField>(*field),
            it.value());
    }
    const auto matchesCriteria = [&](const Record &user) {
        const QJsonObject values = user.fields.value(QStringLiteral("customFields")).toObject();
        for (auto it = criteria.begin(); it != criteria.end(); ++it) {
            if (!musteri::criterionMatches(types.value(it.key()), it.value(),
                                           values.value(it.key())))
                return false;
        }
        return true;
    };
    QJsonObject result = pageOf(
        context,
        [&](const Record &user) {
            return listedCustomer(user, false) && filters.matches(user) && matchesCriteria(user);
        },
        [](const Record &user, QJsonObject &row) {
            const QJsonObject &fields = user.fields;
            row.insert(QStringLiteral("meslek"),
                       nestedName(fields, QStringLiteral("meslek"), QStringLiteral("name")));
            row.insert(QStringLiteral("grup"),
                       nestedName(fields, QStringLiteral("group"), QStringLiteral("name")));
            row.insert(QStringLiteral("kanal"),
                       nestedName(fields, QStringLiteral("kanal"), QStringLiteral("name")));
            row.insert(QStringLiteral("temsilci"), nestedName(fields, QStringLiteral("temsilci"),
                                                              QStringLiteral("nameSurname")));
            row.insert(QStringLiteral("antrenor"), nestedName(fields, QStringLiteral("antrenor"),
                                                              QStringLiteral("nameSurname")));
        });
    result.insert(QStringLiteral("columns"),
                  QJsonArray{QStringLiteral("branchname"), QStringLiteral("gsmNo"),
                             QStringLiteral("email"), QStringLiteral("meslek"),
                             QStringLiteral("grup"), QStringLiteral("kanal"),
                             QStringLiteral("temsilci"), QStringLiteral("antrenor")});
    return ok(result);
}

// ---------------------------------------------------------------------------------------------
// Test mode: a big club

// {"accountNo", "count"} → how many were added: that many members over the two open branches,
// named from every letter of the A-Z bar, half of them women, most with a phone, every one with
// a height, a goal and the consent box of the club's custom fields, registered over the last
// three years. One transaction, so a client never sees half of them.
Reply controlSynthetic(StandinServer &server, const QJsonObject &body)
{
    const QString accountNo = requireClub(server.store(), body);
    const qint64 count = body.value(QStringLiteral("count")).toInteger(-1);
    if (count < 1 || count > musteri::kMaxPage)
        throw Refusal(400, QStringLiteral("count 1 ile 100000 arasında olmalıdır."));
    static const QStringList first{
        QStringLiteral("Ayşe"),    QStringLiteral("Burak"), QStringLiteral("Cem"),
        QStringLiteral("Çağla"),   QStringLiteral("Deniz"), QStringLiteral("Elif"),
        QStringLiteral("Fatih"),   QStringLiteral("Gizem"), QStringLiteral("Ğülşen"),
        QStringLiteral("Hakan"),   QStringLiteral("İrem"),  QStringLiteral("Işıl"),
        QStringLiteral("Jale"),    QStringLiteral("Kerem"), QStringLiteral("Leyla"),
        QStringLiteral("Mert"),    QStringLiteral("Nil"),   QStringLiteral("Oya"),
        QStringLiteral("Ömer"),    QStringLiteral("Pelin"), QStringLiteral("Rıza"),
        QStringLiteral("Selin"),   QStringLiteral("Şule"),  QStringLiteral("Tuna"),
        QStringLiteral("Umut"),    QStringLiteral("Ümit"),  QStringLiteral("Volkan"),
        QStringLiteral("Yasemin"), QStringLiteral("Zafer")};
    static const QStringList last{QStringLiteral("Yılmaz"), QStringLiteral("Kaya"),
                                  QStringLiteral("Demir"),  QStringLiteral("Şahin"),
                                  QStringLiteral("Çelik"),  QStringLiteral("Öztürk")};
    static const QStringList goals{QStringLiteral("kilo_verme"), QStringLiteral("kas_kazanimi"),
                                   QStringLiteral("kondisyon")};
    RecordStore &store = server.store();
    WriteTransaction transaction(store);
    for (qint64 i = 0; i < count; ++i) {
        const bool woman = i % 2 == 0;
        const QString name = first.at(i % first.size()) + u' ' + last.at((i / 7) % last.size());
        const QString branch =
            i % 3 == 0 ? QStringLiteral("subeAtashr") : QStringLiteral("subeMerkez");
        QJsonObject fields{
            {QStringLiteral("nameSurname"), name},
            {QStringLiteral("uname"), name},
            {QStringLiteral("tip"), QStringLiteral("musteri")},
            {QStringLiteral("isStaff"), false},
            {QStringLiteral("isCustomer"), true},
            {QStringLiteral("gender"), woman ? QStringLiteral("K") : QStringLiteral("E")},
            {QStringLiteral("isWoman"), woman},
            {QStringLiteral("branchId"), branch},
            {musteri::kDaysBeforeSeed, qint64(i % 1000) + 1},
            {QStringLiteral("customFields"),
             QJsonObject{{QStringLiteral("boy_cm"), qint64(150 + i % 50)},
                         {QStringLiteral("hedef_program"), goals.at(i % goals.size())},
                         {QStringLiteral("kvkk_onay"), i % 4 != 0}}},
        };
        if (i % 10 != 0)
            fields.insert(QStringLiteral("gsmNo"), QStringLiteral("+90 53%1 %2")
                                                       .arg(i % 10)
                                                       .arg(i % 10000000, 7, 10, QLatin1Char('0')));
        store.create(accountNo, users::kClassName, fields);
    }
    transaction.commit();
    return ok(QJsonObject{{QStringLiteral("added"), count}});
}

void registerMusteriListRoutes(RouteSetup &setup)
{
    setup.registerTestControlAction(QStringLiteral("musteri-synthetic"), "POST", controlSynthetic);
    Router &routes = setup.routes;
    const QString path = QStringLiteral("musteri/");
    // The all-customers list also serves the profession page, which checks its own key.
    routes.add("GET", path + QStringLiteral("tumu"), allCustomers, Guard::staff());
    routes.add("GET", path + QStringLiteral("dogumtarihinden"), birthdays,
               listGuard(QStringLiteral("dogumtarihindenMusteriler")));
    routes.add("GET", path + QStringLiteral("gruplardan-musteriler"), groupCustomers,
               listGuard(QStringLiteral("gruplarMusteriler")));
    routes.add("GET", path + QStringLiteral("potansiyel"), prospects,
               listGuard(QStringLiteral("potansiyelMusteriler")));
    routes.add("GET", path + QStringLiteral("a-z"), byInitial,
               listGuard(QStringLiteral("azmusteriler")));
    routes.add("GET", path + QStringLiteral("silinen-musteriler"), deletedCustomers,
               listGuard(QStringLiteral("silinenMusteriler")));
    routes.add("GET", path + QStringLiteral("rfid-kart-kullanicilari"), cardUsers,
               listGuard(QStringLiteral("rfidKartKullanicilari")));
    routes.add("GET", path + QStringLiteral("mobil-tanimli-kullanicilari"), mobileUsers,
               listGuard(QStringLiteral("mobilTanimliKullanicilar")));
    routes.add("GET", path + QStringLiteral("tumu-sorgula"), queryCustomers,
               listGuard(QStringLiteral("st_tum_aboneler")));
    routes.add("GET", path + QStringLiteral("get-user-list-query"), queryOptions,
               listGuard(QStringLiteral("st_tum_aboneler")));
    routes.add("GET", path + QStringLiteral("kan-grubundan-musteriler"), bloodGroupCustomers,
               listGuard(QStringLiteral("kanGrubundanMusteriler")));
    routes.add("GET", path + QStringLiteral("kan-gruplari"), bloodGroupList, Guard::staff());
}

const RouteFile registered{"musteri_lists", &registerMusteriListRoutes};

} // namespace
} // namespace standin
