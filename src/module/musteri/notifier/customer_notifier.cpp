/*
 * Holds the state of the customer form, decides which fields are mandatory and collects the custom
 * field values for the request bodies. Server data enters through the replace and take methods,
 * which fill the rules, custom fields and branches; the validation, label and data methods then
 * read that state, with isCompany choosing between the company and person variants. Custom fields
 * live in three members joined by fieldKey: the definitions, the text inputs, and the values of
 * types without a text input. These must be replaced together, which replaceCustomFields does.
 * Validation should come before the data is collected, because getCustomFieldsData drops
 * unreadable numbers without a message.
 */
#include "module/musteri/notifier/customer_notifier.h"

#include "widget/model/text_controller.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace musteri {

namespace {

// A null controller counts as blank, so the result of a failed lookup in customFieldControllers
// can be passed straight in.
bool formIsBlank(const widget::TextController *controller)
{
    return !controller || controller->text().trimmed().isEmpty();
}

// A custom number as the body carries it: an integer when the trimmed text is one, else a
// decimal number; nothing when it is neither.
std::optional<QJsonValue> formNumberValue(const QString &trimmed)
{
    // "12" becomes the integer 12 and "12.5" the decimal 12.5. "12,5" is neither, because
    // QString's number parsing expects a point whatever the user's locale.
    bool ok = false;
    const qint64 integer = trimmed.toLongLong(&ok);
    if (ok)
        return QJsonValue(integer);
    const double decimal = trimmed.toDouble(&ok);
    if (ok && std::isfinite(decimal))
        return QJsonValue(decimal);
    return std::nullopt;
}

} // namespace

// The inputs get the notifier as parent, so they live as long as it does and the body functions
// can read them without null checks. The blood groups are filled here from a fixed list, not from
// a server reply.
CustomerNotifier::CustomerNotifier(QObject *parent)
    : core::BaseNotifier(parent)
    , adController(new widget::TextController({}, this))
    , soyadController(new widget::TextController({}, this))
    , gsmNoController(new widget::TextController({}, this))
    , dogumTarihController(new widget::TextController({}, this))
    , vatandaslikNoController(new widget::TextController({}, this))
    , epostaController(new widget::TextController({}, this))
    , adresController(new widget::TextController({}, this))
    , unvanController(new widget::TextController({}, this))
    , detayController(new widget::TextController({}, this))
    , aciklamaController(new widget::TextController({}, this))
    , yakini1AdiController(new widget::TextController({}, this))
    , yakini1GsmController(new widget::TextController({}, this))
    , yakini2AdiController(new widget::TextController({}, this))
    , yakini2GsmController(new widget::TextController({}, this))
    , sozlesmeNoController(new widget::TextController({}, this))
    , baglantiIdController(new widget::TextController({}, this))
    , companyNameController(new widget::TextController({}, this))
    , faturaAdresController(new widget::TextController({}, this))
    , vergiDaireController(new widget::TextController({}, this))
    , sicilNoController(new widget::TextController({}, this))
    , kanGruplari(defaultKanGruplari())
{
    musteriProvider.totalCount = QString();
}

// The text inputs are children of the notifier and go with it.
CustomerNotifier::~CustomerNotifier() = default;

// The objectId of each record equals its name, so choosing "A RH +" sends that very text as
// "kanGrubu". Changing a name here therefore also changes the value sent.
QList<core::ServerRecord> CustomerNotifier::defaultKanGruplari()
{
    static const QStringList names{QStringLiteral("0 RH +"),  QStringLiteral("0 RH -"),
                                   QStringLiteral("A RH +"),  QStringLiteral("A RH -"),
                                   QStringLiteral("B RH +"),  QStringLiteral("B RH -"),
                                   QStringLiteral("AB RH +"), QStringLiteral("AB RH -")};
    QList<core::ServerRecord> records;
    for (const QString &name : names) {
        records.append(core::ServerRecord(
            QStringLiteral("kangrubu"),
            QJsonObject{{QStringLiteral("objectId"), name}, {QStringLiteral("name"), name}}));
    }
    return records;
}

