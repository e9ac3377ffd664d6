#pragma once

// Names the trainer-assistant module uses: nothing here is spelt twice.

#include <QLatin1StringView>

namespace tavelo {

//! The module's name in the registry and in permission keys.
inline constexpr QLatin1StringView kModuleName{"tavelo"};

//! Key and title of the appointments heading over the module's entries.
inline constexpr QLatin1StringView kAppointmentsHeadingKey{"randevu"};
//! Key and title of the routine classes entry.
inline constexpr QLatin1StringView kRoutineClassesNavKey{"rutin_dersler"};
//! Key and title of the classes entry.
inline constexpr QLatin1StringView kClassesNavKey{"dersler"};
//! Key and title of the studio management entry.
inline constexpr QLatin1StringView kStudioNavKey{"studyo_yonetim"};

//! The permission that opens the module's pages.
inline constexpr QLatin1StringView kHomePermission{"home"};
//! The permission that opens the routine classes (not declared by the module).
inline constexpr QLatin1StringView kRoutineClassesPermission{"rutin_dersler"};
//! The permission that opens the classes (not declared by the module).
inline constexpr QLatin1StringView kClassesPermission{"dersler"};

// Declared permission codes the pages test.
namespace perm {
inline constexpr QLatin1StringView seansOlustur{"seansOlustur"};
inline constexpr QLatin1StringView seansKatilimciEkle{"seansKatilimciEkle"};
inline constexpr QLatin1StringView seansDemoKatilimciEkle{"seansDemoKatilimciEkle"};
inline constexpr QLatin1StringView seansDuzenle{"seansDuzenle"};
inline constexpr QLatin1StringView seansIptal{"seansIptal"};
inline constexpr QLatin1StringView seansKatildiYap{"seansKatildiYap"};
inline constexpr QLatin1StringView seansMazeretEkle{"seansMazeretEkle"};
inline constexpr QLatin1StringView seansBugunYokSay{"seansBugunYokSay"};
inline constexpr QLatin1StringView seansHakYak{"seansHakYak"};
inline constexpr QLatin1StringView seansKatilimciSil{"seansKatilimciSil"};
inline constexpr QLatin1StringView seansOnayla{"seansOnayla"};
inline constexpr QLatin1StringView seansCezaliOnayla{"seansCezaliOnayla"};
inline constexpr QLatin1StringView seansQrYoklamaAl{"seansQrYoklamaAl"};
inline constexpr QLatin1StringView antrenorSaatleri{"antrenorSaatleri"};
inline constexpr QLatin1StringView antrenorSaatleriGuncelle{"antrenorSaatleriGuncelle"};
inline constexpr QLatin1StringView hizmetKategorileri{"hizmetKategorileri"};
inline constexpr QLatin1StringView odalar{"odalar"};
inline constexpr QLatin1StringView odaGuncelle{"odaGuncelle"};
inline constexpr QLatin1StringView primler{"primler"};
inline constexpr QLatin1StringView demoKatilimcilar{"demoKatilimcilar"};
inline constexpr QLatin1StringView yokSayilanKatilimcilar{"yokSayilanKatilimcilar"};
inline constexpr QLatin1StringView hakYakilanKatilimcilar{"hakYakilanKatilimcilar"};
inline constexpr QLatin1StringView mazeretEklenenler{"mazeretEklenenler"};
inline constexpr QLatin1StringView rutinDersler{"rutinDersler"};
inline constexpr QLatin1StringView rutinDersOlustur{"rutinDersOlustur"};
inline constexpr QLatin1StringView rutinDersDuzenle{"rutinDersDuzenle"};
inline constexpr QLatin1StringView rutinDersIptal{"rutinDersIptal"};
inline constexpr QLatin1StringView rutinKatilimciEkle{"rutinKatilimciEkle"};
inline constexpr QLatin1StringView rutinKatilimciSil{"rutinKatilimciSil"};
//! Not declared by the module: only the permission map itself or the full right grants it.
inline constexpr QLatin1StringView antrenorSeansKatilimcilar{"antrenorSeansKatilimcilar"};
} // namespace perm

// Named pages.
namespace route {
inline constexpr QLatin1StringView prim{"prim"};
inline constexpr QLatin1StringView rutinDersler{"rutin_dersler"};
inline constexpr QLatin1StringView antrenorPrimHesapla{"antrenor_prim_hesapla"};
inline constexpr QLatin1StringView odalar{"odalar"};
inline constexpr QLatin1StringView kategoriHizmetler{"kategori_hizmetler"};
inline constexpr QLatin1StringView antrenorSaatleri{"antrenor_saatleri"};
inline constexpr QLatin1StringView antrenorDersRapor{"antrenor_ders_rapor"};
inline constexpr QLatin1StringView demoKatilimcilar{"demo_katilimcilar"};
inline constexpr QLatin1StringView yokSayilanKatilimcilar{"yok_sayilan_katilimcilar"};
} // namespace route

//! The deployment preference with the record identifier of the trainer-session breakdown.
inline constexpr QLatin1StringView kDokumIdPreference{"deployment/seansKatilimciDokumuId"};
//! The environment value read when the preference is not set.
inline constexpr const char *kDokumIdEnvironment = "STRAVON_SEANS_KATILIMCI_DOKUMU_ID";

} // namespace tavelo
