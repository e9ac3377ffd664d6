#pragma once

// The workstation's printer settings: which printer designs go to (a system printer, a network
// thermal printer or none), how it is reached and how a design becomes print. They stay on the
// workstation, in the preferences store under "bilet.yazici_ayarlari.v1"; nothing sends them to
// the server.

#include "core/model/ordered_json.h"

#include <QJsonObject>
#include <QString>
#include <optional>

namespace widget {

//! The printer type; the order (0, 1, 2) is part of the settings' contract.
enum class YaziciTipi { sistem, ipTermal, yok };

//! The thermal printer's paper width.
enum class KagitBoyutu { mm58, mm80 };

//! "mm58" gives `mm58`; any other text, none included, `mm80`.
KagitBoyutu kagitBoyutuFromCode(const QString &code);
QString kagitBoyutuCode(KagitBoyutu boyut);
//! The stored code of a printer type: "system", "tcp_thermal" or "none".
QString yaziciTipiCode(YaziciTipi tipi);

//! The settings record; each field bears the name of its JSON key.
struct YaziciAyarlari
{
    YaziciTipi tipi = YaziciTipi::yok;
    std::optional<QString> sistemYaziciAdi;
    std::optional<QString> ipHost;
    int ipPort = 9100;
    KagitBoyutu kagitBoyutu = KagitBoyutu::mm80;
    int dpi = 300;
    double pixelRatio = 1.0;
    bool kesimYap = true;
    int feedSatiri = 2;
    bool cekmeceAc = false;
    bool useRaster = true;
    //! The printed image's width in dots; none: 384 on mm58 paper, 576 on mm80.
    std::optional<int> maxDotWidth;
    //! A pixel whose grey is below it prints black.
    int threshold = 180;

    //! The printed image's width in dots: `maxDotWidth`, else 384 on mm58 paper and 576 on mm80.
    int dotWidth() const
    {
        return maxDotWidth ? *maxDotWidth : kagitBoyutu == KagitBoyutu::mm58 ? 384 : 576;
    }

    static constexpr const char *kPreferenceKey = "bilet.yazici_ayarlari.v1";

    //! The record `json` holds: a missing or null member takes its default, a number is cut to
    //! a whole one toward zero where one is wanted; none when a member has the wrong JSON type
    //! (a string port, a numeric host, the text "true" for a switch).
    static std::optional<YaziciAyarlari> fromJson(const QJsonObject &json);
    //! The 13 members in their order, absent values as null.
    core::OrderedJsonObject toJson() const;
    //! An independent record with equal fields, read back from `toJson`.
    YaziciAyarlari copy() const;

    bool operator==(const YaziciAyarlari &) const = default;
};

//! Keeps the record in the preferences store and one record in memory.
class YaziciAyarlariService
{
public:
    //! The stored record, the defaults when nothing readable is stored (nothing is reported and
    //! nothing written back), made the cached record; the caller may change it in place through
    //! `cachedRecord()`.
    static YaziciAyarlari &load();
    //! Stores `settings` and caches a copy of it; false, the cache unchanged, when the store
    //! could not be written.
    static bool save(const YaziciAyarlari &settings);
    //! The cached record; none before the first `load` or `save` of the run.
    static std::optional<YaziciAyarlari> cached();
    //! Forgets the cached record (a test's fresh start).
    static void forget();
};

} // namespace widget