// A key without a rule is optional, so before any rules are loaded no built-in field is mandatory
// through this method. The answer depends on isCompany and can change when the customer kind is
// switched.
bool CustomerNotifier::isFieldRequired(const QString &ruleKey) const
{
    const auto rule = requiredFieldConfigs.constFind(ruleKey);
    return rule != requiredFieldConfigs.constEnd() && rule->requiredFor(isCompany);
}

// The star follows the label directly: a required "Ad" becomes "Ad*". Because it rests on
// isFieldRequired, the label must be asked for again after the rules or the customer kind change.
QString CustomerNotifier::getFieldLabel(const QString &ruleKey, const QString &label) const
{
    return isFieldRequired(ruleKey) ? label + u'*' : label;
}

// The result keeps the order of customFields, which replaceCustomFields has sorted by the order
// value.
QList<CustomField> CustomerNotifier::getVisibleCustomFields() const
{
    QList<CustomField> visible;
    for (const CustomField &field : customFields) {
        if (field.isActive && field.shownFor(isCompany))
            visible.append(field);
    }
    return visible;
}

// Builds the object keyed by fieldKey. A field with nothing entered is left out instead of being
// sent as null or an empty string. The only filter on the definition is isActive; the customer
// kind is not consulted.
QJsonObject CustomerNotifier::getCustomFieldsData() const
{
    QJsonObject data;
    for (const CustomField &field : customFields) {
        if (!field.isActive)
            continue;
        if (!hasTextInput(field.type)) {
            // Undefined as the default marks a key that was never set. Both that and null are
            // skipped, while a stored false is a real value and is sent.
            const QJsonValue value = customFieldValues.value(field.fieldKey, QJsonValue::Undefined);
            if (!value.isUndefined() && !value.isNull())
                data.insert(field.fieldKey, value);
            continue;
        }
        const widget::TextController *controller = customFieldControllers.value(field.fieldKey);
        if (formIsBlank(controller))
            continue;
        const QString trimmed = controller->text().trimmed();
        // Number fields are sent as JSON numbers, not strings. Text that is no number, such as
        // "abc", is omitted here; validateRequiredFields is where the user gets a message about
        // it.
        if (field.type == CustomFieldType::number) {
            if (const std::optional<QJsonValue> number = formNumberValue(trimmed))
                data.insert(field.fieldKey, *number);
            continue;
        }
        data.insert(field.fieldKey, trimmed);
    }
    return data;
}

