// Module path "musteri": what the member profile changes on a member, the customer form (its
// choices per branch, create and edit), the CRM's prospect form (module path "crm/potansiyel"),
// the customer fields page (custom fields, required-field rules) and the customer groups and
// professions. The customer lists are musteri_lists_routes.cpp.

#include "standin/body_readers.h"
#include "standin/crud.h"
#include "standin/guard.h"
#include "standin/multipart.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/musteri_home_reply.h"
#include "standin/routes/musteri_list_query.h"
#include "standin/routes/musteri_profile_reply.h"
#include "standin/routes/musteri_records.h"
#include "standin/routes/storage_routes.h"
#include "standin/texts.h"
#include "standin/users.h"
#include "standin/write_transaction.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QLoggingCategory>
#include <QMap>
#include <QRegularExpression>
#include <QUuid>
#include <algorithm>
#include <functional>

namespace standin {

namespace {

const QString kModule = QStringLiteral("musteri");
const QString kAvatarFolder = QStringLiteral("avatar");
constexpr qsizetype kMaxAvatarBytes = 5 * 1024 * 1024;

QString branchNotFound()
{
    return texts::branchNotFound();
}

// Stores a new profile picture for a member. The file lands below the server's data folder
// under a generated name; the client's file name is never part of a path.
Reply updateAvatar(const RequestContext &context)
{
    std::variant<multipart::Part, Reply> upload = storage::uploadedFile(
        context, kMaxAvatarBytes, QStringLiteral("Profil resmi en fazla 5 MB olabilir."));
    if (const Reply *refusal = std::get_if<Reply>(&upload))
        return *refusal;
    const multipart::Part *file = &std::get<multipart::Part>(upload);
    // The extension from what the bytes are, never from the client's name.
    const std::optional<storage::StoredKind> kind =
        storage::kindOf(file->data, {storage::FileKind::Jpeg, storage::FileKind::Png});
    if (!kind)
        return error(400, QStringLiteral("Yalnızca JPG ve PNG resimleri yüklenebilir."));

    const QString userId = context.param(QStringLiteral("id"));
    const std::optional<Record> member =
        context.store->get(context.accountNo, users::kClassName, userId);
    if (!member)
        return error(404, texts::userNotFound());
    if (const auto refusal = musteri::customerChangeRefusal(context.caller, *member))
        return *refusal;

    // A member's picture is private to the club: its address makes the client send the session.
    const QString name = QUuid::createUuid().toString(QUuid::Id128) + u'.' + kind->extension;
    const QString address = storage::privateAddress(context.accountNo, kAvatarFolder, name);
    const QString path = storage::filePath(context.dataDir, context.accountNo, kAvatarFolder, name);
    if (!storage::writeStoredFile(path, file->data))
        return error(500, texts::serverError());

    const std::optional<Record> updated = context.store->update(
        context.accountNo, users::kClassName, userId, {{QStringLiteral("avatarUrl"), address}});
    if (!updated) {
        QFile::remove(path);
        return error(404, texts::userNotFound());
    }
    return ok(updated->toJson());
}

// ---------------------------------------------------------------------------------------------
// The customer form: its choices per branch, the create and edit of a member or a company, and
// the CRM's create of a prospect.

// The branch `id` names; refused (400) when no branch of the club has it.
Record existingBranch(const RequestContext &context, const QString &id)
{
    const std::optional<Record> branch =
        isPlainId(id) ? context.store->get(context.accountNo, users::kBranchClass, id)
                      : std::nullopt;
    if (!branch)
        throw Refusal(400, branchNotFound());
    return *branch;
}

// The branch a request names: a "Sube" of the club, none for an empty value (the client sends a
// branch it has not chosen as an empty value). A branch the club does not have is refused.
std::optional<Record> branchOfQuery(const RequestContext &context)
{
    const QString id =
        context.query.queryItemValue(QStringLiteral("branch"), QUrl::FullyDecoded).trimmed();
    if (id.isEmpty() || id == QStringLiteral("null"))
        return std::nullopt;
    return existingBranch(context, id);
}

bool inScope(const Record &record, const std::optional<Record> &branch)
{
    const QString bound = record.fields.value(QStringLiteral("branchId")).toString();
    return bound.isEmpty() || (branch && bound == branch->objectId);
}

// The custom fields of a branch: its own and the ones of every branch, by "order". Without a
// branch only the ones of every branch.
QJsonArray customFieldsOf(const RequestContext &context, const std::optional<Record> &branch,
                          bool activeOnly = false)
{
    return musteri::customFieldsJson(
        *context.store, context.accountNo, [&branch, activeOnly](const Record &field) {
            return inScope(field, branch) &&
                   (!activeOnly || field.fields.value(QStringLiteral("isActive")).toBool(true));
        });
}

// The rules of a branch: per field key the branch's own rule, else the one of every branch.
QJsonArray requiredFieldsOf(const RequestContext &context, const std::optional<Record> &branch)
{
    QMap<QString, Record> rules;
    const QList<Record> all =
        musteri::listAll(*context.store, context.accountNo, musteri::kRequiredRuleClass);
    for (const Record &rule : all) {
        if (rule.fields.value(QStringLiteral("branchId")).toString().isEmpty())
            rules.insert(rule.fields.value(QStringLiteral("fieldKey")).toString(), rule);
    }
    if (branch) {
        for (const Record &rule : all) {
            if (rule.fields.value(QStringLiteral("branchId")).toString() == branch->objectId)
                rules.insert(rule.fields.value(QStringLiteral("fieldKey")).toString(), rule);
        }
    }
    QJsonArray json;
    for (const Record &rule : std::as_const(rules))
        json.append(rule.toJson());
    return json;
}

// What the form needs for a branch: its choices, custom fields and required-field rules.
QJsonObject formChoices(const RequestContext &context, const std::optional<Record> &branch)
{
    QJsonObject choices = musteri::memberChoices(*context.store, context.accountNo);
    choices.insert(QStringLiteral("customFields"), customFieldsOf(context, branch));
    choices.insert(QStringLiteral("requiredFields"), requiredFieldsOf(context, branch));
    return choices;
}

Reply initCreateCustomer(const RequestContext &context)
{
    return ok(formChoices(context, branchOfQuery(context)));
}

Reply initCreateProspect(const RequestContext &context)
{
    QJsonObject result = formChoices(context, branchOfQuery(context));
    result.insert(QStringLiteral("categories"),
                  musteri::sortedByName(musteri::listAll(*context.store, context.accountNo,
                                                         musteri::kLeadCategoryClass)));
    return ok(result);
}

// A nested choice {objectId, <display key>} from a stored reference, which older records keep
// as a plain id.
QJsonValue nestedChoice(const RequestContext &context, const QJsonObject &fields,
                        const QString &key, const QString &className, const QString &display)
{
    const QJsonValue value = fields.value(key);
    if (value.isObject())
        return value;
    const QString id = value.toString();
    if (id.isEmpty())
        return QJsonValue();
    const std::optional<Record> record = context.store->get(context.accountNo, className, id);
    if (!record)
        return QJsonValue();
    return QJsonObject{{QStringLiteral("objectId"), id}, {display, record->fields.value(display)}};
}

// The stored member as the edit form reads it; references kept as plain ids by older records
// come as nested choices.
QJsonObject customerJson(const RequestContext &context, const Record &user)
{
    QJsonObject json = musteri::memberJson(user);
    json.insert(QStringLiteral("meslek"),
                nestedChoice(context, user.fields, QStringLiteral("meslek"),
                             musteri::kProfessionClass, QStringLiteral("name")));
    if (!json.value(QStringLiteral("group")).isObject()) {
        json.insert(QStringLiteral("group"),
                    nestedChoice(context, user.fields, QStringLiteral("musteriGrubu"),
                                 musteri::kGroupClass, QStringLiteral("name")));
    }
    if (json.value(QStringLiteral("gsmNo")).toString().isEmpty()) {
        const QString phone = user.fields.value(QStringLiteral("phone")).toString();
        json.insert(QStringLiteral("gsmNo"),
                    phone.isEmpty() ? user.fields.value(QStringLiteral("gsm")) : QJsonValue(phone));
    }
    if (json.value(QStringLiteral("vatandaslikNo")).toString().isEmpty()) {
        const QString number = user.fields.value(QStringLiteral("tcNo")).toString();
        json.insert(QStringLiteral("vatandaslikNo"),
                    number.isEmpty() ? user.fields.value(QStringLiteral("vergiNo"))
                                     : QJsonValue(number));
    }
    if (!json.contains(QStringLiteral("userOldId")) && json.contains(QStringLiteral("baglantiId")))
        json.insert(QStringLiteral("userOldId"), json.value(QStringLiteral("baglantiId")));
    // A verified administrator's record carries "adminID": the form shows the number as a notice.
    for (const QString &key : {QStringLiteral("authorities"), QStringLiteral("username")})
        json.remove(key);
    return json;
}

Reply initEditCustomer(const RequestContext &context)
{
    const std::optional<Record> branch = branchOfQuery(context);
    const std::optional<Record> user = context.store->get(context.accountNo, users::kClassName,
                                                          context.param(QStringLiteral("id")));
    if (!user)
        return error(404, texts::userNotFound());
    QJsonObject result = formChoices(context, branch);
    result.insert(QStringLiteral("customer"), customerJson(context, *user));
    return ok(result);
}

// The body of the create and edit requests.
enum class FormKind { Create, Prospect, Edit };

// Text keys of the body and where each is stored. The description keeps its blanks.
struct TextKey
{
    const char *body;
    const char *stored;
};
constexpr TextKey kTextKeys[] = {
    {"yakini1adi", "yakiniAdi"},
    {"yakini1gsm", "yakiniTelefonNumarasi"},
    {"yakini2adi", "yakiniAdi2"},
    {"yakini2gsm", "yakiniTelefonNumarasi2"},
    {"surname", "surname"},
    {"gsmNo", "gsmNo"},
    {"vatandaslikNo", "vatandaslikNo"},
    {"eposta", "email"},
    {"adres", "adres"},
    {"unvan", "title"},
    {"detay", "detay"},
    {"sozlesmeNo", "sozlesmeNo"},
    {"baglantiId", "userOldId"},
    {"sicilNo", "sicilNo"},
};
constexpr int kMaxText = 1000;
constexpr int kMaxDescription = 10000;

QStringList allowedKeys(FormKind kind)
{
    QStringList keys{QStringLiteral("isCompany"),      QStringLiteral("companyName"),
                     QStringLiteral("faturaAdres"),    QStringLiteral("vergiDaire"),
                     QStringLiteral("branch"),         QStringLiteral("name"),
                     QStringLiteral("gender"),         QStringLiteral("birthday"),
                     QStringLiteral("hedef"),          QStringLiteral("aboneAciklama"),
                     QStringLiteral("meslekId"),       QStringLiteral("groupId"),
                     QStringLiteral("kanGrubu"),       QStringLiteral("satisKanali"),
                     QStringLiteral("referansUserId"), QStringLiteral("satisTemsilci"),
                     QStringLiteral("antrenor"),       QStringLiteral("customFields")};
    for (const TextKey &key : kTextKeys)
        keys.append(QString::fromLatin1(key.body));
    if (kind == FormKind::Prospect)
        keys.append(QStringLiteral("leadCategoryId"));
    return keys;
}

// A text of the body, trimmed; none when absent or null. Anything but a text is refused.
std::optional<QString> bodyText(const QJsonObject &body, const QString &key, int maxLength,
                                bool trim = true)
{
    const QJsonValue value = body.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString())
        throw Refusal(400, texts::fieldNotText(key));
    const QString text = trim ? value.toString().trimmed() : value.toString();
    if (text.size() > maxLength)
        throw Refusal(400, texts::fieldTooLong(key, maxLength));
    return text;
}

// A selection of the body: none for null, an absent key or an empty text; else a plain id.
std::optional<QString> bodySelection(const QJsonObject &body, const QString &key)
{
    const std::optional<QString> id = bodyText(body, key, 64);
    if (!id || id->isEmpty())
        return std::nullopt;
    if (!isPlainId(*id))
        throw Refusal(400, texts::fieldNotId(key));
    return id;
}

// Writes the nested choice of `key` into `changes` as `stored` {objectId, <display>}: null
// clears it, an id must name a record of `className` that `accept` takes.
void readChoice(const RequestContext &context, QJsonObject &changes, const QString &key,
                const QString &stored, const QString &className, const QString &display,
                const QString &unknownText, const std::function<bool(const Record &)> &accept = {})
{
    if (!context.body.contains(key))
        return;
    const std::optional<QString> id = bodySelection(context.body, key);
    if (!id) {
        changes.insert(stored, QJsonValue());
        return;
    }
    const std::optional<Record> record = context.store->get(context.accountNo, className, *id);
    if (!record || (accept && !accept(*record)))
        throw Refusal(400, unknownText);
    changes.insert(stored, QJsonObject{{QStringLiteral("objectId"), record->objectId},
                                       {display, record->fields.value(display)}});
}

// The club's custom fields by key, for the values a body carries.
QHash<QString, Record> customFieldsByKey(const RequestContext &context)
{
    QHash<QString, Record> fields;
    for (const Record &field :
         musteri::listAll(*context.store, context.accountNo, musteri::kCustomFieldClass))
        fields.insert(field.fields.value(QStringLiteral("fieldKey")).toString(), field);
    return fields;
}

// The custom-field values of the body merged into the stored ones: a value replaces the stored
// one, null removes it. Keys of fields the club does not define are left out; a value of a kind
// its field cannot hold is refused.
QJsonObject readCustomFields(const RequestContext &context, const QJsonObject &stored)
{
    const QJsonValue value = context.body.value(QStringLiteral("customFields"));
    if (value.isNull() || value.isUndefined())
        return stored;
    if (!value.isObject())
        throw Refusal(400, QStringLiteral("Özel alanlar bir nesne olarak gönderilmelidir."));
    const QHash<QString, Record> defined = customFieldsByKey(context);
    QJsonObject merged = stored;
    const QJsonObject sent = value.toObject();
    for (auto it = sent.begin(); it != sent.end(); ++it) {
        if (!defined.contains(it.key()))
            continue;
        const QJsonValue entry = it.value();
        if (entry.isNull()) {
            merged.remove(it.key());
            continue;
        }
        const Record definition = defined.value(it.key());
        const QJsonObject &field = definition.fields;
        const QString type = field.value(QStringLiteral("fieldType")).toString();
        const QString label = field.value(QStringLiteral("fieldLabel")).toString();
        const bool fits = entry.isString()   ? entry.toString().size() <= kMaxText
                          : entry.isBool()   ? type == QStringLiteral("checkbox")
                          : entry.isDouble() ? type == QStringLiteral("number")
                                             : false;
        if (!fits)
            throw Refusal(400, QStringLiteral("\"%1\" alanının değeri geçerli değil.").arg(label));
        if (type == QStringLiteral("dropdown")) {
            bool known = false;
            for (const QJsonValue option : field.value(QStringLiteral("options")).toArray())
                known = known || option.toObject().value(QStringLiteral("value")) == entry;
            if (!known) {
                throw Refusal(400,
                              QStringLiteral("\"%1\" alanında seçeneklerde olmayan bir değer var.")
                                  .arg(label));
            }
        }
        merged.insert(it.key(), entry);
    }
    return merged;
}

// Whether a staff user's login reads as this e-mail address: a member must not take it, or the
// sign-in by e-mail would find the member.
bool staffLoginTaken(const RequestContext &context, const QString &email,
                     const QString &exceptUserId)
{
    const QString folded = users::fold(email);
    for (const Record &user : users::all(*context.store, context.accountNo)) {
        if (!users::isStaff(user) || user.objectId == exceptUserId)
            continue;
        if (users::fold(user.fields.value(QStringLiteral("username")).toString()) == folded ||
            users::fold(user.fields.value(QStringLiteral("email")).toString()) == folded)
            return true;
    }
    return false;
}

// The first name as the edit form loads it: "name", or for a record without one every word of
// "uname" but the last.
QString storedFirstName(const QJsonObject &fields)
{
    if (fields.contains(QStringLiteral("name")))
        return fields.value(QStringLiteral("name")).toString();
    QStringList words = fields.value(QStringLiteral("uname"))
                            .toString()
                            .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (words.size() > 1)
        words.removeLast();
    return words.join(u' ');
}

QString joinedName(const QString &name, const QString &surname)
{
    return QStringList{name, surname}.join(u' ').trimmed();
}

// Reads a create or edit body into the changes of the stored record. Only the keys of the form
// are read; any other key is refused, so no body writes a field of its own choosing.
QJsonObject readCustomerBody(const RequestContext &context, FormKind kind,
                             const std::optional<Record> &existing)
{
    const QJsonObject &body = context.body;
    const QStringList allowed = allowedKeys(kind);
    for (auto it = body.begin(); it != body.end(); ++it) {
        if (!allowed.contains(it.key()))
            throw Refusal(400, texts::fieldUnknown(it.key()));
    }
    const QJsonObject stored = existing ? existing->fields : QJsonObject();
    const bool present = kind != FormKind::Edit;
    QJsonObject changes;

    // The account type: chosen once, on creation; an edit keeps it.
    bool isCompany = stored.value(QStringLiteral("isCompany")).toBool(false);
    if (kind != FormKind::Edit) {
        isCompany = optionalBool(body, QStringLiteral("isCompany")).value_or(false);
        changes.insert(QStringLiteral("isCompany"), isCompany);
    }

    // Branch: required, a branch of the club.
    if (present || body.contains(QStringLiteral("branch"))) {
        const QString branchId = bodyText(body, QStringLiteral("branch"), 64).value_or(QString());
        if (branchId.isEmpty())
            throw Refusal(400, QStringLiteral("Şube seçimi zorunludur."));
        const std::optional<Record> branch =
            isPlainId(branchId)
                ? context.store->get(context.accountNo, users::kBranchClass, branchId)
                : std::nullopt;
        if (!branch)
            throw Refusal(400, branchNotFound());
        changes.insert(QStringLiteral("branchId"), branch->objectId);
        changes.insert(QStringLiteral("branch"),
                       QJsonObject{{QStringLiteral("objectId"), branch->objectId},
                                   {QStringLiteral("branchName"),
                                    musteri::branchName(*context.store, context.accountNo,
                                                        branch->objectId)}});
    }

    // Texts; an empty text clears the stored value.
    const auto putText = [&changes](const QString &key, const std::optional<QString> &text) {
        changes.insert(key, text && !text->isEmpty() ? QJsonValue(*text) : QJsonValue());
    };
    for (const TextKey &key : kTextKeys) {
        const QString bodyKey = QString::fromLatin1(key.body);
        if (body.contains(bodyKey))
            putText(QString::fromLatin1(key.stored), bodyText(body, bodyKey, kMaxText));
    }
    if (body.contains(QStringLiteral("aboneAciklama"))) {
        putText(QStringLiteral("aboneAciklama"),
                bodyText(body, QStringLiteral("aboneAciklama"), kMaxDescription, false));
    }
    const auto after = [&](const QString &key) {
        return changes.contains(key) ? changes.value(key).toString() : stored.value(key).toString();
    };

    // The name, and for a company its name and invoice data (a person has none).
    if (present || body.contains(QStringLiteral("name")))
        putText(QStringLiteral("name"), bodyText(body, QStringLiteral("name"), 200));
    for (const QString &key : {QStringLiteral("companyName"), QStringLiteral("faturaAdres"),
                               QStringLiteral("vergiDaire")}) {
        if (!isCompany)
            changes.insert(key, QJsonValue());
        else if (present || body.contains(key))
            putText(key,
                    bodyText(body, key, key == QStringLiteral("companyName") ? 200 : kMaxText));
    }
    const QString name = after(QStringLiteral("name"));
    if (isCompany && after(QStringLiteral("companyName")).isEmpty())
        throw Refusal(400, QStringLiteral("İşletme adı zorunludur."));
    if (!isCompany && name.isEmpty())
        throw Refusal(400, texts::nameRequired());

    // A premium member's first name is fixed once the membership is 15 days old, as the form
    // shows it.
    if (existing && musteri::flag(*existing, QStringLiteral("isPremium")) &&
        musteri::registeredAt(*existing).daysTo(QDateTime::currentDateTimeUtc()) >= 15 &&
        name != storedFirstName(stored)) {
        throw Refusal(400, QStringLiteral("Premium üyenin adı kayıttan 15 gün sonra "
                                          "değiştirilemez."));
    }
    // A verified administrator's number changes only through the verification.
    if (existing && users::isVerifiedAdmin(*existing) &&
        changes.contains(QStringLiteral("gsmNo")) &&
        after(QStringLiteral("gsmNo")) !=
            customerJson(context, *existing).value(QStringLiteral("gsmNo")).toString()) {
        throw Refusal(400, QStringLiteral("Doğrulanmış yöneticinin telefon numarası buradan "
                                          "değiştirilemez."));
    }

    const QString fullName = isCompany ? after(QStringLiteral("companyName"))
                                       : joinedName(name, after(QStringLiteral("surname")));
    changes.insert(QStringLiteral("nameSurname"), fullName);
    changes.insert(QStringLiteral("uname"), fullName);

    // The keys other pages and the member search read.
    if (changes.contains(QStringLiteral("gsmNo")))
        changes.insert(QStringLiteral("phone"), changes.value(QStringLiteral("gsmNo")));
    if (changes.contains(QStringLiteral("userOldId")))
        changes.insert(QStringLiteral("baglantiId"), changes.value(QStringLiteral("userOldId")));
    if (changes.contains(QStringLiteral("vatandaslikNo"))) {
        const QJsonValue number = changes.value(QStringLiteral("vatandaslikNo"));
        changes.insert(QStringLiteral("tcNo"), isCompany ? QJsonValue() : number);
        changes.insert(QStringLiteral("vergiNo"), isCompany ? number : QJsonValue());
    }
    if (const QString email = after(QStringLiteral("email"));
        changes.contains(QStringLiteral("email")) && !email.isEmpty() &&
        staffLoginTaken(context, email, existing ? existing->objectId : QString())) {
        throw Refusal(409, QStringLiteral("Bu e-posta adresi bir personelin girişinde "
                                          "kullanılıyor."));
    }

    if (body.contains(QStringLiteral("gender")) || present) {
        const QString gender = bodyText(body, QStringLiteral("gender"), 20).value_or(QString());
        if (!gender.isEmpty() && gender != QStringLiteral("Kadın") &&
            gender != QStringLiteral("Erkek")) {
            throw Refusal(400, texts::fieldNotOneOf(QStringLiteral("gender"),
                                                    QStringLiteral("Kadın, Erkek")));
        }
        const bool woman = gender == QStringLiteral("Kadın");
        changes.insert(QStringLiteral("isWoman"), woman);
        changes.insert(QStringLiteral("gender"), woman ? QStringLiteral("K") : QStringLiteral("E"));
    }

    if (body.contains(QStringLiteral("birthday"))) {
        const std::optional<QDate> birthday = musteri::readBirthday(
            bodyText(body, QStringLiteral("birthday"), 40).value_or(QString()));
        changes.insert(QStringLiteral("birthday"),
                       birthday ? QJsonValue(birthday->toString(Qt::ISODate) +
                                             QStringLiteral("T00:00:00.000Z"))
                                : QJsonValue());
        changes.insert(QStringLiteral("birthDate"),
                       birthday ? QJsonValue(birthday->toString(Qt::ISODate)) : QJsonValue());
    }

    if (body.contains(QStringLiteral("kanGrubu"))) {
        const QString group = bodyText(body, QStringLiteral("kanGrubu"), 20).value_or(QString());
        if (!group.isEmpty() &&
            !musteri::bloodGroups(*context.store, context.accountNo).contains(group))
            throw Refusal(400, QStringLiteral("Kan grubu geçerli değil."));
        changes.insert(QStringLiteral("kanGrubu"), group.isEmpty() ? QJsonValue() : group);
    }

    // The selections: each id must name a record of the club.
    const QString name_ = QStringLiteral("name");
    const QString nameSurname = QStringLiteral("nameSurname");
    readChoice(context, changes, QStringLiteral("meslekId"), QStringLiteral("meslek"),
               musteri::kProfessionClass, name_, texts::professionChoiceNotFound());
    readChoice(context, changes, QStringLiteral("groupId"), QStringLiteral("group"),
               musteri::kGroupClass, name_, texts::customerGroupChoiceNotFound());
    if (changes.contains(QStringLiteral("group"))) {
        changes.insert(QStringLiteral("musteriGrubu"),
                       changes.value(QStringLiteral("group")).isObject()
                           ? changes.value(QStringLiteral("group"))
                                 .toObject()
                                 .value(QStringLiteral("objectId"))
                           : QJsonValue());
    }
    readChoice(context, changes, QStringLiteral("satisKanali"), QStringLiteral("kanal"),
               musteri::kChannelClass, name_, texts::salesChannelChoiceNotFound());
    const QString selfId = existing ? existing->objectId : QString();
    readChoice(context, changes, QStringLiteral("referansUserId"), QStringLiteral("referans"),
               users::kClassName, nameSurname, QStringLiteral("Seçilen referans bulunamadı."),
               [&selfId](const Record &user) {
                   return user.objectId != selfId && !musteri::isDeleted(user);
               });
    readChoice(context, changes, QStringLiteral("satisTemsilci"), QStringLiteral("temsilci"),
               users::kClassName, nameSurname, texts::representativeChoiceNotFound(),
               &musteri::isRepresentative);
    readChoice(context, changes, QStringLiteral("antrenor"), QStringLiteral("antrenor"),
               users::kClassName, nameSurname, texts::trainerChoiceNotFound(), &musteri::isCoach);
    if (kind == FormKind::Prospect) {
        if (!bodySelection(body, QStringLiteral("satisTemsilci")))
            throw Refusal(400, QStringLiteral("Satış temsilcisi seçilmelidir."));
        if (!bodySelection(body, QStringLiteral("leadCategoryId")))
            throw Refusal(400, QStringLiteral("Lead kategorisi seçilmelidir."));
        readChoice(context, changes, QStringLiteral("leadCategoryId"),
                   QStringLiteral("leadCategory"), musteri::kLeadCategoryClass, name_,
                   QStringLiteral("Seçilen lead kategorisi bulunamadı."));
    }

    const QJsonObject customFields =
        readCustomFields(context, stored.value(QStringLiteral("customFields")).toObject());
    if (body.contains(QStringLiteral("customFields")) || present)
        changes.insert(QStringLiteral("customFields"), customFields);
    return changes;
}

// A new record holds no nulls: they only clear stored values.
QJsonObject withoutNulls(QJsonObject fields)
{
    for (auto it = fields.begin(); it != fields.end();) {
        if (it.value().isNull())
            it = fields.erase(it);
        else
            ++it;
    }
    return fields;
}

Reply createRecord(const RequestContext &context, FormKind kind)
{
    QJsonObject fields = withoutNulls(readCustomerBody(context, kind, std::nullopt));
    const bool prospect = kind == FormKind::Prospect;
    fields.insert(QStringLiteral("tip"), QStringLiteral("musteri"));
    fields.insert(QStringLiteral("isStaff"), false);
    fields.insert(QStringLiteral("isCustomer"), !prospect);
    if (prospect)
        fields.insert(QStringLiteral("potansiyel"), true);
    fields.insert(QStringLiteral("isPremium"), false);
    fields.insert(QStringLiteral("avatarUrl"), QString());
    fields.insert(QStringLiteral("createdUserId"), context.caller.objectId);
    const Record created = context.store->create(context.accountNo, users::kClassName, fields);
    return ok(customerJson(context, created));
}

Reply createCustomer(const RequestContext &context)
{
    return createRecord(context, FormKind::Create);
}

Reply createProspect(const RequestContext &context)
{
    return createRecord(context, FormKind::Prospect);
}

Reply editCustomer(const RequestContext &context)
{
    const QString id = context.param(QStringLiteral("id"));
    const std::optional<Record> user = context.store->get(context.accountNo, users::kClassName, id);
    if (!user)
        return error(404, texts::userNotFound());
    if (const auto refusal = musteri::customerChangeRefusal(context.caller, *user))
        return *refusal;
    const QJsonObject changes = readCustomerBody(context, FormKind::Edit, user);
    const std::optional<Record> updated =
        context.store->update(context.accountNo, users::kClassName, id, changes);
    if (!updated)
        return error(404, texts::userNotFound());
    return ok(customerJson(context, *updated));
}

// ---------------------------------------------------------------------------------------------
// The customer fields page: the club's custom fields and the required-field rules.

const QStringList kFieldTypes{QStringLiteral("text"),     QStringLiteral("number"),
                              QStringLiteral("dropdown"), QStringLiteral("checkbox"),
                              QStringLiteral("date"),     QStringLiteral("phone"),
                              QStringLiteral("email")};

// The keys of the form's fixed fields that a rule may govern.
const QStringList kRuleKeys{
    QStringLiteral("companyName"),   QStringLiteral("ad"),
    QStringLiteral("soyad"),         QStringLiteral("cinsiyet"),
    QStringLiteral("dogum_tarih"),   QStringLiteral("gsm_no"),
    QStringLiteral("vergi_no"),      QStringLiteral("vergi_daire"),
    QStringLiteral("fatura_adresi"), QStringLiteral("vatandaslik_no"),
    QStringLiteral("eposta"),        QStringLiteral("musteri_grubu"),
    QStringLiteral("meslek"),        QStringLiteral("adres"),
    QStringLiteral("kan_grubu"),     QStringLiteral("unvan"),
    QStringLiteral("satis_kanali"),  QStringLiteral("referans"),
    QStringLiteral("aciklama"),      QStringLiteral("detay"),
    QStringLiteral("acil_1_yakini"), QStringLiteral("acil_1_yakini_iletisim"),
    QStringLiteral("acil_2_yakini"), QStringLiteral("acil_2_yakini_iletisim"),
    QStringLiteral("sozlesme_no"),   QStringLiteral("baglanti_id"),
    QStringLiteral("sicil_id")};

// The branch of a body's "branchId": none (every branch) for null or an empty text.
std::optional<Record> branchOfBody(const RequestContext &context)
{
    const QString id = bodyText(context.body, QStringLiteral("branchId"), 64).value_or(QString());
    if (id.isEmpty())
        return std::nullopt;
    return existingBranch(context, id);
}

// An optional text of the field form: none for null or blanks.
QJsonValue optionalFieldText(const QJsonObject &body, const QString &key, int maxLength)
{
    const std::optional<QString> text = bodyText(body, key, maxLength);
    return text && !text->isEmpty() ? QJsonValue(*text) : QJsonValue();
}

QJsonValue readOptions(const QJsonObject &body, const QString &type)
{
    if (type != QStringLiteral("dropdown"))
        return QJsonValue();
    QJsonArray options;
    for (const QJsonValue option : optionalList(body, QStringLiteral("options"))) {
        const QJsonObject object = option.toObject();
        const QJsonValue optionValue = object.value(QStringLiteral("value"));
        const QJsonValue label = object.value(QStringLiteral("label"));
        if (!option.isObject() || !optionValue.isString() || !label.isString() ||
            optionValue.toString().trimmed().isEmpty() || label.toString().trimmed().isEmpty() ||
            optionValue.toString().size() > 200 || label.toString().size() > 200)
            throw Refusal(400, QStringLiteral("Her seçeneğin bir değeri ve etiketi olmalıdır."));
        options.append(QJsonObject{{QStringLiteral("value"), optionValue.toString().trimmed()},
                                   {QStringLiteral("label"), label.toString().trimmed()}});
    }
    if (options.isEmpty())
        throw Refusal(400, QStringLiteral("Açılır liste için en az bir seçenek eklenmelidir."));
    return options;
}

// Two fields collide when they share a key and a form can show both: the same branch, or one of
// them for every branch.
bool scopesOverlap(const QString &a, const QString &b)
{
    return a.isEmpty() || b.isEmpty() || a == b;
}

Reply saveCustomField(const RequestContext &context)
{
    const QJsonObject &body = context.body;
    const QStringList known{QStringLiteral("objectId"),        QStringLiteral("fieldKey"),
                            QStringLiteral("fieldLabel"),      QStringLiteral("fieldType"),
                            QStringLiteral("isRequired"),      QStringLiteral("order"),
                            QStringLiteral("options"),         QStringLiteral("placeholder"),
                            QStringLiteral("validationRegex"), QStringLiteral("validationMessage"),
                            QStringLiteral("isActive"),        QStringLiteral("showForIndividual"),
                            QStringLiteral("showForCompany"),  QStringLiteral("branchId"),
                            QStringLiteral("branchName")};
    for (auto it = body.begin(); it != body.end(); ++it) {
        if (!known.contains(it.key()))
            throw Refusal(400, texts::fieldUnknown(it.key()));
    }
    const QString objectId = bodyText(body, QStringLiteral("objectId"), 64).value_or(QString());
    std::optional<Record> existing;
    if (!objectId.isEmpty()) {
        existing = isPlainId(objectId)
                       ? context.store->get(context.accountNo, musteri::kCustomFieldClass, objectId)
                       : std::nullopt;
        if (!existing)
            return error(404, texts::customFieldNotFound());
    }
    // A field keeps the key it was created with: stored values are filed under it.
    const QString key = existing
                            ? existing->fields.value(QStringLiteral("fieldKey")).toString()
                            : bodyText(body, QStringLiteral("fieldKey"), 64).value_or(QString());
    if (key.isEmpty())
        return error(400, QStringLiteral("Alan anahtarı boş olamaz."));
    const QString label = bodyText(body, QStringLiteral("fieldLabel"), 200).value_or(QString());
    if (label.isEmpty())
        return error(400, QStringLiteral("Alan etiketi boş olamaz."));
    const QString type = bodyText(body, QStringLiteral("fieldType"), 20).value_or(QString());
    if (!kFieldTypes.contains(type))
        return error(400, texts::fieldNotOneOf(QStringLiteral("fieldType"),
                                               kFieldTypes.join(QStringLiteral(", "))));
    const QJsonValue pattern = optionalFieldText(body, QStringLiteral("validationRegex"), 500);
    if (pattern.isString() && !QRegularExpression(pattern.toString()).isValid())
        return error(400, QStringLiteral("Doğrulama deseni geçerli bir düzenli ifade değil."));
    const std::optional<Record> branch = branchOfBody(context);
    const QString branchId = branch ? branch->objectId : QString();

    QJsonObject fields{
        {QStringLiteral("fieldKey"), key},
        {QStringLiteral("fieldLabel"), label},
        {QStringLiteral("fieldType"), type},
        {QStringLiteral("isRequired"),
         optionalBool(body, QStringLiteral("isRequired")).value_or(false)},
        {QStringLiteral("order"),
         optionalInt(body, QStringLiteral("order"), {.min = 0, .max = 1'000'000}).value_or(0)},
        {QStringLiteral("options"), readOptions(body, type)},
        {QStringLiteral("placeholder"),
         optionalFieldText(body, QStringLiteral("placeholder"), 200)},
        {QStringLiteral("validationRegex"), pattern},
        {QStringLiteral("validationMessage"),
         optionalFieldText(body, QStringLiteral("validationMessage"), 500)},
        {QStringLiteral("isActive"), optionalBool(body, QStringLiteral("isActive")).value_or(true)},
        {QStringLiteral("showForIndividual"),
         optionalBool(body, QStringLiteral("showForIndividual")).value_or(true)},
        {QStringLiteral("showForCompany"),
         optionalBool(body, QStringLiteral("showForCompany")).value_or(true)},
        {QStringLiteral("branchId"), branch ? QJsonValue(branchId) : QJsonValue()},
        {QStringLiteral("branchName"),
         branch ? QJsonValue(musteri::branchName(*context.store, context.accountNo, branchId))
                : QJsonValue()},
    };

    // The key check and the write hold the lock together.
    WriteTransaction transaction(*context.store);
    for (const Record &other :
         musteri::listAll(*context.store, context.accountNo, musteri::kCustomFieldClass)) {
        if (other.objectId == objectId ||
            other.fields.value(QStringLiteral("fieldKey")).toString() != key)
            continue;
        if (scopesOverlap(other.fields.value(QStringLiteral("branchId")).toString(), branchId))
            return error(409, QStringLiteral("Bu alan anahtarı zaten kullanılıyor."));
    }
    Record saved;
    if (existing) {
        saved =
            *context.store->update(context.accountNo, musteri::kCustomFieldClass, objectId, fields);
    } else {
        saved = context.store->create(context.accountNo, musteri::kCustomFieldClass, fields);
    }
    transaction.commit();
    return ok(saved.toJson());
}

Reply deleteCustomField(const RequestContext &context)
{
    if (!context.store->remove(context.accountNo, musteri::kCustomFieldClass,
                               context.param(QStringLiteral("id"))))
        return error(404, texts::customFieldNotFound());
    return ok();
}

Reply updateRequiredField(const RequestContext &context)
{
    const QString key = requireText(context.body, QStringLiteral("fieldKey"), {.maxLength = 64});
    if (!kRuleKeys.contains(key))
        return error(400, QStringLiteral("Bu alan için zorunluluk kuralı tanımlanamaz."));
    const std::optional<Record> branch = branchOfBody(context);
    const QJsonValue branchId = branch ? QJsonValue(branch->objectId) : QJsonValue();
    const QJsonObject fields{
        {QStringLiteral("fieldKey"), key},
        {QStringLiteral("isRequired"), requireBool(context.body, QStringLiteral("isRequired"))},
        {QStringLiteral("requiredForIndividual"),
         optionalBool(context.body, QStringLiteral("requiredForIndividual")).value_or(true)},
        {QStringLiteral("requiredForCompany"),
         optionalBool(context.body, QStringLiteral("requiredForCompany")).value_or(true)},
        {QStringLiteral("branchId"), branchId},
    };
    // One rule per key and scope: the check and the write hold the lock together.
    WriteTransaction transaction(*context.store);
    std::optional<Record> saved;
    for (const Record &rule :
         musteri::listAll(*context.store, context.accountNo, musteri::kRequiredRuleClass)) {
        if (rule.fields.value(QStringLiteral("fieldKey")).toString() == key &&
            rule.fields.value(QStringLiteral("branchId")).toString() == branchId.toString()) {
            saved = context.store->update(context.accountNo, musteri::kRequiredRuleClass,
                                          rule.objectId, fields);
            break;
        }
    }
    if (!saved)
        saved = context.store->create(context.accountNo, musteri::kRequiredRuleClass, fields);
    transaction.commit();
    return ok(saved->toJson());
}

// ---------------------------------------------------------------------------------------------
// Customer groups and professions: two plain name lists.

struct NameList
{
    QString className;
    QString blank;     //!< a blank name
    QString duplicate; //!< a name in use
    QString notFound;
    QString inUse; //!< still chosen by members
    //! Whether a member's record chooses the entry `id`.
    bool (*chosenBy)(const QJsonObject &fields, const QString &id);
};

const NameList kGroups{
    musteri::kGroupClass,
    texts::groupNameMissing(),
    QStringLiteral("Bu adla bir grup zaten var."),
    QStringLiteral("Grup bulunamadı."),
    QStringLiteral("Bu gruptaki müşteriler varken grup silinemez."),
    [](const QJsonObject &fields, const QString &id) { return musteri::groupId(fields) == id; }};
const NameList kProfessions{musteri::kProfessionClass,
                            QStringLiteral("Meslek adı boş olamaz."),
                            QStringLiteral("Bu adla bir meslek zaten var."),
                            QStringLiteral("Meslek bulunamadı."),
                            QStringLiteral("Bu mesleği seçmiş müşteriler varken meslek silinemez."),
                            [](const QJsonObject &fields, const QString &id) {
                                return musteri::referenceId(fields, QStringLiteral("meslek")) == id;
                            }};

Reply listNames(const RequestContext &context, const NameList &list)
{
    return okList(
        musteri::sortedByName(musteri::listAll(*context.store, context.accountNo, list.className)));
}

// The name of the body, trimmed and not blank.
QJsonObject nameOfBody(const RequestContext &context, const NameList &list)
{
    return {{QStringLiteral("name"), requireText(context.body, QStringLiteral("name"),
                                                 {.maxLength = 100, .refusal = list.blank})}};
}

// Entries by their folded name (Turkish letters beside their plain ones), then id, as
// musteri::sortedByName lists them.
bool byFoldedName(const Record &a, const Record &b)
{
    const QString first = users::fold(a.fields.value(QStringLiteral("name")).toString());
    const QString second = users::fold(b.fields.value(QStringLiteral("name")).toString());
    return first != second ? first < second : a.objectId < b.objectId;
}

// A name no other entry of the list has (case and Turkish letters folded); an entry still
// chosen by a member stays, as its records would point at nothing.
void registerNameList(Router &routes, const QString &path, const NameList &list,
                      const QString &code, const QString &refusal)
{
    const Guard writer = Guard::permission(kModule, code, refusal);
    registerCrud(
        routes,
        {.className = list.className,
         .guards = CrudGuards::readWrite(Guard::staff(), writer),
         .paths = CrudPaths::settingsList(path + u'/', QStringLiteral("list")),
         .hooks = {
             .notFound = list.notFound,
             .read = [&list](const RequestContext &context,
                             const Record *) { return nameOfBody(context, list); },
             .readChanges =
                 [&list](const RequestContext &context) { return nameOfBody(context, list); },
             .check =
                 [&list](const RequestContext &context, const QJsonObject &values,
                         const Record *stored) {
                     const QString name =
                         users::fold(values.value(QStringLiteral("name")).toString());
                     for (const Record &other :
                          musteri::listAll(*context.store, context.accountNo, list.className)) {
                         if ((!stored || other.objectId != stored->objectId) &&
                             users::fold(
                                 other.fields.value(QStringLiteral("name")).toString().trimmed()) ==
                                 name)
                             throw Refusal(409, list.duplicate);
                     }
                 },
             .beforeRemove =
                 [&list](const RequestContext &context, const Record &entry) {
                     for (const Record &user : users::all(*context.store, context.accountNo)) {
                         if (musteri::isMember(user) && !musteri::isDeleted(user) &&
                             list.chosenBy(user.fields, entry.objectId))
                             throw Refusal(409, list.inUse);
                     }
                 },
             .order = byFoldedName,
             .listAll = crud::kEveryRecord}});
}

// ---------------------------------------------------------------------------------------------
// The member warning and the deletion of a member from the member profile.

const QString kWarningField = QStringLiteral("uyari");
constexpr qsizetype kMaxWarningLength = 20000;

// The member a profile page names; deleted members are not found.
std::optional<Record> profileMember(const RequestContext &context)
{
    std::optional<Record> user = context.store->get(context.accountNo, users::kClassName,
                                                    context.param(QStringLiteral("id")));
    if (!user || musteri::isDeleted(*user))
        return std::nullopt;
    return user;
}

Reply getWarning(const RequestContext &context)
{
    const std::optional<Record> user = profileMember(context);
    if (!user)
        return error(404, texts::userNotFound());
    QJsonObject result;
    const QJsonValue warning = user->fields.value(kWarningField);
    if (warning.isString())
        result.insert(kWarningField, warning);
    return ok(result);
}

// The text is stored exactly as typed: blanks included, an empty text clears the warning.
Reply updateWarning(const RequestContext &context)
{
    const QJsonValue message = context.body.value(QStringLiteral("message"));
    if (!message.isString())
        return error(400, QStringLiteral("\"message\" alanında bir metin bekleniyor."));
    if (message.toString().size() > kMaxWarningLength)
        return error(400, QStringLiteral("Uyarı metni çok uzun."));
    WriteTransaction transaction(*context.store);
    const std::optional<Record> user = profileMember(context);
    if (!user)
        return error(404, texts::userNotFound());
    if (const auto refusal = musteri::customerChangeRefusal(context.caller, *user))
        return *refusal;
    const std::optional<Record> updated = context.store->update(
        context.accountNo, users::kClassName, user->objectId, {{kWarningField, message}});
    if (!updated)
        return error(404, texts::userNotFound());
    transaction.commit();
    return ok(QJsonObject{{kWarningField, message}});
}

// Staff accounts are never deleted as members, whatever the client offers. A deleted member
// keeps its record, marked the way the lists read it.
Reply removeMember(const RequestContext &context)
{
    WriteTransaction transaction(*context.store);
    const std::optional<Record> user = profileMember(context);
    if (!user)
        return error(404, texts::userNotFound());
    if (const auto refusal = musteri::customerChangeRefusal(context.caller, *user))
        return *refusal;
    for (const char *key : {"isAdmin", "isStaff", "isCoach", "isTemsilci", "isDietician"}) {
        if (musteri::flag(*user, QLatin1String(key)))
            return error(403, QStringLiteral("Yetkili hesapları müşteri olarak silinemez."));
    }
    const std::optional<Record> updated =
        context.store->update(context.accountNo, users::kClassName, user->objectId,
                              {{QStringLiteral("isDeleted"), true}});
    if (!updated)
        return error(404, texts::userNotFound());
    transaction.commit();
    return ok();
}

// The member profile's home tab: one summary of the member, the money figures as the caller's
// finance keys allow (musteri_profile_reply.h).
Reply userProfileHome(const RequestContext &context)
{
    const std::optional<Record> user = profileMember(context);
    if (!user)
        return error(404, texts::userNotFound());
    return ok(musteri::profileHomeReply(*context.store, context.accountNo, *user,
                                        musteri::moneyVisibilityFor(context.caller),
                                        QDateTime::currentDateTime()));
}

// The customers dashboard of a branch ("branch": its id; none or empty for every branch), its
// labels in the caller's language.
Reply homePage(const RequestContext &context)
{
    const std::optional<QSet<QString>> branches = Guard::branchFilter(context);
    return ok(musteri::homePageResult(*context.store, context.accountNo, branches,
                                      QDate::currentDate(), context.langCode));
}

void registerMusteriRoutes(RouteSetup &setup)
{
    Router &routes = setup.routes;
    routes.add("POST", QStringLiteral("musteri/update-avatar/:id"), updateAvatar,
               Guard::permission(kModule, QStringLiteral("st_user_update_avatar"),
                                 QStringLiteral("Profil resmini değiştirme yetkiniz yok.")));

    // The customer form and the CRM's prospect form.
    const Guard adder =
        Guard::permission(kModule, QStringLiteral("st_user_add"), texts::customerAddNotPermitted());
    const Guard editor = Guard::permission(kModule, QStringLiteral("musteriGuncelle"),
                                           QStringLiteral("Müşteri düzenleme yetkiniz yok."));
    // The form's preparation is also what the customer fields page reads its rules and fields
    // from, so either right opens it.
    routes.add("GET", QStringLiteral("musteri/init-create-customer"), initCreateCustomer,
               Guard::anyPermission(
                   kModule, {QStringLiteral("st_user_add"), QStringLiteral("musteriKayitAyari")},
                   texts::customerAddNotPermitted()));
    routes.add("POST", QStringLiteral("musteri/create-customer"), createCustomer, adder);
    routes.add("GET", QStringLiteral("crm/potansiyel/yeni-potansiyel-musteri-hazirla"),
               initCreateProspect, adder);
    routes.add("POST", QStringLiteral("crm/potansiyel/yeni-potansiyel-musteri"), createProspect,
               adder);
    routes.add("GET", QStringLiteral("musteri/init-edit-customer/:id"), initEditCustomer, editor);
    routes.add("POST", QStringLiteral("musteri/edit-customer/:id"), editCustomer, editor);

    // The customer fields page.
    const Guard settings =
        Guard::permission(kModule, QStringLiteral("musteriKayitAyari"),
                          QStringLiteral("Müşteri kayıt ayarlarını değiştirme yetkiniz yok."));
    routes.add("POST", QStringLiteral("musteri/save-custom-field"), saveCustomField, settings);
    routes.add("DELETE", QStringLiteral("musteri/delete-custom-field/:id"), deleteCustomField,
               settings);
    routes.add("PATCH", QStringLiteral("musteri/update-required-field"), updateRequiredField,
               settings);

    // Groups and professions, and their lists for the report filters.
    registerNameList(routes, QStringLiteral("musteri/gruplar"), kGroups,
                     QStringLiteral("grupEkleGuncelleSil"),
                     QStringLiteral("Müşteri grubu ekleme, düzenleme ve silme yetkiniz yok."));
    registerNameList(routes, QStringLiteral("musteri/meslek"), kProfessions,
                     QStringLiteral("meslekEkleGuncelleSil"),
                     QStringLiteral("Meslek ekleme, düzenleme ve silme yetkiniz yok."));
    routes.add(
        "GET", QStringLiteral("musteri/gruplar"),
        [](const RequestContext &context) { return listNames(context, kGroups); }, Guard::staff());
    routes.add(
        "GET", QStringLiteral("musteri/meslekler"),
        [](const RequestContext &context) { return listNames(context, kProfessions); },
        Guard::staff());

    // The member profile's home tab.
    // Opened with every profile, from pages of every module.
    routes.add("GET", QStringLiteral("musteri/user/:id"), userProfileHome, Guard::anyRight());
    // The customers home page's dashboard.
    routes.add("GET", QStringLiteral("musteri/home-page"), homePage,
               Guard::permission(kModule, QStringLiteral("homeContent"),
                                 QStringLiteral("Müşteri ana sayfasını görme yetkiniz yok.")));

    // The member profile's warning and deletion pages.
    routes.add("GET", QStringLiteral("musteri/get-warning/:id"), getWarning, Guard::staff());
    routes.add("PATCH", QStringLiteral("musteri/update-warning/:id"), updateWarning,
               Guard::permission(kModule, QStringLiteral("musteriUyariGuncelle"),
                                 QStringLiteral("Müşteri uyarısını güncelleme yetkiniz yok.")));
    routes.add("DELETE", QStringLiteral("musteri/remove/:id"), removeMember,
               Guard::permission(kModule, QStringLiteral("st_user_remove"),
                                 QStringLiteral("Müşteri silme yetkiniz yok.")));
}

const RouteFile registered{"musteri", &registerMusteriRoutes};

} // namespace
} // namespace standin
