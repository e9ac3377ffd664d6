#pragma once

#include "core/module/app_template.h"
#include "template/theme/text_theme.h"

#include <memory>
#include <vector>

namespace tmpl {

//! The standard template: besides the shared values it owns the app bars, the page navigation
//! buttons, the left navigation picture and the three layout switches.
class StandartTemplate final : public core::AppTemplate
{
public:
    QString templateName() const override;
    void setTemplate() override;

private:
    void setLight();
    void setDark();
};

// The other six differ only in their data; they clear what the standard template owns.
#define STRAVON_DECLARE_TEMPLATE(Class)                                                            \
    class Class final : public core::AppTemplate                                                   \
    {                                                                                              \
    public:                                                                                        \
        QString templateName() const override;                                                     \
        void setTemplate() override;                                                               \
    };

STRAVON_DECLARE_TEMPLATE(VexaTemplate)
STRAVON_DECLARE_TEMPLATE(BlueRedTemplate)
STRAVON_DECLARE_TEMPLATE(BlueGreyTemplate)
STRAVON_DECLARE_TEMPLATE(GreenTemplate)
STRAVON_DECLARE_TEMPLATE(YellowTemplate)
STRAVON_DECLARE_TEMPLATE(RedTemplate)

#undef STRAVON_DECLARE_TEMPLATE

//! One object of each template in the switcher's order, the fallback first.
std::vector<std::shared_ptr<core::AppTemplate>> allTemplates();

} // namespace tmpl