// Returns the message of the first failed check, or nothing when all pass, so the order of the
// checks decides which problem the user sees first. The branch is demanded whatever the rules say.
std::optional<QString> CustomerNotifier::validateRequiredFields() const
{
    if (!selectedBranch)
        return QStringLiteral("Şube seçimi zorunludur");

    // Both helpers ask the rule first, so a blank input or an absent selection matters only when
    // its key is required for the current customer kind.
    auto missing = [this](const QString &key, const widget::TextController *controller) {
        return isFieldRequired(key) && formIsBlank(controller);
    };
    auto unselected = [this](const QString &key, const Record &selection) {
        return isFieldRequired(key) && !selection;
    };

    if (isCompany && missing(QStringLiteral("companyName"), companyNameController))
        return QStringLiteral("İşletme adı zorunludur");
    if (missing(QStringLiteral("ad"), adController))
        return isCompany ? QStringLiteral("Yetkili adı zorunludur")
                         : QStringLiteral("Ad zorunludur");
    if (missing(QStringLiteral("soyad"), soyadController))
        return isCompany ? QStringLiteral("Yetkili soyadı zorunludur")
                         : QStringLiteral("Soyad zorunludur");
    // Birth date is asked of persons only; a rule that marks it required has no effect on a
    // company.
    if (!isCompany && missing(QStringLiteral("dogum_tarih"), dogumTarihController))
        return QStringLiteral("Doğum tarihi zorunludur");
    if (missing(QStringLiteral("gsm_no"), gsmNoController))
        return QStringLiteral("GSM numarası zorunludur");
    // The same input holds the tax number of a company and the citizenship number of a person.
    // Each kind has its own rule key, so one can be mandatory while the other is not.
    if (isCompany) {
        if (missing(QStringLiteral("vergi_no"), vatandaslikNoController))
            return QStringLiteral("Vergi numarası zorunludur");
        if (missing(QStringLiteral("vergi_daire"), vergiDaireController))
            return QStringLiteral("Vergi dairesi zorunludur");
        if (missing(QStringLiteral("fatura_adresi"), faturaAdresController))
            return QStringLiteral("Fatura adresi zorunludur");
    } else if (missing(QStringLiteral("vatandaslik_no"), vatandaslikNoController)) {
        return QStringLiteral("Vatandaşlık numarası zorunludur");
    }
    if (isFieldRequired(QStringLiteral("eposta"))) {
        if (formIsBlank(epostaController))
            return QStringLiteral("E-posta zorunludur");
        // The address itself is tested: the input's flag may lag behind a text set from code.
        if (!isValidEmail(epostaController->text()))
            return QStringLiteral("Geçerli bir e-posta adresi giriniz");
    }
    if (unselected(QStringLiteral("musteri_grubu"), selectedGrup))
        return QStringLiteral("Müşteri grubu zorunludur");
    if (unselected(QStringLiteral("meslek"), selectedMeslek))
        return QStringLiteral("Meslek zorunludur");
    if (missing(QStringLiteral("adres"), adresController))
        return isCompany ? QStringLiteral("Sevk adresi zorunludur")
                         : QStringLiteral("Adres zorunludur");
    // Blood group and title are checked for persons only, even if a rule requires them for
    // companies.
    if (!isCompany) {
        if (unselected(QStringLiteral("kan_grubu"), selectedKanGrubu))
            return QStringLiteral("Kan grubu zorunludur");
        if (missing(QStringLiteral("unvan"), unvanController))
            return QStringLiteral("Ünvan zorunludur");
    }
    if (unselected(QStringLiteral("satis_kanali"), selectedSatisKanali))
        return QStringLiteral("Satış kanalı zorunludur");
    if (unselected(QStringLiteral("referans"), selectedReferans))
        return QStringLiteral("Referans zorunludur");

    // This array and textMessages are matched by position: index 2 pairs "acil_1_yakini" with the
    // message about the first emergency contact. Add, remove or move entries in both together; the
    // loop runs to the size of textMessages, so an extra message would read past the end of this
    // array.
    const std::pair<const char *, const widget::TextController *> texts[] = {
        {"aciklama", aciklamaController},        {"detay", detayController},
        {"acil_1_yakini", yakini1AdiController}, {"acil_1_yakini_iletisim", yakini1GsmController},
        {"acil_2_yakini", yakini2AdiController}, {"acil_2_yakini_iletisim", yakini2GsmController},
        {"sozlesme_no", sozlesmeNoController},   {"baglanti_id", baglantiIdController},
    };
    const QStringList textMessages{
        QStringLiteral("Açıklama zorunludur"),
        QStringLiteral("Detay zorunludur"),
        QStringLiteral("Acil durum 1. yakını zorunludur"),
        QStringLiteral("Acil durum 1. yakını iletişim bilgisi zorunludur"),
        QStringLiteral("Acil durum 2. yakını zorunludur"),
        QStringLiteral("Acil durum 2. yakını iletişim bilgisi zorunludur"),
        QStringLiteral("Sözleşme numarası zorunludur"),
        QStringLiteral("Bağlantı ID zorunludur"),
    };
    for (qsizetype i = 0; i < textMessages.size(); ++i) {
        if (missing(QString::fromLatin1(texts[i].first), texts[i].second))
            return textMessages.at(i);
    }

    // Custom fields come after the built-in ones, in display order. Fields that are inactive or
    // not meant for this customer kind are skipped, so a required field the user cannot see does
    // not block the form.
    for (const CustomField &field : customFields) {
        if (!field.isActive || !field.shownFor(isCompany))
            continue;
        const QString &label = field.fieldLabel;
        // Null for dropdowns, checkboxes and other types without a text input; the uses below
        // allow for that.
        const widget::TextController *controller = customFieldControllers.value(field.fieldKey);
        if (field.isRequired) {
            if (field.type == CustomFieldType::dropdown) {
                const QJsonValue value =
                    customFieldValues.value(field.fieldKey, QJsonValue::Undefined);
                if (value.isUndefined() || value.isNull())
                    return label + QStringLiteral(" zorunludur");
            } else if (field.type == CustomFieldType::checkbox) {
                // A required checkbox must be ticked: a stored false fails just like a missing
                // value.
                const QJsonValue value = customFieldValues.value(field.fieldKey);
                if (!(value.isBool() && value.toBool()))
                    return label + QStringLiteral(" zorunludur");
            } else if (formIsBlank(controller)) {
                return label + QStringLiteral(" zorunludur");
            }
            if (controller && hasTextInput(field.type) && field.validationRegex &&
                !field.validationRegex->isEmpty()) {
                // An invalid pattern gets its own message, since it could never match and would
                // otherwise blame the user's text. The search accepts a match anywhere in the
                // text, so a pattern meant for the whole value must carry its own anchors: \d{3}
                // alone accepts "ab1234".
                const QRegularExpression pattern(*field.validationRegex);
                if (!pattern.isValid())
                    return label + QStringLiteral(" alanının doğrulama deseni geçersiz");
                if (!pattern.match(controller->text().trimmed()).hasMatch())
                    return field.validationMessage.value_or(label +
                                                            QStringLiteral(" geçerli değil"));
            }
        }
        // Applies to optional number fields too, but a blank one passes. It uses the same parser
        // as getCustomFieldsData, so a number accepted here is also one that can be sent.
        if (field.type == CustomFieldType::number && !formIsBlank(controller) &&
            !formNumberValue(controller->text().trimmed()))
            return label + QStringLiteral(" bir sayı olmalıdır");
    }
    return std::nullopt;
}

