/*
 * Holds the working state of one food form and carries it from loading the choices to sending the
 * result. `init` copies a stored food into the inputs and `m_values`, then `prepare` fetches
 * categories and portion units and selects the category by its id. Typed texts live in the text
 * controllers while selections, amounts and portions live in `m_values`; `values()` joins the two,
 * and both the refusal check and `save` work from that joined copy. The setters do nothing for a
 * system food. Coroutines that wait on a call check afterwards that the notifier still exists
 * before they touch it.
 */
#include "module/diyetisyen/notifier/besin_ekle_notifier.h"

#include "core/api/api_request.h"
#include "core/async/awaited_call.h"
#include "core/i18n/lang.h"
#include "module/diyetisyen/api/diyetisyen_api.h"
#include "widget/model/text_controller.h"

#include <QCoroTimer>
#include <QJsonArray>
#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcDiyetisyenBesinForm, "stravon.diyetisyen.besinform")

namespace diyetisyen {

using core::Lang;

namespace {

// A coroutine rather than a plain forwarder: the local client lives in the coroutine frame and so
// survives until the reply is in.
QCoro::Task<core::RestResult> beServerPrepare()
{
    DiyetisyenBesinApi api;
    co_return co_await api.kayitHazirla();
}

// The body is taken by value because a reference parameter could dangle once the coroutine
// suspends.
QCoro::Task<core::RestResult> beServerAdd(core::OrderedJsonObject body)
{
    DiyetisyenBesinApi api;
    co_return co_await api.addBesin(std::move(body));
}

QCoro::Task<core::RestResult> beServerUpdate(QString id, core::OrderedJsonObject body)
{
    DiyetisyenBesinApi api;
    co_return co_await api.updateBesin(std::move(id), std::move(body));
}

// Outside the coroutines: the logging macro's holder must not live in a coroutine frame.
void beLogFailure(const QString &text)
{
    qCWarning(lcDiyetisyenBesinForm) << "preparation failed:" << text;
}

// Records of a registration list; elements without a class name are left out.
QList<core::ServerRecord> beRecords(const QJsonValue &list)
{
    // Input that is no array gives an empty list, and an element that is no object turns into an
    // empty one, which the class name test then drops.
    QList<core::ServerRecord> records;
    for (const QJsonValue element : list.toArray()) {
        const QJsonObject object = element.toObject();
        if (object.contains(QStringLiteral("__className")))
            records.append(core::ServerRecord::fromJson(object));
    }
    return records;
}

} // namespace

const QList<QPair<QString, QString>> &ogunTipleri()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const QList<QPair<QString, QString>> table{
        {QStringLiteral("breakfast"), QStringLiteral("Kahvaltı")},
        {QStringLiteral("lunch"), QStringLiteral("Öğle Yemeği")},
        {QStringLiteral("dinner"), QStringLiteral("Akşam Yemeği")},
        {QStringLiteral("snack"), QStringLiteral("Ara Öğün")},
        {QStringLiteral("dessert"), QStringLiteral("Tatlı")},
        {QStringLiteral("beverage"), QStringLiteral("İçecek")},
    };
    return table;
}

BesinEkleNotifier::BesinEkleNotifier(QObject *parent)
    : BesinEkleNotifier(Calls{}, parent)
{}

// Fills in only the calls that were left empty, so a caller can replace one and keep the server's
// for the rest. Each slot of `m_inputs` gets its own empty controller, owned by this notifier as
// its parent.
BesinEkleNotifier::BesinEkleNotifier(Calls calls, QObject *parent)
    : core::BaseNotifier(parent)
    , m_calls(std::move(calls))
{
    if (!m_calls.prepare)
        m_calls.prepare = &beServerPrepare;
    if (!m_calls.add)
        m_calls.add = &beServerAdd;
    if (!m_calls.update)
        m_calls.update = &beServerUpdate;
    for (auto &input : m_inputs)
        input = new widget::TextController(QString(), this);
}

BesinEkleNotifier::~BesinEkleNotifier() = default;

widget::TextController *BesinEkleNotifier::input(Text which) const
{
    // The enum value is the array index, so `kTextCount` must grow with `Text`; `at` throws for an
    // index outside the array.
    return m_inputs.at(std::size_t(which));
}

