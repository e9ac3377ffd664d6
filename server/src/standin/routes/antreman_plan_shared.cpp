/*
 * Serves the editing of training plans, where a plan has days and a day has exercise rows.
 * addPlanEditRoutes binds a PlanKind into the handlers, so the same code works on either plan
 * class under its own path and guard. Handlers find their records through requirePlan, requireDay
 * or requireRow, which throw a Refusal on failure, and changes to several records run inside a
 * WriteTransaction. Days point to their plan by "planId"; rows carry both "planId" and, for the
 * day, "groupId". Days are ordered by "gunSira" and rows by "sira". Creating, moving and deleting
 * rows goes through helpers that keep "sira" running from 1.
 */
#include "standin/routes/antreman_plan_shared.h"

#include "standin/body_readers.h"
#include "standin/envelope.h"
#include "standin/routes/antreman_shared.h"
#include "standin/texts.h"
#include "standin/write_transaction.h"

#include <QJsonArray>
#include <QSet>
#include <algorithm>

namespace standin::antreman {

namespace {

constexpr int kMaxName = 100;
// Limit for each text in kRowTexts, measured after trimming.
constexpr int kMaxValue = 40;
// Caps the rows of a day in addRow and the place a client may ask for. addRow also derives its
// provisional place from it, and its refusal text spells out the 500, so the two must change
// together.
constexpr int kMaxRowsPerDay = 500;

const QStringList kLevels{QStringLiteral("kolay"), QStringLiteral("orta"), QStringLiteral("zor")};
const QStringList kGoals{QStringLiteral("kilo verme"), QStringLiteral("kilo alma"),
                         QStringLiteral("kas yapma"),  QStringLiteral("sikilasma"),
                         QStringLiteral("esneklik"),   QStringLiteral("adaptasyon")};
//! The planned values of a row, as the editor sends them (texts) beside "setSayisi".
const QStringList kRowTexts{QStringLiteral("tekrarSayisi"), QStringLiteral("sure"),
                            QStringLiteral("agirlik"),      QStringLiteral("hiz"),
                            QStringLiteral("egim"),         QStringLiteral("zorluk"),
                            QStringLiteral("mola")};

QString planNotFound()
{
    return QStringLiteral("Antrenman planı bulunamadı.");
}

QString dayNotFound()
{
    return QStringLiteral("Antrenman günü bulunamadı.");
}

QString rowNotFound()
{
    return QStringLiteral("Plandaki hareket bulunamadı.");
}

// Looks only in the class of the given kind, so the id of a plan of the other kind gives 404. A
// plan marked "remove" is still returned; updatePlan tests that mark itself.
Record requirePlan(const RequestContext &context, const PlanKind &kind, const QString &id)
{
    const std::optional<Record> plan = context.store->get(context.accountNo, kind.planClass, id);
    if (!plan)
        throw Refusal(404, planNotFound());
    return *plan;
}

// With a planId the day must belong to that plan; without one, as in the routes that name only a
// day, the owner is read from the day itself. Each failure gives the same 404, so the reply does
// not tell which check refused.
Record requireDay(const RequestContext &context, const PlanKind &kind, const QString &dayId,
                  const QString &planId = {})
{
    const std::optional<Record> day = context.store->get(context.accountNo, kDayClass, dayId);
    if (!day)
        throw Refusal(404, dayNotFound());
    const QString owner = day->fields.value(QStringLiteral("planId")).toString();
    if (!planId.isEmpty() && owner != planId)
        throw Refusal(404, dayNotFound());
    // A day of a plan of the other kind does not exist under this path.
    if (!context.store->get(context.accountNo, kind.planClass, owner))
        throw Refusal(404, dayNotFound());
    return *day;
}

// The route gives only the row's id, so the kind is checked through the "planId" stored on the
// row. This is why rows must carry it and not just their day.
Record requireRow(const RequestContext &context, const PlanKind &kind, const QString &rowId)
{
    const std::optional<Record> row = context.store->get(context.accountNo, kRowClass, rowId);
    if (!row)
        throw Refusal(404, rowNotFound());
    if (!context.store->get(context.accountNo, kind.planClass,
                            row->fields.value(QStringLiteral("planId")).toString()))
        throw Refusal(404, rowNotFound());
    return *row;
}

// Reads all matches, however many pages that takes. The result has no order of its own that
// callers may rely on, so daysOf and rowsOf sort it.
QList<Record> byField(const RecordStore &store, const QString &tenant, const QString &className,
                      const QString &field, const QString &value)
{
    QList<Record> out;
    ListQuery query;
    query.equals = {{field, value}};
    query.limit = 1000;
    for (;;) {
        const QList<Record> page = store.list(tenant, className, query);
        out += page;
        // A page shorter than the limit is the last one. 2300 matches come as 1000, 1000 and 300;
        // exactly 1000 matches cost a second, empty read before the loop ends.
        if (page.size() < query.limit)
            return out;
        query.skip += query.limit;
    }
}

QList<Record> daysOf(const RecordStore &store, const QString &tenant, const QString &planId)
{
    QList<Record> days = byField(store, tenant, kDayClass, QStringLiteral("planId"), planId);
    // The sort is stable, so days with equal "gunSira" stay in the order the store gave. A day
    // without the field reads as 0 and comes first.
    std::stable_sort(days.begin(), days.end(), [](const Record &a, const Record &b) {
        return a.fields.value(QStringLiteral("gunSira")).toInteger() <
               b.fields.value(QStringLiteral("gunSira")).toInteger();
    });
    return days;
}

QList<Record> rowsOf(const RecordStore &store, const QString &tenant, const QString &dayId)
{
    QList<Record> rows = byField(store, tenant, kRowClass, QStringLiteral("groupId"), dayId);
    std::stable_sort(rows.begin(), rows.end(), [](const Record &a, const Record &b) {
        return a.fields.value(QStringLiteral("sira")).toInteger() <
               b.fields.value(QStringLiteral("sira")).toInteger();
    });
    return rows;
}

//! Writes "sira" 1..n in the order of `rows`, touching only the rows whose place changed.
void renumber(RecordStore &store, const QString &tenant, const QList<Record> &rows)
{
    // After the third of four rows is deleted, the rest hold 1, 2 and 4, and only the last is
    // written, as 3. A row without "sira" reads as 0, which matches no place, so it gets a number
    // too.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows.at(i).fields.value(QStringLiteral("sira")).toInteger() != i + 1)
            store.update(tenant, kRowClass, rows.at(i).objectId,
                         {{QStringLiteral("sira"), qint64(i + 1)}});
    }
}

//! Puts the row `rowId` at the 1-based `place` (clamped) among its day's rows.
void placeRow(RecordStore &store, const QString &tenant, const QString &dayId, const QString &rowId,
              std::optional<qint64> place)
{
    // Read from the store at this point so that a row the caller has just created is in the list.
    QList<Record> rows = rowsOf(store, tenant, dayId);
    const auto at = std::find_if(rows.begin(), rows.end(),
                                 [&rowId](const Record &r) { return r.objectId == rowId; });
    if (at == rows.end())
        return;
    // The copy must be taken before erase, which invalidates the iterator.
    const Record moved = *at;
    rows.erase(at);
    // The index counts places after the row was taken out. With four other rows, place 3 gives
    // index 2, place 9 is clamped to 4, the end, and no place also means the end.
    const qsizetype index =
        place ? std::clamp<qsizetype>(qsizetype(*place) - 1, 0, rows.size()) : rows.size();
    rows.insert(index, moved);
    renumber(store, tenant, rows);
}

// Nests the exercise under "hareket" and its group under "kasgrubu", at the cost of up to two
// lookups per row. If either record is gone its key is left out and the row is still returned.
QJsonObject rowJson(const RecordStore &store, const Record &row)
{
    QJsonObject json = row.toJson();
    const QString exerciseId = json.value(QStringLiteral("hareketId")).toString();
    if (const std::optional<Record> exercise = store.get(row.tenant, kExerciseClass, exerciseId)) {
        QJsonObject hareket = exercise->toJson();
        if (const std::optional<Record> group = store.get(
                row.tenant, kGroupClass, hareket.value(QStringLiteral("categoryId")).toString()))
            hareket.insert(QStringLiteral("kasgrubu"), group->toJson());
        json.insert(QStringLiteral("hareket"), hareket);
    }
    return json;
}

QString requireName(const QJsonObject &body, const QString &refusal)
{
    return requireText(body, QStringLiteral("name"), {.maxLength = kMaxName, .refusal = refusal});
}

//! The stored fields of a row body; every planned key the body leaves out is cleared.
QJsonObject rowFields(const RequestContext &context)
{
    const QJsonObject &body = context.body;
    const QString exerciseId = body.value(QStringLiteral("hareketId")).toString();
    // An empty id skips the lookup and ends in the same refusal as an id the store does not know.
    const std::optional<Record> exercise =
        exerciseId.isEmpty() ? std::nullopt
                             : context.store->get(context.accountNo, kExerciseClass, exerciseId);
    if (!exercise)
        throw Refusal(400, QStringLiteral("Hareket seçilmelidir."));
    QJsonObject fields{{QStringLiteral("hareketId"), exerciseId}};
    for (const QString &key : kRowTexts) {
        const QJsonValue value = body.value(key);
        // Missing and null both count as empty, but a number is refused: "sure": 30 fails, " 30 "
        // is stored as "30", and a text of blanks is stored as null.
        if (!value.isUndefined() && !value.isNull() && !value.isString())
            throw Refusal(400, QStringLiteral("Hareket değerleri metin olmalıdır."));
        const QString text = value.toString().trimmed();
        if (text.size() > kMaxValue)
            throw Refusal(400, QStringLiteral("Hareket değeri çok uzun."));
        fields.insert(key, text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text));
    }
    // Runs after the loop because it reads and overwrites what the loop stored. A timed exercise
    // needs "sure" and loses set and repeat counts even if they were sent; any other exercise
    // needs both counts, and its "sure" may stay empty.
    if (exercise->fields.value(QStringLiteral("zamanliHareket")).toBool()) {
        if (fields.value(QStringLiteral("sure")).isNull())
            throw Refusal(400, texts::timedExerciseDurationMissing());
        fields.insert(QStringLiteral("setSayisi"), QJsonValue::Null);
        fields.insert(QStringLiteral("tekrarSayisi"), QJsonValue::Null);
    } else {
        fields.insert(QStringLiteral("setSayisi"),
                      requireInt(body, QStringLiteral("setSayisi"),
                                 {.min = 1,
                                  .max = 100,
                                  .refusal = QStringLiteral(
                                      "Set sayısı 1 ile 100 arasında bir tam sayı olmalıdır.")}));
        if (fields.value(QStringLiteral("tekrarSayisi")).isNull())
            throw Refusal(400, QStringLiteral("Tekrar sayısı girilmelidir."));
    }
    return fields;
}

