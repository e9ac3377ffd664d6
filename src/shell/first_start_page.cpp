#include "shell/first_start_page.h"

#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "page/awaited_save.h"
#include "page/message_dialog.h"
#include "shell/app_root.h"
#include "shell/signin_common.h"
#include "shell/sistem_api.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

using core::Lang;

FirstStartPage::FirstStartPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("firstStartPage"));
    QVBoxLayout *outer = flushColumn(this);
    outer->addWidget(wizardAppBar(
        Lang::txt(QStringLiteral("sistem_hazirlik")),
        [] {
            // Signs out here only: the saved login stays and the server session is not ended.
            core::AppContext::instance().currentAccount.reset();
            restartAtAppStart();
        },
        this));
    auto *content = new QWidget(this);
    content->setObjectName(QStringLiteral("wizardBody"));
    content->setStyleSheet(QStringLiteral("QWidget#wizardBody { background: #F5F3F8; }"));
    outer->addWidget(content, 1);
    auto *column = new QVBoxLayout(content);
    column->addStretch(1);
    QVBoxLayout *card = wizardCard(column, content);
    wizardHeading(card, QStringLiteral("⟳"), Lang::txt(QStringLiteral("sistem_guncelleme_gerekli")),
                  Lang::txt(QStringLiteral("sistem_hazirlama_aciklamasi")));
    auto *notice = new QWidget(card->parentWidget());
    notice->setObjectName(QStringLiteral("notice"));
    notice->setAttribute(Qt::WA_StyledBackground);
    notice->setStyleSheet(
        QStringLiteral("QWidget#notice { background: #F1EAF9; border-radius: 8px; }"));
    auto *rows = new QVBoxLayout(notice);
    rows->setContentsMargins(12, 10, 12, 10);
    rows->setSpacing(8);
    const std::pair<QString, QString> infos[] = {
        {QStringLiteral("⟳"), Lang::txt(QStringLiteral("sistem_hazirlanacak"))},
        {QStringLiteral("⏱"), Lang::txt(QStringLiteral("islem_birkaç_dakika_surebilir"))},
        {QStringLiteral("ℹ"), Lang::txt(QStringLiteral("islem_sirasinda_sayfayi_kapatmayin"))}};
    for (const auto &[icon, text] : infos) {
        auto *row = new QHBoxLayout;
        auto *glyph = new QLabel(icon, notice);
        glyph->setStyleSheet(
            QStringLiteral("color: %1; font-size: 16px;").arg(signinPrimary().name()));
        row->addWidget(glyph);
        auto *label = new QLabel(text, notice);
        label->setWordWrap(true);
        row->addWidget(label, 1);
        rows->addLayout(row);
    }
    card->addWidget(notice);
    m_button = wizardButton(QString(), QStringLiteral("prepareButton"), card->parentWidget());
    connect(m_button, &QPushButton::clicked, this, [this] {
        if (!m_busy)
            core::fireAndForget(initSystem(QPointer(this)), "first-use preparation");
    });
    card->addWidget(m_button);
    column->addStretch(1);
    setBusy(false);

    auto *fade = new QGraphicsOpacityEffect(content);
    content->setGraphicsEffect(fade);
    auto *animation = new QPropertyAnimation(fade, "opacity", this);
    animation->setDuration(400);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(animation, &QPropertyAnimation::finished, content,
            [content] { content->setGraphicsEffect(nullptr); });
    animation->start();
}

void FirstStartPage::setBusy(bool busy)
{
    m_busy = busy;
    m_button->setText(busy ? Lang::txt(QStringLiteral("lutfen_bekleyin"))
                           : QStringLiteral("⟳  ") +
                                 Lang::txt(QStringLiteral("sistemi_hemen_hazirla")));
    m_button->setEnabled(!busy);
}

QCoro::Task<> FirstStartPage::initSystem(QPointer<FirstStartPage> self)
{
    auto call = []() -> QCoro::Task<core::RestResult> {
        SistemApi api;
        co_return co_await api.sistemHazirla();
    };
    // The system is prepared once: the page stays busy until the restart replaces it.
    const core::SaveBusy busy{.set = [self](bool on) { self->setBusy(on); }, .keepOnSuccess = true};
    // Named, not a temporary: GCC 12 destroys temporaries of a co_await expression twice.
    QCoro::Task<std::optional<core::RestResult>> save =
        core::awaitedSave(self, busy, std::move(call));
    if (co_await std::move(save))
        restartAtAppStart();
}

} // namespace shell
