// The customer routes of the stand-in server over real HTTP: the form's choices per branch, the
// create and edit of members, companies and prospects with every key the forms send, the custom
// fields and required-field rules, groups and professions, and the customer lists.

#include "standin/routes/musteri_list_query.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QTest>
#include <QUrlQuery>

using namespace testsupport;

namespace {

// Account the cases work in. The second account below exists so that tokenFor can hand out a valid
// session belonging to a different club than the one in the request URL.
const QString kDemo = StandinFixture::kDemoAccountNo;
const QString kOtherClub = QStringLiteral("200300");
// The two branches are not interchangeable. The field ikinci_eposta and the rule for eposta belong
// to kAtasehir alone, and each branch has its own trainers, so a case that moves a member between
// them also names another trainer.
const QString kMerkez = QStringLiteral("subeMerkez");
const QString kAtasehir = QStringLiteral("subeAtashr");

// Keeps the order of the records and gives one entry per record: a record without a text objectId
// yields an empty string instead of being skipped. Callers rely on both, comparing whole lists for
// order and sizes for counts.
QStringList idsOf(const QJsonArray &records)
{
    QStringList ids;
    for (const QJsonValue &record : records)
        ids.append(record.toObject().value(QStringLiteral("objectId")).toString());
    return ids;
}

// Reads text values only. A missing key, a null or a number turns into an empty string, so the
// result is always as long as the input and a gap shows up in a comparison.
QStringList valuesOf(const QJsonArray &records, const QString &key)
{
    QStringList values;
    for (const QJsonValue &record : records)
        values.append(record.toObject().value(key).toString());
    return values;
}

// A create body as the new customer form sends it, every key filled.
QJsonObject fullBody()
{
    // Several values are chosen to show how the server treats them: aboneAciklama has outer spaces
    // that must survive, birthday is day first, gender is a word that is stored as a flag, and
    // tanimsiz_alan has no field definition and must be dropped without refusing the body.
    // Unchanged, this body is accepted by create-customer, so a case that alters one key tests
    // that key.
    return {
        {"isCompany", false},
        {"companyName", QJsonValue()},
        {"faturaAdres", QJsonValue()},
        {"vergiDaire", QJsonValue()},
        {"yakini1adi", "Ali Kurt"},
        {"yakini1gsm", "+905301112233"},
        {"yakini2adi", "Fatma Kurt"},
        {"yakini2gsm", "+905304445566"},
        {"branch", kAtasehir},
        {"name", "AHMET CAN"},
        {"surname", "KURT"},
        {"gsmNo", "+905321119988"},
        {"gender", "Kadın"},
        {"vatandaslikNo", "12345678901"},
        {"birthday", "12/04/1990"},
        {"eposta", "ahmet.kurt@ornek.net"},
        {"adres", "Moda Cad. 5, Kadıköy"},
        {"unvan", "Mühendis"},
        {"detay", "Sabah grubu"},
        {"hedef", ""},
        {"aboneAciklama", "  kapıda ödeme  "},
        {"meslekId", "meslekMuhendis"},
        {"groupId", "grupOgrenci"},
        {"kanGrubu", "A RH +"},
        {"satisKanali", "kanalInstagram"},
        {"referansUserId", "musteri001"},
        {"satisTemsilci", "temsilciAts1"},
        {"antrenor", "antrenorAts2"},
        {"sozlesmeNo", "SZ-2026-14"},
        {"baglantiId", "ESKI-778"},
        {"customFields", QJsonObject{{"veli_adi", "Hasan Kurt"},
                                     {"hedef_program", "kondisyon"},
                                     {"kvkk_onay", true},
                                     {"boy_cm", 178},
                                     {"ikinci_eposta", "ev@ornek.net"},
                                     {"tanimsiz_alan", "bırakılır"}}},
        {"sicilNo", "SC-9"},
    };
}

// Works on its own copy, so the base body can be reused for the next row. Keys are replaced at the
// top level and not merged deeper: changing customFields to one entry discards the other five. A
// key can be set to null here but not removed; cases that need it absent call remove themselves.
QJsonObject with(QJsonObject body, const QJsonObject &changes)
{
    for (auto it = changes.begin(); it != changes.end(); ++it)
        body.insert(it.key(), it.value());
    return body;
}

// A null branchId means the field serves every branch; a branch id limits it to that one. The
// regular expression, options and message are null, so a text field built here is acceptable as it
// stands.
QJsonObject customField(const QString &key, const QJsonValue &branchId,
                        const QString &type = QStringLiteral("text"))
{
    // With a null objectId the save creates a field; putting an id here turns the same body into
    // an update. The placeholder is two spaces on purpose, since customFieldsAndRules expects a
    // blank one to be stored as null.
    return {{"objectId", QJsonValue()},
            {"fieldKey", key},
            {"fieldLabel", QString(QStringLiteral("Etiket ") + key)},
            {"fieldType", type},
            {"isRequired", false},
            {"order", 80},
            {"options", QJsonValue()},
            {"placeholder", "  "},
            {"validationRegex", QJsonValue()},
            {"validationMessage", QJsonValue()},
            {"isActive", true},
            {"showForIndividual", true},
            {"showForCompany", false},
            {"branchId", branchId}};
}

} // namespace

class TestMusteriStandin : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    // One client serves every request. Its session token is state that outlives a request, so each
    // sender sets the token right before sending; otherwise a request would run as the previous
    // caller.
    StandinClient m_client;
    QString m_adminToken;

    // "admin", "none", "other club", "member", "staff" (no permission), or "grant:<key>" for a
    // staff user holding only that key.
    QString tokenFor(const QString &caller)
    {
        // The administrator's session is made once in initTestCase and reused. The other callers
        // get a new session on each call.
        if (caller == QLatin1String("admin"))
            return m_adminToken;
        if (caller == QLatin1String("other club"))
            return m_standin->createSession(kOtherClub, QStringLiteral("someone001"));
        // This session is valid and belongs to the right club, so a refusal can come only from the
        // user not being staff.
        if (caller == QLatin1String("member"))
            return m_standin->createSession(kDemo, QStringLiteral("musteri001"));
        // Each call stores another staff user, so the number of _User records grows with every
        // request made this way. Code that compares user counts around a request should send it as
        // the administrator, as refusals does.
        if (caller == QLatin1String("staff") || caller.startsWith(QLatin1String("grant:"))) {
            // Both staff callers hold PanelShow, which leaves the one added key as the whole
            // difference between them. The six characters cut off are the prefix itself:
            // "grant:musteri-st_user_add" grants "musteri-st_user_add".
            QJsonObject authorities{{"PanelShow", true}};
            if (caller.startsWith(QLatin1String("grant:")))
                authorities.insert(caller.mid(6), true);
            const standin::Record user = m_standin->store().create(kDemo, QStringLiteral("_User"),
                                                                   {{"isStaff", true},
                                                                    {"tip", "personel"},
                                                                    {"nameSurname", "Yetki Deneme"},
                                                                    {"authorities", authorities}});
            return m_standin->createSession(kDemo, user.objectId);
        }
        // "none" ends here with an empty token, and so does any name not handled above. A
        // misspelled caller in a data row therefore runs without a session and shows up as an
        // unexpected 401.
        return {};
    }

    // Blocks until the reply is in: waitFor runs an event loop while the coroutine is pending,
    // which lets the cases read as plain sequences. The query is taken as URL text, so values with
    // reserved characters must arrive percent-encoded.
    HttpResult call(const QString &caller, const QByteArray &verb, const QString &path,
                    const QJsonObject &body = {}, const QString &query = {})
    {
        QUrl url = m_standin->tenantUrl(path);
        // An empty query is left off altogether. Setting an empty but non-null string would leave
        // a bare question mark at the end of the URL.
        if (!query.isEmpty())
            url.setQuery(query);
        m_client.setSessionToken(tokenFor(caller));
        return QCoro::waitFor(m_client.send(verb, url, body));
    }
    HttpResult admin(const QByteArray &verb, const QString &path, const QJsonObject &body = {},
                     const QString &query = {})
    {
        return call(QStringLiteral("admin"), verb, path, body, query);
    }
    // Unwraps the envelope of the routes that answer with one object. If the key is missing, as in
    // a refusal, the outcome is an empty object, so check the status first to get a readable
    // failure. Routes that answer with a plain list use the key "results" instead and are read
    // from the reply directly.
    static QJsonObject result(const HttpResult &reply)
    {
        return reply.json.value(QStringLiteral("result")).toObject();
    }
    // Builds the text for failure messages: the status and the first 300 bytes of the body, enough
    // to show the server's error without flooding the log with a long list.
    static QString describe(const HttpResult &reply)
    {
        return QString::number(reply.status) + u' ' + QString::fromUtf8(reply.body.left(300));
    }
    // Reads a member back through the edit form's own load route, so what is checked is what the
    // form would show and not the raw record. Without a branch the parameter is still sent, but
    // empty.
    QJsonObject customerOf(const QString &id, const QString &branch = QString())
    {
        const HttpResult reply =
            admin("GET", "musteri/init-edit-customer/" + id, {}, "branch=" + branch);
        // A bad status is only logged, because the Qt Test check macros normally leave the
        // function with a bare return and cannot be used where a value is returned. The caller
        // then compares against an empty object and fails there.
        if (reply.status != 200)
            qWarning() << describe(reply);
        return result(reply).value(QStringLiteral("customer")).toObject();
    }
    // Returns the object with the page's items and the totalCount of all matches. Like customerOf
    // it logs a bad status and goes on.
    QJsonObject list(const QString &endpoint, const QString &query)
    {
        const HttpResult reply = admin("GET", "musteri/" + endpoint, {}, query);
        if (reply.status != 200)
            qWarning() << endpoint << describe(reply);
        return result(reply);
    }

