// The customer requests as a real HTTP peer receives them: the create, CRM and edit bodies with
// their key order and values, the custom-field and rule bodies, path ids percent-encoded, an
// empty id that sends nothing, and the list queries' parameters.

#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "module/musteri/api/musteri_provider.h"
#include "module/musteri/notifier/customer_bodies.h"
#include "module/musteri/notifier/new_customer_notifier.h"
#include "support/await_within.h"
#include "support/log_capture.h"
#include "support/raw_http_peer.h"
#include "support/signed_in_app.h"
#include "widget/model/text_controller.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QUrlQuery>

using core::RestResult;
using core::ServerRecord;
using musteri::CustomerNotifier;
using musteri::MusteriProvider;
using testsupport::awaitWithin;
using testsupport::RawHttpPeer;
using testsupport::RawRequest;
using testsupport::SignedInApp;
using testsupport::Staff;

namespace {

// Start of each expected request target: init() ends the API address with "/api", and the account
// number follows it.
const QString kBase = QStringLiteral("/api/") + testsupport::StandinFixture::kDemoAccountNo;

// The keys of the body's top-level object in the order they arrived.
QStringList arrivedKeys(const QByteArray &json)
{
    // QJsonObject sorts its keys, so the arrival order can only be read from the raw bytes. The
    // scan expects well-formed JSON with an object at the top.
    QStringList keys;
    int depth = 0;
    bool wantKey = false;
    // For {"a":{"b":1},"c":[2,3]} the result is a, c: "b" is met at depth 2, the comma after the
    // inner object asks for a key again, and the comma inside the array is ignored.
    for (qsizetype i = 0; i < json.size(); ++i) {
        const char c = json.at(i);
        if (c == '"') {
            const qsizetype start = i + 1;
            // Consumes the whole string, so braces and commas inside it never reach the depth
            // count. The character after a backslash is skipped, so an escaped quote does not end
            // the string.
            for (++i; i < json.size() && json.at(i) != '"'; ++i) {
                if (json.at(i) == '\\')
                    ++i;
            }
            if (depth == 1 && wantKey) {
                // Wrapped into a one-element array so that Qt decodes escapes and UTF-8 in the
                // key.
                keys.append(QJsonDocument::fromJson("[\"" + json.mid(start, i - start) + "\"]")
                                .array()
                                .first()
                                .toString());
                // The next string at this depth is a value, and must not be taken for a key until
                // a comma has passed.
                wantKey = false;
            }
        } else if (c == '{' || c == '[') {
            ++depth;
            // Only the outermost brace announces a key. Entering a nested object or array switches
            // the wish off.
            wantKey = depth == 1;
        } else if (c == '}' || c == ']') {
            --depth;
        } else if (c == ',' && depth == 1) {
            wantKey = true;
        }
    }
    return keys;
}

// Positions count from 1 and both ends are included: range(all, 1, 8) takes the first eight keys,
// and range(all, 21, 21) takes mid(20, 1), which in kCreateKeys is "aboneAciklama".
QStringList range(const QStringList &all, int first, int last)
{
    return all.mid(first - 1, last - first + 1);
}

// Keys 1 to 32 of the customer bodies.
const QStringList kCreateKeys{
    "isCompany",    "companyName",    "faturaAdres",   "vergiDaire", "yakini1adi", "yakini1gsm",
    "yakini2adi",   "yakini2gsm",     "branch",        "name",       "surname",    "gsmNo",
    "gender",       "vatandaslikNo",  "birthday",      "eposta",     "adres",      "unvan",
    "detay",        "hedef",          "aboneAciklama", "meslekId",   "groupId",    "kanGrubu",
    "satisKanali",  "referansUserId", "satisTemsilci", "antrenor",   "sozlesmeNo", "baglantiId",
    "customFields", "sicilNo"};

// A record with nothing but its id, which is what the bodies send for a selection.
ServerRecord rec(const QString &className, const QString &id)
{
    return ServerRecord(className, QJsonObject{{QStringLiteral("objectId"), id}});
}

// A person with every input filled, padded with blanks, and company texts typed while the
// form was switched to company.
void fillPerson(CustomerNotifier &state)
{
    state.selectedBranch = rec(QStringLiteral("Sube"), QStringLiteral("subeMerkez"));
    state.companyNameController->setText(QStringLiteral("ACME A.Ş."));
    state.faturaAdresController->setText(QStringLiteral("Fatura adresi"));
    state.vergiDaireController->setText(QStringLiteral("Kadıköy"));
    state.adController->setText(QStringLiteral("  AYŞE "));
    state.soyadController->setText(QStringLiteral(" YILMAZ"));
    state.gsmNoController->setText(QStringLiteral(" +905321112233 "));
    state.isWoman = true;
    state.vatandaslikNoController->setText(QStringLiteral("12345678901"));
    state.dogumTarihController->setText(QStringLiteral("17/05/1990 "));
    state.epostaController->setText(QStringLiteral(" ayse@ornek.com.tr"));
    state.adresController->setText(QStringLiteral("Moda Cad. "));
    state.unvanController->setText(QStringLiteral("Dr."));
    state.detayController->setText(QStringLiteral(" detay "));
    state.aciklamaController->setText(QStringLiteral("  sabah gelir  "));
    // No yakini2 text and no sales channel is set in this function. createBody() relies on that
    // when it expects "" for "yakini2adi" and null for "satisKanali".
    state.yakini1AdiController->setText(QStringLiteral(" Ali "));
    state.yakini1GsmController->setText(QStringLiteral("+905551112233"));
    state.sozlesmeNoController->setText(QStringLiteral(" S-1 "));
    state.baglantiIdController->setText(QStringLiteral("B7"));
    state.sicilNoController->setText(QStringLiteral(" 42 "));
    state.selectedMeslek = rec(QStringLiteral("Meslekler"), QStringLiteral("meslek1"));
    state.selectedGrup = rec(QStringLiteral("UserGroup"), QStringLiteral("grup1"));
    // createBody() expects this entry to arrive as "A RH +", so the index depends on the order of
    // the default list.
    state.selectedKanGrubu = CustomerNotifier::defaultKanGruplari().at(2);
    state.selectedReferans = rec(QStringLiteral("_User"), QStringLiteral("uye9"));
    state.selectedTemsilci = rec(QStringLiteral("_User"), QStringLiteral("temsilci1"));
    state.selectedAntrenor = rec(QStringLiteral("_User"), QStringLiteral("antrenor1"));
    // Shows up only in the CRM body, as "leadCategoryId".
    state.selectedCategory = rec(QStringLiteral("LeadCategory"), QStringLiteral("lead1"));
}

// For looking up values, not order. A missing key yields an undefined value, for which isNull() is
// false, so the null checks below also prove that the key was sent.
QJsonObject bodyOf(const RawRequest &request)
{
    return QJsonDocument::fromJson(request.body).object();
}

} // namespace

