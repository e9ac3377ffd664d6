#include "module/geciskontrol/notifier/turnike_notifier.h"

#include "core/async/awaited_call.h"
#include "core/i18n/lang.h"
#include "module/geciskontrol/api/turnike_api.h"
#include "page/awaited_save.h"
#include "template/theme/theme_access.h"
#include "widget/dialog/toast.h"

#include <QJsonArray>
#include <QLoggingCategory>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <memory>

Q_LOGGING_CATEGORY(lcTurnikeNotifier, "stravon.geciskontrol.turnike")

namespace geciskontrol {

using core::Lang;
using core::RestResult;

namespace {

constexpr int kTurnikeToastMs = 3000;

// Console lines go through plain functions: a logging macro inside a coroutine frame trips
// GCC's subobject-linkage warning.
void gkTurnikeWarn(const QString &line)
{
    qCWarning(lcTurnikeNotifier).noquote() << line;
}

void gkTurnikeInfo(const QString &line)
{
    qCInfo(lcTurnikeNotifier).noquote() << line;
}

QCoro::Task<RestResult> gkTurnikeUnwiredCall()
{
    co_return RestResult::failure(Lang::txt(QStringLiteral("islem_basarisiz_oldu")));
}

// Why a call failed, as a toast shows it after its key.
QString gkTurnikeReason(const core::CallOutcome &outcome)
{
    const QString reason = outcome.failureText();
    return reason.trimmed().isEmpty() ? Lang::txt(QStringLiteral("islem_basarisiz_oldu")) : reason;
}

QString gkTurnikeFailure(const QString &key, const QString &reason)
{
    return Lang::txt(key) + QStringLiteral(": ") + reason;
}

// How a failed turnstile change is told: logged after `logPrefix`, shown by `show` after the
// text of `failureKey`.
core::SaveFailure gkTurnikeSaveFailure(std::function<void(const QString &text)> show,
                                       QString failureKey, QString logPrefix)
{
    const auto reasonOf = [](const QString &text) {
        return text.trimmed().isEmpty() ? Lang::txt(QStringLiteral("islem_basarisiz_oldu")) : text;
    };
    return {.show =
                [show, failureKey, reasonOf](const QString &text) {
                    show(gkTurnikeFailure(failureKey, reasonOf(text)));
                },
            .seen = [logPrefix, reasonOf](const QString &text,
                                          bool) { gkTurnikeWarn(logPrefix + reasonOf(text)); }};
}

// The text form of a record value: texts as they are, numbers as written ("0" counts), none as
// the empty text.
QString gkTurnikeText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isUndefined() || value.isNull())
        return QString();
    return storedNumberText(value);
}

} // namespace

TurnikeNotifier::Calls TurnikeNotifier::serverCalls()
{
    auto api = std::make_shared<TurnstileApi>();
    Calls calls;
    calls.getTurnikeler = [api] { return api->getTurnikeler(); };
    calls.turnikeEkle = [api](QString name, QString token, QString branch,
                              std::optional<QString> updateToken) {
        return api->turnikeEkle(std::move(name), std::move(token), std::move(branch),
                                std::move(updateToken));
    };
    calls.turnikeGuncelle = [api](QString id, QString name, QString token, QString branch,
                                  std::optional<QString> updateToken) {
        return api->turnikeGuncelle(std::move(id), std::move(name), std::move(token),
                                    std::move(branch), std::move(updateToken));
    };
    calls.turnikeSil = [api](QString id) { return api->turnikeSil(std::move(id)); };
    calls.turnikeAyarGuncelle = [api](QJsonObject ayarlar, QString id) {
        return api->turnikeAyarGuncelle(std::move(ayarlar), std::move(id));
    };
    return calls;
}

TurnikeNotifier::TurnikeNotifier(QList<core::ServerRecord> subeler, QObject *parent)
    : TurnikeNotifier(std::move(subeler), serverCalls(), parent)
{}

TurnikeNotifier::TurnikeNotifier(QList<core::ServerRecord> subeler, Calls calls, QObject *parent)
    : core::BaseNotifier(parent)
    , m_calls(std::move(calls))
    , m_subeler(std::move(subeler))
{}

TurnikeNotifier::~TurnikeNotifier() = default;

void TurnikeNotifier::setContext(QWidget *context)
{
    m_context = context;
}

