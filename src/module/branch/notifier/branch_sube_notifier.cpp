/*
 * Holds the branch and product lists of one page and runs the server calls that fill or change
 * them. A change reports its outcome as a bool, whereas a branch load throws, so callers of init
 * and subeleriYukle must catch. Each coroutine keeps a QPointer to the notifier and tests it after
 * a wait before touching members, because the page may be closed meanwhile. Creating, editing and
 * switching state go through change, which reloads the branches; the two product bindings leave
 * that reload to their caller.
 */
#include "module/branch/notifier/branch_sube_notifier.h"

#include "core/async/coroutine_log.h"

#include <QJsonArray>
#include <QPointer>

namespace branch {

namespace {

QList<QJsonObject> maps(const QJsonArray &array)
{
    QList<QJsonObject> out;
    out.reserve(array.size());
    for (const QJsonValue &value : array) {
        // Entries that are not objects are dropped, so [{...}, null, 3] yields one map and the
        // order of the rest is kept.
        if (value.isObject())
            out.append(value.toObject());
    }
    return out;
}

QString errorText(const std::exception &error)
{
    if (const auto *api = dynamic_cast<const core::ApiException *>(&error))
        return api->message();
    return QString::fromUtf8(error.what());
}

} // namespace

QCoro::Task<> BranchSubeNotifier::init()
{
    QPointer<BranchSubeNotifier> self = this;
    setLoadingStatus(true);
    try {
        co_await subeleriYukle();
    } catch (const std::exception &error) {
        core::logWarning(lcBranch).noquote()
            << QStringLiteral("Şube init hatası: ") + errorText(error);
        // The flag is lowered before the rethrow, otherwise the progress bar would stay up after a
        // failed load.
        if (self)
            setLoadingStatus(false);
        throw;
    }
    if (self)
        setLoadingStatus(false);
}

QCoro::Task<> BranchSubeNotifier::subeleriYukle()
{
    QPointer<BranchSubeNotifier> self = this;
    // Each load takes a new number. If load 2 starts while load 1 is still waiting, a late answer
    // to load 1 no longer matches and is dropped, so old data cannot overwrite newer data.
    const quint64 generation = m_loads.next();
    core::RestResult result;
    try {
        QCoro::Task<core::RestResult> call = m_api.getSistemSubeler();
        result = co_await std::move(call);
    } catch (const std::exception &error) {
        core::logWarning(lcBranch).noquote()
            << QStringLiteral("Şubeler yükleme hatası: ") + errorText(error);
        throw;
    }
    // `self` must be tested first, since m_loads is itself a member of the notifier.
    if (!self || !m_loads.isCurrent(generation))
        co_return;
    m_subeler = maps(result.results);
    notifyListeners();
}

// `reload` decides only whether the loading flag is raised; the list is fetched again after every
// successful change. `failureLine` is kept as a bare pointer across the wait, so it must be a
// string literal or live as long.
QCoro::Task<bool> BranchSubeNotifier::change(QCoro::Task<core::RestResult> call,
                                             const char *failureLine, bool reload)
{
    QPointer<BranchSubeNotifier> self = this;
    if (reload)
        setLoadingStatus(true);
    bool done = true;
    try {
        co_await std::move(call);
    } catch (const std::exception &error) {
        core::logWarning(lcBranch).noquote() << QString::fromUtf8(failureLine) + errorText(error);
        done = false;
    }
    // The change is made even when the reload fails: that is logged, not reported as a failed
    // change; the user can pull to reload.
    if (done && self) {
        // A separate try keeps `done` true when only the reload fails; subeleriYukle has already
        // logged that error.
        try {
            co_await subeleriYukle();
        } catch (const std::exception &) {
        }
    }
    if (self && reload)
        setLoadingStatus(false);
    co_return done;
}

QCoro::Task<bool> BranchSubeNotifier::subeOlustur(SubeFormValues values)
{
    return change(m_api.subeOlustur(subeOlusturBody(values)), "Şube oluşturma hatası: ", true);
}

QCoro::Task<bool> BranchSubeNotifier::subeGuncelle(QString id, SubeFormValues values)
{
    return change(m_api.subeGuncelle(std::move(id), subeGuncelleBody(values)),
                  "Şube güncelleme hatası: ", true);
}

QCoro::Task<bool> BranchSubeNotifier::subeDurumDegistir(QString id, bool remove)
{
    return change(m_api.subeDurumDegistir(std::move(id), remove),
                  "Şube durum değiştirme hatası: ", false);
}

QCoro::Task<> BranchSubeNotifier::urunleriYukle()
{
    QPointer<BranchSubeNotifier> self = this;
    QList<QJsonObject> loaded;
    try {
        QCoro::Task<core::RestResult> call = m_api.getUrunler();
        const core::RestResult result = co_await std::move(call);
        // A result that is not an object, or has no "items" array, gives an empty list without an
        // error.
        loaded = maps(result.result.toObject().value(QStringLiteral("items")).toArray());
    } catch (const std::exception &error) {
        core::logWarning(lcBranch).noquote()
            << QStringLiteral("Ürünler yükleme hatası: ") + errorText(error);
    }
    if (!self)
        co_return;
    // After a failure `loaded` is empty and replaces earlier products as well. The page loads
    // again when it finds the list empty, so the next binding attempt retries.
    m_urunler = std::move(loaded);
    notifyListeners();
}

QCoro::Task<bool> BranchSubeNotifier::kartUrunGuncelle(QString id, QString productId)
{
    // The branch maps still hold the old product id after this call, so the caller has to reload
    // them to see the new binding.
    QPointer<BranchSubeNotifier> self = this;
    setLoadingStatus(true);
    bool done = true;
    try {
        QCoro::Task<core::RestResult> call = m_api.kartUrunGuncelle(id, productId);
        co_await std::move(call);
    } catch (const std::exception &error) {
        core::logWarning(lcBranch).noquote()
            << QStringLiteral("Kart ürün güncelleme hatası: ") + errorText(error);
        done = false;
    }
    if (self)
        setLoadingStatus(false);
    co_return done;
}

QCoro::Task<bool> BranchSubeNotifier::qrUrunGuncelle(QString id, QString productId)
{
    QPointer<BranchSubeNotifier> self = this;
    setLoadingStatus(true);
    bool done = true;
    try {
        QCoro::Task<core::RestResult> call = m_api.qrUrunGuncelle(id, productId);
        co_await std::move(call);
    } catch (const std::exception &error) {
        core::logWarning(lcBranch).noquote()
            << QStringLiteral("QR ürün güncelleme hatası: ") + errorText(error);
        done = false;
    }
    if (self)
        setLoadingStatus(false);
    co_return done;
}

} // namespace branch
