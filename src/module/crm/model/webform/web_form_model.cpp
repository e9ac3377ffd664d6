/*
 * Holds the logic between the web form designer, the stored record and the public page. The
 * settings are built first, from the fixed list and the server's custom fields;
 * webFormDraftFromRecord then lays a stored form over them and returns the other inputs as a
 * draft. On saving, webFormCheck looks at the draft and settings, and webFormDocument turns the
 * same pair into the body to send. webFormDocument does not run the check itself, so the caller
 * has to do so first. The label texts live in the text controllers, which are read only when the
 * document is made.
 */
#include "module/crm/model/webform/web_form_model.h"

#include <QJsonArray>
#include <algorithm>

namespace crm {

namespace {

// These four keys are shared by the toJson methods and wfApplyStored, so what is written and what
// is read back cannot drift apart.
const QString kWfFieldKey = QStringLiteral("fieldKey");
const QString kWfVisible = QStringLiteral("visible");
const QString kWfRequired = QStringLiteral("required");
const QString kWfLabelOverride = QStringLiteral("labelOverride");

// Works for both setting types because they share the member names used here, including
// defaultLabel(). A value that is no array leaves the settings untouched; if a key occurs twice,
// the later entry wins.
template <typename Field> void wfApplyStored(std::vector<Field> &fields, const QJsonValue &stored)
{
    if (!stored.isArray())
        return;
    for (const QJsonValue &entry : stored.toArray()) {
        const QJsonObject object = entry.toObject();
        const QString key = object.value(kWfFieldKey).toString();
        const auto field = std::find_if(fields.begin(), fields.end(),
                                        [&key](const Field &f) { return f.fieldKey == key; });
        // An empty key is skipped even if a setting has one too, which buildCustomFields can
        // produce from an entry without "fieldKey".
        if (key.isEmpty() || field == fields.end())
            continue;
        // Both switches are set directly, not through setFieldVisible and setFieldRequired, which
        // would alter a stored pair such as hidden but required. A missing switch reads as off.
        field->visible = object.value(kWfVisible).toBool(false);
        field->required = object.value(kWfRequired).toBool(false);
        // Only a non-string label brings back the default; a stored "" is a string and leaves the
        // label empty.
        const QJsonValue label = object.value(kWfLabelOverride);
        field->labelController->setText(label.isString() ? label.toString()
                                                         : field->defaultLabel());
    }
}

QString wfText(const QJsonObject &record, const char *key)
{
    const QJsonValue value = record.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

//! A stored id as text: ids are compared as text, so a number stored for one still matches.
QString wfIdText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    // With 17 significant digits an integer id keeps its plain form: 1234567 gives "1234567",
    // where the default of 6 digits would give "1.23457e+06" and match no id.
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 17);
    return {};
}

// Returns an id only if the offered list has it. A stored choice that is no longer offered
// therefore comes back as not chosen.
std::optional<QString> wfFirstWithId(const QList<core::ServerRecord> &records, const QString &id)
{
    if (id.isEmpty())
        return std::nullopt;
    for (const core::ServerRecord &record : records) {
        if (record.objectId() == id)
            return record.objectId();
    }
    return std::nullopt;
}

} // namespace

// Members are initialised in the order they are declared, so label is filled before the controller
// copies its starting text from it. The controller must read the member, since the parameter has
// already been moved from. Owning it by unique_ptr makes the setting movable but not copyable, and
// the controller keeps its address when the vector moves its elements.
WebFormFieldConfig::WebFormFieldConfig(QString key, QString defaultLabel)
    : fieldKey(std::move(key))
    , label(std::move(defaultLabel))
    , labelController(std::make_unique<widget::TextController>(label))
{}

core::OrderedJsonObject WebFormFieldConfig::toJson() const
{
    core::OrderedJsonObject json;
    json.insert(kWfFieldKey, fieldKey);
    json.insert(kWfVisible, visible);
    json.insert(kWfRequired, required);
    // Sends the controller's current text, even when it equals the default label or is empty.
    json.insert(kWfLabelOverride, labelController->text());
    return json;
}

// As with the standard setting, fieldLabel has to stay declared before labelController, which
// takes its first text from it.
WebFormCustomFieldConfig::WebFormCustomFieldConfig(QString key, QString serverLabel, QString type)
    : fieldKey(std::move(key))
    , fieldLabel(std::move(serverLabel))
    , fieldType(std::move(type))
    , labelController(std::make_unique<widget::TextController>(fieldLabel))
{}

core::OrderedJsonObject WebFormCustomFieldConfig::toJson() const
{
    core::OrderedJsonObject json;
    json.insert(kWfFieldKey, fieldKey);
    json.insert(kWfVisible, visible);
    json.insert(kWfRequired, required);
    json.insert(QStringLiteral("fieldType"), fieldType);
    json.insert(kWfLabelOverride, labelController->text());
    return json;
}

