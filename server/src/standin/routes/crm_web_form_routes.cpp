// Module path "crm/web-form": the club's public lead-capture forms ("CrmWebFormTemplate":
// "name", "title", "description", "leadCategoryId", "sourceId", "branchIdList",
// "fieldConfigs", "customFieldConfigs", "createLead"), behind "webFormDuzenleme".
//
// - GET liste: the forms by name, paged (queryPage), each with its "source" and "category"
//   records and its branches' names ("branchNames").
// - GET yeni-form-hazirla: the lead categories and sources, and the club's active custom fields
//   (the customers' "MusteriOzelAlan", by "order") as {fieldKey, fieldLabel, fieldType}.
// - POST yeni-form-kaydet, PATCH form-guncelle/:id: the form document. Refused (400), with
//   nothing written: a blank name or title, an unknown source, a lead-creating form without a
//   known category (or any unknown category), no branch or an unknown one, an unknown field key
//   (a standard field outside the eleven, a custom field the club no longer offers), no visible
//   field, a label over 200 characters. A branch outside the caller's is refused (403) unless
//   the stored form already held it: an edit keeps the branches its author cannot see.
//   PATCH of an unknown form: 404.
//
// The public page "/custom/<accountNo>/webform/register/<id>" (no session) names the form and
// its visible fields, every text escaped. It takes no submission.

#include "standin/body_readers.h"
#include "standin/guard.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/crm_lead_shared.h"
#include "standin/routes/musteri_records.h"

#include <QJsonArray>
#include <algorithm>

