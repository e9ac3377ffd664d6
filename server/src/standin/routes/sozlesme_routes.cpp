// Module path "sozlesme": contract templates and the members' approvals of them.
//
// Templates are records of class "Sozlesme", the same records the package catalogue names as a
// package's contract ("sozlesmeId", abonelik_sistem_routes.cpp). Written as {"smsOnay",
// "mobilOnayZorunlu", "type", "name", "description", "content", "branch"}, stored with the flags
// as "needSms" and "mobilOnayZorunlu" and the branch as "branchId"; the list answers each with its
// "branch" record ({"objectId", "branchName"}) beside. A name, a content that is not blank, one of
// the five types and an empty branch or one of the club's are required.
//
// Approvals are records of class "SozlesmeOnay" ({"userId", "uname", "avatar", "sozlesmeId",
// "userPacketId", "type", "smsCode", "content", "sozlesme": {"objectId", "name", "html"},
// "pdfUrl", "contentPdfUrl", "onayTarihi"}, the approval's moment, answered as "createdAt"). A
// member approves outside the client; in test mode the control "sozlesme-onayla" does it, filling
// the template's placeholders with the member's and the package's data (HTML-escaped) and, for a
// template with "needSms", the SMS code.
//
// Who still owes an approval, among the members with a running package: a member owes each
// general contract (types "genel", "kvkk", "gizlilik", "mesafeli_satis") of the member's branch
// or of every branch that the member has not approved; a running package owes the contract its
// catalogue package names and each "pack" template of its branch or of every branch that the
// member has not approved for that package.
//
// "sozlesme-goruntule/:id" answers the approved text as a PDF; the session comes in the headers
// like every other route's, never in the address.

#include "standin/body_readers.h"
#include "standin/crud.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/abone_shared.h"
#include "standin/routes/bulk_recipients.h"
#include "standin/routes/muhasebe_shared.h"
#include "standin/standin_server.h"
#include "standin/text_pdf.h"
#include "standin/texts.h"
#include "standin/users.h"
#include "standin/write_transaction.h"

#include <QDateTime>
#include <QJsonArray>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>

