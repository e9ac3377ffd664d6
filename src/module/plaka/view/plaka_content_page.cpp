#include "module/plaka/view/plaka_content_page.h"

#include "core/i18n/lang.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "widget/display/display_components.h"
#include "widget/display/page_parts.h"
#include "widget/display/page_sections.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/style/style.h"

#include <QFrame>
#include <QLoggingCategory>
#include <QPushButton>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcPlakaHome, "stravon.plaka.home")

namespace plaka {

using core::Lang;

namespace {

QList<widget::CountBanner> plBanners(const PlakaStats &stats)
{
    return {
        {QStringLiteral("aktif_plakalar"), stats.aktifPlaka, QStringLiteral("verified"),
         QColor(0x4c, 0xaf, 0x50), QStringLiteral("aktif_plakalar")},
        {QStringLiteral("beklemede"), stats.beklemePlaka, QStringLiteral("schedule"),
         QColor(0xff, 0x98, 0x00), QStringLiteral("beklemede_plakalar")},
        {QStringLiteral("silinmis_plakalar"), stats.silinmisPlaka, QStringLiteral("block"),
         QColor(0xf4, 0x43, 0x36), QStringLiteral("silinmis_plakalar")},
    };
}

void plLogTap(const QString &reportKey)
{
    qCInfo(lcPlakaHome).noquote() << Lang::txt(QStringLiteral("rapor_aciliyor")) +
                                         QStringLiteral(": ") + reportKey;
}

QWidget *plInfoCard(QWidget *parent)
{
    const widget::SchemeColors colors = widget::style::scheme();
    auto *card = new QFrame(parent);
    card->setObjectName(QStringLiteral("plakaBilgiKarti"));
    card->setStyleSheet(QStringLiteral("QFrame#plakaBilgiKarti{border:1px solid %1;"
                                       "border-radius:12px;}")
                            .arg(widget::cssColor(colors.outline)));
    widget::fillIntroduction(
        card, QStringLiteral("plaka_yonetim_sistemi"), QStringLiteral("yukaridaki_kartlara_tikla"),
        QStringLiteral("directions_car"),
        {{QStringLiteral("notification_add"), QColor(0xf4, 0x43, 0x36),
          QStringLiteral("plaka_olustur"), QStringLiteral("plaka_olusturun")},
         {QStringLiteral("find_in_page"), QColor(0xff, 0x98, 0x00), QStringLiteral("plaka_sorgula"),
          QStringLiteral("plakalar_arasında_arama_yapin")},
         {QStringLiteral("assignment_turned_in"), QColor(0x4c, 0xaf, 0x50),
          QStringLiteral("plaka_cikti"), QStringLiteral("plaka_listesi_cikti_al")},
         {QStringLiteral("analytics"), QColor(0x21, 0x96, 0xf3), QStringLiteral("raporlama"),
          QStringLiteral("detayli_raporlari_inceleyin")}});
    return card;
}

} // namespace

PlakaContentPage::PlakaContentPage(core::BranchSelectorKey key, QWidget *parent)
    : QWidget(parent)
    , m_key(std::move(key))
{
    setObjectName(QStringLiteral("plakaContentPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (QWidget *content = build())
        layout->addWidget(content);
}

QCoro::Task<core::RestResult> PlakaContentPage::query(std::optional<core::ServerRecord> branch)
{
    // One plate is enough: the reply carries the branch's counts beside its page.
    std::optional<QString> branchId;
    if (branch && !branch->objectId().isEmpty())
        branchId = branch->objectId();
    QCoro::Task<core::RestResult> request = m_api.getPlakaList(1, 0, branchId);
    try {
        core::RestResult result = co_await std::move(request);
        co_return result;
    } catch (const std::exception &error) {
        co_return core::RestResult::failure(QString::fromUtf8(error.what()));
    }
}

QWidget *PlakaContentPage::getBody(core::Context, QJsonObject result)
{
    m_stats = PlakaStats::fromResult(result);
    auto *holder = new QWidget;
    holder->setObjectName(QStringLiteral("plakaHomeBody"));
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);
    auto *grid = widget::countBannerRow(plBanners(m_stats), this, plLogTap);
    column->addLayout(grid);
    column->addWidget(plInfoCard(holder));
    column->addSpacing(100);
    column->addStretch(1);
    return holder;
}

} // namespace plaka
