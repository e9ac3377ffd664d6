#include "module/sms/sms_module.h"

#include "core/i18n/lang.h"
#include "module/sms/sms_constants.h"
#include "module/sms/sms_permissions.h"
#include "module/sms/view/pages/sv_sms_log.h"
#include "module/sms/view/sms_pages.h"

namespace sms {

namespace {

constexpr QLatin1StringView kGroupKey{"sv_sms"};
constexpr QLatin1StringView kSmsIcon{"sms"};

QString txt(QLatin1StringView key)
{
    return core::Lang::txt(QString(key));
}

} // namespace

QString SmsModule::moduleName() const
{
    return kModuleName;
}

QList<core::CoreAuthModel> SmsModule::authorizations() const
{
    QList<core::CoreAuthModel> entries;
    for (QLatin1StringView code :
         {perm::home, perm::homeContent, perm::bireyselSms, perm::topluSms, perm::karaListeSorgula,
          perm::otomatikSmsAyarlari, perm::smsAyarlari, perm::smsKrediSorgula})
        entries.append(core::CoreAuthModel(QString(code)));
    return entries;
}

QList<core::AppModuleNavButonModel> SmsModule::mainNavButonlari() const
{
    return {
        {.title = kNavKey,
         .icon = QString(kSmsIcon),
         .key = kNavKey,
         .isHide = [this] { return isNotAuthorized(kHomePermission); },
         .getNavPage = [](core::Context) -> QWidget * { return newSvSmsHome(); }},
    };
}

QList<core::AppModuleTumGroupModel> SmsModule::tumIslemButtonGrubu() const
{
    return {{.title = txt(kGroupKey), .key = kGroupKey, .isHide = core::neverHidden}};
}

QList<core::AppModuleTumIslemButonModel> SmsModule::tumIslemButtonlari() const
{
    return {
        {.groupKey = kGroupKey,
         .title = txt(QLatin1StringView("sms_ayarlar")),
         .noAppBar = false,
         .icon = std::nullopt,
         .builder = [](core::Context) { return newSvSmsAyarlar(); },
         .isHide = [this] { return isNotAuthorized(perm::smsAyarlari); }},
        {.groupKey = kGroupKey,
         .title = txt(QLatin1StringView("toplu_sms")),
         .noAppBar = false,
         .icon = std::nullopt,
         .builder = [](core::Context) { return newSvTopluSms(); },
         .isHide = [this] { return isNotAuthorized(perm::topluSms); }},
        {.groupKey = kGroupKey,
         .title = txt(QLatin1StringView("kalan_sms_kredi")),
         .noAppBar = false,
         .icon = std::nullopt,
         .builder = [](core::Context) { return newSvSmsKalanKredi(); },
         .isHide = [this] { return isNotAuthorized(perm::smsKrediSorgula); }},
    };
}

QList<core::CoreNamedRouter> SmsModule::namedRouterList() const
{
    return {
        {.name = QString(kRouteTopluSms),
         .title = txt(QLatin1StringView("sv_toplu_sms")),
         .icon = QStringLiteral("list"),
         .builder = [](core::Context) { return newSvTopluSms(); },
         .isHide = [this] { return isNotAuthorized(perm::topluSms); }},
        {.name = QString(kRouteKalanKredi),
         .title = txt(QLatin1StringView("sv_sms_kalan_kredi")),
         .icon = QStringLiteral("list"),
         .builder = [](core::Context) { return newSvSmsKalanKredi(); },
         .isHide = [this] { return isNotAuthorized(perm::smsKrediSorgula); }},
        {.name = QString(kRouteAyarlar),
         .title = txt(QLatin1StringView("sv_sms_ayarlar")),
         .icon = QStringLiteral("list"),
         .builder = [](core::Context) { return newSvSmsAyarlar(); },
         .isHide = [this] { return isNotAuthorized(perm::smsAyarlari); }},
        {.name = QString(kRouteExcelSms),
         .title = txt(QLatin1StringView("sv_excel_sms")),
         .icon = QStringLiteral("format_indent_decrease"),
         .builder = [](core::Context) { return newSvSmsExcelYukleme(); },
         .isHide = [this] { return isNotAuthorized(perm::topluSms); }},
    };
}

QList<core::WebViewRouter> SmsModule::webViewRouters() const
{
    return {
        {.page = QStringLiteral("topluSms"),
         .isHide = [this] { return isNotAuthorized(perm::topluSms); },
         .builder = [](core::Context, const QVariantMap &) { return newSvTopluSms(); }},
        {.page = QStringLiteral("smsAyarlari"),
         .isHide = [this] { return isNotAuthorized(perm::smsAyarlari); },
         .builder = [](core::Context, const QVariantMap &) { return newSvSmsAyarlar(); }},
    };
}

QList<core::AppModuleAboneProfileButonModel> SmsModule::aboneProfilButtonlari() const
{
    return {
        {.key = QString(kGroupKey),
         .title = QStringLiteral("bireysel_sms"),
         .icon = QString(kSmsIcon),
         .builder = [](core::Context, const core::ServerRecord &member) -> QWidget * {
             return newSvBireyselSms(member);
         },
         .isHide =
             [this](const core::ServerRecord &) { return isNotAuthorized(perm::bireyselSms); }},
    };
}

QList<core::ValueKeys> SmsModule::valueKeyTables() const
{
    return {smsLogStatusKeys()};
}

} // namespace sms
