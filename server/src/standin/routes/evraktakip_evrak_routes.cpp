// Document tracking, module path "evraktakip", the member documents: a member's documents
// (profil/<memberId>), a new document (olustur/<memberId>), a delete (sil/<id>), the upload of a
// document's file (evrak/<memberId>/<stamp>) and the three document reports
// (dosyasi-eksik-evraklar, evrak-uyarilari, suresi-dolan-evraklar).
//
// A document ("Evrak") belongs to a member ("userId") and to the member's branch ("branchId").
// Its dates are kept as the client wrote them (local date-times without a zone) and answered
// the same way; a seeded document's dates are days (or minutes) from its seeding. The client
// sends no reference to the uploaded file: a created document takes the newest upload of that
// member by the same user that no document holds yet ("evrakFileId"); one created without such
// an upload is a document missing its file. A delete marks the document removed.

#include "standin/body_readers.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/storage_routes.h"
#include "standin/text_pdf.h"
#include "standin/texts.h"
#include "standin/write_transaction.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <algorithm>

namespace standin {
namespace {

const QString kModule = QStringLiteral("evraktakip");
const QString kDocClass = QStringLiteral("Evrak");
const QString kCodeClass = QStringLiteral("EvrakOzelKod");
const QString kUserClass = QStringLiteral("_User");
const QString kFileClass = QString(storage::kFileClass);
//! The storage folder of the documents' files.
const QString kUploadFolder = QStringLiteral("evrak");
const QString kFileKey = QStringLiteral("evrakFileId");
constexpr int kAllRecords = 1000000;

const QStringList kStatuses{QStringLiteral("waiting"), QStringLiteral("completed"),
                            QStringLiteral("cancelled")};
const QStringList kAlertStatuses{QStringLiteral("active"), QStringLiteral("disable")};
//! The document dates, kept and answered as written.
const QStringList kDateKeys{QStringLiteral("alertDate"), QStringLiteral("startDate"),
                            QStringLiteral("expiryDate")};

QString documentNotFound()
{
    return QStringLiteral("Evrak bulunamadı.");
}

QString memberNotFound()
{
    return QStringLiteral("Üye bulunamadı.");
}

QList<Record> all(const RequestContext &context, const QString &className,
                  const QJsonObject &equals = {})
{
    ListQuery query;
    query.equals = equals;
    query.limit = kAllRecords;
    return context.store->list(context.accountNo, className, query);
}

std::optional<Record> byId(const RequestContext &context, const QString &className,
                           const QString &id)
{
    if (!isPlainId(id))
        return std::nullopt;
    return context.store->get(context.accountNo, className, id);
}

bool removed(const Record &record)
{
    return record.fields.value(QStringLiteral("remove")).toBool(false);
}

QString localText(const QDateTime &moment)
{
    return moment.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

//! A date of the body: empty stays empty; any other text must read as ISO 8601 (400 otherwise).
QString bodyDate(const QJsonObject &body, const QString &key)
{
    const QString text = optionalText(body, key).value_or(QString());
    if (text.isEmpty())
        return {};
    if (!QDateTime::fromString(text, Qt::ISODateWithMs).isValid())
        throw Refusal(400, QStringLiteral("\"%1\" bir tarih olmalıdır (ISO 8601).").arg(key));
    return text;
}

//! A query bound: none for an empty text, 400 for one that is no date.
QDateTime queryBound(const RequestContext &context, const QString &key)
{
    const QString text = context.query.queryItemValue(key, QUrl::FullyDecoded).trimmed();
    if (text.isEmpty())
        return {};
    const QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!moment.isValid())
        throw Refusal(400, QStringLiteral("Tarih okunamadı: ISO-8601 biçiminde olmalıdır."));
    return moment;
}

//! A document's date as written; a seeded document's from its seeding ("<key>DaysFromSeed",
//! "<key>MinutesFromSeed").
QString documentDate(const Record &doc, const QString &key)
{
    const QJsonObject &fields = doc.fields;
    const QString days = key + QStringLiteral("DaysFromSeed");
    const QString minutes = key + QStringLiteral("MinutesFromSeed");
    if (fields.contains(days))
        return localText(doc.createdAt.addDays(fields.value(days).toInteger()));
    if (fields.contains(minutes))
        return localText(doc.createdAt.addSecs(60 * fields.value(minutes).toInteger()));
    return fields.value(key).toString();
}

QDateTime documentMoment(const Record &doc, const QString &key)
{
    const QString text = documentDate(doc, key);
    return text.isEmpty() ? QDateTime() : QDateTime::fromString(text, Qt::ISODateWithMs);
}

//! A one-page PDF with a line of text: what a seeded document file shows.
QByteArray demoPdf()
{
    const QList<QByteArray> objects{
        "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 4 0 R "
        "/Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length 41 >>\nstream\nBT /F1 18 Tf 40 100 Td (Demo evrak) Tj ET\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    return pdfOfObjects(objects);
}

//! The file record's wire form in a document ("evrak"): where it loads from and what it is. A
//! seeded file's bytes are written on first use.
QJsonObject fileJson(const RequestContext &context, const Record &file)
{
    const QString fileName = file.fields.value(QStringLiteral("fileName")).toString();
    const QString extension = file.fields.value(QStringLiteral("type")).toString();
    const QString colour = file.fields.value(QStringLiteral("demoColor")).toString();
    if (!colour.isEmpty()) {
        const QString name = QFileInfo(fileName).fileName();
        const QString path =
            storage::filePath(context.dataDir, context.accountNo, kUploadFolder, name);
        if (!QFileInfo::exists(path))
            storage::writeStoredFile(
                path, extension == u"pdf" ? demoPdf() : storage::demoPng(320, 220, colour));
    }
    return {{QStringLiteral("objectId"), file.objectId},
            {QStringLiteral("fileName"), fileName},
            {QStringLiteral("type"),
             extension == u"pdf" ? QStringLiteral("pdf") : QStringLiteral("image")},
            {QStringLiteral("mimeType"), file.fields.value(QStringLiteral("mimeType"))}};
}

//! The joins of a reply, each record read once.
class Joins
{
public:
    explicit Joins(const RequestContext &context)
        : m_context(context)
    {}

    const std::optional<Record> &get(const QString &className, const QString &id)
    {
        QHash<QString, std::optional<Record>> &held = m_held[className];
        auto it = held.find(id);
        if (it == held.end())
            it = held.insert(id, byId(m_context, className, id));
        return *it;
    }

    //! The document's wire form with its member, special code and file.
    QJsonObject row(const Record &doc)
    {
        QJsonObject json = doc.toJson();
        for (const QString &key : kDateKeys) {
            json.remove(key + QStringLiteral("DaysFromSeed"));
            json.remove(key + QStringLiteral("MinutesFromSeed"));
            const QString written = documentDate(doc, key);
            if (written.isEmpty())
                json.remove(key);
            else
                json.insert(key, written);
        }
        json.remove(kFileKey);
        const QString userId = doc.fields.value(QStringLiteral("userId")).toString();
        if (const std::optional<Record> &member = get(kUserClass, userId)) {
            const QJsonObject &fields = member->fields;
            json.insert(QStringLiteral("userName"), fields.value(QStringLiteral("nameSurname")));
            json.insert(
                QStringLiteral("user"),
                QJsonObject{
                    {QStringLiteral("objectId"), member->objectId},
                    {QStringLiteral("nameSurname"), fields.value(QStringLiteral("nameSurname"))},
                    {QStringLiteral("isWoman"),
                     fields.value(QStringLiteral("isWoman")).toBool(false)},
                    {QStringLiteral("avatarUrl"), fields.value(QStringLiteral("avatarUrl"))}});
        }
        const QString codeId = doc.fields.value(QStringLiteral("ozelKodId")).toString();
        if (const std::optional<Record> &code = get(kCodeClass, codeId))
            json.insert(QStringLiteral("ozelkod"), code->toJson());
        if (const std::optional<Record> file = heldFile(doc))
            json.insert(QStringLiteral("evrak"), fileJson(m_context, *file));
        return json;
    }

    std::optional<Record> heldFile(const Record &doc)
    {
        const QString fileId = doc.fields.value(kFileKey).toString();
        if (fileId.isEmpty())
            return std::nullopt;
        return get(kFileClass, fileId);
    }

private:
    const RequestContext &m_context;
    QHash<QString, QHash<QString, std::optional<Record>>> m_held;
};

Record member(const RequestContext &context)
{
    const std::optional<Record> found =
        byId(context, kUserClass, context.param(QStringLiteral("memberId")));
    if (!found)
        throw Refusal(404, memberNotFound());
    Guard::requireBranch(context, found->fields.value(QStringLiteral("branchId")).toString());
    return *found;
}

//! The documents of the caller's club that are not removed, of the branches asked for.
QList<Record> documents(const RequestContext &context, const std::optional<QSet<QString>> &branches,
                        const QJsonObject &equals = {})
{
    QList<Record> listed;
    for (const Record &doc : all(context, kDocClass, equals)) {
        if (removed(doc))
            continue;
        if (branches &&
            !branches->contains(doc.fields.value(QStringLiteral("branchId")).toString()))
            continue;
        listed.append(doc);
    }
    return listed;
}

// ---- a member's documents ---------------------------------------------------------------------

Reply profileDocuments(const RequestContext &context)
{
    const Record owner = member(context);
    QList<Record> docs =
        documents(context, std::nullopt, {{QStringLiteral("userId"), owner.objectId}});
    std::stable_sort(docs.begin(), docs.end(), [](const Record &a, const Record &b) {
        return a.createdAt != b.createdAt ? a.createdAt > b.createdAt : a.objectId < b.objectId;
    });
    Joins joins(context);
    QJsonArray results;
    for (const Record &doc : std::as_const(docs))
        results.append(joins.row(doc));
    return okList(results);
}

//! The newest upload of the member by the caller that no document holds yet.
std::optional<Record> freeUpload(const RequestContext &context, const QString &memberId)
{
    QSet<QString> held;
    for (const Record &doc : all(context, kDocClass, {{QStringLiteral("userId"), memberId}})) {
        const QString fileId = doc.fields.value(kFileKey).toString();
        if (!fileId.isEmpty())
            held.insert(fileId);
    }
    std::optional<Record> newest;
    for (const Record &file : all(context, kFileClass,
                                  {{QStringLiteral("folderId"), kUploadFolder},
                                   {QStringLiteral("evrakUserId"), memberId},
                                   {QStringLiteral("uploadedBy"), context.caller.objectId}})) {
        if (held.contains(file.objectId))
            continue;
        if (!newest || file.createdAt >= newest->createdAt)
            newest = file;
    }
    return newest;
}

Reply createDocument(const RequestContext &context)
{
    const QJsonObject &body = context.body;
    const Record owner = member(context);
    const QString name = requireText(body, QStringLiteral("name"),
                                     {.refusal = QStringLiteral("Evrak adı zorunludur.")});
    const QString codeId = requireText(body, QStringLiteral("ozelKodId"),
                                       {.refusal = QStringLiteral("Özel kod seçimi zorunludur.")});
    const std::optional<Record> code = byId(context, kCodeClass, codeId);
    if (!code || removed(*code))
        throw Refusal(404, QStringLiteral("Özel kod bulunamadı."));
    const QString status = requireOneOf(body, QStringLiteral("status"), kStatuses,
                                        QStringLiteral("Evrak durumu okunamadı."));
    const QString alertStatus = requireOneOf(body, QStringLiteral("alertStatus"), kAlertStatuses,
                                             QStringLiteral("Uyarı durumu okunamadı."));
    const QString alertDate = bodyDate(body, QStringLiteral("alertDate"));
    const QString alertMessage =
        optionalText(body, QStringLiteral("alertMessage"), {.maxLength = textlimit::kNote})
            .value_or(QString());
    if (alertStatus == u"active") {
        if (alertDate.isEmpty())
            throw Refusal(400, QStringLiteral("Uyarı tarihi zorunludur."));
        if (alertMessage.trimmed().isEmpty())
            throw Refusal(400, QStringLiteral("Uyarı mesajı zorunludur."));
    }
    QJsonObject fields{
        {QStringLiteral("name"), name},
        {QStringLiteral("description"),
         optionalText(body, QStringLiteral("description"), {.maxLength = textlimit::kNote})
             .value_or(QString())},
        {QStringLiteral("ozelKodId"), code->objectId},
        {QStringLiteral("status"), status},
        {QStringLiteral("alertStatus"), alertStatus},
        {QStringLiteral("alertDate"), alertDate},
        {QStringLiteral("alertMessage"), alertMessage},
        {QStringLiteral("startDate"), bodyDate(body, QStringLiteral("startDate"))},
        {QStringLiteral("expiryDate"), bodyDate(body, QStringLiteral("expiryDate"))},
        {QStringLiteral("storageId"),
         optionalText(body, QStringLiteral("storageId")).value_or(QString())},
        {QStringLiteral("userId"), owner.objectId},
        {QStringLiteral("branchId"), owner.fields.value(QStringLiteral("branchId"))},
        {QStringLiteral("createdUserId"), context.caller.objectId},
        {QStringLiteral("archived"), false},
        {QStringLiteral("remove"), false}};
    WriteTransaction transaction(*context.store);
    if (const std::optional<Record> upload = freeUpload(context, owner.objectId))
        fields.insert(kFileKey, upload->objectId);
    const Record created = context.store->create(context.accountNo, kDocClass, fields);
    transaction.commit();
    Joins joins(context);
    return ok(joins.row(created));
}

Reply removeDocument(const RequestContext &context)
{
    const QString id = context.param(QStringLiteral("id"));
    const std::optional<Record> doc = byId(context, kDocClass, id);
    if (!doc || removed(*doc))
        return error(404, documentNotFound());
    Guard::requireBranch(context, doc->fields.value(QStringLiteral("branchId")).toString());
    context.store->update(context.accountNo, kDocClass, id, {{QStringLiteral("remove"), true}});
    return ok({{QStringLiteral("objectId"), id}});
}

// ---- the upload -------------------------------------------------------------------------------

Reply uploadFile(const RequestContext &context)
{
    const Record owner = member(context);
    const QString stamp = context.param(QStringLiteral("stamp")).trimmed();
    if (stamp.isEmpty() || stamp.size() > 40)
        return error(400, QStringLiteral("Yükleme klasörü okunamadı."));
    storage::UploadRules rules;
    rules.kinds = {storage::FileKind::Jpeg, storage::FileKind::Png, storage::FileKind::Pdf};
    rules.extraFields =
        QJsonObject{{QStringLiteral("uploadedBy"), context.caller.objectId},
                    {QStringLiteral("evrakUserId"), owner.objectId},
                    {QStringLiteral("folderPath"),
                     QString(kUploadFolder + u'/' + owner.objectId + u'/' + stamp)}};
    return storage::storeUpload(context, kUploadFolder, rules);
}

// ---- the reports ------------------------------------------------------------------------------

enum class Report { missingFile, alerts, expired };

Reply report(const RequestContext &context, Report which)
{
    const QueryPage page = queryPage(context.query);
    const std::optional<QSet<QString>> branches = Guard::branchFilter(context);
    const QDateTime start = queryBound(context, QStringLiteral("startDate"));
    const QDateTime end = queryBound(context, QStringLiteral("endDate"));
    const QString name =
        context.query.queryItemValue(QStringLiteral("name"), QUrl::FullyDecoded).trimmed();
    const QDateTime now = QDateTime::currentDateTime();
    Joins joins(context);
    QList<std::pair<QDateTime, Record>> rows;
    for (const Record &doc : documents(context, branches)) {
        // The period is the documents' creation.
        if ((start.isValid() && doc.createdAt < start) || (end.isValid() && doc.createdAt > end))
            continue;
        if (!name.isEmpty() && !doc.fields.value(QStringLiteral("name"))
                                    .toString()
                                    .contains(name, Qt::CaseInsensitive))
            continue;
        switch (which) {
        case Report::missingFile:
            if (!joins.heldFile(doc))
                rows.append({doc.createdAt, doc});
            break;
        case Report::alerts: {
            const QDateTime alert = documentMoment(doc, QStringLiteral("alertDate"));
            if (alert.isValid())
                rows.append({alert, doc});
            break;
        }
        case Report::expired: {
            const QDateTime expiry = documentMoment(doc, QStringLiteral("expiryDate"));
            if (expiry.isValid() && expiry < now)
                rows.append({expiry, doc});
            break;
        }
        }
    }
    // The newest missing file first; the alerts and expiries in their order, the earliest first.
    std::stable_sort(rows.begin(), rows.end(), [which](const auto &a, const auto &b) {
        if (a.first != b.first)
            return which == Report::missingFile ? a.first > b.first : a.first < b.first;
        return a.second.objectId < b.second.objectId;
    });
    QJsonArray items;
    for (qsizetype i = page.begin(rows.size()); i < page.end(rows.size()); ++i)
        items.append(joins.row(rows.at(i).second));
    return ok({{QStringLiteral("items"), items}, {QStringLiteral("totalCount"), rows.size()}});
}

Guard right(const char *code, const char *refusal)
{
    return Guard::permission(kModule, QString::fromLatin1(code), QString::fromUtf8(refusal));
}

void registerEvrakRoutes(RouteSetup &setup)
{
    const auto path = [](const char *endpoint) -> QString {
        return kModule + u'/' + QString::fromLatin1(endpoint);
    };
    const char *documentsRefusal = "Üye evraklarını görme yetkiniz yok.";
    setup.routes.add("GET", path("profil/:memberId"), profileDocuments,
                     right("profilEvraklari", documentsRefusal));
    setup.routes.add("POST", path("olustur/:memberId"), createDocument,
                     right("profilEvraklari", documentsRefusal));
    setup.routes.add("DELETE", path("sil/:id"), removeDocument,
                     right("profilEvraklari", documentsRefusal));
    setup.routes.add("POST", path("evrak/:memberId/:stamp"), uploadFile,
                     right("profilEvraklari", documentsRefusal));
    setup.routes.add(
        "GET", path("dosyasi-eksik-evraklar"),
        [](const RequestContext &context) { return report(context, Report::missingFile); },
        right("dosyasiEksikEvraklar", "Dosyası eksik evraklar raporunu görme yetkiniz yok."));
    setup.routes.add(
        "GET", path("evrak-uyarilari"),
        [](const RequestContext &context) { return report(context, Report::alerts); },
        right("evrakUyarilari", "Evrak uyarıları raporunu görme yetkiniz yok."));
    setup.routes.add(
        "GET", path("suresi-dolan-evraklar"),
        [](const RequestContext &context) { return report(context, Report::expired); },
        right("suresiDolanEvraklar", "Süresi dolan evraklar raporunu görme yetkiniz yok."));
}

const RouteFile registered{"evraktakip_evrak", &registerEvrakRoutes};

} // namespace
} // namespace standin
