// The web form document and its client: a new form's eleven settings, stored settings applied
// (an unknown key, an absent field, a custom key no longer offered), the switch rules and quick
// actions, the six checks in their order, the document's keys, kept hidden branches, the public
// address (percent-encoded, only under an http(s) root), and every WebFormApi call on the wire.

#include "module/crm/api/webform/web_form_api.h"
#include "module/crm/model/lead/lead_statistics.h"
#include "module/crm/model/webform/web_form_model.h"
#include "support/client_wire_test.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace testsupport;

namespace {

// Keeps the order of the fields, so a comparison with a key list checks the order as well as the
// content.
QStringList keysOf(const std::vector<crm::WebFormFieldConfig> &fields)
{
    QStringList keys;
    for (const crm::WebFormFieldConfig &field : fields)
        keys.append(field.fieldKey);
    return keys;
}

// Builds one stored setting. An undefined argument leaves its key out, which differs from an empty
// label: "" is inserted and counts as a value.
QJsonObject stored(const char *key, QJsonValue visible, QJsonValue required, QJsonValue label)
{
    QJsonObject entry{{"fieldKey", key}};
    if (!visible.isUndefined())
        entry.insert("visible", visible);
    if (!required.isUndefined())
        entry.insert("required", required);
    if (!label.isUndefined())
        entry.insert("labelOverride", label);
    return entry;
}

// The Undefined type must be named, because a default QJsonValue is null and stored() would insert
// it as a key with a null value.
const QJsonValue kAbsent(QJsonValue::Undefined);

core::ServerRecord idRecord(const char *id)
{
    return core::ServerRecord::fromJson(QJsonObject{{"__className", "X"}, {"objectId", id}});
}

// Adds two custom fields to the standard eleven. Tests reach them by position, 0 for veli_adi and
// 1 for boy_cm, so the order here must stay.
crm::WebFormFields fieldsWithCustom()
{
    crm::WebFormFields fields;
    fields.custom = crm::buildCustomFields(QJsonArray{
        QJsonObject{{"fieldKey", "veli_adi"}, {"fieldLabel", "Veli adı"}, {"fieldType", "text"}},
        QJsonObject{{"fieldKey", "boy_cm"}, {"fieldLabel", "Boy"}, {"fieldType", "number"}}});
    return fields;
}

//! A draft every check lets through, with `fields` having one field shown.
crm::WebFormDraft passingDraft()
{
    // createLead and the category keep their defaults. That is why the "lead" row of checks()
    // needs to change createLead alone to make the category check fail.
    crm::WebFormDraft draft;
    draft.name = QStringLiteral("Form");
    draft.title = QStringLiteral("Başlık");
    draft.sourceId = QStringLiteral("kaynakWeb");
    draft.branchIds = {QStringLiteral("subeMerkez")};
    return draft;
}

} // namespace

Q_DECLARE_METATYPE(QJsonValue)

class TestWebFormModel : public ClientWireTest
{
    Q_OBJECT

private slots:
    // The position of a field is part of the contract: other tests in this class pick fields by
    // index, and the document sends them in this order.
    void newFormHasElevenHiddenFieldsInOrder()
    {
        const crm::WebFormFields fields;
        QCOMPARE(keysOf(fields.standard),
                 (QStringList{"ad", "soyad", "cinsiyet", "dogum_tarih", "gsm_no", "eposta",
                              "vatandaslik_no", "adres", "musteri_grubu", "meslek", "kan_grubu"}));
        // Index 3 is dogum_tarih. The editable label starts out as the field's own label, so an
        // untouched form already shows readable names.
        QCOMPARE(fields.standard.at(3).labelController->text(), QStringLiteral("Doğum Tarihi"));
        QCOMPARE(fields.standard.at(6).label, QStringLiteral("Vatandaşlık No"));
        QCOMPARE(fields.shownCount(), 0);
        QCOMPARE(fields.requiredCount(), 0);
        // The document carries all eleven, hidden ones too, each in its key order.
        const QJsonDocument sent =
            QJsonDocument::fromJson(crm::webFormDocument(passingDraft(), fields).toJson());
        // Parsing the sent text back gives plain JSON, enough for counting entries and reading
        // keys by name.
        const QJsonArray configs = sent.object()["fieldConfigs"].toArray();
        QCOMPARE(configs.size(), 11);
        QCOMPARE(configs.at(10).toObject()["fieldKey"].toString(), QStringLiteral("kan_grubu"));
        // The order of keys inside an entry has to be checked on the raw text, since QJsonObject
        // sorts its keys and would hide a wrong order.
        QVERIFY(crm::webFormDocument(passingDraft(), fields)
                    .toJson()
                    .contains(R"({"fieldKey":"ad","visible":false,"required":false,)"
                              R"("labelOverride":"Ad"})"));
    }

