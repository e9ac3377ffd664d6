/*
 * Loads a stored customer into the edit form, reloads the lists, rules and custom fields when the
 * branch changes, and sends the edited form back. Both editInit and setSelectedBranch go through
 * execEdit, which asks for the reply, checks it and then writes the shared form state. The first
 * successful load fills the inputs from the record; a later one keeps the fixed inputs and
 * rebuilds what depends on the branch. Two counters guard overlapping work: one lets only the
 * latest load write, the other decides who clears the loading flag. updateCustomer refuses to send
 * until a load has succeeded and while the last one failed.
 */
#include "module/musteri/notifier/edit_customer_notifier.h"

#include "core/session/account_model.h"
#include "module/musteri/notifier/customer_bodies.h"
#include "template/template.h"
#include "widget/model/text_controller.h"

#include <QPointer>
#include <QRegularExpression>
#include <cmath>

namespace musteri {

namespace {

const QString kEditLoadFailed = QStringLiteral("Müşteri kaydı yüklenemedi.");
const QString kEditNotLoaded = QStringLiteral(
    "Müşteri kaydı yüklenemediği için güncelleme yapılamaz. Lütfen yeniden deneyin.");
const QString kEditAdminOnly =
    QStringLiteral("Bu müşteri kaydını yalnızca yöneticiler düzenleyebilir.");
const QString kEditNoRecord = QStringLiteral("Sunucu yanıtında müşteri kaydı yok.");

// Turns a stored JSON value into input text. Null, missing, array and object values give an empty
// string, so a caller can put the result straight into an input.
QString editText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double: {
        const double number = value.toDouble();
        // Whole numbers print without exponent or decimals: 5321234567 stays "5321234567". The
        // limit lies below 2^53, where a double still holds each whole number exactly and the cast
        // to qint64 cannot overflow.
        if (std::isfinite(number) && number == std::trunc(number) && std::abs(number) < 9.0e15)
            return QString::number(qint64(number));
        // Seventeen significant digits are enough to get the same double back from the text.
        return QString::number(number, 'g', 17);
    }
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return QString();
    }
}

// A missing key reads as undefined and a stored null as null; both count as no value. An empty
// string does not, so it is taken as a stored value.
bool editIsNull(const QJsonValue &value)
{
    return value.isUndefined() || value.isNull();
}

// A selection built from a nested record of the stored customer: the class, "objectId" and one
// display field. Nothing when the key holds no record.
Record editNestedSelection(const QJsonValue &value, const QString &className,
                           const QString &displayKey)
{
    QString id;
    QJsonValue display;
    if (value.isObject()) {
        const QJsonObject nested = value.toObject();
        id = editText(nested.value(QStringLiteral("objectId")));
        display = nested.value(displayKey);
    } else if (value.isString()) {
        // A bare string is taken as the id itself. The selection then carries no display field,
        // only "objectId".
        id = value.toString();
    }
    // A record without an id could not be matched against the choice lists, so it makes no
    // selection.
    if (id.isEmpty())
        return std::nullopt;
    QJsonObject fields{{QStringLiteral("objectId"), id}};
    if (!editIsNull(display))
        fields.insert(displayKey, display);
    return core::ServerRecord(className, fields);
}

