// The stand-in's route kit, the shape every module's route file copies: patterns that can never
// match the same path, guards checked before the handler, body readers that refuse instead of
// half-reading, the generic record routes, self-registering route files and test-control
// actions.

#include "standin/body_readers.h"
#include "standin/crud.h"
#include "standin/route_registry.h"
#include "standin/standin_server.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QCoroNetworkReply>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTest>
#include <QUrlQuery>
#include <limits>

using namespace testsupport;
using namespace standin;

namespace {

// Records are kept per account number, and the sessions opened by tokenFor work in this club. A
// record created under kOtherClub instead is out of reach of those sessions, which
// crudGuardsAndClubs and the parent checks rely on.
const QString kDemo = StandinFixture::kDemoAccountNo;
const QString kOtherClub = QStringLiteral("200300");
const QString kUserClass = QStringLiteral("_User");

// Answers the caller's objectId, so one handler serves all the guard routes and a test can tell
// both that the guard let the request through and whose user record reached the handler. On a
// public route without a session the id is empty.
Reply echoCaller(const RequestContext &context)
{
    return ok({{QStringLiteral("callerId"), context.caller.objectId}});
}

// A package's name and price: both needed to create one, either changed alone.
QJsonObject readKitPaket(const RequestContext &context, const Record *stored)
{
    // A null stored record means a create, so both fields are read whether or not the body has
    // them. On an update a key is read when it is present, and contains() is true for a null value
    // as well. So {"name": null} is refused as missing text and does not pass for a name left
    // alone.
    QJsonObject fields;
    if (!stored || context.body.contains(QStringLiteral("name")))
        fields.insert(QStringLiteral("name"),
                      requireText(context.body, QStringLiteral("name"), {.maxLength = 20}));
    // requireMoney gives whole kuruş and moneyToWire turns them back into the lira number that is
    // stored and answered. "99,90" is read as 9990 and stored as 99.9. Going through kuruş is also
    // what refuses an amount such as 12.345.
    if (!stored || context.body.contains(QStringLiteral("price")))
        fields.insert(QStringLiteral("price"),
                      moneyToWire(requireMoney(context.body, QStringLiteral("price"))));
    // The result holds just these two keys, so an objectId or another extra key in the body is
    // dropped here. An update without either key gives an empty object.
    return fields;
}

// Users made for the guard table, beside the seeded administrator, staff user and members.
struct KitUser
{
    // A string literal, used as the objectId of the stored user and also as the caller name in the
    // guard table. The two have to match for tokenFor to open a session for that user.
    const char *id;
    QJsonObject fields;
};
const QList<KitUser> &kitUsers()
{
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. A grant is a key made of module and code, such as "kit-yaz", and the "kit-full" key
    // stands for all codes of its module.
    static const QList<KitUser> users{
        {"kitManager", {{"isStaff", true}, {"isManager", true}}},
        {"kitGranted", {{"isStaff", true}, {"authorities", QJsonObject{{"kit-yaz", true}}}}},
        {"kitFull", {{"isStaff", true}, {"authorities", QJsonObject{{"kit-full", true}}}}},
        // Only a JSON true grants.
        {"kitTextTrue", {{"isStaff", true}, {"authorities", QJsonObject{{"kit-yaz", "true"}}}}},
        {"kitOtherModule", {{"isStaff", true}, {"authorities", QJsonObject{{"satis-yaz", true}}}}},
        // A member is never staff, whatever else the record says.
        {"kitMemberAdmin",
         {{"isStaff", false}, {"isAdmin", true}, {"authorities", QJsonObject{{"kit-full", true}}}}},
    };
    return users;
}

// Single answers come under "result", while lists come under "results" and are read directly. If
// the key is absent the value is undefined, and toObject() on it gives an empty object, so a
// caller sees empty fields and no crash.
QJsonValue resultOf(const HttpResult &reply)
{
    return reply.json.value(QStringLiteral("result"));
}

// Keeps the order of the answer, so comparing the returned list with an expected one checks the
// sorting and the paging as well as the membership. A record without an objectId adds an empty
// string, which makes such a comparison fail.
QStringList idsOf(const QJsonArray &records)
{
    QStringList ids;
    for (const QJsonValue &record : records)
        ids.append(record.toObject().value(QStringLiteral("objectId")).toString());
    return ids;
}

} // namespace

// The tests share one running fixture, created in initTestCase, together with its router and its
// record store. Records that one test leaves behind are seen by the next, so tests compare counts
// with a count taken beforehand, use their own ids, or clear the class first as crudListPages
// does.
class TestRouteKit : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;

    // Turns a caller name from the test tables into a session token. "none" gives an empty token,
    // a few names stand for seeded users, and another name is taken as a user id, as with
    // "kitManager". A mistyped id is not reported here: it shows up as a 401, just as it does for
    // "gone".
    QString tokenFor(const QString &caller)
    {
        if (caller == QLatin1String("none"))
            return {};
        if (caller == QLatin1String("admin"))
            return m_standin->createAdminSession();
        if (caller == QLatin1String("staff"))
            return m_standin->createSession(kDemo, StandinFixture::kStaffUserId);
        if (caller == QLatin1String("member"))
            return m_standin->createSession(kDemo, QStringLiteral("musteri001"));
        // The session is opened for an id that has no user record in the store. That is how the
        // guard table gets a token that exists while its user does not, which must be answered
        // 401.
        if (caller == QLatin1String("gone"))
            return m_standin->createSession(kDemo, QStringLiteral("silinmisKullanici"));
        return m_standin->createSession(kDemo, caller);
    }
    // Each call opens a new session and a new client, so a test can hold several callers side by
    // side, as crudGuardsAndClubs does with an administrator, a staff user and a user with grants.
    std::unique_ptr<StandinClient> clientFor(const QString &caller)
    {
        auto client = std::make_unique<StandinClient>();
        client->setSessionToken(tokenFor(caller));
        return client;
    }
    // Builds an address below the club's tenant URL. The query is set apart from the path, and an
    // empty one is left out so that no bare question mark is added.
    QUrl url(const QString &path, const QString &query = {})
    {
        QUrl address = m_standin->tenantUrl(path);
        if (!query.isEmpty())
            address.setQuery(query);
        return address;
    }