// The food is copied before the choices are loaded, so its texts are in place even when the
// preparation fails. The input `porsiyonMiktari` is not filled, as it belongs to no stored field.
QCoro::Task<> BesinEkleNotifier::init(std::optional<QString> onSeciliKategoriId,
                                      std::optional<core::ServerRecord> duzenlenenBesin)
{
    m_duzenlenen = std::move(duzenlenenBesin);
    m_onSecili = std::move(onSeciliKategoriId);
    if (m_duzenlenen) {
        const QJsonObject food = m_duzenlenen->fields();
        m_sistem = isSystemFood(food);
        const BesinFormValues stored = besinFormFromRecord(food);
        m_values = stored;
        // A stored food's own category replaces the preselected one. Only the id is known here;
        // `prepare` turns it into a record once the categories have arrived.
        m_onSecili = stored.categoryId;
        input(Text::ad)->setText(stored.ad);
        input(Text::aciklama)->setText(stored.aciklama);
        input(Text::uyari)->setText(stored.uyari);
        input(Text::kalori)->setText(stored.kalori);
        input(Text::protein)->setText(stored.protein);
        input(Text::karbonhidrat)->setText(stored.karbonhidrat);
        input(Text::yag)->setText(stored.yag);
        input(Text::hazirlanmaSuresi)->setText(stored.hazirlanmaSuresi);
        input(Text::seker)->setText(stored.seker);
        input(Text::lif)->setText(stored.lif);
        input(Text::doymusYag)->setText(stored.doymusYag);
        input(Text::transYag)->setText(stored.transYag);
    }
    QCoro::Task<> preparing = prepare();
    co_await std::move(preparing);
}

QCoro::Task<> BesinEkleNotifier::retryPreparation()
{
    QCoro::Task<> preparing = prepare();
    co_await std::move(preparing);
}

// Shared by the first load and the retry. Each run takes a request number, and a run overtaken by
// a newer one leaves without changing anything, so the loading status is then the newer run's to
// clear.
QCoro::Task<> BesinEkleNotifier::prepare()
{
    const quint64 request = m_prepares.next();
    setLoadingStatus(true);
    QPointer<BesinEkleNotifier> self(this);
    // A copy of the call goes into the lambda, so running it does not reach back into the
    // notifier.
    const auto call = m_calls.prepare;
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitLatestCall(this, m_prepares, request, [call] { return call(); });
    const core::CallOutcome outcome = co_await std::move(waiting);
    if (!self || !outcome.latest)
        co_return;
    if (outcome.ok()) {
        const QJsonObject map = outcome.result.result.toObject();
        m_kategoriler = beRecords(map.value(QStringLiteral("kategoriler")));
        m_porsiyonlar = beRecords(map.value(QStringLiteral("porsiyonlar")));
        m_prepareError.reset();
        // The selected record came from the previous list, so it is dropped and looked up again by
        // id in the new one. On a failure the lists and the selection stay as they were.
        m_secilenKategori.reset();
        if (m_onSecili)
            chooseKategori(*m_onSecili);
    } else {
        beLogFailure(outcome.failureText());
        m_prepareError = outcome.failureNotice();
    }
    // The wait follows a failure as well as a success; a delay of zero skips the timer altogether.
    if (m_settle.count() > 0) {
        co_await QCoro::sleepFor(m_settle);
        // The form may have been closed or a retry started during the sleep, so both conditions
        // are tested a second time.
        if (!self || !m_prepares.isCurrent(request))
            co_return;
    }
    setLoadingStatus(false);
}

// Sets the record and the id together when the category is in the loaded list. An unknown id, such
// as that of a deleted category, leaves nothing selected, and `saveRefusal` then asks for a
// category. It does not notify.
void BesinEkleNotifier::chooseKategori(const QString &id)
{
    for (const core::ServerRecord &kategori : std::as_const(m_kategoriler)) {
        if (kategori.objectId() == id) {
            m_secilenKategori = kategori;
            m_values.categoryId = id;
            return;
        }
    }
    m_values.categoryId.clear();
}

// The text fields inside `m_values` may be older than what was typed, so each is overwritten from
// its input. The category id is taken from the selected record for the same reason. The text of
// `porsiyonMiktari` is left out; portions enter through `addPorsiyon`.
BesinFormValues BesinEkleNotifier::values() const
{
    BesinFormValues values = m_values;
    values.ad = input(Text::ad)->text();
    values.aciklama = input(Text::aciklama)->text();
    values.uyari = input(Text::uyari)->text();
    values.hazirlanmaSuresi = input(Text::hazirlanmaSuresi)->text();
    values.kalori = input(Text::kalori)->text();
    values.protein = input(Text::protein)->text();
    values.karbonhidrat = input(Text::karbonhidrat)->text();
    values.yag = input(Text::yag)->text();
    values.seker = input(Text::seker)->text();
    values.lif = input(Text::lif)->text();
    values.doymusYag = input(Text::doymusYag)->text();
    values.transYag = input(Text::transYag)->text();
    values.categoryId = m_secilenKategori ? m_secilenKategori->objectId() : QString();
    return values;
}

// Passing none clears the choice. Record and id change together so that `selections()` agrees with
// `secilenKategori()`.
void BesinEkleNotifier::setKategori(const std::optional<core::ServerRecord> &kategori)
{
    if (m_sistem)
        return;
    m_secilenKategori = kategori;
    m_values.categoryId = kategori ? kategori->objectId() : QString();
    notifyListeners();
}