void TurnikeNotifier::showError(const QString &text)
{
    if (m_context)
        widget::ToastLayer::of(m_context)->show(text, tmpl::getColors().error, kTurnikeToastMs);
    emit messageShown(text, true);
}

void TurnikeNotifier::showSuccess(const QString &text)
{
    if (m_context)
        widget::ToastLayer::of(m_context)->show(text, tmpl::getColors().primary, kTurnikeToastMs);
    emit messageShown(text, false);
}

// --- loading ------------------------------------------------------------------------------------

QCoro::Task<> TurnikeNotifier::init()
{
    QPointer<TurnikeNotifier> self = this;
    setLoadingStatus(true);
    QCoro::Task<ListLoad> loading = loadList();
    const ListLoad loaded = co_await std::move(loading);
    if (!self)
        co_return;
    if (loaded == ListLoad::Failed && m_loadError)
        gkTurnikeWarn(QStringLiteral("Init hatası: ") + *m_loadError);
    setLoadingStatus(false);
}

QCoro::Task<> TurnikeNotifier::reload()
{
    QCoro::Task<> loading = init();
    co_await std::move(loading);
}

QCoro::Task<bool> TurnikeNotifier::turnikeleriYukle()
{
    QCoro::Task<ListLoad> loading = loadList();
    const ListLoad loaded = co_await std::move(loading);
    co_return loaded == ListLoad::Loaded;
}

QCoro::Task<TurnikeNotifier::ListLoad> TurnikeNotifier::loadList()
{
    const quint64 request = m_loads.next();
    const auto call = m_calls.getTurnikeler;
    QCoro::Task<core::CallOutcome> waiting = core::awaitLatestCall(
        this, m_loads, request, [call] { return call ? call() : gkTurnikeUnwiredCall(); });
    const core::CallOutcome outcome = co_await std::move(waiting);
    // Gone, or a later load is on its way and decides the list.
    if (!outcome.latest)
        co_return ListLoad::Superseded;
    if (!outcome.ok()) {
        const QString reason = gkTurnikeReason(outcome);
        m_loadError = reason;
        gkTurnikeWarn(QStringLiteral("Turnikeler yükleme hatası: ") + reason);
        showError(gkTurnikeFailure(QStringLiteral("turnikeler_yuklenirken_hata"), reason));
        co_return ListLoad::Failed;
    }
    // The client puts the "v3" list in place of the result value.
    m_turnikeler = core::resultObjects(
        outcome.result.result.isArray() ? outcome.result.result.toArray() : outcome.result.results);
    m_loadError.reset();
    gkTurnikeInfo(QStringLiteral("Yüklenen turnikeler: %1").arg(m_turnikeler.size()));
    notifyListeners();
    co_return ListLoad::Loaded;
}

// --- counters and branches ----------------------------------------------------------------------

int TurnikeNotifier::toplamTurnikeSayisi() const
{
    return int(m_turnikeler.size());
}

int TurnikeNotifier::aktifTurnikeSayisi() const
{
    return int(
        std::count_if(m_turnikeler.cbegin(), m_turnikeler.cend(), [](const QJsonObject &record) {
            return !getBoolValue(record.value(QLatin1String("remove")));
        }));
}

int TurnikeNotifier::tokenliTurnikeSayisi() const
{
    return int(
        std::count_if(m_turnikeler.cbegin(), m_turnikeler.cend(), [](const QJsonObject &record) {
            return !gkTurnikeText(record.value(QLatin1String("token"))).isEmpty();
        }));
}

QString TurnikeNotifier::getBranchName(const QString &branchId) const
{
    const QString unknown = Lang::txt(QStringLiteral("bilinmeyen_sube"));
    if (branchId.isEmpty())
        return unknown;
    for (const core::ServerRecord &branch : m_subeler) {
        if (branch.get(QStringLiteral("objectId")).toString() != branchId)
            continue;
        const QString name = branch.get(QStringLiteral("branchName")).toString();
        return name.isEmpty() ? unknown : name;
    }
    gkTurnikeInfo(QStringLiteral("Şube ismi bulunamadı: ") + branchId);
    return unknown;
}

