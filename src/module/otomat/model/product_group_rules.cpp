/*
 * Reads loosely typed JSON records of groups, branches and products and turns them into flags,
 * texts and choices for the screens. No function here keeps state or changes its input, so they
 * can be called in any order. The search goes through groupName, so changing how a name is picked
 * also changes what a search finds.
 */
#include "module/otomat/model/product_group_rules.h"

#include "template/template.h"

#include <QJsonValue>
#include <cmath>

namespace otomat {

bool groupActive(const QJsonObject &group)
{
    // The value's type picks the rule, and texts are not trimmed: 1 and "TRUE" are active, 0, 2,
    // "0" and "" are not, while 1.5 counts as active.
    const QJsonValue value = group.value(QStringLiteral("isActive"));
    if (value.isBool())
        return value.toBool();
    if (value.isDouble()) {
        const double number = value.toDouble();
        if (std::floor(number) != number)
            return true;
        return number == 1;
    }
    if (value.isString()) {
        const QString text = value.toString();
        return text == u"1" || text.toLower() == u"true";
    }
    return true;
}

QString groupName(const QJsonObject &group)
{
    // An empty "name" is still a text and wins; only a missing or non-text one lets "groupName"
    // in.
    const QJsonValue name = group.value(QStringLiteral("name"));
    if (name.isString())
        return name.toString();
    return group.value(QStringLiteral("groupName")).toString();
}

bool groupMatches(const QJsonObject &group, const QString &text)
{
    const QString wanted = text.trimmed().toLower();
    if (wanted.isEmpty())
        return true;
    return groupName(group).toLower().contains(wanted) ||
           group.value(QStringLiteral("description")).toString().toLower().contains(wanted);
}

QList<recordlist::Choice> subeChoices(const QList<QJsonObject> &subeler)
{
    QList<recordlist::Choice> choices;
    for (const QJsonObject &sube : subeler) {
        const QString id = sube.value(QStringLiteral("objectId")).toString();
        if (id.isEmpty())
            continue;
        const QJsonValue name = sube.value(QStringLiteral("branchName"));
        // Only a missing or null name gets the placeholder; an empty text stays empty.
        choices.append({id, name.isUndefined() || name.isNull() ? QStringLiteral("Unknown Branch")
                                                                : name.toString()});
    }
    return choices;
}

std::optional<QString> groupNameRefusal(const QString &typed)
{
    if (typed.trimmed().isEmpty())
        return QStringLiteral("kategori_adi_bos_olamaz");
    return std::nullopt;
}

QString productPriceText(const QJsonObject &product)
{
    return tmpl::Template::toMoney(product.value(QStringLiteral("productPrice"))) +
           QStringLiteral(" ₺");
}

} // namespace otomat
