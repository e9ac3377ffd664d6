/*
 * Hands out the order pages to callers outside the view folder. The view page comes from a factory
 * held in one shared registry, with a not-built page as the fallback, while the create and edit
 * pages are constructed here with the branches that userBranches() reads at that moment.
 */
#include "module/muhasebe/public/muhasebe_pages.h"

#include "core/i18n/lang.h"
#include "module/muhasebe/view/page/siparis_form.h"
#include "shell/not_built_panel.h"

namespace muhasebe {

// Created on first use and returned by reference, so a factory assigned through one call is seen
// by the next.
MuhasebeExternalPages &muhasebeExternalPages()
{
    static MuhasebeExternalPages pages;
    return pages;
}

QWidget *createSiparisGoruntulePage(const QString &orderId)
{
    if (const auto &factory = muhasebeExternalPages().siparisGoruntule)
        return factory(orderId);
    // The order page always opens without the frame's app bar, so this one brings its own.
    return shell::notBuiltPage(core::Lang::txt(QStringLiteral("siparis_goruntule")), true,
                               QStringLiteral("muhasebeSiparisGoruntule"));
}

namespace {
// An empty object means no preselected customer; wrapped as it is, it would look like a chosen
// one.
std::optional<QJsonObject> presetCustomer(const QJsonObject &customer)
{
    return customer.isEmpty() ? std::nullopt : std::optional<QJsonObject>(customer);
}
} // namespace

QWidget *createYeniSatisPage(const QJsonObject &customer)
{
    return new YeniSiparisPage(FaturaType::satis, presetCustomer(customer), userBranches());
}

QWidget *createYeniAlisPage(const QJsonObject &customer)
{
    return new YeniSiparisPage(FaturaType::alis, presetCustomer(customer), userBranches());
}

QWidget *createSiparisDuzenlePage(const QString &orderId)
{
    return new SiparisDuzenle(orderId, userBranches());
}

} // namespace muhasebe
