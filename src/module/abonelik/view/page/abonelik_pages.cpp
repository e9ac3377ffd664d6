/*
 * Turns a menu key, a member or a web-view route into the widget to show. Most functions hand
 * straight over to a factory or class from another header. The choices made here are the key
 * lookup of createAbonelikPage, which ends in the not-built panel, and the web-view path, where
 * readWebViewRecords checks the arguments before createAbonelikWebViewPage picks a page.
 */
#include "module/abonelik/view/page/abonelik_pages.h"

#include "core/i18n/lang.h"
#include "module/abonelik/abonelik_constants.h"
#include "module/abonelik/public/paket_gruplari.h"
#include "module/abonelik/public/paket_kampanyalari.h"
#include "module/abonelik/public/paket_kategorileri.h"
#include "module/abonelik/view/page/abone_home_page.h"
#include "module/abonelik/view/page/abone_paket_tanimla.h"
#include "module/abonelik/view/profile/profile_packet_info.h"
#include "module/abonelik/view/profile/profile_packs_page.h"
#include "module/abonelik/view/report/abonelik_paketleri_raporu.h"
#include "module/abonelik/view/report/abonelik_raporlari.h"
#include "page/record_list/record_list_page.h"
#include "shell/not_built_panel.h"

#include <QJsonObject>
#include <QLabel>
#include <QWidget>

namespace abonelik {

namespace {

// An argument that holds a JSON object: a map once the start address was read, or the object
// itself when a caller hands one over.
std::optional<QJsonObject> pagesObjectArgument(const QVariantMap &arguments, const char *key)
{
    const QVariant value = arguments.value(QString::fromLatin1(key));
    // The stored type is compared exactly, not tested for convertibility, so a string holding JSON
    // text is refused. A missing key gives an invalid QVariant, which matches neither type and
    // ends as no value; an empty map still counts as an object.
    if (value.metaType() == QMetaType::fromType<QVariantMap>())
        return QJsonObject::fromVariantMap(value.toMap());
    if (value.metaType() == QMetaType::fromType<QJsonObject>())
        return value.toJsonObject();
    return std::nullopt;
}

} // namespace

QWidget *createAbonelikNotBuiltPage(const QString &titleKey, bool ownAppBar)
{
    return shell::notBuiltPage(core::Lang::txt(titleKey), ownAppBar,
                               QStringLiteral("abonelikNotBuiltPage"));
}

QWidget *createAbonelikPage(const QString &key, bool ownAppBar)
{
    if (key == QLatin1String("paketler_ve_ayarlari"))
        return createAbonelikPaketleriPage(ownAppBar);
    if (key == QLatin1String("paket_kategorileri"))
        return createPaketKategorileriPage();
    if (key == QLatin1String("paket_gruplari"))
        return createPaketGruplariPage();
    if (key == QLatin1String("paket_kampanyalari"))
        return createPaketKampanyalariPage();
    // Null from the report factory means the key names none of its reports; the key then becomes
    // the title key of the not-built panel, so an unknown key still opens something.
    if (QWidget *report = createAbonelikRaporPage(key))
        return report;
    return createAbonelikNotBuiltPage(key, ownAppBar);
}

QWidget *createAbonelikHomePage()
{
    return new AboneHomePage;
}

QWidget *createAbonelikAktiflerPage(const QString &packageId)
{
    return createAboneAktiflerRaporu(packageId);
}

QWidget *createProfilePacksPage(const core::ServerRecord &member)
{
    return createProfilePacksPageWidget(member);
}

QWidget *createPaketSatislariPage()
{
    // The result is passed on without the not-built fallback, so kPaketSatislariKey has to stay a
    // key the report factory knows.
    return createAbonelikRaporPage(QString(kPaketSatislariKey));
}

std::optional<WebViewRecords> readWebViewRecords(const QString &page, const QVariantMap &arguments)
{
    const bool withPacket = page == kWebUserPacketInfo || page == kWebUserAddPacket;
    // An unknown page is turned away before its arguments are read. For kWebUserPacket, withPacket
    // is false and a "packet" argument is ignored.
    if (!withPacket && page != kWebUserPacket)
        return std::nullopt;
    const std::optional<QJsonObject> user = pagesObjectArgument(arguments, "user");
    if (!user)
        return std::nullopt;
    WebViewRecords records{core::ServerRecord(QStringLiteral("_User"), *user), std::nullopt};
    if (withPacket) {
        const std::optional<QJsonObject> packet = pagesObjectArgument(arguments, "packet");
        if (!packet)
            return std::nullopt;
        // Both packet pages get this class name, but createAbonelikWebViewPage passes on only the
        // fields, so the class does not reach the sale page.
        records.packet = core::ServerRecord(QStringLiteral("GymUserPackets"), *packet);
    }
    return records;
}

QWidget *createAbonelikWebViewPage(const QString &page, const QVariantMap &arguments)
{
    const std::optional<WebViewRecords> records = readWebViewRecords(page, arguments);
    if (!records) {
        auto *label = new QLabel(webViewNotFoundText());
        label->setObjectName(QStringLiteral("abonelikWebViewNotFound"));
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        return label;
    }
    if (page == kWebUserPacket)
        return createProfilePacksPageWidget(records->user);
    // The route's "packet" is the catalogue package to sell.
    if (page == kWebUserAddPacket)
        return createAbonePaketTanimlaPage(records->user, records->packet->fields());
    // Only kWebUserPacketInfo is left here, because readWebViewRecords refused every other page.
    // Its packet is certain to be set, which the unchecked dereference relies on.
    return new ProfilePacketInfo(records->packet->fields(), true);
}

QString webViewNotFoundText()
{
    // The web-view router's own text for an address it cannot open.
    return QStringLiteral("Aradığınız Sayfa Bulunamadı!");
}

} // namespace abonelik
