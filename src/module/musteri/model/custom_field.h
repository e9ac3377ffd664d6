#pragma once

// The club's own fields of the customer form: their kinds, their JSON form, and how a stored
// value reads as a flag.

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

namespace musteri {

//! The kind of a custom field; the position is the kind's index, the name its JSON value.
enum class CustomFieldType { text, number, dropdown, checkbox, date, phone, email };

//! "text", "number", "dropdown", "checkbox", "date", "phone" or "email".
QString customFieldTypeName(CustomFieldType type);
//! "CustomFieldType." followed by the name.
QString customFieldTypeText(CustomFieldType type);
//! The kind of an exact name; nothing for any other text (case matters).
std::optional<CustomFieldType> customFieldTypeFromName(const QString &name);
//! All seven kinds in index order.
QList<CustomFieldType> allCustomFieldTypes();
//! True for the kinds whose value is typed into a text input (text, number, date, phone,
//! e-mail); drop-down and checkbox fields keep their value apart.
bool hasTextInput(CustomFieldType type);

//! One choice of a drop-down field.
struct CustomFieldOption
{
    QString value;
    QString label;

    //! Reads "value" and "label" ("" when missing); nothing when the value is not an object or
    //! a key holds another JSON type than text, with the reason in `error`.
    static std::optional<CustomFieldOption> fromJson(const QJsonValue &json,
                                                     QString *error = nullptr);
    //! "value" then "label".
    QJsonObject toJson() const;

    friend bool operator==(const CustomFieldOption &, const CustomFieldOption &) = default;
};

//! One field a club added to the customer form, per branch or for all branches.
struct CustomField
{
    std::optional<QString> objectId;
    std::optional<QString> branchName;
    //! Nothing: the field is for all branches.
    std::optional<QString> branchId;
    QString fieldKey;
    QString fieldLabel;
    CustomFieldType type = CustomFieldType::text;
    bool isRequired = false;
    int order = 0;
    std::optional<QList<CustomFieldOption>> options;
    std::optional<QString> placeholder;
    std::optional<QString> validationRegex;
    std::optional<QString> validationMessage;
    bool isActive = true;
    bool showForIndividual = true;
    bool showForCompany = true;

    //! Whether the field is shown for the account type (`showForCompany` or
    //! `showForIndividual`).
    bool shownFor(bool isCompany) const { return isCompany ? showForCompany : showForIndividual; }

    //! Reads a field from the server's JSON. Missing keys take their defaults (text, active,
    //! shown for both, order 0, nothing for the optional texts and the options); a "fieldType"
    //! that names no kind reads as text; "options" that is not a list reads as none; "objectId"
    //! of any type takes its text form. A key present with another JSON type is a format error
    //! of the reply: nothing, with the key named in `error`.
    static std::optional<CustomField> fromJson(const QJsonObject &json, QString *error = nullptr);
    //! The field's JSON form, keys in the order "objectId", "fieldKey", "fieldLabel",
    //! "fieldType", "isRequired", "order", "options", "placeholder", "validationRegex",
    //! "validationMessage", "isActive", "showForIndividual", "showForCompany", "branchName",
    //! "branchId" (QJsonObject sorts them; the order is kept by OrderedJsonObject callers).
    QJsonObject toJson() const;

    friend bool operator==(const CustomField &, const CustomField &) = default;
};

//! A held custom-field value read as a flag: none false; a flag itself; a number true unless
//! zero; a text, trimmed and lower-cased, true for "true", "1", "yes" and "evet"; else false.
bool parseCustomFieldBool(const QJsonValue &value);

} // namespace musteri
