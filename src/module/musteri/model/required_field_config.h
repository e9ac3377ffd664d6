#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

namespace musteri {

//! The required-field rule of one fixed field of the customer form.
struct RequiredFieldConfig
{
    std::optional<QString> objectId;
    QString fieldKey;
    bool isRequired = false;
    //! Missing in the JSON: true.
    bool requiredForIndividual = true;
    //! Missing in the JSON: true.
    bool requiredForCompany = true;

    //! Whether the rule makes its field required for the account type.
    bool requiredFor(bool isCompany) const
    {
        return isRequired && (isCompany ? requiredForCompany : requiredForIndividual);
    }

    //! Reads a rule; "objectId" of any other type takes its text form. A flag that is present
    //! but not a JSON boolean, or a "fieldKey" that is not text, is a format error: nothing,
    //! with the key named in `error`.
    static std::optional<RequiredFieldConfig> fromJson(const QJsonObject &json,
                                                       QString *error = nullptr);
    //! The five keys ("objectId", "fieldKey", "isRequired", "requiredForIndividual",
    //! "requiredForCompany").
    QJsonObject toJson() const;

    friend bool operator==(const RequiredFieldConfig &, const RequiredFieldConfig &) = default;
};

//! The 22 rule keys the customer fields page offers, in its order.
const QStringList &editableRuleKeys();

} // namespace musteri
