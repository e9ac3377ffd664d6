#include "module/diyetisyen/model/porsiyon_model.h"

#include "module/diyetisyen/model/plan_helper.h"

#include <QJsonValue>
#include <QMetaType>
#include <QVariant>

namespace diyetisyen {

namespace {

// The text of a number as it came: an integer without a fraction, a real with at least one
// decimal in its shortest form (150.5), a text as given.
QString pmAmountText(const QJsonValue &amount)
{
    if (amount.isString())
        return amount.toString();
    if (!amount.isDouble())
        return QString();
    const QVariant variant = amount.toVariant();
    if (variant.typeId() == QMetaType::LongLong || variant.typeId() == QMetaType::Int)
        return QString::number(variant.toLongLong());
    return PlanHelper::decimalText(amount.toDouble());
}

QString pmText(const QJsonValue &value)
{
    return value.isString() ? value.toString() : QString();
}

} // namespace

core::OrderedJsonObject PorsiyonModel::toJson() const
{
    core::OrderedJsonObject json;
    json.insert(QStringLiteral("porsiyonId"), porsiyonId);
    json.insert(QStringLiteral("birim"), birim);
    json.insert(QStringLiteral("name"), name);
    return json;
}

PorsiyonModel PorsiyonModel::fromServer(const QJsonObject &portion)
{
    return {pmText(portion.value(QStringLiteral("portionId"))),
            pmAmountText(portion.value(QStringLiteral("amount"))),
            pmText(portion.value(QStringLiteral("name")))};
}

} // namespace diyetisyen