// An empty result means different things to the callers: addRow puts the row last, while updateRow
// leaves the order alone. The upper bound is the cap for a day, not its present size; placeRow
// clamps a place beyond the last row.
std::optional<qint64> requestedPlace(const QJsonObject &body)
{
    return optionalInt(
        body, QStringLiteral("sira"),
        {.min = 1, .max = kMaxRowsPerDay, .refusal = QStringLiteral("Sıra numarası geçersiz.")});
}

Reply planInfo(const RequestContext &context, const PlanKind &kind)
{
    return ok(planReply(requirePlan(context, kind, context.param(QStringLiteral("planId")))));
}

Reply listDays(const RequestContext &context, const PlanKind &kind)
{
    // Loading the plan first makes an unknown plan a 404 instead of an empty list.
    const Record plan = requirePlan(context, kind, context.param(QStringLiteral("planId")));
    QJsonArray results;
    for (const Record &day : daysOf(*context.store, context.accountNo, plan.objectId))
        results.append(day.toJson());
    return okList(results);
}

Reply listRows(const RequestContext &context, const PlanKind &kind)
{
    // The plan's id is passed on to requireDay, so a day of another plan is refused even when both
    // ids exist.
    const Record plan = requirePlan(context, kind, context.param(QStringLiteral("planId")));
    const Record day =
        requireDay(context, kind, context.param(QStringLiteral("groupId")), plan.objectId);
    QJsonArray results;
    for (const Record &row : rowsOf(*context.store, context.accountNo, day.objectId))
        results.append(rowJson(*context.store, row));
    return okList(results);
}

