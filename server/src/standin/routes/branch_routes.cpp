// Module path "branch": the club's branches. The active ones are loaded by the client at every
// sign-in; the branch management page reads the whole list and creates, edits, deactivates and
// binds the card and QR products of a branch.

#include "standin/body_readers.h"
#include "standin/crud.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/texts.h"
#include "standin/users.h"

#include <QRegularExpression>
#include <algorithm>
#include <utility>

namespace standin {

namespace {

const QString kModule = QStringLiteral("branch");
const QString kEditCode = QStringLiteral("branchEdit");
const QString kProductClass = QStringLiteral("Urun");

// A club has a handful of branches; the store's own page limit is far above that.
constexpr int kMaxBranches = 1000;
constexpr int kMaxTextLength = 500;
constexpr int kMaxCodeLength = 50;

const QString kBranchCode = QStringLiteral("branchCode");
const QString kPrefixCode = QStringLiteral("prefixCode");
const QString kBranchName = QStringLiteral("branchName");
const QString kCapacity = QStringLiteral("salonKapasitesi");
const QString kRemove = QStringLiteral("remove");
// The optional texts the create and edit dialogs send.
const QString kOptionalTexts[] = {QStringLiteral("bannerUrl"), QStringLiteral("description"),
                                  QStringLiteral("calismaSaatleri"), QStringLiteral("iletisimNo")};

QString branchNotFound()
{
    return texts::branchNotFound();
}

// The wire form of a branch. The fixtures describe a branch with "name"; a branch without a
// "branchName" answers with its "name" there. A fixture may give the opening day ("openedAt"),
// which is answered as the branch's creation moment.
QJsonObject branchJson(const Record &branch)
{
    QJsonObject json = branch.toJson();
    if (!json.contains(kBranchName))
        json.insert(kBranchName, json.value(QStringLiteral("name")));
    const QJsonValue openedAt = json.take(QStringLiteral("openedAt"));
    if (openedAt.isString() && !openedAt.toString().isEmpty())
        json.insert(QStringLiteral("createdAt"), openedAt);
    return json;
}

QList<Record> allBranches(const RequestContext &context)
{
    ListQuery query;
    query.limit = kMaxBranches;
    return context.store->list(context.accountNo, users::kBranchClass, query);
}

// The wire forms in server order: by creation moment (a fixture's opening day counts), then id.
QList<QJsonObject> branchesInOrder(const RequestContext &context)
{
    QList<QJsonObject> branches;
    for (const Record &branch : allBranches(context))
        branches.append(branchJson(branch));
    const auto key = [](const QJsonObject &json) {
        return std::pair(json.value(QStringLiteral("createdAt")).toString(),
                         json.value(QStringLiteral("objectId")).toString());
    };
    std::stable_sort(
        branches.begin(), branches.end(),
        [&key](const QJsonObject &a, const QJsonObject &b) { return key(a) < key(b); });
    return branches;
}

// The branches the staff may work with: every branch not made passive.
Reply activeBranchesReply(const RequestContext &, const QJsonArray &branches)
{
    QJsonArray results;
    for (const QJsonValue &branch : branches) {
        if (!branch.toObject().value(kRemove).toBool(false))
            results.append(branch);
    }
    return okList(results);
}

Reply listSystemBranches(const RequestContext &context)
{
    QJsonArray results;
    for (const QJsonObject &branch : branchesInOrder(context))
        results.append(branch);
    return okList(results);
}

// A hall capacity: a whole number of at least 0, or null for none.
std::optional<qint64> readCapacity(const QJsonObject &body)
{
    return optionalInt(body, kCapacity,
                       {.min = 0,
                        .max = 1'000'000,
                        .refusal = QStringLiteral("Salon kapasitesi 0 veya daha büyük bir tam "
                                                  "sayı olmalıdır.")});
}

// Writes the optional texts and the capacity of `body` into `changes`: a text is stored trimmed,
// an empty text or null removes the stored value (the edit dialog clears a field that way).
void readOptionalFields(const QJsonObject &body, QJsonObject &changes)
{
    for (const QString &key : kOptionalTexts) {
        if (!body.contains(key))
            continue;
        const std::optional<QString> text = optionalText(body, key, {.maxLength = kMaxTextLength});
        changes.insert(key, text && !text->isEmpty() ? QJsonValue(*text) : QJsonValue());
    }
    if (body.contains(kCapacity)) {
        const std::optional<qint64> capacity = readCapacity(body);
        changes.insert(kCapacity, capacity ? QJsonValue(*capacity) : QJsonValue());
    }
}

QString requireBranchName(const QJsonObject &body)
{
    return requireText(body, kBranchName,
                       {.maxLength = 200, .refusal = QStringLiteral("Şube adı zorunludur.")});
}

QJsonObject newBranchFields(const RequestContext &context)
{
    const QString code = requireText(
        context.body, kBranchCode,
        {.maxLength = kMaxCodeLength, .refusal = QStringLiteral("Şube kodu zorunludur.")});
    const QString name = requireBranchName(context.body);
    const std::optional<QString> prefix =
        optionalText(context.body, kPrefixCode, {.maxLength = kMaxCodeLength});
    static const QRegularExpression digits(QStringLiteral("^[0-9]+\\z"));
    if (prefix && !prefix->isEmpty() && !digits.match(*prefix).hasMatch())
        throw Refusal(400, QStringLiteral("Prefix kodu yalnızca rakamlardan oluşmalıdır."));

    QJsonObject fields{
        {kBranchCode, code}, {kBranchName, name}, {QStringLiteral("name"), name}, {kRemove, false}};
    if (prefix && !prefix->isEmpty())
        fields.insert(kPrefixCode, *prefix);
    QJsonObject optional;
    readOptionalFields(context.body, optional);
    for (auto it = optional.begin(); it != optional.end(); ++it) {
        if (!it.value().isNull())
            fields.insert(it.key(), it.value());
    }
    return fields;
}

// The descriptive data of a branch; its codes stay as they were created.
QJsonObject changedBranchFields(const RequestContext &context)
{
    if (context.body.contains(kBranchCode) || context.body.contains(kPrefixCode))
        throw Refusal(400, QStringLiteral("Şube kodu ve prefix kodu değiştirilemez."));
    const QString name = requireBranchName(context.body);
    QJsonObject changes{{kBranchName, name}, {QStringLiteral("name"), name}};
    readOptionalFields(context.body, changes);
    return changes;
}

// A code in use by another branch, case and Turkish letters aside. registerCrud runs the check
// and the write in one transaction, so a second instance cannot slip a branch of the same code
// in between.
void refuseCodeInUse(const RequestContext &context, const QJsonObject &fields, const Record *)
{
    if (!fields.contains(kBranchCode))
        return;
    const QString code = users::fold(fields.value(kBranchCode).toString());
    for (const Record &branch : allBranches(context)) {
        if (users::fold(branch.fields.value(kBranchCode).toString().trimmed()) == code)
            throw Refusal(409, QStringLiteral("Bu şube kodu zaten kullanılıyor."));
    }
}

Reply updateWith(const RequestContext &context, const QJsonObject &changes)
{
    const std::optional<Record> updated = context.store->update(
        context.accountNo, users::kBranchClass, context.param(QStringLiteral("id")), changes);
    if (!updated)
        return error(404, branchNotFound());
    return ok(branchJson(*updated));
}

Reply changeStatus(const RequestContext &context)
{
    return updateWith(context, {{kRemove, requireBool(context.body, kRemove)}});
}

// Binds a product of the club to the branch under `field`.
Reply bindProduct(const RequestContext &context, const QString &field)
{
    const QString productId = requireId(context.body, QStringLiteral("productId"));
    if (!context.store->get(context.accountNo, kProductClass, productId))
        return error(404, texts::productNotFound());
    return updateWith(context, {{field, productId}});
}

void registerBranchRoutes(RouteSetup &setup)
{
    Router &routes = setup.routes;
    const Guard editor = Guard::permission(kModule, kEditCode);
    registerCrud(
        routes,
        {.className = users::kBranchClass,
         .guards = {.list = Guard::session(), .create = editor, .update = editor},
         .paths = CrudPaths{.list = QStringLiteral("branch"),
                            .create = QStringLiteral("branch/create"),
                            .update = QStringLiteral("branch/update/:id")},
         .hooks = {.notFound = branchNotFound(),
                   .read = [](const RequestContext &context,
                              const Record *) { return newBranchFields(context); },
                   .readChanges = changedBranchFields,
                   .check = refuseCodeInUse,
                   .order =
                       [](const Record &a, const Record &b) {
                           const QJsonObject first = branchJson(a);
                           const QJsonObject second = branchJson(b);
                           return std::pair(first.value(QStringLiteral("createdAt")).toString(),
                                            a.objectId) <
                                  std::pair(second.value(QStringLiteral("createdAt")).toString(),
                                            b.objectId);
                       },
                   .listAll = kMaxBranches,
                   .answer = [](const RequestContext &,
                                const Record &branch) { return branchJson(branch); },
                   .listReply = activeBranchesReply}});
    routes.add("GET", QStringLiteral("branch/system-list"), listSystemBranches, editor);
    routes.add("PATCH", QStringLiteral("branch/status-change/:id"), changeStatus, editor);
    routes.add(
        "PATCH", QStringLiteral("branch/kart-urun-guncelle/:id"),
        [](const RequestContext &context) {
            return bindProduct(context, QStringLiteral("rfidProductId"));
        },
        editor);
    routes.add(
        "PATCH", QStringLiteral("branch/qr-urun-guncelle/:id"),
        [](const RequestContext &context) {
            return bindProduct(context, QStringLiteral("qrProductId"));
        },
        editor);
}

const RouteFile registered{"branch", &registerBranchRoutes};

} // namespace
} // namespace standin
