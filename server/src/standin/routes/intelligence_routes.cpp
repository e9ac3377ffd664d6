// Module paths "intelligence/dataset" and "crm/dataset": the tables a dataset may read, the
// club's saved datasets (their documents kept as the text received, so their key order
// survives), and a document run as a report: one parameterised SELECT over the record store,
// the caller's club only, on a read-only connection with a time limit.
#include "standin/body_readers.h"
#include "standin/crud.h"
#include "standin/dataset_query.h"
#include "standin/json_member_text.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/workflow_catalogue.h"
#include "standin/write_transaction.h"

#include <QJsonDocument>
#include <QUrlQuery>
#include <cmath>

namespace standin {
namespace {

// The CRUD registration and the total in datasetList both use this name. If they differed,
// "totalCount" would count other records than the ones listed.
const QString kDatasetClass = QStringLiteral("DatesetReport");
// Applies to both ways of running a report, the paged one and the streamed one.
constexpr std::chrono::seconds kQueryTimeLimit{10};

// The result always ends in '}' with no whitespace after it, and datasetText relies on that when
// it cuts the last byte.
QByteArray compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

//! The stored document text, only once it reads back as an object: nothing else is spliced
//! into an answer.
QByteArray documentText(const QJsonValue &stored)
{
    // A payload held as a JSON object is written out anew, with its keys in QJsonObject's sorted
    // order. Only a payload held as text keeps the order it was sent in.
    if (stored.isObject())
        return compact(stored.toObject());
    // toString() gives an empty string for a missing or non-text value. That fails to parse, so
    // such a record answers with "payload":null.
    const QByteArray text = stored.toString().toUtf8();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    // The parsed document serves only as a test; the original bytes are returned, since writing
    // the document out again would sort its keys. Text such as [1] parses but is no object, so it
    // becomes null too.
    return error.error == QJsonParseError::NoError && document.isObject() ? text
                                                                          : QByteArray("null");
}

//! A record's answer text, its "payload" spliced in as stored.
QByteArray datasetText(QJsonObject record)
{
    // take() also removes the key from this by-value copy, so compact() below doesn't write
    // "payload" a second time.
    const QByteArray payload = documentText(record.take(QStringLiteral("payload")));
    QByteArray text = compact(record);
    // Reopens the object to append one more member: {"name":"A"} becomes {"name":"A" and then
    // {"name":"A","payload":{...}}. An empty record leaves just "{", which must get no comma.
    text.chop(1);
    if (!record.isEmpty())
        text += ',';
    return text + QByteArrayLiteral("\"payload\":") + payload + '}';
}

// Answers with finished JSON text, since passing a dataset through QJsonObject would lose its key
// order. The caller writes the whole envelope, "success" and "result" included.
Reply jsonText(const QByteArray &text)
{
    Reply reply;
    reply.rawBody = text;
    reply.rawContentType = "application/json";
    return reply;
}

// A dataset's name and document: the document must compile for the caller's club (422 with
// what is wrong), and is kept as the very text the request carried.
QJsonObject readDataset(const RequestContext &context, const Record *stored)
{
    // Without a stored record both name and payload are required. With one, a key absent from the
    // body is left out of the returned fields.
    QJsonObject fields;
    if (!stored || context.body.contains(QStringLiteral("name")))
        fields.insert(QStringLiteral("name"),
                      requireText(context.body, QStringLiteral("name"),
                                  {.maxLength = textlimit::kName,
                                   .refusal = QStringLiteral("Rapor adı boş olamaz.")}));
    // A rename alone ends here and the stored document isn't compiled again. A create without a
    // payload goes on and gets the 400 below.
    if (stored && !context.body.contains(QStringLiteral("payload")))
        return fields;
    const QJsonValue payload = context.body.value(QStringLiteral("payload"));
    if (!payload.isObject())
        throw Refusal(400, QStringLiteral("Sorgu belgesi (payload) bir nesne olmalı."));
    try {
        // Compiled only for the refusal it may throw; the result is dropped, so the limit of 1 and
        // skip of 0 are mere fillers.
        dataset::compile(payload.toObject(), dataset::intelligenceSchema(), context.accountNo, 1,
                         0);
    } catch (const Refusal &refusal) {
        // The compiler's own status is replaced by 422, while its text is kept after the prefix so
        // the user sees which part was refused.
        throw Refusal(422, QStringLiteral("Sorgu belgesi çalıştırılamaz: ") + refusal.text());
    }
    // Cut from the raw request text because context.body is already parsed and no longer knows the
    // order of the keys.
    const std::optional<QByteArray> text = memberText(context.bodyText, QStringLiteral("payload"));
    // The text must say what was checked: a key written twice reads otherwise.
    if (!text || QJsonDocument::fromJson(*text).object() != payload.toObject())
        throw Refusal(400, QStringLiteral("Sorgu belgesi okunamadı."));
    // Stored as a string, not as an object; this is the form documentText can return byte for
    // byte.
    fields.insert(QStringLiteral("payload"), QString::fromUtf8(*text));
    return fields;
}

Reply datasetList(const RequestContext &context, const QJsonArray &records)
{
    QByteArray items;
    for (const QJsonValue &record : records) {
        // datasetText never returns empty text, as it writes at least the "payload" member, so an
        // empty `items` reliably marks the first record.
        if (!items.isEmpty())
            items += ',';
        items += datasetText(record.toObject());
    }
    // Counted in the store for the whole club, not taken from the length of `records`.
    const qint64 total = context.store->count(context.accountNo, kDatasetClass);
    return jsonText(QByteArrayLiteral("{\"success\":true,\"result\":{\"items\":[") + items +
                    QByteArrayLiteral("],\"totalCount\":") + QByteArray::number(total) +
                    QByteArrayLiteral("}}"));
}

// Uses the same splicing as the list, so a dataset reads alike right after saving and when listed
// later.
Reply datasetSaved(const RequestContext &, const Record &record)
{
    return jsonText(QByteArrayLiteral("{\"success\":true,\"result\":") +
                    datasetText(record.toJson()) + '}');
}

//! "limit" and "skip" of a JSON body, read by the paging reader every list uses.
QueryPage bodyPage(const QJsonObject &body)
{
    // The body's values are turned into query items so that queryPage applies its own checks to
    // them. A missing or null key is skipped and falls to the reader's default.
    QUrlQuery query;
    for (const char *key : {"limit", "skip"}) {
        const QJsonValue value = body.value(QLatin1String(key));
        if (value.isUndefined() || value.isNull())
            continue;
        // The placeholder survives for booleans, arrays, objects, fractions and huge numbers: 20
        // becomes "20", but 2.5 stays "x". The 1e15 bound keeps the cast to qint64 in range and
        // exact.
        QString text = QStringLiteral("x"); // refused by the reader
        if (value.isString())
            text = value.toString();
        else if (value.isDouble() && value.toDouble() == std::floor(value.toDouble()) &&
                 std::abs(value.toDouble()) < 1e15)
            text = QString::number(qint64(value.toDouble()));
        query.addQueryItem(QLatin1String(key), text);
    }
    return queryPage(query, {.defaultLimit = 50});
}

// Shared by the intelligence and CRM routes; `schema` is the only difference between them. The
// document comes from the body, so it needn't be a saved dataset.
Reply execReport(const RequestContext &context, const dataset::Schema &schema)
{
    const QJsonValue document = context.body.value(QStringLiteral("sqlJson"));
    if (!document.isObject())
        throw Refusal(400, QStringLiteral("Sorgu belgesi (sqlJson) bir nesne olmalı."));
    const QueryPage page = bodyPage(context.body);
    dataset::CompiledQuery query =
        dataset::compile(document.toObject(), schema, context.accountNo, page.limit, page.skip);
    // The runner gets the database's name rather than the store, so the report doesn't run through
    // the store's own connection object.
    const QString path = context.store->database().databaseName();
    // A limit of 0 selects the streamed answer instead of a page of rows. An omitted limit doesn't
    // lead here, since bodyPage turns it into 50.
    if (page.limit == 0) {
        Reply reply;
        // `query` is moved into the stream and must not be read afterwards; the paged branch below
        // still needs it for columnKeys.
        reply.stream = dataset::stream(path, std::move(query), kQueryTimeLimit);
        reply.rawContentType = "application/json";
        return reply;
    }
    const dataset::QueryRows rows = dataset::run(path, query, kQueryTimeLimit);
    return ok({{QStringLiteral("items"), rows.items},
               {QStringLiteral("totalCount"), rows.totalCount},
               {QStringLiteral("columns"), dataset::columnKeys(query)}});
}

// ---- Workflows ("intelligence/workflow"): the club's stored workflows. The stand-in runs none;
// start and stop only set "active".

const QString kWorkflowClass = QStringLiteral("Workflow");
constexpr int kMaxGeneratedNodes = 1000;

// Name, type, event and cronPattern are all derived from the document and rewritten on every save,
// which keeps them in step with "workflowData".
QJsonObject readWorkflow(const RequestContext &context, const Record *stored)
{
    const QJsonValue document = context.body.value(QStringLiteral("workflow"));
    workflowcatalogue::checkDocument(document);
    const QJsonObject workflow = document.toObject();
    // A missing name is accepted and stored as an empty string, whereas an explicit null is
    // refused because it is neither undefined nor a string.
    const QJsonValue name = workflow.value(QStringLiteral("name"));
    if (!name.isUndefined() && !name.isString())
        throw Refusal(400, QStringLiteral("Akış adı bir metin olmalı."));
    if (name.toString().size() > textlimit::kName)
        throw Refusal(
            400, QStringLiteral("Akış adı en fazla %1 karakter olabilir.").arg(textlimit::kName));
    const QJsonObject event = workflow.value(QStringLiteral("event")).toObject();
    // Any kind other than "cron" counts as a trigger. A cron event takes its values from
    // "croneEvent" and "cronePattern", spelled exactly so in the document; a trigger takes
    // "eventType" and gets an empty cronPattern.
    const bool scheduled = event.value(QStringLiteral("kind")).toString() == u"cron";
    QJsonObject fields{
        {QStringLiteral("name"), name.toString()},
        {QStringLiteral("type"), scheduled ? QStringLiteral("cron") : QStringLiteral("trigger")},
        {QStringLiteral("event"),
         event.value(scheduled ? QStringLiteral("croneEvent") : QStringLiteral("eventType"))},
        {QStringLiteral("cronPattern"),
         scheduled ? event.value(QStringLiteral("cronePattern")) : QJsonValue(QString())},
        {QStringLiteral("workflowData"), workflow}};
    // Set on creation only. An edit leaves these keys out of its fields, so it doesn't itself
    // start, stop or unlock a workflow.
    if (!stored) {
        fields.insert(QStringLiteral("active"), false);
        fields.insert(QStringLiteral("editable"), true);
        fields.insert(QStringLiteral("removable"), true);
    }
    return fields;
}

Reply workflowList(const RequestContext &context, const QJsonArray &records)
{
    QJsonArray items = records;
    qint64 total = context.store->count(context.accountNo, kWorkflowClass);
    // "generate": one more row, not stored, whose document holds that many nodes.
    if (context.query.hasQueryItem(QStringLiteral("generate"))) {
        // toInt() clears `ok` for empty or non-numeric text, so "generate=" is refused just like 0
        // or 1001.
        bool ok = false;
        const int nodes = context.query.queryItemValue(QStringLiteral("generate")).toInt(&ok);
        if (!ok || nodes < 1 || nodes > kMaxGeneratedNodes)
            throw Refusal(
                400,
                QStringLiteral("\"generate\" 1 ile %1 arasında olmalı.").arg(kMaxGeneratedNodes));
        // Added after the listed records whatever the page's limit, so `items` can be one longer
        // than asked for. Its id names no stored record, and both flags are false to mark it as
        // neither editable nor removable.
        items.append(QJsonObject{
            {QStringLiteral("objectId"), QStringLiteral("generated")},
            {QStringLiteral("type"), QStringLiteral("trigger")},
            {QStringLiteral("name"), QStringLiteral("Büyük akış")},
            {QStringLiteral("cronPattern"), QString()},
            {QStringLiteral("event"), QStringLiteral("create_customer")},
            {QStringLiteral("active"), false},
            {QStringLiteral("editable"), false},
            {QStringLiteral("removable"), false},
            {QStringLiteral("workflowData"), workflowcatalogue::generatedDocument(nodes)}});
        // Counts the extra row as well, so the total agrees with the items.
        ++total;
    }
    return ok({{QStringLiteral("items"), items}, {QStringLiteral("totalCount"), total}});
}

Reply setWorkflowActive(const RequestContext &context, bool active)
{
    // Opened before the lookup so that the existence check and the update belong to one
    // transaction. The 404 leaves before the commit.
    WriteTransaction transaction(*context.store);
    const QString id = context.params.value(QStringLiteral("id"));
    if (!context.store->get(context.accountNo, kWorkflowClass, id))
        throw Refusal(404, QStringLiteral("Akış bulunamadı."));
    // Only "active" is written. The current value isn't checked, so starting an already active
    // workflow is not refused.
    const std::optional<Record> updated = context.store->update(
        context.accountNo, kWorkflowClass, id, {{QStringLiteral("active"), active}});
    transaction.commit();
    return ok(updated ? updated->toJson() : QJsonObject());
}

void registerWorkflowRoutes(RouteSetup &setup)
{
    // Either right opens the list, so a holder of workflowEdit alone can still see what they edit.
    const Guard view =
        Guard::anyPermission(QStringLiteral("intelligence"),
                             {QStringLiteral("workflowView"), QStringLiteral("workflowEdit")});
    const Guard edit =
        Guard::permission(QStringLiteral("intelligence"), QStringLiteral("workflowEdit"));
    registerCrud(
        setup.routes,
        {.className = kWorkflowClass,
         .guards = CrudGuards::readWrite(view, edit),
         .paths = {.list = QStringLiteral("intelligence/workflow/get-list"),
                   .create = QStringLiteral("intelligence/workflow/save"),
                   .update = QStringLiteral("intelligence/workflow/update/:id"),
                   .remove = QStringLiteral("intelligence/workflow/delete/:id")},
         .hooks = {.notFound = QStringLiteral("Akış bulunamadı."),
                   .read = readWorkflow,
                   .check =
                       [](const RequestContext &, const QJsonObject &, const Record *stored) {
                           // Only an explicit false blocks the edit; a record without the field
                           // stays editable. `stored` is tested first because it may be null.
                           if (stored && stored->fields.value(QStringLiteral("editable")) ==
                                             QJsonValue(false))
                               throw Refusal(409, QStringLiteral("Bu akış düzenlenemez."));
                       },
                   .beforeRemove =
                       [](const RequestContext &, const Record &record) {
                           // The same rule as for editing: a missing "removable" allows the
                           // deletion.
                           if (record.fields.value(QStringLiteral("removable")) ==
                               QJsonValue(false))
                               throw Refusal(409, QStringLiteral("Bu akış silinemez."));
                       },
                   .order = crud::oldestFirst,
                   .listReply = workflowList}});
    // Start and stop don't go through the CRUD hooks, so a workflow with "editable" false can
    // still be switched on and off.
    setup.routes.add(
        "POST", QStringLiteral("intelligence/workflow/start/:id"),
        [](const RequestContext &context) { return setWorkflowActive(context, true); }, edit);
    setup.routes.add(
        "POST", QStringLiteral("intelligence/workflow/stop/:id"),
        [](const RequestContext &context) { return setWorkflowActive(context, false); }, edit);
}

void registerIntelligenceRoutes(RouteSetup &setup)
{
    registerWorkflowRoutes(setup);
    // Unlike the workflow guard above, this one names datasetView alone, and datasetEdit is not
    // listed as an alternative.
    const Guard view =
        Guard::permission(QStringLiteral("intelligence"), QStringLiteral("datasetView"));
    const Guard edit =
        Guard::permission(QStringLiteral("intelligence"), QStringLiteral("datasetEdit"));
    setup.routes.add(
        "GET", QStringLiteral("intelligence/dataset/schema"),
        [](const RequestContext &) {
            return ok({{QStringLiteral("data"),
                        dataset::schemaJson(dataset::intelligenceSchema(), false)}});
        },
        view);
    // `saved` and `listReply` are both set because either answer carries the payload, which has to
    // be spliced in as text.
    registerCrud(
        setup.routes,
        {.className = kDatasetClass,
         .guards = {.list = view, .get = view, .create = edit, .update = edit, .remove = edit},
         .paths = {.list = QStringLiteral("intelligence/dataset/list"),
                   .create = QStringLiteral("intelligence/dataset/save"),
                   .update = QStringLiteral("intelligence/dataset/update/:id"),
                   .remove = QStringLiteral("intelligence/dataset/delete/:id")},
         .hooks = {.notFound = QStringLiteral("Veri seti bulunamadı."),
                   .read = readDataset,
                   .order = crud::oldestFirst,
                   .saved = datasetSaved,
                   .listReply = datasetList}});
    // The view right is enough, as running a report stores nothing.
    setup.routes.add(
        "POST", QStringLiteral("intelligence/dataset/exec-report"),
        [](const RequestContext &context) {
            return execReport(context, dataset::intelligenceSchema());
        },
        view);

    // The CRM builder: managers, administrators and holders of the CRM's full right.
    const Guard crm = Guard::permission(QStringLiteral("crm"), QStringLiteral("full"));
    // The CRM side has just a schema and a run route; it saves no datasets of its own.
    setup.routes.add(
        "GET", QStringLiteral("crm/dataset/schema"),
        [](const RequestContext &) {
            return ok({{QStringLiteral("data"), dataset::schemaJson(dataset::crmSchema(), true)}});
        },
        crm);
    setup.routes.add(
        "POST", QStringLiteral("crm/dataset/exec-report"),
        [](const RequestContext &context) { return execReport(context, dataset::crmSchema()); },
        crm);
}

// Nothing else here calls registerIntelligenceRoutes; constructing this object hands it over. It
// stands last, so the class name constants above are initialised before it.
const RouteFile registered{"intelligence", &registerIntelligenceRoutes};

} // namespace
} // namespace standin
