#include "module/speedtest/speed_test_module.h"

#include "module/speedtest/system_test_page.h"

namespace speedtest {

QString SpeedTestModule::moduleName() const
{
    return QStringLiteral("speedtest");
}

QList<core::AppModuleNavButonModel> SpeedTestModule::mainNavButonlari() const
{
    return {
        {.title = QStringLiteral("speedtest"),
         .icon = QStringLiteral("speed"),
         .key = QStringLiteral("speedtest"),
         .getNavPage = [](core::Context) -> QWidget * { return new SystemTestPage; }},
    };
}

} // namespace speedtest