namespace standin {
namespace crm {
namespace {

const QString kWebFormClass = QStringLiteral("CrmWebFormTemplate");
constexpr int kWebFormLabelLimit = 200;

//! The standard fields a form may show, with the labels the public page uses when a form gives
//! none.
const QList<QPair<QString, QString>> &webFormStandardFields()
{
    static const QList<QPair<QString, QString>> fields{
        {QStringLiteral("ad"), QStringLiteral("Ad")},
        {QStringLiteral("soyad"), QStringLiteral("Soyad")},
        {QStringLiteral("cinsiyet"), QStringLiteral("Cinsiyet")},
        {QStringLiteral("dogum_tarih"), QStringLiteral("Doğum Tarihi")},
        {QStringLiteral("gsm_no"), QStringLiteral("GSM No")},
        {QStringLiteral("eposta"), QStringLiteral("E-Posta")},
        {QStringLiteral("vatandaslik_no"), QStringLiteral("Vatandaşlık No")},
        {QStringLiteral("adres"), QStringLiteral("Adres")},
        {QStringLiteral("musteri_grubu"), QStringLiteral("Müşteri Grubu")},
        {QStringLiteral("meslek"), QStringLiteral("Meslek")},
        {QStringLiteral("kan_grubu"), QStringLiteral("Kan Grubu")}};
    return fields;
}

QString webFormStandardLabel(const QString &key)
{
    for (const auto &[fieldKey, label] : webFormStandardFields()) {
        if (fieldKey == key)
            return label;
    }
    return {};
}

//! The club's active custom fields, by their order.
QList<Record> webFormCustomFields(RecordStore &store, const QString &accountNo)
{
    QList<Record> fields;
    ListQuery query;
    query.limit = musteri::kAllRecords;
    for (const Record &field : store.list(accountNo, musteri::kCustomFieldClass, query)) {
        if (field.fields.value(QStringLiteral("isActive")).toBool(true) &&
            !field.fields.value(QStringLiteral("fieldKey")).toString().isEmpty())
            fields.append(field);
    }
    std::stable_sort(fields.begin(), fields.end(), [](const Record &a, const Record &b) {
        return a.fields.value(QStringLiteral("order")).toDouble() <
               b.fields.value(QStringLiteral("order")).toDouble();
    });
    return fields;
}

QJsonArray webFormRecords(const RequestContext &context, const QString &className)
{
    QJsonArray list;
    for (const Record &record : crmAll(context, className)) {
        if (!record.fields.value(QStringLiteral("remove")).toBool(false))
            list.append(record.toJson());
    }
    return list;
}

QJsonObject webFormNamed(const std::optional<Record> &record, const char *field)
{
    return {{QStringLiteral("objectId"), record->objectId},
            {QStringLiteral("__className"), record->className},
            {QStringLiteral("name"), record->fields.value(QLatin1String(field))}};
}

QJsonObject webFormJson(const RequestContext &context, const Record &form,
                        const QHash<QString, QString> &branchNames)
{
    QJsonObject json = form.toJson();
    const QJsonObject &f = form.fields;
    const auto source =
        crmGet(context, kSourceClass, f.value(QStringLiteral("sourceId")).toString());
    if (source)
        json.insert(QStringLiteral("source"), webFormNamed(source, "name"));
    const auto category =
        crmGet(context, kCategoryClass, f.value(QStringLiteral("leadCategoryId")).toString());
    if (category)
        json.insert(QStringLiteral("category"), webFormNamed(category, "name"));
    QStringList names;
    for (const QJsonValue &id : f.value(QStringLiteral("branchIdList")).toArray()) {
        const QString name = branchNames.value(id.toString());
        if (!name.isEmpty())
            names.append(name);
    }
    json.insert(QStringLiteral("branchNames"), names.join(QStringLiteral(", ")));
    return json;
}

Reply webFormList(const RequestContext &context)
{
    const QueryPage page = queryPage(context.query, {.defaultLimit = 30});
    QHash<QString, QString> branchNames;
    for (const Record &branch : crmAll(context, QStringLiteral("Sube")))
        branchNames.insert(branch.objectId,
                           branch.fields.value(QStringLiteral("branchName")).toString());
    QList<Record> forms = crmAll(context, kWebFormClass);
    std::stable_sort(forms.begin(), forms.end(), [](const Record &a, const Record &b) {
        return a.fields.value(QStringLiteral("name"))
                   .toString()
                   .localeAwareCompare(b.fields.value(QStringLiteral("name")).toString()) < 0;
    });
    QJsonArray items;
    const qsizetype end = page.end(forms.size());
    for (qsizetype index = page.begin(forms.size()); index < end; ++index)
        items.append(webFormJson(context, forms.at(index), branchNames));
    return ok(
        {{QStringLiteral("items"), items}, {QStringLiteral("totalCount"), double(forms.size())}});
}

Reply webFormPrepare(const RequestContext &context)
{
    QJsonArray custom;
    for (const Record &field : webFormCustomFields(*context.store, context.accountNo)) {
        const QJsonObject &f = field.fields;
        custom.append(
            QJsonObject{{QStringLiteral("fieldKey"), f.value(QStringLiteral("fieldKey"))},
                        {QStringLiteral("fieldLabel"), f.value(QStringLiteral("fieldLabel"))},
                        {QStringLiteral("fieldType"), f.value(QStringLiteral("fieldType"))}});
    }
    return ok({{QStringLiteral("kategoriler"), webFormRecords(context, kCategoryClass)},
               {QStringLiteral("kaynaklar"), webFormRecords(context, kSourceClass)},
               {QStringLiteral("customFields"), custom}});
}

//! One list of field settings read and checked against the keys it may name.
QJsonArray webFormFieldList(const QJsonObject &body, const QString &key, const QStringList &allowed,
                            bool custom, int &visible)
{
    const QJsonArray list = custom ? optionalList(body, key) : requireList(body, key);
    QJsonArray kept;
    QStringList seen;
    for (const QJsonValue &entry : list) {
        if (!entry.isObject())
            throw Refusal(400, QStringLiteral("Geçersiz alan ayarı: ") + key);
        const QJsonObject field = entry.toObject();
        const QString fieldKey = field.value(QStringLiteral("fieldKey")).toString();
        if (!allowed.contains(fieldKey) || seen.contains(fieldKey))
            throw Refusal(400, QStringLiteral("Bilinmeyen alan: ") + fieldKey);
        seen.append(fieldKey);
        const bool shown = optionalBool(field, QStringLiteral("visible")).value_or(false);
        const bool required = optionalBool(field, QStringLiteral("required")).value_or(false);
        const QString label = field.value(QStringLiteral("labelOverride")).toString();
        if (label.size() > kWebFormLabelLimit)
            throw Refusal(400, QStringLiteral("Alan etiketi en fazla 200 karakter olabilir."));
        visible += shown ? 1 : 0;
        QJsonObject stored{{QStringLiteral("fieldKey"), fieldKey},
                           {QStringLiteral("visible"), shown},
                           {QStringLiteral("required"), required},
                           {QStringLiteral("labelOverride"), label}};
        if (custom)
            stored.insert(QStringLiteral("fieldType"), field.value(QStringLiteral("fieldType")));
        kept.append(stored);
    }
    return kept;
}

//! The stored fields of a form document; refuses (see above) before anything is written.
QJsonObject webFormFields(const RequestContext &context, const std::optional<Record> &stored)
{
    const QJsonObject &body = context.body;
    const QString name = requireText(
        body, QStringLiteral("formAdi"),
        {.maxLength = textlimit::kName, .refusal = QStringLiteral("Form adı zorunludur")});
    const QString title = requireText(
        body, QStringLiteral("title"),
        {.maxLength = textlimit::kName, .refusal = QStringLiteral("Form başlığı zorunludur")});
    const QString description =
        optionalText(body, QStringLiteral("description"), {.maxLength = textlimit::kNote})
            .value_or(QString());
    const bool createLead = requireBool(body, QStringLiteral("createLead"));
    const QString sourceId = body.value(QStringLiteral("kaynak")).toString();
    if (sourceId.isEmpty() || !crmGet(context, kSourceClass, sourceId))
        throw Refusal(400, QStringLiteral("Kaynak seçimi zorunludur"));
    const QJsonValue category = body.value(QStringLiteral("kategori"));
    const QString categoryId = category.toString();
    if ((createLead || !categoryId.isEmpty()) &&
        (categoryId.isEmpty() || !crmGet(context, kCategoryClass, categoryId)))
        throw Refusal(400, QStringLiteral("Kategori seçimi zorunludur"));

    QStringList storedBranches;
    if (stored) {
        for (const QJsonValue &id : stored->fields.value(QStringLiteral("branchIdList")).toArray())
            storedBranches.append(id.toString());
    }
    const QJsonArray branches =
        requireList(body, QStringLiteral("subeler"),
                    {.nonEmpty = true, .refusal = QStringLiteral("En az bir şube seçilmelidir")});
    QJsonArray branchIds;
    for (const QJsonValue &entry : branches) {
        const QString id = entry.toString();
        if (!isPlainId(id) || !crmGet(context, QStringLiteral("Sube"), id))
            throw Refusal(400, QStringLiteral("Şube bulunamadı."));
        if (!storedBranches.contains(id))
            Guard::requireBranch(context, id);
        if (!branchIds.contains(QJsonValue(id)))
            branchIds.append(id);
    }

    QStringList standardKeys;
    for (const auto &field : webFormStandardFields())
        standardKeys.append(field.first);
    QStringList customKeys;
    for (const Record &field : webFormCustomFields(*context.store, context.accountNo))
        customKeys.append(field.fields.value(QStringLiteral("fieldKey")).toString());
    int visible = 0;
    const QJsonArray standard =
        webFormFieldList(body, QStringLiteral("fieldConfigs"), standardKeys, false, visible);
    const QJsonArray custom =
        webFormFieldList(body, QStringLiteral("customFieldConfigs"), customKeys, true, visible);
    if (visible == 0)
        throw Refusal(400, QStringLiteral("En az bir alan görünür olmalıdır"));

    return {{QStringLiteral("name"), name},
            {QStringLiteral("title"), title},
            {QStringLiteral("description"), description},
            {QStringLiteral("leadCategoryId"), categoryId.isEmpty() ? QJsonValue() : categoryId},
            {QStringLiteral("sourceId"), sourceId},
            {QStringLiteral("branchIdList"), branchIds},
            {QStringLiteral("fieldConfigs"), standard},
            {QStringLiteral("customFieldConfigs"), custom},
            {QStringLiteral("createLead"), createLead}};
}

Reply webFormCreate(const RequestContext &context)
{
    const QJsonObject fields = webFormFields(context, std::nullopt);
    return crmChange(context, QStringLiteral("POST yeni-form-kaydet"), [&] {
        const Record form = context.store->create(context.accountNo, kWebFormClass, fields);
        return ok({{QStringLiteral("objectId"), form.objectId}});
    });
}

Reply webFormUpdate(const RequestContext &context)
{
    const std::optional<Record> stored =
        crmGet(context, kWebFormClass, context.param(QStringLiteral("id")));
    if (!stored)
        throw Refusal(404, QStringLiteral("Form bulunamadı."));
    const QJsonObject fields = webFormFields(context, stored);
    return crmChange(context, QStringLiteral("PATCH form-guncelle"), [&] {
        context.store->update(context.accountNo, kWebFormClass, stored->objectId, fields);
        return ok({{QStringLiteral("objectId"), stored->objectId}});
    });
}

QByteArray webFormPage(const QString &heading, const QString &body)
{
    return (QStringLiteral("<!DOCTYPE html>\n<html lang=\"tr\"><head><meta charset=\"utf-8\">"
                           "<title>") +
            heading.toHtmlEscaped() + QStringLiteral("</title></head><body>") + body +
            QStringLiteral("</body></html>\n"))
        .toUtf8();
}

Reply webFormHtml(int status, QByteArray page)
{
    Reply reply;
    reply.status = status;
    reply.rawBody = std::move(page);
    reply.rawContentType = QByteArrayLiteral("text/html; charset=utf-8");
    return reply;
}

Reply webFormPublicPage(const RequestContext &context)
{
    const QString accountNo = context.param(QStringLiteral("accountNo"));
    const QString id = context.param(QStringLiteral("id"));
    std::optional<Record> form;
    if (isPlainId(accountNo) && isPlainId(id))
        form = context.store->get(accountNo, kWebFormClass, id);
    if (!form) {
        const QString missing = QStringLiteral("Form bulunamadı.");
        return webFormHtml(404,
                           webFormPage(missing, QStringLiteral("<h1>") + missing.toHtmlEscaped() +
                                                    QStringLiteral("</h1>")));
    }
    const QJsonObject &f = form->fields;
    QHash<QString, QString> customLabels;
    for (const Record &field : webFormCustomFields(*context.store, accountNo))
        customLabels.insert(field.fields.value(QStringLiteral("fieldKey")).toString(),
                            field.fields.value(QStringLiteral("fieldLabel")).toString());
    QString fields;
    const auto addFields = [&](const QJsonArray &list, bool custom) {
        for (const QJsonValue &entry : list) {
            const QJsonObject field = entry.toObject();
            if (!field.value(QStringLiteral("visible")).toBool(false))
                continue;
            const QString key = field.value(QStringLiteral("fieldKey")).toString();
            QString label = field.value(QStringLiteral("labelOverride")).toString().trimmed();
            if (label.isEmpty())
                label = custom ? customLabels.value(key) : webFormStandardLabel(key);
            const bool required = field.value(QStringLiteral("required")).toBool(false);
            fields += QStringLiteral("<p><label>") + label.toHtmlEscaped() +
                      (required ? QStringLiteral(" *") : QString()) +
                      QStringLiteral(" <input disabled name=\"") + key.toHtmlEscaped() +
                      QStringLiteral("\"></label></p>");
        }
    };
    addFields(f.value(QStringLiteral("fieldConfigs")).toArray(), false);
    addFields(f.value(QStringLiteral("customFieldConfigs")).toArray(), true);
    const QString name = f.value(QStringLiteral("name")).toString();
    const QString title = f.value(QStringLiteral("title")).toString();
    const QString description = f.value(QStringLiteral("description")).toString();
    QString body = QStringLiteral("<h1>") + title.toHtmlEscaped() + QStringLiteral("</h1><p>") +
                   name.toHtmlEscaped() + QStringLiteral("</p>");
    if (!description.isEmpty())
        body += QStringLiteral("<p>") + description.toHtmlEscaped() + QStringLiteral("</p>");
    body += fields;
    return webFormHtml(200, webFormPage(title, body));
}

void registerCrmWebFormRoutes(RouteSetup &setup)
{
    Router &routes = setup.routes;
    const QString base = QStringLiteral("crm/web-form/");
    const Guard allowed = Guard::permission(kModule, QStringLiteral("webFormDuzenleme"));
    routes.add("GET", base + QStringLiteral("liste"), webFormList, allowed);
    routes.add("GET", base + QStringLiteral("yeni-form-hazirla"), webFormPrepare, allowed);
    routes.add("POST", base + QStringLiteral("yeni-form-kaydet"), webFormCreate, allowed);
    routes.add("PATCH", base + QStringLiteral("form-guncelle/:id"), webFormUpdate, allowed);
    setup.customRoutes.add("GET", QStringLiteral(":accountNo/webform/register/:id"),
                           webFormPublicPage, Guard::publicAccess());
}

const RouteFile registered{"crm_web_form", &registerCrmWebFormRoutes};

} // namespace
} // namespace crm
} // namespace standin