    // Each row applies one stored entry to fresh standard fields and then looks at one field,
    // which in the last two rows is not the one the entry names.
    void storedSettings_data()
    {
        QTest::addColumn<QJsonArray>("stored");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("required");
        QTest::addColumn<QString>("label");
        QTest::newRow("applied") << QJsonArray{stored("gsm_no", true, true, "Cep")} << "gsm_no"
                                 << true << true << "Cep";
        // An entry without values leaves the field hidden and optional, and its default label
        // stays instead of being emptied.
        QTest::newRow("missing values") << QJsonArray{stored("adres", kAbsent, kAbsent, kAbsent)}
                                        << "adres" << false << false << "Adres";
        // An empty label was stored on purpose as far as the data tells, so it replaces "Ad"; only
        // a missing label keeps the default.
        QTest::newRow("cleared label")
            << QJsonArray{stored("ad", true, false, "")} << "ad" << true << false << "";
        // Applying stored settings does not run the switch rules: hidden and required together is
        // a state that setFieldVisible() would not leave behind, yet it is loaded as stored.
        QTest::newRow("required but hidden kept")
            << QJsonArray{stored("eposta", false, true, "E-Posta")} << "eposta" << false << true
            << "E-Posta";
        // "boy" is no standard field. The entry is skipped without adding a field or touching
        // "ad".
        QTest::newRow("unknown key changes nothing")
            << QJsonArray{stored("boy", true, true, "Boy")} << "ad" << false << false << "Ad";
        QTest::newRow("absent field stays default")
            << QJsonArray{stored("ad", true, true, "İsim")} << "soyad" << false << false << "Soyad";
    }
    void storedSettings()
    {
        // From here on the name means the fetched array and hides the helper function stored()
        // within this slot.
        QFETCH(QJsonArray, stored);
        QFETCH(QString, key);
        QFETCH(bool, visible);
        QFETCH(bool, required);
        QFETCH(QString, label);
        std::vector<crm::WebFormFieldConfig> fields = crm::buildStandardFields();
        crm::applyStoredFieldConfigs(fields, stored);
        const auto field = std::find_if(fields.begin(), fields.end(),
                                        [&](const auto &f) { return f.fieldKey == key; });
        // Guards the dereferences below: a mistyped key in the table fails here instead of reading
        // past the end.
        QVERIFY(field != fields.end());
        QCOMPARE(field->visible, visible);
        QCOMPARE(field->required, required);
        QCOMPARE(field->labelController->text(), label);
    }

    // A custom key the club no longer offers is dropped: the next save does not send it.
    void droppedCustomKey()
    {
        crm::WebFormFields fields = fieldsWithCustom();
        // One entry names a key that is not offered, the other an offered key without a label, so
        // skipping and applying are tried in the same call.
        crm::applyStoredFieldConfigs(fields.custom,
                                     QJsonArray{stored("eski_anket", true, false, "Eski"),
                                                stored("boy_cm", true, true, kAbsent)});
        // The entry had no label, so the text from the field's definition stays.
        QCOMPARE(fields.custom.at(1).labelController->text(), QStringLiteral("Boy"));
        const QJsonArray sent =
            QJsonDocument::fromJson(crm::webFormDocument(passingDraft(), fields).toJson())
                .object()["customFieldConfigs"]
                .toArray();
        // The two offered fields are both sent, including veli_adi, which has no stored entry and
        // is still hidden.
        QCOMPARE(sent.size(), 2);
        // The type comes from the definition passed to buildCustomFields(); the stored entry does
        // not carry one.
        QCOMPARE(sent.at(1).toObject()["fieldType"].toString(), QStringLiteral("number"));
        QVERIFY(!QJsonDocument(sent).toJson().contains("eski_anket"));
        // The count covers custom fields too. boy_cm is the single required one, as the skipped
        // entry adds nothing.
        QCOMPARE(fields.requiredCount(), 1);
    }