QList<widget::SDropDownModel> TurnikeNotifier::subeDropdownList() const
{
    QList<widget::SDropDownModel> items;
    for (const core::ServerRecord &branch : m_subeler) {
        const QString id = branch.get(QStringLiteral("objectId")).toString();
        if (id.isEmpty())
            continue;
        const QString name = branch.get(QStringLiteral("branchName")).toString();
        items.append({id, name.isEmpty() ? Lang::txt(QStringLiteral("bilinmeyen_sube")) : name});
    }
    return items;
}

// --- basic forms --------------------------------------------------------------------------------

void TurnikeNotifier::setSelectedBranchIdForm(std::optional<QString> branchId)
{
    m_selectedBranchIdForm = std::move(branchId);
    notifyListeners();
}

void TurnikeNotifier::setSelectedBranchIdDuzenleme(std::optional<QString> branchId)
{
    m_selectedBranchIdDuzenleme = std::move(branchId);
    notifyListeners();
}

void TurnikeNotifier::clearAddForm()
{
    m_addForm = {};
    m_selectedBranchIdForm.reset();
    notifyListeners();
}

void TurnikeNotifier::clearEditForm()
{
    m_editForm = {};
    m_selectedBranchIdDuzenleme.reset();
    notifyListeners();
}

void TurnikeNotifier::initializeEditForm(const QJsonObject &record)
{
    setLoadingStatus(true);
    m_editForm.name = gkTurnikeText(record.value(QLatin1String("name")));
    m_editForm.token = gkTurnikeText(record.value(QLatin1String("token")));
    m_editForm.updateToken.clear();
    const QJsonValue branch = record.value(QLatin1String("branchId"));
    if (branch.isUndefined() || branch.isNull())
        m_selectedBranchIdDuzenleme.reset();
    else
        m_selectedBranchIdDuzenleme = gkTurnikeText(branch);
    setLoadingStatus(false);
}

// --- changes ------------------------------------------------------------------------------------

QCoro::Task<bool> TurnikeNotifier::turnikeEkle()
{
    QPointer<TurnikeNotifier> self = this;
    const QString name = m_addForm.name.trimmed();
    const QString token = m_addForm.token.trimmed();
    const QString branch = m_selectedBranchIdForm.value_or(QString());
    const QString typedUpdateToken = m_addForm.updateToken.trimmed();
    const std::optional<QString> updateToken =
        typedUpdateToken.isEmpty() ? std::nullopt : std::optional<QString>(typedUpdateToken);
    const auto call = m_calls.turnikeEkle;
    // Busy through the reload after the turnstile was added.
    const core::SaveBusy busy{.set = [self](bool on) { self->setLoadingStatus(on); },
                              .keepOnSuccess = true};
    QCoro::Task<std::optional<core::RestResult>> saving = core::awaitedSave(
        this, busy,
        [call, name, token, branch, updateToken] {
            return call ? call(name, token, branch, updateToken) : gkTurnikeUnwiredCall();
        },
        gkTurnikeSaveFailure([self](const QString &text) { self->showError(text); },
                             QStringLiteral("turnike_eklenirken_hata"),
                             QStringLiteral("Turnike ekleme hatası: ")));
    if (!(co_await std::move(saving)) || !self)
        co_return false;
    QCoro::Task<> reloading = reload();
    co_await std::move(reloading);
    if (!self)
        co_return true;
    clearAddForm();
    showSuccess(Lang::txt(QStringLiteral("turnike_basariyla_eklendi")));
    setLoadingStatus(false);
    co_return true;
}

QCoro::Task<bool> TurnikeNotifier::turnikeGuncelle(QString id)
{
    QPointer<TurnikeNotifier> self = this;
    const QString name = m_editForm.name.trimmed();
    const QString token = m_editForm.token.trimmed();
    const QString branch = m_selectedBranchIdDuzenleme.value_or(QString());
    const QString typedUpdateToken = m_editForm.updateToken.trimmed();
    const std::optional<QString> updateToken =
        typedUpdateToken.isEmpty() ? std::nullopt : std::optional<QString>(typedUpdateToken);
    const auto call = m_calls.turnikeGuncelle;
    // The edit page marks itself busy.
    QCoro::Task<std::optional<core::RestResult>> saving = core::awaitedSave(
        this, {},
        [call, id, name, token, branch, updateToken] {
            return call ? call(id, name, token, branch, updateToken) : gkTurnikeUnwiredCall();
        },
        gkTurnikeSaveFailure([self](const QString &text) { self->showError(text); },
                             QStringLiteral("turnike_guncellenirken_hata"),
                             QStringLiteral("Turnike güncelleme hatası: ")));
    if (!(co_await std::move(saving)) || !self)
        co_return false;
    QCoro::Task<> reloading = reload();
    co_await std::move(reloading);
    if (!self)
        co_return true;
    clearEditForm();
    showSuccess(Lang::txt(QStringLiteral("turnike_basariyla_guncellendi")));
    co_return true;
}

