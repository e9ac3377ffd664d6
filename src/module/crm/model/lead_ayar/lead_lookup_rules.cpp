/*
 * Holds the fixed choice lists for lead lookups, detects a platform code already in use, and turns
 * form values into JSON bodies. The five body builders read their texts through llText, which
 * trims, and their optional keys through llChoice, which turns a blank into null. They validate
 * nothing: an empty name goes into the body as an empty text, so callers have to check required
 * fields beforehand. No function changes its input or depends on an earlier call.
 */
#include "module/crm/model/lead_ayar/lead_lookup_rules.h"

namespace crm {

namespace {

// A missing key or a value that is not a string, such as a number, reads as an empty text, because
// toString does not convert other JSON types.
QString llText(const QJsonObject &values, const char *key)
{
    return values.value(QLatin1String(key)).toString().trimmed();
}

//! A chosen key, or null when none is chosen.
QJsonValue llChoice(const QJsonObject &values, const char *key)
{
    // "  won " becomes "won", while a text of blanks becomes null, so the body never carries an
    // empty key.
    const QString text = llText(values, key);
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

} // namespace

const QList<LeadChoice> &leadSocialPlatforms()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const QList<LeadChoice> platforms{
        {QStringLiteral("instagram"), QStringLiteral("Instagram")},
        {QStringLiteral("whatsapp"), QStringLiteral("WhatsApp")},
        {QStringLiteral("facebook"), QStringLiteral("Facebook")},
        {QStringLiteral("telegram"), QStringLiteral("Telegram")},
        {QStringLiteral("twitter"), QStringLiteral("Twitter (X)")},
        {QStringLiteral("tiktok"), QStringLiteral("TikTok")},
        {QStringLiteral("youtube"), QStringLiteral("YouTube")},
        {QStringLiteral("linkedin"), QStringLiteral("LinkedIn")},
        {QStringLiteral("google_business"), QStringLiteral("Google İşletme Profili")},
        {QStringLiteral("yandex"), QStringLiteral("Yandex")},
        {QStringLiteral("discord"), QStringLiteral("Discord")},
        {QStringLiteral("threads"), QStringLiteral("Threads")},
        {QStringLiteral("pinterest"), QStringLiteral("Pinterest")},
        {QStringLiteral("other"), QStringLiteral("Diğer")}};
    return platforms;
}

// "new" is absent, so it is not among the statuses offered here for a reason. leadReasonBody does
// not check its statusKey against this list.
const QStringList &leadReasonStatuses()
{
    static const QStringList statuses{QStringLiteral("contacted"), QStringLiteral("qualified"),
                                      QStringLiteral("proposal"),  QStringLiteral("negotiation"),
                                      QStringLiteral("won"),       QStringLiteral("lost")};
    return statuses;
}

// leadTemplateBody passes on whatever action type it is given; it does not look it up here.
const QStringList &leadTemplateActionTypes()
{
    static const QStringList types{
        QStringLiteral("note"),         QStringLiteral("call_in"),   QStringLiteral("call_out"),
        QStringLiteral("social_media"), QStringLiteral("sms"),       QStringLiteral("email"),
        QStringLiteral("whatsapp"),     QStringLiteral("meeting"),   QStringLiteral("appointment"),
        QStringLiteral("visit"),        QStringLiteral("follow_up"), QStringLiteral("trial")};
    return types;
}

// Compares codes exactly, including case, and stops at the first match. An empty code is never a
// duplicate, so sources without a platform do not clash with each other.
bool isDuplicatePlatform(const QList<QJsonObject> &sources, const QString &code,
                         const std::optional<QString> &excludeId)
{
    if (code.isEmpty())
        return false;
    for (const QJsonObject &source : sources) {
        // The record being edited would otherwise match its own code and be reported as a
        // duplicate.
        if (excludeId && source.value(QStringLiteral("objectId")).toString() == *excludeId)
            continue;
        const QJsonValue held = source.value(QStringLiteral("code"));
        if (held.isString() && held.toString() == code)
            return true;
    }
    return false;
}

LeadSourceGroup leadSourceGroup(const QJsonObject &source)
{
    // Only a JSON true counts as social; a missing field, null, 1 or "true" falls into the other
    // group.
    return source.value(QStringLiteral("isSocial")) == QJsonValue(true) ? LeadSourceGroup::social
                                                                        : LeadSourceGroup::other;
}

core::OrderedJsonObject leadSourceBody(const QJsonObject &values)
{
    // A missing or non-boolean value reads as false, so the body always holds a real boolean.
    const bool social = values.value(QStringLiteral("isSocial")).toBool(false);
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("name"), llText(values, "name"));
    // The key is written with an explicit null, not left out, as in the other four builders.
    body.insert(QStringLiteral("branchId"), QJsonValue::Null);
    body.insert(QStringLiteral("isSocial"), social);
    // A platform chosen before the tick was cleared goes nowhere.
    body.insert(QStringLiteral("socialCode"),
                social ? llChoice(values, "socialCode") : QJsonValue(QJsonValue::Null));
    return body;
}

core::OrderedJsonObject leadCategoryBody(const QJsonObject &values)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("name"), llText(values, "name"));
    body.insert(QStringLiteral("code"), QJsonValue::Null);
    body.insert(QStringLiteral("branchId"), QJsonValue::Null);
    return body;
}

// The form's field is "reasonName" but the body's is "name". A reasonName of " Price " with a
// blank statusKey gives name "Price", statusKey null and branchId null.
core::OrderedJsonObject leadReasonBody(const QJsonObject &values)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("name"), llText(values, "reasonName"));
    body.insert(QStringLiteral("statusKey"), llChoice(values, "statusKey"));
    body.insert(QStringLiteral("branchId"), QJsonValue::Null);
    return body;
}

core::OrderedJsonObject leadPlaybookBody(const QJsonObject &values)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("name"), llText(values, "name"));
    body.insert(QStringLiteral("code"), QJsonValue::Null);
    body.insert(QStringLiteral("branchId"), QJsonValue::Null);
    // Goes through llText, not llChoice, so a blank description is an empty text, not null.
    body.insert(QStringLiteral("description"), llText(values, "description"));
    return body;
}

core::OrderedJsonObject leadTemplateBody(const QJsonObject &values)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("name"), llText(values, "name"));
    // With no type chosen this is null, unlike the name above, which stays an empty text.
    body.insert(QStringLiteral("actionType"), llChoice(values, "actionType"));
    body.insert(QStringLiteral("branchId"), QJsonValue::Null);
    return body;
}

} // namespace crm
