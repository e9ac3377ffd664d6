// The customer form's own rules, without a server: the validation in its fixed order with its
// literal messages, the e-mail test, the custom-field and rule models read from JSON, the
// values collected for the request body, and the required marks of the labels.

#include "module/musteri/model/custom_field.h"
#include "module/musteri/model/required_field_config.h"
#include "module/musteri/notifier/customer_notifier.h"
#include "widget/model/text_controller.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <functional>
#include <memory>

using musteri::CustomerNotifier;
using musteri::CustomField;
using musteri::CustomFieldType;
using musteri::RequiredFieldConfig;

namespace {

// With the defaults, rule(key) binds a person and a company alike; pass the flags to narrow it to
// one account type. The config is filled in memory and not read from JSON, so objectId stays
// unset.
RequiredFieldConfig rule(const QString &key, bool isRequired = true, bool forIndividual = true,
                         bool forCompany = true)
{
    RequiredFieldConfig config;
    config.fieldKey = key;
    config.isRequired = isRequired;
    config.requiredForIndividual = forIndividual;
    config.requiredForCompany = forCompany;
    return config;
}

// The id doubles as the name, so one argument is enough to make a selection that can be told
// apart.
core::ServerRecord record(const QString &className, const QString &id)
{
    return core::ServerRecord(
        className, QJsonObject{{QStringLiteral("objectId"), id}, {QStringLiteral("name"), id}});
}

// Malformed text gives an empty object instead of an error, so a typo in a fixture shows up as a
// field or rule made of defaults. Keep the literals valid JSON.
QJsonObject parse(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// A form state with a branch, ready for one case.
std::unique_ptr<CustomerNotifier> form(bool withBranch = true)
{
    auto state = std::make_unique<CustomerNotifier>();
    // The branch is asked for before any rule. Without one a case ends at the branch message,
    // whatever else it sets up.
    if (withBranch)
        state->selectedBranch = record(QStringLiteral("Sube"), QStringLiteral("b1"));
    return state;
}

// Writes straight into the rule map and clears nothing, so calls add up within one case. A
// repeated key replaces the earlier rule.
void require(CustomerNotifier &state, std::initializer_list<RequiredFieldConfig> rules)
{
    for (const RequiredFieldConfig &config : rules)
        state.requiredFieldConfigs.insert(config.fieldKey, config);
}

// Adds custom fields as a branch reply would bring them (inputs created for text-like kinds).
void fields(CustomerNotifier &state, std::initializer_list<const char *> jsons)
{
    QJsonArray array;
    for (const char *json : jsons)
        array.append(parse(json));
    // This replaces the whole field list and drops the inputs and values of the previous one. Call
    // it once per case, before typeInto or a direct write to customFieldValues.
    state.replaceCustomFields(array);
}

// Works for fields that own a text input. Checkbox and drop-down values go into customFieldValues
// directly.
void typeInto(CustomerNotifier &state, const QString &key, const QString &text)
{
    // Guards the next line, which would dereference a null controller for an unknown key. A
    // failure here returns from this helper alone: the test is marked failed, but its caller
    // carries on.
    QVERIFY2(state.customFieldControllers.contains(key), qPrintable(key));
    state.customFieldControllers.value(key)->setText(text);
}

// One row of the validation table: how to prepare a fresh form and the outcome wanted from it.
struct ValidationCase
{
    const char *name;
    std::function<void(CustomerNotifier &)> setUp;
    // An empty optional means the form passes; otherwise this is the complete message, compared
    // literally.
    std::optional<QString> expected;
    bool withBranch = true;
};

} // namespace

// Qt Test runs the private slots in the order declared, and a slot with the _data suffix fills the
// table for the slot it is named after. Every test builds its own notifier, so none depends on
// what another left behind.
class TestCustomerModel : public QObject
{
    Q_OBJECT

private slots:
    void validateRequiredFields();
    void everyEditableRuleIsEnforced();
    void isValidEmail_data();
    void isValidEmail();
    void customFieldFromJson();
    void customFieldFormatErrors_data();
    void customFieldFormatErrors();
    void parseBool_data();
    void parseBool();
    void customFieldsData();
    void fieldLabelFollowsAccountType();
    void requiredFieldConfigJson();
    void replacingFieldsAndRules();
};

// Runs each row on its own form and compares the one message returned. Since validation reports
// the first failure it meets, rows that break two rules at once pin the order of the checks.
void TestCustomerModel::validateRequiredFields()
{
    // Shared by several rows. Being static, it can be used inside the lambdas without a capture.
    static const char *const checkbox =
        R"({"fieldKey":"kvkk","fieldLabel":"KVKK Onayı","fieldType":"checkbox","isRequired":true})";
    const QList<ValidationCase> cases{
        {"no branch, no rules", [](CustomerNotifier &) {}, QStringLiteral("Şube seçimi zorunludur"),
         false},
        {"no branch, every input filled",
         [](CustomerNotifier &s) { s.adController->setText(QStringLiteral("ALİ")); },
         QStringLiteral("Şube seçimi zorunludur"), false},
        {"empty rules pass an empty form", [](CustomerNotifier &) {}, std::nullopt},
        {"rule not required, both flags set",
         [](CustomerNotifier &s) { require(s, {rule(QStringLiteral("ad"), false)}); },
         std::nullopt},
        {"rule without account flags binds a company",
         [](CustomerNotifier &s) {
             s.isCompany = true;
             // The JSON names no account type. Both flags then default to true, so the rule binds
             // this company as well, and the message takes the company wording instead of "Ad
             // zorunludur".
             const auto read =
                 RequiredFieldConfig::fromJson(parse(R"({"fieldKey":"ad","isRequired":true})"));
             s.requiredFieldConfigs.insert(QStringLiteral("ad"), *read);
         },
         QStringLiteral("Yetkili adı zorunludur")},
        {"person first name", [](CustomerNotifier &s) { require(s, {rule(QStringLiteral("ad"))}); },
         QStringLiteral("Ad zorunludur")},
        {"blank counts as empty",
         [](CustomerNotifier &s) {
             require(s, {rule(QStringLiteral("ad"))});
             // Three spaces trim to nothing, so the input counts as unfilled.
             s.adController->setText(QStringLiteral("   "));
         },
         QStringLiteral("Ad zorunludur")},
        {"company surname",
         [](CustomerNotifier &s) {
             s.isCompany = true;
             // The same key has two wordings: a company is asked for the surname of its authorised
             // person.
             require(s, {rule(QStringLiteral("soyad"))});
         },
         QStringLiteral("Yetkili soyadı zorunludur")},
        {"company name comes first",
         [](CustomerNotifier &s) {
             s.isCompany = true;
             // The rule for the first name is listed first, yet the company name is reported: the
             // order belongs to the validation and not to the order of insertion.
             require(s, {rule(QStringLiteral("ad")), rule(QStringLiteral("companyName"))});
         },
         QStringLiteral("İşletme adı zorunludur")},
        {"company name never asked of a person",
         [](CustomerNotifier &s) { require(s, {rule(QStringLiteral("companyName"))}); },
         std::nullopt},
        {"person-only rules skip a company",
         [](CustomerNotifier &s) {
             s.isCompany = true;
             // All four rules carry requiredForCompany = true and the form is empty, but a company
             // still passes. The validation itself ties these keys to persons, whatever the flags
             // say.
             require(s, {rule(QStringLiteral("dogum_tarih")), rule(QStringLiteral("kan_grubu")),
                         rule(QStringLiteral("unvan")), rule(QStringLiteral("vatandaslik_no"))});
         },
         std::nullopt},
        {"tax number for a company",
         [](CustomerNotifier &s) {
             s.isCompany = true;
             // Both inputs are empty; the number is reported before the tax office.
             require(s, {rule(QStringLiteral("vergi_no")), rule(QStringLiteral("vergi_daire"))});
         },
         QStringLiteral("Vergi numarası zorunludur")},
        {"tax number not asked of a person",
         [](CustomerNotifier &s) { require(s, {rule(QStringLiteral("vergi_no"))}); }, std::nullopt},
        {"shipping address of a company",
         [](CustomerNotifier &s) {
             s.isCompany = true;
             require(s, {rule(QStringLiteral("adres"))});
         },
         QStringLiteral("Sevk adresi zorunludur")},
        {"required only for companies spares a person",
         [](CustomerNotifier &s) {
             // The flags read: required, not for persons, for companies. A new form is a person's,
             // so the empty mobile number passes.
             require(s, {rule(QStringLiteral("gsm_no"), true, false, true)});
         },
         std::nullopt},
        {"order: mobile before e-mail",
         [](CustomerNotifier &s) {
             // Again listed in reverse, to show that the mobile number is checked first.
             require(s, {rule(QStringLiteral("eposta")), rule(QStringLiteral("gsm_no"))});
         },
         QStringLiteral("GSM numarası zorunludur")},
        {"optional e-mail is not tested",
         [](CustomerNotifier &s) { s.epostaController->setText(QStringLiteral("yok")); },
         std::nullopt},
        {"required e-mail empty",
         [](CustomerNotifier &s) { require(s, {rule(QStringLiteral("eposta"))}); },
         QStringLiteral("E-posta zorunludur")},
        {"required e-mail invalid",
         [](CustomerNotifier &s) {
             require(s, {rule(QStringLiteral("eposta"))});
             // There is no dot after the @, so the text is filled but fails the address test and
             // gets the second of the two e-mail messages.
             s.epostaController->setText(QStringLiteral("ali@veli"));
         },
         QStringLiteral("Geçerli bir e-posta adresi giriniz")},
        {"required e-mail valid",
         [](CustomerNotifier &s) {
             require(s, {rule(QStringLiteral("eposta"))});
             // The outer spaces are ignored, so a padded address is accepted.
             s.epostaController->setText(QStringLiteral(" ali@veli.com.tr "));
         },
         std::nullopt},
        {"group selection",
         [](CustomerNotifier &s) {
             require(s, {rule(QStringLiteral("meslek")), rule(QStringLiteral("musteri_grubu"))});
             // The profession is filled, so its rule passes and the check moves on to the missing
             // group.
             s.selectedMeslek = record(QStringLiteral("Meslekler"), QStringLiteral("m1"));
         },
         QStringLiteral("Müşteri grubu zorunludur")},
        {"last fixed rule",
         [](CustomerNotifier &s) { require(s, {rule(QStringLiteral("baglanti_id"))}); },
         QStringLiteral("Bağlantı ID zorunludur")},
        {"registry number is never refused",
         [](CustomerNotifier &s) { require(s, {rule(QStringLiteral("sicil_id"))}); }, std::nullopt},
        {"required checkbox never ticked", [](CustomerNotifier &s) { fields(s, {checkbox}); },
         QStringLiteral("KVKK Onayı zorunludur")},
        {"required checkbox holding a text",
         [](CustomerNotifier &s) {
             fields(s, {checkbox});
             // The text "true" is not a tick. Validation wants the JSON boolean, although
             // parseCustomFieldBool would read the same text as true.
             s.customFieldValues.insert(QStringLiteral("kvkk"), QStringLiteral("true"));
         },
         QStringLiteral("KVKK Onayı zorunludur")},
        {"required checkbox ticked",
         [](CustomerNotifier &s) {
             fields(s, {checkbox});
             s.customFieldValues.insert(QStringLiteral("kvkk"), true);
         },
         std::nullopt},
        {"required drop-down cleared",
         [](CustomerNotifier &s) {
             fields(
                 s,
                 {R"({"fieldKey":"beden","fieldLabel":"Beden","fieldType":"dropdown","isRequired":true})"});
             // A cleared choice leaves its key in the map with a null value. Presence of the key
             // must therefore not count as an answer.
             s.customFieldValues.insert(QStringLiteral("beden"), QJsonValue::Null);
         },
         QStringLiteral("Beden zorunludur")},
        {"fixed rules before custom fields",
         [](CustomerNotifier &s) {
             fields(s, {checkbox});
             // Both the checkbox and the fixed rule are unmet; the fixed one is reported even
             // though it was added second.
             require(s, {rule(QStringLiteral("detay"))});
         },
         QStringLiteral("Detay zorunludur")},
        {"required field hidden for persons is not tested",
         [](CustomerNotifier &s) {
             // The form is a person's, so showForIndividual = false hides the field. Its
             // isRequired flag must not block a save over an input the user cannot see.
             fields(
                 s,
                 {R"({"fieldKey":"vkn","fieldLabel":"VKN","isRequired":true,"showForIndividual":false})"});
         },
         std::nullopt},
        {"inactive required field is not tested",
         [](CustomerNotifier &s) {
             fields(s, {R"({"fieldKey":"x","fieldLabel":"X","isRequired":true,"isActive":false})"});
         },
         std::nullopt},
        {"required text empty",
         [](CustomerNotifier &s) {
             fields(s, {R"({"fieldKey":"lakap","fieldLabel":"Lakap","isRequired":true})"});
             // With no fieldType given the field is a text one, and two spaces count as empty just
             // as in the fixed inputs.
             typeInto(s, QStringLiteral("lakap"), QStringLiteral("  "));
         },
         QStringLiteral("Lakap zorunludur")},
        {"pattern searched, not matched whole",
         [](CustomerNotifier &s) {
             fields(
                 s,
                 {R"({"fieldKey":"kod","fieldLabel":"Kod","isRequired":true,"validationRegex":"[0-9]","validationMessage":"Rakam girin"})"});
             // The pattern [0-9] has no anchors, so finding the 1 in "abc1" is enough. A stored
             // pattern that must cover the whole text needs ^ and $.
             typeInto(s, QStringLiteral("kod"), QStringLiteral("abc1"));
         },
         std::nullopt},
        {"anchored pattern refuses a mixed text",
         [](CustomerNotifier &s) {
             fields(
                 s,
                 {R"({"fieldKey":"kod","fieldLabel":"Kod","isRequired":true,"validationRegex":"^[0-9]+$","validationMessage":"Yalnızca rakam"})"});
             // With anchors the trailing "a" breaks the match, and the field's own
             // validationMessage is returned as it stands.
             typeInto(s, QStringLiteral("kod"), QStringLiteral("12a"));
         },
         QStringLiteral("Yalnızca rakam")},
        {"anchored pattern takes digits, trimmed",
         [](CustomerNotifier &s) {
             fields(
                 s,
                 {R"({"fieldKey":"kod","fieldLabel":"Kod","isRequired":true,"validationRegex":"^[0-9]+$"})"});
             // " 123 " could not match ^[0-9]+$ with its spaces, so the text is trimmed before the
             // pattern is applied.
             typeInto(s, QStringLiteral("kod"), QStringLiteral(" 123 "));
         },
         std::nullopt},
        {"pattern without a message",
         [](CustomerNotifier &s) {
             fields(
                 s,
                 {R"({"fieldKey":"kod","fieldLabel":"Kod","isRequired":true,"validationRegex":"^[0-9]+$"})"});
             // Without a validationMessage the text is built from the label: "Kod" gives "Kod
             // geçerli değil".
             typeInto(s, QStringLiteral("kod"), QStringLiteral("x"));
         },
         QStringLiteral("Kod geçerli değil")},
        {"optional field never pattern-tested",
         [](CustomerNotifier &s) {
             fields(
                 s,
                 {R"({"fieldKey":"kod","fieldLabel":"Kod","validationRegex":"^[0-9]+$","validationMessage":"Yalnızca rakam"})"});
             // "harf" would fail the pattern, but the field is not required, so the pattern is not
             // consulted.
             typeInto(s, QStringLiteral("kod"), QStringLiteral("harf"));
         },
         std::nullopt},
        {"stored pattern that does not compile",
         [](CustomerNotifier &s) {
             fields(
                 s,
                 {R"({"fieldKey":"kod","fieldLabel":"Kod","isRequired":true,"validationRegex":"([0-9"})"});
             // The group and the bracket in "([0-9" are never closed. The form is then refused
             // with a message about the pattern itself, so a faulty stored pattern neither lets
             // every text through nor blames the user's input.
             typeInto(s, QStringLiteral("kod"), QStringLiteral("12"));
         },
         QStringLiteral("Kod alanının doğrulama deseni geçersiz")},
        {"non-numeric number field",
         [](CustomerNotifier &s) {
             fields(s, {R"({"fieldKey":"boy","fieldLabel":"Boy","fieldType":"number"})"});
             // The number check differs from the pattern check in that it also covers optional
             // fields. A decimal comma does not parse, so "1,80" is refused.
             typeInto(s, QStringLiteral("boy"), QStringLiteral("1,80"));
         },
         QStringLiteral("Boy bir sayı olmalıdır")},
        {"decimal number field",
         [](CustomerNotifier &s) {
             fields(
                 s,
                 {R"({"fieldKey":"boy","fieldLabel":"Boy","fieldType":"number","isRequired":true})"});
             // The dot is the decimal mark accepted, and the spaces around the number are trimmed
             // first.
             typeInto(s, QStringLiteral("boy"), QStringLiteral(" 1.80 "));
         },
         std::nullopt},
    };
    for (const ValidationCase &c : cases) {
        // A new form for each row keeps the rules, inputs and account type of one case out of the
        // next.
        std::unique_ptr<CustomerNotifier> state = form(c.withBranch);
        c.setUp(*state);
        const std::optional<QString> message = state->validateRequiredFields();
        // Two empty optionals compare equal, which is how a passing form is matched. The first
        // mismatch ends the test, so the row's name goes into the message to tell which case
        // failed.
        QVERIFY2(message == c.expected,
                 qPrintable(QStringLiteral("%1: got \"%2\", wanted \"%3\"")
                                .arg(QString::fromLatin1(c.name),
                                     message.value_or(QStringLiteral("none")),
                                     c.expected.value_or(QStringLiteral("none")))));
    }
}

// Each rule the fields page offers refuses an empty form for some account type, and no longer
// once its input is filled (a rule key the validation forgot would let the form through).
void TestCustomerModel::everyEditableRuleIsEnforced()
{
    // The size and both ends of the list are pinned, so adding, dropping or moving an outer key
    // must be followed here.
    QCOMPARE(musteri::editableRuleKeys().size(), 22);
    QCOMPARE(musteri::editableRuleKeys().first(), QStringLiteral("dogum_tarih"));
    QCOMPARE(musteri::editableRuleKeys().last(), QStringLiteral("baglanti_id"));
    for (const QString &key : musteri::editableRuleKeys()) {
        bool refused = false;
        // Both account types are tried because some rules bind just one: companyName never refuses
        // a person, and dogum_tarih never refuses a company.
        for (const bool company : {false, true}) {
            std::unique_ptr<CustomerNotifier> state = form();
            state->isCompany = company;
            // The form has a branch, no custom fields and this single rule, so a message can come
            // from nothing but this key.
            require(*state, {rule(key)});
            refused = refused || state->validateRequiredFields().has_value();
        }
        // A key whose rule validation does not refuse, such as sicil_id, would fail here if it
        // were listed as editable.
        QVERIFY2(refused, qPrintable(key));
    }
}

// The column names and types must match the QFETCH lines of isValidEmail, which look them up by
// name at run time.
void TestCustomerModel::isValidEmail_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("dots and hyphens, several labels")
        << QStringLiteral("ali.veli-x@posta.example.com.tr") << true;
    // The test trims by itself, so callers need not do so first.
    QTest::newRow("surrounding spaces") << QStringLiteral("  a_b@x.io  ") << true;
    QTest::newRow("capitals") << QStringLiteral("ALI@VELI.CO") << true;
    QTest::newRow("hyphenated domain") << QStringLiteral("a@my-club.com") << true;
    // The last label needs at least two letters: "c" is too short, while "io" and "CO" in the rows
    // above pass.
    QTest::newRow("one-letter last label") << QStringLiteral("a@b.c") << false;
    QTest::newRow("no dot after @") << QStringLiteral("a@bcom") << false;
    QTest::newRow("space inside") << QStringLiteral("a b@c.com") << false;
    QTest::newRow("Turkish letter in local part") << QStringLiteral("ayşe@x.com") << false;
    QTest::newRow("Turkish letter in domain") << QStringLiteral("a@kulüp.com") << false;
    // An accented letter from Latin-1 is refused like the Turkish ones, so the letters accepted
    // are the ASCII ones.
    QTest::newRow("Latin-1 letter") << QStringLiteral("é@x.com") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("no local part") << QStringLiteral("@x.com") << false;
    QTest::newRow("empty label") << QStringLiteral("a@.com") << false;
    QTest::newRow("two @") << QStringLiteral("a@b@c.com") << false;
}

void TestCustomerModel::isValidEmail()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    // A static call: the address test needs no form state.
    QCOMPARE(CustomerNotifier::isValidEmail(text), valid);
}

void TestCustomerModel::customFieldFromJson()
{
    // Only key and label: an active, optional text field for everyone, order 0, no branch.
    std::optional<CustomField> plain =
        CustomField::fromJson(parse(R"({"fieldKey":"lakap","fieldLabel":"Lakap"})"));
    // Must come before the checks below, which dereference the optional.
    QVERIFY(plain);
    QCOMPARE(plain->type, CustomFieldType::text);
    QVERIFY(plain->isActive && !plain->isRequired);
    QVERIFY(plain->showForIndividual && plain->showForCompany);
    QCOMPARE(plain->order, 0);
    // Optional members stay unset when missing, which is distinct from being set to an empty text.
    QVERIFY(!plain->options && !plain->branchId && !plain->objectId && !plain->placeholder);
    QCOMPARE(plain->fieldKey, QStringLiteral("lakap"));

    // Nulls read as missing; an empty object gives empty texts.
    std::optional<CustomField> nulls = CustomField::fromJson(
        parse(R"({"fieldType":null,"isActive":null,"options":null,"objectId":null})"));
    // A null isActive takes the default true and does not read as false; a null objectId stays
    // unset.
    QVERIFY(nulls && nulls->isActive && !nulls->objectId && nulls->fieldKey.isEmpty());

    // Kinds by exact name only.
    const QList<std::pair<const char *, CustomFieldType>> kinds{
        {R"({"fieldType":"dropdown"})", CustomFieldType::dropdown},
        {R"({"fieldType":"email"})", CustomFieldType::email},
        {R"({"fieldType":"Dropdown"})", CustomFieldType::text},
        {R"({"fieldType":"NUMBER"})", CustomFieldType::text},
        {R"({"fieldType":"textarea"})", CustomFieldType::text},
    };
    // An unknown kind, or one with other capitals, falls back to text and the field is still read.
    // A fieldType that is not text at all is refused instead, as the format error rows show.
    for (const auto &[json, kind] : kinds)
        QCOMPARE(CustomField::fromJson(parse(json))->type, kind);
    // This form carries the type name as a prefix, unlike the bare word read from JSON.
    QCOMPARE(musteri::customFieldTypeText(CustomFieldType::phone),
             QStringLiteral("CustomFieldType.phone"));

    // Options: a list is read in order, anything else is none.
    std::optional<CustomField> withOptions = CustomField::fromJson(parse(
        R"({"fieldType":"dropdown","options":[{"value":"s","label":"Small"},{"label":"Medium"}]})"));
    QVERIFY(withOptions && withOptions->options);
    QCOMPARE(withOptions->options->size(), 2);
    QCOMPARE(withOptions->options->at(0).label, QStringLiteral("Small"));
    // An option without a value is kept, with an empty text in its place.
    QCOMPARE(withOptions->options->at(1).value, QString());
    // Options of the wrong shape are dropped without failing the field. A real list holding a bad
    // element does fail it, as the format error rows show.
    QVERIFY(!CustomField::fromJson(parse(R"({"options":{"value":"s"}})"))->options);
    QVERIFY(!CustomField::fromJson(parse(R"({"options":"s,m,l"})"))->options);

    // Any identifier takes its text form.
    QCOMPARE(CustomField::fromJson(parse(R"({"objectId":12})"))->objectId, QStringLiteral("12"));

    // Written and read back, a full field is the same field.
    CustomField full = *withOptions;
    // The values set from here on differ from the defaults, so a member forgotten by toJson or
    // fromJson would come back as its default and break the comparison.
    full.objectId = QStringLiteral("cf1");
    full.branchId = QStringLiteral("b1");
    full.branchName = QStringLiteral("Merkez");
    full.validationRegex = QStringLiteral("^[a-z]+$");
    full.order = 30;
    full.showForCompany = false;
    QCOMPARE(CustomField::fromJson(full.toJson()), std::optional<CustomField>(full));
    // A missing key would read as undefined, for which isNull is false. This therefore proves that
    // an unset placeholder is written out as an explicit null.
    QVERIFY(full.toJson().value(QStringLiteral("placeholder")).isNull());
}

// Each row holds one wrongly typed member and the key that the error text must name.
void TestCustomerModel::customFieldFormatErrors_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("key");
    QTest::newRow("flag as text") << QStringLiteral(R"({"isRequired":"true"})")
                                  << QStringLiteral("isRequired");
    // Flags take JSON booleans alone: 1 is refused here, although parseCustomFieldBool accepts
    // nonzero numbers.
    QTest::newRow("flag as number")
        << QStringLiteral(R"({"isActive":1})") << QStringLiteral("isActive");
    QTest::newRow("order as text") << QStringLiteral(R"({"order":"3"})") << QStringLiteral("order");
    // A fractional order is an error and is not rounded to 2 or 3.
    QTest::newRow("order not whole")
        << QStringLiteral(R"({"order":2.5})") << QStringLiteral("order");
    QTest::newRow("label as number")
        << QStringLiteral(R"({"fieldLabel":5})") << QStringLiteral("fieldLabel");
    QTest::newRow("type as number")
        << QStringLiteral(R"({"fieldType":3})") << QStringLiteral("fieldType");
    QTest::newRow("pattern as list")
        << QStringLiteral(R"({"validationRegex":["a"]})") << QStringLiteral("validationRegex");
    QTest::newRow("option not an object")
        << QStringLiteral(R"({"options":["s"]})") << QStringLiteral("options");
    // The error names the inner member "value", not the list around it.
    QTest::newRow("option value as number")
        << QStringLiteral(R"({"options":[{"value":1}]})") << QStringLiteral("value");
}

