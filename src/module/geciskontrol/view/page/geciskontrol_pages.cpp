/*
 * Turns string keys and member records into the module's widgets. createGecisKontrolPage tries
 * fixed keys first, then a table of pass reports, and ends in the not-built panel, so an unknown
 * key still yields a page; createMemberEntryPage falls back the same way. The home page uses the
 * former as its default page factory. The widgets get no parent here, which leaves placing and
 * deleting them to the caller.
 */
#include "module/geciskontrol/view/page/geciskontrol_pages.h"

#include "core/i18n/lang.h"
#include "module/geciskontrol/geciskontrol_constants.h"
#include "module/geciskontrol/view/list/turnikeler_page.h"
#include "module/geciskontrol/view/page/gecis_kontrol_home_page.h"
#include "module/geciskontrol/view/profile/gecis_engel_page.h"
#include "module/geciskontrol/view/profile/misafir_girisi.h"
#include "module/geciskontrol/view/profile/tesis_ziyaret_ozet.h"
#include "module/geciskontrol/view/profile/user_turnike_gecisler.h"
#include "module/geciskontrol/view/report/gune_gore_gecisler_page.h"
#include "module/geciskontrol/view/report/pass_reports.h"
#include "module/geciskontrol/view/report/uye_raporlari.h"
#include "module/geciskontrol/view/setting/turnike_form_pages.h"
#include "module/geciskontrol/view/widget/last_passes.h"
#include "module/geciskontrol/view/widget/turnike_komut_paneli.h"
#include "page/page_shell.h"
#include "shell/not_built_panel.h"

#include <QHash>
#include <QVBoxLayout>
#include <QWidget>

namespace geciskontrol {

QWidget *createGecisKontrolNotBuiltPage(const QString &titleKey, bool ownAppBar)
{
    return shell::notBuiltPage(core::Lang::txt(titleKey), ownAppBar,
                               QStringLiteral("gecisKontrolNotBuiltPage"));
}

namespace {

// A report opened without the frame's app bar brings its own, so the user can always leave it.
QWidget *pagesWithAppBar(QWidget *body, const QString &titleKey, bool ownAppBar)
{
    if (!ownAppBar)
        return body;
    auto *page = new QWidget;
    // A body named "x" gives a page named "xPage", so the two can be told apart by name.
    page->setObjectName(body->objectName() + QStringLiteral("Page"));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new core::PageAppBar(core::Lang::txt(titleKey), QVariant(), page));
    // The layout makes page the parent of body, so deleting page deletes both. Stretch 1 gives
    // body the height the bar leaves.
    column->addWidget(body, 1);
    return page;
}

} // namespace

// Keys match exactly, case included. Only the pass reports and the fallback panel make use of
// ownAppBar.
QWidget *createGecisKontrolPage(const QString &key, bool ownAppBar)
{
    if (key == u"turnike_ayarlari")
        return createTurnikeAyarlariPage();
    if (key == u"turnike_teknik_ayar" || key == u"turnike_sistem_duzenleme")
        return createTurnikelerPage();
    if (key == u"yeni_turnike")
        return createTurnikeEklemePage();
    if (key == u"gun_istatistigi")
        return createGuneGoreGecisler();
    if (key == u"devamsizliklar")
        return new DevamsizlikRapor;
    if (key == u"gecis_engellemesi_olanlar")
        return new GecisEngeliOlanlarAutoRapor;
    // Built once, at the first call. A key already handled by a branch above would never be looked
    // up here.
    static const QHash<QString, PassReportKind> passReports{
        {QStringLiteral("tum_gecisler"), PassReportKind::Gecisler},
        {QStringLiteral("basarisiz_gecis_denemeleri"), PassReportKind::Basarisiz},
        {QStringLiteral("mesleklerden_gecisler"), PassReportKind::Meslekler},
        {QStringLiteral("gruplardan_gecisler"), PassReportKind::Gruplar},
        {QStringLiteral("personel_gecisleri"), PassReportKind::Personel}};
    // "personel_gecisleri" with ownAppBar true finds PassReportKind::Personel and comes back under
    // a bar titled with its translation; with false the bare report is returned.
    if (const auto report = passReports.constFind(key); report != passReports.constEnd())
        return pagesWithAppBar(createPassReport(*report), key, ownAppBar);
    // The entry reports of a later version.
    return createGecisKontrolNotBuiltPage(key, ownAppBar);
}

QWidget *createGecisKontrolHomePage()
{
    return new GecisKontrolHomePage;
}

QWidget *createLastPassContent()
{
    return new LastPassWidget();
}

QWidget *createMemberEntryPage(const QString &key, const core::ServerRecord &member)
{
    if (key == u"gecis_engel_ekle_kaldir")
        return new ProfilGecisEngelEkleKaldir(member);
    if (key == u"misafir_gecisi")
        return new MisafirGirisi(member);
    if (key == u"turnike_gecisleri")
        return new UserTurnikeGecislerRapor(member);
    // The panel is asked for without a bar of its own, so the caller has to supply the way to
    // leave it.
    return createGecisKontrolNotBuiltPage(key, false);
}

QWidget *createTesisZiyaretOzet(const QString &userId)
{
    return new TesisZiyaretOzet(userId);
}

QWidget *createMemberCommandPanel(const QString &userId)
{
    return createTurnikeKullaniciKomutPaneli(userId);
}

// Gives the same report as "tum_gecisler" without a bar; the arguments change nothing.
QWidget *createTumGecislerWebViewPage(const QVariantMap &arguments)
{
    Q_UNUSED(arguments)
    return createPassReport(PassReportKind::Gecisler);
}

} // namespace geciskontrol
