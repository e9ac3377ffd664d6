#include "module/brinvale/view/profile/user_yetki_tab.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/brinvale/notifier/profile_yetki_notifier.h"
#include "module/brinvale/view/profile/role_widget.h"
#include "widget/display/busy_bar.h"

#include <QLabel>
#include <QProgressBar>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace brinvale {

YetkiTabContent::YetkiTabContent(ProfileYetkiNotifier *notifier, QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
    , m_stack(new QStackedLayout(this))
    , m_spinner(new QWidget(this))
{
    setObjectName(QStringLiteral("yetkiTabContent"));
    m_spinner->setObjectName(QStringLiteral("yetkiSpinner"));
    auto *center = new QVBoxLayout(m_spinner);
    auto *bar = widget::busyBar(QString(), m_spinner, widget::kNativeBusyBar);
    bar->setFixedSize(160, 6);
    center->addStretch(1);
    center->addWidget(bar, 0, Qt::AlignCenter);
    center->addStretch(1);
    m_stack->addWidget(m_spinner);
    connect(notifier, &core::ChangeNotifier::changed, this, &YetkiTabContent::follow);
    follow();
}

bool YetkiTabContent::showsSpinner() const
{
    return m_stack->currentWidget() == m_spinner;
}

void YetkiTabContent::follow()
{
    if (!m_notifier)
        return;
    if (m_notifier->isLoading()) {
        if (m_editor) {
            QObject::disconnect(m_notifier, nullptr, m_editor, nullptr);
            m_stack->removeWidget(m_editor);
            m_editor->hide();
            m_editor->deleteLater();
            m_editor = nullptr;
        }
        m_stack->setCurrentWidget(m_spinner);
        return;
    }
    if (!m_editor) {
        m_editor = new RoleWidget(m_notifier, m_notifier->v1Mode(), this);
        m_stack->addWidget(m_editor);
    }
    m_stack->setCurrentWidget(m_editor);
}

UserYetkiTab::UserYetkiTab(const core::ServerRecord &user, bool v1Mode, QWidget *parent)
    : QWidget(parent)
    , m_notifier(new ProfileYetkiNotifier(this))
{
    setObjectName(QStringLiteral("userYetkiTab"));
    m_notifier->init(user, v1Mode);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_content = new YetkiTabContent(m_notifier, this);
    column->addWidget(m_content);
    core::fireAndForget(m_notifier->fetch(), "yetki fetch");
}

QWidget *createUserYetkiTab(QWidget *parent, const core::ServerRecord &user, bool v1Mode)
{
    // A web-view page opened without a "user" argument has nobody to edit.
    if (user.objectId().isEmpty()) {
        auto *missing =
            new QLabel(core::Lang::txt(QStringLiteral("yetki_kullanici_bulunamadi")), parent);
        missing->setObjectName(QStringLiteral("yetkiUserMissing"));
        missing->setAlignment(Qt::AlignCenter);
        return missing;
    }
    return new UserYetkiTab(user, v1Mode, parent);
}

} // namespace brinvale