void TestCustomerModel::customFieldFormatErrors()
{
    QFETCH(QString, json);
    QFETCH(QString, key);
    QString error;
    QVERIFY(!CustomField::fromJson(QJsonDocument::fromJson(json.toUtf8()).object(), &error));
    // Looks for the key alone, so the rest of the error may be reworded freely.
    QVERIFY2(error.contains(key), qPrintable(error));
}

void TestCustomerModel::parseBool_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<bool>("flag");
    QTest::newRow("none") << QJsonValue(QJsonValue::Undefined) << false;
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << false;
    QTest::newRow("true") << QJsonValue(true) << true;
    QTest::newRow("false") << QJsonValue(false) << false;
    QTest::newRow("zero") << QJsonValue(0) << false;
    QTest::newRow("two") << QJsonValue(2) << true;
    // Any number other than zero counts as true, including negatives and fractions.
    QTest::newRow("negative fraction") << QJsonValue(-0.5) << true;
    // Texts are trimmed and compared without regard to case before they are matched to the
    // accepted words.
    QTest::newRow("evet, padded and capitalised") << QJsonValue(QStringLiteral("  EVET ")) << true;
    QTest::newRow("TRUE") << QJsonValue(QStringLiteral("TRUE")) << true;
    QTest::newRow("yes") << QJsonValue(QStringLiteral("yes")) << true;
    QTest::newRow("text 1") << QJsonValue(QStringLiteral("1")) << true;
    QTest::newRow("text 0") << QJsonValue(QStringLiteral("0")) << false;
    QTest::newRow("no") << QJsonValue(QStringLiteral("no")) << false;
    // Texts outside the accepted words are false, so no list of negative words is needed.
    QTest::newRow("hayır") << QJsonValue(QStringLiteral("hayır")) << false;
    // A list is false even when it holds true; its content is not looked at.
    QTest::newRow("list") << QJsonValue(QJsonArray{true}) << false;
    QTest::newRow("object") << QJsonValue(QJsonObject{{QStringLiteral("a"), true}}) << false;
}

