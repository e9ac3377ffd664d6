#include "module/sanalPos/sanalPos_module.h"

#include "core/i18n/lang.h"
#include "core/module/workflow_manager.h"
#include "module/sanalPos/model/sanal_pos_rules.h"
#include "module/sanalPos/model/tekrarli_rules.h"
#include "module/sanalPos/public/sanal_pos_pages.h"
#include "module/sanalPos/sanalPos_constants.h"
#include "module/sanalPos/sanalPos_permissions.h"
#include "module/sanalPos/view/sanal_pos_home_page.h"
#include "page/record_list/record_list_page.h"

namespace sanalPos {

using core::tv;
using core::WorkflowManager;
using T = core::TriggerValueType;

SanalPosModule::SanalPosModule()
{
    WorkflowManager::addEvent(kModuleName, kEventOnlineSale,
                              {
                                  tv(QStringLiteral("userId"), T::string),
                                  tv(QStringLiteral("type"), T::string),
                                  tv(QStringLiteral("nameSurname"), T::string),
                                  tv(QStringLiteral("gsmNo"), T::string),
                                  tv(QStringLiteral("email"), T::string),
                                  tv(QStringLiteral("packName"), T::string),
                                  tv(QStringLiteral("message"), T::string),
                                  tv(QStringLiteral("opId"), T::string),
                                  tv(QStringLiteral("price"), T::number),
                              });
}

QString SanalPosModule::moduleName() const
{
    return kModuleName;
}

QList<core::CoreAuthModel> SanalPosModule::authorizations() const
{
    QList<core::CoreAuthModel> entries;
    for (QLatin1StringView code :
         {perm::home, perm::homeContent, perm::sanalPosDuzenle, perm::sanalPosOdemeLinkleri,
          perm::sanalPosOdemeLinkDuzenleme, perm::sanalPosTekrarliOdemeler,
          perm::sanalPosTekrarliOdemeDuzenle, perm::sanalPosLoglari, perm::sanalPosIslemDokumu})
        entries.append(core::CoreAuthModel(QString(code)));
    return entries;
}

QList<core::AppModuleNavButonModel> SanalPosModule::mainNavButonlari() const
{
    return {
        {.title = kNavKey,
         .icon = QStringLiteral("credit_card"),
         .key = kNavKey,
         .isHide = [this] { return isNotAuthorized(kHomePermission); },
         .getNavPage = [](core::Context) -> QWidget * { return new SanalPosHomePage; }},
    };
}

QList<core::ValueKeys> SanalPosModule::valueKeyTables() const
{
    return {tekrarli::listeDurumlari(),
            tekrarli::detayDurumlari(),
            tekrarli::odemeDurumlari(),
            tekrarli::odemeSistemleri(),
            islemDurumlari(),
            islemTipleri(),
            logIslemleri(),
            logDurumlari()};
}

QList<core::WebViewRouter> SanalPosModule::webViewRouters() const
{
    return {
        {.page = QStringLiteral("sanalPoslar"),
         .isHide = [this] { return isNotAuthorized(QString(perm::sanalPosDuzenle)); },
         .builder = [](core::Context, const QVariantMap &) { return createSanalPoslar(); }},
    };
}

QList<core::AppModuleAboneProfileButonModel> SanalPosModule::aboneProfilButtonlari() const
{
    return {
        {.key = QStringLiteral("tekrarli_odemeler"),
         .title = QStringLiteral("tekrarli_odemeler"),
         .icon = QStringLiteral("autorenew"),
         .builder = [](core::Context, const core::ServerRecord &member) -> QWidget * {
             return createTekrarliOdemeler(TekrarliListe::profil, member.objectId());
         },
         .isHide =
             [this](const core::ServerRecord &) {
                 return isNotAuthorized(QString(perm::sanalPosTekrarliOdemeler));
             }},
    };
}

} // namespace sanalPos