namespace standin {
namespace {

const QString kModule = QStringLiteral("sozlesme");
const QString kPath = QStringLiteral("sozlesme/");
const QString kTemplateClass = QStringLiteral("Sozlesme");
const QString kApprovalClass = QStringLiteral("SozlesmeOnay");
const QString kUserPackClass = QStringLiteral("GymUserPackets");
const QString kPackageClass = QStringLiteral("GymPackets");
const QString kUserClass = QStringLiteral("_User");
const QString kBranchClass = QStringLiteral("Sube");
const QStringList kTypes{QStringLiteral("kvkk"), QStringLiteral("pack"), QStringLiteral("genel"),
                         QStringLiteral("gizlilik"), QStringLiteral("mesafeli_satis")};
const QString kPackType = QStringLiteral("pack");
//! A contract's text: an HTML page, at most 200,000 characters.
constexpr int kMaxContent = 200000;

QString text(const Record &record, const QString &key)
{
    return record.fields.value(key).toString();
}

QList<Record> all(const RequestContext &context, const QString &className,
                  const QJsonObject &equals = {})
{
    return abone::listAll(context, className, equals);
}

std::optional<Record> branchRecord(const RequestContext &context, const QString &id)
{
    if (id.isEmpty())
        return std::nullopt;
    return context.store->get(context.accountNo, kBranchClass, id);
}

// ---- templates
// -----------------------------------------------------------------------------------

QJsonObject readTemplate(const RequestContext &context, const Record *stored)
{
    const QJsonObject &body = context.body;
    QJsonObject fields;
    fields.insert(
        QStringLiteral("name"),
        requireText(body, QStringLiteral("name"),
                    {.maxLength = 200, .refusal = QStringLiteral("Sözleşme adı gerekli.")}));
    fields.insert(QStringLiteral("content"),
                  requireText(body, QStringLiteral("content"),
                              {.maxLength = kMaxContent,
                               .trim = false,
                               .refusal = QStringLiteral("Sözleşme içeriği gerekli.")}));
    if (body.value(QStringLiteral("content")).toString().trimmed().isEmpty())
        throw Refusal(400, QStringLiteral("Sözleşme içeriği gerekli."));
    fields.insert(QStringLiteral("type"),
                  requireOneOf(body, QStringLiteral("type"), kTypes,
                               QStringLiteral("Geçerli bir sözleşme tipi seçin.")));
    fields.insert(QStringLiteral("description"),
                  optionalText(body, QStringLiteral("description"), {.maxLength = 1000})
                      .value_or(stored ? text(*stored, QStringLiteral("description")) : QString()));
    // A key an update leaves out keeps its stored value; a new template starts without approval
    // flags, for every branch. The branch rule and the branch's check are registerCrud's.
    const auto flag = [&](const QString &key, const QString &kept) {
        if (const std::optional<bool> sent = optionalBool(body, key))
            fields.insert(kept, *sent);
        else if (!stored)
            fields.insert(kept, false);
    };
    flag(QStringLiteral("smsOnay"), QStringLiteral("needSms"));
    flag(QStringLiteral("mobilOnayZorunlu"), QStringLiteral("mobilOnayZorunlu"));
    // A null branch is every branch, as an empty one.
    if (body.contains(QStringLiteral("branch")))
        fields.insert(
            QStringLiteral("branchId"),
            optionalText(body, QStringLiteral("branch"), {.minLength = 0}).value_or(QString()));
    else if (!stored)
        fields.insert(QStringLiteral("branchId"), QString());
    return fields;
}

QJsonObject templateAnswer(const RequestContext &context, const Record &record)
{
    QJsonObject json = record.toJson();
    const auto branch = branchRecord(context, text(record, QStringLiteral("branchId")));
    json.insert(QStringLiteral("branch"),
                branch
                    ? QJsonValue(QJsonObject{{QStringLiteral("objectId"), branch->objectId},
                                             {QStringLiteral("branchName"),
                                              branch->fields.value(QStringLiteral("branchName"))}})
                    : QJsonValue(QJsonValue::Null));
    return json;
}

// ---- approvals
// -----------------------------------------------------------------------------------

//! The approval's moment: the one it was given at ("onayTarihi", answered as "createdAt"), else
//! its storing.
QString approvedAt(const Record &approval)
{
    const QString given = text(approval, QStringLiteral("onayTarihi"));
    return given.isEmpty() ? approval.createdAt.toUTC().toString(Qt::ISODateWithMs) : given;
}

QJsonObject approvalJson(const Record &approval)
{
    QJsonObject json = approval.toJson();
    json.insert(QStringLiteral("createdAt"), approvedAt(approval));
    return json;
}

//! Newest first.
QList<Record> approvals(const RequestContext &context, const QJsonObject &equals = {})
{
    QList<Record> list = all(context, kApprovalClass, equals);
    std::stable_sort(list.begin(), list.end(), [](const Record &a, const Record &b) {
        return approvedAt(a) > approvedAt(b);
    });
    return list;
}

//! An approval as a member's own list answers it: without the SMS code, which only the club's
//! list of approvals shows.
QJsonObject memberApprovalJson(const Record &approval)
{
    QJsonObject json = approvalJson(approval);
    json.remove(QStringLiteral("smsCode"));
    return json;
}

//! The member's record for a read of their contracts: 403 for a member outside the caller's
//! branches (Guard::requireBranch); none for an id that names no user.
std::optional<Record> readableMember(const RequestContext &context, const QString &id)
{
    std::optional<Record> member =
        id.isEmpty() ? std::nullopt : context.store->get(context.accountNo, kUserClass, id);
    if (member)
        Guard::requireBranch(context,
                             bulk::referenceId(member->fields, QStringLiteral("branchId")));
    return member;
}

Reply paged(const RequestContext &context, const QJsonArray &rows)
{
    const QueryPage page = queryPage(context.query);
    QJsonArray results;
    for (qsizetype i = page.begin(rows.size()); i < page.end(rows.size()); ++i)
        results.append(rows.at(i));
    // The report frame's page: "items" and the whole count.
    return ok({{QStringLiteral("items"), results}, {QStringLiteral("totalCount"), rows.size()}});
}

//! The club's approvals, newest first, one page of them: the order and the page are read in
//! SQL over the approvals' moments, so a club of a hundred thousand approvals reads and answers
//! only the page's records (in the order approvals() gives them: ties in storing order).
Reply approved(const RequestContext &context)
{
    const QueryPage page = queryPage(context.query);
    const QString moment =
        QStringLiteral("CASE WHEN json_type(fields, '$.onayTarihi') = 'text'"
                       " AND json_extract(fields, '$.onayTarihi') <> ''"
                       " THEN json_extract(fields, '$.onayTarihi') ELSE createdAt END");
    // A caller of some branches only sees the approvals of those branches' members.
    const std::optional<QSet<QString>> branches = Guard::callerBranches(context);
    const QStringList branchIds =
        branches ? QStringList(branches->begin(), branches->end()) : QStringList();
    QString selection = QStringLiteral(" FROM records WHERE tenant = ? AND class = ?");
    if (branches) {
        QStringList marks;
        marks.fill(QStringLiteral("?"), branchIds.size());
        selection +=
            QStringLiteral(" AND EXISTS (SELECT 1 FROM records AS member"
                           " WHERE member.tenant = records.tenant"
                           " AND member.class = ?"
                           " AND member.objectId = json_extract(records.fields, "
                           "'$.userId')"
                           " AND coalesce(json_extract(member.fields, '$.branchId.objectId'),"
                           " json_extract(member.fields, '$.branchId')) IN (") +
            marks.join(u',') + QStringLiteral("))");
    }
    const auto bind = [&](QSqlQuery &query) {
        query.addBindValue(context.accountNo);
        query.addBindValue(kApprovalClass);
        if (!branches)
            return;
        query.addBindValue(kUserClass);
        for (const QString &id : branchIds)
            query.addBindValue(id);
    };
    QSqlQuery counted(context.store->database());
    counted.prepare(QStringLiteral("SELECT count(*)") + selection);
    bind(counted);
    if (!counted.exec() || !counted.next())
        throw StoreError("approvals: count failed");
    const qint64 total = counted.value(0).toLongLong();
    QSqlQuery ids(context.store->database());
    ids.prepare(QStringLiteral("SELECT objectId") + selection + QStringLiteral(" ORDER BY ") +
                moment + QStringLiteral(" DESC, createdAt, rowid LIMIT ? OFFSET ?"));
    bind(ids);
    ids.addBindValue(page.limit == 0 ? qint64(-1) : page.limit);
    ids.addBindValue(page.skip);
    if (!ids.exec())
        throw StoreError("approvals: page failed");
    QJsonArray results;
    while (ids.next()) {
        if (const auto approval =
                context.store->get(context.accountNo, kApprovalClass, ids.value(0).toString()))
            results.append(approvalJson(*approval));
    }
    // The report frame's page: "items" and the whole count.
    return ok({{QStringLiteral("items"), results}, {QStringLiteral("totalCount"), total}});
}

Reply memberApproved(const RequestContext &context)
{
    const QString member = context.param(QStringLiteral("id"));
    readableMember(context, member);
    QJsonArray rows;
    for (const Record &approval : approvals(context, {{QStringLiteral("userId"), member}}))
        rows.append(memberApprovalJson(approval));
    return okList(rows);
}

QString plainText(QString html)
{
    html.replace(QRegularExpression(QStringLiteral("<\\s*(br|/p|/div|/li|/h\\d)[^>]*>"),
                                    QRegularExpression::CaseInsensitiveOption),
                 QStringLiteral("\n"));
    html.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    html.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    html.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    html.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    html.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    html.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    html.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return html;
}

Reply approvalPdf(const RequestContext &context)
{
    const auto approval =
        context.store->get(context.accountNo, kApprovalClass, context.param(QStringLiteral("id")));
    if (!approval)
        throw Refusal(404, QStringLiteral("Onaylanan sözleşme bulunamadı."));
    readableMember(context, text(*approval, QStringLiteral("userId")));
    QString html = text(*approval, QStringLiteral("content"));
    // The template's tags stand for data this approval does not carry: left blank, never raw.
    if (!approval->fields.contains(QStringLiteral("content")))
        html = approval->fields.value(QStringLiteral("sozlesme"))
                   .toObject()
                   .value("html")
                   .toString()
                   .remove(QRegularExpression(QStringLiteral("\\{\\{\\s*\\w+\\s*\\}\\}")));
    // The moment as the client shows it, in local time.
    const QDateTime at = QDateTime::fromString(approvedAt(*approval), Qt::ISODateWithMs);
    QStringList rows{text(*approval, QStringLiteral("uname")),
                     at.isValid() ? at.toLocalTime().toString(QStringLiteral("dd-MM-yyyy HH:mm"))
                                  : QString(),
                     QString()};
    for (const QString &line : plainText(html).split(u'\n')) {
        const QString trimmed = line.simplified();
        if (!trimmed.isEmpty())
            rows.append(trimmed);
    }
    Reply reply;
    // Every letter in an embedded font; the Latin-only page where no font can be read.
    reply.rawBody = writeTextPdf(rows);
    if (reply.rawBody.isEmpty())
        reply.rawBody = muhasebe::mhWritePdf(rows);
    reply.rawContentType = QByteArrayLiteral("application/pdf");
    return reply;
}

// ---- who still owes an approval
// ------------------------------------------------------------------

bool forBranch(const Record &contract, const QString &branchId)
{
    const QString own = text(contract, QStringLiteral("branchId"));
    return own.isEmpty() || own == branchId;
}

//! The running packages of the club, as abone::presented() gives them.
QList<QJsonObject> runningPackages(const RequestContext &context)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QList<QJsonObject> running;
    for (const Record &pack : all(context, kUserPackClass)) {
        const QJsonObject presented = abone::presented(pack);
        if (abone::isCountedPack(presented) && abone::isRunningAt(presented, now))
            running.append(presented);
    }
    return running;
}

struct Owing
{
    QString userId;
    QJsonArray entries;
};

//! The rows of the members who still owe a contract: a deleted member owes nothing, and a
//! caller of some branches sees only those branches' members.
QJsonArray owingRows(const RequestContext &context, const QList<Owing> &owing)
{
    const std::optional<QSet<QString>> branches = Guard::callerBranches(context);
    QJsonArray rows;
    for (const Owing &member : owing) {
        if (member.entries.isEmpty())
            continue;
        const auto user = context.store->get(context.accountNo, kUserClass, member.userId);
        if (user && user->fields.value(QStringLiteral("isDeleted")).toBool(false))
            continue;
        if (branches && (!user || !branches->contains(
                                      bulk::referenceId(user->fields, QStringLiteral("branchId")))))
            continue;
        QJsonObject row{{QStringLiteral("userId"), member.userId}};
        if (user) {
            row.insert(QStringLiteral("uname"),
                       user->fields.value(QStringLiteral("nameSurname"))
                           .toString(text(*user, QStringLiteral("uname"))));
            row.insert(QStringLiteral("avatar"), user->fields.value(QStringLiteral("avatarUrl")));
        }
        row.insert(QStringLiteral("entries"), member.entries);
        rows.append(row);
    }
    return rows;
}

QSet<QString> approvedKeys(const RequestContext &context)
{
    QSet<QString> keys;
    for (const Record &approval : all(context, kApprovalClass)) {
        const QString member = text(approval, QStringLiteral("userId"));
        const QString contract = text(approval, QStringLiteral("sozlesmeId"));
        keys.insert(member + u'/' + contract);
        keys.insert(member + u'/' + contract + u'/' +
                    text(approval, QStringLiteral("userPacketId")));
    }
    return keys;
}

Reply unapprovedGeneral(const RequestContext &context)
{
    QList<Record> general;
    for (const Record &contract : all(context, kTemplateClass)) {
        const QString type = text(contract, QStringLiteral("type"));
        if (kTypes.contains(type) && type != kPackType)
            general.append(contract);
    }
    const QSet<QString> done = approvedKeys(context);
    QList<Owing> owing;
    QSet<QString> seen;
    for (const QJsonObject &pack : runningPackages(context)) {
        const QString member = pack.value(QStringLiteral("userId")).toString();
        if (member.isEmpty() || seen.contains(member))
            continue;
        seen.insert(member);
        const auto user = context.store->get(context.accountNo, kUserClass, member);
        const QString branch = user ? text(*user, QStringLiteral("branchId")) : QString();
        Owing row{member, {}};
        for (const Record &contract : std::as_const(general)) {
            if (forBranch(contract, branch) && !done.contains(member + u'/' + contract.objectId))
                row.entries.append(QJsonObject{{QStringLiteral("objectId"), contract.objectId},
                                               {QStringLiteral("name"), text(contract, "name")},
                                               {QStringLiteral("type"), text(contract, "type")}});
        }
        owing.append(row);
    }
    QJsonArray rows = owingRows(context, owing);
    for (QJsonValueRef row : rows) {
        QJsonObject object = row.toObject();
        object.insert(QStringLiteral("missingContracts"), object.take(QStringLiteral("entries")));
        row = object;
    }
    return paged(context, rows);
}

Reply unapprovedPackages(const RequestContext &context)
{
    QList<Record> packTemplates;
    for (const Record &contract : all(context, kTemplateClass)) {
        if (text(contract, QStringLiteral("type")) == kPackType)
            packTemplates.append(contract);
    }
    const QSet<QString> done = approvedKeys(context);
    QList<Owing> owing;
    QHash<QString, qsizetype> rowOf;
    for (const QJsonObject &pack : runningPackages(context)) {
        const QString member = pack.value(QStringLiteral("userId")).toString();
        if (member.isEmpty())
            continue;
        const QString packId = pack.value(QStringLiteral("objectId")).toString();
        const QString branch = pack.value(QStringLiteral("branchId")).toString();
        const QString catalogueId = pack.value(QStringLiteral("gymPacket"))
                                        .toObject()
                                        .value(QStringLiteral("objectId"))
                                        .toString();
        QList<Record> due;
        if (const auto catalogue =
                context.store->get(context.accountNo, kPackageClass, catalogueId)) {
            if (const auto named =
                    context.store->get(context.accountNo, kTemplateClass,
                                       text(*catalogue, QStringLiteral("sozlesmeId"))))
                due.append(*named);
        }
        for (const Record &contract : std::as_const(packTemplates)) {
            if (forBranch(contract, branch) &&
                std::none_of(due.cbegin(), due.cend(), [&contract](const Record &known) {
                    return known.objectId == contract.objectId;
                }))
                due.append(contract);
        }
        if (!rowOf.contains(member)) {
            rowOf.insert(member, owing.size());
            owing.append({member, {}});
        }
        for (const Record &contract : std::as_const(due)) {
            if (done.contains(member + u'/' + contract.objectId + u'/' + packId))
                continue;
            owing[rowOf.value(member)].entries.append(QJsonObject{
                {QStringLiteral("objectId"), contract.objectId},
                {QStringLiteral("name"), text(contract, QStringLiteral("name"))},
                {QStringLiteral("userPacketId"), packId},
                {QStringLiteral("packetName"), pack.value(QStringLiteral("packName"))}});
        }
    }
    QJsonArray rows = owingRows(context, owing);
    for (QJsonValueRef row : rows) {
        QJsonObject object = row.toObject();
        object.insert(QStringLiteral("missingPackContracts"),
                      object.take(QStringLiteral("entries")));
        row = object;
    }
    return paged(context, rows);
}

// ---- test control
// ---------------------------------------------------------------------------------

QString escaped(const QString &value)
{
    return value.toHtmlEscaped();
}

QString dateText(const QJsonValue &value)
{
    const QDateTime at = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    return at.isValid() ? at.toLocalTime().toString(QStringLiteral("dd.MM.yyyy"))
                        : value.toString();
}

//! The template's text with the member's (and the package's) data in place of its tags.
QString filled(QString html, const Record &contract, const Record &member,
               const std::optional<QJsonObject> &pack)
{
    const auto field = [&member](const char *key) {
        return member.fields.value(QString::fromLatin1(key)).toVariant().toString();
    };
    QList<std::pair<QString, QString>> values{
        {QStringLiteral("bugun"), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))},
        {QStringLiteral("eposta"), field("email")},
        {QStringLiteral("nameSurname"), field("nameSurname")},
        {QStringLiteral("vatandaslik"), field("tcNo")},
        {QStringLiteral("gsm"), field("phone")},
        {QStringLiteral("adres"), field("address")},
        {QStringLiteral("birthday"), field("birthDate")},
        {QStringLiteral("sozlesmeadi"), text(contract, QStringLiteral("name"))},
    };
    if (pack) {
        values.append(
            {QStringLiteral("paketadi"), pack->value(QStringLiteral("packName")).toString()});
        values.append({QStringLiteral("paketfiyat"),
                       pack->value(QStringLiteral("price")).toVariant().toString()});
        values.append({QStringLiteral("seans"),
                       pack->value(QStringLiteral("creditCount")).toVariant().toString()});
        values.append(
            {QStringLiteral("baslama"), dateText(pack->value(QStringLiteral("startDate")))});
        values.append(
            {QStringLiteral("bitis"), dateText(pack->value(QStringLiteral("expiryDate")))});
    }
    for (const auto &[tag, value] : std::as_const(values))
        html.replace(QStringLiteral("{{") + tag + QStringLiteral("}}"), escaped(value));
    return html;
}