class TestCustomerBodies : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInApp> m_app;
    std::unique_ptr<RawHttpPeer> m_peer;

    // Needs at least one recorded request, so it is used only after a call that reached the peer.
    const RawRequest &last() const { return m_peer->requests().last(); }

    // Runs one request to its end, within the time limit of awaitWithin(), and hands back its
    // result.
    RestResult send(QCoro::Task<RestResult> task)
    {
        std::optional<RestResult> result = awaitWithin(std::move(task));
        // A failing QVERIFY2 executes a plain return, which does not compile in a function with a
        // result. Inside the lambda it marks the test as failed, and send() goes on with a default
        // result.
        [&] { QVERIFY2(result.has_value(), "no answer in time"); }();
        return result.value_or(RestResult());
    }

private slots:
    void init()
    {
        m_app = SignedInApp::local(Staff::admin());
        m_peer = std::make_unique<RawHttpPeer>();
        QVERIFY(m_peer->listen());
        auto &context = core::AppContext::instance();
        // Written after the sign-in, so that the requests of the test itself go to the raw peer.
        context.primaryApiUrl = m_peer->baseUrl().toString() + QStringLiteral("/api");
        // The backup gets the same address, so a call that turned to it would still be recorded
        // and counted.
        context.backupApiUrl = context.primaryApiUrl;
    }
    void cleanup()
    {
        m_peer.reset();
        m_app.reset();
    }

    void createBody();
    void crmAndEditBodies();
    void companyBody();
    void pathIdsAndEmptyIds();
    void fieldAndRuleBodies();
    void listQueries();
    void createWithoutObjectId();
    void countAndProfessionLog();
};

