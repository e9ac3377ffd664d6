/*
 * Turns the state of the customer form into the bodies of the create, prospective-customer and
 * edit requests, and one custom field definition into its save body. A form body starts as a list
 * of key numbers: bodyInOrder walks the list, and the switch in bodyAppend maps a number to a key
 * name and a value read from the notifier. The form variants therefore share one table and differ
 * only in their lists. Nothing here validates or changes the state, so the checks of the form have
 * to run beforehand.
 */
#include "module/musteri/notifier/customer_bodies.h"

#include "module/musteri/notifier/customer_notifier.h"
#include "widget/model/text_controller.h"

#include <QJsonArray>
#include <initializer_list>

namespace musteri {

namespace {

// The keys of the customer bodies by their number in the shared table; 0 stands for the
// prospective variant's "leadCategoryId".
constexpr int kBodyLeadCategory = 0;

// The controller is used without a null check; the notifier's constructor creates the inputs read
// here. A blank input gives an empty string, not null.
QJsonValue bodyTrimmed(const widget::TextController *controller)
{
    return controller->text().trimmed();
}

// No selection and a selection with an empty objectId both become JSON null, so an empty id is not
// sent for the keys that go through here.
QJsonValue bodySelection(const Record &record)
{
    if (!record || record->objectId().isEmpty())
        return QJsonValue(QJsonValue::Null);
    return record->objectId();
}

// Text typed while the form was set to a company stays in its input after a switch to a person,
// but is sent as null. A company with a blank input sends an empty string.
QJsonValue bodyCompanyText(const CustomerNotifier &state, const widget::TextController *controller)
{
    return state.isCompany ? bodyTrimmed(controller) : QJsonValue(QJsonValue::Null);
}

// Adds the single key that belongs to the number. The body functions below pick keys by numeric
// ranges, so renumbering a case or inserting one in the middle changes the order or content of
// their bodies.
void bodyAppend(core::OrderedJsonObject &body, const CustomerNotifier &state, int key,
                const QJsonObject &customFields)
{
    auto put = [&body](const char *name, const QJsonValue &value) {
        body.insert(QString::fromLatin1(name), value);
    };
    switch (key) {
    case kBodyLeadCategory:
        return put("leadCategoryId", bodySelection(state.selectedCategory));
    case 1:
        return put("isCompany", state.isCompany);
    case 2:
        return put("companyName", bodyCompanyText(state, state.companyNameController));
    case 3:
        return put("faturaAdres", bodyCompanyText(state, state.faturaAdresController));
    case 4:
        return put("vergiDaire", bodyCompanyText(state, state.vergiDaireController));
    case 5:
        return put("yakini1adi", bodyTrimmed(state.yakini1AdiController));
    case 6:
        return put("yakini1gsm", bodyTrimmed(state.yakini1GsmController));
    case 7:
        return put("yakini2adi", bodyTrimmed(state.yakini2AdiController));
    case 8:
        return put("yakini2gsm", bodyTrimmed(state.yakini2GsmController));
    case 9:
        // Unlike the other selections, a missing branch is sent as an empty string rather than
        // null.
        return put("branch", state.selectedBranch ? state.selectedBranch->objectId() : QString());
    case 10:
        return put("name", bodyTrimmed(state.adController));
    case 11:
        return put("surname", bodyTrimmed(state.soyadController));
    case 12:
        return put("gsmNo", bodyTrimmed(state.gsmNoController));
    case 13:
        return put("gender", state.isWoman ? QStringLiteral("Kadın") : QStringLiteral("Erkek"));
    case 14:
        // For a company this key carries the tax number: validateRequiredFields checks the same
        // input under the rule "vergi_no".
        return put("vatandaslikNo", bodyTrimmed(state.vatandaslikNoController));
    case 15:
        return put("birthday", bodyTrimmed(state.dogumTarihController));
    case 16:
        return put("eposta", bodyTrimmed(state.epostaController));
    case 17:
        return put("adres", bodyTrimmed(state.adresController));
    case 18:
        return put("unvan", bodyTrimmed(state.unvanController));
    case 19:
        return put("detay", bodyTrimmed(state.detayController));
    case 20:
        return put("hedef", QString());
    case 21:
        // The description goes exactly as typed.
        return put("aboneAciklama", state.aciklamaController->text());
    case 22:
        return put("meslekId", bodySelection(state.selectedMeslek));
    case 23:
        return put("groupId", bodySelection(state.selectedGrup));
    case 24:
        return put("kanGrubu", bodySelection(state.selectedKanGrubu));
    case 25:
        return put("satisKanali", bodySelection(state.selectedSatisKanali));
    case 26:
        return put("referansUserId", bodySelection(state.selectedReferans));
    case 27:
        return put("satisTemsilci", bodySelection(state.selectedTemsilci));
    case 28:
        return put("antrenor", bodySelection(state.selectedAntrenor));
    case 29:
        return put("sozlesmeNo", bodyTrimmed(state.sozlesmeNoController));
    case 30:
        return put("baglantiId", bodyTrimmed(state.baglantiIdController));
    case 31:
        // The object is supplied by the caller, not read from the state, and the key is written
        // even when the object is empty.
        return put("customFields", customFields);
    case 32:
        return put("sicilNo", bodyTrimmed(state.sicilNoController));
    // A number without a case adds nothing and raises no error, so a mistake in a list shows only
    // as a missing key.
    default:
        return;
    }
}

// Keys enter the body in list order, so the list alone decides both which keys are sent and where
// they stand.
core::OrderedJsonObject bodyInOrder(const CustomerNotifier &state, const QList<int> &order,
                                    const QJsonObject &customFields)
{
    core::OrderedJsonObject body;
    for (const int key : order)
        bodyAppend(body, state, key, customFields);
    return body;
}

// Both ends are included: 1 and 3 give 1, 2, 3. A first number above the last gives an empty list.
QList<int> bodyRange(int first, int last)
{
    QList<int> keys;
    for (int key = first; key <= last; ++key)
        keys.append(key);
    return keys;
}

// Keeps an unset text (null) apart from one that is set but empty (an empty string).
QJsonValue bodyOptionalText(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

} // namespace

core::OrderedJsonObject createCustomerBody(const CustomerNotifier &state,
                                           const QJsonObject &customFields)
{
    // The number 0 lies outside the range, so "leadCategoryId" never enters this body.
    return bodyInOrder(state, bodyRange(1, 32), customFields);
}

core::OrderedJsonObject crmCreateCustomerBody(const CustomerNotifier &state,
                                              const QJsonObject &customFields)
{
    // The sequence is 1 to 8, 0, 9 to 32: the same 32 keys as the create body plus the lead
    // category, 33 in all.
    const QList<int> order = bodyRange(1, 8) + QList<int>{kBodyLeadCategory} + bodyRange(9, 32);
    return bodyInOrder(state, order, customFields);
}

core::OrderedJsonObject editCustomerBody(const CustomerNotifier &state,
                                         const QJsonObject &customFields)
{
    // Key 21 moves up behind key 8, so the later ranges stop at 20 and resume at 22 to avoid
    // adding it twice. The gap between 26 and 28 is what drops key 27. That leaves 8 + 1 + 12 + 5
    // + 5 = 31 keys.
    const QList<int> order =
        bodyRange(1, 8) + QList<int>{21} + bodyRange(9, 20) + bodyRange(22, 26) + bodyRange(28, 32);
    return bodyInOrder(state, order, customFields);
}

core::OrderedJsonObject customFieldSaveBody(const CustomField &field)
{
    // Stays null when the field has no option list; a list that is present but empty becomes an
    // empty array instead.
    QJsonValue options(QJsonValue::Null);
    if (field.options) {
        QJsonArray list;
        for (const CustomFieldOption &option : *field.options)
            list.append(option.toJson());
        options = list;
    }
    // Unset optional values are written as null rather than left out, so the body has the same
    // keys for every field.
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("objectId"), bodyOptionalText(field.objectId));
    body.insert(QStringLiteral("fieldKey"), field.fieldKey);
    body.insert(QStringLiteral("fieldLabel"), field.fieldLabel);
    body.insert(QStringLiteral("fieldType"), customFieldTypeName(field.type));
    body.insert(QStringLiteral("isRequired"), field.isRequired);
    body.insert(QStringLiteral("order"), field.order);
    body.insert(QStringLiteral("options"), options);
    body.insert(QStringLiteral("placeholder"), bodyOptionalText(field.placeholder));
    body.insert(QStringLiteral("validationRegex"), bodyOptionalText(field.validationRegex));
    body.insert(QStringLiteral("validationMessage"), bodyOptionalText(field.validationMessage));
    body.insert(QStringLiteral("isActive"), field.isActive);
    body.insert(QStringLiteral("showForIndividual"), field.showForIndividual);
    body.insert(QStringLiteral("showForCompany"), field.showForCompany);
    body.insert(QStringLiteral("branchId"), bodyOptionalText(field.branchId));
    return body;
}

} // namespace musteri
