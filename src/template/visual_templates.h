#pragma once

#include "core/module/app_template.h"

#include <memory>
#include <vector>

namespace tmpl {

// The seven visual templates in the order the template switcher lists them. Each one names
// itself here; its colours and text theme are applied by setTemplate.
#define STRAVON_DECLARE_TEMPLATE(Class)                                                            \
    class Class final : public core::AppTemplate                                                   \
    {                                                                                              \
    public:                                                                                        \
        QString templateName() const override;                                                     \
        void setTemplate() override;                                                               \
    };

STRAVON_DECLARE_TEMPLATE(StandartTemplate)
STRAVON_DECLARE_TEMPLATE(VexaTemplate)
STRAVON_DECLARE_TEMPLATE(BlueRedTemplate)
STRAVON_DECLARE_TEMPLATE(BlueGreyTemplate)
STRAVON_DECLARE_TEMPLATE(GreenTemplate)
STRAVON_DECLARE_TEMPLATE(YellowTemplate)
STRAVON_DECLARE_TEMPLATE(RedTemplate)

#undef STRAVON_DECLARE_TEMPLATE

//! One object of each template, the fallback first.
std::vector<std::shared_ptr<core::AppTemplate>> allTemplates();

} // namespace tmpl