// Sends the same form twice, first complete and then without a branch and as a man, and reads both
// bodies back from the peer.
void TestCustomerBodies::createBody()
{
    CustomerNotifier state;
    fillPerson(state);
    const QJsonObject custom{{QStringLiteral("boy"), 180}};
    MusteriProvider provider;
    QVERIFY(send(provider.createUser(musteri::createCustomerBody(state, custom))).success);

    // One call makes exactly one request; a silent repeat would show here.
    QCOMPARE(m_peer->requests().size(), 1);
    QCOMPARE(last().method, QByteArray("POST"));
    QCOMPARE(last().target, (kBase + QStringLiteral("/musteri/create-customer")).toUtf8());
    QCOMPARE(arrivedKeys(last().body), kCreateKeys);

    const QJsonObject body = bodyOf(last());
    // A person's company keys are null although text was typed into them.
    QVERIFY(body.value(QStringLiteral("companyName")).isNull());
    QVERIFY(body.value(QStringLiteral("faturaAdres")).isNull());
    QVERIFY(body.value(QStringLiteral("vergiDaire")).isNull());
    // Compared as a JSON value, because toBool() would also give false for a missing key.
    QCOMPARE(body.value(QStringLiteral("isCompany")), QJsonValue(false));
    QCOMPARE(body.value(QStringLiteral("name")).toString(), QStringLiteral("AYŞE"));
    // The typed number had a blank on either side. Names, birthday and "sicilNo" lose theirs in
    // the same way.
    QCOMPARE(body.value(QStringLiteral("gsmNo")).toString(), QStringLiteral("+905321112233"));
    QCOMPARE(body.value(QStringLiteral("birthday")).toString(), QStringLiteral("17/05/1990"));
    QCOMPARE(body.value(QStringLiteral("sicilNo")).toString(), QStringLiteral("42"));
    // The exception to the trimming: this text keeps its two blanks at both ends.
    QCOMPARE(body.value(QStringLiteral("aboneAciklama")).toString(),
             QStringLiteral("  sabah gelir  "));
    QCOMPARE(body.value(QStringLiteral("gender")).toString(), QStringLiteral("Kadın"));
    QCOMPARE(body.value(QStringLiteral("hedef")).toString(), QString());
    QCOMPARE(body.value(QStringLiteral("branch")).toString(), QStringLiteral("subeMerkez"));
    QCOMPARE(body.value(QStringLiteral("kanGrubu")).toString(), QStringLiteral("A RH +"));
    QCOMPARE(body.value(QStringLiteral("satisTemsilci")).toString(), QStringLiteral("temsilci1"));
    // A selection that was not made goes out as null. The branch differs, as the second request
    // shows.
    QVERIFY(body.value(QStringLiteral("satisKanali")).isNull());
    QCOMPARE(body.value(QStringLiteral("customFields")).toObject(), custom);
    QCOMPARE(body.value(QStringLiteral("yakini2adi")).toString(), QString());

    // No branch and a man: "" and "Erkek".
    state.selectedBranch.reset();
    state.isWoman = false;
    QVERIFY(send(provider.createUser(musteri::createCustomerBody(state, {}))).success);
    // Compared with a JSON string, so null or a missing key would fail. Reading through toString()
    // would hide that difference.
    QCOMPARE(bodyOf(last()).value(QStringLiteral("branch")), QJsonValue(QString()));
    QCOMPARE(bodyOf(last()).value(QStringLiteral("gender")).toString(), QStringLiteral("Erkek"));
}

