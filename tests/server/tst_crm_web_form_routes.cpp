// The web lead-capture forms over the stand-in: each refusal of the document writes nothing, a
// stored form comes back in the list with its records and branch names, an edit keeps the
// branches its author cannot see but cannot add one, the preparation offers the club's active
// custom fields in order, and the public page names the form and its visible fields with every
// text escaped, without a session.

#include "standin/record_store.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QJsonArray>
#include <QTest>

using namespace testsupport;

namespace {

// Serves both as the store key in stored() and as the first segment of the public page paths.
const QString kDemo = StandinFixture::kDemoAccountNo;
const QString kFormClass = QStringLiteral("CrmWebFormTemplate");

// Takes the label as UTF-8 bytes, so Turkish letters can be written plainly. Without a label the
// key is still sent, as an empty text.
QJsonObject field(const char *key, bool visible, bool required = false, const char *label = "")
{
    return {{"fieldKey", key},
            {"visible", visible},
            {"required", required},
            {"labelOverride", QString::fromUtf8(label)}};
}

//! A document every check lets through; a row changes one thing.
QJsonObject validDocument()
{
    // createLead is true here, so the category is needed, and "ad" is the one visible field. The
    // rows that take either away rely on both. Changing these defaults changes what those rows
    // prove.
    return {{"formAdi", "Deneme formu"},
            {"title", "Bize ulaşın"},
            {"description", ""},
            {"kategori", "leadSicak"},
            {"kaynak", "kaynakWeb"},
            {"subeler", QJsonArray{"subeMerkez"}},
            {"fieldConfigs", QJsonArray{field("ad", true, true), field("soyad", false)}},
            {"customFieldConfigs", QJsonArray{QJsonObject{{"fieldKey", "veli_adi"},
                                                          {"visible", false},
                                                          {"required", false},
                                                          {"fieldType", "text"},
                                                          {"labelOverride", "Veli"}}}},
            {"createLead", true}};
}

// The body is taken by value, so the caller's document stays as it was. Only a top-level key is
// replaced, and calls nest to change two. A default QJsonValue() is null, which keeps the key in
// the document with a null value instead of removing it.
QJsonObject with(QJsonObject body, const char *key, const QJsonValue &value)
{
    body.insert(QLatin1String(key), value);
    return body;
}

} // namespace

class TestCrmWebFormRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    StandinClient m_admin;

    // The path is relative to the club's URL and may carry a query, as the list calls do.
    HttpResult send(const QByteArray &verb, const QString &path, const QJsonObject &body = {})
    {
        return m_admin.sendNow(verb, m_standin->tenantUrl(path), body);
    }
    // Builds the URL from the server's root, so the caller puts the account number first in the
    // path. A new client is used for each call, so nothing of the admin's session goes along.
    // setPath() takes a question mark as part of the path, so a query cannot be passed this way.
    HttpResult publicPage(const QString &path)
    {
        QUrl url = m_standin->baseUrl();
        url.setPath(QStringLiteral("/custom/") + path);
        StandinClient anonymous;
        return anonymous.getNow(url);
    }
    // An unknown id gives the fields of a default record instead of a failure. A check that a key
    // is absent would then pass for nothing, so compare a value of the same record first.
    QJsonObject stored(const QString &id)
    {
        return m_standin->store().get(kDemo, kFormClass, id).value_or(standin::Record()).fields;
    }

