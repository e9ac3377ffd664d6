#pragma once

// The web lead-capture form as the designer edits it and the server stores it: the settings of
// the 11 standard fields and of the club's custom fields (each owning the text controller of its
// label), the switch rules of the designer, the six checks before a save, the document sent on
// create and update (keys in the server's order), the stored form read back, and the address of
// a form's public page.

#include "core/model/ordered_json.h"
#include "core/model/server_record.h"
#include "widget/model/text_controller.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>
#include <optional>
#include <vector>

namespace crm {

//! The setting of one standard field.
struct WebFormFieldConfig
{
    WebFormFieldConfig(QString key, QString defaultLabel);

    QString fieldKey;
    QString label;
    bool visible = false;
    bool required = false;
    //! The label the public form shows; edited in place by the designer.
    std::unique_ptr<widget::TextController> labelController;

    //! {fieldKey, visible, required, labelOverride}.
    core::OrderedJsonObject toJson() const;
    QString defaultLabel() const { return label; }
};

//! The setting of one custom field the server offers.
struct WebFormCustomFieldConfig
{
    WebFormCustomFieldConfig(QString key, QString serverLabel, QString type);

    QString fieldKey;
    QString fieldLabel;
    //! Passed through as the server names it.
    QString fieldType;
    bool visible = false;
    bool required = false;
    std::unique_ptr<widget::TextController> labelController;

    //! {fieldKey, visible, required, fieldType, labelOverride}.
    core::OrderedJsonObject toJson() const;
    QString defaultLabel() const { return fieldLabel; }
};

//! The 11 standard fields, hidden and optional, in their fixed order.
std::vector<WebFormFieldConfig> buildStandardFields();
//! One setting per entry of the preparation reply's "customFields", in its order.
std::vector<WebFormCustomFieldConfig> buildCustomFields(const QJsonValue &customFields);

//! Applies a stored form's "fieldConfigs" (or "customFieldConfigs") to fresh settings: an entry
//! whose key no setting has is skipped, a setting the list does not name stays as it was.
//! Stored values are taken as they are (a required hidden field stays so).
void applyStoredFieldConfigs(std::vector<WebFormFieldConfig> &fields, const QJsonValue &stored);
void applyStoredFieldConfigs(std::vector<WebFormCustomFieldConfig> &fields,
                             const QJsonValue &stored);

//! The designer's switch rules: hiding a field clears its required switch, requiring one shows
//! it.
template <typename Field> void setFieldVisible(Field &field, bool visible)
{
    field.visible = visible;
    if (!visible)
        field.required = false;
}
template <typename Field> void setFieldRequired(Field &field, bool required)
{
    field.required = required;
    if (required)
        field.visible = true;
}

//! Every setting of a form, standard and custom.
struct WebFormFields
{
    std::vector<WebFormFieldConfig> standard = buildStandardFields();
    std::vector<WebFormCustomFieldConfig> custom;

    //! "Tümünü Göster": every field shown; required switches and labels stay.
    void showAll();
    //! "Sıfırla": every field hidden and optional; labels stay.
    void reset();
    int shownCount() const;
    int requiredCount() const;
};

//! What the designer's inputs hold when it saves.
struct WebFormDraft
{
    QString name;
    QString title;
    QString description;
    bool createLead = false;
    std::optional<QString> categoryId;
    std::optional<QString> sourceId;
    //! The chosen branches among the user's, in the branch list's order.
    QStringList branchIds;
    //! Stored branches the user cannot see: kept as they were, since the user cannot choose
    //! them again.
    QStringList hiddenBranchIds;
};

//! The message key of the first check that fails, in the designer's order; none when the form may
//! be sent. `fields` are the form's settings.
std::optional<QString> webFormCheck(const WebFormDraft &draft, const WebFormFields &fields);

//! The document of create and update, keys in the server's order.
core::OrderedJsonObject webFormDocument(const WebFormDraft &draft, const WebFormFields &fields);

//! A stored form read into the designer's inputs: the category, source and branches are those of
//! the offered lists whose ids the record names (compared as text); stored branches outside
//! `branches` go to `hiddenBranchIds`. The field settings are applied to `fields`.
WebFormDraft webFormDraftFromRecord(const QJsonObject &record,
                                    const QList<core::ServerRecord> &categories,
                                    const QList<core::ServerRecord> &sources,
                                    const QList<core::ServerRecord> &branches,
                                    WebFormFields &fields);

//! The public page of a form, or why there is none.
struct WebFormAddress
{
    QUrl url;
    //! A translation key when no address can be made.
    QString errorKey;
    bool ok() const { return errorKey.isEmpty(); }
};
//! The root, then the account number, "/webform/register/" and the form's id, both
//! percent-encoded as one path segment each. Only an absolute http or https root makes an
//! address.
WebFormAddress webFormPublicAddress(const QString &root, const QString &accountNo,
                                    const QString &formId);

} // namespace crm