// Both bodies derive from kCreateKeys, so their expected orders are put together from ranges of
// it. A key added to that list shifts the numbers used here.
void TestCustomerBodies::crmAndEditBodies()
{
    CustomerNotifier state;
    fillPerson(state);
    MusteriProvider provider;

    QVERIFY(send(provider.crmCreateUser(musteri::crmCreateCustomerBody(state, {}))).success);
    QCOMPARE(last().target,
             (kBase + QStringLiteral("/crm/potansiyel/yeni-potansiyel-musteri")).toUtf8());
    // Gives 33 keys: "leadCategoryId" stands between "yakini2gsm" and "branch", and the rest keeps
    // its order.
    QCOMPARE(arrivedKeys(last().body), range(kCreateKeys, 1, 8) +
                                           QStringList{QStringLiteral("leadCategoryId")} +
                                           range(kCreateKeys, 9, 32));
    QCOMPARE(bodyOf(last()).value(QStringLiteral("leadCategoryId")).toString(),
             QStringLiteral("lead1"));

    QVERIFY(send(provider.editUser(QStringLiteral("uye1"), musteri::editCustomerBody(state, {})))
                .success);
    QCOMPARE(last().target, (kBase + QStringLiteral("/musteri/edit-customer/uye1")).toUtf8());
    // Gives 31 keys. Key 21, "aboneAciklama", moves up to ninth place, and key 27,
    // "satisTemsilci", is left out; 8 + 1 + 12 + 5 + 5 covers the rest.
    const QStringList editKeys = range(kCreateKeys, 1, 8) + range(kCreateKeys, 21, 21) +
                                 range(kCreateKeys, 9, 20) + range(kCreateKeys, 22, 26) +
                                 range(kCreateKeys, 28, 32);
    QCOMPARE(arrivedKeys(last().body), editKeys);
    const QJsonObject edit = bodyOf(last());
    // A representative is selected, yet the edit never sends one.
    QVERIFY(!edit.contains(QStringLiteral("satisTemsilci")));
    QVERIFY(!edit.contains(QStringLiteral("leadCategoryId")));
    QCOMPARE(edit.value(QStringLiteral("aboneAciklama")).toString(),
             QStringLiteral("  sabah gelir  "));
    // The rule that a person's company texts become null holds for the edit body as well.
    QVERIFY(edit.value(QStringLiteral("companyName")).isNull());
}

void TestCustomerBodies::companyBody()
{
    CustomerNotifier state;
    fillPerson(state);
    // This flag alone decides whether the company texts are sent: the tax office and invoice
    // address from fillPerson() now arrive instead of null.
    state.isCompany = true;
    state.companyNameController->setText(QStringLiteral("  ACME A.Ş. "));
    // Cleared to show below that a missing group is sent as null, not as "".
    state.selectedGrup.reset();
    MusteriProvider provider;
    QVERIFY(send(provider.createUser(musteri::createCustomerBody(state, {}))).success);
    const QJsonObject body = bodyOf(last());
    QCOMPARE(body.value(QStringLiteral("isCompany")), QJsonValue(true));
    QCOMPARE(body.value(QStringLiteral("companyName")).toString(), QStringLiteral("ACME A.Ş."));
    QCOMPARE(body.value(QStringLiteral("vergiDaire")).toString(), QStringLiteral("Kadıköy"));
    QCOMPARE(body.value(QStringLiteral("faturaAdres")).toString(), QStringLiteral("Fatura adresi"));
    // Values typed as a person are still sent.
    QCOMPARE(body.value(QStringLiteral("surname")).toString(), QStringLiteral("YILMAZ"));
    QCOMPARE(body.value(QStringLiteral("antrenor")).toString(), QStringLiteral("antrenor1"));
    QVERIFY(body.value(QStringLiteral("groupId")).isNull());
}