private slots:
    // QtTest runs this before each data row as well as before each plain case, so the counts and
    // ids below can rely on the seeded forms alone.
    void init()
    {
        // Each case on a freshly seeded club: cases write forms.
        QVERIFY(startStandinWithAdmin(m_standin, m_admin));
    }

    void refusalsWriteNothing_data()
    {
        const RouteCaller admin = RouteCaller::admin(QString()); // rows named by their requests
        const QByteArray post = "POST", patch = "PATCH";
        const QString create = QStringLiteral("crm/web-form/yeni-form-kaydet");
        const QString update = QStringLiteral("crm/web-form/form-guncelle/webFormKadikoy");
        // Shared by all rows; with() copies it, so no row sees another's change.
        const QJsonObject valid = validDocument();
        // A row holds the caller, the request with its name, verb, path and body, and the expected
        // status. The unknown category is sent with createLead off, which shows that a category is
        // checked even when no lead is made. The long label has 201 characters, one over the
        // limit. The unknown form gets a valid body, so its 404 cannot be mistaken for a refused
        // document.
        addRouteRightsRows({
            {admin, {"blank name", post, create, with(valid, "formAdi", "   ")}, 400},
            {admin, {"blank title", post, create, with(valid, "title", "")}, 400},
            {admin, {"unknown source", post, create, with(valid, "kaynak", "yok")}, 400},
            {admin, {"no source", post, create, with(valid, "kaynak", QJsonValue())}, 400},
            {admin,
             {"lead without a category", post, create, with(valid, "kategori", QJsonValue())},
             400},
            {admin,
             {"unknown category", post, create,
              with(with(valid, "createLead", false), "kategori", "yok")},
             400},
            {admin, {"no branch", post, create, with(valid, "subeler", QJsonArray())}, 400},
            {admin,
             {"unknown branch", post, create,
              with(valid, "subeler", QJsonArray{"subeMerkez", "subeYok"})},
             400},
            {admin,
             {"unknown standard field", post, create,
              with(valid, "fieldConfigs", QJsonArray{field("ad", true), field("boy", true)})},
             400},
            {admin,
             {"custom field no longer offered", patch, update,
              with(valid, "customFieldConfigs",
                   QJsonArray{QJsonObject{{"fieldKey", "eski_anket"}, {"visible", true}}})},
             400},
            {admin,
             {"no visible field", post, create,
              with(valid, "fieldConfigs", QJsonArray{field("ad", false), field("soyad", false)})},
             400},
            {admin,
             {"label over 200 characters", patch, update,
              with(valid, "fieldConfigs",
                   QJsonArray{QJsonObject{{"fieldKey", "ad"},
                                          {"visible", true},
                                          {"labelOverride", QString(201, u'a')}}})},
             400},
            {admin,
             {"unknown form", patch, QStringLiteral("crm/web-form/form-guncelle/webFormYok"),
              valid},
             404},
        });
    }
    void refusalsWriteNothing()
    {
        HttpResult reply;
        // Works on the current data row and hands the reply back, so its body can be checked too.
        m_standin->checkRouteRight(&reply);
        // The default of true makes a reply without a boolean "success" fail here, instead of
        // passing as a refusal.
        QCOMPARE(reply.json.value("success").toBool(true), false);
    }

    void storedFormListedWithItsRecords()
    {
        // Two branches in a chosen order, because both the stored ids and the joined names are
        // compared in that order.
        const HttpResult created =
            send("POST", QStringLiteral("crm/web-form/yeni-form-kaydet"),
                 with(validDocument(), "subeler", QJsonArray{"subeAtashr", "subeMerkez"}));
        QCOMPARE(created.status, 200);
        const QString id = created.json["result"].toObject()["objectId"].toString();
        const QJsonObject form = stored(id);
        // The document's keys are stored under the record's own names.
        QCOMPARE(form["name"].toString(), QStringLiteral("Deneme formu"));
        QCOMPARE(form["leadCategoryId"].toString(), QStringLiteral("leadSicak"));
        QCOMPARE(form["sourceId"].toString(), QStringLiteral("kaynakWeb"));
        // Array comparison depends on order. The extra parentheses keep the commas inside the
        // braces from splitting the macro's arguments.
        QCOMPARE(form["branchIdList"].toArray(), (QJsonArray{"subeAtashr", "subeMerkez"}));

        const HttpResult page = send("GET", QStringLiteral("crm/web-form/liste?limit=2&skip=0"));
        QCOMPARE(page.status, 200);
        const QJsonObject result = page.json["result"].toObject();
        // The total counts every form, not the page: two seeded and one just created make 3, while
        // limit=2 returns 2 items.
        QCOMPARE(result["totalCount"].toInt(), 3);
        QCOMPARE(result["items"].toArray().size(), 2);
        QJsonObject row;
        // Asks for more rows than there are, so the new form is found wherever the list's order
        // puts it. If it is not there, row stays empty and the class name check fails.
        const HttpResult all = send("GET", QStringLiteral("crm/web-form/liste?limit=30&skip=0"));
        for (const QJsonValue &entry : all.json["result"].toObject()["items"].toArray())
            if (entry.toObject()["objectId"].toString() == id)
                row = entry.toObject();
        QCOMPARE(row["__className"].toString(), kFormClass);
        // The list puts the source record in place of the bare id: "kaynakWeb" comes back as an
        // object with its name.
        QCOMPARE(row["source"].toObject()["name"].toString(), QStringLiteral("Web sitesi"));
        QVERIFY(!row["category"].toObject()["name"].toString().isEmpty());
        QCOMPARE(row["branchNames"].toString(),
                 QStringLiteral("Ataşehir Şube, Kadıköy Merkez Şube"));
        QCOMPARE(row["fieldConfigs"].toArray().first().toObject()["fieldKey"].toString(),
                 QStringLiteral("ad"));
    }

    // A staff user of Ataşehir edits a form of Ataşehir and Kadıköy: the Kadıköy branch it
    // cannot see goes back as it was, but it cannot put a form into Kadıköy itself.
    void editKeepsHiddenBranchesOnly()
    {
        // The account has one branch and the one right to edit forms, so the later 403 for Kadıköy
        // comes from the branch and not from a lacking right.
        const auto staff = m_standin->newStaffClient(
            {{"branchId", "subeAtashr"},
             {"authorities", QJsonObject{{"crm-webFormDuzenleme", true}}}});
        // The category may be null only because createLead is off; with it on, the same document
        // is refused with 400.
        const QJsonObject kept =
            with(with(validDocument(), "createLead", false), "kategori", QJsonValue());
        const HttpResult edited =
            staff->sendNow("PATCH", QStringLiteral("crm/web-form/form-guncelle/webFormOrtak"),
                           with(kept, "subeler", QJsonArray{"subeAtashr", "subeMerkez"}));
        QCOMPARE(edited.status, 200);
        QCOMPARE(stored(QStringLiteral("webFormOrtak"))["branchIdList"].toArray(),
                 (QJsonArray{"subeAtashr", "subeMerkez"}));
        // A null category leaves the record without the key, rather than with a stored null.
        QVERIFY(!stored(QStringLiteral("webFormOrtak")).contains("leadCategoryId"));
        // The branch id that passed in the edit is refused here, since no stored form already
        // holds it.
        const HttpResult foreign =
            staff->sendNow("POST", QStringLiteral("crm/web-form/yeni-form-kaydet"),
                           with(kept, "subeler", QJsonArray{"subeMerkez"}));
        QCOMPARE(foreign.status, 403);
        // Same branch but without the right, so even reading the list is refused.
        const auto without = m_standin->newStaffClient({{"branchId", "subeAtashr"}});
        QCOMPARE(without->sendNow("GET", QStringLiteral("crm/web-form/liste")).status, 403);
    }

    void preparationOffersActiveCustomFields()
    {
        const HttpResult reply = send("GET", QStringLiteral("crm/web-form/yeni-form-hazirla"));
        QCOMPARE(reply.status, 200);
        const QJsonObject result = reply.json["result"].toObject();
        QVERIFY(!result["kategoriler"].toArray().isEmpty());
        QCOMPARE(result["kaynaklar"].toArray().first().toObject()["__className"].toString(),
                 QStringLiteral("LeadKaynak"));
        QStringList keys;
        for (const QJsonValue &entry : result["customFields"].toArray()) {
            keys.append(entry.toObject()["fieldKey"].toString());
            // QJsonObject returns its keys sorted, so the expected list must be alphabetical. An
            // additional key in the reply fails the check as well.
            QCOMPARE(entry.toObject().keys(), (QStringList{"fieldKey", "fieldLabel", "fieldType"}));
        }
        QCOMPARE(keys.first(), QStringLiteral("veli_adi"));
        // This is the key the refusal row for a field no longer offered sends. The loop below
        // covers the other inactive ones, and a record without isActive counts as active.
        QVERIFY(!keys.contains("eski_anket"));
        // Inactive custom fields are not offered.
        for (const standin::Record &custom : m_standin->store().list(kDemo, "MusteriOzelAlan"))
            if (!custom.fields["isActive"].toBool(true))
                QVERIFY(!keys.contains(custom.fields["fieldKey"].toString()));
    }

    void publicPageEscapesEveryText()
    {
        const HttpResult page =
            publicPage(kDemo + QStringLiteral("/webform/register/webFormOrtak"));
        QCOMPARE(page.status, 200);
        const QString html = QString::fromUtf8(page.body);
        QVERIFY2(html.contains("Şirketinize özel &lt;b&gt;teklif&lt;/b&gt;"), qPrintable(html));
        QVERIFY(html.contains("Kurumsal &lt;üyelik&gt; &amp; &quot;ekip&quot; formu"));
        // The star after a label marks a required field.
        QVERIFY(html.contains("Ad &lt;soyad&gt; *"));
        // The escaped text being present does not rule out a raw copy elsewhere on the page, so
        // the raw tags are looked for separately.
        QVERIFY(!html.contains("<b>"));
        QVERIFY(!html.contains("<soyad>"));
        // An empty label shows the field's own; a hidden field is not shown.
        QVERIFY(html.contains("E-Posta"));
        QVERIFY(!html.contains("Meslek"));
        QVERIFY(!html.contains("<form"));

        const HttpResult kadikoy =
            publicPage(kDemo + QStringLiteral("/webform/register/webFormKadikoy"));
        QCOMPARE(kadikoy.status, 200);
        const QString fields = QString::fromUtf8(kadikoy.body);
        QVERIFY(fields.contains("Veli adı"));
        QVERIFY(fields.contains("Cep telefonu *"));
        QVERIFY(!fields.contains("E-Posta")); // required but hidden

        // The form and the account are each unknown in turn: the second path names a form that
        // exists, but under another account number.
        QCOMPARE(publicPage(kDemo + QStringLiteral("/webform/register/webFormYok")).status, 404);
        QCOMPARE(publicPage(QStringLiteral("999999/webform/register/webFormOrtak")).status, 404);
    }
};

// The test class is declared in a source file, so its moc output has to be included after it.
QTEST_MAIN(TestCrmWebFormRoutes)
#include "tst_crm_web_form_routes.moc"