// Uses the last day's number, not the count of days, because deleting a day leaves a gap. With
// days 1, 2 and 4 the next is 5, while a count would give 4 a second time.
qint64 nextDayPlace(const RecordStore &store, const QString &tenant, const QString &planId)
{
    const QList<Record> days = daysOf(store, tenant, planId);
    return days.isEmpty() ? 1 : days.last().fields.value(QStringLiteral("gunSira")).toInteger() + 1;
}

Reply createDay(const RequestContext &context, const PlanKind &kind)
{
    const Record plan = requirePlan(context, kind, context.param(QStringLiteral("planId")));
    const QString name = requireName(context.body, texts::dayNameMissing());
    // Opened before the next place is worked out, so reading the last day and creating the new one
    // belong to the same transaction.
    WriteTransaction transaction(*context.store);
    const Record day =
        context.store->create(context.accountNo, kDayClass,
                              {{QStringLiteral("planId"), plan.objectId},
                               {QStringLiteral("name"), name},
                               {QStringLiteral("gunSira"),
                                nextDayPlace(*context.store, context.accountNo, plan.objectId)}});
    transaction.commit();
    return ok(day.toJson());
}

// Creates the row behind all others and then moves it, so placing a new row and moving an old one
// share placeRow. For place 2 in a day of three rows, the new row gets 2 and the former second and
// third become 3 and 4.
Reply addRow(const RequestContext &context, const PlanKind &kind)
{
    const Record plan = requirePlan(context, kind, context.param(QStringLiteral("planId")));
    const Record day =
        requireDay(context, kind, context.param(QStringLiteral("groupId")), plan.objectId);
    QJsonObject fields = rowFields(context);
    const std::optional<qint64> place = requestedPlace(context.body);
    // Counted before the new row exists: with 499 rows the addition passes, with 500 it is
    // refused.
    if (rowsOf(*context.store, context.accountNo, day.objectId).size() >= kMaxRowsPerDay)
        throw Refusal(400, QStringLiteral("Bir güne en fazla 500 hareket eklenebilir."));
    fields.insert(QStringLiteral("planId"), plan.objectId);
    fields.insert(QStringLiteral("groupId"), day.objectId);
    // A provisional 501 sorts behind the places 1 to 500. It never stays, since renumber gives the
    // row its real place before the commit.
    fields.insert(QStringLiteral("sira"), qint64(kMaxRowsPerDay + 1));
    WriteTransaction transaction(*context.store);
    const Record row = context.store->create(context.accountNo, kRowClass, fields);
    placeRow(*context.store, context.accountNo, day.objectId, row.objectId, place);
    transaction.commit();
    // Read again because `row` dates from before placeRow and still holds the provisional "sira".
    return ok(
        rowJson(*context.store, *context.store->get(context.accountNo, kRowClass, row.objectId)));
}

