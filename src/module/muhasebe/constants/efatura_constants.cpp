/*
 * Turns the numeric codes of e-invoices into a label, a colour and an icon name. Each kind of code
 * has its own table, built on first use and then kept; find looks a code up and falls back to an
 * "unknown" row, so a getter has an answer for a missing or unlisted code too. The label, colour
 * and icon helpers convert the row into Qt types. The three giden functions at the end first
 * choose between the e-invoice and e-archive tables by document type.
 */
#include "module/muhasebe/constants/efatura_constants.h"

#include "core/i18n/lang.h"

#include <QList>

namespace muhasebe {

namespace {

// The texts are bare pointers to string literals, so copying a row is cheap and nothing has to be
// freed. Text built at run time must not be put here.
struct Entry
{
    int code;
    const char *label;
    QRgb colour;
    const char *icon;
};

// The colours are written as alpha, red, green, blue: in 0xFFF44336 the alpha is 255 (opaque), red
// 244, green 67 and blue 54.
constexpr QRgb grey = 0xFF9E9E9E;
constexpr QRgb blue = 0xFF2196F3;
constexpr QRgb lightBlue = 0xFF03A9F4;
constexpr QRgb orange = 0xFFFF9800;
constexpr QRgb red = 0xFFF44336;
constexpr QRgb green = 0xFF4CAF50;
constexpr QRgb purple = 0xFF9C27B0;
constexpr QRgb teal = 0xFF009688;
constexpr QRgb indigo = 0xFF3F51B5;
constexpr QRgb cyan = 0xFF00BCD4;

// The code -1 marks a fallback row; getGelenStatusLabel tests for a negative code, so no real row
// may have one.
const Entry kUnknownStatus{-1, "Bilinmeyen", grey, "info"};
const Entry kUnknownKind{-1, "-", grey, "description"};

const QList<Entry> &gidenEFatura()
{
    static const QList<Entry> table{
        {0, "Taslak", grey, "drafts"},
        {20, "Kuyruk", blue, "queue"},
        {30, "GİB'e Gönderiliyor", orange, "upload"},
        {40, "Hata", red, "error"},
        {50, "GİB'e İletildi", lightBlue, "cloud_done"},
        {60, "Onaylandı", green, "check_circle"},
        {61, "Onaylanıyor", orange, "pending"},
        {62, "Onaylama Hatası", red, "error_outline"},
        {65, "Otomatik Onaylandı", green, "verified"},
        {70, "Onay Bekliyor", blue, "schedule"},
        {80, "Reddedildi", red, "cancel"},
        {81, "Reddediliyor", orange, "pending"},
        {82, "Reddetme Hatası", red, "error_outline"},
        {99, "e-Fatura İptal", grey, "block"},
    };
    return table;
}

const QList<Entry> &gidenEArsiv()
{
    // Copies the e-invoice rows up to code 60 (0, 20, 30, 40, 50 and 60) and adds its own cancel
    // row, seven in all. An edit to one of those six rows therefore shows in both tables. Codes 61
    // to 99 are unknown here, and 100 is unknown for an e-invoice.
    static const QList<Entry> table = [] {
        QList<Entry> entries;
        for (const Entry &entry : gidenEFatura())
            if (entry.code <= 60)
                entries.append(entry);
        entries.append({100, "e-Arşiv İptal", grey, "block"});
        return entries;
    }();
    return table;
}

// The labels in this table are translation keys, not display text as in the others;
// getGelenStatusLabel translates them.
const QList<Entry> &gelen()
{
    static const QList<Entry> table{
        {40, "hata", red, "error"},
        {60, "onaylandi", green, "check_circle"},
        {61, "onaylaniyor", orange, "pending"},
        {62, "onaylanma_hatasi", red, "error_outline"},
        {65, "otomatik_onaylandi", green, "verified"},
        {70, "onay_bekliyor", blue, "schedule"},
        {80, "reddedildi", red, "cancel"},
        {81, "reddediliyor", orange, "pending"},
        {82, "reddetme_hatasi", red, "error_outline"},
        {90, "iade", purple, "undo"},
        {91, "iade_ediliyor", orange, "pending"},
        {92, "iade_hatasi", red, "error_outline"},
        {99, "efatura_iptal", grey, "block"},
    };
    return table;
}

const QList<Entry> &tipType()
{
    static const QList<Entry> table{
        {1, "Satış", green, "shopping_cart"},
        {2, "İade", red, "keyboard_return"},
        {3, "İstisna", blue, "shield"},
        {4, "Özel Matrah", purple, "calculate"},
        {5, "Tevkifat", orange, "account_balance"},
        {6, "Araç Tescil", teal, "directions_car"},
        {7, "İhraç Kayıtlı", indigo, "verified"},
        {8, "SGK", cyan, "health_and_safety"},
    };
    return table;
}

// Zero is a real code in this table, so a missing code must not be passed as 0: that would show
// "Temel" instead of "-".
const QList<Entry> &profile()
{
    static const QList<Entry> table{
        {0, "Temel", blue, "description"},
        {1, "Ticari", green, "business"},
        {2, "İhracat", purple, "flight_takeoff"},
        {3, "Yolcu Beraber", orange, "luggage"},
    };
    return table;
}

// The first test asks whether a code is present, not whether it differs from zero, so code 0 is
// looked up as well. The result is a reference into the table or to the fallback, so both must
// outlive its use; the static tables and file constants passed here do.
const Entry &find(const QList<Entry> &table, EFaturaConstants::Code code, const Entry &fallback)
{
    if (code)
        for (const Entry &entry : table)
            if (entry.code == *code)
                return entry;
    return fallback;
}

// The labels hold Turkish letters and need UTF-8 decoding; the icon names are plain ASCII, for
// which Latin-1 is enough.
QString label(const Entry &entry)
{
    return QString::fromUtf8(entry.label);
}
QString icon(const Entry &entry)
{
    return QString::fromLatin1(entry.icon);
}
QColor colour(const Entry &entry)
{
    return QColor::fromRgba(entry.colour);
}

// The comparison is exact and case-sensitive. Any other text, an empty one included, is treated as
// an e-invoice.
bool isArchive(const QString &documentType)
{
    return documentType == QLatin1String("eArchive");
}

} // namespace

QString EFaturaConstants::getGidenEFaturaStatusLabel(Code code)
{
    return label(find(gidenEFatura(), code, kUnknownStatus));
}
QColor EFaturaConstants::getGidenEFaturaStatusColor(Code code)
{
    return colour(find(gidenEFatura(), code, kUnknownStatus));
}
QString EFaturaConstants::getGidenEFaturaStatusIcon(Code code)
{
    return icon(find(gidenEFatura(), code, kUnknownStatus));
}

QString EFaturaConstants::getGidenEArsivStatusLabel(Code code)
{
    return label(find(gidenEArsiv(), code, kUnknownStatus));
}
QColor EFaturaConstants::getGidenEArsivStatusColor(Code code)
{
    return colour(find(gidenEArsiv(), code, kUnknownStatus));
}
QString EFaturaConstants::getGidenEArsivStatusIcon(Code code)
{
    return icon(find(gidenEArsiv(), code, kUnknownStatus));
}

QString EFaturaConstants::getGelenStatusLabel(Code code)
{
    const Entry &entry = find(gelen(), code, kUnknownStatus);
    // The fallback label is already display text and must skip the translation. Code 60 yields the
    // key "onaylandi", which is translated; code 50 is not in the table, so "Bilinmeyen" is
    // returned as it stands.
    return entry.code < 0 ? label(entry) : core::Lang::txt(label(entry));
}
QColor EFaturaConstants::getGelenStatusColor(Code code)
{
    return colour(find(gelen(), code, kUnknownStatus));
}
QString EFaturaConstants::getGelenStatusIcon(Code code)
{
    return icon(find(gelen(), code, kUnknownStatus));
}

QString EFaturaConstants::getTipTypeLabel(Code code)
{
    return label(find(tipType(), code, kUnknownKind));
}
QColor EFaturaConstants::getTipTypeColor(Code code)
{
    return colour(find(tipType(), code, kUnknownKind));
}
QString EFaturaConstants::getTipTypeIcon(Code code)
{
    return icon(find(tipType(), code, kUnknownKind));
}

// Reads the profile table, not tipType, despite the similar names: code 1 gives "Ticari" here but
// "Satış" from getTipTypeLabel.
QString EFaturaConstants::getTypeLabel(Code code)
{
    return label(find(profile(), code, kUnknownKind));
}
QColor EFaturaConstants::getTypeColor(Code code)
{
    return colour(find(profile(), code, kUnknownKind));
}
QString EFaturaConstants::getTypeIcon(Code code)
{
    return icon(find(profile(), code, kUnknownKind));
}

// The same code can read differently by document type: 70 is "Onay Bekliyor" for an e-invoice but
// "Bilinmeyen" for "eArchive". The colour and icon functions choose the same way, so the three
// stay in step for one document.
QString EFaturaConstants::gidenStatusLabel(const QString &documentType, Code code)
{
    return isArchive(documentType) ? getGidenEArsivStatusLabel(code)
                                   : getGidenEFaturaStatusLabel(code);
}
QColor EFaturaConstants::gidenStatusColor(const QString &documentType, Code code)
{
    return isArchive(documentType) ? getGidenEArsivStatusColor(code)
                                   : getGidenEFaturaStatusColor(code);
}
QString EFaturaConstants::gidenStatusIcon(const QString &documentType, Code code)
{
    return isArchive(documentType) ? getGidenEArsivStatusIcon(code)
                                   : getGidenEFaturaStatusIcon(code);
}

} // namespace muhasebe