void TestCustomerBodies::pathIdsAndEmptyIds()
{
    MusteriProvider provider;
    // The branch comes first and the customer id second. The id holds a slash, a question mark, a
    // blank and a non-ASCII letter, each of which would damage the target if left as it is.
    QVERIFY(
        send(provider.initEditCustomer(QStringLiteral("b 1"), QStringLiteral("a/b?c ş"))).success);
    QCOMPARE(last().method, QByteArray("GET"));
    // The slash becomes %2F, the question mark %3F, the blank %20 and "ş" its two UTF-8 bytes
    // %C5%9F. The one bare question mark starts the query, where the blank is also written as %20.
    QCOMPARE(last().target,
             (kBase + QStringLiteral("/musteri/init-edit-customer/a%2Fb%3Fc%20%C5%9F?branch=b%201"))
                 .toUtf8());
    QVERIFY(send(provider.musteriSil(QStringLiteral("../x"))).success);
    QCOMPARE(last().method, QByteArray("DELETE"));
    // With its slash encoded, the id remains a single path segment, and the dots cannot lead to
    // another route.
    QCOMPARE(last().target, (kBase + QStringLiteral("/musteri/remove/..%2Fx")).toUtf8());

    // An empty id sends nothing and says why.
    const int before = m_peer->requests().size();
    musteri::CustomerApi warnings;
    musteri::GruplarProvider groups;
    // QCoro tasks start when they are created, so the calls are already under way while the list
    // is filled. The name is there to tell which one failed.
    std::vector<std::pair<const char *, QCoro::Task<RestResult>>> calls;
    calls.emplace_back("initEditCustomer", provider.initEditCustomer(std::nullopt, QString()));
    // An id made of blanks counts as empty too.
    calls.emplace_back("editUser", provider.editUser(QStringLiteral("  "), {}));
    calls.emplace_back("musteriSil", provider.musteriSil(QString()));
    calls.emplace_back("getUserProfileHome", provider.getUserProfileHome(QString()));
    calls.emplace_back("deleteCustomField", provider.deleteCustomField(QString()));
    calls.emplace_back("updateUserUyari", warnings.updateUserUyari(QString(), QStringLiteral("x")));
    calls.emplace_back("deleteGrup", groups.deleteGrup(QString()));
    for (auto &[name, task] : calls) {
        const RestResult result = send(std::move(task));
        QVERIFY2(!result.success, name);
        // messageOr() returns the given empty text when there is no message, so a non-empty answer
        // proves that the refusal carries one.
        QVERIFY2(!result.messageOr(QString()).isEmpty(), name);
    }
    musteri::MesleklerProvider professions;
    // deleteMeslek() reports an empty id by throwing, so it cannot go through the loop above. The
    // small coroutine turns the exception into a result.
    const std::optional<RestResult> thrown =
        awaitWithin([](musteri::MesleklerProvider &p) -> QCoro::Task<RestResult> {
            // The provider comes in as a parameter, because parameters live in the coroutine's
            // frame while captures live in the lambda object.
            try {
                QCoro::Task<RestResult> call = p.deleteMeslek(QString());
                co_return co_await std::move(call);
            } catch (const core::ApiException &error) {
                // The prefix tells a thrown error from a failure returned in the ordinary way,
                // which would fail the check below.
                co_return RestResult::failure(QStringLiteral("thrown: ") + error.message());
            }
        }(professions));
    QVERIFY(thrown && thrown->messageOr(QString()).startsWith(QStringLiteral("thrown: ")));
    // Covers the seven calls of the list and deleteMeslek(): the peer has seen none of them.
    QCOMPARE(m_peer->requests().size(), before);
}

