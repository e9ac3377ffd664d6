#include "module/speedtest/speedtest_module.h"

#include "module/speedtest/public/system_test.h"
#include "module/speedtest/speedtest_constants.h"
#include "module/speedtest/view/page/system_test_page.h"

namespace speedtest {

QString SpeedTestModule::moduleName() const
{
    return kModuleName;
}

QList<core::AppModuleNavButonModel> SpeedTestModule::mainNavButonlari() const
{
    return {
        {.title = kNavKey,
         .icon = QStringLiteral("speed"),
         .key = kNavKey,
         .getNavPage = [](core::Context) -> QWidget * { return new SystemTestPage; }},
    };
}

QWidget *createSystemTestPage(QWidget *parent)
{
    return new SystemTestPage(parent);
}

} // namespace speedtest