bool CustomerNotifier::isValidEmail(const QString &text)
{
    // Without Unicode properties \w is an ASCII letter, digit or underscore.
    static const QRegularExpression pattern(QStringLiteral(R"(^[\w.-]+@([\w-]+\.)+[\w-]{2,}$)"));
    // Surrounding spaces are ignored. The part after the at sign needs at least one dot and must
    // end in two or more allowed characters; a letter such as "ş" is rejected anywhere in the
    // address.
    return pattern.match(text.trimmed()).hasMatch();
}

// Empties the inputs and values but leaves the definitions in customFields, so a caller has to
// replace those as well or the remaining text fields have no input.
void CustomerNotifier::disposeCustomFieldControllers()
{
    // Later: a form being rebuilt may still hold the inputs until its next pass.
    for (widget::TextController *controller : std::as_const(customFieldControllers))
        controller->deleteLater();
    customFieldControllers.clear();
    customFieldValues.clear();
}

// Discards everything entered in the custom fields; replaceCustomFieldsKeepingValues is the
// variant that carries it over. Entries that are not objects or cannot be read as a field are
// skipped, and the rest still load.
void CustomerNotifier::replaceCustomFields(const QJsonArray &fields)
{
    // Has to come before the new inputs are made: the contains test below would otherwise find an
    // old input under the same key and create no new one.
    disposeCustomFieldControllers();
    QList<CustomField> read;
    for (const QJsonValue &entry : fields) {
        if (!entry.isObject())
            continue;
        if (std::optional<CustomField> field = CustomField::fromJson(entry.toObject()))
            read.append(*field);
    }
    // A stable sort keeps fields with equal order values as they arrived: A(2), B(1), C(1) becomes
    // B, C, A.
    std::stable_sort(read.begin(), read.end(),
                     [](const CustomField &a, const CustomField &b) { return a.order < b.order; });
    customFields = read;
    for (const CustomField &field : std::as_const(customFields)) {
        // Two fields with the same key share one input. Without the test the second would replace
        // the first in the hash, leaving an input that nobody can look up until the notifier is
        // destroyed.
        if (hasTextInput(field.type) && !customFieldControllers.contains(field.fieldKey))
            customFieldControllers.insert(field.fieldKey, new widget::TextController({}, this));
    }
}