// The two saving bodies are compared byte for byte, which fixes key order, spacing and explicit
// nulls all at once.
void TestCustomerBodies::fieldAndRuleBodies()
{
    MusteriProvider provider;
    // The three flags arrive in argument order as "isRequired", "requiredForIndividual" and
    // "requiredForCompany". The absent branch is sent as null, not left out.
    QVERIFY(send(provider.updateRequiredFieldConfig(std::nullopt, QStringLiteral("gsm_no"), true,
                                                    true, false))
                .success);
    QCOMPARE(last().method, QByteArray("PATCH"));
    QCOMPARE(last().target, (kBase + QStringLiteral("/musteri/update-required-field")).toUtf8());
    QCOMPARE(last().body,
             QByteArray(R"({"fieldKey":"gsm_no","isRequired":true,"requiredForIndividual":true,)"
                        R"("requiredForCompany":false,"branchId":null})"));

    // Only some members are set. The expected body shows what the others hold by default: active,
    // shown for individuals and companies, not required, and null for the id and the texts.
    musteri::CustomField field;
    field.fieldKey = QStringLiteral("beden");
    field.fieldLabel = QStringLiteral("Beden");
    field.type = musteri::CustomFieldType::dropdown;
    field.order = 20;
    // The option takes its value first and its label second, while the body writes the label
    // first.
    field.options =
        QList<musteri::CustomFieldOption>{{QStringLiteral("s"), QStringLiteral("Small")}};
    field.branchId = QStringLiteral("subeMerkez");
    // Set although the body has no key for it: only "branchId" is sent.
    field.branchName = QStringLiteral("Merkez");
    QVERIFY(send(provider.saveCustomField(musteri::customFieldSaveBody(field))).success);
    QCOMPARE(last().target, (kBase + QStringLiteral("/musteri/save-custom-field")).toUtf8());
    QCOMPARE(
        last().body,
        QByteArray(R"({"objectId":null,"fieldKey":"beden","fieldLabel":"Beden",)"
                   R"("fieldType":"dropdown","isRequired":false,"order":20,)"
                   R"("options":[{"label":"Small","value":"s"}],"placeholder":null,)"
                   R"("validationRegex":null,"validationMessage":null,"isActive":true,)"
                   R"("showForIndividual":true,"showForCompany":true,"branchId":"subeMerkez"})"));

    QVERIFY(send(provider.deleteCustomField(QStringLiteral("cf1"))).success);
    QCOMPARE(last().method, QByteArray("DELETE"));
    QCOMPARE(last().target, (kBase + QStringLiteral("/musteri/delete-custom-field/cf1")).toUtf8());
}