QCoro::Task<bool> TurnikeNotifier::turnikeSil(QString id)
{
    QPointer<TurnikeNotifier> self = this;
    const auto call = m_calls.turnikeSil;
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitCall(this, [call, id] { return call ? call(id) : gkTurnikeUnwiredCall(); });
    const core::CallOutcome outcome = co_await std::move(waiting);
    if (!self)
        co_return outcome.ok();
    if (!outcome.ok()) {
        const QString reason = gkTurnikeReason(outcome);
        gkTurnikeWarn(QStringLiteral("Turnike silme hatası: ") + reason);
        showError(gkTurnikeFailure(QStringLiteral("turnike_silinirken_hata"), reason));
        co_return false;
    }
    QCoro::Task<> reloading = reload();
    co_await std::move(reloading);
    if (!self)
        co_return true;
    showSuccess(Lang::txt(QStringLiteral("turnike_basariyla_silindi")));
    co_return true;
}

QCoro::Task<bool> TurnikeNotifier::turnikeAyarGuncelle(QString id)
{
    QPointer<TurnikeNotifier> self = this;
    const QString failureKey = QStringLiteral("turnike_ayarlari_guncellenirken_hata");
    AyarPayload payload = buildTurnikeAyarPayload(m_ayarForm, m_ayarData);
    m_ayarRefusal = payload.refusal;
    if (!payload.ok()) {
        const QString reason = payload.refusal->message();
        gkTurnikeWarn(QStringLiteral("Turnike ayar güncelleme hatası: ") + reason);
        showError(gkTurnikeFailure(failureKey, reason));
        notifyListeners();
        co_return false;
    }
    const QJsonObject ayarlar = payload.map;
    const auto call = m_calls.turnikeAyarGuncelle;
    // The edit page marks itself busy.
    QCoro::Task<std::optional<core::RestResult>> saving = core::awaitedSave(
        this, {}, [call, ayarlar, id] { return call ? call(ayarlar, id) : gkTurnikeUnwiredCall(); },
        gkTurnikeSaveFailure([self](const QString &text) { self->showError(text); }, failureKey,
                             QStringLiteral("Turnike ayar güncelleme hatası: ")));
    if (!(co_await std::move(saving)) || !self)
        co_return false;
    // What is stored now: the base of the next save, so a number whose switch goes off later
    // keeps the value just saved rather than the one first read.
    m_ayarData = ayarlar;
    QCoro::Task<> reloading = reload();
    co_await std::move(reloading);
    if (!self)
        co_return true;
    showSuccess(Lang::txt(QStringLiteral("turnike_ayarlari_basariyla_guncellendi")));
    co_return true;
}

// --- settings form ------------------------------------------------------------------------------

void TurnikeNotifier::fillAyarForm(const QJsonObject &record)
{
    m_ayarData = record.value(QLatin1String("data")).toObject();
    m_ayarForm = readTurnikeAyarForm(m_ayarData);
    m_ayarEdited = false;
    m_ayarRefusal.reset();
}

void TurnikeNotifier::initializeAyarForm(const QJsonObject &record)
{
    setLoadingStatus(true);
    fillAyarForm(record);
    setLoadingStatus(false);
}

QCoro::Task<> TurnikeNotifier::initWithTurnike(QJsonObject record)
{
    QPointer<TurnikeNotifier> self = this;
    setLoadingStatus(true);
    QCoro::Task<ListLoad> loading = loadList();
    const ListLoad loaded = co_await std::move(loading);
    if (!self)
        co_return;
    QJsonObject fresh = record;
    if (loaded == ListLoad::Loaded) {
        const QJsonValue id = record.value(QLatin1String("objectId"));
        for (const QJsonObject &candidate : std::as_const(m_turnikeler)) {
            if (candidate.value(QLatin1String("objectId")) == id) {
                fresh = candidate;
                break;
            }
        }
    } else if (loaded == ListLoad::Failed && m_loadError) {
        gkTurnikeWarn(QStringLiteral("Init hatası: ") + *m_loadError);
    }
    if (m_ayarEdited) {
        // The user has changed settings already: those stay, and only the keys the tab does not
        // own come from the fresher map.
        m_ayarData = fresh.value(QLatin1String("data")).toObject();
    } else {
        fillAyarForm(fresh);
    }
    m_ayarSettled = true;
    setLoadingStatus(false);
}