// The order of this table is also the order of "fieldConfigs" in the document. The keys are what
// stored entries are matched by; the labels are only defaults.
std::vector<WebFormFieldConfig> buildStandardFields()
{
    static const char *const fields[][2] = {
        {"ad", "Ad"},
        {"soyad", "Soyad"},
        {"cinsiyet", "Cinsiyet"},
        {"dogum_tarih", "Doğum Tarihi"},
        {"gsm_no", "GSM No"},
        {"eposta", "E-Posta"},
        {"vatandaslik_no", "Vatandaşlık No"},
        {"adres", "Adres"},
        {"musteri_grubu", "Müşteri Grubu"},
        {"meslek", "Meslek"},
        {"kan_grubu", "Kan Grubu"},
    };
    std::vector<WebFormFieldConfig> list;
    list.reserve(std::size(fields));
    // Read as UTF-8 because labels such as "Doğum Tarihi" hold letters outside ASCII.
    for (const auto &field : fields)
        list.emplace_back(QString::fromUtf8(field[0]), QString::fromUtf8(field[1]));
    return list;
}

// A value that is no array gives an empty list. Entries are not filtered: one without texts still
// becomes a setting, with empty key, label and type.
std::vector<WebFormCustomFieldConfig> buildCustomFields(const QJsonValue &customFields)
{
    std::vector<WebFormCustomFieldConfig> list;
    for (const QJsonValue &entry : customFields.toArray()) {
        const QJsonObject field = entry.toObject();
        list.emplace_back(wfText(field, "fieldKey"), wfText(field, "fieldLabel"),
                          wfText(field, "fieldType"));
    }
    return list;
}

void applyStoredFieldConfigs(std::vector<WebFormFieldConfig> &fields, const QJsonValue &stored)
{
    wfApplyStored(fields, stored);
}

void applyStoredFieldConfigs(std::vector<WebFormCustomFieldConfig> &fields,
                             const QJsonValue &stored)
{
    wfApplyStored(fields, stored);
}

// Needs no change to the required switches, since showing a field cannot break the rule that a
// required field is shown.
void WebFormFields::showAll()
{
    for (WebFormFieldConfig &field : standard)
        field.visible = true;
    for (WebFormCustomFieldConfig &field : custom)
        field.visible = true;
}

// Both switches are cleared together, so no field is left required while hidden. webFormCheck then
// refuses the form until a field is shown again.
void WebFormFields::reset()
{
    for (WebFormFieldConfig &field : standard)
        field.visible = field.required = false;
    for (WebFormCustomFieldConfig &field : custom)
        field.visible = field.required = false;
}

int WebFormFields::shownCount() const
{
    int count = 0;
    for (const WebFormFieldConfig &field : standard)
        count += field.visible ? 1 : 0;
    for (const WebFormCustomFieldConfig &field : custom)
        count += field.visible ? 1 : 0;
    return count;
}

int WebFormFields::requiredCount() const
{
    int count = 0;
    for (const WebFormFieldConfig &field : standard)
        count += field.required ? 1 : 0;
    for (const WebFormCustomFieldConfig &field : custom)
        count += field.required ? 1 : 0;
    return count;
}

// Stops at the first failure, so the order of the tests decides which message the user sees: a
// draft with neither name nor source reports only the name.
std::optional<QString> webFormCheck(const WebFormDraft &draft, const WebFormFields &fields)
{
    if (draft.name.trimmed().isEmpty())
        return QStringLiteral("form_adi_zorunludur");
    // A category is demanded only when the form creates leads; otherwise it may stay unset.
    if (draft.createLead && !draft.categoryId)
        return QStringLiteral("kategori_secimi_zorunludur");
    if (!draft.sourceId)
        return QStringLiteral("kaynak_secimi_zorunludur");
    // Hidden branches count as well, so a form stored only for branches this user cannot see can
    // still be saved.
    if (draft.branchIds.isEmpty() && draft.hiddenBranchIds.isEmpty())
        return QStringLiteral("en_az_bir_sube_secilmelidir");
    if (draft.title.trimmed().isEmpty())
        return QStringLiteral("form_basligi_zorunludur");
    if (fields.shownCount() == 0)
        return QStringLiteral("en_az_bir_alan_gorunur_olmalidir");
    return std::nullopt;
}