// Replaces the row's exercise and all planned values, so the client must send the full set, not
// just what changed. The row keeps its day and plan, since rowFields returns neither.
Reply updateRow(const RequestContext &context, const PlanKind &kind)
{
    const Record row = requireRow(context, kind, context.param(QStringLiteral("rowId")));
    const QJsonObject fields = rowFields(context);
    const std::optional<qint64> place = requestedPlace(context.body);
    WriteTransaction transaction(*context.store);
    context.store->update(context.accountNo, kRowClass, row.objectId, fields);
    // Without a requested place the row must stay where it is; calling placeRow with none would
    // send it to the end.
    if (place)
        placeRow(*context.store, context.accountNo,
                 row.fields.value(QStringLiteral("groupId")).toString(), row.objectId, place);
    transaction.commit();
    return ok(
        rowJson(*context.store, *context.store->get(context.accountNo, kRowClass, row.objectId)));
}

QString orderRefusal()
{
    return QStringLiteral("Sıralama bir günün bütün hareketlerini 1'den başlayarak içermelidir.");
}

// Takes a list of one-key objects, row id to new place, such as {"a": 2} and {"b": 1} for a day of
// two rows. The list must cover one whole day, and it is checked completely before the first
// write.
Reply updateOrder(const RequestContext &context, const PlanKind &kind)
{
    const QJsonArray list = requireList(context.body, QStringLiteral("rows"),
                                        {.nonEmpty = true, .refusal = orderRefusal()});
    QHash<QString, qint64> places;
    QSet<qint64> used;
    for (const QJsonValue &entry : list) {
        const QJsonObject item = entry.toObject();
        if (!entry.isObject() || item.size() != 1)
            throw Refusal(400, orderRefusal());
        const QString rowId = item.constBegin().key();
        const QJsonValue place = item.constBegin().value();
        // toInteger gives -1 for text or a fraction such as 2.5, which the range test then
        // refuses. As the values are distinct and lie between 1 and the length of the list, they
        // fill each place exactly once.
        const qint64 value = place.toInteger(-1);
        if (!place.isDouble() || double(value) != place.toDouble() || value < 1 ||
            value > list.size() || used.contains(value) || places.contains(rowId))
            throw Refusal(400, orderRefusal());
        used.insert(value);
        places.insert(rowId, value);
    }
    // The list is not empty here, so there is a first key. Which one the hash yields does not
    // matter, because all rows must turn out to belong to the same day.
    const Record first = requireRow(context, kind, places.constBegin().key());
    const QString dayId = first.fields.value(QStringLiteral("groupId")).toString();
    const QList<Record> rows = rowsOf(*context.store, context.accountNo, dayId);
    // Equal sizes, together with the loop below, prove both sets of ids are the same. If a list of
    // three names two rows of the day and one from elsewhere, the sizes agree but the day's third
    // row is not found, and the request is refused.
    if (rows.size() != places.size())
        throw Refusal(400, orderRefusal());
    for (const Record &row : rows) {
        if (!places.contains(row.objectId))
            throw Refusal(400, orderRefusal());
    }
    WriteTransaction transaction(*context.store);
    for (const Record &row : rows) {
        // Rows already at their requested place are not written.
        if (row.fields.value(QStringLiteral("sira")).toInteger() != places.value(row.objectId))
            context.store->update(context.accountNo, kRowClass, row.objectId,
                                  {{QStringLiteral("sira"), places.value(row.objectId)}});
    }
    transaction.commit();
    return ok();
}