    // The rule kept by the two setters is that a required field is also visible. Hiding therefore
    // clears required and requiring shows the field, while the two opposite moves leave the other
    // flag alone.
    void switchRules_data()
    {
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("required");
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("visibleAfter");
        QTest::addColumn<bool>("requiredAfter");
        QTest::newRow("hide clears required") << true << true << "hide" << false << false;
        QTest::newRow("show keeps required off") << false << false << "show" << true << false;
        QTest::newRow("require shows") << false << false << "require" << true << true;
        // Dropping the requirement does not hide the field: true and true become true and false.
        QTest::newRow("optional keeps shown") << true << true << "optional" << true << false;
    }
    void switchRules()
    {
        QFETCH(bool, visible);
        QFETCH(bool, required);
        QFETCH(QString, change);
        QFETCH(bool, visibleAfter);
        QFETCH(bool, requiredAfter);
        crm::WebFormFields fields = fieldsWithCustom();
        // Runs the same change on a standard field and then on a custom one, as both kinds must
        // follow the same rules.
        for (int kind = 0; kind < 2; ++kind) {
            // The generic parameter lets one body serve both lists. A failing QCOMPARE returns
            // from the lambda, not from the slot, so the second kind is still tried.
            auto apply = [&](auto &field) {
                // The flags are set directly, without the setters, so that the starting state is
                // exactly the one in the row.
                field.visible = visible;
                field.required = required;
                if (change == u"hide" || change == u"show")
                    crm::setFieldVisible(field, change == u"show");
                else
                    crm::setFieldRequired(field, change == u"require");
                QCOMPARE(field.visible, visibleAfter);
                QCOMPARE(field.required, requiredAfter);
            };
            if (kind == 0)
                apply(fields.standard.at(2));
            else
                apply(fields.custom.at(0));
        }
    }

    void quickActionsKeepLabels()
    {
        crm::WebFormFields fields = fieldsWithCustom();
        // Requiring the field also shows it, so showAll() below meets one field that is already
        // visible.
        crm::setFieldRequired(fields.standard.at(0), true);
        fields.standard.at(0).labelController->setText(QStringLiteral("İsim"));
        fields.showAll();
        // Eleven standard and two custom fields make 13.
        QCOMPARE(fields.shownCount(), 13);
        // showAll() changes visibility alone; the one required field stays the only one.
        QCOMPARE(fields.requiredCount(), 1);
        // Reset clears both flags on standard and custom fields but leaves the edited label, so
        // the user's wording survives it.
        fields.reset();
        QCOMPARE(fields.shownCount(), 0);
        QCOMPARE(fields.requiredCount(), 0);
        QCOMPARE(fields.standard.at(0).labelController->text(), QStringLiteral("İsim"));
    }