void TestCustomerModel::parseBool()
{
    QFETCH(QJsonValue, value);
    QFETCH(bool, flag);
    QCOMPARE(musteri::parseCustomFieldBool(value), flag);
}

// Covers each way a field can enter the request body or stay out of it: numbers, texts, hidden and
// inactive fields, and choices that are null or false.
void TestCustomerModel::customFieldsData()
{
    std::unique_ptr<CustomerNotifier> state = form();
    fields(*state, {
                       R"({"fieldKey":"boy","fieldType":"number","order":1})",
                       R"({"fieldKey":"kilo","fieldType":"number","order":2})",
                       R"({"fieldKey":"yas","fieldLabel":"Yaş","fieldType":"number","order":3})",
                       R"({"fieldKey":"lakap","order":4})",
                       R"({"fieldKey":"not","order":5})",
                       R"({"fieldKey":"vkn","showForIndividual":false,"order":6})",
                       R"({"fieldKey":"eski","isActive":false,"order":7})",
                       R"({"fieldKey":"beden","fieldType":"dropdown","order":8})",
                       R"({"fieldKey":"renk","fieldType":"dropdown","order":9})",
                       R"({"fieldKey":"onay","fieldType":"checkbox","order":10})",
                   });
    QVERIFY(state->getCustomFieldsData().isEmpty()); // untouched form

    // Number fields are trimmed and sent as JSON numbers: "  180 " becomes 180, not "180".
    typeInto(*state, QStringLiteral("boy"), QStringLiteral("  180 "));
    typeInto(*state, QStringLiteral("kilo"), QStringLiteral("72.5"));
    // Not a number, so it cannot be sent as one. The key is missing from the data, and the last
    // check of this test shows the save being stopped.
    typeInto(*state, QStringLiteral("yas"), QStringLiteral("otuz"));
    // A blank text leaves no key at all, not an empty string.
    typeInto(*state, QStringLiteral("lakap"), QStringLiteral("   "));
    typeInto(*state, QStringLiteral("not"), QStringLiteral(" iyi "));
    // Hidden for this person's form but still active, so it is sent. Its kind is text, hence "123"
    // in quotes.
    typeInto(*state, QStringLiteral("vkn"), QStringLiteral("123"));
    // An inactive field has an input too, yet its value is left out of the data.
    typeInto(*state, QStringLiteral("eski"), QStringLiteral("x"));
    state->customFieldValues.insert(QStringLiteral("beden"), QStringLiteral("m"));
    // Null means no choice and is left out, whereas the false on the next line is an answer and is
    // kept.
    state->customFieldValues.insert(QStringLiteral("renk"), QJsonValue::Null);
    state->customFieldValues.insert(QStringLiteral("onay"), false);

    const QJsonObject data = state->getCustomFieldsData();
    // QJsonObject keeps its keys sorted, so the bytes compare reliably and do not follow the
    // fields' order values.
    QCOMPARE(
        QJsonDocument(data).toJson(QJsonDocument::Compact),
        QByteArray(R"({"beden":"m","boy":180,"kilo":72.5,"not":"iyi","onay":false,"vkn":"123"})"));
    // The hidden field's value is collected; the non-number is left out but refused on save.
    QCOMPARE(state->validateRequiredFields(),
             std::optional<QString>(QStringLiteral("Yaş bir sayı olmalıdır")));
}

