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
#include <QHBoxLayout>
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

QWidget *plFeature(const char *icon, const QColor &colour, const char *titleKey,
                   const char *lineKey, QWidget *parent)
{
    const widget::SchemeColors colors = widget::style::scheme();
    auto *row = new QWidget(parent);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 4, 0, 4);
    line->setSpacing(12);
    auto *tile = widget::iconLabel(QString::fromLatin1(icon), colour, 22, row);
    tile->setFixedSize(40, 40);
    tile->setAlignment(Qt::AlignCenter);
    QColor tint = colour;
    tint.setAlphaF(0.12);
    tile->setStyleSheet(
        QStringLiteral("background:%1;border-radius:8px;").arg(widget::cssColor(tint)));
    line->addWidget(tile, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *title =
        widget::textLabel(Lang::txt(QString::fromUtf8(titleKey)), 14, true, colors.onSurface, row);
    title->setWordWrap(true);
    texts->addWidget(title);
    // The keys are UTF-8: one of them spells "arasında" with a dotless i.
    auto *about = widget::textLabel(Lang::txt(QString::fromUtf8(lineKey)), 12, false,
                                    colors.onSurfaceVariant, row);
    about->setWordWrap(true);
    texts->addWidget(about);
    line->addLayout(texts, 1);
    return row;
}

QWidget *plInfoCard(QWidget *parent)
{
    const widget::SchemeColors colors = widget::style::scheme();
    auto *card = new QFrame(parent);
    card->setObjectName(QStringLiteral("plakaBilgiKarti"));
    card->setStyleSheet(QStringLiteral("QFrame#plakaBilgiKarti{border:1px solid %1;"
                                       "border-radius:12px;}")
                            .arg(widget::cssColor(colors.outline)));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(10);
    auto *title = widget::textLabel(Lang::txt(QStringLiteral("plaka_yonetim_sistemi")), 20, true,
                                    colors.primary, card);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto *hint = widget::textLabel(Lang::txt(QStringLiteral("yukaridaki_kartlara_tikla")), 14,
                                   false, colors.onSurfaceVariant, card);
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);
    column->addWidget(hint);
    column->addWidget(widget::iconLabel(QStringLiteral("directions_car"), colors.primary, 96, card),
                      0, Qt::AlignHCenter);
    auto *heading = widget::textLabel(Lang::txt(QStringLiteral("sistem_ozellikleri")), 16, true,
                                      colors.primary, card);
    heading->setAlignment(widget::lineStart());
    column->addWidget(heading);
    column->addWidget(plFeature("notification_add", QColor(0xf4, 0x43, 0x36), "plaka_olustur",
                                "plaka_olusturun", card));
    column->addWidget(plFeature("find_in_page", QColor(0xff, 0x98, 0x00), "plaka_sorgula",
                                "plakalar_arasında_arama_yapin", card));
    column->addWidget(plFeature("assignment_turned_in", QColor(0x4c, 0xaf, 0x50), "plaka_cikti",
                                "plaka_listesi_cikti_al", card));
    column->addWidget(plFeature("analytics", QColor(0x21, 0x96, 0xf3), "raporlama",
                                "detayli_raporlari_inceleyin", card));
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