    void checks_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        // The one row with several faults at once. The name is reported, which shows that its
        // check runs before the others, and spaces do not count as a name.
        QTest::newRow("name of spaces first, everything else missing") << "everything"
                                                                       << "form_adi_zorunludur";
        QTest::newRow("lead without category") << "lead"
                                               << "kategori_secimi_zorunludur";
        QTest::newRow("no source") << "source"
                                   << "kaynak_secimi_zorunludur";
        QTest::newRow("no branch") << "branch"
                                   << "en_az_bir_sube_secilmelidir";
        // An empty message means that the draft passes. A branch the user cannot see still
        // satisfies the branch check, so such a form can be saved without choosing another.
        QTest::newRow("hidden branch only counts") << "hiddenOnly"
                                                   << "";
        QTest::newRow("blank title") << "title"
                                     << "form_basligi_zorunludur";
        // Resetting hides every field, and a form with no visible field is refused.
        QTest::newRow("reset then save") << "reset"
                                         << "en_az_bir_alan_gorunur_olmalidir";
        // No branch in checks() handles this word, so the passing draft goes through as it is:
        // with createLead off, no category is asked for.
        QTest::newRow("category without lead creation") << "noLead"
                                                        << "";
    }
    void checks()
    {
        QFETCH(QString, change);
        QFETCH(QString, message);
        crm::WebFormDraft draft = passingDraft();
        crm::WebFormFields fields;
        // A new form has all its fields hidden and would fail the visible-field check, hiding the
        // result of the row's own change.
        fields.standard.at(0).visible = true;
        if (change == u"everything") {
            // Empties the source, the branches and the title as well, so that every later check
            // would have something to report.
            draft = {};
            draft.name = QStringLiteral("   ");
            draft.createLead = true;
            fields.reset();
        } else if (change == u"lead") {
            draft.createLead = true;
        } else if (change == u"source") {
            draft.sourceId.reset();
        } else if (change == u"branch") {
            draft.branchIds.clear();
        } else if (change == u"hiddenOnly") {
            draft.branchIds.clear();
            draft.hiddenBranchIds = {QStringLiteral("subeAtashr")};
        } else if (change == u"title") {
            draft.title = QStringLiteral(" ");
        } else if (change == u"reset") {
            fields.reset();
        }
        // Gives the message key of the first failed check, or no value when all pass, which the
        // table writes as an empty text.
        const std::optional<QString> failed = crm::webFormCheck(draft, fields);
        QCOMPARE(failed.value_or(QString()), message);
    }

    void documentKeysAndKeptBranches()
    {
        crm::WebFormFields fields = fieldsWithCustom();
        // The values are chosen to show changes: spaces around the name, branches out of list
        // order, one branch unknown to the user's list, and a category although createLead is off.
        const QJsonObject record{{"objectId", "f1"},
                                 {"name", " Yaz "},
                                 {"title", "Deneme"},
                                 {"createLead", false},
                                 {"leadCategoryId", "c2"},
                                 {"sourceId", "s1"},
                                 {"branchIdList", QJsonArray{"b3", "b1", "gizli"}},
                                 {"fieldConfigs", QJsonArray{stored("ad", true, true, "İsim")}}};
        // The branches this user can see. b2 is not in the record, so it must not appear in the
        // draft.
        const QList<core::ServerRecord> branches{idRecord("b1"), idRecord("b2"), idRecord("b3")};
        // Besides returning the draft, the call writes the record's stored settings into fields,
        // which is why "ad" is required afterwards.
        crm::WebFormDraft draft = crm::webFormDraftFromRecord(
            record, {idRecord("c1"), idRecord("c2")}, {idRecord("s1")}, branches, fields);
        // Branches in the list's order; the one the user cannot see is kept, not dropped.
        QCOMPARE(draft.branchIds, (QStringList{"b1", "b3"}));
        QCOMPARE(draft.hiddenBranchIds, (QStringList{"gizli"}));
        QCOMPARE(draft.categoryId.value_or(QString()), QStringLiteral("c2"));
        QVERIFY(fields.standard.at(0).required);
        const core::OrderedJsonObject document = crm::webFormDocument(draft, fields);
        // The document has a fixed key order, and its names differ from the record's: name is sent
        // as formAdi, branchIdList as subeler.
        QCOMPARE(document.keys(),
                 (QStringList{"formAdi", "title", "description", "kategori", "kaynak", "subeler",
                              "fieldConfigs", "customFieldConfigs", "createLead"}));
        // The name is trimmed on the way out, " Yaz " to "Yaz".
        QCOMPARE(document.value("formAdi").toString(), QStringLiteral("Yaz"));
        // A category chosen while the tick was on is sent after it went off.
        QCOMPARE(document.value("kategori").toString(), QStringLiteral("c2"));
        // The visible branches come first and the hidden one is appended. Without it, saving would
        // silently take the form away from a branch the user cannot see.
        QCOMPARE(document.value("subeler").toArray(), (QJsonArray{"b1", "b3", "gizli"}));
        draft.categoryId.reset();
        // A missing category is sent as null.
        QVERIFY(crm::webFormDocument(draft, fields).value("kategori").isNull());
        // A custom entry has one key more than a standard one: fieldType stands between required
        // and labelOverride.
        QVERIFY(crm::webFormDocument(draft, fields)
                    .toJson()
                    .contains(R"({"fieldKey":"veli_adi","visible":false,"required":false,)"
                              R"("fieldType":"text","labelOverride":"Veli adı"})"));
    }

    void addresses_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("address"); // empty: refused
        QTest::newRow("plain") << "https://form.example.test/"
                               << "100200"
                               << "abc"
                               << "https://form.example.test/100200/webform/register/abc";
        // A missing slash after the root is added, and the root's port and own path stay in front
        // of the account.
        QTest::newRow("root without slash") << "http://127.0.0.1:8787/custom"
                                            << "100200"
                                            << "abc"
                                            << "http://127.0.0.1:8787/custom/100200/webform/"
                                               "register/abc";
        // An empty id is not refused; the address simply ends after the slash.
        QTest::newRow("no id") << "https://f.test/"
                               << "100200"
                               << ""
                               << "https://f.test/100200/webform/register/";
        // The slashes are encoded as %2F, so the id stays one path segment and its ".." cannot
        // climb to another path.
        QTest::newRow("id holding a slash") << "https://f.test/"
                                            << "100200"
                                            << "a/../b"
                                            << "https://f.test/100200/webform/register/a%2F..%2Fb";
        // Left as they are, "?" would start the query and "#" the fragment, and the id would be
        // cut to "a".
        QTest::newRow("id holding a question mark")
            << "https://f.test/"
            << "100200"
            << "a?x=1#y"
            << "https://f.test/100200/webform/register/a%3Fx%3D1%23y";
        // The account is encoded by the same rule as the id.
        QTest::newRow("account holding a slash") << "https://f.test/"
                                                 << "1/2"
                                                 << "a"
                                                 << "https://f.test/1%2F2/webform/register/a";
        QTest::newRow("empty root") << ""
                                    << "100200"
                                    << "a"
                                    << "";
        QTest::newRow("ftp root") << "ftp://f.test/"
                                  << "100200"
                                  << "a"
                                  << "";
        // A root without a scheme is refused as well, since the address must work outside the
        // application.
        QTest::newRow("relative root") << "forms/"
                                       << "100200"
                                       << "a"
                                       << "";
        QTest::newRow("javascript root") << "javascript:alert(1)/"
                                         << "100200"
                                         << "a"
                                         << "";
    }
    void addresses()
    {
        QFETCH(QString, root);
        QFETCH(QString, account);
        QFETCH(QString, id);
        QFETCH(QString, address);
        const crm::WebFormAddress made = crm::webFormPublicAddress(root, account, id);
        // Ties both outcomes to the table: an address where one is expected, a refusal where the
        // column is empty.
        QCOMPARE(made.ok(), !address.isEmpty());
        // The fully encoded form is compared because other formats may decode percent codes and
        // blur the difference under test.
        if (made.ok())
            QCOMPARE(made.url.toString(QUrl::FullyEncoded), address);
        else
            QCOMPARE(made.errorKey, QStringLiteral("web_form_adresi_tanimsiz"));
    }

    // Counts may arrive as numbers or as text. What cannot be read as a whole number becomes 0, so
    // one bad value does not break the statistics.
    void counts_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<int>("count");
        QTest::newRow("number") << QJsonValue(3) << 3;
        QTest::newRow("text") << QJsonValue("3") << 3;
        QTest::newRow("fraction") << QJsonValue(3.5) << 3;
        // The fraction is cut towards zero, so -2.7 gives -2, where rounding down would give -3.
        QTest::newRow("negative fraction") << QJsonValue(-2.7) << -2;
        QTest::newRow("word") << QJsonValue("x") << 0;
        // Text has to be a whole number: "3.5" gives 0 although the number 3.5 gives 3.
        QTest::newRow("fraction text") << QJsonValue("3.5") << 0;
        QTest::newRow("null") << QJsonValue() << 0;
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << 0;
        // The value does not fit an int. It must be caught before the conversion, which C++ leaves
        // undefined for a double out of range.
        QTest::newRow("huge") << QJsonValue(1e30) << 0;
    }
    void counts()
    {
        QFETCH(QJsonValue, value);
        QFETCH(int, count);
        QCOMPARE(crm::leadStatisticCount(value), count);
    }

    void rates()
    {
        // A total of zero gives a rate of 0 instead of a division by zero.
        QCOMPARE(crm::leadStatisticRate(3, 0), 0.0);
        QCOMPARE(crm::leadStatisticRateText(crm::leadStatisticRate(1, 3)), QStringLiteral("33"));
        // The text is rounded, not cut: 66.67 becomes 67, while 33.33 above becomes 33.
        QCOMPARE(crm::leadStatisticRateText(crm::leadStatisticRate(2, 3)), QStringLiteral("67"));
        // Won and lost over the total: the open share is negative and shown so.
        QCOMPARE(crm::leadStatisticRateText(crm::leadStatisticRate(2 - 2 - 2, 2)),
                 QStringLiteral("-100"));
        // Counts go through the same reading as above: 0 and "x" both give 0 and get no chip, "2"
        // gives 2 and 1.5 gives 1. Two chips remain, contacted before won.
        const QList<crm::LeadStatusCount> chips = crm::leadStatusChips(
            QJsonObject{{"new", 0}, {"contacted", "2"}, {"won", 1.5}, {"lost", "x"}});
        QCOMPARE(chips.size(), 2);
        QCOMPARE(chips.at(0).text, QStringLiteral("İletişimde"));
        QCOMPARE(chips.at(1).count, 1);
        // A missing name still gets a sign to show.
        QCOMPARE(crm::leadStatisticInitial(QString()), QStringLiteral("?"));
        // The first letter is upper-cased the Turkish way, i to İ.
        QCOMPARE(crm::leadStatisticInitial(QStringLiteral("ismail")), QStringLiteral("İ"));
    }

    void everyOperationOnTheWire()
    {
        // Recording has to be running before the first call, so the slot stops here if it cannot
        // start.
        QVERIFY(recordCalls());
        crm::WebFormFields fields;
        fields.standard.at(0).visible = true;
        const crm::WebFormDraft draft = passingDraft();
        const QStringList documentKeys =
            keys({"formAdi", "title", "description", "kategori", "kaynak", "subeler",
                  "fieldConfigs", "customFieldConfigs", "createLead"});
        // A row holds the call's name, the call itself, the HTTP method, the path, the query and
        // the keys of the body; an empty last entry stands for a call without one. The lambdas
        // start the request when the check runs them, not while the table is built.
        checkOnTheWire({
            {"formlar",
             [] { return crm::WebFormApi().formlar(30, 60); },
             "GET",
             "crm/web-form/liste",
             "limit=30&skip=60",
             {}},
            {"yeniFormHazila",
             [] { return crm::WebFormApi().yeniFormHazila(); },
             "GET",
             "crm/web-form/yeni-form-hazirla",
             "",
             {}},
            {"yeniFormKaydet",
             [&] { return crm::WebFormApi().yeniFormKaydet(crm::webFormDocument(draft, fields)); },
             "POST", "crm/web-form/yeni-form-kaydet", "", documentKeys},
            {"webFormGuncelle",
             [&] {
                 // The slash in the id must reach the server as %2F in the path; sent raw, it
                 // would split the id into two segments.
                 return crm::WebFormApi().webFormGuncelle(QStringLiteral("a/b"),
                                                          crm::webFormDocument(draft, fields));
             },
             "PATCH", "crm/web-form/form-guncelle/a%2Fb", "", documentKeys},
        });
        // The count is taken after the table's own calls, so the comparison below measures the
        // next call alone.
        const int before = routes().count();
        const auto outcome =
            awaitOutcome(crm::WebFormApi().webFormGuncelle(QString(), core::OrderedJsonObject()));
        // An empty id is answered with a result whose success is false, not with a missing value,
        // and the unchanged count proves that no request left the client.
        QVERIFY(outcome.value && !outcome.value->success);
        QCOMPARE(routes().count(), before);
    }
};

QTEST_MAIN(TestWebFormModel)
#include "tst_webform_model.moc"