void TestCustomerModel::fieldLabelFollowsAccountType()
{
    std::unique_ptr<CustomerNotifier> state = form();
    // The mobile number is required for persons only. The address has a rule that is not required,
    // so having a rule does not by itself earn a mark.
    require(*state, {rule(QStringLiteral("gsm_no"), true, true, false),
                     rule(QStringLiteral("adres"), false)});
    QCOMPARE(state->getFieldLabel(QStringLiteral("gsm_no"), QStringLiteral("GSM")),
             QStringLiteral("GSM*"));
    QCOMPARE(state->getFieldLabel(QStringLiteral("adres"), QStringLiteral("Adres")),
             QStringLiteral("Adres"));
    // No rule exists for this key, and the label comes back unchanged.
    QCOMPARE(state->getFieldLabel(QStringLiteral("eposta"), QStringLiteral("E-posta")),
             QStringLiteral("E-posta"));
    // Nothing is reloaded: the label is worked out at each call from the current account type.
    state->isCompany = true;
    QCOMPARE(state->getFieldLabel(QStringLiteral("gsm_no"), QStringLiteral("GSM")),
             QStringLiteral("GSM"));
    // Edits the stored rule in place. The key must already exist, since operator[] would otherwise
    // insert a default rule.
    state->requiredFieldConfigs[QStringLiteral("gsm_no")].requiredForCompany = true;
    QCOMPARE(state->getFieldLabel(QStringLiteral("gsm_no"), QStringLiteral("GSM")),
             QStringLiteral("GSM*"));

    // The visible custom fields follow the account type as well.
    fields(*state, {R"({"fieldKey":"a","showForCompany":false})", R"({"fieldKey":"b"})",
                    R"({"fieldKey":"c","isActive":false})"});
    // For a company "a" is hidden and "c" is inactive, which leaves "b". For a person "a" returns,
    // which makes two.
    QCOMPARE(state->getVisibleCustomFields().size(), 1);
    state->isCompany = false;
    QCOMPARE(state->getVisibleCustomFields().size(), 2);
}

