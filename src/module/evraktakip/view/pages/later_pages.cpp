// The member documents and the three reports are pages of a later version: until they are
// built, each entry opens the not-built panel under its title (with a bar of its own where the
// page brings one), so every key, permission and route is already in place.

#include "core/i18n/lang.h"
#include "module/evraktakip/view/pages/profile/profil_evrak_pages.h"
#include "module/evraktakip/view/pages/rapor/evrak_rapor_pages.h"
#include "shell/not_built_panel.h"

namespace evraktakip {

namespace {

QWidget *reportPage(const char *titleKey, const char *objectName)
{
    return shell::notBuiltPage(core::Lang::txt(QString::fromLatin1(titleKey)), true,
                               QString::fromLatin1(objectName));
}

} // namespace

QWidget *createDosyasiEksikEvraklar()
{
    return reportPage("dosyasi_eksik_evraklar", "dosyasiEksikEvraklarPage");
}

QWidget *createEvrakTakipEvrakUyarilari()
{
    return reportPage("evrak_uyarilar", "evrakUyarilariPage");
}

QWidget *createEvrakTakipSuresiDolanEvraklar()
{
    return reportPage("suresi_dolan_evraklar", "suresiDolanEvraklarPage");
}

QWidget *createProfilEvrakIslemleri(const core::ServerRecord &)
{
    return shell::notBuiltPanel(core::Lang::txt(QStringLiteral("evraklar")));
}

} // namespace evraktakip
