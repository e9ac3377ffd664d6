#pragma once

// The till's own switches: kept per till in the local preferences store, held for the sale page
// by one `MarketNotifier` that tells its listeners when a value changes.

#include "core/notifier/change_notifier.h"

#include <QLatin1StringView>

class QSettings;

namespace norvikmarket {

//! The settings of the point of sale, shared by all tabs of one sale page.
class MarketNotifier final : public core::ChangeNotifier
{
    Q_OBJECT
public:
    // The preference keys, each a bool.
    static constexpr QLatin1StringView kPerakendeSatisKey{"perakendeSatis"};
    static constexpr QLatin1StringView kUrunYoksaRfidKey{"market_urunYoksaRfid"};
    static constexpr QLatin1StringView kBarkodaAdetSorKey{"market_barkodaAdetSor"};
    static constexpr QLatin1StringView kSiparisKapatildigindaFisBasKey{
        "market_siparisKapatildigindaFisBas"};
    static constexpr QLatin1StringView kRfidGeldimiSatisKapatKey{"market_rfidGeldimiSatisKapat"};
    static constexpr QLatin1StringView kStartUpTumUrunlerYukleKey{
        "market_startUpTumBarkodluUrunlerYukle"};
    static constexpr QLatin1StringView kOnlySearchSelectedBranchKey{
        "market_onlySearchSelectedBranch"};

    explicit MarketNotifier(QObject *parent = nullptr);

    //! Sets every switch from the preferences (the context's store when none is given), an
    //! absent key giving its default: retail layout and branch-only customer lookups on,
    //! everything else off. Listeners hear of each change.
    void loadFromPreferences(QSettings *preferences = nullptr);
    //! Writes one switch to the preferences (the context's store when none is given); the
    //! settings dialog calls it beside the setter.
    static void storePreference(QLatin1StringView key, bool value,
                                QSettings *preferences = nullptr);

    int tabCount() const { return m_tabCount; }
    bool perakendeSatis() const { return m_perakendeSatis; }
    bool urunYoksaRfid() const { return m_urunYoksaRfid; }
    bool barkodaAdetSor() const { return m_barkodaAdetSor; }
    bool siparisKapatildigindaFisBas() const { return m_siparisKapatildigindaFisBas; }
    bool rfidGeldimiSatisKapat() const { return m_rfidGeldimiSatisKapat; }
    bool startUpTumUrunlerYukle() const { return m_startUpTumUrunlerYukle; }
    bool onlySearchSelectedBranch() const { return m_onlySearchSelectedBranch; }

    // Each setter stores the value and notifies; none writes the preferences.
    void setTabCount(int count);
    void setPerakendeSatis(bool on);
    void setUrunYoksaRfid(bool on);
    void setBarkodaAdetSor(bool on);
    void setSiparisKapatildigindaFisBas(bool on);
    void setRfidGeldimiSatisKapat(bool on);
    void setStartUpTumUrunlerYukle(bool on);
    void setOnlySearchSelectedBranch(bool on);

private:
    template <typename T> void assign(T &field, T value)
    {
        field = value;
        notifyListeners();
    }

    int m_tabCount = 0;
    // Creation values; `loadFromPreferences` replaces them when the sale page starts.
    bool m_perakendeSatis = true;
    bool m_urunYoksaRfid = true;
    bool m_barkodaAdetSor = false;
    bool m_siparisKapatildigindaFisBas = false;
    bool m_rfidGeldimiSatisKapat = false;
    bool m_startUpTumUrunlerYukle = false;
    bool m_onlySearchSelectedBranch = false;
};

} // namespace norvikmarket
