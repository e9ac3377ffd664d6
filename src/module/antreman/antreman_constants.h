#pragma once

// Names the training module uses: nothing here is spelt twice.

#include <QLatin1StringView>

namespace antreman {

//! The module's name in the registry and in permission keys.
inline constexpr QLatin1StringView kModuleName{"antreman"};
//! Key and title of the module's navigation entry.
inline constexpr QLatin1StringView kNavKey{"antreman"};
//! The permission that opens the module's pages.
inline constexpr QLatin1StringView kHomePermission{"home"};
//! The all-operations group of the module.
inline constexpr QLatin1StringView kGroupKey{"ayar_antreman"};
//! The trainer staff role.
inline constexpr QLatin1StringView kCoachRole{"Coach"};

//! Permission codes, after "antreman-".
namespace perm {
inline constexpr QLatin1StringView home{"home"};
inline constexpr QLatin1StringView homeContent{"homeContent"};
inline constexpr QLatin1StringView sonVerilenPlanlar{"sonVerilenPlanlar"};
inline constexpr QLatin1StringView planiBitenler{"planiBitenler"};
//! Spelt so wherever it is declared and tested; the report itself says "hic_plan_almamislar".
inline constexpr QLatin1StringView hicPlanAlamamislar{"hicPlanAlamamislar"};
inline constexpr QLatin1StringView profilAntremanProgrami{"profilAntremanProgrami"};
inline constexpr QLatin1StringView profilPlanDuzenle{"profilPlanDuzenle"};
inline constexpr QLatin1StringView sablonDuzenle{"sablonDuzenle"};
inline constexpr QLatin1StringView hareketGrupDuzenleme{"hareketGrupDuzenleme"};
//! Tested but not declared: only administrators, managers, the whole module and holders of the
//! key itself pass.
inline constexpr QLatin1StringView kasGruplariDuzenle{"kasGruplariDuzenle"};
inline constexpr QLatin1StringView hareketDuzenle{"hareketDuzenle"};
} // namespace perm

//! Keys of the module's pages (also their title keys).
namespace page {
inline constexpr QLatin1StringView sonVerilenPlanlar{"son_verilen_planlar"};
inline constexpr QLatin1StringView hicPlanAlmamislar{"hic_plan_almamislar"};
inline constexpr QLatin1StringView planiBitenler{"plani_bitenler"};
inline constexpr QLatin1StringView ozelSablonlar{"ozel_sablonlar"};
inline constexpr QLatin1StringView mobilSablonlar{"mobil_sablonlar"};
inline constexpr QLatin1StringView hareketleriGuncelle{"hareketleri_guncelle"};
inline constexpr QLatin1StringView kasGruplari{"kas_gruplari"};
inline constexpr QLatin1StringView egzersizHareketleri{"egzersiz_hareketleri"};
inline constexpr QLatin1StringView antremanProgrami{"antreman_programi"};
} // namespace page

} // namespace antreman
