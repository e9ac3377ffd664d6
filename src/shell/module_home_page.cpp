#include "shell/module_home_page.h"

#include "shell/core_page.h"

#include <QGuiApplication>
#include <QPointer>

namespace shell {

ModuleHomePage::ModuleHomePage(HomePageIdentity identity, QWidget *parent)
    : QWidget(parent)
    , m_identity(std::move(identity))
{
    setObjectName(m_identity.objectName);
}

ModuleHomePage::~ModuleHomePage()
{
    // The frame calls back into this object; it goes first.
    releaseFrame();
}

core::Predicate ModuleHomePage::hiddenWithout(QLatin1StringView code) const
{
    const QPointer<const ModuleHomePage> self(this);
    return [self, code] { return !self || self->isNotAuthorized(QString(code)); };
}

QWidget *ModuleHomePage::navItem(QWidget *button, const QString &name, core::Predicate hide)
{
    button->setObjectName(name);
    auto *item = new CorePageNavItem(button, std::move(hide));
    item->setObjectName(name);
    return item;
}

QString ModuleHomePage::forwardGlyphName()
{
    return QGuiApplication::isRightToLeft() ? QStringLiteral("arrow_back")
                                            : QStringLiteral("arrow_forward");
}

} // namespace shell