void BesinEkleNotifier::setDiyetBesini(bool on)
{
    if (m_sistem)
        return;
    m_values.diyetBesini = on;
    notifyListeners();
}

// The member pointer names the list to change, which lets one method serve all of them. A newly
// chosen code goes to the end: with a, b chosen, toggling a leaves b, and toggling it again gives
// b, a.
void BesinEkleNotifier::toggle(QStringList BesinFormValues::*list, const QString &code)
{
    if (m_sistem)
        return;
    QStringList copy = m_values.*list;
    if (!copy.removeOne(code))
        copy.append(code);
    m_values.*list = copy;
    notifyListeners();
}

// An existing code keeps its place and gets the new amount; an unknown one is appended. This keeps
// codes unique, since the map is really a list of pairs.
void BesinEkleNotifier::setAmount(AmountMap BesinFormValues::*map, const QString &code,
                                  double amount)
{
    if (m_sistem)
        return;
    AmountMap &amounts = m_values.*map;
    for (auto &entry : amounts) {
        if (entry.first == code) {
            entry.second = amount;
            notifyListeners();
            return;
        }
    }
    amounts.append({code, amount});
    notifyListeners();
}

// Listeners are notified even when no entry had the code.
void BesinEkleNotifier::removeAmount(AmountMap BesinFormValues::*map, const QString &code)
{
    if (m_sistem)
        return;
    AmountMap &amounts = m_values.*map;
    amounts.removeIf([&code](const auto &entry) { return entry.first == code; });
    notifyListeners();
}

void BesinEkleNotifier::addPorsiyon(const PorsiyonModel &porsiyon)
{
    if (m_sistem)
        return;
    m_values.portions.append(porsiyon);
    notifyListeners();
}

// An index outside the list is ignored without a notification.
void BesinEkleNotifier::removePorsiyon(int index)
{
    if (m_sistem || index < 0 || index >= m_values.portions.size())
        return;
    m_values.portions.removeAt(index);
    notifyListeners();
}

void BesinEkleNotifier::setSelections(const BesinFormValues &values)
{
    if (m_sistem)
        return;
    // The category is chosen separately from these selections, so the current id is put back after
    // the whole struct is replaced. Texts that come along in `values` do not reach the inputs, and
    // `values()` reads the inputs.
    const QString categoryId = m_values.categoryId;
    m_values = values;
    m_values.categoryId = categoryId;
    notifyListeners();
}

std::optional<QString> BesinEkleNotifier::saveRefusal() const
{
    const BesinFormValues current = values();
    if (current.ad.trimmed().isEmpty())
        return Lang::txt(QStringLiteral("besin_adi_bos_birakilamaz"));
    if (!m_secilenKategori)
        return Lang::txt(QStringLiteral("kategori_secin"));
    if (current.portions.isEmpty())
        return Lang::txt(QStringLiteral("en_az_1_porsiyon_tanimlayin"));
    // Building the body is itself the number check, so this test and `save` cannot disagree on
    // what is readable. The message names the field by its translated label.
    const auto body = besinBody(current);
    if (const auto *unreadable = std::get_if<UnreadableField>(&body))
        return Lang::txt(QStringLiteral("besin_sayi_okunamadi"),
                         {{QStringLiteral("alan"), Lang::txt(unreadable->labelKey)}});
    return std::nullopt;
}

// Of the refusals, only an unreadable number stops the sending here; the others rely on the caller
// having asked `saveRefusal`. The failure carries the first refusal in that method's order.
QCoro::Task<core::RestResult> BesinEkleNotifier::save()
{
    const auto body = besinBody(values());
    if (!std::holds_alternative<core::OrderedJsonObject>(body))
        co_return core::RestResult::failure(saveRefusal().value_or(QString()));
    const core::OrderedJsonObject sent = std::get<core::OrderedJsonObject>(body);
    QPointer<BesinEkleNotifier> self(this);
    const auto add = m_calls.add;
    const auto update = m_calls.update;
    // The presence of an id decides between update and add. It is copied out along with the body
    // and the calls, so the request needs nothing from the notifier.
    const std::optional<QString> id =
        m_duzenlenen ? std::optional<QString>(m_duzenlenen->objectId()) : std::nullopt;
    setLoadingStatus(true);
    QCoro::Task<core::CallOutcome> waiting = core::awaitCall(
        this, [add, update, id, sent] { return id ? update(*id, sent) : add(sent); });
    const core::CallOutcome outcome = co_await std::move(waiting);
    core::RestResult result = outcome.result;
    // A call that threw has no server message, so the exception's text takes its place for the
    // caller.
    if (outcome.thrown)
        result.message = *outcome.thrown;
    // After a failure the form comes back as it was; after a success the page closes.
    if (self && !outcome.ok())
        setLoadingStatus(false);
    // The result is a local, so the caller receives it even if the notifier was destroyed during
    // the wait.
    co_return result;
}

} // namespace diyetisyen