// Brings the selected branch in line with a new list. An empty list clears any selection, after
// which validateRequiredFields asks for a branch again.
void CustomerNotifier::takeBranches(const QList<core::ServerRecord> &list)
{
    branches = list;
    // With a single branch there is nothing to choose, so it replaces whatever was selected
    // before.
    if (branches.size() == 1) {
        selectedBranch = branches.first();
        return;
    }
    // The comparison is by objectId. A selection that is still listed keeps its existing record
    // and is not exchanged for the one in the new list.
    if (selectedBranch) {
        const QString id = selectedBranch->objectId();
        const bool listed =
            std::any_of(branches.cbegin(), branches.cend(),
                        [&id](const core::ServerRecord &b) { return b.objectId() == id; });
        if (!listed)
            selectedBranch.reset();
    }
}

// Reloads the definitions without losing what the user entered, and returns the keys whose text or
// value was carried over. Entries whose key no longer exists are dropped.
QSet<QString> CustomerNotifier::replaceCustomFieldsKeepingValues(const QJsonArray &fields)
{
    // Texts and values must be copied before replaceCustomFields runs, because that call clears
    // both hashes.
    QHash<QString, QString> texts;
    for (auto it = customFieldControllers.cbegin(); it != customFieldControllers.cend(); ++it)
        texts.insert(it.key(), it.value()->text());
    const QHash<QString, QJsonValue> values = customFieldValues;
    replaceCustomFields(fields);
    QSet<QString> kept;
    for (const CustomField &field : std::as_const(customFields)) {
        const QString &key = field.fieldKey;
        // The new type decides which copy is used. A text field that has become a dropdown finds
        // nothing among the values and starts empty, while one that has become a number field
        // keeps its text and is checked at validation. A blank text also counts as kept.
        if (hasTextInput(field.type)) {
            widget::TextController *controller = customFieldControllers.value(key);
            if (controller && texts.contains(key)) {
                controller->setText(texts.value(key));
                kept.insert(key);
            }
        } else if (values.contains(key)) {
            customFieldValues.insert(key, values.value(key));
            kept.insert(key);
        }
    }
    return kept;
}

// The old rules go first, so an empty array leaves no built-in field required by rule. Unreadable
// entries are skipped, and when a key occurs twice the later rule wins.
void CustomerNotifier::replaceRequiredFields(const QJsonArray &rules)
{
    requiredFieldConfigs.clear();
    for (const QJsonValue &entry : rules) {
        if (!entry.isObject())
            continue;
        if (std::optional<RequiredFieldConfig> rule =
                RequiredFieldConfig::fromJson(entry.toObject()))
            requiredFieldConfigs.insert(rule->fieldKey, *rule);
    }
}

// Keeps the records whose "branchIds" array contains the branch, in their original order: ["b1",
// "b2"] serves "b2" but not "b3". A record without that array is left out, because toArray then
// gives an empty one.
QList<core::ServerRecord> CustomerNotifier::servingBranch(const QList<core::ServerRecord> &records,
                                                          const QString &branchId)
{
    QList<core::ServerRecord> serving;
    for (const core::ServerRecord &record : records) {
        const QJsonArray ids = record.get(QStringLiteral("branchIds")).toArray();
        for (const QJsonValue &id : ids) {
            if (id.toString() == branchId) {
                serving.append(record);
                // Stops at the first match so that a repeated id does not add the record twice.
                break;
            }
        }
    }
    return serving;
}

// A missing key and a value that is not an array both raise an ApiException naming the key, so a
// malformed reply is not mistaken for an empty list. Callers have to be ready for the exception.
QList<core::ServerRecord> CustomerNotifier::replyList(const QJsonObject &reply, const QString &key)
{
    const QJsonValue value = reply.value(key);
    if (!value.isArray())
        throw core::ApiException(QStringLiteral("Sunucu yanıtında \"%1\" listesi yok.").arg(key));
    return core::ProviderController::toParseItemsList(value.toArray());
}

} // namespace musteri
