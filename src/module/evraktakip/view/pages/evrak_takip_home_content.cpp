#include "module/evraktakip/view/pages/evrak_takip_home_content.h"

#include "core/i18n/lang.h"
#include "shell/not_built_panel.h"

#include <QVBoxLayout>

namespace evraktakip {

EvrakTakipHomePageContent::EvrakTakipHomePageContent(core::BranchSelectorKey key, QWidget *parent)
    : QWidget(parent)
    , m_key(std::move(key))
{
    setObjectName(QStringLiteral("evrakTakipHomePageContent"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (QWidget *content = build())
        layout->addWidget(content);
}

EvrakTakipHomePageContent::~EvrakTakipHomePageContent() = default;

QWidget *EvrakTakipHomePageContent::getBody(core::Context, QJsonObject)
{
    return shell::notBuiltPanel(core::Lang::txt(QStringLiteral("evrak_takip_sistemi")));
}

} // namespace evraktakip