void TestCustomerModel::requiredFieldConfigJson()
{
    std::optional<RequiredFieldConfig> empty = RequiredFieldConfig::fromJson({});
    QVERIFY(empty);
    QVERIFY(!empty->objectId && empty->fieldKey.isEmpty() && !empty->isRequired);
    // Both account flags default to true, but with isRequired false the empty rule still asks
    // nothing of anyone.
    QVERIFY(empty->requiredForIndividual && empty->requiredForCompany);

    std::optional<RequiredFieldConfig> read = RequiredFieldConfig::fromJson(parse(
        R"({"objectId":7,"fieldKey":"gsm_no","isRequired":true,"requiredForCompany":false})"));
    QVERIFY(read);
    QCOMPARE(read->objectId, QStringLiteral("7"));
    // The argument is the account type, true for a company. The person flag is missing from the
    // JSON and so counts as true.
    QVERIFY(read->requiredFor(false) && !read->requiredFor(true));
    QCOMPARE(RequiredFieldConfig::fromJson(read->toJson()), read);
    // The keys come back sorted, so a member added to toJson belongs at its alphabetical place in
    // this list.
    QCOMPARE(read->toJson().keys(),
             (QStringList{QStringLiteral("fieldKey"), QStringLiteral("isRequired"),
                          QStringLiteral("objectId"), QStringLiteral("requiredForCompany"),
                          QStringLiteral("requiredForIndividual")}));

    // Rules are as strict as custom fields: a text or a number in place of a flag, or a numeric
    // key, refuses the whole rule and fills the error.
    for (const char *bad : {R"({"isRequired":"true"})", R"({"requiredForCompany":1})",
                            R"({"requiredForIndividual":"evet"})", R"({"fieldKey":5})"}) {
        QString error;
        QVERIFY2(!RequiredFieldConfig::fromJson(parse(bad), &error), bad);
        QVERIFY(!error.isEmpty());
    }
}