// A conversion that throws becomes "no date". One unreadable date therefore leaves its own input
// or the name lock alone instead of failing the whole load.
std::optional<QDateTime> editDate(const QJsonValue &value)
{
    try {
        return tmpl::Template::toDate(value);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// Finds a record by id; an empty id matches nothing, so callers may pass an empty string for "no
// selection".
Record editFind(const QList<core::ServerRecord> &records, const QString &id)
{
    if (id.isEmpty())
        return std::nullopt;
    for (const core::ServerRecord &record : records) {
        if (record.objectId() == id)
            return record;
    }
    return std::nullopt;
}

// The id of a nested reference, which may be stored as an object with "objectId" or as the plain
// id. Other kinds of value give an empty id, which editFind answers with nothing.
QString editStoredId(const QJsonValue &value)
{
    if (value.isObject())
        return editText(value.toObject().value(QStringLiteral("objectId")));
    return value.isString() ? value.toString() : QString();
}

// Records a failed load and tells the listeners. The `loaded` flag is left alone: after a failed
// branch change it stays true, and the non-empty loadError is what blocks saving.
void editFail(EditCustumerNotifier &state, const QString &message)
{
    state.loadError = message.isEmpty() ? kEditLoadFailed : message;
    state.notifyListeners();
}

} // namespace

// The division drops the part day: 14 days and 23 hours give 14, and exactly 15 times 24 hours
// give 15. Elapsed time counts here, not calendar dates.
int wholeDaysBetween(const QDateTime &createdAt, const QDateTime &now)
{
    constexpr qint64 kDay = 24LL * 60 * 60 * 1000;
    return int(createdAt.msecsTo(now) / kDay);
}

QCoro::Task<> EditCustumerNotifier::editInit(QString id)
{
    QPointer<EditCustumerNotifier> self = this;
    // The counter is only read here, not raised. A branch chosen during the first load raises it,
    // and the comparison below then leaves the flag to that change.
    const quint64 change = m_branchChanges;
    userId = id;
    QCoro::Task<> loading = execEdit(id);
    co_await std::move(loading);
    // A branch chosen meanwhile is still loading: its end clears the flag.
    if (self && change == m_branchChanges)
        setLoadingStatus(false);
}

QCoro::Task<> EditCustumerNotifier::execEdit(QString id)
{
    // The notifier may be destroyed while the request runs. The pointer turns null then, and it
    // must be tested before any member is touched after the wait.
    QPointer<EditCustumerNotifier> self = this;
    // Taking a new generation makes each earlier load stale, so a slow reply for a branch chosen
    // before cannot overwrite the newer one.
    const quint64 generation = m_loads.next();
    // Without a selected branch the request goes out with no branch id; the first load then picks
    // the branch from the record further down.
    const std::optional<QString> branchId =
        selectedBranch ? std::optional<QString>(selectedBranch->objectId()) : std::nullopt;
    try {
        QCoro::Task<core::RestResult> request =
            loadSource ? loadSource(branchId, id) : musteriProvider.initEditCustomer(branchId, id);
        const core::RestResult result = co_await std::move(request);
        if (!self || !m_loads.isCurrent(generation))
            co_return;
        if (!result.success) {
            editFail(*this, result.messageOr(kEditLoadFailed));
            co_return;
        }
        const QJsonObject reply = result.result.toObject();
        // Everything is read before anything is written: a faulty reply changes nothing.
        QList<core::ServerRecord> newMeslekler = replyList(reply, QStringLiteral("meslekler"));
        QList<core::ServerRecord> newGruplar = replyList(reply, QStringLiteral("gruplar"));
        QList<core::ServerRecord> newKanallar = replyList(reply, QStringLiteral("kanallar"));
        QList<core::ServerRecord> newTemsilciler = replyList(reply, QStringLiteral("temsilciler"));
        QList<core::ServerRecord> newAntrenorler = replyList(reply, QStringLiteral("antrenorler"));
        const QJsonValue stored = reply.value(QStringLiteral("customer"));
        if (!stored.isObject()) {
            editFail(*this, kEditNoRecord);
            co_return;
        }
        const QJsonObject record = stored.toObject();
        // An administrator's record is kept from everyone else, whatever opened the form.
        if (record.value(QStringLiteral("isAdmin")).toBool(false) &&
            !core::AccountService::isAdmin()) {
            editFail(*this, kEditAdminOnly);
            co_return;
        }

        // Read before `loaded` is set below, since it decides between filling the whole form and
        // keeping what the user has entered.
        const bool firstLoad = !loaded;

        meslekler = newMeslekler;
        gruplar = newGruplar;
        kanallar = newKanallar;
        temsilciler = newTemsilciler;
        antrenorler = newAntrenorler;
        // Must be set before initBranchSelects runs, which looks up the stored trainer and
        // representative in it.
        customer = record;
        // What the user typed into a custom field survives a branch change where the new
        // branch has the same field; the other fields start from the stored values.
        const QJsonArray fieldList = reply.value(QStringLiteral("customFields")).toArray();
        // Stays empty on the first load, so all stored custom values are applied then.
        QSet<QString> kept;
        if (firstLoad)
            replaceCustomFields(fieldList);
        else
            kept = replaceCustomFieldsKeepingValues(fieldList);
        replaceRequiredFields(reply.value(QStringLiteral("requiredFields")).toArray());
        // Has to follow the replacement of the fields: it walks the new field list and writes into
        // the text inputs created there.
        applyCustomFieldValues(record.value(QStringLiteral("customFields")).toObject(), kept);

        // The name lock only ever comes on.
        if (const std::optional<QDateTime> createdAt =
                editDate(record.value(QStringLiteral("createdAt")))) {
            // A premium record created on 1 March at 10:00 counts 14 days on 16 March at 09:00 and
            // stays open; from 10:00 on it counts 15 and locks. No branch here sets the lock back
            // to false.
            if (record.value(QStringLiteral("isPremium")).toBool(false) &&
                wholeDaysBetween(*createdAt, now()) >= 15)
                isNameLocked = true;
        }

        if (firstLoad) {
            // Comes first in this block because the lines below use the trainer and representative
            // it selects.
            applyRecord(record);
            // The stored branch is only a fallback: a branch already selected wins, and an id
            // missing from `branches` leaves the selection empty.
            const QString storedBranch = editText(record.value(QStringLiteral("branchId")));
            if (!selectedBranch && !storedBranch.isEmpty())
                selectedBranch = editFind(branches, storedBranch);
            // The stored trainer and representative stay on offer even when they do not serve
            // the branch.
            branchAntrenorler.clear();
            branchTemsilciler.clear();
            if (selectedAntrenor)
                branchAntrenorler.append(*selectedAntrenor);
            if (selectedTemsilci)
                branchTemsilciler.append(*selectedTemsilci);
            if (selectedBranch) {
                const QString branch = selectedBranch->objectId();
                const QString antrenorId =
                    selectedAntrenor ? selectedAntrenor->objectId() : QString();
                const QString temsilciId =
                    selectedTemsilci ? selectedTemsilci->objectId() : QString();
                // The stored trainer already heads the list, so it is skipped here to avoid
                // offering it twice. The representatives below are handled the same way.
                for (const core::ServerRecord &trainer : servingBranch(antrenorler, branch)) {
                    if (trainer.objectId() != antrenorId)
                        branchAntrenorler.append(trainer);
                }
                for (const core::ServerRecord &agent : servingBranch(temsilciler, branch)) {
                    if (agent.objectId() != temsilciId)
                        branchTemsilciler.append(agent);
                }
            }
        } else {
            initBranchSelects();
        }
        // Set only after all state is written; from here on a load counts as a branch change and
        // no longer overwrites the fixed inputs.
        loaded = true;
        loadError.clear();
        notifyListeners();
    } catch (const std::exception &failure) {
        // A failure of an outdated load is dropped, as its message would otherwise block saving
        // although a newer load may have succeeded.
        if (self && m_loads.isCurrent(generation))
            editFail(*this, QString::fromUtf8(failure.what()));
    }
}

void EditCustumerNotifier::applyCustomFieldValues(const QJsonObject &stored,
                                                  const QSet<QString> &kept)
{
    for (const CustomField &field : std::as_const(customFields)) {
        const QString &key = field.fieldKey;
        // A kept key holds the user's own input, and a key absent from the record has nothing to
        // apply; both leave the field as it is.
        if (kept.contains(key) || !stored.contains(key))
            continue;
        // Text-like fields keep their value in a controller, drop-downs and checkboxes in
        // customFieldValues. A stored null empties a text input but adds no entry to the map.
        if (hasTextInput(field.type)) {
            if (widget::TextController *controller = customFieldControllers.value(key))
                controller->setText(editText(stored.value(key)));
        } else if (!editIsNull(stored.value(key))) {
            customFieldValues.insert(key, stored.value(key));
        }
    }
}

void EditCustumerNotifier::applyRecord(const QJsonObject &record)
{
    auto value = [&record](const char *key) { return record.value(QString::fromLatin1(key)); };
    auto text = [&value](const char *key) { return editText(value(key)); };

    // Name: the stored first name and surname, else the user name split at blanks.
    if (editIsNull(value("name"))) {
        // The last word becomes the surname and the rest the first name: "A B  C" gives "A B" and
        // "C". A single word fills only the first name, and an empty user name changes neither
        // input.
        const QStringList words = text("uname").trimmed().split(
            QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (words.size() == 1) {
            adController->setText(words.first());
        } else if (words.size() >= 2) {
            adController->setText(words.mid(0, words.size() - 1).join(u' '));
            soyadController->setText(words.last());
        }
    } else {
        adController->setText(text("name"));
        soyadController->setText(text("surname"));
    }

    isCompany = value("isCompany").toBool(false);
    isVerifiedAdmin = !editIsNull(value("adminID"));

    companyNameController->setText(text("companyName"));
    faturaAdresController->setText(text("faturaAdres"));
    vergiDaireController->setText(text("vergiDaire"));
    gsmNoController->setText(text("gsmNo"));
    vatandaslikNoController->setText(text("vatandaslikNo"));
    epostaController->setText(text("email"));
    adresController->setText(text("adres"));
    unvanController->setText(text("title"));
    sozlesmeNoController->setText(text("sozlesmeNo"));
    baglantiIdController->setText(text("userOldId"));
    yakini1AdiController->setText(text("yakiniAdi"));
    yakini1GsmController->setText(text("yakiniTelefonNumarasi"));
    yakini2AdiController->setText(text("yakiniAdi2"));
    yakini2GsmController->setText(text("yakiniTelefonNumarasi2"));
    detayController->setText(text("detay"));
    aciklamaController->setText(text("aboneAciklama"));
    sicilNoController->setText(text("sicilNo"));
    isWoman = value("isWoman").toBool(false);
    // Set from the stored text at once, so the flag fits the address before the user edits it.
    isEmailValid = isValidEmail(text("email"));

    if (!editIsNull(value("birthday"))) {
        if (const std::optional<QDateTime> birthday = editDate(value("birthday")))
            dogumTarihController->setText(birthday->toString(QStringLiteral("dd/MM/yyyy")));
    }

    // Maps each nested reference to the class and display field of its selection, and to the
    // member that receives it. A reference that is null or has no id leaves its member unchanged.
    const struct
    {
        const char *key;
        const char *className;
        const char *display;
        Record *selection;
    } nested[] = {
        {"antrenor", "_User", "nameSurname", &selectedAntrenor},
        {"temsilci", "_User", "nameSurname", &selectedTemsilci},
        {"group", "UserGroup", "name", &selectedGrup},
        {"meslek", "Meslekler", "name", &selectedMeslek},
        {"referans", "_User", "nameSurname", &selectedReferans},
        {"kanal", "SatisKanallari", "name", &selectedSatisKanali},
    };
    for (const auto &entry : nested) {
        if (editIsNull(value(entry.key)))
            continue;
        if (Record selection =
                editNestedSelection(value(entry.key), QString::fromLatin1(entry.className),
                                    QString::fromLatin1(entry.display)))
            *entry.selection = selection;
    }
    // The blood group is stored as plain text. The record uses that text as both id and name,
    // matching the form of the kanGruplari entries.
    const QString kanGrubu = text("kanGrubu");
    if (!kanGrubu.isEmpty()) {
        selectedKanGrubu = core::ServerRecord(QStringLiteral("kangrubu"),
                                              QJsonObject{{QStringLiteral("objectId"), kanGrubu},
                                                          {QStringLiteral("name"), kanGrubu}});
    }
}

QCoro::Task<> EditCustumerNotifier::setSelectedBranch(core::ServerRecord branch)
{
    QPointer<EditCustumerNotifier> self = this;
    // With branch A chosen and then B, A's call holds 1 and B's holds 2. When A's load ends, 1 no
    // longer equals the counter, so the loading flag stays on until B's load is done.
    const quint64 change = ++m_branchChanges;
    selectedBranch = std::move(branch);
    setLoadingStatus(true);
    QCoro::Task<> loading = execEdit(userId);
    co_await std::move(loading);
    if (self && change == m_branchChanges)
        setLoadingStatus(false);
}

// Needs the full trainer and representative lists and `customer` from the same load. Without a
// selected branch, lists and selections stay as they are.
void EditCustumerNotifier::initBranchSelects()
{
    if (!selectedBranch)
        return;
    const QString branch = selectedBranch->objectId();
    branchAntrenorler = servingBranch(antrenorler, branch);
    branchTemsilciler = servingBranch(temsilciler, branch);
    // The choice on screen stays when it serves the branch, else the stored one when it does.
    const QString storedAntrenor = editStoredId(customer.value(QStringLiteral("antrenor")));
    const QString storedTemsilci = editStoredId(customer.value(QStringLiteral("temsilci")));
    Record antrenor =
        editFind(branchAntrenorler, selectedAntrenor ? selectedAntrenor->objectId() : QString());
    if (!antrenor)
        antrenor = editFind(branchAntrenorler, storedAntrenor);
    Record temsilci =
        editFind(branchTemsilciler, selectedTemsilci ? selectedTemsilci->objectId() : QString());
    if (!temsilci)
        temsilci = editFind(branchTemsilciler, storedTemsilci);
    // When neither the current nor the stored person serves the branch, the selection is cleared,
    // so it cannot name someone outside the offered list.
    selectedAntrenor = antrenor;
    selectedTemsilci = temsilci;
}

QCoro::Task<core::RestResult> EditCustumerNotifier::updateCustomer()
{
    // Two conditions are needed: `loaded` covers a form never filled, loadError a branch change
    // that failed after an earlier success and left the old branch's rules and lists in place.
    if (!loaded || !loadError.isEmpty())
        co_return core::RestResult::failure(kEditNotLoaded);
    // Validation runs before the custom data is collected, because getCustomFieldsData silently
    // leaves out a number field it cannot read.
    if (const std::optional<QString> refusal = validateRequiredFields())
        co_return core::RestResult::failure(*refusal);
    const QJsonObject customData = getCustomFieldsData();
    QCoro::Task<core::RestResult> request =
        musteriProvider.editUser(userId, editCustomerBody(*this, customData));
    co_return co_await std::move(request);
}

} // namespace musteri
