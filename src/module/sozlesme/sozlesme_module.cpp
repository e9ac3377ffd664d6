#include "module/sozlesme/sozlesme_module.h"

#include "core/module/workflow_manager.h"
#include "module/sozlesme/sozlesme_constants.h"

namespace sozlesme {

using core::tv;
using core::WorkflowManager;
using T = core::TriggerValueType;

SozlesmeModule::SozlesmeModule()
{
    WorkflowManager::addEvent(kModuleName, kEventSozlesmeOnaylandi,
                              {
                                  tv(QStringLiteral("userId"), T::string),
                                  tv(QStringLiteral("nameSurname"), T::string),
                                  tv(QStringLiteral("gsmNo"), T::string),
                                  tv(QStringLiteral("email"), T::string),
                                  tv(QStringLiteral("sozlesmeOnayTarihi"), T::date),
                                  tv(QStringLiteral("sozlesmePdfUrl"), T::string),
                                  tv(QStringLiteral("sozlesmeMetin"), T::string),
                              });
}

QString SozlesmeModule::moduleName() const
{
    return kModuleName;
}

QList<core::AppModuleNavButonModel> SozlesmeModule::mainNavButonlari() const
{
    return {
        {.title = kNavKey,
         .icon = QStringLiteral("description"),
         .key = kNavKey,
         .isHide = [this] { return isNotAuthorized(kHomePermission); }},
    };
}

} // namespace sozlesme