// The row is loaded before it is removed because its "groupId" is still needed to find the day
// whose gap has to be closed.
Reply deleteRow(const RequestContext &context, const PlanKind &kind)
{
    const Record row = requireRow(context, kind, context.param(QStringLiteral("rowId")));
    WriteTransaction transaction(*context.store);
    context.store->remove(context.accountNo, kRowClass, row.objectId);
    // rowsOf must run after the removal, or the deleted row would still take up a place.
    renumber(*context.store, context.accountNo,
             rowsOf(*context.store, context.accountNo,
                    row.fields.value(QStringLiteral("groupId")).toString()));
    transaction.commit();
    return ok();
}

// Removes the rows along with the day, as they are found only through its id. The other days keep
// their "gunSira", so a gap may stay; the order holds and nextDayPlace allows for it.
Reply deleteDay(const RequestContext &context, const PlanKind &kind)
{
    const Record day = requireDay(context, kind, context.param(QStringLiteral("groupId")));
    WriteTransaction transaction(*context.store);
    for (const Record &row : rowsOf(*context.store, context.accountNo, day.objectId))
        context.store->remove(context.accountNo, kRowClass, row.objectId);
    context.store->remove(context.accountNo, kDayClass, day.objectId);
    transaction.commit();
    return ok();
}

Reply renameDay(const RequestContext &context, const PlanKind &kind)
{
    const Record day = requireDay(context, kind, context.param(QStringLiteral("groupId")));
    const QString name = requireName(context.body, texts::dayNameMissing());
    const std::optional<Record> updated = context.store->update(
        context.accountNo, kDayClass, day.objectId, {{QStringLiteral("name"), name}});
    // If the update returns no record the reply is still a success, with an empty object.
    // updatePlan answers the same way.
    return ok(updated ? updated->toJson() : QJsonObject());
}

// Appends the copy behind the last day of the target plan, which may be the day's own plan. It
// opens no transaction, so the caller has to, or a failure halfway leaves a day with part of its
// rows.
Record copyDay(RecordStore &store, const QString &tenant, const Record &day, const QString &toPlan,
               const QString &name)
{
    const Record copy =
        store.create(tenant, kDayClass,
                     {{QStringLiteral("planId"), toPlan},
                      {QStringLiteral("name"), name},
                      {QStringLiteral("gunSira"), nextDayPlace(store, tenant, toPlan)}});
    for (const Record &row : rowsOf(store, tenant, day.objectId)) {
        // The fields are taken over whole, so "sira" and with it the row order carry across. Both
        // links must be replaced: with the old "groupId" the new row would show up in the source
        // day.
        QJsonObject fields = row.fields;
        fields.insert(QStringLiteral("planId"), toPlan);
        fields.insert(QStringLiteral("groupId"), copy.objectId);
        store.create(tenant, kRowClass, fields);
    }
    return copy;
}

