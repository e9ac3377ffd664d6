/*
 * Moves the till's switches between `QSettings` and the notifier's fields. Loading passes each
 * value through its setter, so listeners are told once per switch, even when the value is
 * unchanged. Saving is a separate static step that touches no notifier.
 */
#include "module/norvikmarket/notifier/market_notifier.h"

#include "core/app_context.h"

#include <QSettings>

namespace norvikmarket {

namespace {

QSettings &mnotStore(QSettings *preferences)
{
    return preferences ? *preferences : core::AppContext::instance().preferences();
}

bool mnotFlag(const QSettings &store, QLatin1StringView key, bool absent)
{
    // Validity tells an absent key from a stored false: with a default of true, a saved false
    // still gives false.
    const QVariant stored = store.value(QString(key));
    return stored.isValid() ? stored.toBool() : absent;
}

} // namespace

MarketNotifier::MarketNotifier(QObject *parent)
    : core::ChangeNotifier(parent)
{}

void MarketNotifier::loadFromPreferences(QSettings *preferences)
{
    const QSettings &store = mnotStore(preferences);
    // These defaults outrank the creation values: with an empty store, `urunYoksaRfid` turns from
    // true to false and `onlySearchSelectedBranch` from false to true. A listener called during
    // the first setters still sees old values in the later switches.
    setPerakendeSatis(mnotFlag(store, kPerakendeSatisKey, true));
    setUrunYoksaRfid(mnotFlag(store, kUrunYoksaRfidKey, false));
    setBarkodaAdetSor(mnotFlag(store, kBarkodaAdetSorKey, false));
    setSiparisKapatildigindaFisBas(mnotFlag(store, kSiparisKapatildigindaFisBasKey, false));
    setRfidGeldimiSatisKapat(mnotFlag(store, kRfidGeldimiSatisKapatKey, false));
    setStartUpTumUrunlerYukle(mnotFlag(store, kStartUpTumUrunlerYukleKey, false));
    setOnlySearchSelectedBranch(mnotFlag(store, kOnlySearchSelectedBranchKey, true));
}

void MarketNotifier::storePreference(QLatin1StringView key, bool value, QSettings *preferences)
{
    mnotStore(preferences).setValue(QString(key), value);
}

// The tab count has no preference key, so loading leaves it as it is.
void MarketNotifier::setTabCount(int count)
{
    assign(m_tabCount, count);
}

void MarketNotifier::setPerakendeSatis(bool on)
{
    assign(m_perakendeSatis, on);
}

void MarketNotifier::setUrunYoksaRfid(bool on)
{
    assign(m_urunYoksaRfid, on);
}

void MarketNotifier::setBarkodaAdetSor(bool on)
{
    assign(m_barkodaAdetSor, on);
}

void MarketNotifier::setSiparisKapatildigindaFisBas(bool on)
{
    assign(m_siparisKapatildigindaFisBas, on);
}

void MarketNotifier::setRfidGeldimiSatisKapat(bool on)
{
    assign(m_rfidGeldimiSatisKapat, on);
}

void MarketNotifier::setStartUpTumUrunlerYukle(bool on)
{
    assign(m_startUpTumUrunlerYukle, on);
}

void MarketNotifier::setOnlySearchSelectedBranch(bool on)
{
    assign(m_onlySearchSelectedBranch, on);
}

} // namespace norvikmarket
