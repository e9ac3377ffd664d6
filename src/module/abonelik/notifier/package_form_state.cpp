/*
 * Keeps the state of the form that creates or edits a package, from filling it to sending it.
 * `init` comes first, because the packet it stores decides which prepare call `fetch` makes;
 * `fetch` then fills the choice lists and, when editing, the stored values. `form` gathers inputs,
 * switches and choices into one `PackageForm`, and `applyForm` writes such a value back, so
 * reading, checking and building the request body work on plain values. `savePacket` sends a body
 * only after `validateForm` has passed. Two free functions decide from the switches which sections
 * and rows are visible.
 */
#include "module/abonelik/notifier/package_form_state.h"

#include "core/api/api_request.h"
#include "core/async/awaited_call.h"
#include "core/async/coroutine_log.h"
#include "core/i18n/lang.h"
#include "module/abonelik/api/abonelik_api.h"
#include "module/abonelik/model/package_numbers.h"
#include "page/awaited_save.h"
#include "widget/model/text_controller.h"

#include <QJsonDocument>
#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcPaketForm, "stravon.abonelik.paket")

namespace abonelik {

using core::Lang;
using core::RestResult;

namespace {

// The text fields in the order of PaketOlusturNotifier::m_texts.
const std::array<QString PackageTexts::*, 16> kFormTextFields = {
    &PackageTexts::name,
    &PackageTexts::price,
    &PackageTexts::oldPrice,
    &PackageTexts::expiryDateLimit,
    &PackageTexts::seansCredit,
    &PackageTexts::seansDuration,
    &PackageTexts::dondurmaHakki,
    &PackageTexts::dondurmaHakkiGunSayisi,
    &PackageTexts::aileKullaniciSayisi,
    &PackageTexts::sira,
    &PackageTexts::antrenorCommission,
    &PackageTexts::antrenorSeansHakedis,
    &PackageTexts::maxSeansIptalHakki,
    &PackageTexts::seansIptalSureLimiti,
    &PackageTexts::sinirliGecisSuresi,
    &PackageTexts::dipFiyat,
};

// The label that names a number input in the notice of a number that does not read: the title
// of its section, or a name of its own for the values the form carries without an input.
QString formFieldLabelKey(const QString &key)
{
    static const QHash<QString, QString> labels = {
        {QStringLiteral("price"), QStringLiteral("paket_fiyat")},
        {QStringLiteral("oldPrice"), QStringLiteral("kampanyasiz_fiyat")},
        {QStringLiteral("expiryDateLimit"), QStringLiteral("paket_kullanim_gunu")},
        {QStringLiteral("seansCredit"), QStringLiteral("seans_hakki")},
        {QStringLiteral("maxSeansIptalHakki"), QStringLiteral("paket_seans_iptal_sayisi")},
        {QStringLiteral("dondurmaHakki"), QStringLiteral("dondurma_hakki_sayisi")},
        {QStringLiteral("dondurmaHakkiGunSayisi"), QStringLiteral("dondurma_hakki_gun_sayisi")},
        {QStringLiteral("aileKullaniciSayisi"), QStringLiteral("eklenebilecek_abone_sayisi")},
        {QStringLiteral("sira"), QStringLiteral("paket_gosterim_sirasi")},
        {QStringLiteral("dipFiyat"), QStringLiteral("paket_dip_fiyat")},
        {QStringLiteral("seansDuration"), QStringLiteral("paket_seans_suresi")},
        {QStringLiteral("seansIptalSureLimiti"), QStringLiteral("paket_seans_iptal_sure_limiti")},
        {QStringLiteral("sinirliGecisSuresi"), QStringLiteral("paket_sinirli_gecis_suresi")},
        {QStringLiteral("antrenorCommission"), QStringLiteral("paket_antrenor_komisyonu")},
        {QStringLiteral("antrenorSeansHakedis"), QStringLiteral("paket_antrenor_seans_hakedisi")},
    };
    // A key without an entry is returned as it is, so the notice still names the field.
    return labels.value(key, key);
}

QString formFailureText(const RestResult &result)
{
    // A message of spaces alone counts as missing and is replaced by the general error text.
    const QString message = result.messageOr(QString());
    return message.trimmed().isEmpty() ? Lang::txt(QStringLiteral("bir_hata_oldu")) : message;
}

void formToggle(QStringList &selection, const QString &id)
{
    // `removeOne` reports whether it found the id, so one call serves both directions. Toggling
    // "a" in ["a", "b"] leaves ["b"]; toggling it again gives ["b", "a"], so a reselected id moves
    // to the end.
    if (!selection.removeOne(id))
        selection.append(id);
}

QStringList formIdsOf(const QList<QJsonObject> &source)
{
    // The ids keep the order of the source. Entries whose `objectId` is missing or not a string
    // are skipped, and a repeated id is taken once, because `formToggle` removes only one
    // occurrence and a duplicate would stay selected.
    QStringList ids;
    for (const QJsonObject &entry : source) {
        const QJsonValue id = entry.value(QStringLiteral("objectId"));
        if (id.isString() && !ids.contains(id.toString()))
            ids.append(id.toString());
    }
    return ids;
}

} // namespace

QList<int> shownFormSections(const PackageSwitches &s)
{
    // The three conditions are nested: each one requires the one before it. With `isCreditable`
    // and `randevuSaatiDisindaEngelle` both on, sections 6, 7 and 9 stay visible while 10, 11 and
    // 12 are hidden.
    const bool credit = s.isCreditable;
    const bool freePass = credit && !s.randevuSaatiDisindaEngelle;
    const bool afterCredits = freePass && !s.seansliAktifkenSerbestGecir;
    QList<int> shown;
    // Walking the range upwards gives the result in ascending order. A section without a case
    // below is visible whatever the switches say, so a new conditional section needs its own case.
    for (int section = kFirstRuleSection; section <= kLastRuleSection; ++section) {
        bool visible = true;
        switch (section) {
        case 6:
        case 7:
        case 9:
            visible = credit;
            break;
        case 8:
            visible = credit && s.seanslariIptalEdilebilir;
            break;
        case 10:
            visible = freePass;
            break;
        case 11:
        case 12:
            visible = afterCredits;
            break;
        case 16:
            visible = s.dondurulabilir;
            break;
        case 22:
            visible = s.deviceSelectActive;
            break;
        default:
            break;
        }
        if (visible)
            shown.append(section);
    }
    return shown;
}

bool isFormRowShown(FormRow row, const PackageSwitches &s)
{
    // Rows inside section 12 depend on the section itself, so its conditions are taken from
    // `shownFormSections` and not repeated. If `gunTekKullanim` is on but `decreaseCredit` is off,
    // `KullanimdanSonraSerbest` stays hidden.
    const bool section12 = shownFormSections(s).contains(12);
    switch (row) {
    case FormRow::RandevuGunleriKredisizGec:
    case FormRow::GunTekKullanim:
        return section12 && s.decreaseCredit;
    case FormRow::KullanimdanSonraSerbest:
        return section12 && s.decreaseCredit && s.gunTekKullanim;
    case FormRow::AileKullaniciSayisi:
        return s.ailePaketi;
    case FormRow::KampanyasizFiyat:
        return s.onlineSale;
    case FormRow::SinirsizHizmetBasligi:
        return !s.isCreditable;
    }
    // Reached only by a row value that has no case above; such a row is hidden.
    return false;
}

PaketOlusturNotifier::PaketOlusturNotifier(QObject *parent)
    : core::BaseNotifier(parent)
    , m_api(std::make_unique<AbonelikApi>())
{
    // The inputs must exist before `init`, `form` and `applyForm` run, since these dereference
    // them without a check.
    for (auto &input : m_texts)
        input = new widget::TextController({}, this);
    for (auto &input : m_windowStarts)
        input = new widget::TextController({}, this);
    for (auto &input : m_windowExpiries)
        input = new widget::TextController({}, this);

    // The default calls borrow this pointer; `m_api` remains the owner.
    AbonelikApi *api = m_api.get();
    m_calls.prepare = [api] { return api->sistemPaketHazirla(); };
    m_calls.prepareUpdate = [api](QString id) {
        return api->sistemPaketGuncelleHazirla(std::move(id));
    };
    m_calls.create = [api](core::OrderedJsonObject body) {
        return api->sistemPaketOlustur(std::move(body));
    };
    m_calls.update = [api](QString id, core::OrderedJsonObject body) {
        return api->sistemPaketGuncelle(std::move(id), std::move(body));
    };
}

PaketOlusturNotifier::~PaketOlusturNotifier() = default;

widget::TextController *PaketOlusturNotifier::textInput(QString PackageTexts::*field) const
{
    // The position in `kFormTextFields` is also the index into `m_texts`, so changing the order of
    // one without the other would connect fields to the wrong inputs. A field absent from the
    // table yields null; `init` uses the result unchecked and may therefore name only listed
    // fields.
    for (std::size_t i = 0; i < kFormTextFields.size(); ++i) {
        if (kFormTextFields[i] == field)
            return m_texts[i];
    }
    return nullptr;
}

widget::TextController *PaketOlusturNotifier::windowStartInput(int window) const
{
    // An index outside the array, such as -1, gives null and not an invalid read, so the caller
    // has to check the result.
    return window >= 0 && window < int(m_windowStarts.size()) ? m_windowStarts[window] : nullptr;
}

widget::TextController *PaketOlusturNotifier::windowExpiryInput(int window) const
{
    return window >= 0 && window < int(m_windowExpiries.size()) ? m_windowExpiries[window]
                                                                : nullptr;
}

PackageForm PaketOlusturNotifier::form() const
{
    // The result is a snapshot: later typing does not change it. `applyForm` must cover the same
    // members, because callers read with one, alter a part and write back with the other; a member
    // missing here would be reset to its default on that round trip.
    PackageForm values;
    values.type = type;
    for (std::size_t i = 0; i < kFormTextFields.size(); ++i)
        values.texts.*kFormTextFields[i] = m_texts[i]->text();
    // One index serves both arrays, so start and expiry inputs must be equal in number.
    for (std::size_t i = 0; i < m_windowStarts.size(); ++i) {
        values.texts.windowStart[i] = m_windowStarts[i]->text();
        values.texts.windowExpiry[i] = m_windowExpiries[i]->text();
    }
    values.switches = switches;
    values.choices = choices;
    values.deviceIdList = deviceIdList;
    values.hizmetIdList = hizmetIdList;
    values.windows = windows;
    values.saleLimits = m_saleLimits;
    return values;
}

void PaketOlusturNotifier::applyForm(const PackageForm &values)
{
    type = values.type;
    for (std::size_t i = 0; i < kFormTextFields.size(); ++i)
        m_texts[i]->setText(values.texts.*kFormTextFields[i]);
    for (std::size_t i = 0; i < m_windowStarts.size(); ++i) {
        m_windowStarts[i]->setText(values.texts.windowStart[i]);
        m_windowExpiries[i]->setText(values.texts.windowExpiry[i]);
    }
    switches = values.switches;
    choices = values.choices;
    deviceIdList = values.deviceIdList;
    hizmetIdList = values.hizmetIdList;
    windows = values.windows;
    m_saleLimits = values.saleLimits;
}

void PaketOlusturNotifier::init(std::optional<QJsonObject> packet, bool isCreditable)
{
    m_packet = std::move(packet);
    // `isCreditable` counts only for a new package: true selects `kTypeSeans` with `isPt` and
    // `isStudio` on, false selects `kTypeAbonelik` with only `isGym` of the three on. For an
    // existing package the argument is ignored and `fetch` brings the stored values.
    if (!m_packet) {
        switches.isCreditable = isCreditable;
        type = isCreditable ? kTypeSeans : kTypeAbonelik;
        switches.isPt = isCreditable;
        switches.isStudio = isCreditable;
        switches.isGym = !isCreditable;
    }
    // These resets also run when editing, so `init` has to come before `fetch`; called afterwards,
    // it would wipe the stored values of these five inputs.
    textInput(&PackageTexts::dipFiyat)->setText(QStringLiteral("0"));
    textInput(&PackageTexts::antrenorCommission)->clear();
    textInput(&PackageTexts::aileKullaniciSayisi)->clear();
    textInput(&PackageTexts::sira)->clear();
    textInput(&PackageTexts::seansDuration)->clear();
}

QCoro::Task<> PaketOlusturNotifier::fetch()
{
    // A call made while another fetch is running returns at once, without waiting for that one to
    // finish.
    if (m_fetching)
        co_return;
    // The notifier can be destroyed during the wait. This pointer then becomes null, and the
    // coroutine must leave without touching a member.
    QPointer<PaketOlusturNotifier> self = this;
    m_fetching = true;
    setLoadingStatus(true);

    // Whether an id exists selects the call, not its content: a packet without an `objectId` gives
    // an empty string and still goes to `prepareUpdate`.
    const std::optional<QString> packageId =
        m_packet ? std::optional(m_packet->value(QStringLiteral("objectId")).toString())
                 : std::nullopt;
    QCoro::Task<core::CallOutcome> running = core::awaitCall(this, [calls = m_calls, packageId] {
        return packageId ? calls.prepareUpdate(*packageId) : calls.prepare();
    });
    const core::CallOutcome outcome = co_await std::move(running);
    if (!self)
        co_return;

    if (outcome.thrown) {
        showError(*outcome.thrown);
    } else if (!outcome.result.success || !outcome.result.result.isObject()) {
        // A reply marked successful but without an object as its result is treated as a failure
        // too, and the lists keep what they held.
        showError(formFailureText(outcome.result));
    } else {
        const QJsonObject result = outcome.result.result.toObject();
        // The lists are read before the packet because `readStoredPackage` takes them as input.
        readPrepareLists(result, lists);
        const QJsonValue stored = result.value(QStringLiteral("packet"));
        if (m_packet && stored.isObject())
            initPacketDataFromApi(stored.toObject());
    }
    // Every outcome reaches these two lines while the notifier lives; otherwise the guard at the
    // top would block later fetches. The guard is lifted first, so code that reacts to the loading
    // change can already fetch again.
    m_fetching = false;
    setLoadingStatus(false);
}

bool PaketOlusturNotifier::initPacketDataFromApi(const QJsonObject &packet)
{
    // The whole record names prices and staff: debug output only.
    qCDebug(lcPaketForm).noquote()
        << "Paket verisi:" << QJsonDocument(packet).toJson(QJsonDocument::Compact);
    // Starting from the current form keeps the values that the stored record does not replace. The
    // result is applied even after a read failure, so the form shows whatever was read by then,
    // and the false return value reports the failure.
    PackageForm values = form();
    const std::optional<PackageReadError> failure = readStoredPackage(packet, lists, values);
    applyForm(values);
    if (failure) {
        qCWarning(lcPaketForm).noquote()
            << "Paket verileri okunamadı:" << failure->key << failure->message;
        showError(QStringLiteral("Paket verileri yüklenirken hata: ") + failure->message);
    }
    notifyListeners();
    return !failure;
}

void PaketOlusturNotifier::loadTimeLimitDataFromApi(const QJsonValue &data)
{
    // Only the pass limit is to change, yet `applyForm` overwrites the whole form, so the current
    // values are read first.
    PackageForm values = form();
    readPassLimit(data, values);
    applyForm(values);
}

core::OrderedJsonObject PaketOlusturNotifier::getTimeLimitData() const
{
    return passLimitData(form());
}

bool PaketOlusturNotifier::validateForm()
{
    const PackageForm values = form();
    // Shows the notice and returns false, so each check ends the validation at its first failure
    // and the user sees one notice at a time.
    const auto refuse = [this](const QString &key) {
        showError(Lang::txt(key));
        return false;
    };
    if (values.texts.name.trimmed().isEmpty())
        return refuse(QStringLiteral("paket_adi_gerekli"));
    // The price is checked here only for a new package. An empty price gets its own notice; one
    // that cannot be read, or that is not above `core::Money()`, gets the other.
    if (!isEditing()) {
        if (values.texts.price.trimmed().isEmpty())
            return refuse(QStringLiteral("fiyat_gerekli"));
        const std::optional<core::Money> price = readMoneyText(values.texts.price);
        if (!price || *price <= core::Money())
            return refuse(QStringLiteral("gecerli_fiyat_giriniz"));
    }
    // No category and an empty category id are refused alike.
    if (!values.choices.categoryId || values.choices.categoryId->isEmpty())
        return refuse(QStringLiteral("kategori_secimi_yapin"));
    // The second argument must match the one `savePacket` passes, since `savePacket` relies on
    // this reading having succeeded.
    const NumberReading numbers = readPackageNumbers(values.texts, !isEditing());
    if (numbers.unreadableKey) {
        // The notice names the offending field through its label: for the key "dipFiyat" the
        // placeholder "alan" receives the translation of "paket_dip_fiyat".
        showError(Lang::txt(
            QStringLiteral("paket_sayi_okunamadi"),
            {{QStringLiteral("alan"), Lang::txt(formFieldLabelKey(*numbers.unreadableKey))}}));
        return false;
    }
    return true;
}

QCoro::Task<bool> PaketOlusturNotifier::savePacket()
{
    if (!validateForm())
        co_return false;
    QPointer<PaketOlusturNotifier> self = this;
    // Values, id and body are fixed before the wait, so edits made while the save is running do
    // not reach the request.
    const PackageForm values = form();
    const bool editing = isEditing();
    // validateForm has read every number already; this reading cannot fail.
    const NumberReading reading = readPackageNumbers(values.texts, !editing);
    // The id stays empty for a new package; the create call does not use it.
    const QString packageId =
        editing ? m_packet->value(QStringLiteral("objectId")).toString() : QString();
    const core::OrderedJsonObject body = editing ? packageUpdateBody(values, reading.numbers)
                                                 : packageCreateBody(values, reading.numbers);
    // `fallback` is the general error text and `show` passes a text to `showError`. `seen` writes
    // to the log only for a call that threw, so an ordinary refusal by the server leaves no log
    // line here.
    core::SaveFailure failure{.text = {},
                              .fallback = Lang::txt(QStringLiteral("bir_hata_oldu")),
                              .show = [this](const QString &text) { showError(text); },
                              .seen =
                                  [](const QString &text, bool thrown) {
                                      if (thrown)
                                          qCWarning(lcPaketForm).noquote()
                                              << "Paket kaydedilemedi:" << text;
                                  }};
    QCoro::Task<std::optional<RestResult>> saving = core::awaitedSave(
        this, {.set = [this](bool on) { setLoadingStatus(on); }},
        [calls = m_calls, editing, packageId, body] {
            return editing ? calls.update(packageId, body) : calls.create(body);
        },
        std::move(failure));
    // An empty optional means the save was not accepted. The flag is returned even if the notifier
    // has gone; only the success notice needs it alive.
    const bool accepted = (co_await std::move(saving)).has_value();
    if (accepted && self)
        showSuccessMessage(Lang::txt(editing ? QStringLiteral("paket_guncellendi")
                                             : QStringLiteral("kayit_tamamlandi")));
    co_return accepted;
}

void PaketOlusturNotifier::setSwitch(bool PackageSwitches::*flag, bool on)
{
    // The member pointer lets one setter serve every switch. Because of the rule below,
    // `dondurulabilir` has to be set before `aboneDondurabilir`; in the other order the second
    // value would be lost.
    switches.*flag = on;
    // A freeze switch turned either way starts the member's own freezing off again.
    if (flag == &PackageSwitches::dondurulabilir)
        switches.aboneDondurabilir = false;
    notifyListeners();
}

QString PaketOlusturNotifier::getDeviceName(const QJsonObject &device)
{
    // `nameSurname` takes precedence over `name`. Only an absent or null value is passed over: an
    // empty `nameSurname` counts as present, and `name` is then not tried.
    for (const QString &key : {QStringLiteral("nameSurname"), QStringLiteral("name")}) {
        const QJsonValue name = device.value(key);
        if (!name.isUndefined() && !name.isNull())
            return storedValueText(name);
    }
    return QStringLiteral("Bilinmeyen Cihaz");
}

void PaketOlusturNotifier::toggleDevice(const QString &id)
{
    formToggle(deviceIdList, id);
    notifyListeners();
}

void PaketOlusturNotifier::selectAllDevices()
{
    // The selection is replaced, not extended, so an id that is no longer among the devices drops
    // out.
    deviceIdList = formIdsOf(getAllDevices());
    notifyListeners();
}

void PaketOlusturNotifier::clearAllDevices()
{
    deviceIdList.clear();
    notifyListeners();
}

void PaketOlusturNotifier::toggleHizmet(const QString &id)
{
    formToggle(hizmetIdList, id);
    notifyListeners();
}

void PaketOlusturNotifier::selectAllHizmetler()
{
    // An empty service list leaves nothing selected.
    hizmetIdList = formIdsOf(lists.hizmetler);
    notifyListeners();
}

void PaketOlusturNotifier::clearAllHizmetler()
{
    hizmetIdList.clear();
    notifyListeners();
}

void PaketOlusturNotifier::toggleGroup(const QString &id)
{
    // The group selection stands apart from `PackageForm`: `form` does not carry it and
    // `applyForm` leaves it as it is.
    formToggle(selectedGroupIds, id);
    notifyListeners();
}

void PaketOlusturNotifier::selectAllGroups()
{
    selectedGroupIds = formIdsOf(packetGroups);
    notifyListeners();
}

void PaketOlusturNotifier::clearAllGroups()
{
    selectedGroupIds.clear();
    notifyListeners();
}

void PaketOlusturNotifier::showError(const QString &text)
{
    // The signal goes out before the callback, and both receive the same text, so a listener
    // attached to both gets each notice twice.
    emit messageRaised(text, true);
    if (m_message)
        m_message(text, true);
}

void PaketOlusturNotifier::showSuccessMessage(const QString &text)
{
    emit messageRaised(text, false);
    if (m_message)
        m_message(text, false);
}

} // namespace abonelik
