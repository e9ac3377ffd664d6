// Module path "diyetisyen/beslenme/besin": the foods of the catalogue.
//
// A food arrives as the client's 25-key body and is kept under the keys the client reads:
// "itemName" as "name", "selectedDietTypes" as "dietTypes", "selectedCuisineTypes" as
// "cuisineTypes", "selectedMealTypes" as "mealTypes", "contraindicatedHealthConditions" as
// "healthConditions", "porsiyonlar" as "portions" (each {"id", "portionId", "name", "amount"},
// the amount a number); the other keys keep their names. Foods the club made carry
// "customFood" true; the shared system catalogue's foods do not and cannot be changed or
// deleted here.
//
// Reads need a staff user (the nutrition plans read the catalogue too); writes need
// "besinDuzenle". A body without a name, with an unknown category, without a portion, with a
// portion of an unknown unit or without a positive amount, or with a negative or non-numeric
// nutrient is refused with the reason; nothing is written.

#include "standin/body_readers.h"
#include "standin/crud.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/diyetisyen_shared.h"
#include "standin/texts.h"

#include <QJsonArray>
#include <QLocale>
#include <QUuid>
#include <algorithm>
#include <cmath>

namespace standin {
namespace {

using namespace standin::diyetisyen;

// Caps each list query in these routes, categories and portion units included. The name search
// filters after the read, so it looks through at most this many foods.
constexpr int kBsMaxFoods = 20000;
constexpr int kBsMaxText = 2000;
// Counts the codes of one list, not of all the lists of a food together.
constexpr int kBsMaxCodes = 500;

// Shared by bsEditable and the CRUD hook, so a missing food is answered with the same text from
// both.
const QString kBsNotFound = texts::foodNotFound();

// The nutrient keys and their names in refusals.
const QList<QPair<QString, QString>> &bsNumbers()
{
    // Each key serves both as the body key and as the stored key, so a pair added here is checked
    // by bsNumber and stored by bsFields without further code. The second text only opens the
    // refusal sentence.
    static const QList<QPair<QString, QString>> keys{
        {QStringLiteral("calori"), QStringLiteral("Kalori")},
        {QStringLiteral("protein"), QStringLiteral("Protein")},
        {QStringLiteral("carbohydrate"), QStringLiteral("Karbonhidrat")},
        {QStringLiteral("fat"), QStringLiteral("Yağ")},
        {QStringLiteral("seker"), QStringLiteral("Şeker")},
        {QStringLiteral("lif"), QStringLiteral("Lif")},
        {QStringLiteral("doymusYag"), QStringLiteral("Doymuş yağ")},
        {QStringLiteral("transYag"), QStringLiteral("Trans yağ")},
        {QStringLiteral("preparationTime"), QStringLiteral("Hazırlanma süresi")},
    };
    return keys;
}

// Written key → read key of the code lists.
const QList<QPair<QString, QString>> &bsLists()
{
    // The order inside a pair matters: bsFields reads the body by the first key and stores under
    // the second. Lists whose name does not change still need both entries.
    static const QList<QPair<QString, QString>> keys{
        {QStringLiteral("selectedDietTypes"), QStringLiteral("dietTypes")},
        {QStringLiteral("selectedCuisineTypes"), QStringLiteral("cuisineTypes")},
        {QStringLiteral("suitableForGoals"), QStringLiteral("suitableForGoals")},
        {QStringLiteral("selectedMealTypes"), QStringLiteral("mealTypes")},
        {QStringLiteral("contraindicatedHealthConditions"), QStringLiteral("healthConditions")},
        {QStringLiteral("alerjenler"), QStringLiteral("alerjenler")},
    };
    return keys;
}

// Reads a whole class for the account without a filter, up to the limit; the callers sort or
// filter the result themselves.
QList<Record> bsAll(const RequestContext &context, const QString &className)
{
    ListQuery query;
    query.limit = kBsMaxFoods;
    return context.store->list(context.accountNo, className, query);
}

// A missing or null nutrient becomes 0, so a stored food carries every key of bsNumbers. Zero is
// allowed, a negative value is not.
double bsNumber(const QJsonObject &body, const QString &key, const QString &name)
{
    const QJsonValue value = body.value(key);
    if (value.isUndefined() || value.isNull())
        return 0.0;
    // Nutrients must be JSON numbers: the text "12.5" is refused here, while a portion's weight
    // may come as text and goes through bsAmount.
    if (!value.isDouble() || !std::isfinite(value.toDouble()))
        throw Refusal(400, name + QStringLiteral(" bir sayı olmalı."));
    if (value.toDouble() < 0)
        throw Refusal(400, name + QStringLiteral(" eksi olamaz."));
    return value.toDouble();
}

// Checks only the shape of a code list: its length and that each entry is a text. Codes are not
// compared with a known set, and repeated ones are kept in the order sent.
QJsonArray bsCodes(const QJsonObject &body, const QString &key)
{
    const QJsonArray sent = optionalList(body, key);
    if (sent.size() > kBsMaxCodes)
        throw Refusal(400, texts::foodLabelsUnreadable());
    QJsonArray codes;
    for (const QJsonValue code : sent) {
        if (!code.isString())
            throw Refusal(400, texts::foodLabelsUnreadable());
        codes.append(code);
    }
    return codes;
}

// Reads an object that maps names to amounts. Missing or null gives an empty object, and one bad
// amount refuses the whole body. The names themselves are not checked, so any key with a valid
// amount is stored.
QJsonObject bsAmounts(const QJsonObject &body, const QString &key, const QString &name)
{
    const QJsonValue value = body.value(key);
    if (value.isUndefined() || value.isNull())
        return {};
    if (!value.isObject())
        throw Refusal(400, name + QStringLiteral(" okunamadı."));
    const QJsonObject amounts = value.toObject();
    for (auto it = amounts.constBegin(); it != amounts.constEnd(); ++it) {
        if (!it.value().isDouble() || !std::isfinite(it.value().toDouble()) ||
            it.value().toDouble() < 0)
            throw Refusal(400, name + QStringLiteral(" miktarları sıfır veya daha büyük bir sayı "
                                                     "olmalı."));
    }
    return amounts;
}

// A portion's weight as the client sends it: a text (point or comma) or a number.
std::optional<double> bsAmount(const QJsonValue &value)
{
    // The sign is not checked here; bsFields refuses zero and negative weights.
    if (value.isDouble())
        return value.toDouble();
    // A value that is neither number nor text reads as an empty string, which fails to parse and
    // so ends as no amount.
    QString text = value.toString().trimmed();
    // A comma counts as the decimal mark only when there is no point: "1,5" becomes 1.5, and
    // "1,234" becomes 1.234 rather than a thousand.
    if (text.contains(u',') && !text.contains(u'.'))
        text.replace(u',', u'.');
    bool ok = false;
    const double amount = QLocale::c().toDouble(text, &ok);
    // The parser also accepts "inf" and "nan" as numbers, so a successful parse alone does not
    // prove a usable weight.
    return ok && std::isfinite(amount) ? std::optional<double>(amount) : std::nullopt;
}

// The stored fields of a body; `stored` is the food being changed (its portion ids are kept
// for the portions that stay).
QJsonObject bsFields(const RequestContext &context, const std::optional<Record> &stored)
{
    // Nothing is written in this function: it reads the store, throws at the first failed check
    // and otherwise returns the full set of fields. The order of the checks decides which reason
    // the client sees when several things are wrong: name, category, nutrients, and portions near
    // the end.
    const QJsonObject &body = context.body;
    QJsonObject fields;
    fields.insert(
        QStringLiteral("name"),
        requireText(body, QStringLiteral("itemName"),
                    {.maxLength = 200, .refusal = QStringLiteral("Besin adı boş bırakılamaz.")}));
    const QString categoryId = body.value(QStringLiteral("categoryId")).toString();
    // A missing or non-text id reads as empty and gets the same refusal as an unknown one, without
    // asking the store.
    if (categoryId.isEmpty() || !context.store->get(context.accountNo, kKategoriClass, categoryId))
        throw Refusal(400, QStringLiteral("Besin kategorisi bulunamadı; bir kategori seçin."));
    fields.insert(QStringLiteral("categoryId"), categoryId);
    for (const auto &number : bsNumbers())
        fields.insert(number.first, bsNumber(body, number.first, number.second));
    for (const char *key : {"description", "uyari"}) {
        // A text that was not sent is stored as an empty string, so both keys exist on each food
        // built here.
        const QString text = optionalText(body, QString::fromLatin1(key), {.maxLength = kBsMaxText})
                                 .value_or(QString());
        fields.insert(QString::fromLatin1(key), text);
    }
    fields.insert(QStringLiteral("isDietFood"),
                  optionalBool(body, QStringLiteral("isDietFood")).value_or(false));
    for (const auto &list : bsLists())
        fields.insert(list.second, bsCodes(body, list.first));
    fields.insert(QStringLiteral("vitamins"),
                  bsAmounts(body, QStringLiteral("vitamins"), QStringLiteral("Vitamin")));
    fields.insert(QStringLiteral("minerals"),
                  bsAmounts(body, QStringLiteral("minerals"), QStringLiteral("Mineral")));

    const QJsonArray sent = optionalList(body, QStringLiteral("porsiyonlar"));
    if (sent.isEmpty())
        throw Refusal(400, QStringLiteral("En az bir porsiyon tanımlayın."));
    // Empty for a new food, so each of its portions gets a fresh id below.
    const QJsonArray before =
        stored ? stored->fields.value(QStringLiteral("portions")).toArray() : QJsonArray();
    QJsonArray portions;
    for (const QJsonValue entry : sent) {
        const QJsonObject portion = entry.toObject();
        const QString unitId = portion.value(QStringLiteral("porsiyonId")).toString();
        // An entry that is not an object reads as an empty one, has no unit id and is refused here
        // as well.
        const std::optional<Record> unit =
            unitId.isEmpty() ? std::nullopt
                             : context.store->get(context.accountNo, kPorsiyonClass, unitId);
        if (!unit)
            throw Refusal(400, QStringLiteral("Porsiyon birimi bulunamadı."));
        // In the body "porsiyonId" names the unit and "birim" carries the weight; the two are
        // easily mixed up.
        const std::optional<double> amount = bsAmount(portion.value(QStringLiteral("birim")));
        if (!amount || *amount <= 0)
            throw Refusal(400, QStringLiteral("Porsiyon miktarı sıfırdan büyük bir sayı olmalı."));
        QString id;
        // Portions are matched by their unit, and an id sent by the client is not looked at.
        // Changing a portion from 100 to 120 in the same unit keeps its id; moving it to another
        // unit gives it a new one.
        for (const QJsonValue old : before) {
            if (old.toObject().value(QStringLiteral("portionId")).toString() == unitId)
                id = old.toObject().value(QStringLiteral("id")).toString();
        }
        if (id.isEmpty())
            id = RecordStore::newObjectId();
        // The name comes from the unit's own record, not from the body, so the client cannot label
        // a portion differently from its unit.
        portions.append(QJsonObject{
            {QStringLiteral("id"), id},
            {QStringLiteral("portionId"), unitId},
            {QStringLiteral("name"), unit->fields.value(QStringLiteral("name")).toString()},
            {QStringLiteral("amount"), *amount}});
    }
    fields.insert(QStringLiteral("portions"), portions);
    fields.insert(QStringLiteral("showMobileBanner"),
                  optionalBool(body, QStringLiteral("showMobileBanner")).value_or(false));
    return fields;
}

// A food without the flag, or with one that is not a boolean, counts as a system food and stays
// read-only.
bool bsIsOwn(const Record &food)
{
    return food.fields.value(QStringLiteral("customFood")).toBool(false);
}

// A food the club added itself; the system's foods are read-only.
Record bsEditable(const RequestContext &context, const QString &id)
{
    // Existence is checked before ownership, so an unknown id gives 404 and a system food 403.
    // Both leave by exception; a returned record is one that may be changed.
    const std::optional<Record> food = context.store->get(context.accountNo, kBesinClass, id);
    if (!food)
        throw Refusal(404, kBsNotFound);
    if (!bsIsOwn(*food))
        throw Refusal(403, QStringLiteral("Sistem besinleri değiştirilemez veya silinemez."));
    return *food;
}

// Takes the list by value because it sorts it in place. Names that are equal after Turkish
// lower-casing keep the order in which the store returned them.
QJsonArray bsSortedByName(QList<Record> foods)
{
    const QLocale turkish(QLocale::Turkish);
    std::stable_sort(foods.begin(), foods.end(), [&turkish](const Record &a, const Record &b) {
        return turkish.toLower(a.fields.value(QStringLiteral("name")).toString()) <
               turkish.toLower(b.fields.value(QStringLiteral("name")).toString());
    });
    QJsonArray results;
    for (const Record &food : foods)
        results.append(food.toJson());
    return results;
}

// Sends categories and portion units in one reply: the records whose ids bsFields later demands as
// "categoryId" and "porsiyonId".
Reply bsKayitHazirla(const RequestContext &context)
{
    QJsonArray kategoriler;
    for (const Record &record : bsAll(context, kKategoriClass))
        kategoriler.append(record.toJson());
    QJsonArray porsiyonlar;
    for (const Record &record : bsAll(context, kPorsiyonClass))
        porsiyonlar.append(record.toJson());
    return ok({{QStringLiteral("kategoriler"), kategoriler},
               {QStringLiteral("porsiyonlar"), porsiyonlar}});
}

Reply bsKategoridenBesinler(const RequestContext &context)
{
    const QString id = context.param(QStringLiteral("id"));
    // Tells an unknown category, answered with 404, from a known one without foods, answered with
    // an empty list.
    if (!context.store->get(context.accountNo, kKategoriClass, id))
        return error(404, texts::foodCategoryNotFound());
    ListQuery query;
    // The store does the filtering here, so the limit applies to the foods of this category and
    // not to the whole catalogue.
    query.equals = {{QStringLiteral("categoryId"), id}};
    query.limit = kBsMaxFoods;
    return okList(bsSortedByName(context.store->list(context.accountNo, kBesinClass, query)));
}

Reply bsAra(const RequestContext &context)
{
    const QLocale turkish(QLocale::Turkish);
    // Query and names must be lowered by the same Turkish rules, where "I" becomes "ı" and "İ"
    // becomes "i". "IZGARA" turns into "ızgara" and finds "Izgara köfte"; general rules on one
    // side would give "izgara" and miss it.
    const QString text = turkish.toLower(
        context.query.queryItemValue(QStringLiteral("str"), QUrl::FullyDecoded).trimmed());
    // Every name contains the empty string, so without this exit a blank search would return the
    // whole catalogue.
    if (text.isEmpty())
        return okList({});
    QList<Record> found;
    for (const Record &food : bsAll(context, kBesinClass)) {
        if (turkish.toLower(food.fields.value(QStringLiteral("name")).toString()).contains(text))
            found.append(food);
    }
    return okList(bsSortedByName(found));
}

void registerDiyetisyenBesinRoutes(RouteSetup &setup)
{
    Router &routes = setup.routes;
    const QString base = QStringLiteral("diyetisyen/beslenme/besin/");
    const Guard editor = Guard::permission(kModule, QStringLiteral("besinDuzenle"));
    routes.add("GET", base + QStringLiteral("kayit-hazirla"), bsKayitHazirla, Guard::staff());
    // Only the three writing paths are set here; the reads are the separate staff routes around
    // this call. bsFields and bsEditable are plugged in as hooks, which is why they report
    // problems by throwing Refusal.
    registerCrud(routes, {.className = kBesinClass,
                          .guards = {.create = editor, .update = editor, .remove = editor},
                          .paths = CrudPaths{.create = base + QStringLiteral("ekle"),
                                             .update = base + QStringLiteral("guncelle/:id"),
                                             .remove = base + QStringLiteral("sil/:id")},
                          .hooks = {.notFound = kBsNotFound,
                                    .read =
                                        [](const RequestContext &context, const Record *stored) {
                                            // A null record means a food is being created.
                                            if (stored)
                                                return bsFields(context, *stored);
                                            QJsonObject fields = bsFields(context, std::nullopt);
                                            // The flag is set by the server: bsFields ignores a
                                            // "customFood" in the body. It is what later lets the
                                            // food pass bsEditable.
                                            fields.insert(QStringLiteral("customFood"), true);
                                            return fields;
                                        },
                                    .find = bsEditable}});
    routes.add("GET", base + QStringLiteral("kategoriden-besinler/:id"), bsKategoridenBesinler,
               Guard::staff());
    routes.add("GET", base + QStringLiteral("besin-ara"), bsAra, Guard::staff());
}

// Stays below kBsNotFound: objects of one source file are initialised from top to bottom, so that
// text exists before the registration can use it.
const RouteFile registered{"diyetisyen-besin", &registerDiyetisyenBesinRoutes};

} // namespace
} // namespace standin
