#include "module/sozlesme/sozlesme_module.h"

#include "core/module/workflow_manager.h"

namespace sozlesme {

using core::tv;
using core::WorkflowManager;
using T = core::TriggerValueType;

SozlesmeModule::SozlesmeModule()
{
    WorkflowManager::addEvent(QStringLiteral("sozlesme"), QStringLiteral("sozlesme_onaylandi"),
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
    return QStringLiteral("sozlesme");
}

QList<core::AppModuleNavButonModel> SozlesmeModule::mainNavButonlari() const
{
    return {
        {.title = QStringLiteral("sozlesmeler"),
         .icon = QStringLiteral("description"),
         .key = QStringLiteral("sozlesmeler"),
         .isHide = [this] { return isNotAuthorized(QStringLiteral("home")); }},
    };
}

} // namespace sozlesme
