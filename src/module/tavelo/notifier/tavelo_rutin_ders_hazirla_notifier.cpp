/*
 * Backs the form that creates a routine class, from the choice of a branch down to the request
 * that creates it. Choices cascade: a branch loads trainers and rooms, a trainer or a change of
 * class type loads categories and free times, and a category loads services; each setter empties
 * what hung on the old choice before it loads again. A request counter per kind of load decides
 * whether a reply still counts, so a late reply cannot overwrite newer lists. Days come either
 * from offered slots or from manual entries, and the tab index picks which of the two is validated
 * and sent. Creation runs validation, a check that the slot times read, the call, and on success a
 * reset of the form.
 */
#include "module/tavelo/notifier/tavelo_rutin_ders_hazirla_notifier.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "page/message_dialog.h"

#include <QJsonArray>
#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcRutinOlustur, "stravon.tavelo.rutin.olustur")

namespace tavelo {

namespace {

using core::Lang;

// The key is translated, while the text after the colon is shown as it comes, which suits failure
// notices and slot descriptions.
void showError(const QString &key, const QString &text)
{
    core::MessageDialog::show(QString(Lang::txt(key) + QStringLiteral(": ") + text));
}

// The console lines: a count loaded, an error thrown.
void logLoaded(const QString &line)
{
    qCInfo(lcRutinOlustur).noquote() << line;
}

void logError(const QString &line)
{
    qCWarning(lcRutinOlustur).noquote() << line;
}

// A failed load: the console line of a thrown error, then the key and the failure's text.
void loadFailed(const core::CallOutcome &outcome, const char *key, const char *line)
{
    // Only a thrown error leaves a console line; any other failure is told to the user alone,
    // through the dialog below.
    if (outcome.thrown)
        logError(QString::fromUtf8(line) + *outcome.thrown);
    showError(QString::fromLatin1(key), outcome.failureNotice());
}

} // namespace

// Passes an empty set of calls, so every one of them falls back to the real API in the constructor
// below.
TaveloRutinDersHazirlaNotifier::TaveloRutinDersHazirlaNotifier(QList<core::ServerRecord> subeler,
                                                               QObject *parent)
    : TaveloRutinDersHazirlaNotifier(std::move(subeler), Calls(), parent)
{}

TaveloRutinDersHazirlaNotifier::TaveloRutinDersHazirlaNotifier(QList<core::ServerRecord> subeler,
                                                               Calls calls, QObject *parent)
    : core::BaseNotifier(parent)
    , m_calls(std::move(calls))
    , m_subeler(std::move(subeler))
{
    // The fallbacks hold a pointer to the one API member, so a call copied out of m_calls later
    // still goes through the object that carries the idempotency key. A call supplied by the
    // creator is left untouched, which lets each be replaced on its own.
    TaveloApi *api = &m_api;
    if (!m_calls.antrenorler)
        m_calls.antrenorler = [api](QString branch) { return api->getAntrenorler(branch); };
    if (!m_calls.odalar)
        m_calls.odalar = [api](QString branch) { return api->getOdalar(branch); };
    if (!m_calls.hazirla)
        m_calls.hazirla = [api](QString branch, QString coach, bool pt) {
            return api->getRutinDersHazirla(branch, coach, pt);
        };
    if (!m_calls.hizmetler)
        m_calls.hizmetler = [api](QString kategori) { return api->getHizmetler(kategori); };
    if (!m_calls.olustur)
        m_calls.olustur = [api](RutinDersForm form) { return api->rutinDersOlustur(form); };
    // One key for every try of one class, so that a creation sent twice is made once.
    m_api.setIdempotencyKey(core::ApiRequest::newIdempotencyKey());
    // The form is usable at once; nothing loads before a branch is chosen.
    setLoadingStatus(false);
}

QList<widget::SDropDownModel> TaveloRutinDersHazirlaNotifier::subeDropdownList() const
{
    // The shared dropdown helper reads JSON objects, so the branch records are converted first;
    // the other three lists are already kept as objects.
    QList<QJsonObject> branches;
    for (const core::ServerRecord &branch : m_subeler)
        branches.append(branch.toJson());
    return dropdownEntries(branches, QStringLiteral("branchName"), QStringLiteral("Unknown Branch"),
                           true);
}

QList<widget::SDropDownModel> TaveloRutinDersHazirlaNotifier::kategoriDropdownList() const
{
    return dropdownEntries(m_kategoriler, QStringLiteral("name"),
                           QStringLiteral("Unknown Category"));
}

QList<widget::SDropDownModel> TaveloRutinDersHazirlaNotifier::hizmetDropdownList() const
{
    return dropdownEntries(m_hizmetler, QStringLiteral("name"), QStringLiteral("Unknown Service"));
}

QList<widget::SDropDownModel> TaveloRutinDersHazirlaNotifier::odaDropdownList() const
{
    return dropdownEntries(m_odalar, QStringLiteral("studioName"),
                           QStringLiteral("Unknown Studio"));
}

// ---------------------------------------------------------------------------------------------
// The loading chain

void TaveloRutinDersHazirlaNotifier::dropPreparation()
{
    // An invalidated load returns early and never reaches the lines that lower its loading flags.
    // The flags must therefore be lowered here, or the form would show loading for good.
    m_prepareLoads.invalidate();
    m_serviceLoads.invalidate();
    m_loadingKategoriler = false;
    m_loadingSaatler = false;
    m_loadingHizmetler = false;
}

void TaveloRutinDersHazirlaNotifier::setSelectedBranchId(std::optional<QString> id)
{
    // Everything below the branch is emptied, the room included, because trainers, rooms,
    // categories and times were all loaded for the branch before.
    m_branchId = std::move(id);
    m_coachId.reset();
    m_odaId.reset();
    m_kategoriId.reset();
    m_hizmetId.reset();
    m_antrenorler.clear();
    m_odalar.clear();
    m_kategoriler.clear();
    m_hizmetler.clear();
    m_saatler.clear();
    m_slots.clear();
    dropPreparation();
    // Without a branch nothing loads: the lists of the branch before must not come in late.
    m_trainerLoads.invalidate();
    m_roomLoads.invalidate();
    m_loadingAntrenorler = false;
    m_loadingOdalar = false;
    // Listeners see the emptied form before any load starts, and this is the only notice they get
    // when the branch was cleared.
    notifyListeners();
    if (!m_branchId)
        return;
    core::fireAndForget(loadAntrenorler(*m_branchId), "load a branch's trainers");
    core::fireAndForget(loadOdalar(*m_branchId), "load a branch's rooms");
}

void TaveloRutinDersHazirlaNotifier::setSelectedCoachId(std::optional<QString> id)
{
    // The room and the room list stay, since they depend on the branch and not on the trainer.
    // With no trainer given, the load below returns at its guard and the lists remain empty.
    m_coachId = std::move(id);
    m_kategoriId.reset();
    m_hizmetId.reset();
    m_kategoriler.clear();
    m_hizmetler.clear();
    m_saatler.clear();
    m_slots.clear();
    dropPreparation();
    notifyListeners();
    core::fireAndForget(loadKategorilerVeMusaitSaatler(), "load a trainer's categories and picked");
}

void TaveloRutinDersHazirlaNotifier::setIsPt(bool isPt)
{
    // Personal training fixes the capacity at "1"; going back to a group class empties it, so the
    // user has to type one. The reload is needed because the class type is part of the request for
    // categories and times.
    m_isPt = isPt;
    m_kapasite = isPt ? QStringLiteral("1") : QString();
    notifyListeners();
    core::fireAndForget(loadKategorilerVeMusaitSaatler(), "load a trainer's categories and picked");
}

void TaveloRutinDersHazirlaNotifier::setSelectedKategoriId(std::optional<QString> id)
{
    // A running service load belongs to the category before, so it is invalidated even when no new
    // category is chosen.
    m_kategoriId = std::move(id);
    m_hizmetId.reset();
    m_hizmetler.clear();
    m_serviceLoads.invalidate();
    m_loadingHizmetler = false;
    notifyListeners();
    if (m_kategoriId)
        core::fireAndForget(loadHizmetler(*m_kategoriId), "load a category's services");
}

void TaveloRutinDersHazirlaNotifier::setSelectedOdaId(std::optional<QString> id)
{
    m_odaId = std::move(id);
    notifyListeners();
}

void TaveloRutinDersHazirlaNotifier::setSelectedHizmetId(std::optional<QString> id)
{
    m_hizmetId = std::move(id);
    notifyListeners();
}

void TaveloRutinDersHazirlaNotifier::setIsFree(bool isFree)
{
    m_isFree = isFree;
    notifyListeners();
}

void TaveloRutinDersHazirlaNotifier::setSelectedUser(std::optional<core::ServerRecord> user)
{
    m_user = std::move(user);
    notifyListeners();
}

// Shared by trainers, rooms and services. The load is taken by value so that its call and texts
// live in the coroutine across the wait, while its pointers refer to this object's own lists,
// flags and counters.
QCoro::Task<> TaveloRutinDersHazirlaNotifier::loadList(ListLoad load)
{
    // Taking a new number makes any earlier load of the same kind outdated: if two are running,
    // only the second one's reply is used.
    const quint64 request = load.requests->next();
    *load.loading = true;
    notifyListeners();
    QCoro::Task<core::CallOutcome> pending =
        core::awaitLatestCall(this, *load.requests, request, load.call);
    const core::CallOutcome outcome = co_await std::move(pending);
    // An outdated load touches nothing, not even the loading flag, which by now belongs to a newer
    // load or was lowered by whoever invalidated this one.
    if (!outcome.latest)
        co_return;
    if (outcome.ok()) {
        *load.list = core::resultObjects(outcome.result.results);
        logLoaded(load.countLine + QString::number(load.list->size()));
    } else {
        // A failure leaves the list as it was.
        loadFailed(outcome, load.failureKey, load.errorLine);
    }
    *load.loading = false;
    notifyListeners();
}

QCoro::Task<> TaveloRutinDersHazirlaNotifier::loadAntrenorler(QString branchId)
{
    auto call = m_calls.antrenorler;
    ListLoad load{&m_trainerLoads,
                  &m_loadingAntrenorler,
                  &m_antrenorler,
                  [call, branchId] { return call(branchId); },
                  QStringLiteral("Yüklenen antrenörler: "),
                  "antrenorler_yuklenirken_hata",
                  "Antrenörler yükleme hatası: "};
    return loadList(std::move(load));
}

QCoro::Task<> TaveloRutinDersHazirlaNotifier::loadOdalar(QString branchId)
{
    auto call = m_calls.odalar;
    ListLoad load{&m_roomLoads,
                  &m_loadingOdalar,
                  &m_odalar,
                  [call, branchId] { return call(branchId); },
                  QStringLiteral("Yüklenen odalar: "),
                  "odalar_yuklenirken_hata",
                  "Odalar yükleme hatası: "};
    return loadList(std::move(load));
}

QCoro::Task<> TaveloRutinDersHazirlaNotifier::loadKategorilerVeMusaitSaatler()
{
    // Both are part of the request. Callers start this without checking, for instance when the
    // class type changes before a trainer is chosen.
    if (!m_branchId || !m_coachId)
        co_return;
    const quint64 request = m_prepareLoads.next();
    // The category is reset below, so services still on their way would belong to a category that
    // is no longer chosen.
    m_serviceLoads.invalidate();
    m_loadingKategoriler = true;
    m_loadingSaatler = true;
    m_loadingHizmetler = false;
    // Times and chosen slots are not emptied here: after a change of class type they stay until
    // the reply, which then prunes the choice or, on failure, clears it.
    m_kategoriler.clear();
    m_hizmetler.clear();
    m_kategoriId.reset();
    m_hizmetId.reset();
    notifyListeners();
    auto call = m_calls.hazirla;
    // Copied before the wait, so the request keeps the values it was started with even if the user
    // changes the form meanwhile.
    const QString branch = *m_branchId;
    const QString coach = *m_coachId;
    const bool pt = m_isPt;
    QCoro::Task<core::CallOutcome> pending =
        core::awaitLatestCall(this, m_prepareLoads, request,
                              [call, branch, coach, pt] { return call(branch, coach, pt); });
    const core::CallOutcome outcome = co_await std::move(pending);
    if (!outcome.latest)
        co_return;
    if (outcome.ok()) {
        const QJsonValue result = outcome.result.result;
        // A reply that succeeded but is no object counts as empty: both lists are cleared and a
        // console line is written, but no dialog appears.
        if (result.isObject()) {
            const QJsonObject map = result.toObject();
            m_kategoriler = core::resultObjects(map.value(QStringLiteral("kategoriler")).toArray());
            m_saatler = core::resultObjects(map.value(QStringLiteral("saatler")).toArray());
        } else {
            m_kategoriler.clear();
            m_saatler.clear();
            logError(QStringLiteral("Beklenmeyen API response formatı: results"));
        }
        // What is chosen stays only while it is still offered, and free.
        m_slots = keptChoice(m_slots, m_saatler);
        logLoaded(QStringLiteral("Yüklenen kategoriler: %1, Müsait saatler: %2")
                      .arg(m_kategoriler.size())
                      .arg(m_saatler.size()));
    } else {
        // The picked of another trainer or type must not stay on offer.
        m_saatler.clear();
        m_slots.clear();
        loadFailed(outcome, "kategoriler_ve_saatler_yuklenirken_hata",
                   "Kategoriler ve saatler yükleme hatası: ");
    }
    m_loadingKategoriler = false;
    m_loadingSaatler = false;
    notifyListeners();
}

QCoro::Task<> TaveloRutinDersHazirlaNotifier::loadHizmetler(QString kategoriId)
{
    auto call = m_calls.hizmetler;
    ListLoad load{&m_serviceLoads,
                  &m_loadingHizmetler,
                  &m_hizmetler,
                  [call, kategoriId] { return call(kategoriId); },
                  QStringLiteral("Yüklenen hizmetler: "),
                  "hizmetler_yuklenirken_hata",
                  "Hizmetler yükleme hatası: "};
    return loadList(std::move(load));
}

// ---------------------------------------------------------------------------------------------
// Slots, manual days and the mode

bool TaveloRutinDersHazirlaNotifier::isTimeSlotSelected(const QString &slotId, int dayNo) const
{
    return isSlotChosen(m_slots, slotId, dayNo);
}

void TaveloRutinDersHazirlaNotifier::toggleTimeSlot(int dayNo, const QJsonObject &slot)
{
    toggleSlot(m_slots, dayNo, slot);
    notifyListeners();
}

void TaveloRutinDersHazirlaNotifier::selectAllTimeSlotsForDay(int dayNo)
{
    chooseAllFree(m_slots, dayNo, getGunSaatleri(dayNo));
    notifyListeners();
}

void TaveloRutinDersHazirlaNotifier::deselectAllTimeSlotsForDay(int dayNo)
{
    clearDay(m_slots, dayNo);
    notifyListeners();
}

void TaveloRutinDersHazirlaNotifier::clearAllSelections()
{
    m_slots.clear();
    notifyListeners();
}

// The day list, the times and the durations change together. A day starts at 9:00 with 60 minutes,
// and switching it off forgets its edits: a day set to 10:30 and 90 minutes, switched off and on,
// is back at 9:00 and 60.
void TaveloRutinDersHazirlaNotifier::toggleManuelDay(int dayNo)
{
    if (m_manualDays.contains(dayNo)) {
        m_manualDays.removeAll(dayNo);
        m_dayTimes.remove(dayNo);
        m_daySures.remove(dayNo);
    } else {
        m_manualDays.append(dayNo);
        m_dayTimes.insert(dayNo, Saat{9, 0});
        m_daySures.insert(dayNo, 60);
    }
    notifyListeners();
}

void TaveloRutinDersHazirlaNotifier::setDayTime(int dayNo, Saat time)
{
    // Also stores a time for a day that is not switched on; that has no effect on the request,
    // since the form walks only the switched-on days.
    m_dayTimes.insert(dayNo, time);
    notifyListeners();
}

std::optional<int> TaveloRutinDersHazirlaNotifier::getDaySure(int dayNo) const
{
    // None tells a day without an entry apart from a stored number; the request falls back to 60
    // minutes in that case.
    const auto found = m_daySures.constFind(dayNo);
    return found == m_daySures.cend() ? std::nullopt : std::optional<int>(*found);
}

void TaveloRutinDersHazirlaNotifier::setDaySure(int dayNo, int minutes)
{
    m_daySures.insert(dayNo, minutes);
    notifyListeners();
}

// Index 0 is the slot mode and any other index the manual one. Entering a mode discards the
// choices of the other, so the two never mix in one class.
void TaveloRutinDersHazirlaNotifier::setTabIndex(int index)
{
    m_tabIndex = index;
    if (index != 0) {
        m_slots.clear();
    } else {
        m_manualDays.clear();
        m_dayTimes.clear();
        m_daySures.clear();
    }
    notifyListeners();
}

// ---------------------------------------------------------------------------------------------
// Creation

std::optional<QString> TaveloRutinDersHazirlaNotifier::validateForm()
{
    // Both the manual day count and the chosen slot count are passed, with the flag telling which
    // mode applies. The refusal is a translation key: it is shown here and also returned, so a
    // caller needs only to test whether there is one.
    const std::optional<QString> refusal =
        rutinOlusturRefusal({.title = m_baslik,
                             .branch = m_branchId.has_value(),
                             .coach = m_coachId.has_value(),
                             .category = m_kategoriId.has_value(),
                             .service = m_hizmetId.has_value(),
                             .room = m_odaId.has_value(),
                             .isPt = m_isPt,
                             .capacity = m_kapasite,
                             .manual = m_tabIndex != 0,
                             .manualDays = int(m_manualDays.size()),
                             .chosenSlots = chosenCount(m_slots)});
    if (refusal)
        core::MessageDialog::show(Lang::txt(*refusal));
    return refusal;
}

// Builds the request from the current state without checking it; missing ids become empty texts,
// so validation has to come first.
RutinDersForm TaveloRutinDersHazirlaNotifier::form() const
{
    QJsonArray days;
    if (m_tabIndex != 0) {
        // Days go out in the order they were switched on, not in weekday order.
        for (const int day : m_manualDays)
            days.append(
                manualOccurrence(day, getDayTime(day), getDaySure(day).value_or(60)).toJson());
    } else if (const std::optional<QList<RutinGunu>> picked = slotOccurrences(m_slots)) {
        for (const RutinGunu &occurrence : *picked)
            days.append(occurrence.toJson());
    }
    const QString description = m_aciklama.trimmed();
    RutinDersForm form;
    form.title = m_baslik.trimmed();
    // A description of blanks only is trimmed to nothing and sent as none.
    form.description = description.isEmpty() ? std::nullopt : std::optional<QString>(description);
    form.coachId = m_coachId.value_or(QString());
    form.studioId = m_odaId;
    form.isPt = m_isPt;
    form.isFree = m_isFree;
    form.hizmetId = m_hizmetId.value_or(QString());
    form.randevuKategoriId = m_kategoriId.value_or(QString());
    form.branch = m_branchId.value_or(QString());
    // Personal training always sends 1, whatever the capacity text holds. For a group "12" gives
    // 12, while "12a" does not parse and would give 0.
    form.userLimit = m_isPt ? 1 : parseCapacity(m_kapasite).value_or(0);
    form.rutinDays = days;
    // Without a chosen customer the field is a JSON null, not an empty text.
    form.customerId = m_user ? QJsonValue(m_user->objectId()) : QJsonValue();
    return form;
}

// Branch, trainer, category, service and room stay chosen and their lists stay loaded, so a
// further class for the same trainer can be entered straight away.
void TaveloRutinDersHazirlaNotifier::clearForm()
{
    m_baslik.clear();
    m_aciklama.clear();
    m_kapasite.clear();
    m_slots.clear();
    m_manualDays.clear();
    m_dayTimes.clear();
    m_daySures.clear();
    m_isPt = false;
    m_isFree = false;
    m_tabIndex = 0;
    m_user.reset();
    notifyListeners();
}

QCoro::Task<bool> TaveloRutinDersHazirlaNotifier::createRutinDers()
{
    if (validateForm())
        co_return false;
    // Manual days have no slot texts to read, so this check applies to the slot mode only. It
    // stops at the first unreadable slot.
    if (m_tabIndex == 0) {
        // A chosen slot whose times do not read: nothing is sent, and the slot is named.
        for (const DaySlots &day : m_slots) {
            for (const QJsonObject &slot : day.picked) {
                if (!slotOccurrence(day.dayNo, slot)) {
                    showError(QStringLiteral("rutin_ders_olusturulurken_hata"), slotText(slot));
                    co_return false;
                }
            }
        }
    }
    // The object may be destroyed while the call is running; this pointer then turns null.
    const QPointer<TaveloRutinDersHazirlaNotifier> self(this);
    setLoadingStatus(true);
    auto call = m_calls.olustur;
    // The body is fixed before the wait, so edits made while the call runs do not reach the
    // request.
    const RutinDersForm body = form();
    QCoro::Task<core::CallOutcome> pending =
        core::awaitCall(this, [call, body] { return call(body); });
    const core::CallOutcome outcome = co_await std::move(pending);
    // No member may be touched from here on if the object is gone, so no dialog is shown either;
    // the caller still learns whether the class was created.
    if (!self)
        co_return outcome.ok();
    if (outcome.ok()) {
        core::MessageDialog::show(Lang::txt(QStringLiteral("rutin_ders_basariyla_olusturuldu")),
                                  core::MessageDialogType::success);
        // The next class is another creation, under a key of its own.
        m_api.setIdempotencyKey(core::ApiRequest::newIdempotencyKey());
        clearForm();
        setLoadingStatus(false);
        co_return true;
    }
    if (outcome.thrown)
        logError(QStringLiteral("Rutin ders oluşturma hatası: ") + *outcome.thrown);
    // The form and the idempotency key are left as they are, so the user can try again without
    // entering everything anew, and the server can recognise the repeat.
    showError(QStringLiteral("rutin_ders_olusturulurken_hata"), outcome.failureNotice());
    setLoadingStatus(false);
    co_return false;
}

} // namespace tavelo
