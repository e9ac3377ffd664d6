/*
 * Asks the factory in `core::AppContext` for the profile widget once, in the constructor, so the
 * factory has to be set before that; one installed later leaves an already built page empty.
 */
#include "module/stravon/view/profile/user_profile_page.h"

#include "core/app_context.h"

#include <QVBoxLayout>

namespace stravon {

UserProfilePage::UserProfilePage(std::optional<QString> userId, QWidget *parent)
    : QWidget(parent)
    , m_userId(std::move(userId))
{
    setObjectName(QStringLiteral("userProfilePage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const auto &factory = core::AppContext::instance().getUserPage;
    if (m_userId && !m_userId->isEmpty() && factory)
        layout->addWidget(factory(*m_userId));
}

} // namespace stravon
