#include "template/visual_templates.h"

namespace tmpl {

// Theme colours arrive with the theme manager; until then every template leaves the platform's
// palette as it is.
#define STRAVON_DEFINE_TEMPLATE(Class, key)                                                        \
    QString Class::templateName() const { return QStringLiteral(key); }                            \
    void Class::setTemplate() {}

STRAVON_DEFINE_TEMPLATE(StandartTemplate, "standart")
STRAVON_DEFINE_TEMPLATE(VexaTemplate, "vexa")
STRAVON_DEFINE_TEMPLATE(BlueRedTemplate, "bluered")
STRAVON_DEFINE_TEMPLATE(BlueGreyTemplate, "blueGrey")
STRAVON_DEFINE_TEMPLATE(GreenTemplate, "green")
STRAVON_DEFINE_TEMPLATE(YellowTemplate, "yellow")
STRAVON_DEFINE_TEMPLATE(RedTemplate, "red")

#undef STRAVON_DEFINE_TEMPLATE

std::vector<std::shared_ptr<core::AppTemplate>> allTemplates()
{
    return {std::make_shared<StandartTemplate>(), std::make_shared<VexaTemplate>(),
            std::make_shared<BlueRedTemplate>(),  std::make_shared<BlueGreyTemplate>(),
            std::make_shared<GreenTemplate>(),    std::make_shared<YellowTemplate>(),
            std::make_shared<RedTemplate>()};
}

} // namespace tmpl
