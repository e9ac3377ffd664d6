#pragma once

// Names the dietitian module uses: nothing here is spelt twice.

#include <QLatin1StringView>

namespace diyetisyen {

//! The module's name in the registry and in permission keys.
inline constexpr QLatin1StringView kModuleName{"diyetisyen"};
//! Key and title of the module's navigation entry.
inline constexpr QLatin1StringView kNavKey{"diyetisyen"};
//! The permission that opens the module's pages.
inline constexpr QLatin1StringView kHomePermission{"home"};
//! The group of the module's all-operations buttons.
inline constexpr QLatin1StringView kTumGroupKey{"ayar_diyetisyen"};

//! Permission codes of the module ("diyetisyen-" followed by the code, or "diyetisyen-full").
namespace perm {
inline constexpr QLatin1StringView home{"home"};
inline constexpr QLatin1StringView homeContent{"homeContent"};
inline constexpr QLatin1StringView profilOlcum{"profilOlcum"};
inline constexpr QLatin1StringView olcumEkle{"olcumEkle"};
inline constexpr QLatin1StringView olcumGuncelle{"olcumGuncelle"};
inline constexpr QLatin1StringView olcumSil{"olcumSil"};
inline constexpr QLatin1StringView olcumZamaniGelenler{"olcumZamaniGelenler"};
inline constexpr QLatin1StringView sonAlinanOlcumler{"sonAlinanOlcumler"};
inline constexpr QLatin1StringView profilBeslenmePlan{"profilBeslenmePlan"};
inline constexpr QLatin1StringView profilPlanDuzenle{"profilPlanDuzenle"};
inline constexpr QLatin1StringView beslenmePlanRaporlari{"beslenmePlanRaporlari"};
inline constexpr QLatin1StringView olcumRaporlari{"olcumRaporlari"};
inline constexpr QLatin1StringView besinPorsiyonDuzenle{"besinPorsiyonDuzenle"};
inline constexpr QLatin1StringView besinOgunDuzenle{"besinOgunDuzenle"};
inline constexpr QLatin1StringView besinKategorileriDuzenle{"besinKategorileriDuzenle"};
inline constexpr QLatin1StringView besinDuzenle{"besinDuzenle"};
inline constexpr QLatin1StringView beslenmeBlogDuzenle{"beslenmeBlogDuzenle"};
//! The staff role whose page assigns a dietitian to branches.
inline constexpr QLatin1StringView isDietician{"isDietician"};
} // namespace perm

//! Keys of the pages the module opens; each is also the page's title key and, for the pages
//! behind buttons and routes, the route name.
namespace page {
inline constexpr QLatin1StringView besinBlog{"besin_blog"};
inline constexpr QLatin1StringView kategoriler{"beslenme_kategorileri"};
inline constexpr QLatin1StringView ogunler{"beslenme_ogunler"};
inline constexpr QLatin1StringView porsiyonlar{"beslenme_porsiyonlar"};
inline constexpr QLatin1StringView besinler{"beslenme_besinler"};
inline constexpr QLatin1StringView verilenPlanlar{"verilen_planlar"};
inline constexpr QLatin1StringView planiBitenler{"plani_bitenler"};
inline constexpr QLatin1StringView hicPlanAlmamislar{"hic_plan_almamislar"};
inline constexpr QLatin1StringView aktifPlanlar{"aktif_planlar"};
inline constexpr QLatin1StringView olcumZamaniGelenler{"olcum_zamani_gelenler"};
inline constexpr QLatin1StringView alinanOlcumler{"alinan_olcumler"};
inline constexpr QLatin1StringView hicOlcumAlmamislar{"hic_olcum_almamislar"};
inline constexpr QLatin1StringView vucutOlcumleri{"vucut_olcumleri"};
inline constexpr QLatin1StringView beslenmePlanlari{"beslenme_planlari"};
} // namespace page

//! Module paths of the server clients.
namespace path {
inline constexpr QLatin1StringView diyetisyen{"diyetisyen"};
inline constexpr QLatin1StringView besin{"diyetisyen/beslenme/besin"};
inline constexpr QLatin1StringView kategori{"diyetisyen/beslenme/kategori"};
inline constexpr QLatin1StringView blog{"diyetisyen/beslenme/blog"};
inline constexpr QLatin1StringView plan{"diyetisyen/beslenme/plan"};
inline constexpr QLatin1StringView planRapor{"diyetisyen/beslenme/rapor"};
inline constexpr QLatin1StringView olcumRapor{"diyetisyen/olcum/rapor"};
} // namespace path

} // namespace diyetisyen