void TestCustomerBodies::listQueries()
{
    MusteriProvider provider;
    // Splits the latest target at its question mark. A target without one yields an empty query,
    // and path() then returns it whole.
    auto query = [this] {
        const QByteArray target = last().target;
        const qsizetype mark = target.indexOf('?');
        return QUrlQuery(mark < 0 ? QString() : QString::fromUtf8(target.mid(mark + 1)));
    };
    auto path = [this] {
        const QByteArray target = last().target;
        const qsizetype mark = target.indexOf('?');
        return QString::fromUtf8(mark < 0 ? target : target.left(mark));
    };

    musteri::CustomerListFilter filter;
    // Page size, offset and ascending order, expected below as limit=20, skip=40 and orderBy=ASC.
    filter.paging = {20, 40, true};
    filter.branch = QStringLiteral("subeMerkez");
    filter.sadeceGsmNoIle = QStringLiteral("ok");
    QVERIFY(send(provider.tumMusterileriAl(filter)).success);
    QCOMPARE(path(), kBase + QStringLiteral("/musteri/tumu"));
    const QUrlQuery tumu = query();
    QCOMPARE(tumu.queryItemValue(QStringLiteral("limit")), QStringLiteral("20"));
    QCOMPARE(tumu.queryItemValue(QStringLiteral("skip")), QStringLiteral("40"));
    QCOMPARE(tumu.queryItemValue(QStringLiteral("orderBy")), QStringLiteral("ASC"));
    QCOMPARE(tumu.queryItemValue(QStringLiteral("personeliDahilEt")), QStringLiteral("no"));
    QCOMPARE(tumu.queryItemValue(QStringLiteral("sadeceGsmNoIle")), QStringLiteral("ok"));
    QCOMPARE(tumu.queryItemValue(QStringLiteral("grupId")), QString());
    // queryItemValue() returns an empty text for an empty parameter and for a missing one, so
    // presence is asked for separately.
    QVERIFY(tumu.hasQueryItem(QStringLiteral("startDate")));
    // Parameters without a value are sent empty and count towards the twelve.
    QCOMPARE(tumu.queryItems().size(), 12);

    QVERIFY(send(provider.getSilinenMusteriler(20, 40, QStringLiteral("subeMerkez"),
                                               QStringLiteral("Kadın")))
                .success);
    QCOMPARE(path(), kBase + QStringLiteral("/musteri/silinen-musteriler"));
    QCOMPARE(query().queryItemValue(QStringLiteral("limit")), QStringLiteral("20"));
    QCOMPARE(query().queryItemValue(QStringLiteral("skip")), QStringLiteral("40"));
    // Full decoding turns the percent-encoded bytes back into the letter before comparing.
    QCOMPARE(query().queryItemValue(QStringLiteral("gender"), QUrl::FullyDecoded),
             QStringLiteral("Kadın"));
    // Limit, skip, branch and gender are the whole query of this list.
    QCOMPARE(query().queryItems().size(), 4);

    // The same filter as before, but the group given beside it now fills "grupId", which was empty
    // in the first list.
    QVERIFY(send(provider.gruplardanMusteriler(filter, QStringLiteral("grup1"))).success);
    QCOMPARE(query().queryItemValue(QStringLiteral("grupId")), QStringLiteral("grup1"));

    // Empty criteria send "" under "customFields"; criteria go as one JSON text.
    musteri::CustomerQueryCriteria criteria;
    criteria.branch = QStringLiteral("subeMerkez");
    QVERIFY(send(provider.tumMusterileriSorgula(criteria)).success);
    QCOMPARE(path(), kBase + QStringLiteral("/musteri/tumu-sorgula"));
    QVERIFY(query().hasQueryItem(QStringLiteral("customFields")));
    QCOMPARE(query().queryItemValue(QStringLiteral("customFields")), QString());
    QCOMPARE(query().queryItemValue(QStringLiteral("antrenorId")), QString());
    // Without a chosen order the criteria ask for descending, unlike the filter above, which was
    // set to ascending.
    QCOMPARE(query().queryItemValue(QStringLiteral("orderBy")), QStringLiteral("DESC"));
    criteria.customFields = QJsonObject{{QStringLiteral("boy"), 180}};
    QVERIFY(send(provider.tumMusterileriSorgula(criteria)).success);
    QCOMPARE(query().queryItemValue(QStringLiteral("customFields"), QUrl::FullyDecoded),
             QStringLiteral(R"({"boy":180})"));

    // The filter lists send no query at all.
    QVERIFY(send(provider.musteriGruplari()).success);
    // The whole target is compared, so even a bare question mark at its end would fail.
    QCOMPARE(last().target, (kBase + QStringLiteral("/musteri/gruplar")).toUtf8());
    QVERIFY(send(provider.meslekler()).success);
    QCOMPARE(last().target, (kBase + QStringLiteral("/musteri/meslekler")).toUtf8());

    QVERIFY(send(provider.crmInitCreateCustomer(QStringLiteral("subeMerkez"))).success);
    QCOMPARE(last().target,
             (kBase +
              QStringLiteral("/crm/potansiyel/yeni-potansiyel-musteri-hazirla?branch=subeMerkez"))
                 .toUtf8());
}

// A create the server accepted without telling the new record's id comes back as a failure the
// form shows; a CRM prospect without representative or lead category sends nothing.
void TestCustomerBodies::createWithoutObjectId()
{
    musteri::NewCustomerNotifier state;
    fillPerson(state);
    // The answer looks like a success in both its status and its flag. Only the "objectId" is
    // missing.
    m_peer->setAnswer(200, R"({"success":true,"result":{"nameSurname":"AYŞE YILMAZ"}})");
    const RestResult silent = send(state.createCustomer());
    QVERIFY(!silent.success);
    QCOMPARE(silent.messageOr(QString()),
             QStringLiteral("Kayıt oluşturuldu ancak sunucu kayıt numarasını göndermedi."));

    m_peer->setAnswer(200,
                      R"({"success":true,"result":{"objectId":"uyeYeni","nameSurname":"AYŞE"}})");
    const RestResult created = send(state.createCustomer());
    QVERIFY(created.success);
    QCOMPARE(created.result.toObject().value(QStringLiteral("objectId")).toString(),
             QStringLiteral("uyeYeni"));
    // One request for each create: the one without an id was not repeated.
    QCOMPARE(m_peer->requests().size(), 2);

    // From here on the checks before sending are tested on the same filled form, first the
    // representative and then the lead category.
    state.isCrm = true;
    state.isCompany = true; // refused for companies as well
    state.selectedTemsilci.reset();
    const RestResult noAgent = send(state.createCustomer());
    QCOMPARE(noAgent.messageOr(QString()), core::Lang::txt(QStringLiteral("temsilci_secin")));
    // Put back so that the missing lead category is the only reason left to refuse.
    state.selectedTemsilci = rec(QStringLiteral("_User"), QStringLiteral("temsilci1"));
    state.selectedCategory.reset();
    const RestResult noLead = send(state.createCustomer());
    QCOMPARE(noLead.messageOr(QString()), core::Lang::txt(QStringLiteral("lead_kategori_secin")));
    // Still the two creates from above, so neither refusal reached the peer.
    QCOMPARE(m_peer->requests().size(), 2);
}

