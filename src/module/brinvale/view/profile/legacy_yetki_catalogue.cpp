/*
 * Holds the old bare-key permission panels as constant tables and hands them out as read-only
 * spans. Small constexpr builders turn a few strings into lines, so a table reads top to bottom in
 * drawing order: headings, plain rows, and rows that hang under a parent key. The tables know
 * nothing of the edited user; RoleWidget::buildLegacyLines walks a span, tests the parent keys
 * against what the user holds and makes the toggles. Adding or moving a permission is therefore an
 * edit of a table, not of the drawing code.
 */
#include "module/brinvale/view/profile/legacy_yetki_catalogue.h"

#include <array>

namespace brinvale::legacy {

namespace {

using K = LegacyYetkiLine::Kind;

constexpr LegacyYetkiLine section(const char *heading)
{
    return {K::section, heading};
}
// With one argument the label doubles as the key: row("st_report_page") yields st_report_page
// through keyText(). With two, row("analiz_aut", "analiz") shows the label analiz_aut and stands
// for the key analiz.
constexpr LegacyYetkiLine row(const char *label, const char *key = nullptr)
{
    return {K::row, label, key};
}
//! A row drawn only while `parent` is held, indented under it.
constexpr LegacyYetkiLine under(const char *parent, const char *label, const char *key = nullptr,
                                int indent = 20)
{
    // The struct wants label, key, parent in this order, while the function takes the parent
    // first.
    return {K::row, label, key, parent, indent};
}

// Named once because the same spelling serves as the key of a row and as the parent of the rows
// under it; a mismatch would tie those rows to a key this panel does not offer.
constexpr const char *kUserQuery = "UserQuery";
constexpr const char *kPaketAdd = "st_user_paket_add";
// The row of this key is written out with braces in the table, since row() has no parameter for
// the warning; the 0 there fills the indent that comes before it.
constexpr const char *kPlintor = "Plintor";

// to_array counts the lines, so no size has to be kept in step by hand. A row under a parent
// repeats the parent key itself, so it does not depend on standing right below the parent row.
constexpr auto kPrivateStaff = std::to_array<LegacyYetkiLine>({
    section("finansal_yetkiler"),
    row("analiz_aut", "analiz"),
    row("st_report_page"),
    row("st_add_payment"),
    row("st_remove_payment"),
    row("st_kasa_gelir_gider"),
    row("st_add_order"),
    row("st_order_cancel"),
    row("st_order_query"),
    row("st_order_item_query"),
    row("st_cretate_order_taksit"),
    row("st_cancel_order_taksit"),
    row("st_taksit_erteleme"),
    row("st_taksit_tutar_guncelle"),
    row("st_sales_page"),
    row("st_cuzdan_page"),
    row("st_banka_rapor"),
    row("st_vadeli_rapor"),
    row("st_borclu_hesaplar_rapor"),
    row("st_vadeli_alacaklar"),
    row("st_hakedisler"),

    section("abone_islem_yetkileri"),
    row("st_user_add"),
    row(kUserQuery),
    under(kUserQuery, "accessAllBranch"),
    under(kUserQuery, "st_aboneler_sayfasi"),
    under(kUserQuery, "st_user_update_avatar"),
    under(kUserQuery, "st_user_remove"),
    under(kUserQuery, "st_profile_report_page"),
    under(kUserQuery, "st_show_phone", "ShowPhone"),
    under(kUserQuery, "st_show_adres", "ShowAdres"),
    under(kUserQuery, "st_show_balance", "ShowBalance"),
    under(kUserQuery, "st_show_credit", "ShowCredit"),
    under(kUserQuery, "st_user_rifd_update"),
    under(kUserQuery, "st_user_rifd_destroy"),
    under(kUserQuery, "st_mobil_uygulama_tanimlama", "st_user_mobile_add_premium"),
    under(kUserQuery, "st_user_mobile_password_reset"),
    under(kUserQuery, "st_gorusme_kayit_ekleme", "st_gorusme_kayit_update"),
    under(kUserQuery, "st_gorusme_kayit_guncelleme", "st_gorusme_kayit_data_update"),
    under(kUserQuery, "st_gorusme_kayit_silme"),
    under(kUserQuery, "st_arama_listeleri"),
    under(kUserQuery, "st_arama_grup_olustur"),
    under(kUserQuery, "st_add_call_list"),
    under(kUserQuery, "st_add_call"),
    under(kUserQuery, "st_tum_aboneler"),
    under(kUserQuery, "st_aktif_liste"),
    under(kUserQuery, "st_pasif_liste"),
    under(kUserQuery, "st_azalan_liste"),
    under(kUserQuery, "st_dondurma_liste"),
    under(kUserQuery, "st_aktif_sayisi"),
    under(kUserQuery, "st_son30_musteri"),

    section("abonelik_paket_yetkileri"),
    row(kPaketAdd),
    under(kPaketAdd, "paket_gunu_uzerinde_satis"),
    row("st_onaysiz_paket_duzenler"),
    row("st_paket_goruntuleme"),
    row("st_user_paket_time_update"),
    row("st_user_paket_update_price"),
    row("st_user_paket_remove"),
    row("dondurma"),
    row("dondurmaBoz"),

    section("market_yetkileri"),
    row("st_market_stok_guncelle"),
    {K::row, kPlintor, nullptr, nullptr, 0, "plintor_bakiye_uyari"},
    under(kPlintor, "st_market_sale_close_cari"),
    under(kPlintor, "st_market_sale_close_cash_bank"),
    under(kPlintor, "st_market_sale_close_credit"),
    under(kPlintor, "st_user_update_credit"),
    under(kPlintor, "st_market_satis_goruntule"),

    section("olcum_yetkileri"),
    row("st_olcum_ekle"),
    row("st_olcumler"),
    row("st_son_olcumler"),
    row("st_olcum_gerekenler"),

    section("otomatik_dolap_yetkileri"),
    row("st_cabinet_error_list"),
    row("st_cabinet_list"),
    row("st_cabinet_log"),
    row("st_dolap_hareketleri"),
    row("st_dolap_ac"),
    row("st_dolap_bosalt"),
    row("st_dolap_kiralar"),

    section("ozel_yetkiler"),
    row("st_turnstile_panel_pass"),
    row("sozlesmeOnaylandiIptal"),
    row("sozlesmeOnaylandiYap"),

    section("yonetim_yetkileri"),
    row("tum_islemler_sayfasi_goruntuleme", "tum_islemler_sayfasi"),

    section("randevu_yetkileri"),
    row("studyo_sayfalari"),
    row("getCalendar"),

    section("haftalik_sinif_yetkileri"),
    row("st_create_studyo_hatfalik_randevu"),
    row("st_edit_studyo_hatfalik_randevu"),
    row("st_cancel_studyo_hatfalik_randevu"),
    row("st_haftalik_sinif_abone_ekle"),
    row("st_haftalik_sinif_abone_cikart"),
    row("st_haftalik_sinif_antrenor_guncelle"),

    section("studyo_seans_yetkileri"),
    row("st_create_studyo_randevu"),
    row("st_edit_studyo_randevu"),
    row("st_cancel_studyo_randevu"),
    row("st_user_cancel_studio_seans"),
    row("st_user_close_studio_seans"),
    row("st_user_join_studio_seans"),
    row("st_user_remove_studio_seans"),

    section("hizmet_randevu_yetkileri"),
    row("st_hizmet_goruntuleme"),
    row("st_create_hizmet_meeting"),
    row("st_edit_hizmet_meeting"),
    row("st_cancel_hizmet_meeting"),

    {K::divider},
});

constexpr const char *kShowAllCustomer = "showAllCustomer";

// The one nested row here is indented by 25 instead of the default 20, and so has to spell out the
// null key in front of it.
constexpr auto kCoach = std::to_array<LegacyYetkiLine>({
    section("musteri_yetkileri"),
    row(kShowAllCustomer),
    under(kShowAllCustomer, "accessAllBranch", nullptr, 25),

    section("randevu_yetkileri"),
    row("st_coach_create_pt_randevu"),
    row("st_coach_edit_pt_randevu"),
    row("st_coach_cancel_pt_randevu"),
    row("st_coach_create_grup_randevu"),
    row("st_coach_edit_grup_randevu"),
    row("st_coach_cancel_grup_randevu"),
    row("direk_yoklama_alabilir"),
});

// The label of this row, Cashier_yetkisi, differs from its key, so the rows below must name this
// key as parent and not the label.
constexpr const char *kCashier = "Cashier";

// Starts with a gap in place of a heading. st_user_update_credit also stands in the private-staff
// table under Plintor: it is one key of the user, reached from two panels.
constexpr auto kCashierSection = std::to_array<LegacyYetkiLine>({
    {K::gap},
    row("Cashier_yetkisi", kCashier),
    under(kCashier, "st_user_update_credit"),
    under(kCashier, "market_bakiyeden_odeme"),
    under(kCashier, "market_nakit_odeme_al"),
    under(kCashier, "market_kk_odeme_al"),
    under(kCashier, "market_bakiye_ekle"),
});

} // namespace

// The span points into constant data that lives as long as the program, so a caller may keep it.
std::span<const LegacyYetkiLine> privateStaffPanel()
{
    return kPrivateStaff;
}
std::span<const LegacyYetkiLine> coachPanel()
{
    return kCoach;
}
std::span<const LegacyYetkiLine> cashierSection()
{
    return kCashierSection;
}

} // namespace brinvale::legacy
