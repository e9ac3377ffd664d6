/*
 * Fetches the notice counts of one branch and turns them into a row of three coloured banners. The
 * constructor calls the inherited build() and lays out the widget it returns; query() supplies a
 * REST reply and getBody() draws the reply's object. In between, EsyaStats::fromResult() reduces
 * the loose JSON to plain non-negative numbers, so the drawing code has no missing values to
 * handle. Errors raised by the request leave query() as a failure result, after being logged.
 */
#include "module/kayipesya/view/kayip_esya_page_content.h"

#include "core/i18n/lang.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "widget/display/display_components.h"
#include "widget/display/page_sections.h"
#include "widget/layout/responsive_grid_layout.h"

#include <QLoggingCategory>
#include <QPushButton>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcKayipEsyaHome, "stravon.kayipesya.home")

namespace kayipesya {

using core::Lang;

namespace {

// Three of the four counts get a banner; toplamIlan is read into EsyaStats but not drawn here.
QList<widget::CountBanner> keBanners(const EsyaStats &stats)
{
    return {
        {QStringLiteral("kayip_esyalar"), stats.kayipEsya, QStringLiteral("search"),
         QColor(0xf4, 0x43, 0x36), QStringLiteral("kayip_esyalar")},
        {QStringLiteral("bulunan_esyalar"), stats.bulunanEsya, QStringLiteral("warning_amber"),
         QColor(0xff, 0x98, 0x00), QStringLiteral("bulunan_esyalar")},
        {QStringLiteral("teslim_edilen"), stats.teslimEdilen, QStringLiteral("check_circle"),
         QColor(0x4c, 0xaf, 0x50), QStringLiteral("teslim_edilen_esyalar")},
    };
}

qint64 keCount(const QJsonObject &result, const char *key)
{
    const double value = result.value(QLatin1String(key)).toDouble(0);
    // Missing keys and values that are not JSON numbers arrive as 0, so the string "5" counts as 0
    // too. A value of 3.9 is cut to 3 and -2 becomes 0.
    return value > 0 ? qint64(value) : 0;
}

// Apart from the coroutine: its frame must not hold the log category.
void keLogHomeFailure(const QString &error)
{
    qCWarning(lcKayipEsyaHome).noquote()
        << Lang::txt(QStringLiteral("kayip_esya_verileri_yukleme_hatasi")) + QStringLiteral(": ") +
               error;
}

} // namespace

EsyaStats EsyaStats::fromResult(const QJsonObject &result)
{
    return {keCount(result, "toplamIlan"), keCount(result, "kayipEsya"),
            keCount(result, "bulunanEsya"), keCount(result, "teslimEdilen")};
}

KayipEsyaPageContent::KayipEsyaPageContent(core::BranchSelectorKey key, QWidget *parent)
    : QWidget(parent)
    , m_key(std::move(key))
{
    setObjectName(QStringLiteral("kayipEsyaPageContent"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Runs in the constructor body, when m_key is already set and branchSelectorKey() can return
    // it. A null result leaves the layout empty.
    if (QWidget *content = build())
        layout->addWidget(content);
}

QCoro::Task<core::RestResult> KayipEsyaPageContent::query(std::optional<core::ServerRecord> branch)
{
    // One notice is enough: the reply carries the branch's counts beside its page.
    std::optional<QString> branchId;
    // A branch record without an id is treated like no branch: branchId stays unset.
    if (branch && !branch->objectId().isEmpty())
        branchId = branch->objectId();
    // Page size 1 and skip 0. An exception inside the request surfaces at the co_await, which is
    // why that stands in the try block.
    QCoro::Task<core::RestResult> request = m_api.getIlanlar(1, 0, branchId);
    try {
        core::RestResult result = co_await std::move(request);
        co_return result;
    } catch (const std::exception &error) {
        keLogHomeFailure(QString::fromUtf8(error.what()));
        co_return core::RestResult::failure(QString::fromUtf8(error.what()));
    }
}

QWidget *KayipEsyaPageContent::getBody(core::Context, QJsonObject result)
{
    // Kept in the member as well, so that stats() returns the counts now on screen.
    m_stats = EsyaStats::fromResult(result);
    auto *holder = new QWidget;
    holder->setObjectName(QStringLiteral("kayipEsyaHomeBody"));
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(10, 10, 10, 10);
    auto *grid = widget::countBannerRow(keBanners(m_stats), this, [](const QString &reportKey) {
        qCInfo(lcKayipEsyaHome).noquote()
            << Lang::txt(QStringLiteral("rapor_aciliyor")) + QStringLiteral(": ") + reportKey;
    });
    column->addLayout(grid);
    column->addSpacing(20);
    column->addStretch(1);
    return holder;
}

} // namespace kayipesya