Reply copyDayRoute(const RequestContext &context, const PlanKind &kind)
{
    const Record plan = requirePlan(context, kind, context.param(QStringLiteral("planId")));
    const Record day =
        requireDay(context, kind, context.param(QStringLiteral("groupId")), plan.objectId);
    const QString name = requireName(context.body, texts::dayNameMissing());
    WriteTransaction transaction(*context.store);
    // Source and target are the same plan here, so copying any of the days 1 to 3 yields day 4.
    const Record copy = copyDay(*context.store, context.accountNo, day, plan.objectId, name);
    transaction.commit();
    return ok(copy.toJson());
}

Reply updatePlan(const RequestContext &context, const PlanKind &kind)
{
    const Record plan = requirePlan(context, kind, context.param(QStringLiteral("planId")));
    if (plan.fields.value(QStringLiteral("remove")).toBool())
        throw Refusal(409, QStringLiteral("Silinmiş plan güncellenemez."));
    // Only the kind that requires a gender also accepts "hepsi", for everyone; the other kind must
    // name one or send none.
    const QStringList genders =
        kind.genderRequired
            ? QStringList{QStringLiteral("hepsi"), QStringLiteral("kadin"), QStringLiteral("erkek")}
            : QStringList{QStringLiteral("kadin"), QStringLiteral("erkek")};
    QJsonObject fields = planInfoFields(context.body, genders, kind.genderRequired);
    // A member plan keeps the gender it was created with when the editor sends none.
    if (!kind.genderRequired && fields.value(QStringLiteral("cinsiyet")).isNull())
        fields.remove(QStringLiteral("cinsiyet"));
    const std::optional<Record> updated =
        context.store->update(context.accountNo, kind.planClass, plan.objectId, fields);
    return ok(updated ? planReply(*updated) : QJsonObject());
}

// Only marks the plan; its record, days and rows stay in the store. copyPlan can therefore still
// copy it, while updatePlan refuses it.
Reply deletePlan(const RequestContext &context, const PlanKind &kind)
{
    const Record plan = requirePlan(context, kind, context.param(QStringLiteral("planId")));
    context.store->update(context.accountNo, kind.planClass, plan.objectId,
                          {{QStringLiteral("remove"), true}});
    return ok();
}

Reply copyPlan(const RequestContext &context, const PlanKind &kind)
{
    const Record plan = requirePlan(context, kind, context.param(QStringLiteral("planId")));
    const QString name = requireName(context.body, texts::planNameMissing());
    const QJsonValue type = context.body.value(QStringLiteral("type"));
    // "type" may be missing, null or "mobile". A value that is not text converts to an empty
    // string and is refused as well.
    if (!type.isNull() && !type.isUndefined() && type.toString() != QStringLiteral("mobile"))
        throw Refusal(400, QStringLiteral("Kopyalama türü geçersiz."));
    // Starts from all stored fields of the source, so a field added to plans later is copied
    // without a change here, and one that must not carry over has to be removed as "remove" is.
    QJsonObject fields = plan.fields;
    fields.insert(QStringLiteral("name"), name);
    // Without this, the copy of a deleted plan would itself be marked deleted.
    fields.remove(QStringLiteral("remove"));
    // Only templates go to the mobile list; a member plan's copy stays the member's.
    if (kind.planClass == kTemplateClass)
        fields.insert(QStringLiteral("mobile"), type.toString() == QStringLiteral("mobile"));
    // Covers the plan and all its days and rows, so a failure while copying leaves no half-filled
    // plan behind.
    WriteTransaction transaction(*context.store);
    const Record copy = context.store->create(context.accountNo, kind.planClass, fields);
    copyDays(*context.store, context.accountNo, plan.objectId, copy.objectId);
    transaction.commit();
    return ok(planReply(copy));
}

} // namespace