//! {"accountNo", "sozlesmeId", "userId", "userPacketId" (a package contract), "smsCode",
//! "pdfUrl", "contentPdfUrl"}: the member approves the template. A template with "needSms"
//! takes the code given, else a fresh one. Answers the approval.
Reply controlApprove(StandinServer &server, const QJsonObject &body)
{
    RecordStore &store = server.store();
    const QString accountNo = requireClub(store, body);
    const auto contract =
        store.get(accountNo, kTemplateClass, requireId(body, QStringLiteral("sozlesmeId")));
    if (!contract)
        throw Refusal(404, QStringLiteral("Sözleşme bulunamadı."));
    const auto member = store.get(accountNo, kUserClass, requireId(body, QStringLiteral("userId")));
    if (!member)
        throw Refusal(404, texts::customerNotFound());
    std::optional<QJsonObject> pack;
    const QString packId = body.value(QStringLiteral("userPacketId")).toString();
    if (!packId.isEmpty()) {
        const auto stored = store.get(accountNo, kUserPackClass, packId);
        if (!stored || text(*stored, QStringLiteral("userId")) != member->objectId)
            throw Refusal(404, QStringLiteral("Üye paketi bulunamadı."));
        pack = abone::presented(*stored);
    }
    const QString html = text(*contract, QStringLiteral("content"));
    QJsonObject approval{
        {QStringLiteral("userId"), member->objectId},
        {QStringLiteral("uname"), member->fields.value(QStringLiteral("nameSurname"))},
        {QStringLiteral("avatar"), member->fields.value(QStringLiteral("avatarUrl"))},
        // The list's avatar is drawn by it, as every other member picture.
        {QStringLiteral("isWoman"), member->fields.value(QStringLiteral("isWoman")).toBool()},
        {QStringLiteral("sozlesmeId"), contract->objectId},
        {QStringLiteral("userPacketId"), packId},
        {QStringLiteral("type"), contract->fields.value(QStringLiteral("type"))},
        {QStringLiteral("content"), filled(html, *contract, *member, pack)},
        {QStringLiteral("sozlesme"),
         QJsonObject{{QStringLiteral("objectId"), contract->objectId},
                     {QStringLiteral("name"), contract->fields.value(QStringLiteral("name"))},
                     {QStringLiteral("html"), html}}},
        {QStringLiteral("onayTarihi"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
    };
    if (contract->fields.value(QStringLiteral("needSms")).toBool()) {
        QString code = body.value(QStringLiteral("smsCode")).toString();
        if (code.isEmpty())
            code = QString::number(QRandomGenerator::global()->bounded(100000, 1000000));
        approval.insert(QStringLiteral("smsCode"), code);
    }
    for (const char *key : {"pdfUrl", "contentPdfUrl"}) {
        const QString url = body.value(QString::fromLatin1(key)).toString();
        if (!url.isEmpty())
            approval.insert(QString::fromLatin1(key), url);
    }
    Record created;
    {
        WriteTransaction transaction(store);
        created = store.create(accountNo, kApprovalClass, approval);
        transaction.commit();
    }
    return ok(approvalJson(created));
}

void registerSozlesmeRoutes(RouteSetup &setup)
{
    Router &routes = setup.routes;
    const auto allowed = [](const char *code) {
        return Guard::permission(kModule, QString::fromLatin1(code));
    };
    registerCrud(routes, {.className = kTemplateClass,
                          .guards = CrudGuards::readWrite(
                              Guard::anyPermission(kModule, {QStringLiteral("sozlesmeler"),
                                                             QStringLiteral("sozlesmeDuzenle")}),
                              allowed("sozlesmeDuzenle")),
                          .paths = CrudPaths::settingsList(kPath, QStringLiteral("liste")),
                          .hooks = {.notFound = QStringLiteral("Sözleşme bulunamadı."),
                                    .read = readTemplate,
                                    .branchKey = QStringLiteral("branchId"),
                                    .order = crud::oldestFirst,
                                    .listAll = crud::kEveryRecord,
                                    .answer = templateAnswer}});
    routes.add("GET", kPath + QStringLiteral("onaylanan-sozlesmeler"), approved,
               allowed("onaylananSozlesmeler"));
    routes.add("GET", kPath + QStringLiteral("sozlesme-goruntule/:id"), approvalPdf,
               Guard::anyPermission(kModule, {QStringLiteral("onaylananSozlesmeler"),
                                              QStringLiteral("profilOnaylananSozlesmeler")}));
    routes.add("GET", kPath + QStringLiteral("profil-onaylanan-sozlesmeler/:id"), memberApproved,
               allowed("profilOnaylananSozlesmeler"));
    routes.add("GET", kPath + QStringLiteral("onaylamamis-aktifler-sozlesmeler"), unapprovedGeneral,
               allowed("onaylanmamisSozlesmeler"));
    routes.add("GET", kPath + QStringLiteral("onaylamamis-aktifler-paket-sozlesmeler"),
               unapprovedPackages, allowed("onaylanmamisSozlesmeler"));
    setup.registerTestControlAction(QStringLiteral("sozlesme-onayla"), "POST", controlApprove);
}

const RouteFile registered{"sozlesme", &registerSozlesmeRoutes};

} // namespace
} // namespace standin
