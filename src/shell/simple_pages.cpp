#include "shell/simple_pages.h"

#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "shell/app_root.h"
#include "shell/shell_style.h"
#include "widget/button/s_button.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

using core::Lang;

namespace {

// Heading, explanation, a continue button and the account switch, centred.
void buildNotice(QWidget *page, const QString &headingKey, const QString &textKey,
                 std::function<void()> onContinue)
{
    auto *column = new QVBoxLayout(page);
    column->addStretch(1);
    column->addWidget(headingLabel(Lang::txt(headingKey), page));
    column->addWidget(textLabel(Lang::txt(textKey), page));
    column->addSpacing(20);
    widget::SButton::Options options;
    options.onTab = std::move(onContinue);
    auto *next = new widget::SButton(Lang::txt(QStringLiteral("devam")), options, page);
    next->setObjectName(QStringLiteral("continueButton"));
    column->addWidget(next, 0, Qt::AlignHCenter);
    auto *leave = new QPushButton(Lang::txt(QStringLiteral("hesap_degistir")), page);
    leave->setObjectName(QStringLiteral("switchAccountButton"));
    leave->setFlat(true);
    QObject::connect(leave, &QPushButton::clicked, page, [] { switchAccount(); });
    column->addWidget(leave, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

} // namespace

FirstStartPage::FirstStartPage(QWidget *parent)
    : QWidget(parent)
{
    buildNotice(this, QStringLiteral("ilk_kullanim_baslik"), QStringLiteral("ilk_kullanim_aciklama"),
                [] { restartAtAppStart(); });
}

AdminValidate::AdminValidate(QWidget *parent)
    : QWidget(parent)
{
    buildNotice(this, QStringLiteral("yonetici_dogrulama_baslik"),
                QStringLiteral("yonetici_dogrulama_aciklama"), [] {
                    core::AppContext::instance().adminValidated = true;
                    restartAtAppStart();
                });
}

SistemDuyuruPage::SistemDuyuruPage(QWidget *parent)
    : QWidget(parent)
{
    buildNotice(this, QStringLiteral("sistem_duyurusu_baslik"),
                QStringLiteral("sistem_duyurusu_aciklama"), [] { restartAtAppStart(); });
}

void switchAccount()
{
    auto &c = core::AppContext::instance();
    c.currentAccount.reset();
    c.updateChecked = true;
    restartAtAppStart();
}

} // namespace shell
