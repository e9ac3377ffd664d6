/*
 * Holds the icon catalogue as constant tables and answers the lookups made on it. Entry rows pair
 * a name with a stored code point, category rows group them, and iconCatalogue() turns both into
 * Qt lists once, on its first call. Drawing takes a second step: the code point is looked up in
 * the glyph table of its font, which gives the name of a Material glyph. The table is chosen by
 * the name's suffix for entries and by the font family for stored icons. Stored arrangements refer
 * to these numbers, so changing one cuts the link to icons already saved.
 */
#include "module/brinvale/view/widget/icon_catalogue.h"

#include "module/brinvale/view/widget/home_button_model.h"

#include <QHash>
#include <iterator>

namespace brinvale {

namespace {

// One line of a glyph table. The order of rows has no effect on lookups, because toTable() loads
// them into a hash.
struct GlyphRow
{
    // Must be unique within its table: a second row with the same number would replace the first
    // when the hash is filled.
    int codePoint;
    // Plain ASCII, since toTable() reads it as Latin-1.
    const char *glyph;
};

// One selectable icon as written in the category tables; toEntry() derives the font from the name,
// so the row has no field for it.
struct EntryRow
{
    // Matched case-sensitively against a lower-cased query, so a capital letter here would keep
    // the entry from being found by that letter.
    const char *name;
    // Needs a row in the glyph table of the font that the name's suffix selects; without one,
    // glyphName() gives an empty string.
    int codePoint;
};

// Ties a category's label and chip to its entry array.
struct CategoryRow
{
    // UTF-16, because the labels have letters outside ASCII; it must be null-terminated, as the
    // conversion is given no length.
    const char16_t *label;
    int chipCodePoint;
    // States the chip's font outright: the chip is named after the label, which has no suffix to
    // read the font from.
    bool chipCupertino;
    const EntryRow *entries;
    // The array decays to a pointer in the field above and loses its length, so the count travels
    // with it. Both must come from the same array, or the copy loop in iconCatalogue() runs short
    // or past the end.
    std::size_t count;
};

// Code points are those stored arrangements carry; a name ending in " cupertino" is an icon of
// the iOS-style font. Different entries may share a code point ("star" and "vip star"), and one
// code point of one font is always drawn with the same glyph.
// Material glyph of every stored code point, per font.
const GlyphRow kMaterialGlyphs[] = {
    {0xE040, "account_balance"},
    {0xE043, "account_circle"},
    {0xE04F, "add_circle"},
    {0xE08F, "apps"},
    {0xE0A4, "assessment"},
    {0xE0A5, "assignment"},
    {0xE0B2, "attach_money"},
    {0xE0C2, "alarm"},
    {0xE0C8, "badge"},
    {0xE0CC, "bar_chart"},
    {0xE0D2, "battery_full"},
    {0xE0E4, "bluetooth"},
    {0xE0F1, "bookmark"},
    {0xE11B, "business_center"},
    {0xE11C, "business"},
    {0xE122, "calendar_today"},
    {0xE130, "camera_alt"},
    {0xE139, "cancel"},
    {0xE13F, "card_membership"},
    {0xE159, "check_circle"},
    {0xE160, "child_care"},
    {0xE16F, "cloud"},
    {0xE176, "code"},
    {0xE185, "computer"},
    {0xE18C, "contact_phone"},
    {0xE18F, "contacts"},
    {0xE190, "content_copy"},
    {0xE191, "content_cut"},
    {0xE19F, "credit_card"},
    {0xE1B1, "dashboard"},
    {0xE1B9, "delete"},
    {0xE1BF, "description"},
    {0xE1CB, "devices"},
    {0xE1D2, "directions_bike"},
    {0xE1D5, "directions_bus"},
    {0xE1D7, "directions_car"},
    {0xE1DC, "directions_run"},
    {0xE1E1, "directions_walk"},
    {0xE201, "file_download"},
    {0xE21A, "edit"},
    {0xE22A, "email"},
    {0xE22C, "emoji_events"},
    {0xE237, "error"},
    {0xE23E, "event_available"},
    {0xE23F, "event"},
    {0xE252, "face"},
    {0xE257, "family_restroom"},
    {0xE258, "fast_forward"},
    {0xE259, "fast_rewind"},
    {0xE25B, "favorite"},
    {0xE280, "filter_list"},
    {0xE287, "fingerprint"},
    {0xE28D, "fitness_center"},
    {0xE297, "flight"},
    {0xE2A3, "folder"},
    {0xE2DC, "gps_fixed"},
    {0xE2EB, "group"},
    {0xE2EE, "meeting_room"},
    {0xE318, "home"},
    {0xE322, "hotel"},
    {0xE33C, "info"},
    {0xE360, "label"},
    {0xE380, "link"},
    {0xE385, "list"},
    {0xE38D, "local_cafe"},
    {0xE392, "local_fire_department"},
    {0xE394, "local_gas_station"},
    {0xE395, "local_grocery_store"},
    {0xE396, "local_hospital"},
    {0xE39D, "local_parking"},
    {0xE39E, "local_pharmacy"},
    {0xE3AB, "pin_drop"},
    {0xE3AE, "lock"},
    {0xE3B0, "lock_open"},
    {0xE3C6, "supervisor_account"},
    {0xE3C8, "map"},
    {0xE3D8, "medical_services"},
    {0xE3E0, "message"},
    {0xE3E1, "mic"},
    {0xE3E7, "military_tech"},
    {0xE402, "more_horiz"},
    {0xE40D, "movie"},
    {0xE415, "music_note"},
    {0xE41E, "navigation"},
    {0xE44F, "notifications"},
    {0xE47D, "pause"},
    {0xE481, "payments"},
    {0xE486, "people"},
    {0xE48D, "perm_identity"},
    {0xE491, "person"},
    {0xE492, "person_add"},
    {0xE4A2, "phone"},
    {0xE4B4, "photo"},
    {0xE4C3, "pie_chart"},
    {0xE4C9, "place"},
    {0xE4CC, "play_arrow"},
    {0xE4D8, "point_of_sale"},
    {0xE4DC, "pool"},
    {0xE4E6, "slideshow"},
    {0xE4EA, "print"},
    {0xE4F5, "qr_code"},
    {0xE502, "radio"},
    {0xE50C, "receipt"},
    {0xE512, "arrow_forward"},
    {0xE514, "refresh"},
    {0xE532, "restaurant"},
    {0xE559, "school"},
    {0xE567, "search"},
    {0xE569, "security"},
    {0xE56F, "self_improvement"},
    {0xE570, "shopping_cart"},
    {0xE57F, "settings"},
    {0xE593, "share"},
    {0xE5E3, "sports"},
    {0xE5E6, "sports_basketball"},
    {0xE5EA, "sports_golf"},
    {0xE5EE, "sports_mma"},
    {0xE5F2, "sports_soccer"},
    {0xE5F3, "sports_tennis"},
    {0xE5F4, "sports_volleyball"},
    {0xE5F9, "star"},
    {0xE605, "sticky_note_2"},
    {0xE607, "stop"},
    {0xE61B, "subway"},
    {0xE621, "support_agent"},
    {0xE63D, "tablet"},
    {0xE645, "assignment_turned_in"},
    {0xE662, "timer"},
    {0xE675, "train"},
    {0xE67D, "trending_down"},
    {0xE67F, "trending_up"},
    {0xE68C, "arrow_back"},
    {0xE695, "file_upload"},
    {0xE6A8, "videocam"},
    {0xE6C5, "volume_up"},
    {0xE6C7, "vpn_key"},
    {0xE6CB, "warning"},
    {0xE6E7, "wifi"},
    {0xF04FD, "factory"},
    {0xF053D, "monitor_heart"},
    {0xF0564, "monitor_weight"},
    {0xF05A0, "warehouse"},
    {0xF05A2, "water_drop"},
};

// Several code points may share a glyph here: 0xF411 and 0xF6E2 are both drawn with "tune", 0xF6BD
// and 0xF89A both with "monitor_heart". A glyph name therefore does not lead back to one code
// point of this font. The numbers run from 0xF113 to 0xF8EB and meet none of the Material ones,
// which lie at 0xE040 to 0xE6E7 and from 0xF04FD up; the picker can thus compare code points
// without the font.
const GlyphRow kCupertinoGlyphs[] = {
    {0xF113, "battery_std"},
    {0xF36F, "directions_car"},
    {0xF37E, "create"},
    {0xF3B7, "volume_down"},
    {0xF3B8, "speaker"},
    {0xF3B9, "volume_off"},
    {0xF3BA, "volume_up"},
    {0xF3E2, "notifications_none"},
    {0xF3E8, "school"},
    {0xF3EA, "bookmark_border"},
    {0xF3F6, "photo_camera"},
    {0xF3FF, "check_circle_outline"},
    {0xF403, "access_time"},
    {0xF411, "tune"},
    {0xF417, "drafts"},
    {0xF423, "mail_outline"},
    {0xF425, "visibility"},
    {0xF435, "folder_open"},
    {0xF443, "favorite_border"},
    {0xF44C, "info_outline"},
    {0xF461, "mic_none"},
    {0xF46A, "more_vert"},
    {0xF46B, "music_note"},
    {0xF47C, "people_outline"},
    {0xF47E, "person_outline"},
    {0xF480, "group_add"},
    {0xF48B, "add_circle_outline"},
    {0xF48D, "shopping_cart"},
    {0xF49A, "autorenew"},
    {0xF4A5, "search"},
    {0xF4A9, "shuffle"},
    {0xF4B9, "phone_iphone"},
    {0xF4C5, "delete_outline"},
    {0xF4C9, "lock_outline"},
    {0xF4CA, "share"},
    {0xF4CD, "videocam"},
    {0xF4D4, "airplanemode_active"},
    {0xF4DC, "radio"},
    {0xF4EC, "cloud_download"},
    {0xF4FC, "fiber_manual_record"},
    {0xF57C, "fast_rewind"},
    {0xF581, "shopping_basket"},
    {0xF585, "healing"},
    {0xF589, "hotel"},
    {0xF58D, "notifications_off"},
    {0xF5A2, "domain"},
    {0xF5A6, "chat"},
    {0xF5AF, "local_fire_department"},
    {0xF5B0, "event"},
    {0xF5B2, "event_note"},
    {0xF5B9, "terrain"},
    {0xF5C2, "local_dining"},
    {0xF5C6, "insert_chart"},
    {0xF5D0, "assignment_turned_in"},
    {0xF5FB, "cloud_queue"},
    {0xF617, "credit_card"},
    {0xF625, "desktop_mac"},
    {0xF635, "file_copy"},
    {0xF636, "note"},
    {0xF637, "receipt"},
    {0xF639, "insert_drive_file"},
    {0xF661, "report_problem"},
    {0xF663, "visibility_off"},
    {0xF66C, "theaters"},
    {0xF673, "whatshot"},
    {0xF683, "fast_forward"},
    {0xF68D, "language"},
    {0xF6BB, "headset"},
    {0xF6BD, "monitor_heart"},
    {0xF6CA, "home"},
    {0xF6D5, "restaurant_menu"},
    {0xF6E2, "tune"},
    {0xF6E5, "insert_link"},
    {0xF6E8, "format_list_bulleted"},
    {0xF6F1, "location_on"},
    {0xF704, "map"},
    {0xF70D, "podcasts"},
    {0xF719, "bedtime"},
    {0xF71B, "nights_stay"},
    {0xF726, "queue_music"},
    {0xF737, "pause_circle_outline"},
    {0xF747, "account_box"},
    {0xF748, "admin_panel_settings"},
    {0xF74E, "account_circle"},
    {0xF768, "photo"},
    {0xF769, "photo_library"},
    {0xF770, "play_circle_outline"},
    {0xF787, "print"},
    {0xF78C, "qr_code_scanner"},
    {0xF7BF, "repeat"},
    {0xF7C4, "emoji_events"},
    {0xF7D0, "shield"},
    {0xF7E8, "psychology"},
    {0xF7F7, "directions_run"},
    {0xF822, "star_border"},
    {0xF827, "medical_services"},
    {0xF82D, "av_timer"},
    {0xF864, "thermostat"},
    {0xF868, "timer"},
    {0xF884, "tv"},
    {0xF894, "graphic_eq"},
    {0xF89A, "monitor_heart"},
    {0xF89B, "wifi"},
    {0xF8B5, "location_city"},
    {0xF8B7, "insights"},
    {0xF8BE, "chat_bubble_outline"},
    {0xF8CB, "near_me"},
    {0xF8CD, "tablet_mac"},
    {0xF8D9, "opacity"},
    {0xF8E0, "show_chart"},
    {0xF8EB, "monetization_on"},
};

// Array order is the order in the grid. An icon need not exist in both fonts: "hata" has only a
// Material row and "goz cupertino" only an iOS-style one.
const EntryRow kCategory0[] = {
    {"ev", 0xE318},
    {"ev cupertino", 0xF6CA},
    {"star", 0xE5F9},
    {"star cupertino", 0xF822},
    {"kalp", 0xE25B},
    {"kalp cupertino", 0xF443},
    {"ayar", 0xE57F},
    {"ayar cupertino", 0xF411},
    {"bilgi", 0xE33C},
    {"bilgi cupertino", 0xF44C},
    {"uyari", 0xE6CB},
    {"uyari cupertino", 0xF661},
    {"hata", 0xE237},
    {"onay", 0xE159},
    {"onay cupertino", 0xF3FF},
    {"iptal", 0xE139},
    {"ekle", 0xE04F},
    {"ekle cupertino", 0xF48B},
    {"sil", 0xE1B9},
    {"sil cupertino", 0xF4C5},
    {"duzenle", 0xE21A},
    {"kalem cupertino", 0xF37E},
    {"ara", 0xE567},
    {"ara cupertino", 0xF4A5},
    {"filtre", 0xE280},
    {"filtre cupertino", 0xF6E2},
    {"yukle", 0xE695},
    {"indir", 0xE201},
    {"indir cupertino", 0xF4EC},
    {"paylasa", 0xE593},
    {"paylasa cupertino", 0xF4CA},
    {"yenile", 0xE514},
    {"yenile cupertino", 0xF49A},
    {"geri", 0xE68C},
    {"ileri", 0xE512},
    {"kopyala", 0xE190},
    {"kopyala cupertino", 0xF635},
    {"kes", 0xE191},
    {"yer imi", 0xE0F1},
    {"yer imi cupertino", 0xF3EA},
    {"zil", 0xE44F},
    {"zil cupertino", 0xF3E2},
    {"mesaj", 0xE3E0},
    {"mesaj cupertino", 0xF8BE},
    {"kilit", 0xE3AE},
    {"kilit cupertino", 0xF4C9},
    {"kilitsiz", 0xE3B0},
    {"goz cupertino", 0xF425},
    {"goz kapali cupertino", 0xF663},
    {"diger", 0xE402},
    {"diger cupertino", 0xF46A},
};

// The first entry uses the same code point, 0xE11B, as this category's chip; the two are separate
// values and can be changed independently.
const EntryRow kCategory1[] = {
    {"is", 0xE11B},
    {"ofis", 0xE11C},
    {"ofis cupertino", 0xF5A2},
    {"grafik cubuk", 0xE0CC},
    {"grafik cupertino", 0xF5C6},
    {"pasta grafik", 0xE4C3},
    {"trend yukari", 0xE67F},
    {"trend asagi", 0xE67D},
    {"rapor", 0xE0A4},
    {"gorev", 0xE645},
    {"gorev cupertino", 0xF5D0},
    {"liste", 0xE385},
    {"liste cupertino", 0xF6E8},
    {"takvim", 0xE122},
    {"takvim cupertino", 0xF5B0},
    {"toplanti", 0xE2EE},
    {"sunum", 0xE4E6},
    {"dosya", 0xE2A3},
    {"dosya cupertino", 0xF435},
    {"belge", 0xE1BF},
    {"belge cupertino", 0xF639},
    {"sozlesme", 0xE0A5},
    {"sozlesme cupertino", 0xF636},
    {"fatura", 0xE50C},
    {"fatura cupertino", 0xF637},
    {"para", 0xE0B2},
    {"para cupertino", 0xF8EB},
    {"kasa", 0xE4D8},
    {"banka", 0xE040},
    {"kredi karti", 0xE19F},
    {"kredi karti cupertino", 0xF617},
    {"odeme", 0xE481},
    {"insan kaynak", 0xE486},
    {"profil", 0xE491},
    {"profil cupertino", 0xF47E},
    {"zincir", 0xE380},
    {"zincir cupertino", 0xF6E5},
    {"etiket", 0xE360},
    {"pano", 0xE1B1},
    {"not", 0xE605},
    {"saat cupertino", 0xF403},
    {"taslak cupertino", 0xF417},
};

// Some numbers here, such as 0xF053D and 0xF05A2, do not fit into 16 bits, so a code point must
// stay an int on its whole way and never pass through a single QChar.
const EntryRow kCategory2[] = {
    {"spor", 0xE28D},
    {"kosu", 0xE1DC},
    {"kosu cupertino", 0xF7F7},
    {"bisiklet", 0xE1D2},
    {"yuzme", 0xE4DC},
    {"futbol", 0xE5F2},
    {"basketbol", 0xE5E6},
    {"voleybol", 0xE5F4},
    {"tenis", 0xE5F3},
    {"golf", 0xE5EA},
    {"boks", 0xE5EE},
    {"sporcu", 0xE5E3},
    {"kupa", 0xE22C},
    {"madalya", 0xE3E7},
    {"madalya cupertino", 0xF7C4},
    {"kalp atisi", 0xF053D},
    {"kalp atisi cupertino", 0xF6BD},
    {"olcum", 0xF0564},
    {"ates", 0xE392},
    {"ates cupertino", 0xF673},
    {"yoga", 0xE56F},
    {"adim", 0xE1E1},
    {"zamanlayici", 0xE662},
    {"zamanlayici cupertino", 0xF868},
    {"stopsaat", 0xE0C2},
    {"stopsaat cupertino", 0xF82D},
    {"takvim spor", 0xE23E},
    {"grup antrenman", 0xE2EB},
    {"beslenme", 0xE532},
    {"beslenme cupertino", 0xF5C2},
    {"su", 0xF05A2},
    {"su cupertino", 0xF8D9},
    {"uyku cupertino", 0xF719},
    {"vitamin cupertino", 0xF585},
    {"grafik aktivite cupertino", 0xF8E0},
    {"rota cupertino", 0xF704},
};

// Shares icons with other categories under other names: "bildirim" has the 0xE44F of "zil", and
// "harita cupertino" the 0xF704 of "rota cupertino". Once stored, such a pair can no longer be
// told apart, as the name is not part of the number.
const EntryRow kCategory3[] = {
    {"telefon", 0xE4A2},
    {"telefon cupertino", 0xF4B9},
    {"bilgisayar", 0xE185},
    {"bilgisayar cupertino", 0xF625},
    {"tablet", 0xE63D},
    {"tablet cupertino", 0xF8CD},
    {"yazici", 0xE4EA},
    {"yazici cupertino", 0xF787},
    {"wifi", 0xE6E7},
    {"wifi cupertino", 0xF89B},
    {"bluetooth", 0xE0E4},
    {"kamera", 0xE130},
    {"kamera cupertino", 0xF3F6},
    {"video", 0xE6A8},
    {"video cupertino", 0xF4CD},
    {"mikrofon", 0xE3E1},
    {"mikrofon cupertino", 0xF461},
    {"hoparlor", 0xE6C5},
    {"hoparlor cupertino", 0xF3BA},
    {"email", 0xE22A},
    {"email cupertino", 0xF423},
    {"bildirim", 0xE44F},
    {"bulut", 0xE16F},
    {"bulut cupertino", 0xF5FB},
    {"guvenlik", 0xE569},
    {"kalkan cupertino", 0xF7D0},
    {"anahtar", 0xE6C7},
    {"qr kod", 0xE4F5},
    {"qr kod cupertino", 0xF78C},
    {"gps", 0xE2DC},
    {"harita", 0xE3C8},
    {"harita cupertino", 0xF704},
    {"kod", 0xE176},
    {"pil", 0xE0D2},
    {"pil cupertino", 0xF113},
    {"zil sustur cupertino", 0xF58D},
    {"ucak modu cupertino", 0xF4D4},
};

// "ev alis cupertino" repeats the 0xF6CA of "ev cupertino" in the first category, so either choice
// leads to the same glyph, "home".
const EntryRow kCategory4[] = {
    {"konum", 0xE4C9},
    {"konum cupertino", 0xF6F1},
    {"harita pin", 0xE3AB},
    {"navigasyon", 0xE41E},
    {"navigasyon cupertino", 0xF8CB},
    {"hastane", 0xE396},
    {"eczane", 0xE39E},
    {"okul", 0xE559},
    {"okul cupertino", 0xF3E8},
    {"restoran", 0xE532},
    {"kafe", 0xE38D},
    {"market", 0xE395},
    {"sepet cupertino", 0xF581},
    {"benzin", 0xE394},
    {"park", 0xE39D},
    {"otel", 0xE322},
    {"otel cupertino", 0xF589},
    {"ucak", 0xE297},
    {"ucak cupertino", 0xF4D4},
    {"araba", 0xE1D7},
    {"araba cupertino", 0xF36F},
    {"metro", 0xE61B},
    {"otobus", 0xE1D5},
    {"tren", 0xE675},
    {"fabrika", 0xF04FD},
    {"depo", 0xF05A0},
    {"bina cupertino", 0xF8B5},
    {"ev alis cupertino", 0xF6CA},
    {"global cupertino", 0xF68D},
    {"deniz cupertino", 0xF8D9},
    {"dag cupertino", 0xF5B9},
};

// A name is no key: "mesaj cupertino" is 0xF5A6 here and 0xF8BE in the first category. Code that
// looks for one certain icon has to go by code point and font.
const EntryRow kCategory5[] = {
    {"kisi", 0xE491},
    {"kisi cupertino", 0xF47E},
    {"grup", 0xE2EB},
    {"grup cupertino", 0xF47C},
    {"ekle kisi", 0xE492},
    {"ekle kisi cupertino", 0xF480},
    {"yonetici", 0xE3C6},
    {"yonetici cupertino", 0xF748},
    {"vip star", 0xE5F9},
    {"uye", 0xE13F},
    {"uye cupertino", 0xF617},
    {"aile", 0xE257},
    {"cocuk", 0xE160},
    {"egitim", 0xE559},
    {"doktor", 0xE3D8},
    {"doktor cupertino", 0xF585},
    {"antrenoer", 0xE5E3},
    {"satis", 0xE570},
    {"satis cupertino", 0xF48D},
    {"musteri", 0xE621},
    {"musteri cupertino", 0xF6BB},
    {"crm", 0xE18F},
    {"iletisim", 0xE18C},
    {"randevu", 0xE23F},
    {"randevu cupertino", 0xF5B2},
    {"rozet", 0xE0C8},
    {"kimlik", 0xE48D},
    {"parmak izi", 0xE287},
    {"yuz tanima", 0xE252},
    {"profil foto", 0xE043},
    {"profil foto cupertino", 0xF747},
    {"mesaj cupertino", 0xF5A6},
    {"davet cupertino", 0xF423},
};

// "hoparlor cupertino" is 0xF3B8 here but 0xF3BA among the entries of Teknoloji, where that second
// number belongs to what this table calls "ses yukselt cupertino".
const EntryRow kCategory6[] = {
    {"muzik", 0xE415},
    {"muzik cupertino", 0xF46B},
    {"muzik listesi cupertino", 0xF726},
    {"oynat", 0xE4CC},
    {"oynat cupertino", 0xF770},
    {"duraklat", 0xE47D},
    {"duraklat cupertino", 0xF737},
    {"dur", 0xE607},
    {"ileri sar", 0xE258},
    {"ileri sar cupertino", 0xF683},
    {"geri sar", 0xE259},
    {"geri sar cupertino", 0xF57C},
    {"film", 0xE40D},
    {"film cupertino", 0xF66C},
    {"radyo", 0xE502},
    {"radyo cupertino", 0xF4DC},
    {"fotograf", 0xE4B4},
    {"fotograf cupertino", 0xF768},
    {"galeri cupertino", 0xF769},
    {"ses cupertino", 0xF894},
    {"karisik cupertino", 0xF4A9},
    {"tekrar cupertino", 0xF7BF},
    {"tv cupertino", 0xF884},
    {"podcast cupertino", 0xF70D},
    {"kulalik cupertino", 0xF6BB},
    {"hoparlor cupertino", 0xF3B8},
    {"ses yukselt cupertino", 0xF3BA},
    {"ses kis cupertino", 0xF3B7},
    {"ses kes cupertino", 0xF3B9},
    {"kaydedilen cupertino", 0xF4FC},
};

// Repeats whole entries of other categories, such as "kalp", "adim" and "kosu", with the same name
// and number. They compare equal as IconEntry values, and a search lists them once for each
// category they are in.
const EntryRow kCategory7[] = {
    {"kalp", 0xE25B},
    {"kalp cupertino", 0xF443},
    {"nabiz cupertino", 0xF89A},
    {"hastane", 0xE396},
    {"steteskop cupertino", 0xF827},
    {"bandi cupertino", 0xF585},
    {"termometre cupertino", 0xF864},
    {"aktivite cupertino", 0xF673},
    {"uyku cupertino", 0xF71B},
    {"adim", 0xE1E1},
    {"kalori cupertino", 0xF5AF},
    {"diyet cupertino", 0xF6D5},
    {"su cupertino", 0xF8D9},
    {"zihin cupertino", 0xF7E8},
    {"meditasyon", 0xE56F},
    {"kosu", 0xE1DC},
    {"bisiklet", 0xE1D2},
    {"olcum", 0xF0564},
    {"kan basinci cupertino", 0xF6BD},
    {"profil saglik cupertino", 0xF74E},
    {"takvim saglik cupertino", 0xF5B2},
    {"rapor saglik", 0xE0A4},
    {"grafik saglik cupertino", 0xF8B7},
};

// The position in this array is the category index that filteredIcons() takes and that the picker
// gives its chips, so moving a row changes what an index means. The last two chips take their icon
// from the iOS-style font, hence the true.
const CategoryRow kCategories[] = {
    {u"Genel", 0xE08F, false, kCategory0, std::size(kCategory0)},
    {u"İş", 0xE11B, false, kCategory1, std::size(kCategory1)},
    {u"Spor", 0xE28D, false, kCategory2, std::size(kCategory2)},
    {u"Teknoloji", 0xE1CB, false, kCategory3, std::size(kCategory3)},
    {u"Konum", 0xE4C9, false, kCategory4, std::size(kCategory4)},
    {u"Kişiler", 0xE486, false, kCategory5, std::size(kCategory5)},
    {u"Medya", 0xF46B, true, kCategory6, std::size(kCategory6)},
    {u"Sağlık", 0xF443, true, kCategory7, std::size(kCategory7)},
};

// The leading space is part of the match: the word has to stand apart at the end of the name. The
// suffix is not cut off, so a query of "cupertino" finds the iOS-style entries.
const QString kCupertinoSuffix = QStringLiteral(" cupertino");

using GlyphTable = QHash<int, QString>;

// Copies the rows into a hash, so that a lookup by code point does not walk the array.
GlyphTable toTable(const GlyphRow *rows, std::size_t count)
{
    GlyphTable table;
    for (std::size_t i = 0; i < count; ++i)
        table.insert(rows[i].codePoint, QString::fromLatin1(rows[i].glyph));
    return table;
}

// The hash is built on the first call and lives until the program ends, so the reference may be
// kept. C++ guarantees that the static is initialised once even if threads make that first call
// together.
const GlyphTable &materialGlyphs()
{
    static const GlyphTable table = toTable(kMaterialGlyphs, std::size(kMaterialGlyphs));
    return table;
}

// Kept apart from the Material table, because a code point has a meaning only together with its
// font. It is built lazily in the same way.
const GlyphTable &cupertinoGlyphs()
{
    static const GlyphTable table = toTable(kCupertinoGlyphs, std::size(kCupertinoGlyphs));
    return table;
}

// Turns a row into the public form. {"ev cupertino", 0xF6CA} becomes an entry with that full name
// and cupertino set; {"ev", 0xE318} has no suffix and stays a Material icon.
IconEntry toEntry(const EntryRow &row)
{
    const QString name = QString::fromUtf8(row.name);
    return IconEntry{name, row.codePoint, name.endsWith(kCupertinoSuffix)};
}

} // namespace

// Gives the family to be stored with the code point. glyphForStoredIcon() compares against the
// same constant, so an entry's number and family lead back to its glyph.
QString IconEntry::fontFamily() const
{
    return cupertino ? iconfont::kCupertinoFamily : iconfont::kMaterialFamily;
}

std::optional<QString> IconEntry::fontPackage() const
{
    // The first branch is wrapped in an optional because a bare value and nullopt have no common
    // type for the conditional operator.
    return cupertino ? std::optional(iconfont::kCupertinoPackage) : std::nullopt;
}

// Resolves the glyph on each call instead of keeping it in the entry, which leaves the entry with
// only the values that make up its identity.
QString IconEntry::glyphName() const
{
    // value() returns an empty string for a missing code point, whereas glyphForStoredIcon()
    // reports the same case as nullopt.
    return (cupertino ? cupertinoGlyphs() : materialGlyphs()).value(codePoint);
}

// The returned list is built once and shared by all callers; references into it stay valid for the
// life of the program.
const QList<IconCategory> &iconCatalogue()
{
    // The lambda is called at once and runs only for the first call, which lets a const static be
    // filled by a loop.
    static const QList<IconCategory> catalogue = [] {
        QList<IconCategory> categories;
        for (const CategoryRow &row : kCategories) {
            IconCategory category;
            category.label = QString::fromUtf16(row.label);
            // The chip is an IconEntry too, so it finds its glyph by the same path as a tile; its
            // name is the label, and it is not among the icons that a search goes through.
            category.chip = IconEntry{category.label, row.chipCodePoint, row.chipCupertino};
            for (std::size_t i = 0; i < row.count; ++i)
                category.icons.append(toEntry(row.entries[i]));
            categories.append(category);
        }
        return categories;
    }();
    return catalogue;
}

// Has two modes: an empty query lists one category, any other query searches them all and ignores
// the index. The result is a list of its own, which the caller may keep or change.
QList<IconEntry> filteredIcons(int categoryIndex, const QString &query)
{
    const QList<IconCategory> &catalogue = iconCatalogue();
    if (query.isEmpty()) {
        // Index -1 or 8 gives an empty list instead of an out-of-range access in at().
        if (categoryIndex < 0 || categoryIndex >= catalogue.size())
            return {};
        return catalogue.at(categoryIndex).icons;
    }
    QList<IconEntry> found;
    // Categories are the outer loop, so matches come out grouped by category. "kalp" gives six
    // entries: two from Genel, the two "kalp atisi" ones from Spor and two from Sağlık.
    for (const IconCategory &category : catalogue) {
        for (const IconEntry &entry : category.icons) {
            // Matches anywhere in the name, not only at the start of a word: "ev" also finds
            // "gorev" and "randevu".
            if (entry.name.contains(query))
                found.append(entry);
        }
    }
    return found;
}

// Takes the raw pair from a stored arrangement, without needing a catalogue entry for it. 0xF6CA
// with the iOS-style family gives "home"; the same number with another family gives none.
std::optional<QString> glyphForStoredIcon(int codePoint, const QString &fontFamily)
{
    // Any family other than the iOS-style one, an empty string included, falls through to the
    // Material table.
    const GlyphTable &table =
        fontFamily == iconfont::kCupertinoFamily ? cupertinoGlyphs() : materialGlyphs();
    const auto found = table.constFind(codePoint);
    // Tells an unknown number from a known one, so the caller can choose its own fallback.
    if (found == table.constEnd())
        return std::nullopt;
    return *found;
}

// The reverse lookup, over the Material table only. "volume_up" gives 0xE6C5 although the
// iOS-style table has that glyph too, and "volume_down", found only there, gives none.
std::optional<int> storedCodePointOfGlyph(const QString &glyphName)
{
    // The lowest code point wins, so that the answer does not depend on the hash's order.
    std::optional<int> best;
    // The hash is keyed by code point, so finding a glyph name means walking through the whole
    // table, on every call.
    for (auto it = materialGlyphs().constBegin(); it != materialGlyphs().constEnd(); ++it) {
        if (it.value() == glyphName && (!best || it.key() < *best))
            best = it.key();
    }
    // Still empty if no row had the name.
    return best;
}

} // namespace brinvale