private slots:
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
        // The second club needs its tenant record for the cross-club row to be about the session.
        // That row must end in 403 because the accounts differ, not because the account is
        // unknown.
        m_standin->store().create(kOtherClub, QStringLiteral("_Tenant"),
                                  {{QStringLiteral("accountNo"), kOtherClub}}, kOtherClub);
        m_adminToken = m_standin->createAdminSession();
    }
    void cleanupTestCase() { m_standin.reset(); }

    // Session, club and permission come first; each route asks for its own key, reads of the
    // group and profession lists only for staff.
    void guards_data()
    {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<QByteArray>("verb");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("status");

        const QString init = QStringLiteral("musteri/init-create-customer");
        // The first rows tell the two refusals apart: 401 when nobody is logged in, 403 when the
        // session is real but not entitled.
        QTest::newRow("no session") << "none" << QByteArray("GET") << init << "" << 401;
        QTest::newRow("another club's session")
            << "other club" << QByteArray("GET") << init << "" << 403;
        // Uses the group list because any staff user may read it. No permission key is involved,
        // which leaves the staff check as the reason for the 403.
        QTest::newRow("a member's session")
            << "member" << QByteArray("GET") << "musteri/gruplar/list"
            << "" << 403;

        struct Route
        {
            const char *verb;
            const char *path;
            // Key without its module prefix; the row below puts "musteri-" in front when it builds
            // the grant.
            const char *key;
            int granted; // the status the key's holder gets (the body is empty)
        };
        // Each entry becomes two rows, one without a permission and one with the listed key.
        // Requests carry an empty body and the deletions name an id that does not exist, so a
        // caller who gets past the guard ends in 400 or 404 and nothing is changed. Since the same
        // request must give 403 without the key, the table also shows that permission is judged
        // before the body and before the record is looked up.
        const Route routes[] = {
            {"GET", "musteri/init-create-customer", "st_user_add", 200},
            {"POST", "musteri/create-customer", "st_user_add", 400},
            {"GET", "crm/potansiyel/yeni-potansiyel-musteri-hazirla", "st_user_add", 200},
            {"POST", "crm/potansiyel/yeni-potansiyel-musteri", "st_user_add", 400},
            {"GET", "musteri/init-edit-customer/musteri001", "musteriGuncelle", 200},
            {"POST", "musteri/edit-customer/musteri001", "musteriGuncelle", 400},
            {"POST", "musteri/save-custom-field", "musteriKayitAyari", 400},
            {"DELETE", "musteri/delete-custom-field/yokBoyle1", "musteriKayitAyari", 404},
            {"PATCH", "musteri/update-required-field", "musteriKayitAyari", 400},
            {"POST", "musteri/gruplar/ekle", "grupEkleGuncelleSil", 400},
            {"PATCH", "musteri/gruplar/guncelle/grupOgrenci", "grupEkleGuncelleSil", 400},
            {"DELETE", "musteri/gruplar/sil/yokBoyle1", "grupEkleGuncelleSil", 404},
            {"POST", "musteri/meslek/ekle", "meslekEkleGuncelleSil", 400},
            {"DELETE", "musteri/meslek/sil/yokBoyle1", "meslekEkleGuncelleSil", 404},
            {"GET", "musteri/tumu", "st_tum_aboneler", 200},
            {"GET", "musteri/tumu-sorgula", "st_tum_aboneler", 200},
            {"GET", "musteri/get-user-list-query", "st_tum_aboneler", 200},
            {"GET", "musteri/potansiyel", "potansiyelMusteriler", 200},
            {"GET", "musteri/gruplardan-musteriler", "gruplarMusteriler", 200},
            {"GET", "musteri/silinen-musteriler", "silinenMusteriler", 200},
            {"GET", "musteri/rfid-kart-kullanicilari", "rfidKartKullanicilari", 200},
            {"GET", "musteri/mobil-tanimli-kullanicilari", "mobilTanimliKullanicilar", 200},
            {"GET", "musteri/kan-grubundan-musteriler", "kanGrubundanMusteriler", 200},
            {"GET", "musteri/a-z", "azmusteriler", 400}, // no letter chosen
            {"PATCH", "musteri/update-warning/musteri001", "musteriUyariGuncelle", 400},
            {"DELETE", "musteri/remove/yokBoyle1", "st_user_remove", 404},
        };
        // The route is part of the row name, so a failure names the verb, the path and the key at
        // once.
        for (const Route &route : routes) {
            const QString name =
                QString::fromLatin1(route.verb) + u' ' + QString::fromLatin1(route.path);
            QTest::addRow("%s without a permission", qPrintable(name))
                << "staff" << QByteArray(route.verb) << QString::fromLatin1(route.path) << ""
                << 403;
            QTest::addRow("%s with %s", qPrintable(name), route.key)
                << "grant:musteri-" + QString::fromLatin1(route.key) << QByteArray(route.verb)
                << QString::fromLatin1(route.path) << "" << route.granted;
        }
        // Keys do not stand in for one another inside the module: the right to edit members does
        // not include creating them.
        QTest::newRow("another key of the module does not do")
            << "grant:musteri-musteriGuncelle" << QByteArray("POST") << "musteri/create-customer"
            << "" << 403;
        // The preparation route takes either of two keys, while the save takes only the form's
        // own. The fields page loads its fields through this route, so narrowing the guard to one
        // key would shut that page out.
        QTest::newRow("the form's preparation with the fields page's key")
            << "grant:musteri-musteriKayitAyari" << QByteArray("GET") << init << "" << 200;
        QTest::newRow("but not the form's save")
            << "grant:musteri-musteriKayitAyari" << QByteArray("POST") << "musteri/create-customer"
            << "" << 403;
        QTest::newRow("the module's full grant")
            << "grant:musteri-full" << QByteArray("GET") << init << "" << 200;
        QTest::newRow("group list: any staff")
            << "staff" << QByteArray("GET") << "musteri/gruplar/list"
            << "" << 200;
        QTest::newRow("profession filter list: any staff")
            << "staff" << QByteArray("GET") << "musteri/meslekler"
            << "" << 200;
        QTest::newRow("a member's warning: any staff")
            << "staff" << QByteArray("GET") << "musteri/get-warning/musteri001"
            << "" << 200;
        QTest::newRow("blood groups: any staff")
            << "staff" << QByteArray("GET") << "musteri/kan-gruplari"
            << "" << 200;
        // The guard of this route depends on the query. With a meslekId filter the narrower
        // profession key is enough; the same path without the filter gives the whole customer list
        // and needs st_tum_aboneler.
        QTest::newRow("all customers by profession with the profession list's key")
            << "grant:musteri-mesleklerMusteriler" << QByteArray("GET") << "musteri/tumu"
            << "meslekId=meslekMuhendis" << 200;
        QTest::newRow("all customers without a profession: not with that key")
            << "grant:musteri-mesleklerMusteriler" << QByteArray("GET") << "musteri/tumu"
            << "" << 403;
    }
    void guards()
    {
        QFETCH(QString, caller);
        QFETCH(QByteArray, verb);
        QFETCH(QString, path);
        QFETCH(QString, query);
        QFETCH(int, status);
        // The body stays empty in every row, which is what the statuses in the route table are
        // based on.
        const HttpResult reply = call(caller, verb, path, {}, query);
        QVERIFY2(reply.status == status, qPrintable(describe(reply)));
        // Every refusal must carry the common error envelope, a false success flag and a text to
        // show. Accepted replies are not examined here because their shape differs from route to
        // route.
        if (status >= 400) {
            QCOMPARE(reply.json.value(QStringLiteral("success")), QJsonValue(false));
            QVERIFY(!reply.json.value(QStringLiteral("error")).toString().isEmpty());
        }
    }

    // Refused bodies, each with a Turkish text, and nothing stored.
    void refusals_data()
    {
        QTest::addColumn<QByteArray>("verb");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("status");

        const QString create = QStringLiteral("musteri/create-customer");
        // Starts from a body that would be accepted, so each row below breaks one thing and the
        // status can be traced to it.
        const QJsonObject body = fullBody();
        // Three spaces instead of an empty string: the name has to be trimmed before it is tested
        // for being empty.
        QTest::newRow("empty name")
            << QByteArray("POST") << create << with(body, {{"name", "   "}}) << "" << 400;
        // The person's name is still filled in, which shows that for a company the company name is
        // required in its own right and is not replaced by the contact's.
        QTest::newRow("company without its name")
            << QByteArray("POST") << create
            << with(body, {{"isCompany", true}, {"companyName", " "}}) << "" << 400;
        QTest::newRow("no branch")
            << QByteArray("POST") << create << with(body, {{"branch", ""}}) << "" << 400;
        QTest::newRow("unknown branch")
            << QByteArray("POST") << create << with(body, {{"branch", "subeYok99"}}) << "" << 400;
        QTest::newRow("unknown group")
            << QByteArray("POST") << create << with(body, {{"groupId", "grupYok1"}}) << "" << 400;
        // musteri002 exists but is a customer. The reference is judged by the role of the user it
        // points to and not merely by whether there is such a user; the next row does the same
        // with a trainer in the representative's place.
        QTest::newRow("a member named as trainer")
            << QByteArray("POST") << create << with(body, {{"antrenor", "musteri002"}}) << ""
            << 400;
        QTest::newRow("a trainer named as representative")
            << QByteArray("POST") << create << with(body, {{"satisTemsilci", "antrenorKdk1"}}) << ""
            << 400;
        QTest::newRow("unknown blood group")
            << QByteArray("POST") << create << with(body, {{"kanGrubu", "C RH +"}}) << "" << 400;
        // The text has the right form and fails only as a calendar date, so a check of the pattern
        // alone would let it through.
        QTest::newRow("impossible birthday")
            << QByteArray("POST") << create << with(body, {{"birthday", "31/02/1990"}}) << ""
            << 400;
        // An unknown key at the top level refuses the whole body. That is stricter than inside
        // customFields, where an undefined key is dropped and the save goes on, as
        // createAndEditRoundTrip shows.
        QTest::newRow("a key the form does not send")
            << QByteArray("POST") << create << with(body, {{"isAdmin", true}}) << "" << 400;
        // Answers 409 and not 400: the body is well formed but collides with an existing record.
        // The same split holds further down for field keys, for names already taken and for a
        // group still in use.
        QTest::newRow("a staff user's login as e-mail")
            << QByteArray("POST") << create << with(body, {{"eposta", "Admin@Demo.Club"}}) << ""
            << 409;
        // The replacement leaves hedef_program as the one custom field in the body, so its value
        // is what gets refused.
        QTest::newRow("dropdown value not among the options")
            << QByteArray("POST") << create
            << with(body, {{"customFields", QJsonObject{{"hedef_program", "yuzme"}}}}) << "" << 400;
        // The body is the one create-customer accepts. The prospect route asks for more, a lead
        // category and a representative.
        QTest::newRow("prospect without a lead category")
            << QByteArray("POST") << "crm/potansiyel/yeni-potansiyel-musteri" << body << "" << 400;
        // Supplies the lead category that the row above lacks, so that the null representative is
        // the remaining fault.
        QTest::newRow("prospect without a representative")
            << QByteArray("POST") << "crm/potansiyel/yeni-potansiyel-musteri"
            << with(body, {{"satisTemsilci", QJsonValue()}, {"leadCategoryId", "leadSicak"}}) << ""
            << 400;
        QTest::newRow("init of an unknown branch")
            << QByteArray("GET") << "musteri/init-create-customer" << QJsonObject()
            << "branch=subeYok99" << 400;
        // The body is valid, so the unknown id alone decides the 404.
        QTest::newRow("edit of an unknown member")
            << QByteArray("POST") << "musteri/edit-customer/yokBoyle1" << body << "" << 404;

        const QString save = QStringLiteral("musteri/save-custom-field");
        // A null branch makes this a field for every branch, which the two key-conflict rows below
        // depend on.
        const QJsonObject field = customField(QStringLiteral("yeni_alan"), QJsonValue());
        QTest::newRow("field: empty key")
            << QByteArray("POST") << save << with(field, {{"fieldKey", " "}}) << "" << 400;
        // Type names are compared exactly: "text" is a type, "Text" is not.
        QTest::newRow("field: unknown type")
            << QByteArray("POST") << save << with(field, {{"fieldType", "Text"}}) << "" << 400;
        // The character class opened by the square bracket is never closed, so the expression
        // cannot be compiled. It is refused when the field is saved and not later, when a member's
        // value would be checked with it.
        QTest::newRow("field: pattern that does not compile")
            << QByteArray("POST") << save << with(field, {{"validationRegex", "^[0-9{11}$("}}) << ""
            << 400;
        // An empty list counts the same as no options, since a dropdown without choices could
        // never be filled in.
        QTest::newRow("field: dropdown without options")
            << QByteArray("POST") << save
            << with(field, {{"fieldType", "dropdown"}, {"options", QJsonArray()}}) << "" << 400;
        QTest::newRow("field: key of a field for every branch")
            << QByteArray("POST") << save << with(field, {{"fieldKey", "veli_adi"}}) << "" << 409;
        // ikinci_eposta belongs to kAtasehir. A second definition for every branch would give that
        // branch two fields with one key, so the conflict is looked for in both directions.
        QTest::newRow("field: key of a branch's field, now for every branch")
            << QByteArray("POST") << save << with(field, {{"fieldKey", "ikinci_eposta"}}) << ""
            << 409;
        // A non-null objectId asks for an update, and an update never falls back to creating the
        // field.
        QTest::newRow("field: unknown field to update")
            << QByteArray("POST") << save << with(field, {{"objectId", "alanYok1"}}) << "" << 404;
        // The rest of the rule is complete, so the refusal is about the key: rules exist for a
        // known set of form fields and not for arbitrary names.
        QTest::newRow("rule: not a rule key")
            << QByteArray("PATCH") << "musteri/update-required-field"
            << QJsonObject{{"fieldKey", "isAdmin"},
                           {"isRequired", true},
                           {"requiredForIndividual", true},
                           {"requiredForCompany", true},
                           {"branchId", QJsonValue()}}
            << "" << 400;
        QTest::newRow("group: blank name") << QByteArray("POST") << "musteri/gruplar/ekle"
                                           << QJsonObject{{"name", "  \t "}} << "" << 400;
        // Collides with the seeded group "Öğrenciler". Names are compared trimmed, without regard
        // to case and with Turkish letters reduced to their plain forms, so ö equals o and ğ
        // equals g.
        QTest::newRow("group: a name in use, other case and letters")
            << QByteArray("POST") << "musteri/gruplar/ekle" << QJsonObject{{"name", " ogrenciler "}}
            << "" << 409;
        // Deleting a group that members point to would leave them with a dangling reference, so it
        // is refused while one of them still has it.
        QTest::newRow("group: still chosen by a member")
            << QByteArray("DELETE") << "musteri/gruplar/sil/grupOgrenci" << QJsonObject() << ""
            << 409;
        QTest::newRow("profession: blank name")
            << QByteArray("PATCH") << "musteri/meslek/guncelle/meslekDoktor"
            << QJsonObject{{"name", ""}} << "" << 400;
        // Zero is a valid size and means no limit, which listPaging uses; below zero there is no
        // meaning.
        QTest::newRow("list: negative page size")
            << QByteArray("GET") << "musteri/tumu" << QJsonObject() << "limit=-1" << 400;
        // Decodes to [1], which is valid JSON but holds a number where a branch id should be text.
        // A filter that is wrong is refused instead of being ignored, which would show members of
        // all branches.
        QTest::newRow("list: malformed branch filter")
            << QByteArray("GET") << "musteri/tumu" << QJsonObject() << "branch=%5B1%5D" << 400;
        QTest::newRow("birthdays without a range") << QByteArray("GET") << "musteri/dogumtarihinden"
                                                   << QJsonObject() << "startDate=&endDate=" << 400;
        QTest::newRow("list: page size not whole")
            << QByteArray("GET") << "musteri/tumu" << QJsonObject() << "limit=2.5" << 400;
        QTest::newRow("list: skip not a number")
            << QByteArray("GET") << "musteri/potansiyel" << QJsonObject() << "skip=abc" << 400;
        // Decodes to an array with one branch id and no closing bracket. The branch filter may be
        // a plain id or a JSON array of ids, and a broken array must not be taken for an odd plain
        // id.
        QTest::newRow("list: branch list not closed")
            << QByteArray("GET") << "musteri/a-z" << QJsonObject()
            << "str=A&branch=%5B%22subeMerkez%22" << 400;
        QTest::newRow("list: gender neither") << QByteArray("GET") << "musteri/silinen-musteriler"
                                              << QJsonObject() << "gender=all" << 400;
        // A filter naming a record that does not exist is an error and not an empty result. For
        // people the role counts as well: antrenorKdk1 is a real user but no representative, and
        // musteri001 is no trainer.
        const struct
        {
            const char *name;
            const char *endpoint;
            const char *query;
        } unknownReferences[] = {
            {"unknown group", "gruplardan-musteriler", "grupId=grupYok1"},
            {"unknown profession", "tumu", "meslekId=meslekYok1"},
            {"unknown channel", "tumu-sorgula", "kanalId=kanalYok1"},
            {"unknown representative", "tumu-sorgula", "temsilciId=antrenorKdk1"},
            {"unknown trainer", "tumu-sorgula", "antrenorId=musteri001"},
        };
        for (const auto &reference : unknownReferences)
            QTest::addRow("list: %s", reference.name)
                << QByteArray("GET") << QStringLiteral("musteri/") + reference.endpoint
                << QJsonObject() << QString::fromLatin1(reference.query) << 400;
    }
    void refusals()
    {
        QFETCH(QByteArray, verb);
        QFETCH(QString, path);
        QFETCH(QJsonObject, body);
        QFETCH(QString, query);
        QFETCH(int, status);
        // Both counts are taken before the request and compared after it, to catch a route that
        // stores something first and refuses afterwards.
        const qint64 users = m_standin->store().count(kDemo, QStringLiteral("_User"));
        const qint64 fields = m_standin->store().count(kDemo, QStringLiteral("MusteriOzelAlan"));
        // Sent as the administrator, so no permission stands in the way and the refusal comes from
        // the request itself. It also adds no staff user that would upset the count.
        const HttpResult reply = admin(verb, path, body, query);
        QVERIFY2(reply.status == status, qPrintable(describe(reply)));
        QCOMPARE(reply.json.value(QStringLiteral("success")), QJsonValue(false));
        QVERIFY(!reply.json.value(QStringLiteral("error")).toString().isEmpty());
        QCOMPARE(m_standin->store().count(kDemo, QStringLiteral("_User")), users);
        QCOMPARE(m_standin->store().count(kDemo, QStringLiteral("MusteriOzelAlan")), fields);
    }

    // The query page leaves reading its criteria to the server: what cannot be judged is refused
    // with the field's name, so the page can say why instead of showing an empty list.
    void criterionRefusals_data()
    {
        QTest::addColumn<QJsonObject>("criteria");
        QTest::addColumn<int>("status");
        // Text the error must contain: the label of a defined field, which the user sees on the
        // page, or the raw key when there is no field to take a label from. It is empty in the
        // accepted rows.
        QTest::addColumn<QString>("named");

        QTest::newRow("partly typed date")
            << QJsonObject{{"saglik_raporu_tarihi", "12/0"}} << 400 << "Sağlık raporu tarihi";
        QTest::newRow("a day February has not")
            << QJsonObject{{"saglik_raporu_tarihi", "31/02/2024"}} << 400 << "Sağlık raporu tarihi";
        // One bad end spoils the range even though the start is valid; the end is not quietly
        // dropped to leave an open range.
        QTest::newRow("date range with an impossible end")
            << QJsonObject{{"saglik_raporu_tarihi",
                            QJsonObject{{"start", "01/01/2026"}, {"end", "32/01/2026"}}}}
            << 400 << "Sağlık raporu tarihi";
        // Accepted as one and a half, because a comma is the usual decimal sign in Turkish input.
        QTest::newRow("decimal comma reads") << QJsonObject{{"boy_cm", "1,5"}} << 200 << "";
        QTest::newRow("letters in a number") << QJsonObject{{"boy_cm", "abc"}} << 400 << "Boy (cm)";
        QTest::newRow("range part that is no number")
            << QJsonObject{{"boy_cm", QJsonObject{{"max", "x"}}}} << 400 << "Boy (cm)";
        // An object is read as a range and needs at least one end. The last row, with a max alone,
        // shows that one is enough.
        QTest::newRow("range with neither end")
            << QJsonObject{{"boy_cm", QJsonObject()}} << 400 << "Boy (cm)";
        QTest::newRow("an undefined key")
            << QJsonObject{{"ayakkabi_no", "42"}} << 400 << "ayakkabi_no";
        QTest::newRow("an option the field lacks")
            << QJsonObject{{"hedef_program", "yuzme"}} << 400 << "Hedef program";
        // The route insists on a real boolean here, although criterionMatches itself would
        // understand a yes written as text. The strictness belongs to the reading of the request
        // and not to the comparison.
        QTest::newRow("checkbox as text")
            << QJsonObject{{"kvkk_onay", "true"}} << 400 << "KVKK onayı";
        QTest::newRow("range with max only")
            << QJsonObject{{"boy_cm", QJsonObject{{"max", "170"}}}} << 200 << "";
    }
    void criterionRefusals()
    {
        QFETCH(QJsonObject, criteria);
        QFETCH(int, status);
        QFETCH(QString, named);
        QUrlQuery query;
        // The criteria travel as one query parameter holding compact JSON. The query is later
        // written fully encoded so that quotes, braces and non-ASCII letters reach the server as
        // part of the value.
        query.addQueryItem(
            QStringLiteral("customFields"),
            QString::fromUtf8(QJsonDocument(criteria).toJson(QJsonDocument::Compact)));
        const HttpResult reply =
            admin("GET", "musteri/tumu-sorgula", {}, query.toString(QUrl::FullyEncoded));
        QVERIFY2(reply.status == status, qPrintable(describe(reply)));
        // Accepted rows have no error text to look into, hence the condition.
        if (status == 400)
            QVERIFY2(reply.json.value(QStringLiteral("error")).toString().contains(named),
                     qPrintable(describe(reply)));
    }

    // A text criterion is compared, never made into query text: quotes and backslashes match
    // themselves.
    void textCriterionLiteral()
    {
        // Runs one search on the field veli_adi and returns the ids found, so each check below
        // differs in its text alone.
        const auto found = [this](const QString &text) {
            QUrlQuery query;
            query.addQueryItem(
                QStringLiteral("customFields"),
                QString::fromUtf8(
                    QJsonDocument(QJsonObject{{"veli_adi", text}}).toJson(QJsonDocument::Compact)));
            return idsOf(list(QStringLiteral("tumu-sorgula"), query.toString(QUrl::FullyEncoded))
                             .value(QStringLiteral("items"))
                             .toArray());
        };
        // The quotes are part of the search text, so a member whose value has the word without
        // quotes would not match.
        QCOMPARE(found(QStringLiteral("\"Usta\"")), QStringList{QStringLiteral("listeIlker")});
        // Pasted into a quoted condition, this text would make it true for every record. Compared
        // as plain text it matches nobody.
        QCOMPARE(found(QStringLiteral("\" OR \"1\"=\"1")), QStringList());
        // A percent sign stands for anything in an SQL LIKE pattern and would then find every
        // filled value. Here it has to occur literally.
        QCOMPARE(found(QStringLiteral("%")), QStringList());
    }

    // A criterion against a member's stored value, each way of comparing once, with the stored
    // values that read differently from how they look.
    void criterionMatching_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QJsonValue>("wanted");
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<bool>("matches");

        // The bounds are strings because that is how typed input arrives; they are converted
        // before comparing. Both ends belong to the range: a stored 170 matches and 170.5 does
        // not.
        const QJsonObject height{{"min", "160"}, {"max", "170"}};
        const QJsonObject since2020{{"start", "01/01/2020"}};
        // An undefined value is what reading a missing key gives, which differs from the explicit
        // null that QJsonValue() makes and that the last row uses.
        const QJsonValue none(QJsonValue::Undefined);
        QTest::newRow("ticked box") << "checkbox" << QJsonValue(true) << QJsonValue(true) << true;
        // A box may have been stored as a word instead of a boolean, so "evet" counts as ticked,
        // just as "yes" does for a text field below.
        QTest::newRow("box ticked as text")
            << "checkbox" << QJsonValue(true) << QJsonValue("evet") << true;
        QTest::newRow("unticked box wanted")
            << "checkbox" << QJsonValue(false) << QJsonValue(false) << true;
        // Never answered is not the same as answered with no: a search for unticked boxes leaves
        // out members who have no value at all.
        QTest::newRow("box never set") << "checkbox" << QJsonValue(false) << none << false;
        QTest::newRow("box wanted as text")
            << "checkbox" << QJsonValue("1") << QJsonValue(true) << true;
        QTest::newRow("yes wanted of a text field")
            << "text" << QJsonValue(true) << QJsonValue("yes") << true;
        QTest::newRow("option") << "dropdown" << QJsonValue("kondisyon") << QJsonValue("kondisyon")
                                << true;
        // Options are compared exactly, unlike free text, because they are identifiers from the
        // field's list and not something a person typed.
        QTest::newRow("option in other case")
            << "dropdown" << QJsonValue("kondisyon") << QJsonValue("Kondisyon") << false;
        // No conversion between kinds for dropdowns: the option "true" and a stored boolean true
        // stay different, while a checkbox would treat them as equal.
        QTest::newRow("option against a ticked value")
            << "dropdown" << QJsonValue("true") << QJsonValue(true) << false;
        // Compared by value and not as text: 165 equals the stored "165,0" once the comma is read
        // as a decimal sign.
        QTest::newRow("number with a decimal comma")
            << "number" << QJsonValue("165") << QJsonValue("165,0") << true;
        QTest::newRow("another number") << "number" << QJsonValue(165) << QJsonValue(166) << false;
        QTest::newRow("number in range")
            << "number" << QJsonValue(height) << QJsonValue(170) << true;
        QTest::newRow("number past range")
            << "number" << QJsonValue(height) << QJsonValue("170.5") << false;
        QTest::newRow("text in a number range")
            << "number" << QJsonValue(height) << QJsonValue("uzun") << false;
        // Stored dates come in two notations, day first with slashes and ISO. Both are turned into
        // a date before comparing, so 12/04/1990 and 1990-04-12 are the same 12 April.
        QTest::newRow("date both ways")
            << "date" << QJsonValue("12/04/1990") << QJsonValue("1990-04-12") << true;
        QTest::newRow("date in open range")
            << "date" << QJsonValue(since2020) << QJsonValue("15/06/2021") << true;
        // One day before the start of the range. Compared as text the two notations would sort
        // wrongly, since "01/01/2020" comes before "2019-12-31".
        QTest::newRow("date before range")
            << "date" << QJsonValue(since2020) << QJsonValue("2019-12-31") << false;
        // Free text matches when the wanted text occurs anywhere in the stored one, regardless of
        // case.
        QTest::newRow("text folded")
            << "text" << QJsonValue("usta") << QJsonValue("Hasan USTA") << true;
        QTest::newRow("text absent")
            << "text" << QJsonValue("usta") << QJsonValue("Hasan") << false;
        // An empty text is contained in every text, so without a separate check for a missing
        // value this row would match.
        QTest::newRow("no stored value") << "text" << QJsonValue("") << QJsonValue() << false;
    }
    void criterionMatching()
    {
        QFETCH(QString, type);
        QFETCH(QJsonValue, wanted);
        QFETCH(QJsonValue, stored);
        QFETCH(bool, matches);
        // Calls the comparison directly, without a request, so stored values can be tried that the
        // forms would not send.
        QCOMPARE(standin::musteri::criterionMatches(type, wanted, stored), matches);
    }

    // What the forms load for a branch: the choices, the branch's and every branch's custom
    // fields by order, and the rules with the branch's own before every branch's.
    void initChoices()
    {
        const QJsonObject merkez =
            result(admin("GET", "musteri/init-create-customer", {}, "branch=" + kMerkez));
        // Picks the people whose branchIds contain the branch. The reply is not narrowed to the
        // requested branch, so whoever reads it has to filter like this.
        const auto serving = [](const QJsonArray &people, const QString &branch) {
            QStringList ids;
            for (const QJsonValue &person : people) {
                if (person.toObject().value(QStringLiteral("branchIds")).toArray().contains(branch))
                    ids.append(person.toObject().value(QStringLiteral("objectId")).toString());
            }
            return ids;
        };
        const QJsonArray trainers = merkez.value(QStringLiteral("antrenorler")).toArray();
        const QJsonArray representatives = merkez.value(QStringLiteral("temsilciler")).toArray();
        QCOMPARE(serving(trainers, kMerkez), QStringList{QStringLiteral("antrenorKdk1")});
        QCOMPARE(serving(representatives, kMerkez), QStringList{QStringLiteral("temsilciKdk1")});
        // Still reads the reply for kMerkez: it also holds the people of the other branch, which
        // lets a form change the branch without loading again.
        QCOMPARE(serving(trainers, kAtasehir).size(), 2);
        QCOMPARE(serving(representatives, kAtasehir).size(), 2);
        for (const QString &list : {QStringLiteral("meslekler"), QStringLiteral("gruplar"),
                                    QStringLiteral("kanallar"), QStringLiteral("antrenorler")}) {
            // An empty list gives an undefined first value and thus an empty object, so a missing
            // list fails in the checks below instead of crashing.
            const QJsonObject first = merkez.value(list).toArray().first().toObject();
            QVERIFY2(!first.value(QStringLiteral("__className")).toString().isEmpty(),
                     qPrintable(list));
            QVERIFY2(!first.value(QStringLiteral("objectId")).toString().isEmpty(),
                     qPrintable(list));
        }
        QVERIFY(
            !trainers.first().toObject().value(QStringLiteral("nameSurname")).toString().isEmpty());
        // The three preparation routes share most of their reply. Lead categories belong to the
        // prospect form and the customer record to the edit form, so neither may appear here.
        QVERIFY(!merkez.contains(QStringLiteral("categories")));
        QVERIFY(!merkez.contains(QStringLiteral("customer")));

        // Compared with its order, which comes from the fields' own order value; that is the
        // sequence in which the form shows them.
        const QStringList everyBranch{QStringLiteral("veli_adi"),
                                      QStringLiteral("boy_cm"),
                                      QStringLiteral("hedef_program"),
                                      QStringLiteral("kvkk_onay"),
                                      QStringLiteral("saglik_raporu_tarihi"),
                                      QStringLiteral("is_telefonu")};
        QCOMPARE(valuesOf(merkez.value(QStringLiteral("customFields")).toArray(),
                          QStringLiteral("fieldKey")),
                 everyBranch);
        const QJsonObject atasehir =
            result(admin("GET", "musteri/init-create-customer", {}, "branch=" + kAtasehir));
        QCOMPARE(valuesOf(atasehir.value(QStringLiteral("customFields")).toArray(),
                          QStringLiteral("fieldKey")),
                 everyBranch + QStringList{QStringLiteral("ikinci_eposta")});
        // Six shared fields and one of the branch make seven, and seven distinct types among them
        // mean that each seeded field has a type of its own. A new seeded field that repeats a
        // type leaves this number alone but changes the key lists above.
        const QSet<QString> kinds = [&] {
            const QStringList types =
                valuesOf(atasehir.value(QStringLiteral("customFields")).toArray(),
                         QStringLiteral("fieldType"));
            return QSet<QString>(types.begin(), types.end());
        }();
        QCOMPARE(kinds.size(), 7);

        // Sorted because the checks are about which rules apply, not about the order in which they
        // are sent.
        const auto ruleKeys = [](const QJsonObject &reply) {
            QStringList keys = valuesOf(reply.value(QStringLiteral("requiredFields")).toArray(),
                                        QStringLiteral("fieldKey"));
            keys.sort();
            return keys;
        };
        QCOMPARE(ruleKeys(merkez), (QStringList{"gsm_no", "vergi_no"}));
        QCOMPARE(ruleKeys(atasehir), (QStringList{"eposta", "gsm_no", "vergi_no"}));
        // No branch: the fields page's scope of every branch.
        const QJsonObject all = result(admin("GET", "musteri/init-create-customer", {}, "branch="));
        // An empty branch gives the shared fields alone and not the sum of all branches, so
        // ikinci_eposta must be missing.
        QCOMPARE(valuesOf(all.value(QStringLiteral("customFields")).toArray(),
                          QStringLiteral("fieldKey")),
                 everyBranch);
        QCOMPARE(ruleKeys(all), (QStringList{"gsm_no", "vergi_no"}));

        const QJsonObject crm = result(admin(
            "GET", "crm/potansiyel/yeni-potansiyel-musteri-hazirla", {}, "branch=" + kMerkez));
        QCOMPARE(idsOf(crm.value(QStringLiteral("categories")).toArray()).size(),
                 5); // two of the lead settings' seed
        QCOMPARE(crm.value(QStringLiteral("gruplar")), merkez.value(QStringLiteral("gruplar")));
    }

    // Every key of the create body lands under the key the edit form reads, and comes back
    // through its load; an edit changes, clears and keeps as the form sends.
    void createAndEditRoundTrip()
    {
        const HttpResult created = admin("POST", "musteri/create-customer", fullBody());
        QVERIFY2(created.status == 200, qPrintable(describe(created)));
        const QString id = result(created).value(QStringLiteral("objectId")).toString();
        QVERIFY(!id.isEmpty());
        QCOMPARE(result(created).value(QStringLiteral("nameSurname")).toString(),
                 QStringLiteral("AHMET CAN KURT"));

        const QJsonObject customer = customerOf(id, kAtasehir);
        // Keyed by the names the edit form reads, several of which differ from those sent: eposta
        // becomes email, unvan becomes title and baglantiId becomes userOldId. The birthday
        // 12/04/1990 must return as 12 April at midnight UTC; reading it month first would give 4
        // December.
        const QJsonObject texts{
            {"name", "AHMET CAN"},
            {"surname", "KURT"},
            {"uname", "AHMET CAN KURT"},
            {"gsmNo", "+905321119988"},
            {"vatandaslikNo", "12345678901"},
            {"email", "ahmet.kurt@ornek.net"},
            {"adres", "Moda Cad. 5, Kadıköy"},
            {"title", "Mühendis"},
            {"sozlesmeNo", "SZ-2026-14"},
            {"userOldId", "ESKI-778"},
            {"yakiniAdi", "Ali Kurt"},
            {"yakiniTelefonNumarasi", "+905301112233"},
            {"yakiniAdi2", "Fatma Kurt"},
            {"yakiniTelefonNumarasi2", "+905304445566"},
            {"detay", "Sabah grubu"},
            {"aboneAciklama", "  kapıda ödeme  "},
            {"sicilNo", "SC-9"},
            {"kanGrubu", "A RH +"},
            {"branchId", kAtasehir},
            {"birthday", "1990-04-12T00:00:00.000Z"},
        };
        for (auto it = texts.begin(); it != texts.end(); ++it)
            QCOMPARE(customer.value(it.key()), it.value());
        // The form sends gender as a word, "Kadın" here, and the record keeps it as a flag.
        QCOMPARE(customer.value(QStringLiteral("isWoman")), QJsonValue(true));
        QCOMPARE(customer.value(QStringLiteral("isCompany")), QJsonValue(false));
        QCOMPARE(customer.value(QStringLiteral("isPremium")), QJsonValue(false));
        QVERIFY(customer.value(QStringLiteral("adminID")).isUndefined());
        QVERIFY(!customer.value(QStringLiteral("createdAt")).toString().isEmpty());
        // Joins the id and the display name so that one comparison covers both. References come
        // back as whole records and not as bare ids, because the form shows the name; a missing
        // record would read as a lone bar.
        const auto nested = [&customer](const QString &key, const QString &display) -> QString {
            const QJsonObject record = customer.value(key).toObject();
            return record.value(QStringLiteral("objectId")).toString() + u'|' +
                   record.value(display).toString();
        };
        QCOMPARE(nested("antrenor", "nameSurname"), QStringLiteral("antrenorAts2|Tolga Erdem"));
        QCOMPARE(nested("temsilci", "nameSurname"), QStringLiteral("temsilciAts1|Serkan Oral"));
        QCOMPARE(nested("referans", "nameSurname"), QStringLiteral("musteri001|Zeynep Kaya"));
        QCOMPARE(nested("group", "name"), QStringLiteral("grupOgrenci|Öğrenciler"));
        QCOMPARE(nested("meslek", "name"), QStringLiteral("meslekMuhendis|Mühendis"));
        QCOMPARE(nested("kanal", "name"), QStringLiteral("kanalInstagram|Instagram"));
        // Five of the six custom values sent: tanimsiz_alan is gone because no field defines it.
        // The number and the boolean keep their JSON types.
        QCOMPARE(customer.value(QStringLiteral("customFields")).toObject(),
                 (QJsonObject{{"veli_adi", "Hasan Kurt"},
                              {"hedef_program", "kondisyon"},
                              {"kvkk_onay", true},
                              {"boy_cm", 178},
                              {"ikinci_eposta", "ev@ornek.net"}}));
        // A person keeps no company data.
        for (const char *key : {"companyName", "faturaAdres", "vergiDaire"})
            QVERIFY2(customer.value(QLatin1String(key)).isUndefined(), key);

        // The member search finds the new member by name and by its number's digits.
        for (const QString &text : {QStringLiteral("ahmet can"), QStringLiteral("5321119988")}) {
            // The number is searched without its country code: the digits 5321119988 have to be
            // found inside +905321119988.
            const HttpResult found = admin("GET", "user/search", {}, "str=" + text);
            QVERIFY2(idsOf(found.json.value(QStringLiteral("results")).toArray()).contains(id),
                     qPrintable(text));
        }

        // The edit form's body: no representative, a selection cleared, a text emptied.
        QJsonObject edit = fullBody();
        edit.remove(QStringLiteral("satisTemsilci"));
        edit.insert(QStringLiteral("surname"), QStringLiteral("KURTOĞLU"));
        edit.insert(QStringLiteral("groupId"), QJsonValue());
        edit.insert(QStringLiteral("unvan"), QString());
        edit.insert(QStringLiteral("gender"), QStringLiteral("Erkek"));
        edit.insert(QStringLiteral("branch"), kMerkez);
        edit.insert(QStringLiteral("antrenor"), QStringLiteral("antrenorKdk1"));
        // One value is cleared and one changed, while the other stored fields are not mentioned at
        // all, to show whether the save merges or replaces.
        edit.insert(QStringLiteral("customFields"),
                    QJsonObject{{"veli_adi", QJsonValue()}, {"boy_cm", 181}});
        const HttpResult edited = admin("POST", "musteri/edit-customer/" + id, edit);
        QVERIFY2(edited.status == 200, qPrintable(describe(edited)));
        const QJsonObject after = customerOf(id, kMerkez);
        QCOMPARE(after.value(QStringLiteral("nameSurname")).toString(),
                 QStringLiteral("AHMET CAN KURTOĞLU"));
        // The two cleared values read back differently. A selection is still present as null,
        // while an emptied text is absent from the record, so a reader has to cope with both.
        QVERIFY(after.value(QStringLiteral("group")).isNull());
        QVERIFY(after.value(QStringLiteral("title")).isUndefined());
        QCOMPARE(after.value(QStringLiteral("isWoman")), QJsonValue(false));
        QCOMPARE(after.value(QStringLiteral("branchId")).toString(), kMerkez);
        QCOMPARE(after.value(QStringLiteral("antrenor"))
                     .toObject()
                     .value(QStringLiteral("objectId"))
                     .toString(),
                 QStringLiteral("antrenorKdk1"));
        // The edit form sends no representative: the stored one stays.
        QCOMPARE(after.value(QStringLiteral("temsilci")),
                 customer.value(QStringLiteral("temsilci")));
        // Custom fields are merged key by key: veli_adi was null and is removed, boy_cm goes from
        // 178 to 181 and the rest stays. ikinci_eposta stays too, although the member has moved to
        // a branch that does not have this field, so a change of branch loses no data.
        QCOMPARE(after.value(QStringLiteral("customFields")).toObject(),
                 (QJsonObject{{"hedef_program", "kondisyon"},
                              {"kvkk_onay", true},
                              {"boy_cm", 181},
                              {"ikinci_eposta", "ev@ornek.net"}}));
        // The member left the group, the seeded one is still in it.
        QCOMPARE(admin("DELETE", "musteri/gruplar/sil/grupOgrenci").status, 409);
    }

    void companyAndProspect()
    {
        QJsonObject company = fullBody();
        company.insert(QStringLiteral("isCompany"), true);
        // The outer spaces must be trimmed. The name shown for a company is its company name and
        // not the contact's.
        company.insert(QStringLiteral("companyName"), QStringLiteral(" YILDIZ SPOR LTD. "));
        company.insert(QStringLiteral("faturaAdres"), QStringLiteral("Bağdat Cad. 1"));
        company.insert(QStringLiteral("vergiDaire"), QStringLiteral("Kozyatağı"));
        const HttpResult created = admin("POST", "musteri/create-customer", company);
        QVERIFY2(created.status == 200, qPrintable(describe(created)));
        const QString id = result(created).value(QStringLiteral("objectId")).toString();
        QCOMPARE(result(created).value(QStringLiteral("nameSurname")).toString(),
                 QStringLiteral("YILDIZ SPOR LTD."));
        const QJsonObject stored = customerOf(id);
        QCOMPARE(stored.value(QStringLiteral("isCompany")), QJsonValue(true));
        QCOMPARE(stored.value(QStringLiteral("companyName")).toString(),
                 QStringLiteral("YILDIZ SPOR LTD."));
        QCOMPARE(stored.value(QStringLiteral("faturaAdres")).toString(),
                 QStringLiteral("Bağdat Cad. 1"));
        QCOMPARE(stored.value(QStringLiteral("vergiDaire")).toString(),
                 QStringLiteral("Kozyatağı"));
        // The contact person's own name is stored next to the company name and not overwritten by
        // it.
        QCOMPARE(stored.value(QStringLiteral("name")).toString(), QStringLiteral("AHMET CAN"));
        // An edit keeps the account type whatever the body says.
        QJsonObject edit = company;
        edit.insert(QStringLiteral("isCompany"), false);
        edit.remove(QStringLiteral("satisTemsilci"));
        QCOMPARE(admin("POST", "musteri/edit-customer/" + id, edit).status, 200);
        QCOMPARE(customerOf(id).value(QStringLiteral("isCompany")), QJsonValue(true));

        // Takes the body of an ordinary person and adds the lead category, which turns it into a
        // valid prospect.
        QJsonObject lead = fullBody();
        lead.insert(QStringLiteral("name"), QStringLiteral("LEAD"));
        lead.insert(QStringLiteral("leadCategoryId"), QStringLiteral("leadSicak"));
        const HttpResult prospect = admin("POST", "crm/potansiyel/yeni-potansiyel-musteri", lead);
        QVERIFY2(prospect.status == 200, qPrintable(describe(prospect)));
        const QString prospectId = result(prospect).value(QStringLiteral("objectId")).toString();
        QCOMPARE(result(prospect).value(QStringLiteral("potansiyel")), QJsonValue(true));
        QCOMPARE(result(prospect)
                     .value(QStringLiteral("leadCategory"))
                     .toObject()
                     .value(QStringLiteral("name"))
                     .toString(),
                 QStringLiteral("Sıcak"));
        // Limit 0 fetches all prospects in one answer, so the checks for ids do not depend on
        // which page a member falls on.
        const QJsonObject prospects = list(QStringLiteral("potansiyel"), QStringLiteral("limit=0"));
        const QStringList prospectIds = idsOf(prospects.value(QStringLiteral("items")).toArray());
        QVERIFY(prospectIds.contains(prospectId));
        QVERIFY(prospectIds.contains(QStringLiteral("musteriBulk02")));
        // The company made above is a customer and must stay out: the two kinds share the user
        // records and are told apart by their flags.
        QVERIFY(!prospectIds.contains(id));
        for (const QJsonValue &row : prospects.value(QStringLiteral("items")).toArray())
            QCOMPARE(row.toObject().value(QStringLiteral("isCustomer")), QJsonValue(false));
    }

    // An administrator's record is edited only by an administrator; a premium member's first
    // name is fixed 15 days after registration, which the seeded one is past.
    void protectedRecords()
    {
        QJsonObject body = fullBody();
        body.remove(QStringLiteral("satisTemsilci"));
        body.insert(QStringLiteral("name"), QStringLiteral("Burak"));
        body.insert(QStringLiteral("surname"), QStringLiteral("Çelik"));
        body.insert(QStringLiteral("eposta"), QStringLiteral("burak.celik@example.com"));
        // The caller holds the full grant of the module and is still refused, so this rule stands
        // above the permission keys.
        const HttpResult byStaff = call(QStringLiteral("grant:musteri-full"), "POST",
                                        "musteri/edit-customer/musteri004", body);
        QVERIFY2(byStaff.status == 403, qPrintable(describe(byStaff)));
        // The body has another phone number than the seeded record, so an unchanged number shows
        // that nothing was written before the refusal.
        QCOMPARE(customerOf(QStringLiteral("musteri004")).value(QStringLiteral("gsmNo")).toString(),
                 QStringLiteral("+90 542 555 10 04"));
        // Sends the same body again, which proves that the caller was the reason for the 403 and
        // not the content.
        const HttpResult byAdmin = admin("POST", "musteri/edit-customer/musteri004", body);
        QVERIFY2(byAdmin.status == 200, qPrintable(describe(byAdmin)));

        const QJsonObject premium = customerOf(QStringLiteral("musteri005"));
        QCOMPARE(premium.value(QStringLiteral("isPremium")), QJsonValue(true));
        const QDateTime registered = QDateTime::fromString(
            premium.value(QStringLiteral("createdAt")).toString(), Qt::ISODateWithMs);
        // The seed gives an age in days, which is turned into a creation time when the data is
        // laid down. Twenty days is beyond the fifteen in which the first name may still change; a
        // fixed date would drift further into the past with every run.
        QCOMPARE(registered.daysTo(QDateTime::currentDateTimeUtc()), 20);
        // The seed's helper key must have been used up and not stored with the member.
        QVERIFY(!premium.contains(QStringLiteral("createdDaysBeforeSeed")));
        QJsonObject rename = fullBody();
        rename.remove(QStringLiteral("satisTemsilci"));
        rename.insert(QStringLiteral("branch"), kMerkez);
        rename.insert(QStringLiteral("eposta"), QString());
        rename.insert(QStringLiteral("name"), QStringLiteral("Başka"));
        // Refused even for the administrator: unlike the rule above, this one concerns the record
        // and not the caller.
        QCOMPARE(admin("POST", "musteri/edit-customer/musteri005", rename).status, 400);
    }

    // A field saved with its objectId changes in place and keeps its key; the same key may
    // serve two branches but never a branch and every branch at once.
    void customFieldsAndRules()
    {
        const QString save = QStringLiteral("musteri/save-custom-field");
        const HttpResult first =
            admin("POST", save, customField(QStringLiteral("dolap_no"), kMerkez));
        QVERIFY2(first.status == 200, qPrintable(describe(first)));
        const QJsonObject field = result(first);
        // The two spaces sent as placeholder count as nothing entered and are stored as null.
        QVERIFY(field.value(QStringLiteral("placeholder")).isNull());
        QCOMPARE(field.value(QStringLiteral("branchName")).toString(),
                 QStringLiteral("Kadıköy Merkez Şube"));
        // The same key in the other branch is accepted, because no member's form shows both. A
        // second one in kMerkez, or one for every branch, would meet an existing field and gets
        // 409.
        QCOMPARE(admin("POST", save, customField(QStringLiteral("dolap_no"), kAtasehir)).status,
                 200);
        QCOMPARE(admin("POST", save, customField(QStringLiteral("dolap_no"), kMerkez)).status, 409);
        QCOMPARE(admin("POST", save, customField(QStringLiteral("dolap_no"), QJsonValue())).status,
                 409);

        // Sends another key on purpose together with real changes. Member values are stored under
        // the field's key, so renaming it would cut them off; the key is therefore ignored while
        // type, options and active state are taken over.
        QJsonObject update = customField(QStringLiteral("baska_anahtar"), kMerkez, "dropdown");
        update.insert(QStringLiteral("objectId"), field.value(QStringLiteral("objectId")));
        update.insert(QStringLiteral("options"),
                      QJsonArray{QJsonObject{{"value", "a1"}, {"label", "A blok"}}});
        update.insert(QStringLiteral("validationRegex"), QStringLiteral("^[A-Z][0-9]+$"));
        update.insert(QStringLiteral("isActive"), false);
        const HttpResult updated = admin("POST", save, update);
        QVERIFY2(updated.status == 200, qPrintable(describe(updated)));
        QCOMPARE(result(updated).value(QStringLiteral("objectId")),
                 field.value(QStringLiteral("objectId")));
        QCOMPARE(result(updated).value(QStringLiteral("fieldKey")).toString(),
                 QStringLiteral("dolap_no"));
        QCOMPARE(result(updated).value(QStringLiteral("fieldType")).toString(),
                 QStringLiteral("dropdown"));
        QCOMPARE(result(updated).value(QStringLiteral("isActive")), QJsonValue(false));
        const QJsonArray merkezFields =
            result(admin("GET", "musteri/init-create-customer", {}, "branch=" + kMerkez))
                .value(QStringLiteral("customFields"))
                .toArray();
        // Exactly one: the update did not add a second field, and the one of the same name in
        // kAtasehir does not show here. The field is inactive by now and still listed, so whoever
        // reads the list has to look at isActive.
        QCOMPARE(
            valuesOf(merkezFields, QStringLiteral("fieldKey")).count(QStringLiteral("dolap_no")),
            1);

        const QString id = field.value(QStringLiteral("objectId")).toString();
        QCOMPARE(admin("DELETE", "musteri/delete-custom-field/" + id).status, 200);
        // The second deletion finds nothing and says so, instead of reporting success again.
        QCOMPARE(admin("DELETE", "musteri/delete-custom-field/" + id).status, 404);

        // One rule per key and scope; a branch's rule stands before every branch's.
        const auto rule = [&](const QJsonValue &branch, bool required) {
            // Saves a rule for the meslek key. There is no id in the body: the key and the branch
            // together decide which rule is meant, with null standing for every branch.
            return admin("PATCH", "musteri/update-required-field",
                         {{"fieldKey", "meslek"},
                          {"isRequired", required},
                          {"requiredForIndividual", true},
                          {"requiredForCompany", false},
                          {"branchId", branch}});
        };
        QCOMPARE(rule(QJsonValue(), true).status, 200);
        // The repeated save must change the existing rule and not add another; the check for
        // kAtasehir below would otherwise count two.
        QCOMPARE(rule(QJsonValue(), true).status, 200);
        QCOMPARE(rule(kMerkez, false).status, 200);
        // Asks for the rules as a form would and keeps those for the one key, so it counts what
        // applies to a branch and not what is stored.
        const auto meslekRules = [&](const QString &branch) {
            QList<QJsonObject> found;
            for (const QJsonValue &entry :
                 result(admin("GET", "musteri/init-create-customer", {}, "branch=" + branch))
                     .value(QStringLiteral("requiredFields"))
                     .toArray()) {
                if (entry.toObject().value(QStringLiteral("fieldKey")) == QJsonValue("meslek"))
                    found.append(entry.toObject());
            }
            return found;
        };
        // Two rules now concern kMerkez, its own and the shared one, yet only its own is sent. It
        // says not required and so relaxes the shared rule.
        QCOMPARE(meslekRules(kMerkez).size(), 1);
        QCOMPARE(meslekRules(kMerkez).first().value(QStringLiteral("isRequired")),
                 QJsonValue(false));
        // This branch has no rule of its own for the key and falls back to the shared one, which
        // must not have been touched by the save for kMerkez.
        QCOMPARE(meslekRules(kAtasehir).size(), 1);
        QCOMPARE(meslekRules(kAtasehir).first().value(QStringLiteral("isRequired")),
                 QJsonValue(true));
        QCOMPARE(meslekRules(QString()).first().value(QStringLiteral("requiredForCompany")),
                 QJsonValue(false));
    }

    void groupsAndProfessions()
    {
        // Added out of alphabetical order and with outer spaces on one name, so that trimming and
        // sorting both have something to do.
        for (const QString &name : {QStringLiteral("  Dostlar "), QStringLiteral("Cuma Grubu"),
                                    QStringLiteral("Çalışanlar")}) {
            const HttpResult added = admin("POST", "musteri/gruplar/ekle", {{"name", name}});
            QVERIFY2(added.status == 200, qPrintable(describe(added)));
            QCOMPARE(result(added).value(QStringLiteral("name")).toString(), name.trimmed());
        }
        const QStringList names = valuesOf(
            admin("GET", "musteri/gruplar/list").json.value(QStringLiteral("results")).toArray(),
            QStringLiteral("name"));
        // Three new groups and the two seeded ones. Sorting treats Turkish letters as their plain
        // forms: Ç counts as C, and "Ca" comes before "Cu". Sorting by code point would put the
        // names with Ç and Ö at the end.
        QCOMPARE(names, (QStringList{"Çalışanlar", "Cuma Grubu", "Dostlar", "Kurumsal Üyeler",
                                     "Öğrenciler"}));
        QCOMPARE(
            idsOf(admin("GET", "musteri/gruplar").json.value(QStringLiteral("results")).toArray())
                .size(),
            5);

        const HttpResult profession = admin("POST", "musteri/meslek/ekle", {{"name", " Avukat "}});
        QVERIFY2(profession.status == 200, qPrintable(describe(profession)));
        const QString id = result(profession).value(QStringLiteral("objectId")).toString();
        QCOMPARE(admin("PATCH", "musteri/meslek/guncelle/" + id, {{"name", "Hukukçu"}}).status,
                 200);
        // Differs from the seeded profession in case alone, so a rename is checked for duplicates
        // in the same way as a new entry.
        QCOMPARE(admin("PATCH", "musteri/meslek/guncelle/" + id, {{"name", "DOKTOR"}}).status, 409);
        QCOMPARE(admin("PATCH", "musteri/meslek/guncelle/yokBoyle1", {{"name", "Yeni"}}).status,
                 404);
        QVERIFY(
            valuesOf(
                admin("GET", "musteri/meslekler").json.value(QStringLiteral("results")).toArray(),
                QStringLiteral("name"))
                .contains(QStringLiteral("Hukukçu")));
        // No member has chosen this profession, so nothing stands in the way of deleting it.
        QCOMPARE(admin("DELETE", "musteri/meslek/sil/" + id).status, 200);
        QCOMPARE(admin("DELETE", "musteri/meslek/sil/" + id).status, 404);
    }

    // Pages of a list are disjoint and together the whole list, whatever the page size; the
    // filters narrow it.
    void listPaging()
    {
        // The whole list in one answer, ascending. It is the reference for the pages, the reversed
        // list and the row comparison further down.
        const QJsonObject all = list(QStringLiteral("tumu"), QStringLiteral("limit=0&orderBy=ASC"));
        const QStringList everyone = idsOf(all.value(QStringLiteral("items")).toArray());
        const int total = all.value(QStringLiteral("totalCount")).toInt();
        QCOMPARE(everyone.size(), total);
        // Makes sure that there are enough members for pages of three to mean something. With ten,
        // the loop would ask for skip 0, 3, 6 and 9 and get three, three, three and one.
        QVERIFY(total >= 10);
        QStringList paged;
        // The total has to stay the same on every page, since a pager works out its number of
        // pages from it. The parameter that leaves staff out is spelled here and missing above, so
        // equal totals also show that leaving them out is the default.
        for (int skip = 0; skip < total; skip += 3) {
            const QJsonObject page =
                list(QStringLiteral("tumu"),
                     QStringLiteral("limit=3&skip=%1&orderBy=ASC&personeliDahilEt=no").arg(skip));
            QCOMPARE(page.value(QStringLiteral("totalCount")).toInt(), total);
            QVERIFY(page.value(QStringLiteral("items")).toArray().size() <= 3);
            paged += idsOf(page.value(QStringLiteral("items")).toArray());
        }
        // Comparing the joined pages with the full list, order included, catches a member repeated
        // on two pages as well as one that falls between them.
        QCOMPARE(paged, everyone);
        QStringList descending = idsOf(list(QStringLiteral("tumu"), QStringLiteral("orderBy=DESC"))
                                           .value(QStringLiteral("items"))
                                           .toArray());
        // The reversed list must match exactly, so members that sort equal need a fixed order that
        // turns around with the direction.
        std::reverse(descending.begin(), descending.end());
        QCOMPARE(descending, everyone);
        QVERIFY(!everyone.contains(StandinFixture::kAdminUserId));
        QVERIFY(!everyone.contains(QStringLiteral("antrenorKdk1")));

        const QJsonObject row = all.value(QStringLiteral("items")).toArray().first().toObject();
        for (const char *key : {"objectId", "createdAt", "uname", "branchname", "gsmNo"})
            QVERIFY2(row.contains(QLatin1String(key)), key);

        // Sorted, because the checks below ask which members a filter finds and not in what order.
        const auto ids = [this](const QString &endpoint, const QString &query) {
            QStringList found =
                idsOf(list(endpoint, query).value(QStringLiteral("items")).toArray());
            found.sort();
            return found;
        };
        // Gender and branch narrow the list together; the three checks take one member who fits
        // both and others who fail on a filter.
        const QStringList women =
            ids(QStringLiteral("tumu"), QStringLiteral("gender=kadin&branch=") + kMerkez);
        QVERIFY(women.contains(QStringLiteral("musteri001")));
        QVERIFY(!women.contains(QStringLiteral("musteri002")));
        QVERIFY(!women.contains(QStringLiteral("musteri003"))); // another branch
        QCOMPARE(ids(QStringLiteral("tumu"), QStringLiteral("meslekId=meslekOgretmen")),
                 QStringList{QStringLiteral("musteriBulk03")});
        QVERIFY(ids(QStringLiteral("a-z"), QStringLiteral("str=Z"))
                    .contains(QStringLiteral("musteri001")));
        // A letter with no members gives an empty list with status 200. Leaving the letter out is
        // what gets refused, as the guard table shows.
        QCOMPARE(list(QStringLiteral("a-z"), QStringLiteral("str=Q"))
                     .value(QStringLiteral("totalCount"))
                     .toInt(),
                 0);
        // The whole letter goes in one answer, so its rows hold only what the A-Z page reads,
        // with the values of the full row.
        const QJsonObject letter = list(QStringLiteral("a-z"), QStringLiteral("str=Z"));
        const QJsonArray letterRows = letter.value(QStringLiteral("items")).toArray();
        // The number of rows equals the total, so this list is not cut into pages.
        QCOMPARE(letter.value(QStringLiteral("totalCount")).toInt(), letterRows.size());
        const auto rowOf = [](const QJsonArray &rows, const QString &id) {
            for (const QJsonValue &row : rows) {
                if (row.toObject().value(QStringLiteral("objectId")).toString() == id)
                    return row.toObject();
            }
            return QJsonObject();
        };
        // The same member is picked from the short and from the full list, so the values can be
        // compared key by key.
        const QJsonObject initialRow = rowOf(letterRows, QStringLiteral("musteri001"));
        const QJsonObject fullRow =
            rowOf(all.value(QStringLiteral("items")).toArray(), QStringLiteral("musteri001"));
        // QJsonObject returns its keys sorted, so the expected names are in alphabetical order.
        // The comparison is exact: a further column in this answer fails here.
        QCOMPARE(initialRow.keys(),
                 (QStringList{"avatarUrl", "branchname", "gsmNo", "isWoman", "objectId", "uname"}));
        for (const QString &key : initialRow.keys())
            QCOMPARE(initialRow.value(key), fullRow.value(key));
        QCOMPARE(ids(QStringLiteral("mobil-tanimli-kullanicilari"), QString()),
                 (QStringList{QStringLiteral("listeIrmak"), QStringLiteral("listeSeyma"),
                              QStringLiteral("musteri005")}));
        // A valid blood group that no member has gives an empty list, whereas an unknown one is
        // refused when a member is saved.
        QCOMPARE(
            ids(QStringLiteral("kan-grubundan-musteriler"), QStringLiteral("kanGrubu=AB RH -")),
            QStringList());
        QCOMPARE(valuesOf(admin("GET", "musteri/kan-gruplari")
                              .json.value(QStringLiteral("results"))
                              .toArray(),
                          QStringLiteral("name"))
                     .size(),
                 8);
        // Birthdays by day of the year: 12 April, whatever the year.
        QVERIFY(
            ids(QStringLiteral("dogumtarihinden"),
                QStringLiteral("startDate=2026-04-12T00:00:00.000&endDate=2026-04-12T23:59:59.000"))
                .contains(QStringLiteral("musteri001")));
        // Registered 20 days ago: outside the last ten days.
        const QString lastTenDays =
            QStringLiteral("startDate=%1&endDate=")
                .arg(QDateTime::currentDateTime().addDays(-10).toString(Qt::ISODate));
        QVERIFY(!ids(QStringLiteral("tumu"), lastTenDays).contains(QStringLiteral("musteri005")));
        QVERIFY(ids(QStringLiteral("tumu"), lastTenDays).contains(QStringLiteral("musteri006")));

        // A deleted member leaves every list but its own.
        m_standin->store().update(kDemo, QStringLiteral("_User"), QStringLiteral("musteri006"),
                                  {{QStringLiteral("isDeleted"), true}});
        QVERIFY(!ids(QStringLiteral("tumu"), QString()).contains(QStringLiteral("musteri006")));
        // The filter has to pick this member up at once, because the flag was written straight to
        // the store and not by way of the remove route.
        QCOMPARE(ids(QStringLiteral("silinen-musteriler"), QStringLiteral("limit=30&skip=0")),
                 (QStringList{QStringLiteral("listeOzge"), QStringLiteral("musteri006")}));
        // Puts the member back for whatever runs later. Null works like a flag that was never set.
        m_standin->store().update(kDemo, QStringLiteral("_User"), QStringLiteral("musteri006"),
                                  {{QStringLiteral("isDeleted"), QJsonValue()}});

        // The query page: its options and a custom-field criterion.
        const QJsonObject options = result(admin("GET", "musteri/get-user-list-query"));
        for (const char *key :
             {"meslekler", "gruplar", "kanallar", "temsilciler", "antrenorler", "customFields"})
            QVERIFY2(!options.value(QLatin1String(key)).toArray().isEmpty(), key);
        // Builds a member who meets every criterion below: 165 lies between 160 and 170, the box
        // is ticked and the trainer comes from the base body.
        QJsonObject body = fullBody();
        body.insert(QStringLiteral("name"), QStringLiteral("SORGU"));
        body.insert(QStringLiteral("customFields"),
                    QJsonObject{{"boy_cm", 165}, {"kvkk_onay", true}});
        const QString queried = result(admin("POST", "musteri/create-customer", body))
                                    .value(QStringLiteral("objectId"))
                                    .toString();
        QUrlQuery criteria;
        criteria.addQueryItem(
            QStringLiteral("customFields"),
            QString::fromUtf8(
                QJsonDocument(QJsonObject{{"boy_cm", QJsonObject{{"min", "160"}, {"max", "170"}}},
                                          {"kvkk_onay", true}})
                    .toJson(QJsonDocument::Compact)));
        // An ordinary filter next to the custom criteria. All must hold together, and the members
        // saved earlier from the base body drop out because their height is 178 or 181.
        criteria.addQueryItem(QStringLiteral("antrenorId"), QStringLiteral("antrenorAts2"));
        const QJsonObject found =
            list(QStringLiteral("tumu-sorgula"), criteria.toString(QUrl::FullyEncoded));
        QCOMPARE(idsOf(found.value(QStringLiteral("items")).toArray()), QStringList{queried});
        QVERIFY(!found.value(QStringLiteral("columns")).toArray().isEmpty());
        // Deleted, it leaves the query too.
        m_standin->store().update(kDemo, QStringLiteral("_User"), queried,
                                  {{QStringLiteral("isDeleted"), true}});
        // Same criteria as before, so the deleted flag is the one thing that can have emptied the
        // result.
        QCOMPARE(idsOf(list(QStringLiteral("tumu-sorgula"), criteria.toString(QUrl::FullyEncoded))
                           .value(QStringLiteral("items"))
                           .toArray()),
                 QStringList());
        m_standin->store().update(kDemo, QStringLiteral("_User"), queried,
                                  {{QStringLiteral("isDeleted"), QJsonValue()}});
    }

    // The test control adds synthetic members in one go; they appear in the lists. Last: the
    // other cases count the seeded members.
    void syntheticMembers()
    {
        // Taken at run time and not written as a number, since the cases above have added members.
        // A page of one is enough because totalCount counts all matches.
        const qint64 before = list(QStringLiteral("tumu"), QStringLiteral("limit=1"))
                                  .value(QStringLiteral("totalCount"))
                                  .toInteger();
        // The control route lies directly under the server's root and not under a club, so the URL
        // is built from the base and the account goes into the body.
        QUrl url = m_standin->baseUrl();
        url.setPath(QStringLiteral("/__control/musteri-synthetic"));
        // Clears the token left by the previous request; the control route works without a
        // session.
        m_client.setSessionToken({});
        const HttpResult added = QCoro::waitFor(
            m_client.send("POST", url, QJsonObject{{"accountNo", kDemo}, {"count", 58}}));
        QVERIFY2(added.status == 200, qPrintable(describe(added)));
        QCOMPARE(list(QStringLiteral("tumu"), QStringLiteral("limit=1"))
                     .value(QStringLiteral("totalCount"))
                     .toInteger(),
                 before + 58);
        // Two of every letter of the bar.
        QCOMPARE(list(QStringLiteral("a-z"), QStringLiteral("str=Ğ"))
                     .value(QStringLiteral("totalCount"))
                     .toInteger(),
                 2);
        // A count of zero is refused instead of being accepted as nothing to do.
        const HttpResult refused = QCoro::waitFor(
            m_client.send("POST", url, QJsonObject{{"accountNo", kDemo}, {"count", 0}}));
        QCOMPARE(refused.status, 400);
    }
};

// Starts the cases with a core application and no window system, so they run without a display
// while still having the event loop that the requests need. The class with Q_OBJECT is defined in
// a source file, which is why its generated moc code has to be included below.
QTEST_GUILESS_MAIN(TestMusteriStandin)
#include "tst_musteri_standin.moc"