// Builds the full set of editable plan fields from a body. `genders` lists the accepted values,
// and genderRequired decides whether leaving the gender out is a refusal or a stored null.
QJsonObject planInfoFields(const QJsonObject &body, const QStringList &genders, bool genderRequired)
{
    QJsonObject fields;
    fields.insert(QStringLiteral("name"), requireName(body, texts::planNameMissing()));
    fields.insert(QStringLiteral("hedef"),
                  requireOneOf(body, QStringLiteral("hedef"), kGoals,
                               QStringLiteral("Hedef listedeki değerlerden biri olmalıdır.")));
    fields.insert(QStringLiteral("seviye"),
                  requireOneOf(body, QStringLiteral("seviye"), kLevels,
                               QStringLiteral("Seviye listedeki değerlerden biri olmalıdır.")));
    fields.insert(QStringLiteral("haftadaKacGun"),
                  requireInt(body, QStringLiteral("haftadaKacGun"),
                             {.min = 1,
                              .max = 7,
                              .refusal = QStringLiteral(
                                  "Haftada kaç gün 1 ile 7 arasında bir tam sayı olmalıdır.")}));
    const QJsonValue gender = body.value(QStringLiteral("cinsiyet"));
    // The key is set to null, not left out, so the result has the same keys every time. updatePlan
    // looks for this null and drops it to keep the stored gender.
    if (!genderRequired && (gender.isNull() || gender.isUndefined()))
        fields.insert(QStringLiteral("cinsiyet"), QJsonValue::Null);
    else
        fields.insert(
            QStringLiteral("cinsiyet"),
            requireOneOf(body, QStringLiteral("cinsiyet"), genders,
                         QStringLiteral("Cinsiyet listedeki değerlerden biri olmalıdır.")));
    return fields;
}

// Days are copied in order, each behind the last, which closes gaps: days 1, 2 and 4 become 1, 2
// and 3 in an empty plan. As with copyDay, the transaction is the caller's.
void copyDays(RecordStore &store, const QString &tenant, const QString &fromPlan,
              const QString &toPlan)
{
    for (const Record &day : daysOf(store, tenant, fromPlan))
        copyDay(store, tenant, day, toPlan, day.fields.value(QStringLiteral("name")).toString());
}

// The two seed fields are dropped from the reply only; they stay in the stored record and are
// carried along when a plan is copied.
QJsonObject planReply(const Record &plan)
{
    QJsonObject json = plan.toJson();
    json.remove(QStringLiteral("startDaysFromSeed"));
    json.remove(QStringLiteral("expiryDaysFromSeed"));
    return json;
}

void addPlanEditRoutes(Router &routes, const PlanKind &kind)
{
    // Turns a handler that takes a kind into one that takes only the request. Both lambdas hold
    // `kind` by value, because the routes run long after this call, when the caller's object may
    // be gone.
    const auto bind = [kind](Reply (*handler)(const RequestContext &, const PlanKind &)) {
        return [kind, handler](const RequestContext &context) { return handler(context, kind); };
    };
    // The base is joined to the paths without a separator, so it has to bring its own closing
    // slash.
    const QString &base = kind.base;
    const Guard &guard = kind.guard;
    routes.add("GET", base + QStringLiteral("antreman-plani/:planId"), bind(planInfo), guard);
    routes.add("GET", base + QStringLiteral("plan-gruplari/:planId"), bind(listDays), guard);
    // The names after the colons are the ones the handlers pass to context.param, so renaming one
    // here means renaming it there.
    routes.add("GET", base + QStringLiteral("plan-grup-hareketleri/:planId/:groupId"),
               bind(listRows), guard);
    routes.add("POST", base + QStringLiteral("plan-grup-olustur/:planId"), bind(createDay), guard);
    routes.add("POST", base + QStringLiteral("plan-grup-hareket-ekle/:planId/:groupId"),
               bind(addRow), guard);
    routes.add("PATCH", base + QStringLiteral("plan-grup-hareket-guncelle/:rowId"), bind(updateRow),
               guard);
    // Carries no id in the path; updateOrder works out the day from the row ids in the body.
    routes.add("POST", base + QStringLiteral("plan-grup-hareket-sira-guncelle"), bind(updateOrder),
               guard);
    routes.add("DELETE", base + QStringLiteral("plan-grup-hareket-sil/:rowId"), bind(deleteRow),
               guard);
    // Here and in the rename route the path names only the day, so requireDay checks the kind
    // through the day's stored "planId".
    routes.add("DELETE", base + QStringLiteral("plan-grup-sil/:groupId"), bind(deleteDay), guard);
    routes.add("PATCH", base + QStringLiteral("plan-grup-ad-degistir/:groupId"), bind(renameDay),
               guard);
    routes.add("POST", base + QStringLiteral("plan-grup-kopyala/:planId/:groupId"),
               bind(copyDayRoute), guard);
    routes.add("PATCH", base + QStringLiteral("plan-guncelle/:planId"), bind(updatePlan), guard);
    routes.add("DELETE", base + QStringLiteral("plan-sil/:planId"), bind(deletePlan), guard);
    routes.add("POST", base + QStringLiteral("plan-kopyala/:planId"), bind(copyPlan), guard);
}

} // namespace standin::antreman