void TurnikeNotifier::setAyarFlag(bool TurnikeAyarForm::*flag, bool value)
{
    m_ayarForm.*flag = value;
    m_ayarEdited = true;
    notifyListeners();
}

void TurnikeNotifier::setAyarText(QString TurnikeAyarForm::*field, const QString &text)
{
    if (m_ayarForm.*field == text)
        return;
    m_ayarForm.*field = text;
    m_ayarEdited = true;
}

void TurnikeNotifier::setGunde1Gecis(bool value)
{
    setAyarFlag(&TurnikeAyarForm::singlePass, value);
}

void TurnikeNotifier::setKalanUyelikBilgisiGoster(bool value)
{
    setAyarFlag(&TurnikeAyarForm::kalanUyelikBilgisiGoster, value);
}

void TurnikeNotifier::setUyeBorcGoster(bool value)
{
    setAyarFlag(&TurnikeAyarForm::uyeBorcGoster, value);
}

void TurnikeNotifier::setUyeBakiyeGoster(bool value)
{
    setAyarFlag(&TurnikeAyarForm::uyeBakiyeGoster, value);
}

void TurnikeNotifier::setArkaArkayaGecisEngelle(bool value)
{
    setAyarFlag(&TurnikeAyarForm::arkaArkayaGecisEngel, value);
}

void TurnikeNotifier::setArkaArkayaGecisCikisEngelle(bool value)
{
    setAyarFlag(&TurnikeAyarForm::arkaArkayaGecisCikisEngel, value);
}

void TurnikeNotifier::setSifirGunEngelle(bool value)
{
    setAyarFlag(&TurnikeAyarForm::sifirGunEngelle, value);
}

void TurnikeNotifier::setBorcGecisKisitlamasi(bool value)
{
    setAyarFlag(&TurnikeAyarForm::borcGecisKisitlamasi, value);
}

void TurnikeNotifier::setBorcluPersonelGecirme(bool value)
{
    setAyarFlag(&TurnikeAyarForm::borcluPersonelGecirme, value);
}

void TurnikeNotifier::setKrediBorcGecisKisitlamasi(bool value)
{
    setAyarFlag(&TurnikeAyarForm::krediBorcGecisKisitlamasi, value);
}

void TurnikeNotifier::setKrediBorcluPersonelGecirme(bool value)
{
    setAyarFlag(&TurnikeAyarForm::krediBorcluPersonelGecirme, value);
}

void TurnikeNotifier::setArkaArkayaGecisDakika(const QString &text)
{
    setAyarText(&TurnikeAyarForm::arkaArkayaGecisDakika, text);
}

void TurnikeNotifier::setBorcGecisGirisLimit(const QString &text)
{
    setAyarText(&TurnikeAyarForm::borcGecisGirisLimit, text);
}

void TurnikeNotifier::setBorcGecisCikisLimit(const QString &text)
{
    setAyarText(&TurnikeAyarForm::borcGecisCikisLimit, text);
}

void TurnikeNotifier::setKrediBorcGecisGirisLimit(const QString &text)
{
    setAyarText(&TurnikeAyarForm::krediBorcGecisGirisLimit, text);
}

void TurnikeNotifier::setKrediBorcGecisCikisLimit(const QString &text)
{
    setAyarText(&TurnikeAyarForm::krediBorcGecisCikisLimit, text);
}

void TurnikeNotifier::setBgMedia(const QString &text)
{
    setAyarText(&TurnikeAyarForm::bgMedia, text);
}

void TurnikeNotifier::setMessage(const QString &text)
{
    setAyarText(&TurnikeAyarForm::message, text);
}

void TurnikeNotifier::setMessageColor(const QString &text)
{
    setAyarText(&TurnikeAyarForm::messageColor, text);
}

} // namespace geciskontrol