private slots:
    void initTestCase()
    {
        // The fixture has to be created and started before the store and the router are touched
        // below. QVERIFY2 returns from this function on failure, and Qt Test then runs none of the
        // test functions, so they need no check of m_standin.
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
        RecordStore &store = m_standin->store();
        // The users are created under fixed ids instead of generated ones, since the guard table
        // names them as callers and later compares the callerId of the answer with the same text.
        for (const KitUser &user : kitUsers())
            store.create(kDemo, kUserClass, user.fields, QString::fromLatin1(user.id));
        // The second club needs its own _Tenant record, stored under its account number as the
        // objectId. Its packages are then created straight through the store, because no test
        // signs in to this club.
        store.create(kOtherClub, QStringLiteral("_Tenant"),
                     {{QStringLiteral("accountNo"), kOtherClub}}, kOtherClub);

        // Routes are added to the router of the server that is already running, so the requests of
        // the tests pass through the real guard, handler and refusal steps. Each kit route below
        // takes its last path segment from the "route" column of guards_data.
        Router &router = m_standin->server().router();
        router.add("GET", QStringLiteral("kit/public"), echoCaller, Guard::publicAccess());
        router.add("GET", QStringLiteral("kit/session"), echoCaller, Guard::session());
        router.add("GET", QStringLiteral("kit/staff"), echoCaller, Guard::staff());
        router.add("GET", QStringLiteral("kit/manager"), echoCaller, Guard::manager());
        router.add("GET", QStringLiteral("kit/admin"), echoCaller, Guard::administrator());
        router.add("GET", QStringLiteral("kit/permission"), echoCaller,
                   Guard::permission(QStringLiteral("kit"), QStringLiteral("yaz")));
        // One of the listed permissions is enough. When none is held, the refusal uses the text
        // given here instead of the usual text for a missing permission, because that one could
        // not name two modules. The table compares it word for word.
        router.add("GET", QStringLiteral("kit/any-of"), echoCaller,
                   Guard::anyOf({Guard::permission(QStringLiteral("kit"), QStringLiteral("yaz")),
                                 Guard::permission(QStringLiteral("satis"), QStringLiteral("yaz"))},
                                QStringLiteral("Kit ya da satış yetkisi gerekli.")));
        // The same guard as kit/staff, but with its own refusal text, which shows that the text
        // belongs to the route and not to the kind of guard.
        router.add("GET", QStringLiteral("kit/own-text"), echoCaller,
                   Guard::staff(QStringLiteral("Kendi metni.")));
        // A handler that throws a refusal from a reader: answered like a returned error.
        router.add("POST", QStringLiteral("kit/read"), [](const RequestContext &context) {
            // Answers the amount in kuruş, so the test can see the exact value that was read:
            // "85,5" comes back as 8550. The largest amount, 1e12 kuruş, is far below 2^53, so the
            // cast to double loses nothing.
            return ok({{QStringLiteral("kurus"),
                        double(requireMoney(context.body, QStringLiteral("tutar")))}});
        });

        // Packages: the plain routes at their addresses, the class's reader for the body.
        const QString onePaket = QStringLiteral("kit-paket/:objectId!ozet");
        // List and create share one address and differ by method, and so do get, update and
        // remove. The three codes guard the writes, while reading needs no more than a session.
        // With no method given, the update is sent as PATCH.
        registerCrud(router, {.className = QStringLiteral("KitPaket"),
                              .guards = CrudGuards::permissions(
                                  QStringLiteral("kit"), QStringLiteral("ekle"),
                                  QStringLiteral("guncelle"), QStringLiteral("sil")),
                              .paths = CrudPaths{.list = QStringLiteral("kit-paket"),
                                                 .get = onePaket,
                                                 .create = QStringLiteral("kit-paket"),
                                                 .update = onePaket,
                                                 .remove = onePaket},
                              .hooks = {.read = readKitPaket}});
        // This can be registered beside the record routes because their pattern leaves out "ozet".
        // It answers the caller's id, which no package record contains, so a test can tell which
        // of the two routes was taken.
        router.add("GET", QStringLiteral("kit-paket/ozet"), echoCaller);
        // A member's notes: listed and added under the member, written behind the request's
        // idempotency key; a locked note is refused by the class's own lookup.
        registerCrud(
            router,
            {.className = QStringLiteral("KitNot"),
             .guards = {.list = Guard::staff(), .create = Guard::staff(), .remove = Guard::staff()},
             .paths = CrudPaths{.list = QStringLiteral("kit-not/liste/:uye"),
                                .create = QStringLiteral("kit-not/ekle/:uye"),
                                .remove = QStringLiteral("kit-not/sil/:id")},
             .hooks = {.read =
                           [](const RequestContext &context, const Record *) {
                               // The member comes from the address and not from the body, so a
                               // note cannot be filed under another member by sending a "uye" key.
                               // The stored "uye" is also what the list's scope compares with.
                               return QJsonObject{
                                   {QStringLiteral("uye"), context.param(QStringLiteral("uye"))},
                                   {QStringLiteral("metin"),
                                    requireText(context.body, QStringLiteral("metin"))}};
                           },
                       .find =
                           [](const RequestContext &context, const QString &id) {
                               // Replaces the usual lookup by id for this class. It has to look in
                               // the caller's own club itself, by passing context.accountNo, since
                               // the hook receives just the id from the address.
                               const std::optional<Record> note = context.store->get(
                                   context.accountNo, QStringLiteral("KitNot"), id);
                               // A note that is not there is refused first, with 404 and this
                               // class's text. The next line reads through the optional, so this
                               // check must stay in front of it.
                               if (!note)
                                   throw Refusal(404, QStringLiteral("Not yok."));
                               // Refusing inside the lookup stops the delete before anything is
                               // removed. A note without the "kilitli" key reads as false and can
                               // be deleted, so the notes made through the create route are not
                               // locked.
                               if (note->fields.value(QStringLiteral("kilitli")).toBool())
                                   throw Refusal(403, QStringLiteral("Not kilitli."));
                               return *note;
                           },
                       .scope =
                           [](const RequestContext &context) {
                               // The equality that narrows the list to the member in the address.
                               // It must use the same key and the same parameter as the reader
                               // above: with another key, notes would be written that their own
                               // list never shows.
                               return QJsonObject{
                                   {QStringLiteral("uye"), context.param(QStringLiteral("uye"))}};
                           },
                       .idempotent = true}});
        // A package's items: added under the package of the address, named once per club
        // however the Turkish letters are written, with a code that is never answered.
        registerCrud(
            router,
            {.className = QStringLiteral("KitKalem"),
             .guards = CrudGuards::readWrite(Guard::staff(), Guard::staff()),
             .paths = CrudPaths{.list = QStringLiteral("kit-kalem/liste"),
                                .get = QStringLiteral("kit-kalem/:id!liste"),
                                .create = QStringLiteral("kit-kalem/ekle/:id"),
                                .update = QStringLiteral("kit-kalem/guncelle/:id")},
             .parent = CrudParent{.className = QStringLiteral("KitPaket"),
                                  .key = QStringLiteral("paketId"),
                                  .notFound = QStringLiteral("Paket bulunamadı.")},
             .hooks = {.read =
                           [](const RequestContext &context, const Record *stored) {
                               // The parent's id is not read here. It is taken from the address
                               // under the "paketId" key given in .parent, so a "paketId" in the
                               // body has no effect.
                               QJsonObject fields;
                               if (!stored || context.body.contains(QStringLiteral("name")))
                                   fields.insert(QStringLiteral("name"),
                                                 requireText(context.body, QStringLiteral("name")));
                               // An empty "kod" is a present value to optionalText and is put into
                               // the fields. That an empty one still leaves the stored code alone
                               // is due to listing "kod" under .secrets below, not to this reader.
                               // Taking the key out of that list would let an empty text through.
                               if (const auto code =
                                       optionalText(context.body, QStringLiteral("kod")))
                                   fields.insert(QStringLiteral("kod"), *code);
                               return fields;
                           },
                       .unique = {{.key = QStringLiteral("name"),
                                   .refusal = QStringLiteral("Bu adla bir kalem var."),
                                   .folded = true}},
                       .secrets = {QStringLiteral("kod")}}});
        // A class with older addresses and its own rules: the hooks of registerCrud.
        const Guard kitWriter = Guard::permission(QStringLiteral("kit"), QStringLiteral("yaz"));
        // Set .updateMethod to "PUT" and the update address answers PUT and no longer PATCH: a
        // PATCH there gets 405. This class also has no route for a single record, so its state is
        // checked through the list or the store.
        registerCrud(
            router,
            {.className = QStringLiteral("KitGrup"),
             .guards = {.list = Guard::staff(),
                        .create = kitWriter,
                        .update = kitWriter,
                        .remove = kitWriter},
             .paths = CrudPaths{.list = QStringLiteral("kit-grup/liste"),
                                .create = QStringLiteral("kit-grup/ekle"),
                                .update = QStringLiteral("kit-grup/guncelle/:id"),
                                .remove = QStringLiteral("kit-grup/sil/:id"),
                                .updateMethod = "PUT"},
             .hooks = {.notFound = QStringLiteral("Grup bulunamadı."),
                       .read =
                           [](const RequestContext &context, const Record *) {
                               // Ignores the stored record, so the name is required on an update
                               // too, unlike in the readers for packages and items. The refusal
                               // text given in the rule replaces the standard one, and a blank
                               // name is answered with it.
                               return QJsonObject{
                                   {QStringLiteral("name"),
                                    requireText(context.body, QStringLiteral("name"),
                                                {.maxLength = 40,
                                                 .refusal = QStringLiteral("Ad boş olamaz.")})}};
                           },
                       .unique = {{.key = QStringLiteral("name"),
                                   .refusal = QStringLiteral("Bu adla bir grup var.")}},
                       .inUse = {{.className = QStringLiteral("KitUye"),
                                  .key = QStringLiteral("grupId"),
                                  .refusal = QStringLiteral("Grupta üyeler var.")}},
                       .visible = crud::notRemoved,
                       .order =
                           [](const Record &a, const Record &b) {
                               // Compares by character code, so capital letters sort before small
                               // ones and Turkish letters come after the plain alphabet. That is
                               // enough for the names in crudHooks: "Armut" comes before "Zeytin"
                               // although it was created later.
                               return a.fields.value(QStringLiteral("name")).toString() <
                                      b.fields.value(QStringLiteral("name")).toString();
                           },
                       .listAll = 100,
                       .answer =
                           [](const RequestContext &, const Record &record) {
                               // Starts from the usual JSON of the record and adds "label" beside
                               // "name". The list uses this hook too, and the names() helper in
                               // crudHooks reads "label", so a list that skipped the hook would
                               // give empty names.
                               QJsonObject json = record.toJson();
                               json.insert(QStringLiteral("label"),
                                           record.fields.value(QStringLiteral("name")));
                               return json;
                           },
                       .remove =
                           [](const RequestContext &context, const Record &record) {
                               // Marks the record instead of deleting it. The hook works together
                               // with .visible: notRemoved then hides the marked record from the
                               // list, the lookups and the uniqueness check, so the name can be
                               // used again. The record itself stays in the store.
                               context.store->update(context.accountNo, record.className,
                                                     record.objectId,
                                                     {{QStringLiteral("remove"), true}});
                           },
                       .removed = crud::answerObjectId}});
        // Answers after work on the password threads; its continuation may refuse.
        router.addDeferred("POST", QStringLiteral("kit/later"), [](const RequestContext &context) {
            // Read before any work is handed over, so a body without "word" is refused at once
            // with 400 and no job is started.
            const QString word = requireText(context.body, QStringLiteral("word"));
            // The text is copied into the work because this local is gone once the handler has
            // returned, and the work runs later on another thread. A capture by reference would
            // point at a dead variable.
            return context.passwords->submit<QString>([word] { return word.toUpper(); })
                .then(context.server, [](const QString &upper) {
                    // The continuation is tied to context.server and so runs in that object's
                    // thread. The Refusal thrown here travels in the future and becomes a normal
                    // 409 answer. It is compared after the conversion, so the test sends "red".
                    if (upper == QStringLiteral("RED"))
                        throw Refusal(409, QStringLiteral("Kırmızı olmaz."));
                    return ok({{QStringLiteral("upper"), upper}});
                });
        });
    }
    // Destroys the fixture after the last test function, so the routes, records and sessions set
    // up above stay available for the whole run.
    void cleanupTestCase() { m_standin.reset(); }

    // --- Patterns ---------------------------------------------------------------------------

    void overlappingPatternsAreRefused_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("refused");

        // Both match records/_User. A literal does not win over a parameter: the pair is refused,
        // so the order in which route files register can never decide who answers.
        QTest::newRow("parameter and literal") << "records/:className"
                                               << "records/_User" << true;
        QTest::newRow("literal and parameter, other order") << "user/search"
                                                            << "user/:id" << true;
        // With "search" excluded there is no path left that both could match. This is the form a
        // route file uses when a fixed word has to stand beside an id.
        QTest::newRow("parameter excludes the literal") << "user/:id!search"
                                                        << "user/search" << false;
        // The exclusion has to name the very word of the other route. Here user/search still fits
        // :id, because only "role" was left out.
        QTest::newRow("excluded another literal") << "user/:id!role"
                                                  << "user/search" << true;
        QTest::newRow("two parameters") << "user/:id"
                                        << "user/:name" << true;
        // Each side gives up one word, but a path such as user/c fits both, so two parameters in
        // the same place still collide when their exclusions differ.
        QTest::newRow("two exclusions still share the rest") << "user/:id!a"
                                                             << "user/:name!b" << true;
        QTest::newRow("same literal twice") << "branch"
                                            << "branch" << true;
        // Neither pattern covers the other, yet a/c/b fits both: x is "c" in the first and y is
        // "b" in the second. Comparing just the literals in equal places would miss this pair.
        QTest::newRow("crossed parameters") << "a/:x/b"
                                            << "a/c/:y" << true;
        // Excluding "c" from x takes away a/c/b, the one path the two had in common, so the pair
        // is allowed. One segment that can never agree is enough to separate two patterns.
        QTest::newRow("crossed, one side excluded") << "a/:x!c/b"
                                                    << "a/c/:y" << false;
        QTest::newRow("different literals") << "user/search"
                                            << "user/role" << false;
        // A parameter takes exactly one segment and not the rest of the path, so patterns with a
        // different number of segments cannot meet.
        QTest::newRow("different lengths") << "records/:c"
                                           << "records/:c/:id" << false;
    }
    void overlappingPatternsAreRefused()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, refused);
        const RouteHandler handler = [](const RequestContext &) { return ok(); };

        // A new router for each row, so the routes of one pair cannot collide with those of
        // another or with the live table.
        Router router;
        router.add("GET", first, handler);
        QString message;
        try {
            // The method is written in small letters on purpose: "get" has to count as the same
            // method as "GET", otherwise the overlap would go unnoticed.
            router.add("get", second, handler);
        } catch (const RouteConflict &conflict) {
            message = QString::fromUtf8(conflict.what());
        }
        // An empty message means that no conflict was thrown, so this one comparison covers both
        // the refused and the accepted rows.
        QCOMPARE(!message.isEmpty(), refused);
        if (refused) {
            // The message names both routes, so the one to change can be found.
            QVERIFY2(message.contains(first) && message.contains(second), qPrintable(message));
        }
        // Another method never conflicts.
        router.add("POST", second, handler);
    }

    void malformedPatternsAreRefused_data()
    {
        QTest::addColumn<QString>("pattern");
        // Without a name there would be nothing for a handler to pass to context.param().
        QTest::newRow("parameter without a name") << "user/:";
        // Two segments under one name would leave it open which of their values param("id") gives.
        QTest::newRow("name used twice") << "a/:id/b/:id";
        // An exclusion narrows a parameter. A literal already matches a single word, so there is
        // nothing to leave out.
        QTest::newRow("literal with an exclusion") << "user/search!x";
        QTest::newRow("empty exclusion") << "user/:id!";
    }
    void malformedPatternsAreRefused()
    {
        QFETCH(QString, pattern);
        Router router;
        // The handler is empty, since the pattern alone has to make add() throw while registering.
        // No request is ever sent to this router.
        QVERIFY_THROWS_EXCEPTION(RouteConflict, router.add("GET", pattern, {}));
    }

    void excludedLiteralGoesToItsOwnRoute()
    {
        auto admin = clientFor(QStringLiteral("admin"));
        // "ozet" is left to its own route; any other segment is a record id.
        const HttpResult summary = admin->getNow(url(QStringLiteral("kit-paket/ozet")));
        QCOMPARE(summary.status, 200);
        QCOMPARE(resultOf(summary).toObject().value(QStringLiteral("callerId")).toString(),
                 StandinFixture::kAdminUserId);
        // "ozet2" begins with the excluded word but is not equal to it, so it is taken as a record
        // id and answered 404 because there is no such package. The exclusion compares whole
        // segments, not their beginnings.
        QCOMPARE(admin->getNow(url(QStringLiteral("kit-paket/ozet2"))).status, 404);
        // The path is known, so another method is 405 rather than 404.
        QCOMPARE(QCoro::waitFor(admin->send("PUT", url(QStringLiteral("kit-paket/ozet")))).status,
                 405);
    }

    // --- Route files and control actions -----------------------------------------------------

    // Every route file's registrar survived the link, static or shared, and they run by key.
    void everyRouteFileRegistersItself()
    {
        // A route file that registers itself through a static object is not called by name from
        // anywhere, so a linker can drop it from a static library without an error. This list is
        // how that would be noticed. A new route file should be added to the names below.
        const QStringList keys = routefiles::keys();
        for (const char *key :
             {"admin", "branch", "control", "custom", "duyuru", "functions", "musteri", "records",
              "report", "session", "sistem", "user", "websocket"})
            QVERIFY2(keys.contains(QLatin1String(key)), key);
        // Sorted keys give the files a fixed registration order that does not depend on the order
        // in which static objects happen to be initialised, which C++ leaves open between source
        // files.
        QStringList sorted = keys;
        sorted.sort();
        QCOMPARE(keys, sorted);
        // The entries are written as the method, a blank and the name. Both lists are checked with
        // contains(), so more keys or actions than these are accepted, such as the "kit-echo"
        // action another test adds.
        const QStringList actions = m_standin->server().controlActions().list();
        for (const char *action :
             {"GET log", "POST reset", "POST inject", "POST session", "GET codes",
              "POST club-flags", "POST duyurular", "POST ws-push", "POST ws-ping", "POST ws-drop",
              "POST ws-pings", "GET ws-clients"})
            QVERIFY2(actions.contains(QLatin1String(action)), action);
    }

    // Registering the same files twice makes every route overlap itself: the check runs on
    // the real table, not only on a router in isolation.
    void registeringTheRouteFilesTwiceIsRefused()
    {
        // The two routers and the action table are local, so the real route files can be
        // registered here without touching the server the other tests use.
        Router routes;
        Router custom;
        ControlActions actions;
        RouteSetup setup{routes, custom, actions};
        routefiles::registerAll(setup);
        // Shows that the first call really filled the table. Without this, the throw expected
        // below could not be put down to routes that were already there.
        QVERIFY(routes.routes().contains(QStringLiteral("GET user/:id!search")));
        QVERIFY_THROWS_EXCEPTION(RouteConflict, routefiles::registerAll(setup));
    }

    void controlActionsAreRegisteredByName()
    {
        ControlActions &actions = m_standin->server().controlActions();
        // The action is added to the live server and stays there for the rest of the run. Adding
        // the same name again throws, so this test must not be given data rows that repeat it.
        actions.add(QStringLiteral("kit-echo"), "POST",
                    [](StandinServer &, const QJsonObject &body) -> Reply {
                        if (body.isEmpty())
                            throw Refusal(400, QStringLiteral("Boş."));
                        return ok(body);
                    });
        // The name and the method together are the key, and "post" counts as "POST". The duplicate
        // is refused although its handler is empty.
        QVERIFY_THROWS_EXCEPTION(std::logic_error,
                                 actions.add(QStringLiteral("kit-echo"), "post", {}));

        // A client without a session token: the control address is not behind the guards of the
        // club's routes.
        StandinClient control;
        const HttpResult echoed = control.postNow(m_standin->controlUrl(QStringLiteral("kit-echo")),
                                                  {{QStringLiteral("a"), 1}});
        QCOMPARE(echoed.status, 200);
        QCOMPARE(resultOf(echoed).toObject().value(QStringLiteral("a")).toInt(), 1);
        // An empty body reaches the action, which throws a Refusal. It is answered with its own
        // status and text, just like one thrown by a route handler.
        const HttpResult refused =
            control.postNow(m_standin->controlUrl(QStringLiteral("kit-echo")), {});
        QCOMPARE(refused.status, 400);
        QCOMPARE(refused.json.value(QStringLiteral("error")).toString(), QStringLiteral("Boş."));
        // The action exists for POST, yet a GET is answered 404 and not 405. This differs from the
        // club's routes, where a known path with another method gives 405.
        QCOMPARE(control.getNow(m_standin->controlUrl(QStringLiteral("kit-echo"))).status, 404);
    }

    // --- Guards -------------------------------------------------------------------------------

    void guards_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("caller");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");

        const QString session = texts::invalidSession();
        // The empty text of the rows that pass, where guards() never compares it. Inside this
        // function the name hides the ok() reply helper.
        const QString ok;
        QTest::newRow("public, nobody") << "public"
                                        << "none" << 200 << ok;
        QTest::newRow("session, nobody") << "session"
                                         << "none" << 401 << session;
        QTest::newRow("session of a deleted user") << "session"
                                                   << "gone" << 401 << session;
        // A staff route must answer 401 here and not 403: the session is checked before the rank,
        // and a deleted user has no valid session whose rank could be judged.
        QTest::newRow("staff route, deleted user") << "staff"
                                                   << "gone" << 401 << session;
        QTest::newRow("session, member") << "session"
                                         << "member" << 200 << ok;
        QTest::newRow("staff, member") << "staff"
                                       << "member" << 403 << texts::staffOnly();
        QTest::newRow("staff, staff") << "staff"
                                      << "staff" << 200 << ok;
        QTest::newRow("manager, staff") << "manager"
                                        << "staff" << 403 << texts::managerOnly();
        QTest::newRow("manager, manager") << "manager"
                                          << "kitManager" << 200 << ok;
        // The ranks include one another upwards: an administrator passes a manager route, while
        // the row below shows that a manager does not pass an administrator route.
        QTest::newRow("manager, administrator") << "manager"
                                                << "admin" << 200 << ok;
        QTest::newRow("administrator, manager")
            << "admin"
            << "kitManager" << 403 << texts::administratorOnly();
        QTest::newRow("administrator, administrator") << "admin"
                                                      << "admin" << 200 << ok;
        // This user has isAdmin set but isStaff false, and isStaff decides. The rows with the same
        // caller on "permission" and "any-of" check the same rule for its "kit-full" grant.
        QTest::newRow("administrator flag on a member")
            << "admin"
            << "kitMemberAdmin" << 403 << texts::administratorOnly();
        QTest::newRow("permission, none held") << "permission"
                                               << "staff" << 403 << texts::permissionMissing();
        QTest::newRow("permission, the code") << "permission"
                                              << "kitGranted" << 200 << ok;
        // The user holds "kit-full" and not "kit-yaz", so the guard has to accept the module's
        // full grant in place of the single code.
        QTest::newRow("permission, the module's full") << "permission"
                                                       << "kitFull" << 200 << ok;
        QTest::newRow("permission, \"true\" as text")
            << "permission"
            << "kitTextTrue" << 403 << texts::permissionMissing();
        // The grant is "satis-yaz", so the code "yaz" fits but the module does not. The same user
        // passes the any-of route below, where that module is listed.
        QTest::newRow("permission, another module's code")
            << "permission"
            << "kitOtherModule" << 403 << texts::permissionMissing();
        // The manager's record has no authorities at all, so this pass comes from the rank alone.
        QTest::newRow("permission, manager") << "permission"
                                             << "kitManager" << 200 << ok;
        QTest::newRow("permission, member with grants")
            << "permission"
            << "kitMemberAdmin" << 403 << texts::permissionMissing();
        const QString neither = QStringLiteral("Kit ya da satış yetkisi gerekli.");
        QTest::newRow("any of two modules, the first") << "any-of"
                                                       << "kitGranted" << 200 << ok;
        QTest::newRow("any of two modules, the second") << "any-of"
                                                        << "kitOtherModule" << 200 << ok;
        // The same staff user is refused on the route that asks for the "kit" permission alone, so
        // the pass here has to come from the second alternative.
        QTest::newRow("any of two modules, the second's full") << "any-of"
                                                               << "staff" << 200 << ok;
        QTest::newRow("any of two modules, neither") << "any-of"
                                                     << "kitTextTrue" << 403 << neither;
        QTest::newRow("any of two modules, member") << "any-of"
                                                    << "kitMemberAdmin" << 403 << neither;
        QTest::newRow("the route's own text") << "own-text"
                                              << "member" << 403 << "Kendi metni.";
    }
    void guards()
    {
        QFETCH(QString, route);
        QFETCH(QString, caller);
        QFETCH(int, status);
        QFETCH(QString, text);

        auto client = clientFor(caller);
        const HttpResult reply = client->getNow(url(QStringLiteral("kit/") + route));
        QCOMPARE(reply.status, status);
        // A refused row ends in this branch: the status alone would not tell one 403 from another,
        // so the text is compared too. The rows that pass go on to check who the handler saw.
        if (status != 200) {
            QVERIFY(reply.isRefusal());
            QCOMPARE(reply.json.value(QStringLiteral("error")).toString(), text);
            return;
        }
        // The handler sees the session's own user record (none on a public route).
        const QString callerId =
            resultOf(reply).toObject().value(QStringLiteral("callerId")).toString();
        // The short names have to be turned back into the ids that tokenFor used. Callers from
        // kitUsers() are their own id and fall through to the last branch.
        if (caller == QLatin1String("none"))
            QCOMPARE(callerId, QString());
        else if (caller == QLatin1String("admin"))
            QCOMPARE(callerId, StandinFixture::kAdminUserId);
        else if (caller == QLatin1String("staff"))
            QCOMPARE(callerId, StandinFixture::kStaffUserId);
        else if (caller == QLatin1String("member"))
            QCOMPARE(callerId, QStringLiteral("musteri001"));
        else
            QCOMPARE(callerId, caller);
    }

    // --- Body readers -------------------------------------------------------------------------

    void readers_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QJsonValue>("value");    // under the key "v"; undefined leaves it out
        QTest::addColumn<QJsonValue>("expected"); // null: none
        QTest::addColumn<QString>("refusal");

        const QString v = QStringLiteral("v");
        // Undefined and null are two different inputs: readers() leaves the key out for undefined
        // but inserts a real JSON null for the other. A reader has to treat them alike where both
        // rows expect "missing".
        const QJsonValue missing(QJsonValue::Undefined);
        const QJsonValue none(QJsonValue::Null);
        const QString pass;
        // Shortens the rows. It returns the reference that newRow() gives, so the values streamed
        // after it land in that row.
        const auto row = [](const char *name) -> QTestData & { return QTest::newRow(name); };

        row("text, trimmed") << "text" << QJsonValue(" Ayşe ") << QJsonValue("Ayşe") << pass;
        row("text, missing") << "text" << missing << none << texts::fieldMissing(v);
        row("text, null") << "text" << none << none << texts::fieldMissing(v);
        // Blanks are trimmed before the length is judged, so three blanks count as a missing field
        // and not as text that is too short.
        row("text, blank") << "text" << QJsonValue("   ") << none << texts::fieldMissing(v);
        row("text, a number") << "text" << QJsonValue(5) << none << texts::fieldNotText(v);
        row("text, too long (over 5)")
            << "text" << QJsonValue("abcdef") << none << texts::fieldTooLong(v, 5);
        row("text, too short (under 2)")
            << "text" << QJsonValue("a") << none << texts::fieldTooShort(v, 2);
        // The reader for passwords turns trimming off. Cutting the blanks would change what the
        // user typed, and the password would no longer match.
        row("password keeps its spaces")
            << "password" << QJsonValue(" a b ") << QJsonValue(" a b ") << pass;
        row("optional text, missing") << "optionalText" << missing << none << pass;
        // Its rule asks for at least 2 characters, yet an empty text is accepted and answered as
        // empty. This lets a client clear an optional field, and it differs from a missing key,
        // which answers none.
        row("optional text, emptied") << "optionalText" << QJsonValue("") << QJsonValue("") << pass;
        // The field is there but of the wrong type, and it still gets the rule's own text: for a
        // text reader that text replaces the standard refusals. The list reader behaves
        // differently, as its rows below show.
        row("own refusal text") << "textOwnRefusal" << QJsonValue(3) << none
                                << QStringLiteral("Kendi metni.");

        row("int") << "int" << QJsonValue(42) << QJsonValue(42) << pass;
        // JSON has one number type, so 7.0 is the integer 7. What counts is whether the value is
        // whole, not how it was written.
        row("int written as 1.0") << "int" << QJsonValue(7.0) << QJsonValue(7) << pass;
        row("int as digits") << "int" << QJsonValue("-12") << QJsonValue(-12) << pass;
        row("int with a fraction") << "int" << QJsonValue(1.5) << none << texts::fieldNotInteger(v);
        // From 2^53 on, about 9.007e15, neighbouring whole numbers can share one double, so 1e17
        // could stand for another number than the client meant. It is refused as not an integer
        // rather than as out of range.
        row("int beyond 2^53") << "int" << QJsonValue(1e17) << none << texts::fieldNotInteger(v);
        row("int as words") << "int" << QJsonValue("on iki") << none << texts::fieldNotInteger(v);
        row("int, a boolean") << "int" << QJsonValue(true) << none << texts::fieldNotInteger(v);
        row("int out of -100..100")
            << "int" << QJsonValue(101) << none << texts::fieldOutOfRange(v, "-100", "100");
        row("optional int, missing") << "optionalInt" << missing << none << pass;

        row("money, lira number") << "money" << QJsonValue(12.5) << QJsonValue(1250) << pass;
        // 19.99 has no exact double, and 19.99 * 100 comes out slightly below 1999. The row makes
        // sure that the reader does not simply cut off the fraction, which would lose one kuruş.
        row("money, two decimals") << "money" << QJsonValue(19.99) << QJsonValue(1999) << pass;
        row("money, one kuruş") << "money" << QJsonValue(0.01) << QJsonValue(1) << pass;
        row("money, text with a point")
            << "money" << QJsonValue("12.50") << QJsonValue(1250) << pass;
        row("money, text with a comma")
            << "money" << QJsonValue(" 7,5 ") << QJsonValue(750) << pass;
        // Text without a separator is whole lira, not kuruş: "1500" becomes 150000.
        row("money, whole lira text")
            << "money" << QJsonValue("1500") << QJsonValue(150000) << pass;
        // The upper bound itself is accepted: 1e10 lira are 1e12 kuruş. The row "above the
        // largest" adds a single kuruş to it and is refused.
        row("money, the largest") << "money" << QJsonValue(1e10) << QJsonValue(1e12) << pass;
        // 12.505 lira would be 1250.5 kuruş. The amount is refused instead of rounded, so that
        // nothing is booked that the client did not send.
        row("money, fraction of a kuruş")
            << "money" << QJsonValue(12.505) << none << texts::fieldFractionOfKurus(v);
        row("money, tiny fraction")
            << "money" << QJsonValue(1e-7) << none << texts::fieldFractionOfKurus(v);
        // The sum is 0.30000000000000004, which is not the double nearest to 0.30. A caller that
        // adds lira as doubles is refused and has to round to the kuruş before sending.
        row("money, 0.1 + 0.2") << "money" << QJsonValue(0.1 + 0.2) << none
                                << texts::fieldFractionOfKurus(v);
        // In this reader a point marks the decimals, so "1.234" is one lira with three decimals
        // and not 1234 lira. It is refused, since guessing wrong would be off by a factor of a
        // thousand.
        row("money, three decimals as text")
            << "money" << QJsonValue("1.234") << none << texts::fieldFractionOfKurus(v);
        row("money, Turkish grouping")
            << "money" << QJsonValue("1.234,56") << none << texts::fieldNotAmount(v);
        row("money, NaN as text") << "money" << QJsonValue("NaN") << none
                                  << texts::fieldNotAmount(v);
        // Exponents are refused in text, although a JSON number may be written that way, as the
        // 1e10 row does. Text is accepted as plain digits with at most one separator.
        row("money, exponent as text")
            << "money" << QJsonValue("1e3") << none << texts::fieldNotAmount(v);
        row("money, a boolean") << "money" << QJsonValue(true) << none << texts::fieldNotAmount(v);
        row("money, empty text") << "money" << QJsonValue("") << none << texts::fieldNotAmount(v);
        row("money, negative") << "money" << QJsonValue(-5) << none
                               << texts::fieldOutOfRange(v, "0,00", "10.000.000.000,00");
        row("money, above the largest") << "money" << QJsonValue(10000000000.01) << none
                                        << texts::fieldOutOfRange(v, "0,00", "10.000.000.000,00");
        // Far beyond what a 64-bit integer can hold, so the range has to be checked before the
        // value is turned into kuruş.
        row("money, huge") << "money" << QJsonValue(1e300) << none
                           << texts::fieldOutOfRange(v, "0,00", "10.000.000.000,00");
        // Forty digits are a well formed amount, only too large. The refusal has to name the
        // range, not claim that the text is no amount, even though the number does not fit into 64
        // bits.
        row("money, huge as text") << "money" << QJsonValue(QString(40, u'9')) << none
                                   << texts::fieldOutOfRange(v, "0,00", "10.000.000.000,00");
        row("money, missing") << "money" << missing << none << texts::fieldMissing(v);
        // The refund reader passes a negative lower bound, so -0.5 gives -50. Without such a rule
        // the lower bound is zero, as the row with -5 shows.
        row("money, refunds allow negatives")
            << "refund" << QJsonValue(-0.5) << QJsonValue(-50) << pass;
        row("optional money, missing") << "optionalMoney" << missing << none << pass;
        // This reader takes amounts as they are shown on screen: a comma, exactly two decimals and
        // optional points between the thousands. It is stricter than the money reader, which takes
        // "7,5" and plain numbers as well.
        row("display money") << "displayMoney" << QJsonValue("150,00") << QJsonValue(15000) << pass;
        row("display money, grouped")
            << "displayMoney" << QJsonValue(" 1.500,25 ") << QJsonValue(150025) << pass;
        row("display money, null") << "displayMoney" << none << none << pass;
        // With points used for grouping, "150.00" is neither a valid group of three digits nor a
        // decimal part, so it is refused rather than read as 150 or 15000.
        row("display money, a point for the decimals")
            << "displayMoney" << QJsonValue("150.00") << none << texts::fieldNotAmount(v);
        row("display money, one decimal")
            << "displayMoney" << QJsonValue("150,0") << none << texts::fieldNotAmount(v);
        // A group after a point needs three digits. "1.50,00" could be a slip for 150,00 or for
        // 1.500,00, so no value is chosen.
        row("display money, wrongly grouped")
            << "displayMoney" << QJsonValue("1.50,00") << none << texts::fieldNotAmount(v);
        row("display money, a number")
            << "displayMoney" << QJsonValue(150) << none << texts::fieldNotAmount(v);
        // The sign is understood, so the refusal is about the range and not about the form of the
        // text.
        row("display money, negative") << "displayMoney" << QJsonValue("-7,00") << none
                                       << texts::fieldOutOfRange(v, "0,00", "10.000.000.000,00");

        row("bool") << "bool" << QJsonValue(false) << QJsonValue(false) << pass;
        row("bool as text") << "bool" << QJsonValue("true") << none << texts::fieldNotBoolean(v);
        // Neither 1 nor "true" counts as a boolean, the same strictness that the guards apply to
        // grants.
        row("bool as 1") << "bool" << QJsonValue(1) << none << texts::fieldNotBoolean(v);
        row("optional bool, null") << "optionalBool" << none << none << pass;

        // A list of another type read as an empty one dropped what it carried (a sale's
        // payments, booked as debt).
        const QJsonValue two(QJsonArray{1, 2});
        row("list") << "list" << two << two << pass;
        row("list, an object") << "list" << QJsonValue(QJsonObject{{"price", 300}}) << none
                               << texts::fieldNotList(v);
        row("list, a text") << "list" << QJsonValue("[1, 2]") << none << texts::fieldNotList(v);
        row("list, a number") << "list" << QJsonValue(300) << none << texts::fieldNotList(v);
        row("list, a boolean") << "list" << QJsonValue(false) << none << texts::fieldNotList(v);
        row("list, missing") << "list" << missing << none << texts::fieldMissing(v);
        row("list, empty") << "list" << QJsonValue(QJsonArray()) << QJsonValue(QJsonArray())
                           << pass;
        // An empty list is answered with the text for a missing field, because for such a rule
        // both mean that nothing was sent.
        row("non-empty list, empty")
            << "nonEmptyList" << QJsonValue(QJsonArray()) << none << texts::fieldMissing(v);
        row("list's own refusal, missing")
            << "listOwnRefusal" << missing << none << QStringLiteral("Kendi listesi.");
        // The rule's own text covers the list that was not sent. A value of another type keeps the
        // standard "not a list" text, so the client can see that something was sent in the wrong
        // form.
        row("list's own refusal, an object")
            << "listOwnRefusal" << QJsonValue(QJsonObject()) << none << texts::fieldNotList(v);
        // The optional list has no "none" answer: missing and null both become an empty array, so
        // a handler can loop over it without a check. A wrong type is still refused, as the next
        // text row shows.
        row("optional list, missing")
            << "optionalList" << missing << QJsonValue(QJsonArray()) << pass;
        row("optional list, null") << "optionalList" << none << QJsonValue(QJsonArray()) << pass;
        row("optional list, a text")
            << "optionalList" << QJsonValue("") << none << texts::fieldNotList(v);

        row("id") << "id" << QJsonValue("subeMerkez") << QJsonValue("subeMerkez") << pass;
        row("id, empty") << "id" << QJsonValue("") << none << texts::fieldMissing(v);
        // An id becomes part of addresses and lookups, so characters that separate path segments
        // are refused here.
        row("id with a separator") << "id" << QJsonValue("../x") << none << texts::fieldNotId(v);
        // 65 characters, over the longest id that is accepted. It is answered with the same text
        // as a bad character.
        row("id, too long") << "id" << QJsonValue(QString(65, u'a')) << none
                            << texts::fieldNotId(v);
        row("id, a number") << "id" << QJsonValue(12) << none << texts::fieldNotId(v);

        row("one of") << "oneOf" << QJsonValue("add") << QJsonValue("add") << pass;
        // The comparison is exact, with no folding of case. The refusal lists the allowed words in
        // the order they were passed to the reader.
        row("one of, other case") << "oneOf" << QJsonValue("Add") << none
                                  << texts::fieldNotOneOf(v, QStringLiteral("add, remove"));
    }
    void readers()
    {
        QFETCH(QString, reader);
        QFETCH(QJsonValue, value);
        QFETCH(QJsonValue, expected);
        QFETCH(QString, refusal);

        const QString key = QStringLiteral("v");
        // The body always has another key, so the rows for a missing value test an absent key and
        // not an empty body.
        QJsonObject body{{QStringLiteral("other"), 1}};
        if (!value.isUndefined())
            body.insert(key, value);
        // Turns an optional into the table's form, where null stands for none. A refusal leaves a
        // null result too, which is why the refusal text is compared before the result.
        const auto wrap = [](const auto &read) -> QJsonValue {
            if (!read)
                return QJsonValue::Null;
            return QJsonValue(*read);
        };
        // The same for the readers that give whole numbers. The cast to double is exact for the
        // amounts in these rows, the largest being 1e12.
        const auto number = [](auto read) -> QJsonValue {
            if (!read)
                return QJsonValue::Null;
            return QJsonValue(double(*read));
        };
        QString refused;
        QJsonValue result;
        try {
            // The limits used here are the ones named in the rows of readers_data, such as "over
            // 5" and "out of -100..100". Changing a rule here means changing those rows and the
            // limits in their expected texts.
            if (reader == QLatin1String("text"))
                result = requireText(body, key, {.minLength = 2, .maxLength = 5});
            else if (reader == QLatin1String("password"))
                result = requireText(body, key, {.trim = false});
            else if (reader == QLatin1String("optionalText"))
                result = wrap(optionalText(body, key, {.minLength = 2}));
            else if (reader == QLatin1String("textOwnRefusal"))
                result = requireText(body, key, {.refusal = QStringLiteral("Kendi metni.")});
            else if (reader == QLatin1String("int"))
                result = double(requireInt(body, key, {.min = -100, .max = 100}));
            else if (reader == QLatin1String("optionalInt"))
                result = number(optionalInt(body, key));
            else if (reader == QLatin1String("money"))
                result = double(requireMoney(body, key));
            else if (reader == QLatin1String("refund"))
                result = double(requireMoney(body, key, {.minKurus = -kMaxMoneyKurus}));
            else if (reader == QLatin1String("optionalMoney"))
                result = number(optionalMoney(body, key));
            else if (reader == QLatin1String("displayMoney"))
                result = number(optionalDisplayMoney(body, key));
            else if (reader == QLatin1String("bool"))
                result = requireBool(body, key);
            else if (reader == QLatin1String("optionalBool"))
                result = wrap(optionalBool(body, key));
            else if (reader == QLatin1String("list"))
                result = requireList(body, key);
            else if (reader == QLatin1String("nonEmptyList"))
                result = requireList(body, key, {.nonEmpty = true});
            else if (reader == QLatin1String("listOwnRefusal"))
                result = requireList(body, key, {.refusal = QStringLiteral("Kendi listesi.")});
            else if (reader == QLatin1String("optionalList"))
                result = optionalList(body, key);
            else if (reader == QLatin1String("id"))
                result = requireId(body, key);
            else if (reader == QLatin1String("oneOf"))
                result = requireOneOf(body, key, {QStringLiteral("add"), QStringLiteral("remove")});
            else
                QFAIL("unknown reader");
        } catch (const Refusal &refusalThrown) {
            // All readers refuse with 400. Other statuses, such as 404 or 409, come from lookups,
            // uniqueness checks and handlers.
            QCOMPARE(refusalThrown.status(), 400);
            refused = refusalThrown.text();
        }
        // Compares in both directions: a refusal in a row that should pass shows its text here,
        // and a value accepted by mistake shows an empty one.
        QCOMPARE(refused, refusal);
        if (refusal.isEmpty())
            QCOMPARE(result, expected);
    }

    // An amount read back from its own wire form is the same kuruş, for every kuruş of a range
    // that covers the fractions.
    void moneyRoundTripsThroughTheWire()
    {
        const QString key = QStringLiteral("v");
        // The starts 0, 1, 7 and 99 together run without a gap from 0 to 298, so each of the
        // hundred possible fractions is tried. The last two starts test the upper end, where
        // doubles lie furthest apart.
        for (qint64 kurus : {qint64(0), qint64(1), qint64(7), qint64(99), qint64(1999),
                             qint64(123456789), kMaxMoneyKurus - 1, kMaxMoneyKurus}) {
            // The second condition stops at the bound, since an amount above it would be refused:
            // the start kMaxMoneyKurus - 1 tries two values and kMaxMoneyKurus one.
            for (qint64 k = kurus; k < kurus + 200 && k <= kMaxMoneyKurus; ++k) {
                const QJsonObject body{{key, moneyToWire(k)}};
                QCOMPARE(requireMoney(body, key), k);
            }
        }
    }

    void refusalFromAReaderIsAnswered()
    {
        auto client = clientFor(QStringLiteral("staff"));
        const HttpResult read =
            client->postNow(url(QStringLiteral("kit/read")), {{QStringLiteral("tutar"), "85,5"}});
        QCOMPARE(read.status, 200);
        QCOMPARE(resultOf(read).toObject().value(QStringLiteral("kurus")).toInt(), 8550);
        // 0.001 lira is a tenth of a kuruş. The text has to name "tutar", the key that the handler
        // read, so the client can tell which field was wrong.
        const HttpResult refused =
            client->postNow(url(QStringLiteral("kit/read")), {{QStringLiteral("tutar"), 0.001}});
        QCOMPARE(refused.status, 400);
        QCOMPARE(refused.json.value(QStringLiteral("error")).toString(),
                 texts::fieldFractionOfKurus(QStringLiteral("tutar")));
    }

    // The one page reader: whole numbers of digits within the rule, an absent or empty value the
    // rule's default, anything else refused with the rule's text; the page never reaches
    // outside a list.
    void pageReader_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("report"); // the rule of a report: 30 by default, 0 is all
        QTest::addColumn<qint64>("skip"); // -1: refused
        QTest::addColumn<qint64>("limit");

        const auto row = [](const char *name) -> QTestData & { return QTest::newRow(name); };
        // Under the default rule no limit gives 0, while the report rule in the next row gives 30.
        // Both start at the first record.
        row("none") << "" << false << qint64(0) << qint64(0);
        row("none, a report") << "" << true << qint64(0) << qint64(30);
        // A key with an empty value counts as absent, so both fall back to the defaults of the
        // rule.
        row("empty values") << "skip=&limit=" << true << qint64(0) << qint64(30);
        row("a page") << "skip=20&limit=10" << true << qint64(20) << qint64(10);
        row("all") << "skip=0&limit=0" << true << qint64(0) << qint64(0);
        // The encoded blanks around the 3 are trimmed after decoding, so they do no harm.
        row("blanks around") << "skip=%203%20&limit=5" << true << qint64(3) << qint64(5);
        row("the largest") << "skip=10000000&limit=100000" << false << qint64(10'000'000)
                           << qint64(100'000);
        // In the refused rows skip is -1 as a mark, which no accepted page can have, and the limit
        // is not looked at.
        row("negative skip") << "skip=-5&limit=10" << true << qint64(-1) << qint64(0);
        row("negative limit") << "limit=-1" << true << qint64(-1) << qint64(0);
        // The value would be zero, but digits are all that is accepted, so a sign is refused
        // whatever follows it. The plus in the next row is written as %2B because a bare one has
        // its own meaning in some query encodings.
        row("minus zero") << "skip=-0" << true << qint64(-1) << qint64(0);
        row("a plus") << "skip=%2B1" << true << qint64(-1) << qint64(0);
        row("a fraction") << "limit=1.5" << true << qint64(-1) << qint64(0);
        row("an exponent") << "limit=1e3" << true << qint64(-1) << qint64(0);
        row("a word") << "skip=abc" << true << qint64(-1) << qint64(0);
        row("hexadecimal") << "limit=0x10" << true << qint64(-1) << qint64(0);
        row("skip beyond the bound") << "skip=10000001" << false << qint64(-1) << qint64(0);
        // 1001 is one above the maximum of the report rule. The same number would pass under the
        // default rule, whose bound of 100000 is tried in the next row.
        row("limit beyond the rule") << "limit=1001" << true << qint64(-1) << qint64(0);
        row("limit beyond the bound") << "limit=100001" << false << qint64(-1) << qint64(0);
        row("huge") << "skip=99999999999999" << true << qint64(-1) << qint64(0);
        // This text does not fit into a 64-bit integer. It has to end in the same refusal as a
        // number that is merely too large, not in a wrapped or a zero value.
        row("beyond 64 bits") << "skip=99999999999999999999999" << true << qint64(-1) << qint64(0);
    }
    void pageReader()
    {
        QFETCH(QString, query);
        QFETCH(bool, report);
        QFETCH(qint64, skip);
        QFETCH(qint64, limit);
        // The report rule sets its own refusal text and the default rule leaves it empty, so the
        // refused rows check both the given text and the standard one.
        const PageRule rule = report ? PageRule{.defaultLimit = 30,
                                                .maxLimit = 1000,
                                                .refusal = QStringLiteral("Sayfa hatalı.")}
                                     : PageRule{};
        try {
            const QueryPage page = queryPage(QUrlQuery(query), rule);
            QCOMPARE(page.skip, skip);
            QCOMPARE(page.limit, limit);
            // Three list lengths: an empty list, a short one that many pages run past, and a long
            // one. With skip=20&limit=10 and 25 records the page runs from 20 to 25 and holds 5 of
            // them.
            for (const qsizetype count : {qsizetype(0), qsizetype(25), qsizetype(100'000)}) {
                QVERIFY(page.begin(count) >= 0);
                QVERIFY(page.begin(count) <= page.end(count));
                QVERIFY(page.end(count) <= count);
                qsizetype held = 0;
                // Counts with holds() and compares with the bounds. Code may either cut a list
                // with begin() and end() or test each index, and the two ways have to agree on how
                // many records a page has.
                for (qsizetype index = 0; index < count; ++index)
                    held += page.holds(index) ? 1 : 0;
                QCOMPARE(page.end(count) - page.begin(count), held);
            }
        } catch (const Refusal &refusal) {
            // A refusal is right only in the rows marked with -1. If the reader accepts such a row
            // instead, the comparison of page.skip in the try block fails.
            QCOMPARE(skip, -1);
            QCOMPARE(refusal.status(), 400);
            QCOMPARE(refusal.text(), report ? QStringLiteral("Sayfa hatalı.") : texts::badPaging());
        }
    }

    // A deferred route answers when its work is done; a refusal thrown on the way, before the
    // work or in its continuation, is answered like a handler's.
    void deferredRouteAnswersLater()
    {
        auto client = clientFor(QStringLiteral("staff"));
        const HttpResult later =
            client->postNow(url(QStringLiteral("kit/later")), {{QStringLiteral("word"), "mavi"}});
        QCOMPARE(later.status, 200);
        // "mavi" becomes "MAVI" with a plain I, because QString::toUpper does not follow Turkish
        // rules for the letter i.
        QCOMPARE(resultOf(later).toObject().value(QStringLiteral("upper")).toString(),
                 QStringLiteral("MAVI"));
        const HttpResult refusedLater =
            client->postNow(url(QStringLiteral("kit/later")), {{QStringLiteral("word"), "red"}});
        QCOMPARE(refusedLater.status, 409);
        QCOMPARE(refusedLater.json.value(QStringLiteral("error")).toString(),
                 QStringLiteral("Kırmızı olmaz."));
        const HttpResult refusedNow = client->postNow(url(QStringLiteral("kit/later")), {});
        QCOMPARE(refusedNow.status, 400);
        QCOMPARE(refusedNow.json.value(QStringLiteral("error")).toString(),
                 texts::fieldMissing(QStringLiteral("word")));
        // Each of the two submitted jobs has been counted out again, also the one whose
        // continuation threw. The body that was refused at the start never became a job.
        QCOMPARE(m_standin->server().passwordWorker().jobsInFlight(), 0);
    }

    // --- The generic record routes ------------------------------------------------------------

    void crudCreate_data()
    {
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");

        const QJsonObject good{{"name", "Aylık"}, {"price", 1500}};
        // Gives a copy of the good body with one key replaced, or removed when the value is
        // undefined, so that each refused row differs from an accepted one in a single field.
        const auto with = [&good](const char *key, const QJsonValue &value) {
            QJsonObject body = good;
            if (value.isUndefined())
                body.remove(QLatin1String(key));
            else
                body.insert(QLatin1String(key), value);
            return body;
        };
        const QJsonValue leftOut(QJsonValue::Undefined);
        QTest::newRow("every field") << good << 200 << QString();
        QTest::newRow("price as text")
            << QJsonObject{{"name", "Deneme"}, {"price", "99,90"}} << 200 << QString();
        // The body asks for the id "benimIdim". The record is created all the same, under a
        // generated id, which crudCreate checks.
        QTest::newRow("bookkeeping keys are ignored")
            << with("objectId", "benimIdim") << 200 << QString();
        QTest::newRow("name missing")
            << with("name", leftOut) << 400 << texts::fieldMissing("name");
        QTest::newRow("name blank") << with("name", "  ") << 400 << texts::fieldMissing("name");
        // 21 characters against the limit of 20 in readKitPaket.
        QTest::newRow("name too long")
            << with("name", QString(21, u'x')) << 400 << texts::fieldTooLong("name", 20);
        QTest::newRow("price missing")
            << with("price", leftOut) << 400 << texts::fieldMissing("price");
        QTest::newRow("price with a fraction of a kuruş")
            << with("price", 12.345) << 400 << texts::fieldFractionOfKurus("price");
        QTest::newRow("price not an amount")
            << with("price", "bedava") << 400 << texts::fieldNotAmount("price");
    }
    void crudCreate()
    {
        QFETCH(QJsonObject, body);
        QFETCH(int, status);
        QFETCH(QString, text);

        auto admin = clientFor(QStringLiteral("admin"));
        // Counted before the request because the class already holds records from other rows and
        // tests. A refused create has to leave this number unchanged.
        const qint64 before = m_standin->store().count(kDemo, QStringLiteral("KitPaket"));
        const HttpResult reply = admin->postNow(url(QStringLiteral("kit-paket")), body);
        QCOMPARE(reply.status, status);
        if (status != 200) {
            QCOMPARE(reply.json.value(QStringLiteral("error")).toString(), text);
            QCOMPARE(m_standin->store().count(kDemo, QStringLiteral("KitPaket")), before);
            return;
        }
        const QJsonObject record = resultOf(reply).toObject();
        QCOMPARE(record.value(QStringLiteral("__className")).toString(),
                 QStringLiteral("KitPaket"));
        const QString id = record.value(QStringLiteral("objectId")).toString();
        QVERIFY(!id.isEmpty());
        QVERIFY(id != QLatin1String("benimIdim"));
        // Stored as the wire carries money: lira, exact to the kuruş.
        const auto stored = m_standin->store().get(kDemo, QStringLiteral("KitPaket"), id);
        QVERIFY(stored);
        const double price = stored->fields.value(QStringLiteral("price")).toDouble();
        // The two prices of the accepted rows: 1500 from the common body and 99.9 from the text
        // "99,90". Exact comparison is meant here, since the stored lira value must be the double
        // nearest to the kuruş amount.
        QVERIFY(price == 1500.0 || price == 99.9);
        QCOMPARE(admin->getNow(url(QStringLiteral("kit-paket/") + id)).status, 200);
    }

    void crudUpdateGetDelete()
    {
        auto admin = clientFor(QStringLiteral("admin"));
        const HttpResult created = admin->postNow(url(QStringLiteral("kit-paket")),
                                                  {{"name", "Üç Aylık"}, {"price", 4000}});
        QCOMPARE(created.status, 200);
        const QString id =
            resultOf(created).toObject().value(QStringLiteral("objectId")).toString();
        const QUrl one = url(QStringLiteral("kit-paket/") + id);

        // Partial: only the price changes.
        HttpResult changed = QCoro::waitFor(admin->send("PATCH", one, {{"price", "4250,75"}}));
        QCOMPARE(changed.status, 200);
        QJsonObject record = resultOf(changed).toObject();
        QCOMPARE(record.value(QStringLiteral("price")).toDouble(), 4250.75);
        QCOMPARE(record.value(QStringLiteral("name")).toString(), QStringLiteral("Üç Aylık"));

        // A refused change writes nothing.
        changed = QCoro::waitFor(admin->send("PATCH", one, {{"name", QJsonValue::Null}}));
        QCOMPARE(changed.status, 400);
        QCOMPARE(changed.json.value(QStringLiteral("error")).toString(),
                 texts::fieldMissing(QStringLiteral("name")));
        // The price is valid and the name is not. The whole body is read before anything is
        // written, so the price has to stay at 4250.75 as well, which the fresh read below
        // confirms.
        changed = QCoro::waitFor(admin->send("PATCH", one, {{"price", 5000}, {"name", ""}}));
        QCOMPARE(changed.status, 400);
        record = resultOf(admin->getNow(one)).toObject();
        QCOMPARE(record.value(QStringLiteral("name")).toString(), QStringLiteral("Üç Aylık"));
        QCOMPARE(record.value(QStringLiteral("price")).toDouble(), 4250.75);

        // Unknown ids.
        const QUrl unknown = url(QStringLiteral("kit-paket/yokBoyle1"));
        // All three verbs have to answer the same text. The body is a valid change, so the 404 to
        // PATCH comes from the id and not from the fields.
        for (const QByteArray verb : {"GET", "PATCH", "DELETE"}) {
            const HttpResult reply = QCoro::waitFor(admin->send(verb, unknown, {{"price", 5}}));
            QCOMPARE(reply.status, 404);
            QCOMPARE(reply.json.value(QStringLiteral("error")).toString(), texts::recordNotFound());
        }

        QCOMPARE(QCoro::waitFor(admin->send("DELETE", one)).status, 200);
        QCOMPARE(admin->getNow(one).status, 404);
        // A second delete finds nothing and is answered 404, not 200 again.
        QCOMPARE(QCoro::waitFor(admin->send("DELETE", one)).status, 404);
    }

    void crudGuardsAndClubs()
    {
        RecordStore &store = m_standin->store();
        // Created straight in the store, which does not run the class's reader, so a package
        // without a price is possible here.
        const Record ours = store.create(kDemo, QStringLiteral("KitPaket"),
                                         {{QStringLiteral("name"), QStringLiteral("Bizim")}});
        const Record theirs = store.create(kOtherClub, QStringLiteral("KitPaket"),
                                           {{QStringLiteral("name"), QStringLiteral("Onların")}});

        // Another club's record is invisible by every route.
        auto admin = clientFor(QStringLiteral("admin"));
        // Asks for the largest page, so that packages left by earlier tests do not push the new
        // one off the first page.
        const QJsonArray listed =
            admin->getNow(url(QStringLiteral("kit-paket"), QStringLiteral("limit=1000")))
                .json.value(QStringLiteral("results"))
                .toArray();
        QVERIFY(idsOf(listed).contains(ours.objectId));
        QVERIFY(!idsOf(listed).contains(theirs.objectId));
        // The other club's id is a real one, yet the answer is 404 and not 403, so the caller
        // cannot learn that the record exists.
        const QUrl theirsUrl = url(QStringLiteral("kit-paket/") + theirs.objectId);
        QCOMPARE(admin->getNow(theirsUrl).status, 404);
        QCOMPARE(QCoro::waitFor(admin->send("PATCH", theirsUrl, {{"name", "Ele geçti"}})).status,
                 404);
        QCOMPARE(QCoro::waitFor(admin->send("DELETE", theirsUrl)).status, 404);
        QCOMPARE(store.get(kOtherClub, QStringLiteral("KitPaket"), theirs.objectId)
                     ->fields.value(QStringLiteral("name"))
                     .toString(),
                 QStringLiteral("Onların"));

        // Reading takes a session; writing takes the module's permission codes.
        auto staff = clientFor(QStringLiteral("staff"));
        const QUrl oursUrl = url(QStringLiteral("kit-paket/") + ours.objectId);
        QCOMPARE(staff->getNow(oursUrl).status, 200);
        const HttpResult refused = QCoro::waitFor(staff->send("DELETE", oursUrl));
        QCOMPARE(refused.status, 403);
        QCOMPARE(refused.json.value(QStringLiteral("error")).toString(),
                 texts::permissionMissing());
        // This user holds "kit-full" and none of the three single codes, which is enough for the
        // delete.
        auto granted = clientFor(QStringLiteral("kitFull"));
        QCOMPARE(QCoro::waitFor(granted->send("DELETE", oursUrl)).status, 200);
        // The record was deleted just above, but without a session the answer is 401 and not 404:
        // the guard is checked before the record is looked up.
        QCOMPARE(StandinClient().getNow(oursUrl).status, 401);
    }

    void crudListPages()
    {
        RecordStore &store = m_standin->store();
        const QString className = QStringLiteral("KitPaket");
        // Packages from earlier tests would shift the pages, so the class is emptied first. One
        // call lists at most 1000 records, far more than these tests create.
        const QList<Record> existing = store.list(kDemo, className, {.equals = {}, .limit = 1000});
        for (const Record &record : existing)
            store.remove(kDemo, className, record.objectId);
        // The list runs by creation time, then objectId: these ids sort in creation order.
        QStringList ids;
        for (int i = 0; i < 5; ++i) {
            // Records made within the same moment can share a creation time, and then the objectId
            // decides. With the number at the end of the id both orders agree, so the expected
            // list does not depend on the clock.
            const QString id = QStringLiteral("kitSayfa%1").arg(i);
            store.create(kDemo, className, {{QStringLiteral("name"), id}}, id);
            ids.append(id);
        }

        auto staff = clientFor(QStringLiteral("staff"));
        const auto page = [&](const QString &query) {
            const HttpResult reply = staff->getNow(url(QStringLiteral("kit-paket"), query));
            return std::pair(reply.status,
                             idsOf(reply.json.value(QStringLiteral("results")).toArray()));
        };
        QCOMPARE(page(QString()), std::pair(200, ids));
        // Skips kitSayfa0 and takes the next two, kitSayfa1 and kitSayfa2, whatever the order of
        // the two parameters in the query.
        QCOMPARE(page(QStringLiteral("limit=2&skip=1")), std::pair(200, ids.mid(1, 2)));
        QCOMPARE(page(QStringLiteral("skip=4")), std::pair(200, ids.mid(4)));
        // Skipping past the end is not a mistake: it gives an empty list with status 200.
        QCOMPARE(page(QStringLiteral("skip=9")), std::pair(200, QStringList()));
        // Zero is refused for this list, although the page reader can accept a limit of 0 under
        // other rules. 1001 is one above the largest page.
        for (const QString &bad : {QStringLiteral("limit=0"), QStringLiteral("limit=1001"),
                                   QStringLiteral("limit=iki"), QStringLiteral("skip=-1")}) {
            const HttpResult reply = staff->getNow(url(QStringLiteral("kit-paket"), bad));
            QCOMPARE(reply.status, 400);
            QCOMPARE(reply.json.value(QStringLiteral("error")).toString(), texts::badPaging());
        }
    }

    // A class with its own addresses, texts, uniqueness, "in use" check, passive records,
    // order and answers, all through registerCrud's hooks.
    void crudHooks()
    {
        RecordStore &store = m_standin->store();
        auto admin = clientFor(QStringLiteral("admin"));
        const auto send = [&](const QByteArray &verb, const QString &path,
                              const QJsonObject &body = {}) {
            return QCoro::waitFor(admin->send(verb, url(path), body));
        };
        // Puts status and text into one pair, so that a single comparison shows both when it
        // fails.
        const auto errorOf = [](const HttpResult &reply) {
            return std::pair(reply.status, reply.json.value(QStringLiteral("error")).toString());
        };
        const auto names = [&] {
            QStringList found;
            const HttpResult reply = admin->getNow(url(QStringLiteral("kit-grup/liste")));
            for (const QJsonValue &record : reply.json.value(QStringLiteral("results")).toArray())
                found.append(record.toObject().value(QStringLiteral("label")).toString());
            return found;
        };

        const HttpResult zeytin =
            send("POST", QStringLiteral("kit-grup/ekle"), {{"name", "Zeytin"}});
        QCOMPARE(zeytin.status, 200);
        const QString zeytinId =
            resultOf(zeytin).toObject().value(QStringLiteral("objectId")).toString();
        const HttpResult armut = send("POST", QStringLiteral("kit-grup/ekle"), {{"name", "Armut"}});
        const QString armutId =
            resultOf(armut).toObject().value(QStringLiteral("objectId")).toString();
        // Zeytin was created first, so this order can only come from the class's own sorting and
        // not from the creation time.
        QCOMPARE(names(), QStringList({QStringLiteral("Armut"), QStringLiteral("Zeytin")}));

        // The class's own texts; a name another group has, case and blanks aside, is refused
        // and nothing is written.
        const qint64 before = store.count(kDemo, QStringLiteral("KitGrup"));
        QCOMPARE(errorOf(send("POST", QStringLiteral("kit-grup/ekle"), {{"name", " "}})),
                 std::pair(400, QStringLiteral("Ad boş olamaz.")));
        QCOMPARE(errorOf(send("POST", QStringLiteral("kit-grup/ekle"), {{"name", " zeytin "}})),
                 std::pair(409, QStringLiteral("Bu adla bir grup var.")));
        QCOMPARE(store.count(kDemo, QStringLiteral("KitGrup")), before);
        // Armut takes the name of the other group, so the uniqueness check has to run on updates
        // too. The next update changes just the case of its own name and must pass, which means
        // the record itself is left out of the comparison.
        QCOMPARE(errorOf(send("PUT", QStringLiteral("kit-grup/guncelle/") + armutId,
                              {{"name", "ZEYTIN"}})),
                 std::pair(409, QStringLiteral("Bu adla bir grup var.")));
        // A record keeps its own name through an update.
        QCOMPARE(
            send("PUT", QStringLiteral("kit-grup/guncelle/") + armutId, {{"name", "armut"}}).status,
            200);
        QCOMPARE(
            errorOf(send("PUT", QStringLiteral("kit-grup/guncelle/yokBoyle1"), {{"name", "Elma"}})),
            std::pair(404, QStringLiteral("Grup bulunamadı.")));
        QCOMPARE(
            send("PATCH", QStringLiteral("kit-grup/guncelle/") + armutId, {{"name", "x"}}).status,
            405);

        // A group a member names stays.
        const Record member =
            store.create(kDemo, QStringLiteral("KitUye"), {{QStringLiteral("grupId"), zeytinId}});
        QCOMPARE(errorOf(send("DELETE", QStringLiteral("kit-grup/sil/") + zeytinId)),
                 std::pair(409, QStringLiteral("Grupta üyeler var.")));
        store.remove(kDemo, QStringLiteral("KitUye"), member.objectId);

        // Removed: marked passive, answered with its id, then gone for every route; its name is
        // free again.
        const HttpResult removed = send("DELETE", QStringLiteral("kit-grup/sil/") + zeytinId);
        QCOMPARE(removed.status, 200);
        QCOMPARE(resultOf(removed).toObject().value(QStringLiteral("objectId")).toString(),
                 zeytinId);
        // Read from the store and not over a route, because the routes no longer show the record.
        // It is still there, with its mark set.
        QVERIFY(store.get(kDemo, QStringLiteral("KitGrup"), zeytinId)
                    ->fields.value(QStringLiteral("remove"))
                    .toBool());
        QCOMPARE(names(), QStringList({QStringLiteral("armut")}));
        // A marked group is as good as gone for a second delete, which gets the class's own 404
        // text.
        QCOMPARE(errorOf(send("DELETE", QStringLiteral("kit-grup/sil/") + zeytinId)),
                 std::pair(404, QStringLiteral("Grup bulunamadı.")));
        QCOMPARE(send("POST", QStringLiteral("kit-grup/ekle"), {{"name", "Zeytin"}}).status, 200);

        // Each route stands behind its own guard.
        auto staff = clientFor(QStringLiteral("staff"));
        QCOMPARE(staff->getNow(url(QStringLiteral("kit-grup/liste"))).status, 200);
        QCOMPARE(
            QCoro::waitFor(staff->send("DELETE", url(QStringLiteral("kit-grup/sil/") + armutId)))
                .status,
            403);
    }

    // Under the request's idempotency key a repeated create writes once and answers the same;
    // the same key with another body is refused before the class reads it, a body the class
    // refuses among them.
    void crudIdempotentAndScoped()
    {
        RecordStore &store = m_standin->store();
        auto admin = clientFor(QStringLiteral("admin"));
        const auto notesOf = [&](const QString &member) {
            return store.list(kDemo, QStringLiteral("KitNot"),
                              {.equals = {{QStringLiteral("uye"), member}}, .limit = 100});
        };

        const HttpResult first = admin->sendNow("POST", url(QStringLiteral("kit-not/ekle/uyeA")),
                                                {{"metin", "ilk"}}, "kit-not-1");
        QCOMPARE(first.status, 200);
        // Same key, same address, same body: the answer is the stored one with the same objectId,
        // and the count below stays at 1. This is what lets a client repeat a request after a lost
        // connection.
        const HttpResult again = admin->sendNow("POST", url(QStringLiteral("kit-not/ekle/uyeA")),
                                                {{"metin", "ilk"}}, "kit-not-1");
        QCOMPARE(again.status, 200);
        QCOMPARE(resultOf(again), resultOf(first));
        QCOMPARE(notesOf(QStringLiteral("uyeA")).size(), 1);
        QCOMPARE(admin
                     ->sendNow("POST", url(QStringLiteral("kit-not/ekle/uyeA")),
                               {{"metin", "başka"}}, "kit-not-1")
                     .status,
                 422);
        // The empty body would be refused by the reader with 400, but the key has already been
        // used with another body, so 422 comes first. Under the new key kit-not-3 the same empty
        // body does reach the reader and gets the 400.
        QCOMPARE(admin->sendNow("POST", url(QStringLiteral("kit-not/ekle/uyeA")), {}, "kit-not-1")
                     .status,
                 422);
        QCOMPARE(admin->sendNow("POST", url(QStringLiteral("kit-not/ekle/uyeA")), {}, "kit-not-3")
                     .status,
                 400);
        QCOMPARE(notesOf(QStringLiteral("uyeA")).size(), 1);

        // The list keeps to the member of its address.
        admin->sendNow("POST", url(QStringLiteral("kit-not/ekle/uyeB")), {{"metin", "öteki"}},
                       "kit-not-2");
        // Has to run before the locked note is created below, as that one also belongs to uyeA and
        // would appear in this list.
        const HttpResult listed = admin->getNow(url(QStringLiteral("kit-not/liste/uyeA")));
        QCOMPARE(
            idsOf(listed.json.value(QStringLiteral("results")).toArray()),
            QStringList({resultOf(first).toObject().value(QStringLiteral("objectId")).toString()}));

        // The class's own lookup refuses with its own texts.
        const Record locked = store.create(
            kDemo, QStringLiteral("KitNot"),
            {{QStringLiteral("uye"), QStringLiteral("uyeA")}, {QStringLiteral("kilitli"), true}});
        const HttpResult refused = QCoro::waitFor(
            admin->send("DELETE", url(QStringLiteral("kit-not/sil/") + locked.objectId)));
        QCOMPARE(refused.status, 403);
        QCOMPARE(refused.json.value(QStringLiteral("error")).toString(),
                 QStringLiteral("Not kilitli."));
        QVERIFY(store.get(kDemo, QStringLiteral("KitNot"), locked.objectId));
        QCOMPARE(QCoro::waitFor(admin->send("DELETE", url(QStringLiteral("kit-not/sil/yokBoyle1"))))
                     .json.value(QStringLiteral("error"))
                     .toString(),
                 QStringLiteral("Not yok."));
    }

    // A class a client may not see, a write without a reader and a parent its create pattern
    // does not name are mistakes of the route file, refused when it registers.
    void crudRefusesMisuse()
    {
        Router router;
        // A reader that returns nothing. It is given in the first and the third case, so that the
        // missing reader is not what makes those throw.
        const auto reader = [](const RequestContext &, const Record *) { return QJsonObject(); };
        QVERIFY_THROWS_EXCEPTION(
            std::logic_error, registerCrud(router, {.className = QStringLiteral("_User"),
                                                    .paths = {.list = QStringLiteral("kullanici")},
                                                    .hooks = {.read = reader}}));
        QVERIFY_THROWS_EXCEPTION(
            std::logic_error, registerCrud(router, {.className = QStringLiteral("KitYazi"),
                                                    .paths = {.create = QStringLiteral("yazi")}}));
        // The class names a parent, but "yazi/ekle" has no parameter that could carry the parent's
        // id. KitKalem's "kit-kalem/ekle/:id" is the form that works.
        QVERIFY_THROWS_EXCEPTION(
            std::logic_error,
            registerCrud(router, {.className = QStringLiteral("KitYazi"),
                                  .paths = {.create = QStringLiteral("yazi/ekle")},
                                  .parent = CrudParent{.className = QStringLiteral("KitPaket"),
                                                       .key = QStringLiteral("paketId")},
                                  .hooks = {.read = reader}}));
        // A refused registration leaves nothing behind: the mistakes are found before the first
        // route is added, so the table never holds half a class.
        QVERIFY(router.routes().isEmpty());
    }

    // A create under a parent checks the parent and stores its id; the name is unique with the
    // Turkish letters folded; the secret never leaves and an empty one changes nothing.
    void crudParentFoldedNamesAndSecrets()
    {
        RecordStore &store = m_standin->store();
        auto staff = clientFor(QStringLiteral("staff"));
        const auto send = [&](const QByteArray &verb, const QString &path,
                              const QJsonObject &body = {}) {
            return QCoro::waitFor(staff->send(verb, url(path), body));
        };
        const auto errorOf = [](const HttpResult &reply) {
            return std::pair(reply.status, reply.json.value(QStringLiteral("error")).toString());
        };
        const QString items = QStringLiteral("KitKalem");
        const Record paket = store.create(kDemo, QStringLiteral("KitPaket"),
                                          {{QStringLiteral("name"), QStringLiteral("Kalemli")}});
        const Record theirs = store.create(kOtherClub, QStringLiteral("KitPaket"),
                                           {{QStringLiteral("name"), QStringLiteral("Onların")}});
        const qint64 before = store.count(kDemo, items);

        // An unknown parent, one of another club, or of another class: refused before the body.
        for (const QString &parent :
             {QStringLiteral("yokBoyle1"), theirs.objectId, QStringLiteral("kitGranted")})
            QCOMPARE(errorOf(send("POST", QStringLiteral("kit-kalem/ekle/") + parent, {})),
                     std::pair(404, QStringLiteral("Paket bulunamadı.")));
        QCOMPARE(store.count(kDemo, items), before);

        // The parent comes from the address, whatever the body says.
        const HttpResult created =
            send("POST", QStringLiteral("kit-kalem/ekle/") + paket.objectId,
                 {{"name", "Şube A"}, {"kod", "gizli-1"}, {"paketId", "baskasi"}});
        QCOMPARE(created.status, 200);
        const QJsonObject answered = resultOf(created).toObject();
        const QString id = answered.value(QStringLiteral("objectId")).toString();
        QCOMPARE(answered.value(QStringLiteral("paketId")).toString(), paket.objectId);
        QVERIFY(!answered.contains(QStringLiteral("kod")));
        // Reads the code from the store each time it is called, since no answer contains it and
        // the checks below need its current value.
        const auto storedCode = [&] {
            return store.get(kDemo, items, id)->fields.value(QStringLiteral("kod")).toString();
        };
        QCOMPARE(storedCode(), QStringLiteral("gizli-1"));

        // Case, blanks and Turkish letters aside, the name is taken; another one is not.
        for (const char *name : {"sube a", " ŞUBE A ", "Sube A", "şube a"})
            QCOMPARE(errorOf(send("POST", QStringLiteral("kit-kalem/ekle/") + paket.objectId,
                                  {{"name", name}})),
                     std::pair(409, QStringLiteral("Bu adla bir kalem var.")));
        QCOMPARE(store.count(kDemo, items), before + 1);
        const HttpResult other =
            send("POST", QStringLiteral("kit-kalem/ekle/") + paket.objectId, {{"name", "Şube B"}});
        QCOMPARE(other.status, 200);
        const QString otherId =
            resultOf(other).toObject().value(QStringLiteral("objectId")).toString();
        // The check holds on updates too: the second item may not take a folded form of the first
        // item's name.
        QCOMPARE(errorOf(send("PATCH", QStringLiteral("kit-kalem/guncelle/") + otherId,
                              {{"name", "SUBE A"}})),
                 std::pair(409, QStringLiteral("Bu adla bir kalem var.")));

        // An update that sends the secret empty, null or not at all keeps it; a new one
        // replaces it; no answer carries it.
        QList<QJsonObject> answers;
        // Each body also changes the name, so the update really writes something. The code must
        // survive such a write and not just an update that does nothing.
        for (const QJsonObject &body : {QJsonObject{{"name", "Şube A1"}, {"kod", ""}},
                                        QJsonObject{{"name", "Şube A2"}, {"kod", QJsonValue::Null}},
                                        QJsonObject{{"name", "Şube A3"}}}) {
            const HttpResult changed =
                send("PATCH", QStringLiteral("kit-kalem/guncelle/") + id, body);
            QCOMPARE(changed.status, 200);
            answers.append(resultOf(changed).toObject());
            QCOMPARE(storedCode(), QStringLiteral("gizli-1"));
        }
        QCOMPARE(answers.last().value(QStringLiteral("name")).toString(),
                 QStringLiteral("Şube A3"));
        QCOMPARE(
            send("PATCH", QStringLiteral("kit-kalem/guncelle/") + id, {{"kod", "yeni-2"}}).status,
            200);
        QCOMPARE(storedCode(), QStringLiteral("yeni-2"));
        answers.append(resultOf(staff->getNow(url(QStringLiteral("kit-kalem/") + id))).toObject());
        for (const QJsonValue &record : staff->getNow(url(QStringLiteral("kit-kalem/liste")))
                                            .json.value(QStringLiteral("results"))
                                            .toArray())
            answers.append(record.toObject());
        // Three updates and one single read make four, so five needs at least one record from the
        // list. Without this check an empty list would let the loop below pass without having
        // looked at a listed record.
        QVERIFY(answers.size() >= 5);
        for (const QJsonObject &record : std::as_const(answers)) {
            QVERIFY2(!record.contains(QStringLiteral("kod")),
                     QJsonDocument(record).toJson(QJsonDocument::Compact).constData());
            // A refused request would give an empty object, which has no "kod" either. Asking for
            // an objectId makes sure that a real record was checked.
            QVERIFY(!record.value(QStringLiteral("objectId")).toString().isEmpty());
        }
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The event loop it provides is
// what the server and the waiting network calls depend on.
QTEST_GUILESS_MAIN(TestRouteKit)
#include "tst_route_kit.moc"