void TestCustomerBodies::countAndProfessionLog()
{
    MusteriProvider provider;
    m_peer->setAnswer(200, R"({"success":true,"result":{"totalCount":42}})");
    // The letter "Ç" is not ASCII, so this call also checks that the search text survives the
    // encoding.
    const std::optional<report::CompactReply> letter =
        awaitWithin(provider.azMusterileriAl(QStringLiteral("subeMerkez"), QStringLiteral("Ç")));
    QVERIFY(letter && letter->result.success);
    // The server sends a number, but the provider keeps the count as text.
    QCOMPARE(provider.totalCount, QStringLiteral("42"));
    QCOMPARE(QUrlQuery(QString::fromUtf8(last().target.mid(last().target.indexOf('?') + 1)))
                 .queryItemValue(QStringLiteral("str"), QUrl::FullyDecoded),
             QStringLiteral("Ç"));
    m_peer->setAnswer(500, R"({"error":"Sunucu hatası"})");
    const std::optional<report::CompactReply> failed =
        awaitWithin(provider.azMusterileriAl(QStringLiteral("subeMerkez"), QStringLiteral("A")));
    QVERIFY(failed && !failed->result.success);
    // A failed call does not keep the earlier 42: the count becomes the literal text "null".
    QCOMPARE(provider.totalCount, QStringLiteral("null"));

    // Has to exist before the calls whose log lines are looked for below.
    testsupport::LogCapture log;
    musteri::MesleklerProvider professions;
    m_peer->setAnswer(400, R"({"error":"Meslek kullanımda"})");
    // Declared outside the coroutine, which fills it through a pointer, so the message can be read
    // after the coroutine has ended.
    QString thrown;
    const std::optional<RestResult> outcome =
        awaitWithin([](musteri::MesleklerProvider &p, QString *text) -> QCoro::Task<RestResult> {
            try {
                QCoro::Task<RestResult> call = p.deleteMeslek(QStringLiteral("meslek1"));
                co_return co_await std::move(call);
            } catch (const core::ApiException &error) {
                *text = error.message();
                // The message has already left through the pointer, so this value shows only that
                // the call finished in time.
                co_return RestResult();
            }
        }(professions, &thrown));
    QVERIFY(outcome);
    QCOMPARE(thrown, QStringLiteral("Meslek kullanımda"));
    QVERIFY(log.contains(QStringLiteral("Meslek Silme Hatası: Meslek kullanımda")));

    // Serves both the delete and the add that follow. After the refusal above, the same provider
    // is used again.
    m_peer->setAnswer(200, R"({"success":true})");
    QVERIFY(send(professions.deleteMeslek(QStringLiteral("meslek1"))).success);
    QVERIFY(log.contains(QStringLiteral("Meslek Silme Başarılı")));
    QCOMPARE(last().target, (kBase + QStringLiteral("/musteri/meslek/sil/meslek1")).toUtf8());
    QVERIFY(send(professions.addMeslek(QStringLiteral("Mimar"))).success);
    QVERIFY(log.contains(QStringLiteral("yanıt burda : ")));
    // The whole object is compared, so a second key beside "name" would fail.
    QCOMPARE(bodyOf(last()), (QJsonObject{{QStringLiteral("name"), QStringLiteral("Mimar")}}));
}

// Supplies main() with an application object. The moc file is included after it because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestCustomerBodies)
#include "tst_customer_bodies.moc"