// Several keys differ from those webFormDraftFromRecord reads: "formAdi", "kategori", "kaynak" and
// "subeler" go out, while "name", "leadCategoryId", "sourceId" and "branchIdList" come in. A
// renamed key has to be changed on the right side only.
core::OrderedJsonObject webFormDocument(const WebFormDraft &draft, const WebFormFields &fields)
{
    core::OrderedJsonObject document;
    document.insert(QStringLiteral("formAdi"), draft.name.trimmed());
    document.insert(QStringLiteral("title"), draft.title.trimmed());
    document.insert(QStringLiteral("description"), draft.description.trimmed());
    // An unset category goes out as null, an unset source as "". A chosen category is sent even
    // when createLead is off.
    document.insert(QStringLiteral("kategori"),
                    draft.categoryId ? QJsonValue(*draft.categoryId) : QJsonValue());
    document.insert(QStringLiteral("kaynak"), draft.sourceId.value_or(QString()));
    QJsonArray branches;
    // The hidden branches are appended after the chosen ones; without them, a save by a user who
    // cannot see them would drop them from the list sent.
    for (const QString &id : draft.branchIds + draft.hiddenBranchIds)
        branches.append(id);
    document.insert(QStringLiteral("subeler"), branches);
    QList<core::OrderedJsonObject> standard;
    for (const WebFormFieldConfig &field : fields.standard)
        standard.append(field.toJson());
    document.insert(QStringLiteral("fieldConfigs"), standard);
    QList<core::OrderedJsonObject> custom;
    for (const WebFormCustomFieldConfig &field : fields.custom)
        custom.append(field.toJson());
    document.insert(QStringLiteral("customFieldConfigs"), custom);
    document.insert(QStringLiteral("createLead"), draft.createLead);
    return document;
}

// Expects `fields` freshly built, with the custom settings already in it: stored entries only
// change settings that exist, and a setting the record does not name keeps its present values.
WebFormDraft webFormDraftFromRecord(const QJsonObject &record,
                                    const QList<core::ServerRecord> &categories,
                                    const QList<core::ServerRecord> &sources,
                                    const QList<core::ServerRecord> &branches,
                                    WebFormFields &fields)
{
    WebFormDraft draft;
    draft.name = wfText(record, "name");
    draft.title = wfText(record, "title");
    draft.description = wfText(record, "description");
    draft.createLead = record.value(QStringLiteral("createLead")).toBool(false);
    draft.categoryId =
        wfFirstWithId(categories, wfIdText(record.value(QStringLiteral("leadCategoryId"))));
    draft.sourceId = wfFirstWithId(sources, wfIdText(record.value(QStringLiteral("sourceId"))));
    // Ids are turned into text, and empty and repeated ones dropped. With "branchIdList" [3, "3",
    // 7, 5], stored becomes 3, 7, 5; if the offered branches are 7, 3, 9, then branchIds is 7, 3
    // and hiddenBranchIds is 5.
    QStringList stored;
    for (const QJsonValue &entry : record.value(QStringLiteral("branchIdList")).toArray()) {
        const QString id = wfIdText(entry);
        if (!id.isEmpty() && !stored.contains(id))
            stored.append(id);
    }
    // Walks the offered list rather than the stored one, which gives the chosen ids the order of
    // the branch list.
    for (const core::ServerRecord &branch : branches) {
        if (stored.contains(branch.objectId()))
            draft.branchIds.append(branch.objectId());
    }
    for (const QString &id : stored) {
        if (!draft.branchIds.contains(id))
            draft.hiddenBranchIds.append(id);
    }
    applyStoredFieldConfigs(fields.standard, record.value(QStringLiteral("fieldConfigs")));
    applyStoredFieldConfigs(fields.custom, record.value(QStringLiteral("customFieldConfigs")));
    return draft;
}

WebFormAddress webFormPublicAddress(const QString &root, const QString &accountNo,
                                    const QString &formId)
{
    QString base = root.trimmed();
    const QUrl rootUrl(base, QUrl::StrictMode);
    const QString scheme = rootUrl.scheme().toLower();
    // A root without scheme or host, or with another scheme, yields the error key and an empty
    // url.
    if (base.isEmpty() || !rootUrl.isValid() || rootUrl.isRelative() || rootUrl.host().isEmpty() ||
        (scheme != u"http" && scheme != u"https"))
        return {{}, QStringLiteral("web_form_adresi_tanimsiz")};
    // The path is appended as text, so after a "?" or "#" it would become part of the query or
    // fragment instead of the path.
    if (rootUrl.hasQuery() || rootUrl.hasFragment())
        return {{}, QStringLiteral("web_form_adresi_tanimsiz")};
    // Adds the slash only where it is missing, so a root with or without one gives the same
    // address.
    if (!base.endsWith(u'/'))
        base.append(u'/');
    // Encoding also covers "/", "?" and "#": an id "a/b" becomes "a%2Fb" and stays one segment.
    // The encoded bytes are plain ASCII, so reading them as Latin-1 loses nothing.
    const auto segment = [](const QString &text) {
        return QString::fromLatin1(QUrl::toPercentEncoding(text));
    };
    const QString address =
        base + segment(accountNo) + QStringLiteral("/webform/register/") + segment(formId);
    return {QUrl(address, QUrl::StrictMode), {}};
}

} // namespace crm
