/*
 * Builds the values a page's descriptor is made of: form fields, drop-down choices and notice
 * texts. The field and choice builders return finished values and keep no state, while `Notices`
 * takes its text keys from a topic and later joins a text with a second part. The yes and no
 * labels are translated when their list is built; fields and notices carry keys only.
 */
#include "page/record_list/record_list_fields.h"

#include "core/i18n/lang.h"
#include "core/model/server_record.h"
#include "widget/branch/branch_notifier.h"

#include <utility>

namespace recordlist {

Field requiredText(QString key, QString hintKey, std::optional<QString> requiredKey)
{
    // Members not named here keep their defaults, so the field is a `text` that is sent trimmed.
    return Field{.key = std::move(key),
                 .hintKey = std::move(hintKey),
                 .required = true,
                 .refusalKey = std::move(requiredKey)};
}

Field checkbox(QString key, QString hintKey)
{
    return Field{
        .key = std::move(key), .type = Field::Type::checkbox, .hintKey = std::move(hintKey)};
}

QList<Choice> branchChoices(const widget::BranchNotifier *branches)
{
    return branches ? branchChoices(branches->tesisler()) : QList<Choice>();
}

QList<Choice> branchChoices(const QList<core::ServerRecord> &branches)
{
    QList<Choice> choices;
    for (const core::ServerRecord &branch : branches)
        choices.append({branch.objectId(), branch.get(QStringLiteral("branchName")).toString()});
    return choices;
}

QList<Choice> yesNoChoices(const QString &yesKey, const QString &noKey)
{
    return {{QStringLiteral("true"), core::Lang::txt(yesKey)},
            {QStringLiteral("false"), core::Lang::txt(noKey)}};
}

Notices Notices::ofTopic(const QString &topic)
{
    return {.added = topic + QStringLiteral("_eklendi"),
            .updated = topic + QStringLiteral("_guncellendi"),
            .removed = topic + QStringLiteral("_silindi"),
            .addFailed = topic + QStringLiteral("_ekleme_hata"),
            .updateFailed = topic + QStringLiteral("_guncelleme_hata"),
            .removeFailed = topic + QStringLiteral("_silme_hata"),
            // A failure of these texts and the server's message stand side by side.
            .format = QStringLiteral("%1 %2")};
}

QString Notices::joined(std::optional<Join> join, const QString &text, const QString &rest) const
{
    const QString shape = join && formats.contains(*join) ? formats.value(*join) : format;
    // Both parts go in with one call, so a "%1" inside the server's message stays as it is: "%1
    // %2" with "A" and "50%1" gives "A 50%1".
    return shape.arg(text, rest);
}

} // namespace recordlist