// A branch load brings its whole rule set and field list: nothing of the previous branch stays.
void TestCustomerModel::replacingFieldsAndRules()
{
    std::unique_ptr<CustomerNotifier> state = form();
    state->replaceRequiredFields(QJsonArray{parse(R"({"fieldKey":"ad","isRequired":true})"),
                                            parse(R"({"fieldKey":"gsm_no","isRequired":true})")});
    QCOMPARE(state->requiredFieldConfigs.size(), 2);
    // The second load holds one good rule, one whose flag is a text and one entry that is not an
    // object. The bad entries are skipped and do not stop the good one from loading.
    state->replaceRequiredFields(QJsonArray{parse(R"({"fieldKey":"eposta","isRequired":true})"),
                                            parse(R"({"fieldKey":"x","isRequired":"yes"})"),
                                            QJsonValue(3)});
    // Both the earlier "ad" and "gsm_no" are gone: the load replaces the rules and does not merge
    // them.
    QCOMPARE(state->requiredFieldConfigs.keys(), QList<QString>{QStringLiteral("eposta")});

    // Given as 30, 10, 20 to show that the list is sorted by order. The entry whose order is a
    // text is skipped.
    fields(*state, {R"({"fieldKey":"c","order":30})",
                    R"({"fieldKey":"a","order":10,"fieldType":"checkbox"})",
                    R"({"fieldKey":"b","order":20,"fieldType":"phone"})",
                    R"({"fieldKey":"bad","order":"x"})"});
    QStringList keys;
    for (const CustomField &field : state->customFields)
        keys.append(field.fieldKey);
    QCOMPARE(keys, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    QCOMPARE(state->customFieldControllers.size(), 2); // phone and text; the checkbox has none
    // A value and a typed text are left behind on purpose, so the next load has something to
    // clear.
    state->customFieldValues.insert(QStringLiteral("a"), true);
    typeInto(*state, QStringLiteral("b"), QStringLiteral("+905321112233"));

    fields(*state, {R"({"fieldKey":"d"})"});
    QCOMPARE(state->customFields.size(), 1);
    // The tick stored under "a" must go with its field, or it would linger as a value without a
    // field.
    QVERIFY(state->customFieldValues.isEmpty());
    QCOMPARE(state->customFieldControllers.keys(), QList<QString>{QStringLiteral("d")});
    // The new field starts with an empty input; the phone number typed into "b" is not carried
    // over.
    QVERIFY(state->customFieldControllers.value(QStringLiteral("d"))->text().isEmpty());
}

QTEST_GUILESS_MAIN(TestCustomerModel)
#include "tst_customer_model.moc"
