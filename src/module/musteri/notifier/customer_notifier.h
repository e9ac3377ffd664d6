#pragma once

// The state both customer forms share: every input and selection, the branch's choice lists,
// custom fields and required-field rules, and the validation of the whole form.

#include "core/model/server_record.h"
#include "core/page/base_notifier.h"
#include "module/musteri/api/musteri_provider.h"
#include "module/musteri/model/custom_field.h"
#include "module/musteri/model/required_field_config.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>

namespace widget {
class TextController;
}

namespace musteri {

using Record = std::optional<core::ServerRecord>;

//! Form state of the new and edit customer forms. The text inputs belong to the notifier.
class CustomerNotifier : public core::BaseNotifier
{
    Q_OBJECT
public:
    explicit CustomerNotifier(QObject *parent = nullptr);
    ~CustomerNotifier() override;

    MusteriProvider musteriProvider;

    // Text inputs of the fixed fields (rule key in brackets).
    widget::TextController *adController;            //!< "ad"
    widget::TextController *soyadController;         //!< "soyad"
    widget::TextController *gsmNoController;         //!< "gsm_no"
    widget::TextController *dogumTarihController;    //!< "dogum_tarih", day/month/year
    widget::TextController *vatandaslikNoController; //!< "vatandaslik_no" / "vergi_no"
    widget::TextController *epostaController;        //!< "eposta"
    widget::TextController *adresController;         //!< "adres"
    widget::TextController *unvanController;         //!< "unvan"
    widget::TextController *detayController;         //!< "detay"
    widget::TextController *aciklamaController;      //!< "aciklama"
    widget::TextController *yakini1AdiController;    //!< "acil_1_yakini"
    widget::TextController *yakini1GsmController;    //!< "acil_1_yakini_iletisim"
    widget::TextController *yakini2AdiController;    //!< "acil_2_yakini"
    widget::TextController *yakini2GsmController;    //!< "acil_2_yakini_iletisim"
    widget::TextController *sozlesmeNoController;    //!< "sozlesme_no"
    widget::TextController *baglantiIdController;    //!< "baglanti_id"
    widget::TextController *companyNameController;   //!< "companyName"
    widget::TextController *faturaAdresController;   //!< "fatura_adresi"
    widget::TextController *vergiDaireController;    //!< "vergi_daire"
    widget::TextController *sicilNoController;       //!< "sicil_id"

    bool isCompany = false;
    bool isWoman = false;

    Record selectedKanGrubu;
    Record selectedGrup;
    Record selectedMeslek;
    Record selectedSatisKanali;
    Record selectedReferans;
    Record selectedTemsilci;
    Record selectedAntrenor;

    QList<core::ServerRecord> branches;
    Record selectedBranch;

    //! The eight blood groups ("kangrubu" records whose objectId and name are the text).
    QList<core::ServerRecord> kanGruplari;
    QList<core::ServerRecord> meslekler;
    QList<core::ServerRecord> gruplar;
    QList<core::ServerRecord> kanallar;
    QList<core::ServerRecord> branchTemsilciler;
    QList<core::ServerRecord> branchAntrenorler;
    QList<core::ServerRecord> temsilciler;
    QList<core::ServerRecord> antrenorler;
    QList<core::ServerRecord> categories;
    Record selectedCategory;

    bool isEmailValid = false;

    //! The branch's custom fields in display order.
    QList<CustomField> customFields;
    //! The text input of each text, number, e-mail, phone and date custom field, by key.
    QHash<QString, widget::TextController *> customFieldControllers;
    //! The value of each drop-down (the option's value text) and checkbox (a flag) field.
    QHash<QString, QJsonValue> customFieldValues;
    //! The branch's required-field rules by field key.
    QHash<QString, RequiredFieldConfig> requiredFieldConfigs;

    //! Whether the rule of the key makes its field required for the current account type.
    bool isFieldRequired(const QString &ruleKey) const;
    //! The label with "*" appended when the field is required.
    QString getFieldLabel(const QString &ruleKey, const QString &label) const;
    //! Active custom fields shown for the current account type, in order.
    QList<CustomField> getVisibleCustomFields() const;
    //! The values of the active custom fields for the request body. A number field whose
    //! text is neither an integer nor a decimal number is left out (validation refuses it).
    QJsonObject getCustomFieldsData() const;
    //! The message of the first failing rule, or nothing when the form may be sent. Beyond
    //! the rules: a filled number custom field that is not a number, and a custom field whose
    //! stored pattern does not compile (named by its label), refuse the save.
    std::optional<QString> validateRequiredFields() const;
    //! Whether the trimmed text has the shape of an e-mail address.
    static bool isValidEmail(const QString &text);

    //! Disposes the custom-field text inputs and empties both value maps.
    void disposeCustomFieldControllers();
    //! Replaces the custom fields with those read from a reply's "customFields" (sorted by
    //! order, ascending) and creates an empty text input for each text-like field; the value
    //! maps are emptied first. Entries that are not readable fields are skipped.
    void replaceCustomFields(const QJsonArray &fields);
    //! As replaceCustomFields, but what was typed or chosen under a key that the new list has
    //! too (with a kind of the same sort of input) stays: a branch change keeps the user's
    //! input. Returns the keys whose input was kept.
    QSet<QString> replaceCustomFieldsKeepingValues(const QJsonArray &fields);
    //! Replaces the rules with those of a reply's "requiredFields", by key (a later rule of a
    //! key replaces an earlier one): each branch load brings the whole rule set of its branch.
    void replaceRequiredFields(const QJsonArray &rules);

    //! Takes the app-wide branch list as `branches`; a sole branch becomes `selectedBranch`,
    //! a selected branch that is not in the list is dropped.
    void takeBranches(const QList<core::ServerRecord> &list);

    //! The fixed blood-group list.
    static QList<core::ServerRecord> defaultKanGruplari();

protected:
    //! The records whose "branchIds" holds the branch, each once, in list order.
    static QList<core::ServerRecord> servingBranch(const QList<core::ServerRecord> &records,
                                                   const QString &branchId);
    //! A list of a preparation reply as records; a missing or malformed list is a fault of the
    //! reply (core::ApiException).
    static QList<core::ServerRecord> replyList(const QJsonObject &reply, const QString &key);
};

} // namespace musteri
