#include "module/tavelo/tavelo_module.h"

namespace tavelo {

QString TaveloModule::moduleName() const
{
    return QStringLiteral("tavelo");
}

QList<core::AppModuleNavButonModel> TaveloModule::mainNavButonlari() const
{
    return {
        {.title = QStringLiteral("randevu"),
         .icon = QStringLiteral("people"),
         .key = QStringLiteral("randevu"),
         .isHide = [this] {
             return isNotAuthorized(QStringLiteral("rutin_dersler"))
                    && isNotAuthorized(QStringLiteral("home"))
                    && isNotAuthorized(QStringLiteral("dersler"));
         },
         .isTitle = true,
         .isSubParent = true},
        {.title = QStringLiteral("rutin_dersler"),
         .icon = QStringLiteral("autorenew"),
         .key = QStringLiteral("rutin_dersler"),
         .isHide = [this] { return isNotAuthorized(QStringLiteral("rutin_dersler")); }},
        {.title = QStringLiteral("dersler"),
         .icon = QStringLiteral("format_list_bulleted"),
         .key = QStringLiteral("dersler"),
         .isHide = [this] { return isNotAuthorized(QStringLiteral("dersler")); }},
        {.title = QStringLiteral("studyo_yonetim"),
         .icon = QStringLiteral("build"),
         .key = QStringLiteral("studyo_yonetim"),
         .isHide = [this] { return isNotAuthorized(QStringLiteral("home")); }},
    };
}

} // namespace tavelo
